// The hybrid exercise window on the demo's grammar exercise, as the grammar menu calls it, with the
// program's clock driven and the random source seeded: the opening's rewrite of the usable
// questions and their count, an Exercise Test to a stored high score, an empty test, an exercise
// without questions, the choices of a compacted and of a spoken-only question, the test timer's
// warning and time-up, and the timer standing still while a called window is open.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "grammar/GrammarProcedures.h"
#include "grammar/Hybrido_Stu.h"
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoGrammar.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

// The first right answer of a test row, which the list keeps off its columns.
QString rightAnswer(QTableWidget* tests, int row) {
  // The row must exist, as its first cell is used unchecked. The answers are read from that cell's
  // data under a role of their own, and a question without written ones gives an empty string,
  // which callers take as "cannot be typed".
  const QStringList answers = tests->item(row, 0)->data(grammar::Hybrido_Stu::RightAnswersRole).toStringList();
  return answers.isEmpty() ? QString() : answers.first();
}

// Opens a learner session on a fresh data tree for each test and sets the globals through which
// the exercise window learns what to show. Tests change stored data or globals first, then open
// the window and drive it from a callback, and check what was stored after it has closed.
class HybridWindow : public ::testing::Test {
 protected:
  // The session comes first, as the lines after it use its globals. With the clock driven, time in
  // the window passes only when a test advances it, and the seed makes the cuts and the slots of
  // the right answers repeat.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::BookSelected));
    grammar::registerGrammarProcedures();
    ProgramClock::instance().drive();
    RandomSource::instance().seed(5);
    // What the grammar menu sets for its hybrid exercise.
    GLO.F_ExerciseMasterHeader = grammarExerciseFileName(GLO.LanguageLearn.str());
    GLO.ExerciseNumber = std::int16_t(demo::demoGrammarHybridExercise(1));
    GLO.HeadNumber = demo::DemoGrammarHybridTopic;
    GLO.F_Hybrid = hybridFileName(QStringLiteral(":\\ZVQ_Main\\LexoMain\\GHyb1.tps"));
  }
  // Gives the clock back before the session ends, so that the next test does not start with a
  // driven one.
  void TearDown() override {
    ProgramClock::instance().release();
    endLearnerSession();
  }

  // Changes the exercise's header as stored.
  void changeHeader(const std::function<void(ExerciseMasterHeaderRecord&)>& change) {
    // The key field is set before the fetch, which loads the whole record; the change then touches
    // only the fields it names, and the update writes them back. It is called before the window
    // opens, so that the opening finds the new values. A failed check leaves this helper only, not
    // the test that called it.
    auto& d = dict(ctx);
    d.Relate.ExerciseMasterHeader.Open();
    d.HEAD.NUMBER = GLO.ExerciseNumber;
    ASSERT_EQ(d.Access.ExerciseMasterHeader.fetch(d.HEAD.HEADNOKEY), tables::Status::Ok);
    change(d.HEAD);
    ASSERT_EQ(d.Access.ExerciseMasterHeader.updateDirect(), tables::Status::Ok);
    d.Relate.ExerciseMasterHeader.Close();
  }
  // Fetches the record again, so that the value is the one stored in the table and not one left in
  // the record in memory. The name is the full field name with its prefix, such as HEAD:HIGHSCORE.
  std::int64_t headerField(const char* name) {
    auto& d = dict(ctx);
    d.Relate.ExerciseMasterHeader.Open();
    d.HEAD.NUMBER = GLO.ExerciseNumber;
    d.Access.ExerciseMasterHeader.fetch(d.HEAD.HEADNOKEY);
    const std::int64_t v = d.HEAD.field(QLatin1String(name)).toInt();
    d.Relate.ExerciseMasterHeader.Close();
    return v;
  }

  // Its columns used here are 0 for the mode's name, 1 for the score and 3 for the maximum.
  static QTableWidget* modes(QWidget* w) { return child<QTableWidget>(w, QStringLiteral("LISTSELECTION")); }
  static QStringList modeNames(QWidget* w) {
    QStringList names;
    for (int r = 0; r < modes(w)->rowCount(); ++r) names << modes(w)->item(r, 0)->text();
    return names;
  }
  // Makes the mode current with a click on its row and presses "Do".
  static void doMode(QWidget* w, const QString& name) {
    // Finds the row by name, because the rows depend on which modes the questions offer. A mode
    // that is not offered gives -1 and fails here, before any click; that ends this helper only,
    // and the test goes on.
    const int row = int(modeNames(w).indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    QTableWidget* list = modes(w);
    clickRow(list, row);
    click(w, QStringLiteral("BDONOW"));
  }
  static QTabWidget* sheet(QWidget* w) { return child<QTabWidget>(w, QStringLiteral("Sheet")); }
  // Reads the text whether or not the label can be seen; the sound test relies on that to know an
  // answer the learner only hears.
  static QString label(QWidget* w, const char* name) { return child<QLabel>(w, QLatin1String(name))->text(); }

  DataTree tree;
  Context ctx;
};

// Four of the demo's questions are usable, among them the spoken-only number 4, while number 5 is
// not. The window must show that, and the table must hold it after the window has closed.
TEST_F(HybridWindow, OpeningMarksUsableQuestionsAndOffersTheirModes) {
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    EXPECT_EQ(modeNames(w), (QStringList{"Preview", "Exercise", "Multi Choice", "Exercise Test", "Multi Choice Text Test",
                                         "Multi Choice Sound Test"}));
    // The tests' maximum is the header's cut (ONLYDO 3), the practice modes' the usable questions.
    EXPECT_EQ(modes(w)->item(0, 3)->text(), QStringLiteral("4"));
    EXPECT_EQ(modes(w)->item(3, 3)->text(), QStringLiteral("3"));
    // The mode follows the row at once.
    clickRow(modes(w), 2);
    EXPECT_EQ(label(w, "SHOWTYPE"), QStringLiteral("Multi Choice"));
    // The Basic page shows what the opening found: the usable questions, the learn language (1:
    // the box ticked), its instructions' pane.
    doMode(w, QStringLiteral("Preview"));
    EXPECT_EQ(label(w, "HAVEQUESTIONS"), QStringLiteral("4"));
    EXPECT_EQ(label(w, "LEARNNAME"), dictionary::languageName(1));
    EXPECT_TRUE(child<QCheckBox>(w, QStringLiteral("LOC:LAN"))->isChecked());
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("CCOMPREHENSIONTEACHERA"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("CCOMPREHENSIONTEACHERB"))->isVisible());
  }, {.closeAfter = true});
  // The opening itself writes the count of usable questions into the header, so it is stored
  // although no test was finished.
  EXPECT_EQ(headerField("HEAD:TOTALQUESTIONS"), 4);
  auto& d = dict(ctx);
  // Read from the table by question number, to see the marks as stored and not as the window held
  // them. The fetch replaces the whole record, so each question sets its key and fetches anew.
  d.Relate.Hybrid.Open();
  d.HYB.NUMBER = 5;
  ASSERT_EQ(d.Access.Hybrid.fetch(d.HYB.NUMBERKEY), tables::Status::Ok);
  EXPECT_EQ(d.HYB.field(QStringLiteral("HYB:Active")).toInt(), 0);
  d.HYB.NUMBER = 4;
  ASSERT_EQ(d.Access.Hybrid.fetch(d.HYB.NUMBERKEY), tables::Status::Ok);
  EXPECT_EQ(d.HYB.field(QStringLiteral("HYB:Active")).toInt(), 1);
  d.Relate.Hybrid.Close();
}

// What the choice does not show (the Basic page, the test list, the results, the "Tests" page) is
// made when the first mode starts, not at opening: the opening waits for nothing, and Tab walks
// them where they stand once made.
TEST_F(HybridWindow, ListsTheChoiceDoesNotShowAreMadeWithTheFirstMode) {
  // Made directly and not through the procedure call, so that the window can be looked at before
  // any mode has started. It has to live until Run returns, since the callback refers to it.
  grammar::Hybrido_Stu exercise(ctx);
  // Run does not return before the window is closed, so the checks are queued ahead of it. The
  // second timer is queued from inside the first, which lets the events already waiting go first.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      QWidget* w = exercise.window();
      EXPECT_FALSE(window::fillPending(w));
      for (const char* later : {"PICKTESTLIST", "LIST2", "LISTRESULTSHOW", "STUDENTANSWER", "HAVEQUESTIONS", "MEDIA"})
        EXPECT_FALSE(w->findChild<QWidget*>(QLatin1String(later))) << later;

      // The made lists work: an exercise test lists its questions.
      doMode(w, QStringLiteral("Exercise Test"));
      // The test list holds the header's cut of 3, while the browse shows all 4 usable questions.
      EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("PICKTESTLIST"))->rowCount(), 3);
      EXPECT_EQ(child<QTableView>(w, QStringLiteral("BROWSE:1"))->model()->rowCount(), 4);
      // One list gives both the names to look for and the order in which Tab must reach them. It
      // mixes parts made at opening with those made by the first mode, so a late part simply added
      // at the end of the chain would fail.
      const QStringList order{"LISTSELECTION",  "BDONOW",        "BEXIT",          "LOC:LAN",
                              "BROWSE:1",       "BUTTONBACK",    "BUTTONFORWARD",  "PICKTESTLIST",
                              "STUDENTANSWER",  "BPLAYANSWEROK1", "LIST2",         "BQUITPREVIEW",
                              "BPLAYVIDEO",     "LISTRESULTSHOW", "BQUITPREVIEW:2"};
      EXPECT_EQ(test::focusChainOf(w, order), order);
      // Ends the run; without it Run would wait for ever.
      w->close();
    });
  });
  exercise.Run();
}

// The Exercise Test asks only questions a typed answer can match (the demo's spoken-only question
// is left out), so answering each right scores all of them, whether the test holds every question
// or a cut of them; the best score is kept by the quit button on "Tests".
TEST_F(HybridWindow, ExerciseTestAsksWhatCanBeTypedAndKeepsANewHighScore) {
  // Three of the four usable questions can be typed, so both rounds ask 3: the first because it
  // takes all of them, the second because it cuts to 3. A best of 1 beaten by 3 leaves 3 as the
  // best and 1 as the previous one.
  const struct {
    int doAll, onlyDo;
    int highScore, lastHighScore;  // as stored after the run
  } cases[] = {{1, 3, 3, 1}, {0, 3, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doAll);
    // The scores are set back in each round, as the round before has stored a best of 3 that a
    // second 3 would not beat.
    changeHeader([&](ExerciseMasterHeaderRecord& h) {
      h.field(QStringLiteral("HEAD:HIGHSCORE")) = 1;
      h.field(QStringLiteral("HEAD:LASTHIGHSCORE")) = 0;
      h.field(QStringLiteral("HEAD:DOALL")) = c.doAll;
      h.field(QStringLiteral("HEAD:ONLYDO")) = c.onlyDo;
    });
    callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
      doMode(w, QStringLiteral("Exercise Test"));
      // The sheet's pages count from 0: the choice of modes, the questions, then the results.
      ASSERT_EQ(sheet(w)->currentIndex(), 1);
      auto* tests = child<QTableWidget>(w, QStringLiteral("PICKTESTLIST"));
      ASSERT_EQ(tests->rowCount(), 3);
      EXPECT_EQ(label(w, "OUTOF"), QStringLiteral("3"));
      // A screen reader reads every cell the list's table has: no cell may say a right answer.
      QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(tests)->tableInterface();
      ASSERT_TRUE(table);
      // Goes through the cells the accessibility interface reports and not the visible columns, so
      // an answer put in a hidden column is caught as well.
      for (int r = 0; r < table->rowCount(); ++r)
        for (int col = 0; col < table->columnCount(); ++col)
          EXPECT_NE(table->cellAt(r, col)->text(QAccessible::Name), rightAnswer(tests, r)) << "row " << r << " column " << col;
      // An answered question leaves the list, so the rows go 3, 2, 1, and the current row is the
      // question being asked. The entry and the row are looked up anew in each round for that
      // reason.
      for (int left = 3; left > 0; --left) {
        ASSERT_EQ(tests->rowCount(), left);
        const int row = tests->currentRow();
        ASSERT_GE(row, 0);
        const QString answer = rightAnswer(tests, row);
        EXPECT_FALSE(answer.isEmpty()) << "question " << tests->item(row, 2)->text().toStdString();
        auto* entry = child<QLineEdit>(w, QStringLiteral("STUDENTANSWER"));
        ASSERT_TRUE(entry->isVisible()) << "an answer entry for every question";
        typeInto(entry, answer);
        // Return in the entry hands in the answer, the same as the check button does in the test
        // below.
        QTest::keyClick(entry, Qt::Key_Return);
      }
      EXPECT_EQ(sheet(w)->currentIndex(), 2);
      EXPECT_EQ(label(w, "SCOREIS"), QStringLiteral("3"));
      EXPECT_EQ(label(w, "OUTOF"), QStringLiteral("3"));
      EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LISTRESULTSHOW"))->rowCount(), 3);
      // This button on the results page stores the new best. The list of modes must show it at
      // once, which is checked in its score column before the window closes.
      click(w, QStringLiteral("BQUITPREVIEW:2"));
      EXPECT_EQ(sheet(w)->currentIndex(), 0);
      EXPECT_EQ(modes(w)->item(3, 1)->text(), QStringLiteral("3"));
    }, {.closeAfter = true});
    EXPECT_EQ(headerField("HEAD:HIGHSCORE"), c.highScore);
    EXPECT_EQ(headerField("HEAD:LASTHIGHSCORE"), c.lastHighScore);
  }
}

TEST_F(HybridWindow, LeavingATestFromTheQuestionsKeepsNoScore) {
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    doMode(w, QStringLiteral("Exercise Test"));
    auto* tests = child<QTableWidget>(w, QStringLiteral("PICKTESTLIST"));
    // Answers a single question, the first with a written answer, and stops there, so the test is
    // still running when it is left.
    for (int row = 0; row < tests->rowCount(); ++row) {
      if (rightAnswer(tests, row).isEmpty()) continue;
      clickRow(tests, row);
      typeInto(w, QStringLiteral("STUDENTANSWER"), rightAnswer(tests, row));
      click(w, QStringLiteral("BCHECK"));
      break;
    }
    EXPECT_EQ(label(w, "SCOREIS"), QStringLiteral("1"));
    // This is the quit button of the questions page, not the one on the results page that keeps
    // the score. It empties the results as well, and the score of 1 must not replace the stored 0.
    click(w, QStringLiteral("BQUITPREVIEW"));
    EXPECT_EQ(sheet(w)->currentIndex(), 0);
    EXPECT_EQ(child<QTableWidget>(w, QStringLiteral("LIST2"))->rowCount(), 0);
  }, {.closeAfter = true});
  EXPECT_EQ(headerField("HEAD:HIGHSCORE"), 0);
}

// With DOALL 0 and ONLYDO 0 each of the three tests has nothing to ask, so it must skip the
// questions page and show 0 out of 0.
TEST_F(HybridWindow, EmptyTestGoesStraightToTheResult) {
  changeHeader([](ExerciseMasterHeaderRecord& h) {
    h.field(QStringLiteral("HEAD:DOALL")) = 0;
    h.field(QStringLiteral("HEAD:ONLYDO")) = 0;
  });
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    for (const char* test : {"Exercise Test", "Multi Choice Text Test", "Multi Choice Sound Test"}) {
      SCOPED_TRACE(test);
      doMode(w, QLatin1String(test));
      EXPECT_EQ(sheet(w)->currentIndex(), 2);
      EXPECT_EQ(label(w, "SCOREIS"), QStringLiteral("0"));
      EXPECT_EQ(label(w, "OUTOF"), QStringLiteral("0"));
      // Back to the choice of modes, from which the next round starts its test.
      click(w, QStringLiteral("BQUITPREVIEW:2"));
    }
  }, {.closeAfter = true});
}

TEST_F(HybridWindow, NoUsableQuestionSaysSoAndTheWindowStays) {
  // Replaces the file set in SetUp before the window opens, as the opening already looks for the
  // questions.
  GLO.F_Hybrid = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\GHybEmpty.tps");
  // Watches from before the window opens, so that it is there when "Do" brings up the message.
  MessageBoxWatcher boxes;
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    // Without a usable question no mode is offered, so "Do" has no row to act on: it shows the
    // message and stays on the first page.
    EXPECT_EQ(modes(w)->rowCount(), 0);
    click(w, QStringLiteral("BDONOW"));
    EXPECT_TRUE(boxes.sawId(grammar::Hybrido_Stu::StopMessage));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(sheet(w)->currentIndex(), 0);
  }, {.closeAfter = true});
}

TEST_F(HybridWindow, ChoicesOfCompactedAndSpokenOnlyQuestions) {
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    doMode(w, QStringLiteral("Multi Choice"));
    auto* questions = child<QTableView>(w, QStringLiteral("BROWSE:1"));
    // Question 2 has only a second wrong answer: two rows, the right one and that one.
    clickRow(questions, 1);
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("CHOICEROW1"))->isVisible());
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("CHOICEROW2"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("CHOICEROW3"))->isVisible());
    // The slot of the right answer is drawn, so the two texts are sorted before they are compared.
    QStringList shown{label(w, "SHOWANSWER1"), label(w, "SHOWANSWER2")};
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("das Brot"), QStringLiteral("die Banane")}));
    // Takes the slot from the text shown and not from the seed, so the test holds whichever slot
    // was drawn.
    const int right = label(w, "SHOWANSWER1") == QStringLiteral("die Banane") ? 1 : 2;
    click(w, QStringLiteral("BCHECKANSWER%1").arg(right));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("SMILE"))->isVisible());

    // Question 4 is spoken only: three rows with play buttons; each plays the answer its slot
    // holds, and picking the slot of the right answer is right.
    clickRow(questions, 3);
    // A spoken-only question has no text to tell its slots apart, so each is played, and the file
    // name left in GLO.SoundFile shows what it holds: the right answer's file begins with A1. Zero
    // means that no slot had it.
    int rightSlot = 0;
    for (int k = 1; k <= 3; ++k) {
      ASSERT_TRUE(child<QWidget>(w, QStringLiteral("CHOICEROW%1").arg(k))->isVisible()) << k;
      auto* play = child<QPushButton>(w, QStringLiteral("BPLAYCHECKANSWER%1").arg(k));
      ASSERT_TRUE(play->isVisible()) << k;
      click(play);
      const QString file = GLO.SoundFile.str();
      EXPECT_TRUE(file.endsWith(QStringLiteral("X101L1N4.wav"))) << file.toStdString();
      if (file.contains(QStringLiteral("\\LexoExer\\A1X101"))) rightSlot = k;
    }
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("CHOICEROW4"))->isVisible());
    ASSERT_GT(rightSlot, 0);
    click(w, QStringLiteral("BCHECKANSWER%1").arg(rightSlot));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("SMILE"))->isVisible());
    // Picks a slot that is surely wrong and surely shown: 2 when the right one is 1, otherwise 1.
    click(w, QStringLiteral("BCHECKANSWER%1").arg(rightSlot == 1 ? 2 : 1));
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("SAD"))->isVisible());
  }, {.closeAfter = true});
}

// The choice rows stay where the learner's pointer is: an answer, right or wrong, in practice or
// in a test, moves none of them.
TEST_F(HybridWindow, AnswersLeaveTheChoiceRowsWhereTheyAre) {
  changeHeader([](ExerciseMasterHeaderRecord& h) { h.field(QStringLiteral("HEAD:DOALL")) = 1; });
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    // Runs the waiting events first, because a change of layout takes effect only through them and
    // a move would go unseen. The place is measured in the window, so a shift of any part around
    // the row counts too.
    const auto rowAt = [w](int k) {
      QApplication::processEvents();
      QWidget* row = w->findChild<QWidget*>(QStringLiteral("CHOICEROW%1").arg(k));
      return row->mapTo(w, QPoint(0, 0));
    };
    doMode(w, QStringLiteral("Multi Choice"));
    clickRow(child<QTableView>(w, QStringLiteral("BROWSE:1")), 1);
    const QPoint first = rowAt(1), second = rowAt(2);
    const int right = label(w, "SHOWANSWER1") == QStringLiteral("die Banane") ? 1 : 2;
    // The wrong pick comes first, since showing the right answer is what could push the rows down;
    // the right pick then follows on the same question.
    click(w, QStringLiteral("BCHECKANSWER%1").arg(right == 1 ? 2 : 1));  // wrong: the answer is shown
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("SAD"))->isVisible());
    EXPECT_EQ(rowAt(1), first);
    EXPECT_EQ(rowAt(2), second);
    click(w, QStringLiteral("BCHECKANSWER%1").arg(right));
    EXPECT_EQ(rowAt(1), first);
    EXPECT_EQ(rowAt(2), second);

    click(w, QStringLiteral("BQUITPREVIEW"));
    doMode(w, QStringLiteral("Multi Choice Text Test"));
    ASSERT_EQ(sheet(w)->currentIndex(), 1);
    const QPoint testFirst = rowAt(1);
    // Slot 1 is picked each time, right or wrong as the draw has it, so the number of right
    // answers does not matter. The last answer turns to the results page, where the rows have no
    // place to compare, so the loop stops there.
    for (int asked = 0; asked < 3 && sheet(w)->currentIndex() == 1; ++asked) {
      click(w, QStringLiteral("BCHECKANSWER1"));
      if (sheet(w)->currentIndex() != 1) break;
      EXPECT_EQ(rowAt(1), testFirst) << "after answer " << asked + 1;
    }
  }, {.closeAfter = true});
}

// The two sides of the exercise keep their widths whatever a question shows: a spoken-only
// question, with no texts to show, narrows neither side.
TEST_F(HybridWindow, AQuestionOfAnotherKindMovesNoSide) {
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    doMode(w, QStringLiteral("Multi Choice"));
    auto* questions = child<QTableView>(w, QStringLiteral("BROWSE:1"));
    const QStringList watched{QStringLiteral("BROWSE:1"), QStringLiteral("STUDENTANSWER"),
                              QStringLiteral("CCOMPREHENSIONTEACHERA"), QStringLiteral("BQUITPREVIEW")};
    // Writes place and size of each watched part as a line of text, so a failure names the part
    // that moved. The window's own size is included, since a question that made it grow would
    // shift things as well.
    const auto places = [&] {
      QApplication::processEvents();
      QStringList out;
      for (const QString& name : watched) {
        auto* part = child<QWidget>(w, name);
        const QPoint at = part->mapTo(w, QPoint(0, 0));
        out << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(at.x()).arg(at.y()).arg(part->width()).arg(part->height());
      }
      out << QStringLiteral("window %1x%2").arg(w->width()).arg(w->height());
      return out.join(QLatin1Char('\n')).toStdString();
    };
    // As wide as on a 1366x768 screen (the test's screen is smaller).
    w->resize(1340, 700);
    // The places with a written question are the measure for both others, so a shift that the
    // spoken-only question causes and the next one keeps is found too.
    clickRow(questions, 1);
    const std::string written = places();
    clickRow(questions, 3);  // spoken only
    EXPECT_EQ(places(), written);
    clickRow(questions, 0);
    EXPECT_EQ(places(), written);
  }, {.closeAfter = true});
}

TEST_F(HybridWindow, SoundTestHidesTheTextsAndJudgesThePick) {
  // Takes all usable questions, so the spoken-only one is sure to be asked.
  changeHeader([](ExerciseMasterHeaderRecord& h) { h.field(QStringLiteral("HEAD:DOALL")) = 1; });
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    doMode(w, QStringLiteral("Multi Choice Sound Test"));
    auto* tests = child<QTableWidget>(w, QStringLiteral("PICKTESTLIST"));
    // The bound of 4, the number of questions asked, keeps the loop from running on if the results
    // page does not come.
    for (int asked = 0; asked < 4 && sheet(w)->currentIndex() == 1; ++asked) {
      // Finds the right slot as a listener would: where there is a play button, by the file it
      // plays, whose name begins with A for the right answer. A slot without one is known by its
      // hidden text, compared with the answer kept in the test list.
      int right = 0;
      for (int k = 1; k <= 4; ++k) {
        if (!child<QWidget>(w, QStringLiteral("CHOICEROW%1").arg(k))->isVisible()) continue;
        EXPECT_FALSE(child<QLabel>(w, QStringLiteral("SHOWANSWER%1").arg(k))->isVisible()) << "only heard";
        auto* play = child<QPushButton>(w, QStringLiteral("BPLAYCHECKANSWER%1").arg(k));
        if (play->isVisible()) {
          click(play);
          if (GLO.SoundFile.str().contains(QStringLiteral("\\LexoExer\\A"))) right = k;
        } else if (label(w, qPrintable(QStringLiteral("SHOWANSWER%1").arg(k))) == rightAnswer(tests, tests->currentRow())) {
          right = k;
        }
      }
      ASSERT_GT(right, 0) << asked;
      click(w, QStringLiteral("BCHECKANSWER%1").arg(right));
    }
    EXPECT_EQ(sheet(w)->currentIndex(), 2);
    // All 4 count here, one more than in the typed test, because a spoken-only question can be
    // answered by picking a slot.
    EXPECT_EQ(label(w, "SCOREIS"), QStringLiteral("4"));
    EXPECT_EQ(label(w, "OUTOF"), QStringLiteral("4"));
    click(w, QStringLiteral("BQUITPREVIEW:2"));
  }, {.closeAfter = true});
  // The sound test has a best score field of its own; that of the Exercise Test stays untouched.
  EXPECT_EQ(headerField("HEAD:HIGHSCOREMULTISOUND"), 4);
  EXPECT_EQ(headerField("HEAD:HIGHSCORE"), 0);
}

TEST_F(HybridWindow, TestTimerWarnsThenEndsTheTest) {
  QString shownAt;
  // Set up before the window opens, because the popup appears while the clock is being advanced
  // below and has to be clicked there.
  PopupClicker noTime(QStringLiteral("ShowNoTime"), [&](QWidget*) {});
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    doMode(w, QStringLiteral("Multi Choice Text Test"));
    ASSERT_EQ(sheet(w)->currentIndex(), 1);
    EXPECT_EQ(label(w, "MINUTESHAS"), QStringLiteral("1"));
    EXPECT_EQ(label(w, "SECONDSHAS"), QStringLiteral("30"));
    // The limit is 1:30, or 90 seconds, and the warning comes 10 seconds before it. At 79 seconds
    // the light is still off, and one more second makes it 80, shown as 1:20, and turns it on.
    // Another 10 seconds reach the limit: the popup shows and the test turns to its results
    // without an answer.
    ProgramClock::instance().advance(79000);
    EXPECT_FALSE(child<QLabel>(w, QStringLiteral("WARNINGLIGHT"))->isVisible());
    ProgramClock::instance().advance(1000);
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("WARNINGLIGHT"))->isVisible());
    EXPECT_EQ(label(w, "SECONDSDONE"), QStringLiteral("20"));
    ProgramClock::instance().advance(10000);
    EXPECT_EQ(noTime.clicked(), 1);
    EXPECT_EQ(sheet(w)->currentIndex(), 2);
    EXPECT_EQ(label(w, "MINUTESDONE"), QStringLiteral("1"));
    EXPECT_EQ(label(w, "SECONDSDONE"), QStringLiteral("30"));
  }, {.closeAfter = true});
}

TEST_F(HybridWindow, TimerStandsStillWhileALargePictureIsOpen) {
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    doMode(w, QStringLiteral("Exercise"));
    ProgramClock::instance().advance(3000);
    EXPECT_EQ(label(w, "SECONDSDONE"), QStringLiteral("3"));
    bool shown = false;
    // Registered before the click, because the popup is shown and handled within it: once
    // mouseClick returns, the callback has run.
    whenShown(QStringLiteral("View_ImageLarge"), [&](QWidget* popup) {
      shown = true;
      EXPECT_TRUE(child<QLabel>(popup, QStringLiteral("LargePicture"))->property("programPath").toString().endsWith(
          QStringLiteral("GramApple.jpg")));
      // A picture that is not upright leaves the portrait global blank; the last test below shows
      // the opposite case.
      EXPECT_TRUE(GLO.ImageFilePortrait.isBlank());
      // The clock moves on but the exercise stays at 3 seconds while the picture is open. The
      // popup runs on the same clock: 4 seconds and then 1 make up its five.
      ProgramClock::instance().advance(4000);
      EXPECT_EQ(label(w, "SECONDSDONE"), QStringLiteral("3"));
      ProgramClock::instance().advance(1000);  // its own five seconds close it
    });
    QWidget* picture = child<QLabel>(w, QStringLiteral("QUESTIONIMAGE1"));
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(shownWindow(QStringLiteral("View_ImageLarge")));
    // One more second after the popup has closed gives 4 and not 9, so the five seconds it was
    // open are not added later either.
    ProgramClock::instance().advance(1000);
    EXPECT_EQ(label(w, "SECONDSDONE"), QStringLiteral("4"));
  }, {.closeAfter = true});
}

// Stored names begin with ":\" and get the drive letter in front. A recorded sound is stored
// without its ending: Compre1 becomes Compre1.wav, or Compre1s.wav at slow speed. An imported one
// is stored with its ending and plays the same file at both speeds. The notes button only sets a
// file name and leaves the sound alone.
TEST_F(HybridWindow, HeaderSoundsAndTheNotesButton) {
  struct Case {
    const char* what;
    int lessonType;
    const char* useSound;
    bool slow;
    const char* button;
    const char* soundFile;      // GLO:SoundFile after the press ("": unchanged)
    const char* teacherNotes;   // GLO:F_TeacherNotes after it ("": unchanged)
  } cases[] = {
      {"recorded, normal", 4, "R", false, "BPLAYCOMPRE", "C:\\ZVQ_Main\\LexoData\\Compre1.wav", ""},
      {"recorded, slow", 4, "R", true, "BPLAYCOMPRE", "C:\\ZVQ_Main\\LexoData\\Compre1s.wav", ""},
      {"imported, whatever the speed", 4, "I", true, "BPLAYCOMPRE", "C:\\ZVQ_Main\\LexoData\\Import.wav", ""},
      {"notes: only the file name", 7, "R", false, "BPLAYVIDEO", "", "C:\\ZVQ_Main\\LexoBook\\T1N1.NOT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets all the fields it depends on, as the header keeps what the case before it
    // stored.
    changeHeader([&](ExerciseMasterHeaderRecord& h) {
      h.field(QStringLiteral("HEAD:LESSONTYPE")) = c.lessonType;
      h.field(QStringLiteral("HEAD:COMPREHENSIONSOUNDTEXT")) = QStringLiteral("B");
      h.field(QStringLiteral("HEAD:COMPREHENSIONTEXT")) = QStringLiteral("Anna kauft Brot.");
      h.field(QStringLiteral("HEAD:USESOUND")) = QLatin1String(c.useSound);
      h.field(QStringLiteral("HEAD:SOUNDRECORD")) = QStringLiteral(":\\ZVQ_Main\\LexoData\\Compre1");
      h.field(QStringLiteral("HEAD:SOUNDIMPORT")) = QStringLiteral(":\\ZVQ_Main\\LexoData\\Import.wav");
    });
    // A value that no press can produce, so that an untouched global can be told from one that was
    // set or cleared.
    GLO.SoundFile = QStringLiteral("before");
    GLO.F_TeacherNotes = QStringLiteral("before");
    callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
      doMode(w, QStringLiteral("Preview"));
      if (c.slow) click(child<QRadioButton>(w, QStringLiteral("SPEEDS")));
      click(w, QLatin1String(c.button));
    }, {.closeAfter = true});
    // An empty expected name stands for "unchanged", so the global must still hold the mark set
    // above.
    EXPECT_EQ(GLO.SoundFile.str(), *c.soundFile ? QLatin1String(c.soundFile) : QStringLiteral("before"));
    EXPECT_EQ(GLO.F_TeacherNotes.str(), *c.teacherNotes ? QLatin1String(c.teacherNotes) : QStringLiteral("before"));
  }
}

TEST_F(HybridWindow, LargePictureKeepsItsWholePath) {
  // A stored name as long as its field: with the drive letter in front the path is 50 long.
  const QString stored = QStringLiteral(":\\ZVQ_Main\\LexoImag\\GramAppleWithAnExtraLongN.jpg");
  // Makes sure the name really fills the field; a shorter one would pass even if the last
  // character were lost on the way.
  ASSERT_EQ(stored.size(), 49);
  auto& d = dict(ctx);
  d.Relate.Hybrid.Open();
  d.HYB.NUMBER = 1;
  ASSERT_EQ(d.Access.Hybrid.fetch(d.HYB.NUMBERKEY), tables::Status::Ok);
  d.HYB.field(QStringLiteral("HYB:QUESTIONIMAGE1")) = stored;
  // Marks the picture as upright, which sends its path to the portrait global and leaves the other
  // one blank.
  d.HYB.field(QStringLiteral("HYB:PORTRAIT1")) = 1;
  ASSERT_EQ(d.Access.Hybrid.updateDirect(), tables::Status::Ok);
  d.Relate.Hybrid.Close();
  QString shownPath;
  callAndDrive(ctx, QStringLiteral("Hybrido_Stu"), [&](QWidget* w) {
    doMode(w, QStringLiteral("Exercise"));
    whenShown(QStringLiteral("View_ImageLarge"), [&](QWidget* popup) {
      // Read while the popup is open, as its label is out of reach after the click that closes it.
      shownPath = child<QLabel>(popup, QStringLiteral("LargePicture"))->property("programPath").toString();
      QTest::mouseClick(popup, Qt::LeftButton);
    });
    QTest::mouseClick(child<QLabel>(w, QStringLiteral("QUESTIONIMAGE1")), Qt::LeftButton);
  }, {.closeAfter = true});
  // The path is checked both where the popup shows it and in the global that carried it there, so
  // a cut in either place is found.
  EXPECT_EQ(shownPath, QStringLiteral("C") + stored);
  EXPECT_EQ(GLO.ImageFilePortrait.str(), QStringLiteral("C") + stored);
  EXPECT_TRUE(GLO.ImageFile.isBlank());
}

}  // namespace
