// The vocabulary trainer on the demo tree, driven through its real window: pages of a 23-word
// lesson, the answer check, the modes that keep what they leave unchanged, the peek, a special
// letter typed by an alert key, and an own recording made and played back.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/MNU_Storybook.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoCourse.h"
#include "vocabulary/LexoTutor_Student_New.h"
#include "vocabulary/RulesPage.h"
#include "vocabulary/TrainerModes.h"
#include "vocabulary/TrainerWordList.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::vocabulary;

namespace {

using test::child;
using test::click;
using test::shownWindow;

// The fixture lesson: 23 words of lesson 7 from three sources, with 4 words of lesson 8 between
// them in the same file.
constexpr int Lesson = 7;
constexpr int LessonWords = 23;
QString learnWord(int lesson, int n) { return QStringLiteral("Hund%1x%2").arg(lesson).arg(n, 2, 10, QLatin1Char('0')); }
QString homeWord(int lesson, int n) { return QStringLiteral("dog%1x%2").arg(lesson).arg(n, 2, 10, QLatin1Char('0')); }
const char* sourceOf(int n) { return n % 3 == 0 ? "D" : (n % 3 == 1 ? "S" : "T"); }

class Trainer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LoggedOn));
    registerVocabularyProcedures();
    emptyMessageTable();
    GLO.LanguageHome = "2";
    GLO.LanguageLearn = "1";
    GLO.Book = "Demo Book";
    GLO.OnOffSwitch = 0;
    writeLessonFile();
    GLO.LexolistSelect = "A";
    GLO.HeadNumber = Lesson;
    RandomSource::instance().seed(7);
  }
  void TearDown() override {
    procedures::undefine(QLatin1String(LexoTutor_Student_New::Procedure));
    RandomSource::instance().seed(std::nullopt);
    ProgramClock::instance().release();
    if (sound::isRecording()) sound::stopRecording();
    sound::stopPlaying();
    test::endLearnerSession();
  }

  // The trainer's instructions in its own wording: the demo's translations are seen elsewhere.
  void emptyMessageTable() {
    auto& d = dict(ctx);
    d.Relate.MultiMessage.Open();
    for (;;) {
      d.Access.MultiMessage.setOrder(nullptr);
      if (d.Access.MultiMessage.next() != tables::Status::Ok || d.Access.MultiMessage.deleteRecord() != tables::Status::Ok) break;
    }
    d.Relate.MultiMessage.Close();
  }

  void writeLessonFile() {
    GLO.F_LEXOUNLIMITED = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA%1.tps").arg(Lesson);
    auto& d = dict(ctx);
    d.Relate.Lexo_Unlimited.Open();
    int number = 0;
    auto add = [&](int lesson, int n) {
      d.Access.Lexo_Unlimited.primeRecord();
      d.VOU.VOCABNO = ++number;
      d.VOU.HeaderNO = lesson;
      d.VOU.StoryDiaLexo = QLatin1String(sourceOf(n));
      d.VOU.SENTENCE1 = learnWord(lesson, n);
      d.VOU.SENTENCE2 = homeWord(lesson, n);
      d.VOU.IMAGENAME = QStringLiteral("Pic%1").arg(n);
      ASSERT_EQ(d.Access.Lexo_Unlimited.insertDirect(), tables::Status::Ok);
    };
    for (int n = 1; n <= LessonWords; ++n) {
      add(Lesson, n);
      if (n % 6 == 0) add(Lesson + 1, n);
    }
    d.Relate.Lexo_Unlimited.Close();
  }

  // Calls the trainer as the lesson menu does, plays the steps on its window, then closes it.
  void runTrainer(const std::function<void(QWidget*)>& steps) {
    test::Drive drive;
    // Open, with the list loaded by its opening event.
    drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("LEXOLIST"))->text().isEmpty(); };
    drive.closeWith = QStringLiteral("CLOSE");
    test::callAndDrive(ctx, QLatin1String(LexoTutor_Student_New::Procedure), [&](QWidget* w) {
      w->activateWindow();
      QApplication::setActiveWindow(w);
      steps(w);
    }, drive);
  }

  static QLineEdit* field(QWidget* w, const QString& name) { return child<QLineEdit>(w, name); }
  static QString value(QWidget* w, const char* name) { return field(w, QLatin1String(name))->text(); }
  static bool visible(QWidget* w, const QString& name) { return !child(w, name)->isHidden(); }
  static void chooseMode(QWidget* w, int mode) { click(w, QStringLiteral("DONOW%1").arg(mode)); }
  static void type(QWidget* w, const QString& entry, const QString& text) {
    QLineEdit* e = field(w, entry);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    e->setFocus();
    QTest::keyClicks(e, text);
  }

  // The learn words the page shows, row by row (blank for a row without a word).
  static QStringList pageWords(QWidget* w) {
    QStringList words;
    for (int row = 1; row <= TrainerRows; ++row)
      words << (visible(w, QStringLiteral("SHOWQ%1").arg(row)) ? field(w, QStringLiteral("SHOWQ%1").arg(row))->text() : QString());
    return words;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  // The end-of-list popup is closed with a click, as the learner would.
  test::PopupClicker noRecords{QStringLiteral("ShowNoRecords")};
};

TEST_F(Trainer, LessonOfTwentyThreeWordsInPagesOfTenTenAndThree) {
  struct Page {
    QStringList words;
    QString toDo;
    bool soundButtonsAfterWords = true;
    bool picturesAfterWords = true;
  };
  std::vector<Page> pages;
  QString inList;
  QStringList afterRestart;
  bool rowsHiddenWhenExhausted = false;
  runTrainer([&](QWidget* w) {
    inList = value(w, "LEXOLIST");
    for (int p = 0; p < 3; ++p) {
      Page page;
      page.words = pageWords(w);
      page.toDo = value(w, "LEXOTODO");
      for (int row = 1; row <= TrainerRows; ++row) {
        const bool word = !page.words[row - 1].isEmpty();
        if (visible(w, QStringLiteral("SAY%1").arg(row)) != word) page.soundButtonsAfterWords = false;
        const QLabel* picture = child<QLabel>(w, QStringLiteral("IMAGE%1").arg(QChar(u'A' + row - 1)));
        if (!word && !picture->pixmap().isNull()) page.picturesAfterWords = false;
      }
      pages.push_back(page);
      click(w, "GETDATA");
    }
    // The list is used up: the next page is blank, and the popup says so.
    rowsHiddenWhenExhausted = pageWords(w).join(QString()).isEmpty() && !visible(w, "SAY1");
    click(w, "GETDATA");
    click(w, "REPEATLIST");
    afterRestart = pageWords(w);
  });

  EXPECT_EQ(inList, "23");
  ASSERT_EQ(pages.size(), 3u);
  const char* toDo[] = {"23", "13", "3"};
  const int shown[] = {10, 10, 3};
  QStringList all;
  for (size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(pages[p].toDo, QLatin1String(toDo[p]));
    const QStringList words = pages[p].words.filter(QStringLiteral("Hund"));
    EXPECT_EQ(words.size(), shown[p]);
    EXPECT_EQ(pages[p].words.mid(0, shown[p]), words) << "the words fill the first rows";
    EXPECT_TRUE(pages[p].soundButtonsAfterWords);
    EXPECT_TRUE(pages[p].picturesAfterWords);
    all << words;
  }
  QStringList expected;
  for (int n = 1; n <= LessonWords; ++n) expected << learnWord(Lesson, n);
  QStringList sorted = all;
  sorted.sort();
  EXPECT_EQ(sorted, expected) << "every word of the lesson once, none of another lesson";
  EXPECT_NE(all, expected) << "the words come in a drawn order, not the file's";
  EXPECT_TRUE(rowsHiddenWhenExhausted);
  EXPECT_EQ(noRecords.clicked(), 2) << "once when the list ran out, once more for the press after";
  EXPECT_EQ(afterRestart.filter(QStringLiteral("Hund")).size(), 10) << "a restart shows a full page in mode 1";
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Trainer, WordListKeepsTheWordsOfItsSource) {
  struct Case {
    const char* select;
    int words;
  } cases[] = {{"D", 7}, {"S", 8}, {"T", 8}, {"A", 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    GLO.LexolistSelect = c.select;
    TrainerWordList list;
    list.load(ctx);
    EXPECT_EQ(list.loaded(), c.words);
    QSet<QString> seen;
    while (list.left() > 0)
      for (const TrainerWord& w : list.drawPage()) {
        EXPECT_TRUE(w.sentence[0].startsWith(QStringLiteral("Hund%1x").arg(Lesson))) << w.sentence[0].toStdString();
        seen.insert(w.sentence[0]);
      }
    EXPECT_EQ(seen.size(), c.words);
  }
}

TEST(TrainerCheck, AnswerIsMarkedAsFortyCharacterTexts) {
  struct Case {
    const char* answer;
    Mark mark;
  } cases[] = {
      {"Hund", Mark::Tick},      {"hund", Mark::Cross},  {" Hund", Mark::Cross}, {"Hund   ", Mark::Tick},
      {"", Mark::None},          {"Hunde", Mark::Cross}, {"HUND", Mark::Cross},
  };
  std::array<QString, 10> expected, answers;
  for (size_t i = 0; i < std::size(cases); ++i) {
    expected[i] = QStringLiteral("Hund");
    answers[i] = QString::fromUtf8(cases[i].answer);
  }
  // A row without an expected word keeps its marks, whatever was typed.
  answers[9] = QStringLiteral("Hund");
  const ColumnCheck check = checkColumn(expected, answers);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(check.marks[i], cases[i].mark) << cases[i].answer;
  EXPECT_EQ(check.marks[9], Mark::Kept);
  EXPECT_EQ(check.right, 2);
  // Only the first 40 characters count.
  EXPECT_TRUE(answerIsRight(QString(40, QLatin1Char('a')) + QStringLiteral("b"), QString(40, QLatin1Char('a')) + QStringLiteral("c")));
}

TEST(TrainerModesTable, ARowWithOnlyItsLearnWordGetsAClearButtonButNoHomeAnswerInModeFour) {
  const TrainerMode* mode = trainerMode(4);
  ASSERT_NE(mode, nullptr);
  EXPECT_FALSE(shownInRow(mode->homeAnswers, true, false, true));
  EXPECT_TRUE(shownInRow(mode->homeClear, true, false, false));
  EXPECT_TRUE(shownInRow(mode->learnWords, true, false, false));
  EXPECT_EQ(trainerMode(0), nullptr);
  EXPECT_EQ(trainerMode(10), nullptr);
}

TEST_F(Trainer, CheckMarksTypedAnswersAndReleaseTakesTheMarksAway) {
  struct Typed {
    std::function<QString(const QString&)> answer;
    bool tick, cross;
  } typed[] = {
      {[](const QString& w) { return w; }, true, false},
      {[](const QString& w) { return w.toLower(); }, false, true},
      {[](const QString& w) { return QStringLiteral(" ") + w; }, false, true},
      {[](const QString& w) { return w + QStringLiteral("   "); }, true, false},
      {[](const QString&) { return QString(); }, false, false},
  };
  struct Seen {
    bool tick, cross;
  };
  std::vector<Seen> seen;
  QString count, countAfterRelease, instruction, countMode7;
  bool marksAfterRelease = true, clearButtonsBack = false, focusOnFirstAnswer = false;
  runTrainer([&](QWidget* w) {
    chooseMode(w, 5);
    instruction = value(w, "EXERCISEDONOW");
    focusOnFirstAnswer = QApplication::focusWidget() == field(w, "SHOWS1");
    for (size_t i = 0; i < std::size(typed); ++i) {
      const QString word = field(w, QStringLiteral("SHOWQ%1").arg(i + 1))->text();
      const QString answer = typed[i].answer(word);
      if (!answer.isEmpty()) type(w, QStringLiteral("SHOWS%1").arg(i + 1), answer);
    }
    click(w, "CHECKIT");
    count = value(w, "COUNTMARKS");
    for (int row = 1; row <= TrainerRows; ++row)
      seen.push_back({visible(w, QStringLiteral("CHECKIT:%1").arg(row)), visible(w, QStringLiteral("CHECKNOK%1").arg(row))});
    click(w, "CHECKIT");
    countAfterRelease = value(w, "COUNTMARKS");
    marksAfterRelease = false;
    for (int n = 1; n <= 2 * TrainerRows; ++n)
      marksAfterRelease |= visible(w, QStringLiteral("CHECKIT:%1").arg(n)) || visible(w, QStringLiteral("CHECKNOK%1").arg(n));
    clearButtonsBack = visible(w, "CLEARIT1") && visible(w, "CLEARIT10") && !visible(w, "CLEARIT11");
    // Mode 7 marks both columns: one right home answer more.
    chooseMode(w, 4);
    type(w, "SHOWS11", field(w, "SHOWA1")->text());
    chooseMode(w, 7);
    countMode7 = value(w, "COUNTMARKS");
  });
  EXPECT_EQ(instruction, QString::fromUtf8("Übersetze: Deutsch!"));
  EXPECT_TRUE(focusOnFirstAnswer);
  ASSERT_EQ(seen.size(), size_t(TrainerRows));
  for (size_t i = 0; i < std::size(typed); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(seen[i].tick, typed[i].tick);
    EXPECT_EQ(seen[i].cross, typed[i].cross);
  }
  for (size_t i = std::size(typed); i < seen.size(); ++i) EXPECT_FALSE(seen[i].tick || seen[i].cross) << "row " << i + 1;
  EXPECT_EQ(count, "2");
  EXPECT_EQ(countAfterRelease, "0");
  EXPECT_FALSE(marksAfterRelease);
  EXPECT_TRUE(clearButtonsBack);
  EXPECT_EQ(countMode7, "3");
}

// Tab goes from answer to answer in row order; what the learner types after it lands in the next
// answer, never in a button (a Space on the peek button used to open the picture instead).
TEST_F(Trainer, TabGoesFromAnswerToAnswerAndNoTypedKeyPressesAButton) {
  QStringList focusPath;
  QString second;
  bool peeked = true;
  runTrainer([&](QWidget* w) {
    chooseMode(w, 5);
    type(w, "SHOWS1", "a");
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      focusPath << QApplication::focusWidget()->objectName();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClicks(QApplication::focusWidget(), " das Haus");
    second = value(w, "SHOWS2");
    peeked = test::child<QWidget>(w, "RPICTURE")->isVisible();
  });
  EXPECT_EQ(focusPath, (QStringList{"SHOWS2", "SHOWS3", "SHOWS4"}));
  EXPECT_EQ(second, QStringLiteral(" das Haus"));
  EXPECT_FALSE(peeked);
}

// The answer entries are made after the first paint, in the chain of Tab where their rows are:
// Tab leaves the answers for the buttons around them as it always did.
TEST_F(Trainer, TabLeavesTheFirstAndLastAnswerForTheCheckAndTheButtonsBelow) {
  QString afterLast, beforeFirst;
  runTrainer([&](QWidget* w) {
    chooseMode(w, 5);
    type(w, "SHOWS10", "a");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    afterLast = QApplication::focusWidget()->objectName();
    type(w, "SHOWS1", "a");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    beforeFirst = QApplication::focusWidget()->objectName();
  });
  EXPECT_EQ(afterLast, QStringLiteral("GETDATA"));
  EXPECT_EQ(beforeFirst, QStringLiteral("CHECKIT"));
}

// The first page is read and shown before the window is: nothing waits for its first paint, and
// nothing a learner sees changes or moves once the queued events have run.  Every answer entry
// lies exactly over its word.
TEST_F(Trainer, TheWindowShowsItsFirstPageFilledAndNothingMovesAfter) {
  test::Watchdog watchdog(60000);
  ASSERT_NE(procedures::start(QLatin1String(LexoTutor_Student_New::Procedure)), nullptr);
  auto* trainer = test::runningWindow<LexoTutor_Student_New>();
  ASSERT_NE(trainer, nullptr);
  QWidget* w = trainer->window();
  ASSERT_TRUE(w->isVisible());
  EXPECT_FALSE(window::fillPending(w));
  EXPECT_EQ(value(w, "LEXOLIST"), QString::number(LessonWords));
  EXPECT_EQ(value(w, "LEXOTODO"), QString::number(LessonWords));  // counted before the page is drawn
  for (int row = 1; row <= TrainerRows; ++row) EXPECT_TRUE(field(w, QStringLiteral("SHOWQ%1").arg(row))->text().startsWith(QStringLiteral("Hund7x"))) << row;
  const QStringList atShow = test::shownState(w);
  std::vector<std::pair<QPointer<QWidget>, QRect>> placed;
  for (QWidget* c : w->findChildren<QWidget*>()) placed.emplace_back(c, QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
  const QSize size = w->size();
  test::runQueuedEvents();
  EXPECT_EQ(test::shownState(w).join(QLatin1Char('\n')).toStdString(), atShow.join(QLatin1Char('\n')).toStdString());
  EXPECT_EQ(w->size(), size);
  for (const auto& [c, before] : placed) {
    ASSERT_TRUE(c);  // no control replaced
    EXPECT_EQ(QRect(c->mapTo(w, QPoint(0, 0)), c->size()), before) << c->objectName().toStdString() << " "
                                                                   << c->metaObject()->className();
  }
  // The answers, their copies, clear buttons and marks and the arrows are no part of the first
  // mode: they are made when a mode first shows them, and then take the places kept for them.
  // So are the talk sheet's buttons, until the learner first shows the sheet.
  for (const char* hidden : {"SHOWS1", "SHOWS20:2", "CLEARIT1", "CHECKIT:11", "CHECKNOK20", "ARROWL1", "ARROWR10", "STALKRECORD1", "STALKSPEAK10"})
    EXPECT_EQ(w->findChild<QWidget*>(QLatin1String(hidden)), nullptr) << hidden;
  for (const int mode : {5, 4, 7, 1}) {
    SCOPED_TRACE(mode);
    chooseMode(w, mode);
    test::runQueuedEvents();
    EXPECT_EQ(w->size(), size);
    for (const auto& [c, before] : placed) {
      ASSERT_TRUE(c);
      EXPECT_EQ(QRect(c->mapTo(w, QPoint(0, 0)), c->size()), before) << c->objectName().toStdString();
    }
    for (int n = 1; n <= 2 * TrainerRows; ++n) {
      const QString word = n <= TrainerRows ? QStringLiteral("SHOWQ%1").arg(n) : QStringLiteral("SHOWA%1").arg(n - TrainerRows);
      EXPECT_EQ(child<QWidget>(w, QStringLiteral("SHOWS%1").arg(n))->geometry(), child<QWidget>(w, word)->geometry()) << n;
      EXPECT_EQ(visible(w, QStringLiteral("SHOWS%1:2").arg(n)), mode == 7) << n;
    }
  }
  const QRect sheet = child<QWidget>(w, QStringLiteral("TALKSHEET"))->geometry();
  click(w, "RECORDMYVOICE");
  test::runQueuedEvents();
  ASSERT_TRUE(visible(w, QStringLiteral("TALKSHEET")));
  EXPECT_EQ(child<QWidget>(w, QStringLiteral("TALKSHEET"))->geometry(), sheet);
  EXPECT_EQ(w->size(), size);
  // The buttons fill the places kept for them: three to a row, a row under the other.
  QWidget* sheetWidget = child<QWidget>(w, QStringLiteral("TALKSHEET"));
  int above = -1;
  for (int row = 1; row <= TrainerRows; ++row) {
    int left = -1;
    for (const char* talk : {"STALKRECORD", "STALK", "STALKSPEAK"}) {
      auto* b = child<QWidget>(w, QLatin1String(talk) + QString::number(row));
      ASSERT_NE(b, nullptr) << talk << row;
      EXPECT_TRUE(b->isVisible());
      EXPECT_EQ(b->parentWidget(), sheetWidget);
      EXPECT_EQ(b->size(), QSize(30, 38));
      EXPECT_GT(b->x(), left) << talk << row;
      EXPECT_GT(b->y(), above) << talk << row;
      left = b->x();
    }
    above = child<QWidget>(w, QStringLiteral("STALK%1").arg(row))->y();
  }
  w->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return test::runningWindow<LexoTutor_Student_New>() == nullptr; }, 3000));
}

// A lesson without words opens the window empty and says so once, with the window up; a page of
// all the list's words leaves nothing to say at opening.
TEST_F(Trainer, AnEmptyLessonIsSaidOnceTheWindowIsUpAndAShortOneNotAtAll) {
  test::Watchdog watchdog(60000);
  for (const int lesson : {Lesson + 30, Lesson + 1}) {
    SCOPED_TRACE(lesson);
    GLO.HeadNumber = lesson;
    const int saidBefore = noRecords.clicked();
    ASSERT_NE(procedures::start(QLatin1String(LexoTutor_Student_New::Procedure)), nullptr);
    auto* trainer = test::runningWindow<LexoTutor_Student_New>();
    ASSERT_NE(trainer, nullptr);
    QWidget* w = trainer->window();
    const bool empty = lesson != Lesson + 1;
    if (empty) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return noRecords.clicked() > saidBefore; }, 5000));
    }
    test::runQueuedEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(noRecords.clicked() - saidBefore, empty ? 1 : 0);
    EXPECT_EQ(value(w, "LEXOLIST"), empty ? QStringLiteral("0") : QStringLiteral("3"));
    EXPECT_EQ(visible(w, QStringLiteral("SHOWQ1")), !empty);
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return test::runningWindow<LexoTutor_Student_New>() == nullptr; }, 3000));
  }
}

TEST_F(Trainer, ModesLeaveTheirUnchangedCellsAsThePreviousModeLeftThem) {
  // A translation of the first instruction in the home language's column.
  {
    auto& d = dict(ctx);
    d.Relate.MultiMessage.Open();
    d.Access.MultiMessage.primeRecord();
    d.SAYIT.MessageGetter = QStringLiteral("Lies und Lerne!");
    d.SAYIT.MESSAGE2 = QStringLiteral("Read and learn!");
    ASSERT_EQ(d.Access.MultiMessage.insertDirect(), tables::Status::Ok);
    d.Relate.MultiMessage.Close();
  }
  struct Step {
    int mode;
    // name -> visible afterwards
    std::vector<std::pair<const char*, bool>> expect;
    const char* instruction;
  } steps[] = {
      {5, {{"SHOWS1", true}, {"CLEARIT1", true}, {"ARROWL1", true}, {"ARROWR1", false}, {"SHOWQ1", false}, {"SHOWA1", true}, {"IMAGESHEET", false}},
       "\xC3\x9C" "bersetze: Deutsch!"},
      // Mode 1 keeps the learn clear buttons, although their entries are hidden.
      {1, {{"SHOWS1", false}, {"CLEARIT1", true}, {"ARROWL1", false}, {"SHOWQ1", true}, {"SHOWA1", true}, {"IMAGESHEET", true}},
       "Read and learn!"},
      {4, {{"SHOWS11", true}, {"CLEARIT11", true}, {"CLEARIT1", false}, {"ARROWR1", true}, {"ARROWL1", false}, {"SAY1", false}},
       "\xC3\x9C" "bersetze: English!"},
      // Modes 8 and 9 keep the arrows of the mode before.
      {8, {{"SHOWS1", true}, {"ARROWR1", true}, {"SAY1", true}, {"CLEARIT1", true}, {"CLEARIT11", false}, {"SHOWQ1", false}},
       "H\xC3\xB6r und Schreib!"},
      {9, {{"ARROWR1", true}, {"SAY1", false}, {"IMAGESHEET", true}}, "Was ist auf dem Bild?"},
      {2, {{"ARROWR1", false}, {"CLEARIT1", false}, {"SHOWA1", false}, {"SHOWQ1", true}}, "Wie sagt man das auf English?"},
      {3, {{"SHOWQ1", false}, {"SHOWA1", true}, {"SAY1", true}}, "Wie sagt man das auf Deutsch?"},
      {6, {{"SHOWS11", true}, {"SAY1", true}, {"SHOWA1", false}}, "H\xC3\xB6r und \xC3\xBC" "bersetze: English!"},
  };
  struct Seen {
    int mode;
    std::vector<std::pair<std::string, bool>> got;
    QString instruction;
  };
  std::vector<Seen> seen;
  bool checkReleasedByMode2 = false;
  bool copiesInMode7 = false;
  bool peekShown = false, peekGone = false;
  QString answerAfterRestart, answerAfterNext;
  bool modeAfterRestart = false;
  runTrainer([&](QWidget* w) {
    for (const Step& s : steps) {
      chooseMode(w, s.mode);
      Seen got{s.mode, {}, value(w, "EXERCISEDONOW")};
      for (const auto& [name, shown] : s.expect) got.got.emplace_back(name, visible(w, QLatin1String(name)));
      seen.push_back(got);
    }
    // Choosing mode 2 with the check pressed in releases it and hides the marks.
    chooseMode(w, 5);
    type(w, "SHOWS1", field(w, "SHOWQ1")->text());
    click(w, "CHECKIT");
    chooseMode(w, 2);
    checkReleasedByMode2 = !child<QPushButton>(w, "CHECKIT")->isChecked() && !visible(w, "CHECKIT:1");
    chooseMode(w, 7);
    copiesInMode7 = visible(w, "SHOWS1:2") && visible(w, "SHOWS11:2") && field(w, "SHOWS1:2")->text() == field(w, "SHOWQ1")->text();
    // A peek shows the row's picture for about a second of the program's clock.
    ProgramClock::instance().drive();
    click(w, "IMG2");
    ProgramClock::instance().advance(900);
    peekShown = visible(w, "RPICTURE") && visible(w, "BILDIST");
    ProgramClock::instance().advance(200);
    peekGone = !visible(w, "RPICTURE");
    ProgramClock::instance().release();
    // A restart keeps the typed answers, the next page clears them; both start in mode 1.
    chooseMode(w, 5);
    type(w, "SHOWS2", QStringLiteral("typed"));
    click(w, "REPEATLIST");
    answerAfterRestart = field(w, "SHOWS2")->text();
    modeAfterRestart = child<QRadioButton>(w, "DONOW1")->isChecked() && !visible(w, "SHOWS2");
    click(w, "GETDATA");
    answerAfterNext = field(w, "SHOWS2")->text();
  });
  EXPECT_EQ(answerAfterRestart, "typed");
  EXPECT_TRUE(modeAfterRestart);
  EXPECT_EQ(answerAfterNext, "");
  ASSERT_EQ(seen.size(), std::size(steps));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(seen[i].mode);
    for (size_t k = 0; k < seen[i].got.size(); ++k)
      EXPECT_EQ(seen[i].got[k].second, steps[i].expect[k].second) << seen[i].got[k].first;
    EXPECT_EQ(seen[i].instruction, QString::fromUtf8(steps[i].instruction));
  }
  EXPECT_TRUE(checkReleasedByMode2);
  EXPECT_TRUE(copiesInMode7);
  EXPECT_TRUE(peekShown);
  EXPECT_TRUE(peekGone);
}

TEST_F(Trainer, AlertKeyTypesItsLetterAtTheCaretOfAnAnswer) {
  QString typed, onButton;
  int listed = 0, beepsOnButton = -1;
  runTrainer([&](QWidget* w) {
    listed = w->findChild<QTableWidget*>("LIST")->rowCount();
    chooseMode(w, 5);
    type(w, "SHOWS3", QStringLiteral("caf"));
    QTest::keyClick(field(w, "SHOWS3"), Qt::Key_E, Qt::AltModifier);
    typed = field(w, "SHOWS3")->text();
    // With the focus on a button nothing is typed anywhere.
    QPushButton* next = child<QPushButton>(w, "BUTTONCLEAR");
    next->setFocus();
    const int beeps = beepCount();
    QTest::keyClick(next, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(next, Qt::Key_Q, Qt::AltModifier);
    beepsOnButton = beepCount() - beeps;
    onButton = field(w, "SHOWS3")->text();
  });
  EXPECT_EQ(typed, QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_EQ(onButton, typed);
  EXPECT_EQ(beepsOnButton, 0) << "a key pressed on a button neither types nor beeps";
  EXPECT_GT(listed, 0) << "the active special letters are listed";
}

TEST_F(Trainer, OwnRecordingIsMadeUnderTheWordsNameAndPlayedBack) {
  LEXO_NEEDS_AUDIO();
  QString word, file;
  bool othersDisabled = false, ownEnabled = false, allBack = false, talkShown = false;
  QString playing;
  runTrainer([&](QWidget* w) {
    click(w, "RECORDMYVOICE");
    talkShown = visible(w, "TALKSHEET");
    word = field(w, "SHOWQ3")->text();
    click(w, "STALKRECORD3");
    EXPECT_EQ(GLO.OnOffSwitch, 1);
    othersDisabled = !child(w, "STALKRECORD1")->isEnabled() && !child(w, "STALK3")->isEnabled() &&
                     !child(w, "STALKSPEAK10")->isEnabled();
    ownEnabled = child(w, "STALKRECORD3")->isEnabled();
    EXPECT_TRUE(test::waitForRecorded(400));
    click(w, "STALKRECORD3");
    file = GLO.SoundFile;
    allBack = child(w, "STALKRECORD1")->isEnabled() && child(w, "STALK3")->isEnabled();
    click(w, "STALK3");
    playing = sound::nowPlaying();
  });
  EXPECT_TRUE(talkShown);
  EXPECT_TRUE(othersDisabled);
  EXPECT_TRUE(ownEnabled);
  EXPECT_TRUE(allBack);
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_EQ(file, QStringLiteral("C:\\ZVQ_Main\\MyLexo\\V") + word + QStringLiteral("1V.wav"));
  // The take is the learner's own, in his folder.
  const QString local = tree.path(QStringLiteral("ZVQ_Main/MyLexo/7/V") + word + QStringLiteral("1V.wav"));
  const test::WavFacts wav = test::readWav(local);
  EXPECT_GT(wav.frames, 0) << local.toStdString();
  EXPECT_GT(wav.sampleRate, 0);
  EXPECT_EQ(QFileInfo(playing).canonicalFilePath(), QFileInfo(local).canonicalFilePath());
}

TEST_F(Trainer, LessonMenusLexoButtonWithTheVocabularyViewOffersTheLessonsRowsOfAllPhrases) {
  // What the selection screen has set when its Talk door calls the lesson menu.
  GLO.LanguageThird = "3";
  GLO.ProgLanguage = "2";
  GLO.BookNo = demo::DemoBookNumber;
  GLO.BookIs = "Demo Book";
  GLO.F_ExerciseMasterHeader = exerciseHeaderFileName();
  int lessonRows = 0;
  {
    GLO.F_LEXOUNLIMITED = wordListFileName(WordListFile::AllPhrases);
    auto& d = dict(ctx);
    d.Relate.Lexo_Unlimited.Open();
    d.Access.Lexo_Unlimited.setOrder(nullptr);
    while (d.Access.Lexo_Unlimited.next() == tables::Status::Ok) lessonRows += d.VOU.HeaderNO.toInt() == 2;
    d.Relate.Lexo_Unlimited.Close();
  }
  ASSERT_GT(lessonRows, 0);

  QString inList, wordFile;
  bool menuPlayed = false;
  test::callAndDrive(ctx, QStringLiteral("MNU_Storybook"), [&](QWidget* menu) {
    auto* lessons = child<QTableView>(menu, QStringLiteral("Browse"));
    for (int r = 0; r < lessons->model()->rowCount(); ++r)
      if (lessons->model()->index(r, 1).data().toString() == QLatin1String("2")) test::clickRow(lessons, r);
    click(menu, QStringLiteral("LexoViewV"));
    // The trainer opens inside the menu's button handler; it is read and closed from a timer.
    test::whenShown(
        QLatin1String(LexoTutor_Student_New::Procedure),
        [&](QWidget* w) {
          inList = value(w, "LEXOLIST");
          wordFile = GLO.F_LEXOUNLIMITED;
          click(w, "CLOSE");
        },
        [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("LEXOLIST"))->text().isEmpty(); });
    click(menu, "BLexo");
    menuPlayed = true;
  }, {.closeAfter = true});
  ASSERT_TRUE(menuPlayed);
  EXPECT_TRUE(wordFile.endsWith(QStringLiteral("\\LexoMain\\VocAll.tps"))) << wordFile.toStdString();
  EXPECT_EQ(inList, QString::number(lessonRows));
  EXPECT_EQ(QString(GLO.RulesPage), rulesPagePath(QLatin1String(TrainerRulesName))) << "the opened trainer names its rules page";
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Trainer, PrintButtonCallsTheReportOfTheWordListByName) {
  // The word lists print their own report, which asks for its output first; the learner cancels.
  for (const char* select : {"A", "D"}) {
    SCOPED_TRACE(select);
    GLO.LexolistSelect = select;
    test::MessageBoxWatcher watcher;
    bool asked = false;
    QTimer cancelChoice;
    cancelChoice.setInterval(5);
    QObject::connect(&cancelChoice, &QTimer::timeout, [&] {
      QWidget* choice = shownWindow(QStringLiteral("ReportTarget"));
      if (!choice || asked) return;
      asked = true;
      QTest::mouseClick(choice->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    });
    cancelChoice.start();
    runTrainer([&](QWidget* w) { click(w, "PRINTDATA"); });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(watcher.shown().empty());
  }
  // A picture book's words print the picture book's report, which lives with the books: called
  // by name, whether or not the books are part of this run.
  GLO.LexolistSelect = "P";
  test::MessageBoxWatcher watcher;
  test::ScopedStandIn pictureBook(QStringLiteral("Print_SelectedPicturebook"), [](Context&) {});
  runTrainer([&](QWidget* w) { click(w, "PRINTDATA"); });
  EXPECT_EQ(pictureBook.runs(), 1);
  EXPECT_TRUE(watcher.shown().empty());
}

}  // namespace
