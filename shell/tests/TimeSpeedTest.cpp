// The timer settings form on the demo game settings, called as the flash cards and the test call
// it: the game's record fetched into the caller's buffer, the request in GlobalRequest.  The form
// is driven by clicks; what reaches the settings file is read back through a context of its own.
#include "LearnerSession.h"
#include "LogonDriver.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

constexpr int FlashCards = 4;
constexpr int VocabularyTest = 23;

struct Settings {
  int flashSpeed;
  QString fireOption;
  QString soundSwitch;
  int doubleFlashPhrases;
  int timeTicker;
  bool operator==(const Settings&) const = default;
};

void PrintTo(const Settings& s, std::ostream* os) {
  *os << "{speed " << s.flashSpeed << ", fire " << s.fireOption.toStdString() << ", sound " << s.soundSwitch.toStdString()
      << ", double " << s.doubleFlashPhrases << ", ticker " << s.timeTicker << '}';
}

Settings settingsOf(const GamesConfigDefaultsRecord& g) {
  return {int(g.FLASHSPEED.toInt()), g.FIREOPTION.str(), g.SOUNDSWITCH.str(), int(g.DOUBLEFLASHPHRASES.toInt()),
          int(g.TIMETICKER.toInt())};
}

class TimeSpeedForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::ProgramStarted));
  }
  void TearDown() override { endLearnerSession(); }

  // The settings a game's record holds in the file, read through a context of its own.
  static Settings stored(int game) {
    Context other;
    auto& d = dict(other);
    d.Relate.GamesConfigDefaults.Open();
    d.GAMC.GAMENUMBER = game;
    EXPECT_EQ(d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY), tables::Status::Ok) << game;
    const Settings s = settingsOf(d.GAMC);
    d.Relate.GamesConfigDefaults.Close();
    return s;
  }

  QByteArray settingsBytes() const {
    QFile f(paths::resolve(GLO.F_GamesConfigDefaults.clipped()).localPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Calls the form as a game does: its record fetched into the buffer, then changed by prepare
  // (values the caller's buffer may hold), and step played on the shown form.
  int callForm(int request, int game, std::function<void(GamesConfigDefaultsRecord&)> prepare,
               std::function<void(QWidget*)> step) {
    auto& d = dict(ctx);
    d.Relate.GamesConfigDefaults.Open();
    d.GAMC.GAMENUMBER = game;
    EXPECT_EQ(d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY), tables::Status::Ok);
    if (prepare) prepare(d.GAMC);
    ctx.GlobalRequest = request;
    const int response = step ? callAndDrive(ctx, "TimeSpeed", step) : procedures::call(ctx, "TimeSpeed");
    d.Relate.GamesConfigDefaults.Close();
    return response;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
};

// Clicks a control of the form, which must be one the learner sees and can use.
void click(QWidget* form, const char* name) {
  auto* b = test::child<QAbstractButton>(form, QLatin1String(name));
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  test::click(b);
}

QRadioButton* radio(QWidget* form, const char* name) { return form->findChild<QRadioButton*>(QLatin1String(name)); }

QStringList checkedRadios(QWidget* form) {
  QStringList out;
  for (QRadioButton* r : form->findChildren<QRadioButton*>())
    if (r->isChecked()) out << r->objectName();
  out.sort();
  return out;
}

TEST_F(TimeSpeedForm, TheChosenLevelAndOptionsAreWrittenIntoTheCallersGameRecord) {
  const Settings otherGame = stored(VocabularyTest);
  ASSERT_EQ(stored(FlashCards), (Settings{1, "Q", "1", 0, 1}));
  QString caption;
  QStringList shownAtOpen, shownTimes;
  const int response = callForm(ChangeRecord, FlashCards, {}, [&](QWidget* form) {
    caption = form->windowTitle();
    shownAtOpen = checkedRadios(form);
    for (const char* name : {"GAMC:FlashSlow", "GAMC:FlashMedium", "GAMC:FlashFast", "GAMC:AnswerSlow", "GAMC:AnswerMedium",
                             "GAMC:AnswerFast", "GAMC:WordsInSession"})
      shownTimes << form->findChild<QLabel*>(QLatin1String(name))->text();
    click(form, "GAMC:FlashSpeed:3");
    click(form, "GAMC:FireOption:S");
    click(form, "GAMC:SoundSwitch");
    click(form, "GAMC:DoubleFlashPhrases");
    click(form, "OK");
  });
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(caption, QStringLiteral("Timer Settings will be changed"));
  EXPECT_EQ(shownAtOpen, (QStringList{"GAMC:FireOption:Q", "GAMC:FlashSpeed:1"}));
  EXPECT_EQ(shownTimes, (QStringList{"10", "8", "6", "10", "8", "6", "10"}));
  EXPECT_EQ(stored(FlashCards), (Settings{3, "S", "0", 1, 1}));
  EXPECT_EQ(stored(VocabularyTest), otherGame) << "only the caller's game changes";
  EXPECT_EQ(settingsOf(dict(ctx).GAMC), (Settings{3, "S", "0", 1, 1})) << "the caller's buffer holds what was saved";
  EXPECT_TRUE(boxes.shown().empty());
}

// A record that fails a rule of the settings table is refused with the rule's message and the
// form stays open; the learner can put it right, or close the window and write nothing.
TEST_F(TimeSpeedForm, ARecordThatFailsItsRulesIsRefusedAndTheFormStaysOpen) {
  struct Case {
    const char* what;
    std::function<void(GamesConfigDefaultsRecord&)> prepare;
    int id;
    const char* title;
    const char* text;
    const char* remedy;  // the radio that puts it right; none: the window is closed instead
    Settings after;
  } cases[] = {
      {"speed level never set", [](GamesConfigDefaultsRecord& g) { g.FLASHSPEED = 0; }, 17, "Value Error",
       "The value of Display Speed Setting i.e. flashcards must be in the list : "
       "'Slow','Medium','Fast','Very Fast','Lightning'.",
       "GAMC:FlashSpeed:2", Settings{2, "Q", "1", 0, 1}},
      {"no words per session", [](GamesConfigDefaultsRecord& g) { g.WORDSINSESSION = 0; }, 18, "Range Error",
       "The value of Number of words in initial session before break option. must be in range 1 .. 50.", nullptr,
       Settings{2, "Q", "1", 0, 1}},  // as the first case saved it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = settingsBytes();
    MessageBoxWatcher watcher;
    bool stayedOpen = false;
    QStringList radiosShown;
    const int response = callForm(ChangeRecord, FlashCards, c.prepare, [&](QWidget* form) {
      radiosShown = checkedRadios(form);
      click(form, "OK");
      stayedOpen = form->isVisible();
      EXPECT_EQ(settingsBytes(), before) << "nothing is written";
      if (c.remedy) {
        click(form, c.remedy);
        click(form, "OK");
      } else {
        form->close();  // the system menu's Close
      }
    });
    EXPECT_TRUE(stayedOpen);
    const std::vector<ShownMessage> shown = watcher.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, c.id);
    EXPECT_EQ(shown[0].title, QString::fromLatin1(c.title));
    EXPECT_EQ(shown[0].text, QString::fromLatin1(c.text));
    EXPECT_EQ(response, c.remedy ? RequestCompleted : RequestCancelled);
    EXPECT_EQ(stored(FlashCards), c.after);
    if (!c.remedy) {
      EXPECT_EQ(settingsBytes(), before);
    }
  }
}

TEST_F(TimeSpeedForm, HiddenLevelsAndRapidfireShowNoRadioAndKeepTheirValue) {
  const int response = callForm(
      ChangeRecord, FlashCards,
      [](GamesConfigDefaultsRecord& g) {
        g.FLASHSPEED = 4;
        g.FIREOPTION = "R";
      },
      [](QWidget* form) {
        EXPECT_TRUE(checkedRadios(form).isEmpty());
        for (const char* hidden : {"GAMC:FlashSpeed:4", "GAMC:FlashSpeed:5", "GAMC:FireOption:R"}) {
          EXPECT_FALSE(radio(form, hidden)->isVisible()) << hidden;
          EXPECT_FALSE(radio(form, hidden)->isEnabled()) << hidden;
        }
        EXPECT_EQ(radio(form, "GAMC:FlashSpeed:4")->text(), QStringLiteral("Leopard"));
        click(form, "GAMC:TimeTicker");
        click(form, "OK");
      });
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(stored(FlashCards), (Settings{4, "R", "1", 0, 0}));
}

// Ctrl+H puts back the focused control's value as the form last saved it on this context, and
// keeps what was changed in the other controls; before anything was saved it does nothing.
TEST_F(TimeSpeedForm, TheHistoryKeyPutsBackWhatTheFormLastSaved) {
  auto historyKey = [](QWidget* form, const char* control) {
    auto* w = form->findChild<QWidget*>(QLatin1String(control));
    // The key belongs to the window the learner works in: the active one.
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    w->setFocus();
    QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
  };
  QStringList beforeAnySave;
  EXPECT_EQ(callForm(ChangeRecord, FlashCards, {},
                     [&](QWidget* form) {
                       click(form, "GAMC:FlashSpeed:3");
                       historyKey(form, "GAMC:FlashSpeed:3");
                       beforeAnySave = checkedRadios(form);
                       click(form, "OK");
                     }),
            RequestCompleted);
  EXPECT_EQ(beforeAnySave, (QStringList{"GAMC:FireOption:Q", "GAMC:FlashSpeed:3"}));

  QStringList restored;
  bool soundAfter = true;
  EXPECT_EQ(callForm(ChangeRecord, FlashCards, {},
                     [&](QWidget* form) {
                       click(form, "GAMC:FlashSpeed:2");
                       click(form, "GAMC:FireOption:S");
                       click(form, "GAMC:SoundSwitch");
                       historyKey(form, "GAMC:FlashSpeed:2");
                       restored = checkedRadios(form);
                       soundAfter = form->findChild<QCheckBox*>("GAMC:SoundSwitch")->isChecked();
                       click(form, "OK");
                     }),
            RequestCompleted);
  EXPECT_EQ(restored, (QStringList{"GAMC:FireOption:S", "GAMC:FlashSpeed:3"}));
  EXPECT_FALSE(soundAfter);
  EXPECT_EQ(stored(FlashCards), (Settings{3, "S", "0", 0, 1}));
}

TEST_F(TimeSpeedForm, ViewAndClosingWriteNothingAndInsertOrDeleteNeverOpenTheForm) {
  const QByteArray before = settingsBytes();
  ASSERT_FALSE(before.isEmpty());
  QString caption;
  bool locked = false;
  EXPECT_EQ(callForm(ViewRecord, VocabularyTest, {},
                     [&](QWidget* form) {
                       caption = form->windowTitle();
                       locked = !radio(form, "GAMC:FlashSpeed:3")->isEnabled() &&
                                !form->findChild<QCheckBox*>("GAMC:SoundSwitch")->isEnabled();
                       click(form, "OK");
                     }),
            RequestCancelled);
  EXPECT_EQ(caption, QStringLiteral("View Record"));
  EXPECT_TRUE(locked);
  EXPECT_FALSE(shownWindow("TimeSpeed")) << "OK closes the viewed form";

  // Closing the changed form without OK cancels.
  EXPECT_EQ(callForm(ChangeRecord, VocabularyTest, {},
                     [](QWidget* form) {
                       click(form, "GAMC:FlashSpeed:2");
                       form->close();
                     }),
            RequestCancelled);
  EXPECT_TRUE(boxes.shown().empty());

  struct Refused {
    int request;
    int id;
    const char* text;
  } refused[] = {
      {InsertRecord, msg::InsertRefused, "This form cannot be used to insert a record"},
      {DeleteRecord, msg::DeleteRefused, "This form cannot be used to delete a record"},
  };
  bool formShown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] { formShown = formShown || shownWindow("TimeSpeed"); });
  poll.start(5);
  for (const Refused& r : refused) {
    MessageBoxWatcher watcher;
    EXPECT_EQ(callForm(r.request, VocabularyTest, {}, {}), RequestCancelled);
    const std::vector<ShownMessage> shown = watcher.shown();
    ASSERT_EQ(shown.size(), 1u) << r.request;
    EXPECT_EQ(shown[0].id, r.id);
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Request"));
    EXPECT_EQ(shown[0].text, QString::fromLatin1(r.text));
  }
  EXPECT_FALSE(formShown);
  EXPECT_EQ(settingsBytes(), before);
}

}  // namespace
