// The dialogue reader on the demo course: the real window called as the lesson menu calls it,
// driven by clicks and keys, and its rules on small fixtures.
#include "DemoTrees.h"
#include "ReaderTestSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "books/BookProcedures.h"
#include "books/StudentDialogueRead.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/VocabularyTables.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/window/Procedures.h"
#include "shell/Main.h"
#include "common/RecordSound.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace lexo;
using namespace lexo::books;
using dictionary::GLO;

namespace {

constexpr const char* Reader = "StudentDialogueRead";

using test::child;
using test::click;
using test::clickTab;
using test::labelText;
using test::PlayedLog;
using test::shownWindow;

// Calls the reader as the lesson menu does and hands its window to whileOpen once its opening
// has been handled; then closes it with its Close button.
void callReader(Context& menu, const std::function<void(QWidget*)>& whileOpen) {
  test::callAndDrive(menu, QLatin1String(Reader), whileOpen, {.closeWith = QStringLiteral("Close")});
}

class DialogueReader : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(openOn(test::DemoTreeKind::Quiet)); }
  // A copy of the demo tree for each test; a spoken one has the first lesson's dialogue spoken.
  void openOn(test::DemoTreeKind kind) {
    ASSERT_NO_FATAL_FAILURE(test::openReaderTree(tree_, kind));
    openLesson(1);
  }
  void TearDown() override { closeIniManager(); }

  // What the lesson menu sets before it calls the reader.
  void openLesson(int lesson) {
    test::setReaderLesson(lesson, "D");
    GLO.F_VocabFile = dictionary::wordListFileName(dictionary::WordListFile::PictureVocabulary);
  }

  int lineCount() {
    auto& d = dictionary::dict(menu);
    d.Relate.Dialogues.Open();
    const int n = int(d.Access.Dialogues.records());
    d.Relate.Dialogues.Close();
    return n;
  }

  // Changes one line of the lesson's dialogue file.
  // Changes one line of the lesson's dialogue file; unchecked, as a file from elsewhere may hold
  // what the field rules refuse.
  void changeLine(int number, const std::function<void(dictionary::DialoguesRecord&)>& change,
                  bool unchecked = false) {
    auto& d = dictionary::dict(menu);
    d.Relate.Dialogues.Open();
    d.DIA.Number = number;
    ASSERT_EQ(d.Access.Dialogues.fetch(d.DIA.NO), tables::Status::Ok) << number;
    change(d.DIA);
    ASSERT_EQ(unchecked ? d.Access.Dialogues.updateDirect() : d.Access.Dialogues.update(), tables::Status::Ok);
    d.Relate.Dialogues.Close();
  }

  void deleteLine(int number) {
    auto& d = dictionary::dict(menu);
    d.Relate.Dialogues.Open();
    d.DIA.Number = number;
    ASSERT_EQ(d.Access.Dialogues.fetch(d.DIA.NO), tables::Status::Ok) << number;
    ASSERT_EQ(d.Access.Dialogues.deleteRecord(), tables::Status::Ok) << number;
    d.Relate.Dialogues.Close();
  }

  test::DataTree tree_;
  test::MessageBoxWatcher boxes;
  Context menu;
};

QStringList columnTexts(QTableView* view, int column) {
  QStringList out;
  const QAbstractItemModel* m = view->model();
  for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, column)).toString();
  return out;
}

// ------------------------------------------------------------------------------------------------

TEST_F(DialogueReader, ShowsTheLinesInOrderWithTheirTotalAndBrowsesThem) {
  const int lines = lineCount();
  ASSERT_GE(lines, 5);
  QStringList expected;
  for (int n = 1; n <= lines; ++n) expected << QString::number(n);
  callReader(menu, [&](QWidget* w) {
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    EXPECT_EQ(columnTexts(view, 0), expected);
    EXPECT_EQ(view->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Story A 1"));
    EXPECT_EQ(labelText(w, QStringLiteral("Total")), QString::number(lines));
    EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QStringLiteral("1"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dialogues"));

    const struct {
      const char* button;
      int line;
    } steps[] = {{"Browse:Down", 2}, {"Browse:PageDown", 5}, {"Browse:Up", 4}, {"Browse:PageUp", 1},
                 {"Browse:Up", 1},   {"Browse:Bottom", lines}, {"Browse:Down", lines}, {"Browse:Top", 1}};
    for (const auto& s : steps) {
      click(w, QLatin1String(s.button));
      EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QString::number(s.line)) << s.button;
    }
    // The keys of the list move the line too, and the texts follow it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QStringLiteral("2"));
    auto& d = dictionary::dict(menu);
    EXPECT_EQ(child<QTextEdit>(w, QStringLiteral("DIA:StoryA1"))->toPlainText(), d.DIA.StoryA1.str());
    EXPECT_FALSE(d.DIA.StoryA1.str().isEmpty());
    EXPECT_EQ(labelText(w, QStringLiteral("VOH:Author")), QStringLiteral("Demo Team"));
  });
  EXPECT_EQ(GLO.ReaderMode, 2);
  EXPECT_EQ(GLO.ReportPageNo, 1);
  EXPECT_EQ(GLO.Languages.clipped(), QStringLiteral("L"));
}

TEST_F(DialogueReader, AnEmptyDialogueShowsNoLinesAndATotalOfNought) {
  openLesson(99);
  callReader(menu, [&](QWidget* w) {
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("Browse"))->model()->rowCount(), 0);
    EXPECT_EQ(labelText(w, QStringLiteral("Total")), QStringLiteral("0"));
    click(w, QStringLiteral("Browse:Down"));
    click(w, QStringLiteral("Browse:Bottom"));
  });
}

TEST(DialogueReaderRules, OnlyTheHomeLearnAndThirdTabsCanBeChosen) {
  const struct {
    const char *home, *learn, *third;
    std::array<bool, 8> enabled;
  } cases[] = {
      {"2", "1", "3", {true, true, true, false, false, false, false, false}},
      {"8", "5", "5", {false, false, false, false, true, false, false, true}},
      {"1", "4", "X", {true, false, false, true, false, false, false, false}},
      {"", "9", "0", {false, false, false, false, false, false, false, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(enabledLanguageTabs(c.home, c.learn, c.third), c.enabled) << c.home << c.learn << c.third;
  EXPECT_EQ(languageLetter(QStringLiteral("1")), QStringLiteral("A"));
  EXPECT_EQ(languageLetter(QStringLiteral("8")), QStringLiteral("H"));
  EXPECT_EQ(languageLetter(QStringLiteral("9")), QString());
}

TEST_F(DialogueReader, OpensOnTheLearnTabAndTheChosenTabGivesTheSoundLetter) {
  GLO.LanguageHome = "4";  // Español: the third tab that can be chosen
  GLO.LanguageLearn = "2";
  GLO.LanguageThird = "3";
  callReader(menu, [&](QWidget* w) {
    auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
    ASSERT_EQ(sheet->count(), 9);
    EXPECT_EQ(sheet->currentIndex(), 1);
    EXPECT_EQ(GLO.SoundSelect.clipped(), QStringLiteral("B"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sheet->isTabEnabled(i), i == 1 || i == 2 || i == 3) << i;
    EXPECT_TRUE(sheet->isTabEnabled(8));
    EXPECT_EQ(sheet->tabText(8), QStringLiteral("S"));

    clickTab(sheet, 0);  // Deutsch is not one of the learner's languages
    EXPECT_EQ(sheet->currentIndex(), 1);
    EXPECT_EQ(GLO.SoundSelect.clipped(), QStringLiteral("B"));
    clickTab(sheet, 3);
    EXPECT_EQ(sheet->currentIndex(), 3);
    EXPECT_EQ(GLO.SoundSelect.clipped(), QStringLiteral("D"));

    // The learner's own lines: the line sounds and own voice give way to the own-line sounds.
    clickTab(sheet, 8);
    for (const char* name : {"PlayNowT", "PlayNowA", "PlayNowB", "BMyRecordA", "BMyPlayB"})
      EXPECT_TRUE(child<QWidget>(w, QLatin1String(name))->isHidden()) << name;
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("PlayNowStu1"))->isHidden());
    EXPECT_EQ(GLO.SoundSelect.clipped(), QStringLiteral("D"));
    clickTab(sheet, 2);
    EXPECT_EQ(GLO.SoundSelect.clipped(), QStringLiteral("C"));
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("PlayNowA"))->isHidden());
  });
}

TEST(DialogueReaderRules, SpeakerPartsFollowTheLine) {
  const SpeakerParts all{true, true, true};
  const SpeakerParts none{false, false, false};
  const struct {
    int teacherOn;
    const char* showPerson;
    SpeakerParts before, after;
  } cases[] = {
      {1, "B", none, all},
      {0, "B", all, {false, true, true}},
      {1, "F", all, {true, true, false}},
      {0, "S", all, {false, false, true}},
      {2, "X", none, none},  // unknown values leave every part as it was
      {7, "", all, all},
      {1, "f", none, {true, false, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(speakerPartsFor(c.teacherOn, QLatin1String(c.showPerson), c.before), c.after)
        << c.teacherOn << " " << c.showPerson;
}

TEST(DialogueReaderRules, ReadAloudPartsInReadingOrder) {
  const struct {
    int teacherOn;
    const char* showPerson;
    const char* parts;
  } cases[] = {
      {1, "B", "TAB"}, {0, "B", "AB"}, {1, "F", "TA"}, {0, "S", "B"},
      {1, "X", "T"},  // an unknown speaker reads no person
      {2, "", ""},    {1, "f", "T"},
  };
  for (const auto& c : cases) {
    const std::vector<QChar> parts = readAloudParts(c.teacherOn, QLatin1String(c.showPerson));
    EXPECT_EQ(QString(parts.data(), qsizetype(parts.size())), QLatin1String(c.parts)) << c.teacherOn << " " << c.showPerson;
  }
}

TEST_F(DialogueReader, SpeakersAndTeacherPartsShowAsTheLineSays) {
  changeLine(2, [](dictionary::DialoguesRecord& r) {
    r.ShowPerson = "F";
    r.TEACHERON = 1;
    r.TEACHERA = "Listen to Anna.";
  });
  changeLine(3, [](dictionary::DialoguesRecord& r) { r.ShowPerson = "S"; });
  changeLine(4, [](dictionary::DialoguesRecord& r) { r.ShowPerson = "?"; }, true);
  struct Expect {
    int line;
    bool teacher, first, second;
  };
  const Expect lines[] = {{1, false, true, true},
                          {2, true, true, false},
                          {3, false, false, true},
                          {4, false, false, true},  // an unknown speaker value: as line 3 left them
                          {5, false, true, true}};
  callReader(menu, [&](QWidget* w) {
    auto hidden = [&](const QString& name) { return child<QWidget>(w, name)->isHidden(); };
    // The home and third pages, turned to on the first line, follow the lines shown after it; a
    // page that cannot be chosen ("H") has only its speakers' names.
    auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
    for (int tab : {1, 2, 0}) clickTab(sheet, tab);
    for (const Expect& e : lines) {
      if (e.line > 1) click(w, QStringLiteral("Browse:Down"));
      ASSERT_EQ(labelText(w, QStringLiteral("DIA:Number")), QString::number(e.line));
      for (QChar x : QStringLiteral("ABCH")) {
        if (x != QLatin1Char('H')) {
          EXPECT_EQ(hidden(QStringLiteral("DIA:Teacher%1").arg(x)), !e.teacher) << e.line;
          EXPECT_EQ(hidden(QStringLiteral("DIA:Story%1%2").arg(x).arg(1)), !e.first) << e.line;
          EXPECT_EQ(hidden(QStringLiteral("DIA:Story%1%2").arg(x).arg(2)), !e.second) << e.line;
        }
        EXPECT_EQ(hidden(QStringLiteral("DIA:Person1:%1").arg(x)), !e.first) << e.line;
        EXPECT_EQ(hidden(QStringLiteral("DIA:Person2:%1").arg(x)), !e.second) << e.line;
      }
      for (const char* name : {"PlayNowT", "BMyPlayT", "BMyRecordT"}) EXPECT_EQ(hidden(QLatin1String(name)), !e.teacher) << e.line;
      for (const char* name : {"PlayNowA", "BMyPlayA", "BMyRecordA"}) EXPECT_EQ(hidden(QLatin1String(name)), !e.first) << e.line;
      for (const char* name : {"PlayNowB", "BMyPlayB", "BMyRecordB"}) EXPECT_EQ(hidden(QLatin1String(name)), !e.second) << e.line;
    }
    EXPECT_EQ(child<QTextEdit>(w, QStringLiteral("DIA:TeacherA"))->toPlainText(), QString());

    // The dialogue switch hides the texts until the next line is shown.
    click(w, QStringLiteral("Browse:Top"));
    auto* dialogue = child<QCheckBox>(w, QStringLiteral("DiaSwitch"));
    ASSERT_TRUE(dialogue->isChecked());
    click(w, QStringLiteral("DiaSwitch"));
    EXPECT_TRUE(hidden(QStringLiteral("DIA:StoryA1")));
    EXPECT_TRUE(hidden(QStringLiteral("DIA:StoryB2")));
    EXPECT_FALSE(hidden(QStringLiteral("DIA:Person1:A")));
    EXPECT_FALSE(hidden(QStringLiteral("PlayNowA")));
    click(w, QStringLiteral("Browse:Down"));
    EXPECT_FALSE(dialogue->isChecked());
    EXPECT_FALSE(hidden(QStringLiteral("DIA:StoryA1")));
    EXPECT_EQ(child<QTextEdit>(w, QStringLiteral("DIA:TeacherA"))->toPlainText(), QStringLiteral("Listen to Anna."));
    click(w, QStringLiteral("DiaSwitch"));  // on again
    click(w, QStringLiteral("DiaSwitch"));  // and off
    EXPECT_TRUE(hidden(QStringLiteral("DIA:StoryA1")));
    click(w, QStringLiteral("DiaSwitch"));
    EXPECT_FALSE(hidden(QStringLiteral("DIA:StoryA1")));
  });
}

// A language tab shows only the play buttons of the line's parts: a button the line hides is not
// shown on the way there, which would lay the whole window out again for nothing.
TEST_F(DialogueReader, TurningToALanguageTabNeverShowsAPlayButtonTheLineHides) {
  struct ShowCount : QObject {
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Show) ++shows;
      return false;
    }
  };
  callReader(menu, [&](QWidget* w) {
    auto* teacher = child<QWidget>(w, QStringLiteral("PlayNowT"));
    ASSERT_TRUE(teacher->isHidden()) << "the first line has no teacher part";
    ShowCount count;
    teacher->installEventFilter(&count);
    auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
    clickTab(sheet, 8);  // the own tab hides every speaker button
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("PlayNowA"))->isHidden());
    clickTab(sheet, 2);
    EXPECT_EQ(count.shows, 0);
    EXPECT_TRUE(teacher->isHidden());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("PlayNowA"))->isHidden());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("PlayNowB"))->isHidden());
    teacher->removeEventFilter(&count);
  });
}

// Only the page the sheet opens on has its texts when the window shows; another page gets them
// when the learner first turns to it, and must then show the line, the heading and the parts as
// that page does, and take its place in the Tab order.
TEST_F(DialogueReader, EveryLanguagePageShowsTheLineAsTheOpeningPageDoes) {
  const QString letters = QStringLiteral("ABCDEFGH");
  changeLine(1, [&](dictionary::DialoguesRecord& r) {
    r.ShowPerson = "F";
    r.TEACHERON = 1;
    for (QChar x : letters) {
      r.field(QStringLiteral("DIA:TEACHER%1").arg(x)) = QStringLiteral("Teacher %1").arg(x);
      r.field(QStringLiteral("DIA:Story%1%2").arg(x).arg(1)) = QStringLiteral("First %1").arg(x);
    }
  });
  QStringList comments;
  {
    auto& d = dictionary::dict(menu);
    d.Relate.Lexo_SubTheme.Open();
    d.VOH.NUMBER = 1;
    ASSERT_EQ(d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO), tables::Status::Ok);
    for (QChar x : letters) comments << d.VOH.field(QStringLiteral("VOH:DialogueTeacherComment%1").arg(x)).str();
    d.Relate.Lexo_SubTheme.Close();
  }
  ASSERT_FALSE(comments.join(QString()).isEmpty());
  // The learn language names the opening page: the first, one in the middle, the last; the home
  // and third pages are turned to after it, one before and one after it in page order.
  const struct {
    const char* home;
    const char* learn;
    const char* third;
  } cases[] = {{"2", "1", "4"}, {"2", "3", "4"}, {"2", "8", "4"}, {"7", "3", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.learn);
    GLO.LanguageHome = c.home;
    GLO.LanguageLearn = c.learn;
    GLO.LanguageThird = c.third;
    callReader(menu, [&](QWidget* w) {
      auto text = [&](const QString& name) { return w->findChild<QTextEdit*>(name); };
      auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
      const int learn = QString::fromLatin1(c.learn).toInt() - 1;
      EXPECT_EQ(sheet->currentIndex(), learn);
      // A page not turned to has no texts yet: nothing is made for a page nobody reads.
      for (int n = 0; n < 8; ++n)
        EXPECT_EQ(text(QStringLiteral("DIA:Teacher%1").arg(letters[n])) != nullptr, n == learn) << n;

      // The teacher switch on before the turn: the page made later follows it.
      click(w, QStringLiteral("ShowTeacher"));
      for (const char* other : {c.home, c.third}) clickTab(sheet, QString::fromLatin1(other).toInt() - 1);
      clickTab(sheet, learn);

      QStringList order;
      for (int n = 0; n < 8; ++n) {
        const QChar x = letters[n];
        auto* teacher = text(QStringLiteral("DIA:Teacher%1").arg(x));
        if (!teacher) continue;
        auto* first = text(QStringLiteral("DIA:Story%1%2").arg(x).arg(1));
        auto* second = text(QStringLiteral("DIA:Story%1%2").arg(x).arg(2));
        auto* comment = text(QStringLiteral("VOH:DialogueTeacherComment%1").arg(x));
        ASSERT_TRUE(first && second && comment) << x.toLatin1();
        EXPECT_EQ(teacher->toPlainText(), QStringLiteral("Teacher %1").arg(x));
        EXPECT_EQ(first->toPlainText(), QStringLiteral("First %1").arg(x));
        EXPECT_FALSE(teacher->isHidden()) << x.toLatin1();
        EXPECT_FALSE(first->isHidden()) << x.toLatin1();
        EXPECT_TRUE(second->isHidden()) << x.toLatin1();
        EXPECT_FALSE(comment->isHidden()) << x.toLatin1();  // the teacher switch is on
        EXPECT_EQ(comment->toPlainText(), comments[n]);
        for (QTextEdit* t : {teacher, first, second, comment}) order << t->objectName();
      }
      EXPECT_EQ(order.size(), 3 * 4) << "the three pages turned to";
      order << QStringLiteral("DIA:StudentA") << QStringLiteral("DIA:StudentB");

      // The sheet's texts in the window's Tab order: page by page, the own page last.
      EXPECT_EQ(test::focusChainOf(w, order), order);
    });
  }
}

TEST_F(DialogueReader, ReadAloudHighlightsOnePartAtATime) {
  changeLine(1, [](dictionary::DialoguesRecord& r) { r.TEACHERON = 1; });
  StudentDialogueRead reader(menu);
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      QWidget* w = reader.window();
      auto enabled = [&](const char* name) { return child<QWidget>(w, QLatin1String(name))->isEnabled(); };
      const struct {
        char part;
        bool teacher, first, second;
      } cases[] = {{'T', true, false, false}, {'A', false, true, false}, {'B', false, false, true}};
      for (const auto& c : cases) {
        reader.highlightSpeaker(QLatin1Char(c.part));
        for (const char* name : {"DIA:TeacherA", "PlayNowT", "BMyPlayT", "BMyRecordT"})
          EXPECT_EQ(enabled(name), c.teacher) << c.part << name;
        for (const char* name : {"DIA:Person1:A", "DIA:StoryA1", "DIA:Person1:C", "PlayNowA"})
          EXPECT_EQ(enabled(name), c.first) << c.part << name;
        for (const char* name : {"DIA:Person2:B", "DIA:StoryA2", "PlayNowB"})
          EXPECT_EQ(enabled(name), c.second) << c.part << name;
      }
      // A page first shown while a part is highlighted shows it highlighted too.
      clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 2);
      EXPECT_FALSE(enabled("DIA:StoryC1"));
      EXPECT_TRUE(enabled("DIA:StoryC2"));
      EXPECT_FALSE(enabled("DIA:TeacherC"));
      reader.endHighlight();
      for (const char* name : {"DIA:TeacherA", "PlayNowT", "DIA:StoryA1", "PlayNowA", "DIA:StoryA2", "PlayNowB",
                               "DIA:StoryC1", "DIA:TeacherC"})
        EXPECT_TRUE(enabled(name)) << name;
      clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 0);

      // The own-voice buttons name the part they act on.
      EXPECT_TRUE(reader.currentSpeaker().isNull());
      click(w, QStringLiteral("BMyRecordB"));
      EXPECT_EQ(reader.currentSpeaker(), QLatin1Char('B'));
      click(w, QStringLiteral("BMyRecordB"));  // stops the recording: the other buttons act again
      click(w, QStringLiteral("BMyPlayT"));
      EXPECT_EQ(reader.currentSpeaker(), QLatin1Char('T'));
      EXPECT_EQ(reader.total(), lineCount());
      click(w, QStringLiteral("Close"));
    });
  });
  EXPECT_EQ(reader.Run(), RequestCancelled);
}

TEST_F(DialogueReader, TeacherAndVocabularySwitchesShowTheirParts) {
  callReader(menu, [&](QWidget* w) {
    auto* comment = child<QTextEdit>(w, QStringLiteral("VOH:DialogueTeacherCommentA"));
    EXPECT_TRUE(comment->isHidden());
    // The lower sheet is made when first shown.
    const auto* unmade = w->findChild<QTabWidget*>(QStringLiteral("Sheet3"));
    EXPECT_TRUE(!unmade || unmade->isHidden());
    EXPECT_FALSE(comment->toPlainText().isEmpty());
    click(w, QStringLiteral("ShowTeacher"));
    EXPECT_FALSE(comment->isHidden());
    click(w, QStringLiteral("ShowDictio"));
    auto* lower = child<QTabWidget>(w, QStringLiteral("Sheet3"));
    EXPECT_FALSE(lower->isHidden());
    EXPECT_TRUE(lower->isVisible());
    QStringList tabs;
    for (int i = 0; i < lower->count(); ++i) tabs << lower->tabBar()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Vocab", "Q && A", "Info", "Disc"}));
    click(w, QStringLiteral("ShowTeacher"));
    EXPECT_TRUE(comment->isHidden());
    click(w, QStringLiteral("ShowDictio"));
    EXPECT_TRUE(lower->isHidden());

    auto* speed = child<QCheckBox>(w, QStringLiteral("Speed"));
    const qint64 rabbit = speed->icon().cacheKey();
    EXPECT_FALSE(speed->icon().isNull());
    EXPECT_EQ(speed->accessibleName(), QStringLiteral("Normal speed"));
    EXPECT_EQ(speed->toolTip(), QStringLiteral("Select Speak Speed"));
    click(w, QStringLiteral("Speed"));
    EXPECT_NE(speed->icon().cacheKey(), rabbit);
    EXPECT_EQ(speed->accessibleName(), QStringLiteral("Slow speed"));
    EXPECT_EQ(child<QPushButton>(w, QStringLiteral("BTellStory"))->toolTip(), QStringLiteral("Lies ALLES vor."));
  });
}

// The learner has scrolled down to the answers; turning to another page of the lower sheet or
// choosing another answer mode must not grow the page, move the reader's texts above it or the view.
TEST_F(DialogueReader, TurningALowerPageOrChoosingAnAnswerModeMovesNothing) {
  callReader(menu, [&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    auto* lower = child<QTabWidget>(w, QStringLiteral("Sheet3"));
    QApplication::processEvents();
    QStringList watched{QStringLiteral("DIA:StoryA1"), QStringLiteral("DIA:StoryA2"), QStringLiteral("Sheet3")};
    const auto places = [&] {
      QStringList out;
      for (const QString& name : watched) {
        auto* part = child<QWidget>(w, name);
        const QPoint at = part->mapTo(w, QPoint(0, 0));
        out << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(at.x()).arg(at.y()).arg(part->width()).arg(part->height());
      }
      return out.join(QLatin1Char('\n')).toStdString();
    };
    const std::string onVocabulary = places();
    for (int page : {2, 3, 1}) {
      clickTab(lower, page);
      QApplication::processEvents();
      EXPECT_EQ(places(), onVocabulary) << "turning to page " << page;
    }
    watched << QStringLiteral("StudentAnswer") << QStringLiteral("Wahl:M");
    const std::string opened = places();
    for (const char* mode : {"Wahl:M", "Wahl:D", "Wahl:S"}) {
      auto* radio = child<QRadioButton>(w, QLatin1String(mode));
      QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
      ASSERT_TRUE(radio->isChecked()) << mode;
      QApplication::processEvents();
      EXPECT_EQ(places(), opened) << "after " << mode;
    }
  });
}

TEST(DialogueReaderRules, ThePictureOfALine) {
  const struct {
    bool lesson;
    const char *lessonImage, *lessonFrame, *lineImage, *lineFrame;
    LinePicture expected;
  } cases[] = {
      {false, "L.jpg", "R", ":\\ZVQ_Main\\a.jpg", "R", {":\\ZVQ_Main\\a.jpg", "R"}},
      {false, "L.jpg", "R", ":\\ZVQ_Main\\a.jpg", " ", {":\\ZVQ_Main\\a.jpg", "S"}},
      {true, "L.jpg", "", ":\\ZVQ_Main\\a.jpg", "R", {"L.jpg", "S"}},
      {false, "L.jpg", "R", "  ", "R", {"", "R"}},
      {false, "", "", "b.jpg", "Q", {"b.jpg", "Q"}},
  };
  for (const auto& c : cases) {
    const LinePicture p = linePictureFor(c.lesson, c.lessonImage, c.lessonFrame, c.lineImage, c.lineFrame);
    EXPECT_EQ(p.storedName, c.expected.storedName) << c.lineImage;
    EXPECT_EQ(p.frame, c.expected.frame) << c.lineImage;
  }
}

TEST_F(DialogueReader, TheLinePictureGoesIntoTheFrameTheLineNames) {
  changeLine(1, [](dictionary::DialoguesRecord& r) {
    r.IMAGE = ":\\ZVQ_Main\\LexoImag\\Lesson1.jpg";
    r.ImageDisplay = " ";  // a blank frame counts as sideways
  }, true);
  changeLine(2, [](dictionary::DialoguesRecord& r) {
    r.IMAGE = ":\\ZVQ_Main\\LexoImag\\Lesson1.jpg";
    r.ImageDisplay = "R";
  }, true);
  changeLine(3, [](dictionary::DialoguesRecord& r) { r.IMAGE = ""; });
  changeLine(4, [](dictionary::DialoguesRecord& r) {
    r.IMAGE = ":\\ZVQ_Main\\LexoImag\\Missing.jpg";
    r.ImageDisplay = "R";
  }, true);
  callReader(menu, [&](QWidget* w) {
    auto* rectangular = child<QLabel>(w, QStringLiteral("Rectangular"));
    auto* sideways = child<QLabel>(w, QStringLiteral("Sideways"));
    auto* rectangularPanel = child<QWidget>(w, QStringLiteral("RectangularPanel"));
    auto* sidewaysPanel = child<QWidget>(w, QStringLiteral("SidewaysPanel"));
    EXPECT_FALSE(sidewaysPanel->isHidden());
    EXPECT_TRUE(rectangularPanel->isHidden());
    EXPECT_FALSE(sideways->pixmap().isNull());
    click(w, QStringLiteral("Browse:Down"));
    EXPECT_TRUE(sidewaysPanel->isHidden());
    EXPECT_FALSE(rectangularPanel->isHidden());
    EXPECT_FALSE(rectangular->pixmap().isNull());
    EXPECT_TRUE(sideways->pixmap().isNull());
    click(w, QStringLiteral("Browse:Down"));
    EXPECT_TRUE(sidewaysPanel->isHidden());
    EXPECT_TRUE(rectangularPanel->isHidden());
    click(w, QStringLiteral("Browse:Down"));
    EXPECT_FALSE(rectangularPanel->isHidden());
    EXPECT_TRUE(rectangular->pixmap().isNull());
  });
}

TEST_F(DialogueReader, TheVocabularyListHoldsTheDialoguesWordsSortedByTheLearnLanguage) {
  // Every dialogue word of the lesson's phrase file, counted apart from the reader.
  auto& d = dictionary::dict(menu);
  int dialogueWords = 0;
  QString someHome, someLearn;
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.setOrder(nullptr);
  while (d.Access.Lexo_Unlimited.next() == tables::Status::Ok)
    if (d.VOU.StoryDiaLexo.str() == QLatin1String("D")) {
      ++dialogueWords;
      someHome = d.VOU.SENTENCE2.str();
      someLearn = d.VOU.SENTENCE1.str();
    }
  d.Relate.Lexo_Unlimited.Close();
  ASSERT_GT(dialogueWords, 2);

  callReader(menu, [&](QWidget* w) {
    // The list is read when first shown: a window beside that chose another word list meanwhile
    // changes nothing here.
    GLO.LexolistSelect = "S";
    click(w, QStringLiteral("ShowDictio"));
    auto* list = child<QTreeWidget>(w, QStringLiteral("VocabularyList"));
    ASSERT_EQ(list->topLevelItemCount(), dialogueWords);
    QStringList headers;
    for (int c = 0; c < 3; ++c) headers << list->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"English", "Deutsch", "Français"}));
    QStringList learn;
    bool found = false;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
      QTreeWidgetItem* item = list->topLevelItem(r);
      learn << item->text(1);
      found = found || (item->text(0) == someHome && item->text(1) == someLearn);
      EXPECT_FALSE(item->text(2).isEmpty()) << r;
    }
    EXPECT_TRUE(found) << someLearn.toStdString();
    QStringList sorted = learn;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(learn, sorted);
  });
}

TEST_F(DialogueReader, VocabularyRowsOfOtherTextsAndUnknownCodes) {
  GLO.F_LEXOUNLIMITED = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA98.tps");
  auto& d = dictionary::dict(menu);
  d.Relate.Lexo_Unlimited.Open();
  const struct {
    const char *text, *s1, *s2, *s3;
  } rows[] = {
      {"D", "Zug", "train", "train"}, {"S", "Buch", "book", "livre"},  {"D", "Apfel", "apple", ""},
      {"D", "", "", ""},              {"D", "Haus", "house", "maison"}, {"D", "Mädchen und Jungen im Garten der Schulen und", "x", "y"},
  };
  for (const auto& r : rows) {
    d.Access.Lexo_Unlimited.primeRecord();
    d.VOU.StoryDiaLexo = r.text;
    d.VOU.SENTENCE1 = r.s1;
    d.VOU.SENTENCE2 = r.s2;
    d.VOU.SENTENCE3 = r.s3;
    ASSERT_EQ(d.Access.Lexo_Unlimited.insert(), tables::Status::Ok);
  }
  d.Relate.Lexo_Unlimited.Close();

  using Rows = std::vector<VocabularyRow>;
  EXPECT_EQ(lessonVocabulary(menu, "D", "2", "1", "3"),
            (Rows{{"apple", "Apfel", ""},
                  {"house", "Haus", "maison"},
                  {"x", "Mädchen und Jungen im Garten der Schulen", "y"},
                  {"train", "Zug", "train"}}));
  EXPECT_EQ(lessonVocabulary(menu, "S", "2", "1", "3"), (Rows{{"book", "Buch", "livre"}}));
  // A third code outside "1" to "8" leaves its column empty; the learn column here is French.
  EXPECT_EQ(lessonVocabulary(menu, "D", "1", "3", "9"),
            (Rows{{"Apfel", "", ""}, {"Haus", "maison", ""}, {"Zug", "train", ""},
                  {"Mädchen und Jungen im Garten der Schulen", "y", ""}}));
  // A home code outside the range: no column is ever filled.
  EXPECT_TRUE(lessonVocabulary(menu, "D", "0", "1", "3").empty());
}

// A click on a row the list shows only in part: the line shown is the line highlighted.
TEST_F(DialogueReader, AClickedRowPartlyInViewIsTheLineShown) {
  callReader(menu, [&](QWidget* w) {
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    view->scrollToTop();
    QApplication::processEvents();
    const int rowHeight = view->rowHeight(0);
    int partly = -1;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
      const QRect r = view->visualRect(view->model()->index(row, 0));
      if (r.bottom() >= view->viewport()->height() && r.top() < view->viewport()->height()) {
        partly = row;
        break;
      }
    }
    ASSERT_GE(partly, 1) << "the list is taller than its rows (row height " << rowHeight << ")";
    const QRect r = view->visualRect(view->model()->index(partly, 0));
    const QPoint at(r.center().x(), (r.top() + view->viewport()->height() - 1) / 2);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    const int highlighted = selected.first().row();
    EXPECT_EQ(view->currentIndex().row(), highlighted);
    EXPECT_EQ(view->model()->index(highlighted, 0).data().toString().trimmed(), labelText(w, QStringLiteral("DIA:Number")))
        << "row " << highlighted << " highlighted";
    EXPECT_EQ(highlighted, partly);
  });
}

TEST_F(DialogueReader, PrintAndOwnLineCallTheirProceduresByName) {
  // The report and the own-line form stand in here, so that each call is counted and closes at once.
  test::ScopedStandIn report(QStringLiteral("Print_SelectedDialogue"), [](Context&) {});
  test::ScopedStandIn ownLine(QStringLiteral("Update_Dialog_Student"), [](Context&) {});
  callReader(menu, [&](QWidget* w) {
    for (const char* name : {"Insert", "Delete"}) EXPECT_EQ(w->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    auto* change = child<QPushButton>(w, QStringLiteral("Change"));
    EXPECT_EQ(change->text(), QStringLiteral("Own Comment / Dialogue"));
    EXPECT_TRUE(child<QRadioButton>(w, QStringLiteral("GLO:Languages:L"))->isChecked());
    click(w, QStringLiteral("GLO:Languages:B"));
    EXPECT_EQ(GLO.Languages.clipped(), QStringLiteral("B"));
    const std::vector<int> before = boxes.ids();
    click(w, QStringLiteral("Print"));
    click(w, QStringLiteral("Change"));
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    // A double-click as the system delivers it: a click, then the double-click and its release.
    view->scrollToTop();
    QApplication::processEvents();
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, second);
    std::vector<int> shown = boxes.ids();
    shown.erase(shown.begin(), shown.begin() + std::ptrdiff_t(before.size()));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(report.runs(), 1);
    EXPECT_EQ(ownLine.runs(), 2);
    EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QStringLiteral("2"));
  });
  EXPECT_EQ(GLO.Languages.clipped(), QStringLiteral("B"));
}

TEST_F(DialogueReader, LearnVocabularyStartsTheTrainerOnAContextOfItsOwn) {
  // The trainer's stand-in notes what it saw and stays open.
  struct TrainerSeen {
    int starts = 0;
    Context* context = nullptr;
    int lesson = 0;
    QString select;
  } trainerSeen;
  test::ScopedStandIn trainer(
      QStringLiteral("LexoTutor_Student_New"),
      [&](Context& c) {
        ++trainerSeen.starts;
        trainerSeen.context = &c;
        trainerSeen.lesson = GLO.HeadNumber;
        trainerSeen.select = GLO.LexolistSelect.clipped();
      },
      test::ScopedStandIn::StaysOpen);
  callReader(menu, [&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    click(w, QStringLiteral("LearnVocabulary"));
    EXPECT_EQ(trainerSeen.starts, 1);
    EXPECT_NE(trainerSeen.context, nullptr);
    EXPECT_NE(trainerSeen.context, &menu);
    EXPECT_EQ(trainerSeen.lesson, 1);
    EXPECT_EQ(trainerSeen.select, QStringLiteral("D"));
    // Nothing stops a second start.
    click(w, QStringLiteral("LearnVocabulary"));
    EXPECT_EQ(trainerSeen.starts, 2);
    // The vocabulary's own report is called by its name (a stand-in here, whatever an earlier
    // test of the same run left registered under that name).
    test::ScopedStandIn report(QString::fromLatin1(StudentDialogueRead::VocabularyReportProcedure), {},
                               test::ScopedStandIn::NoWindow);
    click(w, QStringLiteral("PrintVocabulary"));
    EXPECT_EQ(report.runs(), 1);
  });
  for (WindowManager* started : procedures::running()) started->post();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
}

// ---- Sounds ------------------------------------------------------------------------------------

// The reader on a demo tree whose first lesson's dialogue is spoken, with the real player and
// recorder on the test sound devices.
class DialogueReaderSounds : public DialogueReader {
 protected:
  void SetUp() override {
    LEXO_NEEDS_AUDIO();
    ASSERT_NO_FATAL_FAILURE(openOn(test::DemoTreeKind::Spoken));
    sound::stopPlaying();
  }
  void TearDown() override {
    if (sound::isRecording()) sound::stopRecording();
    sound::stopPlaying();
    DialogueReader::TearDown();
  }

  // A file under the root, as the player names what it plays.
  QString local(const QString& rest) const {
    return QFileInfo(tree_.path(QStringLiteral("ZVQ_Main/") + rest)).absoluteFilePath();
  }
};


void goToLine(QWidget* w, int line) {
  click(w, QStringLiteral("Browse:Top"));
  for (int n = 1; n < line; ++n) click(w, QStringLiteral("Browse:Down"));
  ASSERT_EQ(labelText(w, QStringLiteral("DIA:Number")), QString::number(line));
}

void setSpeed(QWidget* w, bool slow) {
  if (child<QCheckBox>(w, QStringLiteral("Speed"))->isChecked() == slow) click(w, QStringLiteral("Speed"));
}

const char* const SpeakerSoundButtons[] = {"BMyRecordT", "BMyRecordA", "BMyRecordB", "BMyPlayT", "BMyPlayA",
                                           "BMyPlayB",   "PlayNowT",   "PlayNowA",   "PlayNowB"};

// The speakers' record and play buttons the reader leaves enabled, by name.
QStringList enabledSpeakerButtons(QWidget* w) {
  QStringList on;
  for (const char* name : SpeakerSoundButtons)
    if (child<QWidget>(w, QLatin1String(name))->isEnabled()) on << QLatin1String(name);
  return on;
}

TEST_F(DialogueReaderSounds, PlayButtonsPlayTheSpokenPartOfTheTabTheLineAndTheSpeed) {
  // Home English (tab 2, "B"), learn Deutsch (tab 1, "A"), third French (tab 3, "C").
  const struct {
    int tab;
    int line;
    const char* button;
    bool slow;
    const char* file;
  } cases[] = {
      {0, 1, "PlayNowA", false, "D1AA1.wav"}, {0, 1, "PlayNowA", true, "D1AA1s.wav"},
      {1, 1, "PlayNowA", false, "D1BA1.wav"},  // the same line on another tab: another file
      {1, 2, "PlayNowB", true, "D1BB2s.wav"}, {2, 3, "PlayNowB", false, "D1CB3.wav"},
      {2, 3, "PlayNowA", true, "D1CA3s.wav"},
  };
  callReader(menu, [&](QWidget* w) {
    auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.file);
      clickTab(sheet, c.tab);
      goToLine(w, c.line);
      setSpeed(w, c.slow);
      PlayedLog played;
      click(w, QLatin1String(c.button));
      EXPECT_EQ(GLO.SoundFile.str(), QStringLiteral("C:\\ZVQ_Main\\LexoBook\\") + QLatin1String(c.file));
      // The spoken file itself, not the default sound.
      EXPECT_EQ(played.files, QStringList{local(QStringLiteral("LexoBook/") + QLatin1String(c.file))});
      EXPECT_TRUE(sound::isPlaying()) << "the button does not wait";
    }
  });
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DialogueReaderSounds, AMissingSoundPlaysTheDefaultSoundWithoutAnError) {
  // The learner has spoken no own line yet; line 2 gets a teacher part that was never spoken.
  changeLine(2, [](dictionary::DialoguesRecord& r) { r.TEACHERON = 1; });
  ASSERT_TRUE(QDir().mkpath(local(QStringLiteral("MyLexo"))));
  ASSERT_TRUE(test::writeToneWav(local(QStringLiteral("MyLexo/1XA2s.wav")), 100));
  const struct {
    const char* button;
    bool slow;
    const char* name;  // after the root
    bool there;
  } cases[] = {
      {"PlayNowStu1", true, "\\MyLexo\\1XA2s.wav", true},
      {"PlayNowStu2", false, "\\MyLexo\\1XB2.wav", false},
      {"PlayNowStu1", false, "\\MyLexo\\1XA2.wav", false},
      {"PlayNowT", false, "\\LexoBook\\D1AT2.wav", false},
  };
  callReader(menu, [&](QWidget* w) {
    auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
    goToLine(w, 2);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      clickTab(sheet, QLatin1String(c.button).startsWith(QLatin1String("PlayNowStu")) ? 8 : 0);
      setSpeed(w, c.slow);
      PlayedLog played;
      click(w, QLatin1String(c.button));
      const QString name = QString::fromUtf8(c.name);
      EXPECT_EQ(GLO.SoundFile.str(), QStringLiteral("C:\\ZVQ_Main") + name);
      const QString expected = c.there ? local(name.mid(1).replace(QLatin1Char('\\'), QLatin1Char('/')))
                                       : QLatin1String(sound::DefaultSoundName);
      EXPECT_EQ(played.files, QStringList{expected});
    }
  });
  EXPECT_TRUE(boxes.shown().empty());
  changeLine(2, [](dictionary::DialoguesRecord& r) { r.TEACHERON = 0; });
}

TEST_F(DialogueReaderSounds, ReadAloudPlaysEveryLineInKeyOrderAcrossAGapAndTakesNoInput) {
  // The second lesson is not spoken in this tree: its parts get short tones, so the whole
  // dialogue reads quickly.  Line 2 is gone; line 3 has a teacher part and both persons, line 4
  // only the first person, line 5 only the second.
  openLesson(2);
  const int lines = lineCount();
  ASSERT_GE(lines, 6);
  deleteLine(2);
  changeLine(3, [](dictionary::DialoguesRecord& r) {
    r.TEACHERON = 1;
    r.TEACHERA = "Listen.";
  });
  changeLine(4, [](dictionary::DialoguesRecord& r) { r.ShowPerson = "F"; });
  changeLine(5, [](dictionary::DialoguesRecord& r) { r.ShowPerson = "S"; });
  struct Part {
    int line;
    char part;
  };
  std::vector<Part> expected = {{1, 'A'}, {1, 'B'}, {3, 'T'}, {3, 'A'}, {3, 'B'}, {4, 'A'}, {5, 'B'}};
  for (int line = 6; line <= lines; ++line) expected.insert(expected.end(), {{line, 'A'}, {line, 'B'}});
  ASSERT_TRUE(QDir().mkpath(local(QStringLiteral("LexoBook"))));
  QStringList expectedFiles;
  for (const Part& p : expected) {
    expectedFiles << local(QStringLiteral("LexoBook/D2A%1%2.wav").arg(QLatin1Char(p.part)).arg(p.line));
    ASSERT_TRUE(test::writeToneWav(expectedFiles.back(), 60));
  }

  callReader(menu, [&](QWidget* w) {
    ASSERT_EQ(GLO.SoundSelect.clipped(), QStringLiteral("A"));
    click(w, QStringLiteral("Browse:Bottom"));
    // At each sound: the line shown and which part is highlighted; at the third, the learner
    // clicks and types everywhere, which must all be dropped.
    QStringList seen;
    int starts = 0;
    PlayedLog played;
    const QMetaObject::Connection watch =
        QObject::connect(&sound::playReporter(), &sound::PlayReporter::started, [&](const QString&) {
          QString parts;
          for (const char* name : {"PlayNowT", "PlayNowA", "PlayNowB"})
            if (child<QWidget>(w, QLatin1String(name))->isEnabled()) parts += QLatin1String(name).back();
          seen << labelText(w, QStringLiteral("DIA:Number")) + QLatin1Char(':') + parts;
          if (++starts != 3) return;
          QTimer::singleShot(10, [w] {
            for (const char* name : {"BTellStory", "Browse:Down", "PlayNowA", "BMyRecordA", "Close"})
              click(w, QLatin1String(name));
            QTest::keyClick(child<QTableView>(w, QStringLiteral("Browse")), Qt::Key_Down);
            QTest::keyClick(w, Qt::Key_Escape);
          });
        });
    click(w, QStringLiteral("BTellStory"));
    QObject::disconnect(watch);

    EXPECT_EQ(played.files, expectedFiles);
    QStringList expectedSeen;
    for (const Part& p : expected) expectedSeen << QStringLiteral("%1:%2").arg(p.line).arg(QLatin1Char(p.part));
    EXPECT_EQ(seen, expectedSeen);
    EXPECT_FALSE(sound::isRecording());
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    // Afterwards: the first line, every part enabled again, the window still open.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QStringLiteral("1"));
    for (const char* name : {"PlayNowT", "PlayNowA", "PlayNowB", "DIA:TeacherA", "DIA:StoryA1", "DIA:StoryA2"})
      EXPECT_TRUE(child<QWidget>(w, QLatin1String(name))->isEnabled()) << name;
    // And the learner's input counts again.
    click(w, QStringLiteral("Browse:Down"));
    EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QStringLiteral("3"));
  });
}

// A report walks the reader's own lines: afterwards the reader shows, highlights and plays the
// line selected before the print, whichever target the learner chose.
TEST_F(DialogueReaderSounds, AfterAPrintTheSelectedLineIsShownAndPlayed) {
  using Answer = test::ReportTargetAnswer;
  const struct {
    Answer::Target target;
    const char* file;
  } prints[] = {{Answer::Preview, ""}, {Answer::Text, "dialogue.txt"}, {Answer::Pdf, "dialogue.pdf"}};
  const int lines = lineCount();
  callReader(menu, [&](QWidget* w) {
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    for (const auto& p : prints) {
      SCOPED_TRACE(p.target);
      goToLine(w, 2);
      // The page the reader opened on (the learn language's): the others are made when turned to.
      const QString story = child<QTextEdit>(w, QStringLiteral("DIA:StoryA2"))->toPlainText();
      ASSERT_FALSE(story.isEmpty());
      {
        Answer answer(p.target, p.file[0] ? tree_.path(QLatin1String(p.file)) : QString());
        click(w, QStringLiteral("Print"));
        EXPECT_EQ(answer.answered(), 1);
      }
      EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QStringLiteral("2"));
      EXPECT_EQ(labelText(w, QStringLiteral("Total")), QString::number(lines));
      EXPECT_EQ(child<QTextEdit>(w, QStringLiteral("DIA:StoryA2"))->toPlainText(), story);
      EXPECT_EQ(view->currentIndex().row(), 1);
      PlayedLog played;
      click(w, QStringLiteral("PlayNowB"));
      EXPECT_EQ(played.files, QStringList{local(QStringLiteral("LexoBook/D1AB2.wav"))});
    }
  });
  EXPECT_TRUE(QFileInfo(tree_.path("dialogue.txt")).size() > 0);
  EXPECT_TRUE(QFileInfo(tree_.path("dialogue.pdf")).size() > 0);
}

TEST_F(DialogueReaderSounds, AnEmptyDialogueReadsNothingAloud) {
  openLesson(99);
  callReader(menu, [&](QWidget* w) {
    PlayedLog played;
    click(w, QStringLiteral("BTellStory"));
    EXPECT_TRUE(played.files.isEmpty());
    EXPECT_TRUE(w->isVisible());
  });
}

// The trainer beside the reader uses the shared sound letter for its talk rows; the reader keeps
// its own, so it still plays and records the files of its language tab.
TEST_F(DialogueReaderSounds, TheTrainerBesideTheReaderDoesNotChangeTheReadersSoundFiles) {
  vocabulary::registerVocabularyProcedures();
  callReader(menu, [&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    click(w, QStringLiteral("LearnVocabulary"));
    QWidget* trainer = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (trainer = shownWindow("LexoTutor_Student_New")) != nullptr; }, 5000));
    QTest::mouseClick(child<QCheckBox>(trainer, QStringLiteral("RECORDMYVOICE")), Qt::LeftButton);
    click(trainer, QStringLiteral("STALK1"));
    sound::stopPlaying();

    w->activateWindow();
    goToLine(w, 1);
    PlayedLog played;
    click(w, QStringLiteral("PlayNowA"));
    EXPECT_EQ(played.files, QStringList{local(QStringLiteral("LexoBook/D1AA1.wav"))});
    click(w, QStringLiteral("BMyRecordA"));
    EXPECT_EQ(sound::recordingFile(), local(QStringLiteral("MyLexo/D1AA1.wav")));
    ASSERT_TRUE(test::waitForRecorded(100));
    click(w, QStringLiteral("BMyRecordA"));
  });
  for (WindowManager* started : procedures::running()) started->post();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
}

// Another window with a record button, as the trainer or the own-text forms have one.
class OtherRecordingWindow : public WindowManager {
 public:
  explicit OtherRecordingWindow(Context& c) : WindowManager(c, QStringLiteral("OwnVocab")) {}
  std::optional<common::RecordToggle> last;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    auto* indicator = new common::RecordIndicator(w);
    auto* record = new QPushButton(QStringLiteral("Record"), w);
    record->setObjectName(QStringLiteral("Record"));
    record->move(0, 40);
    QObject::connect(record, &QPushButton::clicked, this, [this, indicator] {
      last = common::RecordSound(*this, indicator, QStringLiteral("C:\\ZVQ_Main\\MyLexo\\VHaus1V.wav"));
    });
    w->resize(160, 100);
    return w;
  }
};

// Two learners of one shared tree record the same line: neither take replaces the other, each
// learner replays his own, and a learner with none of his own still hears the take made before
// takes were kept apart, which stays as it was.
TEST_F(DialogueReaderSounds, TwoLearnersOnOneTreeEachReplayTheirOwnTakeOfALine) {
  ASSERT_TRUE(QDir().mkpath(local(QStringLiteral("MyLexo"))));
  ASSERT_TRUE(test::writeToneWav(local(QStringLiteral("MyLexo/D1AA2.wav")), 100));
  const long long before = test::readWav(local(QStringLiteral("MyLexo/D1AA2.wav"))).frames;
  int length = 300;
  for (const char* learner : {"7", "8"}) {
    GLO.UserID = learner;
    callReader(menu, [&](QWidget* w) {
      goToLine(w, 2);
      click(w, QStringLiteral("BMyRecordA"));
      ASSERT_TRUE(test::waitForRecorded(length));
      click(w, QStringLiteral("BMyRecordA"));
    });
    length += 400;
  }
  const long long first = test::readWav(local(QStringLiteral("MyLexo/7/D1AA2.wav"))).frames;
  const long long second = test::readWav(local(QStringLiteral("MyLexo/8/D1AA2.wav"))).frames;
  EXPECT_GT(first, 0);
  EXPECT_GT(second, first) << "the second learner's longer take is his own file";
  EXPECT_EQ(test::readWav(local(QStringLiteral("MyLexo/D1AA2.wav"))).frames, before);
  const struct {
    const char* learner;
    const char* heard;
  } replays[] = {{"7", "MyLexo/7/D1AA2.wav"}, {"8", "MyLexo/8/D1AA2.wav"}, {"9", "MyLexo/D1AA2.wav"}};
  for (const auto& r : replays) {
    GLO.UserID = r.learner;
    callReader(menu, [&](QWidget* w) {
      goToLine(w, 2);
      PlayedLog played;
      click(w, QStringLiteral("BMyPlayA"));
      EXPECT_EQ(played.files, QStringList{local(QLatin1String(r.heard))}) << r.learner;
      sound::stopPlaying();
    });
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DialogueReaderSounds, ARecordedPartIsAWavThatReplaysAndOnlyItsButtonActsMeanwhile) {
  const QString dot = QStringLiteral("C:\\ZVQ_Main\\Icons\\Dot03.ico");
  const QString resting = QStringLiteral("C:\\ZVQ_Main\\Icons\\Dot01.ico");
  Context otherContext;
  OtherRecordingWindow other(otherContext);
  callReader(menu, [&](QWidget* w) {
    auto* indicator = child<common::RecordIndicator>(w, QStringLiteral("ImageRecord"));
    auto enabledButtons = [w] { return enabledSpeakerButtons(w); };
    const QStringList all = enabledButtons();
    ASSERT_EQ(all.size(), 9);
    goToLine(w, 2);

    // First press: the recording runs and only the pressed button acts.
    click(w, QStringLiteral("BMyRecordA"));
    EXPECT_EQ(GLO.OnOffSwitch, 1);
    EXPECT_EQ(GLO.SoundFile.str(), QStringLiteral("C:\\ZVQ_Main\\MyLexo\\D1AA2.wav"));
    EXPECT_EQ(indicator->picture(), dot);
    EXPECT_EQ(enabledButtons(), QStringList{"BMyRecordA"});
    ASSERT_TRUE(test::waitForRecorded(300));
    click(w, QStringLiteral("PlayNowB"));  // disabled: nothing plays
    EXPECT_FALSE(sound::isPlaying());
    // Second press: stopped, the file written, every button back.
    click(w, QStringLiteral("BMyRecordA"));
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_FALSE(sound::isRecording());
    EXPECT_EQ(indicator->picture(), resting);
    EXPECT_EQ(enabledButtons(), all);
    const test::WavFacts wav = test::readWav(local(QStringLiteral("MyLexo/D1AA2.wav")));
    EXPECT_GT(wav.frames, 0);
    EXPECT_GT(wav.sampleRate, 0);

    // The learner's recording has no slow form: it replays from the same file at either speed.
    setSpeed(w, true);
    {
      PlayedLog played;
      click(w, QStringLiteral("BMyPlayA"));
      EXPECT_EQ(played.files, QStringList{local(QStringLiteral("MyLexo/D1AA2.wav"))});
    }

    // A recording the reader started is stopped by the next record press in any other window.
    ASSERT_TRUE(other.runStarted());
    click(w, QStringLiteral("BMyRecordB"));
    EXPECT_EQ(GLO.OnOffSwitch, 1);
    ASSERT_TRUE(test::waitForRecorded(200));
    click(other.window(), QStringLiteral("Record"));
    ASSERT_TRUE(other.last.has_value());
    EXPECT_EQ(*other.last, common::RecordToggle::Stopped);
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_FALSE(sound::isRecording());
    EXPECT_GT(test::readWav(local(QStringLiteral("MyLexo/D1AB2.wav"))).frames, 0);
    EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("MyLexo/VHaus1V.wav"))));
    // The reader still waits for its own stop; that press finds no recording and starts one.
    EXPECT_EQ(enabledButtons(), QStringList{"BMyRecordB"});
    click(w, QStringLiteral("BMyRecordB"));
    EXPECT_EQ(GLO.OnOffSwitch, 1);
    click(w, QStringLiteral("BMyRecordB"));
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_EQ(enabledButtons(), all);
  });
  other.post();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !other.window() || !other.window()->isVisible(); }, 2000));
  EXPECT_TRUE(boxes.shown().empty());
}

// A recording source taken away during a take (a microphone unplugged): the reader's take is
// ended at once, the learner told, its buttons and dot back as after a stop, the earlier take kept.
TEST_F(DialogueReaderSounds, ATakeWhoseMicrophoneIsUnpluggedIsToldAndGivesTheButtonsBack) {
  test::QuietSource microphone;
  ASSERT_TRUE(microphone.problem().isEmpty()) << microphone.problem().toStdString();
  ASSERT_TRUE(QDir(tree_.root()).mkpath(QStringLiteral("ZVQ_Main/MyLexo")));
  const QString earlierTake = local(QStringLiteral("MyLexo/D1AA2.wav"));
  ASSERT_TRUE(test::writeToneWav(earlierTake, 400));
  const long long earlier = test::readWav(earlierTake).frames;
  callReader(menu, [&](QWidget* w) {
    auto* indicator = child<common::RecordIndicator>(w, QStringLiteral("ImageRecord"));
    auto enabledButtons = [w] { return enabledSpeakerButtons(w); };
    const QStringList all = enabledButtons();
    goToLine(w, 2);
    click(w, QStringLiteral("BMyRecordA"));
    ASSERT_EQ(enabledButtons(), QStringList{"BMyRecordA"});
    ASSERT_TRUE(test::waitForRecorded(200));
    test::MessageBoxWatcher watch;
    ASSERT_TRUE(microphone.remove());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.shown().empty(); }, 10000)) << "the learner is told at once";
    EXPECT_FALSE(sound::isRecording());
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_EQ(indicator->picture(), QStringLiteral("C:\\ZVQ_Main\\Icons\\Dot01.ico"));
    EXPECT_EQ(enabledButtons(), all);
    ASSERT_EQ(watch.shown().size(), 1u);
    EXPECT_EQ(watch.shown()[0].title, QStringLiteral("Recording Error"));
  });
  EXPECT_EQ(test::readWav(earlierTake).frames, earlier) << "the earlier take is kept";
  EXPECT_TRUE(QDir(local(QStringLiteral("MyLexo"))).entryList({QStringLiteral(".recording-*")}, QDir::Files | QDir::Hidden).isEmpty())
      << "no take file is left";
}

// Escape closes the reader as its Close button does, wherever the focus is in it; Enter on the
// focused button presses it.
TEST_F(DialogueReader, EscapeClosesTheReaderAndEnterPressesTheFocusedButton) {
  bool closed = false;
  callReader(menu, [&](QWidget* w) {
    auto* down = child<QPushButton>(w, QStringLiteral("Browse:Down"));
    down->setFocus();
    QTest::keyClick(down, Qt::Key_Return);
    EXPECT_EQ(labelText(w, QStringLiteral("DIA:Number")), QStringLiteral("2"));
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    closed = QTest::qWaitFor([&] { return !w->isVisible(); }, 2000);
  });
  EXPECT_TRUE(closed);
}

}  // namespace
