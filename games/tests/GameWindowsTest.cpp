// The games menu, Hangman and Funnels and Buckets on the demo tree, driven through their real
// windows with the program's clock and seed: the scope and the lesson the menu binds, a Hangman
// word won by letters (one by an alert key) and words ended in the final-answer window, and
// Funnels and Buckets' play options with their scores, popups and don't-know rows.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "games/Funnels.h"
#include "games/GameProcedures.h"
#include "games/GameWindowParts.h"
#include "games/Hangman.h"
#include "platform/clock/ProgramClock.h"
#include "platform/sound/Sound.h"
#include "platform/tables/DayNumber.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

const QString Root = QStringLiteral("C:\\ZVQ_Main");
const char* const WordFile = "C:\\ZVQ_Main\\LexoMain\\GameTest.tps";

// What a popup saw when it opened.
struct Shown {
  QString procedure, message1, message2, message3;
};

class GameWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::BookSelected));
    games::registerGameProcedures();
    drivenTime.emplace(3);
    for (const char* popup : {"FlashWon", "FlashLost", "FlashTimesUp", "FlashSaved", "Smiley", "SayShort", "ShowNoRecords"}) {
      const QString name = QLatin1String(popup);
      popups.push_back(std::make_unique<ScopedStandIn>(name, [this, name](Context&) {
        shown.push_back({name, GLO.Message1.clipped(), GLO.Message2.clipped(), GLO.Message3.clipped()});
      }));
    }
  }
  void TearDown() override {
    popups.clear();
    drivenTime.reset();
    endLearnerSession();
  }

  // A word list of the learn language Deutsch ("1") and the home language English ("2").
  void writeWords(const std::vector<std::pair<const char*, const char*>>& words) {
    std::vector<test::WordRow> rows;
    for (const auto& [learn, home] : words)
      rows.push_back({.number = int(rows.size()) + 1, .lesson = 1, .learn = QString::fromUtf8(learn), .home = QString::fromUtf8(home)});
    ASSERT_NO_FATAL_FAILURE(test::writeWordRows(ctx, QLatin1String(WordFile), rows));
    GLO.LexoView = "P";
    GLO.LexolistSelect = "L";
    GLO.F_PhraseFile = WordFile;
  }

  void changeGame(int number, const std::function<void(GamesConfigDefaultsRecord&)>& change) {
    auto& d = dict(ctx);
    d.Relate.GamesConfigDefaults.Open();
    d.GAMC.GAMENUMBER = number;
    ASSERT_EQ(d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY), tables::Status::Ok);
    change(d.GAMC);
    ASSERT_EQ(d.Access.GamesConfigDefaults.updateDirect(), tables::Status::Ok);
    d.Relate.GamesConfigDefaults.Close();
  }

  // Lets the game's queued steps (popups closing, the next word) run.
  static void settle() { runQueuedEvents(); }
  static void seconds(int n) {
    for (int i = 0; i < n; ++i) {
      ProgramClock::instance().advance(1000);
      settle();
    }
  }
  // Where a control's top edge stands in the window.
  static int top(QWidget* w, const char* name) { return child(w, QLatin1String(name))->mapTo(w, QPoint(0, 0)).y(); }
  static QString picture(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("GETME"))->property("file").toString(); }

  test::DataTree tree;
  Context ctx;
  std::optional<test::SeededDrivenTime> drivenTime;
  std::vector<Shown> shown;
  std::vector<std::unique_ptr<ScopedStandIn>> popups;
};

// ---- The games menu ---------------------------------------------------------------------------------

TEST_F(GameWindows, TheMenuBindsTheHighlightedLessonAndEachScopesFiles) {
  GLO.LexolistSelect = "D";  // left by a reader
  GLO.F_PhraseFile = "before";
  int hangmanCalls = 0, headInGame = 0;
  QString phraseInGame;
  ScopedStandIn hangman(QStringLiteral("Hangman"), [&](Context&) {
    ++hangmanCalls;
    headInGame = GLO.HeadNumber;
    phraseInGame = GLO.F_PhraseFile;
  });
  changeGame(6, [](GamesConfigDefaultsRecord& g) {
    g.HowToPlay2 = QString();  // blank in the program language: the description takes its place
    g.AboutGame = QStringLiteral("About the funnels.");
  });
  callAndDrive(ctx, QStringLiteral("MNU_Storybook_Games"), [&](QWidget* menu) {
    settle();
    auto* lessons = child<QTableView>(menu, QStringLiteral("Browse"));
    ASSERT_EQ(lessons->model()->rowCount(), 3);
    // A scope letter from elsewhere names no list here: the menu starts with the highlighted
    // lesson's, so a game never finds its list empty.
    EXPECT_TRUE(child<QRadioButton>(menu, QStringLiteral("ScopeL"))->isChecked());
    for (const char* s : {"ScopeB", "ScopeW"}) EXPECT_FALSE(child<QRadioButton>(menu, QLatin1String(s))->isChecked());
    EXPECT_EQ(GLO.LexolistSelect.clipped(), QStringLiteral("L"));
    EXPECT_EQ(GLO.HeadNumber, 1) << "the highlighted lesson, not the last row loaded (3)";
    EXPECT_EQ(GLO.F_PhraseFile.str(), Root + "\\LexoMain\\PHRA1.tps");

    // Only the active games, and the chosen one's rules.
    auto* games = child<QTableView>(menu, QStringLiteral("LIST:2"));
    QStringList numbers;
    for (int r = 0; r < games->model()->rowCount(); ++r) numbers << games->model()->index(r, 0).data().toString();
    EXPECT_EQ(numbers, (QStringList{"1", "6", "18"}));
    auto rules = [menu] { return menu->findChild<QWidget*>(QStringLiteral("ShowRules"))->property("plainText").toString(); };
    EXPECT_TRUE(rules().startsWith(QStringLiteral("Guess the word"))) << rules().toStdString();
    test::clickRow(games, 1);
    EXPECT_EQ(rules(), QStringLiteral("About the funnels."));
    test::clickRow(games, 0);
    // The program's language changed while the menu stood: a game chosen now shows its rules in
    // that language (the funnels' first language's are not blank).
    GLO.ProgLanguage = "1";
    test::clickRow(games, 1);
    EXPECT_FALSE(rules().isEmpty());
    EXPECT_NE(rules(), QStringLiteral("About the funnels."));
    test::clickRow(games, 0);
    GLO.ProgLanguage = "2";
    test::clickRow(games, 1);
    EXPECT_EQ(rules(), QStringLiteral("About the funnels."));
    test::clickRow(games, 0);

    struct Case {
      const char* radio;
      QString phrases, vocab;
      bool lessonList;
      const char* caption;
    } cases[] = {
        {"ScopeB", Root + "\\LexoMain\\PHRBk1.tps", Root + "\\LexoMain\\VocBk1.tps", false, "BY Book: Phrase"},
        {"ScopeW", Root + "\\LexoMain\\VocAll.tps", Root + "\\LexoMain\\VocPic.tps", false, "Expert ALL: Phrase"},
        // Lesson Only: the highlighted first lesson, not the last one the list loaded.
        {"ScopeL", Root + "\\LexoMain\\PHRA1.tps", Root + "\\LexoMain\\VocPic.tps", true, "BY Lesson: Phrase"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.radio);
      click(child<QRadioButton>(menu, QLatin1String(c.radio)));
      settle();
      EXPECT_EQ(GLO.LexolistSelect.clipped(), QString(QLatin1Char(c.radio[5])));
      EXPECT_EQ(GLO.F_PhraseFile.str(), c.phrases);
      EXPECT_EQ(GLO.F_VocabFile.str(), c.vocab);
      EXPECT_EQ(lessons->isEnabled(), c.lessonList);
      EXPECT_EQ(test::shownText(menu, QStringLiteral("SHOWVOCABOPTION")), QLatin1String(c.caption));
    }

    // Choosing a lesson binds its files; "Play Game" calls the highlighted game with them.
    test::clickRow(lessons, 1);
    settle();
    EXPECT_EQ(GLO.LexolistSelect.clipped(), QStringLiteral("L"));
    EXPECT_EQ(GLO.HeadNumber, 2);
    EXPECT_EQ(GLO.F_PhraseFile.str(), Root + "\\LexoMain\\PHRA2.tps");
    // The lesson menu, open beside it, sets another list and lesson; a click on the lesson still
    // highlighted here chooses it again.
    GLO.LexolistSelect = "D";
    GLO.HeadNumber = 3;
    GLO.F_PhraseFile = "elsewhere";
    test::clickRow(lessons, 1);
    settle();
    EXPECT_EQ(GLO.LexolistSelect.clipped(), QStringLiteral("L"));
    EXPECT_TRUE(child<QRadioButton>(menu, QStringLiteral("ScopeL"))->isChecked());
    EXPECT_EQ(GLO.HeadNumber, 2);
    EXPECT_EQ(GLO.F_PhraseFile.str(), Root + "\\LexoMain\\PHRA2.tps");
    click(menu, QStringLiteral("BPlayGame"));
    settle();
  }, {.closeAfter = true});
  EXPECT_EQ(hangmanCalls, 1);
  EXPECT_EQ(headInGame, 2);
  EXPECT_EQ(phraseInGame, Root + "\\LexoMain\\PHRA2.tps");
}

// Opening the menu only reads the message table: the entries its texts miss, and the blank fields
// of an entry it finds, are written once it closes, as they were stored at its opening before.
TEST_F(GameWindows, TheMenuWritesItsMessageEntriesOnlyOnceItCloses) {
  emptyMessageTable(ctx);
  GLO.ProgLanguage = "2";
  GLO.LexolistSelect = "D";
  GLO.LexoView = "P";
  auto& d = dict(ctx);
  d.Relate.MultiMessage.Open();
  d.SAYIT.clear();
  d.SAYIT.MessageGetter = "MyVocab";
  d.SAYIT.MESSAGE2 = "My Words";
  d.SAYIT.MESSAGEFROM = "Translator";
  d.SAYIT.LASTUPDATE = 1000;
  ASSERT_EQ(d.Access.MultiMessage.insertDirect(), tables::Status::Ok);
  auto entry = [&d](const char* key) {
    d.SAYIT.MessageGetter = key;
    return d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY) == tables::Status::Ok;
  };
  callAndDrive(ctx, QStringLiteral("MNU_Storybook_Games"), [&](QWidget* menu) {
    settle();
    EXPECT_EQ(child<QPushButton>(menu, QStringLiteral("BMyLexo"))->text(), QStringLiteral("My Words"));
    EXPECT_EQ(test::shownText(menu, QStringLiteral("SHOWVOCABOPTION")), QStringLiteral("BY Lesson: Phrase"));
    EXPECT_EQ(d.Access.MultiMessage.records(), 1) << "nothing added while the menu is open";
    ASSERT_TRUE(entry("MyVocab"));
    EXPECT_TRUE(d.SAYIT.MessageType.isBlank()) << "nor repaired";
    click(child<QRadioButton>(menu, QStringLiteral("ScopeB")));
    settle();
    EXPECT_EQ(test::shownText(menu, QStringLiteral("SHOWVOCABOPTION")), QStringLiteral("BY Book: Phrase"));
  }, {.closeAfter = true});

  const struct {
    const char* key;
    const char* kind;
    const char* field;
  } added[] = {
      {"Lexo", "B", "?BLexo"},
      {"LessonBrowse", "F", "?Browse:1"},
      // The scope captions take the kind and control name the rows before them left.
      {"BY Lesson:", "F", "?Browse:1"},
      {"BY Book:", "F", "?Browse:1"},
  };
  for (const auto& a : added) {
    SCOPED_TRACE(a.key);
    ASSERT_TRUE(entry(a.key));
    EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("StudentStory"));
    EXPECT_EQ(d.SAYIT.MessageType.str(), QLatin1String(a.kind));
    EXPECT_EQ(d.SAYIT.MessageField.str(), QLatin1String(a.field));
    EXPECT_EQ(d.SAYIT.LASTUPDATE.toInt(), tables::todayNumber());
    EXPECT_TRUE(d.SAYIT.MESSAGE2.isBlank());
  }
  EXPECT_TRUE(entry("Exercises / Video / Tutorial"));
  ASSERT_TRUE(entry("MyVocab"));
  EXPECT_EQ(d.SAYIT.MessageType.str(), QStringLiteral("B")) << "the blank fields repaired";
  EXPECT_EQ(d.SAYIT.MessageField.str(), QStringLiteral("?BMyLexo"));
  EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("Translator")) << "a filled tag stays";
  EXPECT_EQ(d.SAYIT.MESSAGE2.str(), QStringLiteral("My Words"));
  EXPECT_EQ(d.SAYIT.LASTUPDATE.toInt(), tables::todayNumber());
  EXPECT_EQ(d.Access.MultiMessage.records(), 6);
  d.Relate.MultiMessage.Close();
}

// The games' own texts are looked up as the game opens; what the message table misses is added
// when the game closes, so opening it only reads the table.
TEST_F(GameWindows, GamesAddTheirMissingMessageEntriesOnlyOnceTheyClose) {
  writeWords({{"Ei", "egg"}, {"Hut", "hat"}});
  auto& d = dict(ctx);
  for (const char* game : {"Hangman", "Funnels"}) {
    SCOPED_TRACE(game);
    emptyMessageTable(ctx);
    d.Relate.MultiMessage.Open();
    callAndDrive(ctx, QLatin1String(game), [&](QWidget*) {
      settle();
      EXPECT_EQ(d.Access.MultiMessage.records(), 0) << "nothing added while the game is open";
    }, {.closeAfter = true});
    EXPECT_GT(d.Access.MultiMessage.records(), 0);
    d.Relate.MultiMessage.Close();
  }
}

// A game's settings are its stored record, whichever record the menu or an earlier read left
// current, and a blank record for a number without one.
TEST_F(GameWindows, GameSettingsAreTheStoredRecordOfTheNumberAsked) {
  changeGame(1, [](GamesConfigDefaultsRecord& g) { g.FLASHSPEED = 1; });
  changeGame(6, [](GamesConfigDefaultsRecord& g) { g.FLASHSPEED = 3; });
  auto& d = dict(ctx);
  d.Relate.GamesConfigDefaults.Open();
  games::readGameSettings(ctx, 1);
  EXPECT_EQ(d.GAMC.FLASHSPEED.toInt(), 1);
  d.GAMC.FLASHSPEED = 2;  // changed in the buffer only
  games::readGameSettings(ctx, 1);
  EXPECT_EQ(d.GAMC.FLASHSPEED.toInt(), 1);
  games::readGameSettings(ctx, 6);
  EXPECT_EQ(d.GAMC.GAMENUMBER.toInt(), 6);
  EXPECT_EQ(d.GAMC.FLASHSPEED.toInt(), 3);
  games::readGameSettings(ctx, 99);
  EXPECT_EQ(d.GAMC.GAMENUMBER.toInt(), 0);
  EXPECT_EQ(d.GAMC.FLASHSPEED.toInt(), 0);
  d.Relate.GamesConfigDefaults.Close();
}

// ---- Hangman ----------------------------------------------------------------------------------------

TEST_F(GameWindows, HangmanWinsByLettersAndEndsWordsInTheFinalAnswerWindow) {
  writeWords({{"T\u00fcr", "door"}, {"Ei", "egg"}, {"Hut", "hat"}});
  changeGame(1, [](GamesConfigDefaultsRecord& g) {
    g.FLASHSPEED = 1;
    g.FLASHSLOW = 5;
    g.ANSWERSLOW = 3;
    g.SOUNDSWITCH = "0";
    g.FIREOPTION = "S";
    g.TIMETICKER = 1;
  });
  // The learn language's own alphabet holds its special letters.
  auto& d = dict(ctx);
  d.Relate.MultiMessage.Open();
  d.Access.MultiMessage.primeRecord();
  d.SAYIT.MessageGetter = QLatin1String(games::Hangman::AlphabetKey);
  d.SAYIT.MESSAGE1 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c4\u00d6\u00dc\u00df.,!?:;");
  ASSERT_EQ(d.Access.MultiMessage.insertDirect(), tables::Status::Ok);
  d.Relate.MultiMessage.Close();

  Watchdog watchdog;
  QStringList outcomes;
  callAndDrive(ctx, QStringLiteral("Hangman"), [&](QWidget* w) {
    settle();
    EXPECT_EQ(test::shownText(w, QStringLiteral("InList")), QStringLiteral("3"));
    EXPECT_EQ(GLO.FlashTime, 5);
    EXPECT_EQ(GLO.HasTime, 3);
    // The letter window is made with the first word.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("GLO:GuessLetter")), nullptr);
    for (int word = 0; word < 3; ++word) {
      click(w, QStringLiteral("GETNEXT"));
      settle();
      auto* letter = child<QLineEdit>(w, QStringLiteral("GLO:GuessLetter"));
      // It stands under the figures; Tab goes from its entry to the lists.
      EXPECT_LT(top(w, "Errors"), top(w, "LetterWindow"));
      QWidget* tabbed = letter->nextInFocusChain();
      while (tabbed->focusPolicy() == Qt::NoFocus) tabbed = tabbed->nextInFocusChain();
      EXPECT_EQ(tabbed->objectName(), QStringLiteral("LIST2"));
      const QString learn = test::shownText(w, QStringLiteral("FLASHWORD"));
      SCOPED_TRACE(learn.toStdString());
      EXPECT_EQ(test::shownText(w, QStringLiteral("GUESSWORD")), QString(learn.size(), QLatin1Char('_')));
      const size_t before = shown.size();
      if (learn == QStringLiteral("T\u00fcr")) {
        // Won by letters, the umlaut by its alert key, a lower-case key taken as its capital.
        QTest::keyClicks(letter, QStringLiteral("t"));
        settle();
        QTest::keyClick(letter, Qt::Key_U, Qt::AltModifier);
        settle();
        EXPECT_EQ(test::shownText(w, QStringLiteral("GUESSWORD")), QStringLiteral("T\u00dc_"));
        QTest::keyClicks(letter, QStringLiteral("x"));  // wrong: the first gallows picture
        settle();
        EXPECT_TRUE(picture(w).endsWith(QStringLiteral("LexoData\\Hang1.bmp"))) << picture(w).toStdString();
        EXPECT_EQ(test::shownText(w, QStringLiteral("Errors")), QStringLiteral("1"));
        QTest::keyClicks(letter, QStringLiteral("r"));
        settle();
        EXPECT_TRUE(picture(w).endsWith(QStringLiteral("Hangsave.bmp")));
        outcomes << QStringLiteral("won");
      } else if (learn == QStringLiteral("Ei")) {
        // "6" ends the letters at once; the final answer's own countdown (twice the answer time)
        // runs out with a wrong word in it.
        QTest::keyClicks(letter, QStringLiteral("6"));
        settle();
        QWidget* chance = shownWindow(QStringLiteral("Chance"));
        ASSERT_NE(chance, nullptr);
        EXPECT_EQ(child<QLabel>(chance, QStringLiteral("GLO:Message1"))->text(), QStringLiteral("Time expired!"));
        typeInto(chance, QStringLiteral("GLO:GuessWord"), QStringLiteral("Eis"));
        const int beeps = beepCount();
        seconds(6);
        EXPECT_EQ(beepCount() - beeps, 6);
        EXPECT_EQ(shownWindow(QStringLiteral("Chance")), nullptr);
        ASSERT_GT(shown.size(), before);
        EXPECT_EQ(shown.back().procedure, QStringLiteral("FlashLost"));
        EXPECT_EQ(shown.back().message2, QStringLiteral("Wrong Answer!"));
        EXPECT_EQ(shown.back().message3, QStringLiteral(">> Ei"));
        EXPECT_TRUE(picture(w).endsWith(QStringLiteral("Hangexec.bmp")));
        outcomes << QStringLiteral("lost");
      } else {
        // The letter's time runs out (a tick a second, beeping); the final answer is right in
        // other capitals.
        const int beeps = beepCount();
        seconds(5);
        EXPECT_EQ(beepCount() - beeps, 4);
        QWidget* chance = shownWindow(QStringLiteral("Chance"));
        ASSERT_NE(chance, nullptr);
        typeInto(chance, QStringLiteral("GLO:GuessWord"), QStringLiteral("hUT"));
        click(chance, QStringLiteral("BFinished"));
        settle();
        ASSERT_GT(shown.size(), before);
        EXPECT_EQ(shown.back().procedure, QStringLiteral("FlashSaved"));
        EXPECT_EQ(shown.back().message2, QStringLiteral("Correct Answer!"));
        outcomes << QStringLiteral("right");
      }
    }
    // The last word stays shown between the alphabet and the figures.
    EXPECT_TRUE(child(w, QStringLiteral("FLASHWORD"))->isVisible());
    EXPECT_LT(top(w, "ALPHABET"), top(w, "FLASHWORD"));
    EXPECT_LT(top(w, "FLASHWORD"), top(w, "Errors"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Done")), QStringLiteral("3"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Right")), QStringLiteral("2"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Wrong")), QStringLiteral("1"));
    auto* wrong = child<QTableWidget>(w, QStringLiteral("LIST2"));
    ASSERT_EQ(wrong->rowCount(), 1);
    EXPECT_EQ(wrong->item(0, 0)->text(), QStringLiteral("Ei"));
    EXPECT_EQ(wrong->item(0, 1)->text(), QStringLiteral("egg"));
    // Every word played: "Next" says so.
    click(w, QStringLiteral("GETNEXT"));
    settle();
    EXPECT_EQ(shown.back().procedure, QStringLiteral("ShowNoRecords"));
  }, {.closeWith = QStringLiteral("EXIT")});
  outcomes.sort();
  EXPECT_EQ(outcomes, (QStringList{"lost", "right", "won"}));
  // Hangman writes nothing to the don't-know list.
  auto& dk = dict(ctx).Access.Lexo_StuDontKnow;
  dict(ctx).Relate.Lexo_StuDontKnow.Open();
  EXPECT_EQ(dk.records(), 0);
  dict(ctx).Relate.Lexo_StuDontKnow.Close();
}

TEST_F(GameWindows, HangmanPlaysTheWrongLetterAndTheLostWordsSoundsWhenSwitchedOn) {
  LEXO_NEEDS_AUDIO();
  writeWords({{"Ei", "egg"}});
  changeGame(1, [](GamesConfigDefaultsRecord& g) {
    g.FLASHSPEED = 1;
    g.FLASHSLOW = 5;
    g.ANSWERSLOW = 3;
    g.SOUNDSWITCH = "1";
    g.FIREOPTION = "S";
    g.TIMETICKER = 0;
  });
  QStringList played;
  const auto listening = QObject::connect(&sound::playReporter(), &sound::PlayReporter::started, &sound::playReporter(),
                   [&](const QString& path) { played << QFileInfo(path).fileName(); });
  Watchdog watchdog;
  callAndDrive(ctx, QStringLiteral("Hangman"), [&](QWidget* w) {
    settle();
    click(w, QStringLiteral("GETNEXT"));
    settle();
    auto* letter = child<QLineEdit>(w, QStringLiteral("GLO:GuessLetter"));
    QTest::keyClicks(letter, QStringLiteral("x"));
    settle();
    QTest::keyClicks(letter, QStringLiteral("6"));
    settle();
    QWidget* chance = shownWindow(QStringLiteral("Chance"));
    ASSERT_NE(chance, nullptr);
    click(chance, QStringLiteral("BFinished"));
    settle();
  }, {.closeWith = QStringLiteral("EXIT")});
  sound::stopPlaying();
  QObject::disconnect(listening);
  EXPECT_EQ(played, (QStringList{"chord.wav", "drum.wav"}));
}

TEST_F(GameWindows, HangmanTakesNewSettingsFromTheFormAndPreviewsItsWordList) {
  writeWords({{"Ei", "egg"}, {"Hut", "hat"}});
  changeGame(1, [](GamesConfigDefaultsRecord& g) {
    g.FLASHSPEED = 1;
    g.FLASHSLOW = 5;
    g.FLASHFAST = 2;
    g.ANSWERFAST = 4;
  });
  int formCalls = 0;
  ScopedStandIn form(QStringLiteral("TimeSpeed"), [&](Context& c) {
    // The form edits the game's record current in the caller's buffer.
    ++formCalls;
    auto& d = dict(c);
    EXPECT_EQ(d.GAMC.GAMENUMBER.toInt(), 1);
    d.GAMC.FLASHSPEED = 3;
    EXPECT_EQ(d.Access.GamesConfigDefaults.update(), tables::Status::Ok);
  });
  callAndDrive(ctx, QStringLiteral("Hangman"), [&](QWidget* w) {
    settle();
    EXPECT_EQ(test::shownText(w, QStringLiteral("SpeedCaption")), QStringLiteral("Tortoise"));
    click(w, QStringLiteral("BTIMER"));
    settle();
    EXPECT_EQ(test::shownText(w, QStringLiteral("SpeedCaption")), QStringLiteral("Buck"));
    EXPECT_EQ(GLO.FlashTime, 2);
    EXPECT_EQ(GLO.HasTime, 4);

    click(child<QAbstractButton>(w, QStringLiteral("WORDON")));
    auto* pairs = child<QTableWidget>(w, QStringLiteral("LIST1"));
    EXPECT_TRUE(pairs->isVisible());
    EXPECT_EQ(pairs->rowCount(), 2);
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("LIST2"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("BTIMER"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("GETNEXT"))->isEnabled());
    click(child<QAbstractButton>(w, QStringLiteral("WORDON")));
    EXPECT_FALSE(pairs->isVisible());
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("GETNEXT"))->isEnabled());
  }, {.closeWith = QStringLiteral("EXIT")});
  EXPECT_EQ(formCalls, 1);
}

// ---- Funnels and Buckets -----------------------------------------------------------------------------

class FunnelsWindow : public GameWindows {
 protected:
  void SetUp() override {
    GameWindows::SetUp();
    changeGame(6, [](GamesConfigDefaultsRecord& g) {
      g.FLASHSPEED = 2;
      g.ANSWERSLOW = 9;
      g.ANSWERMEDIUM = 4;
      g.POINTSMEDIUM = 10;
      g.SOUNDSWITCH = "0";
      g.FIREOPTION = "Q";
      g.WORDSINSESSION = 10;
    });
  }

  // The number of the answer that holds the learn text of the shown home text, or another one.
  static QString answerKey(QWidget* w, const QHash<QString, QString>& learnOf, bool right) {
    const QString learn = learnOf.value(test::shownText(w, QStringLiteral("GUESSWORD")));
    for (int i = 1; i <= 5; ++i) {
      const bool holds = test::shownText(w, QStringLiteral("Answer%1").arg(i)).endsWith(QStringLiteral(". ") + learn);
      if (holds == right) return QString::number(i);
    }
    return {};
  }

  int dontKnowRows() {
    auto& d = dict(ctx);
    d.Relate.Lexo_StuDontKnow.Open();
    const auto rows = d.Access.Lexo_StuDontKnow.records();
    d.Relate.Lexo_StuDontKnow.Close();
    return int(rows);
  }
};

TEST_F(FunnelsWindow, SelectWordScoresRightAnswersAndSavesWrongAndTimedOutOnes) {
  writeWords({{"Haus", "house"}, {"Baum", "tree"}, {"Auto", "car"}});
  const QHash<QString, QString> learnOf{{"house", "Haus"}, {"tree", "Baum"}, {"car", "Auto"}};
  Watchdog watchdog;
  callAndDrive(ctx, QStringLiteral("Funnels"), [&](QWidget* w) {
    settle();
    EXPECT_EQ(test::shownText(w, QStringLiteral("SpeedCaption")), QStringLiteral("Rabbit"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("HasTime")), QStringLiteral("4"));
    // The answer window is made with the first word.
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("AnswerWindow")), nullptr);
    // Quickfire: one press plays every word left (10 per press, 3 left).
    click(w, QStringLiteral("GETNEXT"));
    settle();
    auto* entry = child<QLineEdit>(w, QStringLiteral("LetterEntry"));
    // It stands between the figures and the lists, on screen and in the Tab order.
    EXPECT_LT(top(w, "Done"), top(w, "AnswerWindow"));
    EXPECT_LT(top(w, "AnswerWindow"), top(w, "LIST2"));
    const QStringList tabOrder{"PlayOption4", "LetterEntry", "Shoot1", "Shoot5", "LIST2", "GETNEXT"};
    EXPECT_EQ(focusChainOf(w, tabOrder), tabOrder);
    // Word 1 right: the level's points go to the bonus.
    QTest::keyClicks(entry, answerKey(w, learnOf, true));
    settle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].procedure, QStringLiteral("FlashWon"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Bonus")), QStringLiteral("10"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("YourTotal")), QStringLiteral("10"));
    // Word 2: a wrong number.
    const QString home2 = test::shownText(w, QStringLiteral("GUESSWORD"));
    QTest::keyClicks(entry, answerKey(w, learnOf, false));
    settle();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].procedure, QStringLiteral("FlashLost"));
    EXPECT_EQ(shown[1].message2, QStringLiteral("Die richtige Antwort war ...")) << "the demo's translation for a learner of Deutsch";
    EXPECT_EQ(shown[1].message3, learnOf.value(home2));
    // Word 3: the countdown runs out.
    seconds(4);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].procedure, QStringLiteral("FlashTimesUp"));
    EXPECT_EQ(shown[2].message1, QStringLiteral("Times'up"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Right")), QStringLiteral("1"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Wrong")), QStringLiteral("2"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("ToDo")), QStringLiteral("0"));
    EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LIST2"))->rowCount(), 2);
    EXPECT_EQ(dontKnowRows(), 2);
    // The rows carry the word in every language, its lesson and its number.
    {
      auto& d = dict(ctx);
      d.Relate.Lexo_StuDontKnow.Open();
      d.Access.Lexo_StuDontKnow.setOrder(nullptr);
      QStringList saved;
      while (d.Access.Lexo_StuDontKnow.next() == tables::Status::Ok) {
        saved << d.SDN.SENTENCE1.str() + QLatin1Char('/') + d.SDN.SENTENCE2.str();
        EXPECT_EQ(d.SDN.HEADERNO.toInt(), 1);
        EXPECT_GE(d.SDN.EXERCISENO.toInt(), 1);
      }
      d.Relate.Lexo_StuDontKnow.Close();
      EXPECT_TRUE(saved.contains(learnOf.value(home2) + QLatin1Char('/') + home2)) << saved.join(", ").toStdString();
    }
    // Read again and the same words answered wrong again: still one row each.
    click(w, QStringLiteral("GONOW"));
    click(w, QStringLiteral("GETNEXT"));
    settle();
    for (int i = 0; i < 3; ++i) {
      QTest::keyClicks(entry, QStringLiteral("x"));  // not 1 to 5: wrong at once
      settle();
    }
    EXPECT_EQ(dontKnowRows(), 3);
    EXPECT_EQ(test::shownText(w, QStringLiteral("Bonus")), QStringLiteral("0"));
  }, {.closeWith = QStringLiteral("EXIT")});
}

TEST_F(FunnelsWindow, ShootWrongFallingAndScramblePlayOnTheirPanelAndEveryWordRightShowsTheSmiley) {
  writeWords({{"Haus", "house"}, {"Baum", "tree"}, {"Auto", "car"}});
  changeGame(6, [](GamesConfigDefaultsRecord& g) { g.FIREOPTION = "S"; });
  const QHash<QString, QString> learnOf{{"house", "Haus"}, {"tree", "Baum"}, {"car", "Auto"}};
  Watchdog watchdog;
  callAndDrive(ctx, QStringLiteral("Funnels"), [&](QWidget* w) {
    settle();
    // Shoot Wrong: the answers fall in one a tick; four wrong shots make the word right.
    click(child<QRadioButton>(w, QStringLiteral("PlayOption2")));
    EXPECT_EQ(test::shownText(w, QStringLiteral("RANDOMSHOW")), QStringLiteral("Remove Wrong"));
    click(w, QStringLiteral("GETNEXT"));
    settle();
    auto* layer = w->findChild<games::FallingLayer*>(QStringLiteral("FallingLayer"));
    ASSERT_NE(layer, nullptr);
    auto* entry = child<QLineEdit>(w, QStringLiteral("LetterEntry"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("LOC:ZeitVorbei")), QStringLiteral("8"));  // twice the answer time
    seconds(2);
    EXPECT_EQ(layer->drawn().size(), 2);
    const QString learn = learnOf.value(test::shownText(w, QStringLiteral("GUESSWORD")));
    const QString right = answerKey(w, learnOf, true);
    for (int i = 1; i <= 5; ++i)
      if (QString::number(i) != right) click(child<QPushButton>(w, QStringLiteral("Shoot%1").arg(i)));
    settle();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().procedure, QStringLiteral("FlashWon"));
    EXPECT_EQ(shown.back().message3, learn);

    // Falling words: the word falls a step a tick.
    click(child<QRadioButton>(w, QStringLiteral("PlayOption1")));
    EXPECT_EQ(test::shownText(w, QStringLiteral("RANDOMSHOW")), QStringLiteral("Select Correct"));
    click(w, QStringLiteral("GETNEXT"));
    settle();
    seconds(1);
    ASSERT_EQ(layer->drawn().size(), 1);
    EXPECT_EQ(layer->drawn().front(), test::shownText(w, QStringLiteral("GUESSWORD")));
    QTest::keyClicks(entry, answerKey(w, learnOf, true));
    settle();
    ASSERT_EQ(shown.size(), 2u);

    // Scramble: the learn text shuffled is the word shown.
    click(child<QRadioButton>(w, QStringLiteral("PlayOption4")));
    click(w, QStringLiteral("GETNEXT"));
    settle();
    const QString scrambled = test::shownText(w, QStringLiteral("GUESSWORD"));
    QString last;
    for (const QString& l : learnOf)
      if (std::is_permutation(l.begin(), l.end(), scrambled.begin(), scrambled.end())) last = l;
    ASSERT_FALSE(last.isEmpty()) << scrambled.toStdString();
    for (int i = 1; i <= 5; ++i)
      if (test::shownText(w, QStringLiteral("Answer%1").arg(i)).endsWith(QStringLiteral(". ") + last)) {
        QTest::keyClicks(entry, QString::number(i));
        break;
      }
    settle();
    // Every word of the list right: a message, the smiley, then the message again.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2].procedure, QStringLiteral("FlashWon"));
    EXPECT_EQ(shown[3].procedure, QStringLiteral("Smiley"));
    EXPECT_EQ(shown[4].procedure, QStringLiteral("FlashWon"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Right")), QStringLiteral("3"));
  }, {.closeWith = QStringLiteral("EXIT")});
}

// At the size it opens with on a large screen, Shoot Wrong's panel with its five buttons fits the
// window: nothing to scroll, "Close" in view.
TEST_F(FunnelsWindow, ShootWrongKeepsCloseInViewWithoutScrolling) {
  writeWords({{"Haus", "house"}, {"Baum", "tree"}, {"Auto", "car"}});
  Watchdog watchdog;
  callAndDrive(ctx, QStringLiteral("Funnels"), [&](QWidget* w) {
    settle();
    w->resize(980, 760);
    click(child<QRadioButton>(w, QStringLiteral("PlayOption2")));
    click(w, QStringLiteral("GETNEXT"));
    settle();
    auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(w));
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(child<QPushButton>(w, QStringLiteral("Shoot5"))->isVisible());
    const QSize needed = scroller->widget()->minimumSizeHint();
    EXPECT_LE(needed.width(), scroller->viewport()->width());
    EXPECT_LE(needed.height(), scroller->viewport()->height());
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
    QWidget* close = child(w, QStringLiteral("EXIT"));
    const QRect shown(close->mapTo(scroller->viewport(), QPoint(0, 0)), close->size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(shown))
        << shown.x() << "," << shown.y() << " in " << scroller->viewport()->width() << "x" << scroller->viewport()->height();
  }, {.closeWith = QStringLiteral("EXIT")});
}

TEST_F(FunnelsWindow, AnAnswerTimeOfZeroEndsTheFallingWordWithoutFailing) {
  writeWords({{"Haus", "house"}});
  changeGame(6, [](GamesConfigDefaultsRecord& g) {
    g.ANSWERMEDIUM = 0;
    g.FIREOPTION = "S";
  });
  Watchdog watchdog;
  callAndDrive(ctx, QStringLiteral("Funnels"), [&](QWidget* w) {
    settle();
    click(child<QRadioButton>(w, QStringLiteral("PlayOption1")));
    click(w, QStringLiteral("GETNEXT"));
    settle();
    seconds(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].procedure, QStringLiteral("FlashTimesUp"));
    EXPECT_EQ(test::shownText(w, QStringLiteral("Done")), QStringLiteral("1"));
  }, {.closeWith = QStringLiteral("EXIT")});
}

}  // namespace
