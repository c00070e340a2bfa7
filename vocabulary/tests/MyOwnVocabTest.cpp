// The own-vocabulary window on the demo learner's own words: the filter with its count, the
// record buttons by where a word came from, and the dictionary panel searching the demo
// dictionary and copying into the list, with real clicks and keys.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "common/RecordSound.h"
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/FileManager.h"
#include "platform/tables/LockWait.h"
#include "platform/window/Procedures.h"
#include "vocabulary/My_Own_Vocab.h"
#include "vocabulary/Vocab_Own_Update.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::vocabulary;

namespace {

using test::child;
using test::click;

TEST(OwnVocabularyRules, FilterLetters) {
  struct Case {
    const char* word;
    const char* filter;
    bool shown;
  } cases[] = {{"O", "A", true}, {"U", "A", true}, {"U", "D", false}, {"D", "D", true},
               {"F", "T", false}, {"T", "T", true}, {"O", "O", true}, {"", "O", false}};
  for (const Case& c : cases) EXPECT_EQ(ownWordPassesFilter(c.word, c.filter), c.shown) << c.word << " under " << c.filter;
}

class OwnVocabularyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen));
    registerVocabularyProcedures();
    GLO.F_LexoOwn = lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
    GLO.GuessLetter = "x";  // what the hangman game may have left
  }
  void TearDown() override { test::endLearnerSession(); }

  test::DataTree tree;
  Context ctx;
};

TEST_F(OwnVocabularyWindow, FilterCountRecordButtonsSearchAndCopy) {
  test::Drive drive;
  drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("CountRecords"))->text().isEmpty(); };
  drive.closeWith = QStringLiteral("Close");
  test::callAndDrive(ctx, QLatin1String(My_Own_Vocab::Procedure), [&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Student Vocab Maker"));
    auto* count = child<QLineEdit>(w, QStringLiteral("CountRecords"));
    EXPECT_EQ(count->text(), QStringLiteral("6")) << "every demo word, the index-only one too";
    EXPECT_EQ(GLO.GuessLetter.str(), QStringLiteral("A")) << "the report prints what the window shows";
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("Change:2"))->isEnabled());
    // Alt+C is the disabled "&Change"'s letter: it never presses "&Close", which shares it.
    auto* close = child<QPushButton>(w, QStringLiteral("Close"));
    QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !close->isDown(); }));
    test::runQueuedEvents();
    EXPECT_TRUE(w->isVisible());

    struct FilterCase {
      const char* letter;
      const char* count;
    } filters[] = {{"D", "1"}, {"O", "2"}, {"F", "1"}, {"T", "1"}, {"A", "6"}};
    for (const FilterCase& f : filters) {
      click(child<QRadioButton>(w, QStringLiteral("LexoFilter:") + QLatin1String(f.letter)));
      EXPECT_EQ(count->text(), QLatin1String(f.count)) << f.letter;
      EXPECT_EQ(GLO.GuessLetter.str(), QLatin1String(f.letter));
    }

    // An own word can be recorded; a dictionary word sounds as the course speaks it.
    auto* list = child<QTableView>(w, QStringLiteral("BrowseLexo"));
    auto* recordHome = child<QPushButton>(w, QStringLiteral("BRecordH"));
    auto* change = child<QPushButton>(w, QStringLiteral("Change:2"));
    click(child<QRadioButton>(w, QStringLiteral("LexoFilter:O")));
    test::clickRow(list, 0);
    EXPECT_TRUE(recordHome->isEnabled());
    EXPECT_FALSE(change->isEnabled()) << "nothing in the window enables Change";
    click(child<QRadioButton>(w, QStringLiteral("LexoFilter:D")));
    test::clickRow(list, 0);
    EXPECT_FALSE(recordHome->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("VMEIN:Sentence2"))->text(), QStringLiteral("Bank"));
    click(child<QRadioButton>(w, QStringLiteral("LexoFilter:A")));

    test::clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 1);
    auto* message1 = child<QLabel>(w, QStringLiteral("GLO:Message1"));
    auto* message2 = child<QLabel>(w, QStringLiteral("GLO:Message2"));
    auto* results = child<QTableWidget>(w, QStringLiteral("List3"));
    // The word entries keep their width whatever status a search shows beside them.
    auto* findHome = child<QLineEdit>(w, QStringLiteral("FindWordHome"));
    QCoreApplication::processEvents();
    const int entryWidth = findHome->width();
    auto entryWidthNow = [&] {
      QCoreApplication::processEvents();
      return findHome->width();
    };
    // By the learn word: two entries of "Bank".
    test::typeInto(w, QStringLiteral("FindWordLearn"), QStringLiteral("bank"));
    click(w, QStringLiteral("ScanLearn"));
    EXPECT_EQ(message1->text(), QStringLiteral("Found Word!"));
    EXPECT_EQ(entryWidthNow(), entryWidth);
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("Gotcha"))->text(), QStringLiteral("2"));
    ASSERT_EQ(results->rowCount(), 2);
    EXPECT_EQ(results->item(0, 1)->text(), QStringLiteral("Bank"));
    EXPECT_EQ(results->item(0, 2)->text(), QStringLiteral("bank"));
    EXPECT_EQ(results->item(1, 2)->text(), QStringLiteral("bench"));
    // The first row is the bank, new to the list; the bench is already there.
    results->scrollToItem(results->item(0, 1));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0, 1)).center());
    click(w, QStringLiteral("MakeCopy"));
    EXPECT_EQ(message2->text(), QStringLiteral("Copy OK"));
    EXPECT_EQ(count->text(), QStringLiteral("7")) << "the copy shows at once";
    EXPECT_FALSE(change->isEnabled()) << "not even the copy enables Change";
    click(w, QStringLiteral("MakeCopy"));
    EXPECT_EQ(message2->text(), QStringLiteral("Duplicate"));
    EXPECT_EQ(count->text(), QStringLiteral("7"));

    // By the home word: the bench, which the demo learner already has.
    test::typeInto(w, QStringLiteral("FindWordHome"), QStringLiteral("bench"));
    click(w, QStringLiteral("ScanHome"));
    EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("FindWordLearn"))->text().isEmpty());
    EXPECT_EQ(message1->text(), QStringLiteral("Found in index!"));
    EXPECT_EQ(entryWidthNow(), entryWidth);
    EXPECT_TRUE(message2->text().isEmpty());
    click(w, QStringLiteral("MakeCopy"));
    EXPECT_EQ(message2->text(), QStringLiteral("Duplicate"));
    // A word with long notes, as the panel shows it: the window keeps its width and Copy
    // its place.
    {
      auto* copy = child<QPushButton>(w, QStringLiteral("MakeCopy"));
      const auto widths = [&] {
        QCoreApplication::processEvents();
        return std::pair(w->minimumSizeHint().width(), copy->mapTo(w, QPoint(copy->width(), 0)).x());
      };
      const auto before = widths();
      child<QLabel>(w, QStringLiteral("RowA"))
          ->setText(QStringLiteral("English: bench  n  (the) a long seat for several people, ").repeated(4));
      EXPECT_EQ(widths(), before);
    }

    // The picture is always the one of what the last search found, or none.
    auto* picture = child<QLabel>(w, QStringLiteral("ImageWord"));
    const QString benchPicture = picture->property("picture").toString();
    EXPECT_FALSE(benchPicture.isEmpty());
    test::typeInto(w, QStringLiteral("FindWordHome"), QStringLiteral("unicorn"));
    click(w, QStringLiteral("ScanHome"));
    EXPECT_EQ(message1->text(), QStringLiteral("Only found in UserDct!"));
    EXPECT_TRUE(picture->property("picture").toString().isEmpty())
        << "found in the index only: no picture, not the bench's: " << picture->property("picture").toString().toStdString();
    EXPECT_TRUE(picture->pixmap().isNull());
    test::typeInto(w, QStringLiteral("FindWordHome"), QStringLiteral("dragon"));
    click(w, QStringLiteral("ScanHome"));
    EXPECT_EQ(message1->text(), QStringLiteral("Not found!"));
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_TRUE(picture->property("picture").toString().isEmpty());
    EXPECT_TRUE(picture->pixmap().isNull()) << "no word, no picture";
  }, drive);
}

// The dictionary panel's result list is made when the panel first shows: the window and its
// sheet keep their size and places, and the list takes its room beside the found word's picture.
TEST_F(OwnVocabularyWindow, TheResultListMadeLateChangesNoPlace) {
  test::Drive drive;
  drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("CountRecords"))->text().isEmpty(); };
  drive.closeWith = QStringLiteral("Close");
  test::callAndDrive(ctx, QLatin1String(My_Own_Vocab::Procedure), [&](QWidget* w) {
    auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
    auto* own = child<QTableView>(w, QStringLiteral("BrowseLexo"));
    const QSize window = w->size();
    const QRect sheetAt = sheet->geometry(), ownAt = own->geometry();
    test::clickTab(sheet, 1);
    QCoreApplication::processEvents();
    auto* results = child<QTableWidget>(w, QStringLiteral("List3"));
    auto* picture = child<QLabel>(w, QStringLiteral("ImageWord"));
    EXPECT_EQ(w->size(), window);
    EXPECT_EQ(sheet->geometry(), sheetAt);
    EXPECT_EQ(own->geometry(), ownAt);
    EXPECT_TRUE(results->isVisible());
    EXPECT_GE(results->height(), 90);
    EXPECT_LT(results->geometry().right(), picture->geometry().left()) << "beside the picture, at its left";
    EXPECT_GT(results->width(), picture->width()) << "the list takes the room the picture leaves";
    // Back and forth: the list is made once.
    test::clickTab(sheet, 0);
    test::clickTab(sheet, 1);
    EXPECT_EQ(w->findChildren<QTableWidget*>().size(), 1);
  }, drive);
}

// More own words than the list reads at a time, of every source, beside the demo's six.
void addOwnWords(Context& ctx, int count) {
  auto& d = dict(ctx);
  d.Relate.Lexo_Own.Open();
  auto& own = d.Access.Lexo_Own;
  const char* const sources[] = {"O", "D", "F", "T", "U"};
  ASSERT_TRUE(own.beginTransaction());
  for (int i = 0; i < count; ++i) {
    own.primeRecord();
    d.VMEIN.ExerciseNO = i + 1;
    d.VMEIN.Sentence1 = QStringLiteral("home word %1").arg(i, 4, 10, QLatin1Char('0'));
    d.VMEIN.Sentence2 = QStringLiteral("Lernwort %1").arg(i, 4, 10, QLatin1Char('0'));
    d.VMEIN.Filter = sources[i % 5];
    d.VMEIN.LANA = GLO.LanguageHome.str();
    d.VMEIN.LANB = GLO.LanguageLearn.str();
    ASSERT_EQ(own.tryInsertDirect(), tables::Status::Ok) << i;
  }
  ASSERT_TRUE(own.commit());
  d.Relate.Lexo_Own.Close();
}

// The own words a filter letter shows, counted from the table on a context of its own.
int tableCount(const QString& letter) {
  Context reader;
  auto& d = dict(reader);
  d.Relate.Lexo_Own.Open();
  auto& own = d.Access.Lexo_Own;
  own.setOrder(nullptr);
  int count = 0;
  while (own.next() == tables::Status::Ok)
    if (ownWordPassesFilter(d.VMEIN.Filter.str(), letter)) ++count;
  d.Relate.Lexo_Own.Close();
  return count;
}

// With many own words the list reads a page at a time, and the count beside the filter still
// says what a count of the table says, after every way the words change in the window.
TEST_F(OwnVocabularyWindow, TheCountFollowsEveryChangeWhileTheListReadsInPages) {
  // Fewer than the 250 a list numbers, so words added here still get a number.
  ASSERT_NO_FATAL_FAILURE(addOwnWords(ctx, 200));
  test::MessageBoxWatcher boxes;  // a refusal is told and answered
  test::Drive drive;
  drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("CountRecords"))->text().isEmpty(); };
  drive.closeWith = QStringLiteral("Close");
  test::callAndDrive(ctx, QLatin1String(My_Own_Vocab::Procedure), [&](QWidget* w) {
    auto* count = child<QLineEdit>(w, QStringLiteral("CountRecords"));
    auto* list = child<QTableView>(w, QStringLiteral("BrowseLexo"));
    auto filter = [&](const char* letter) { click(child<QRadioButton>(w, QStringLiteral("LexoFilter:") + QLatin1String(letter))); };
    // The update form, as the window's buttons (or Enter on the list) call it.
    auto form = [&](const std::function<void()>& press, const QString& learn) {
      test::whenShown(QLatin1String(Vocab_Own_Update::Procedure), [&](QWidget* f) {
        if (!learn.isEmpty()) test::typeInto(f, QStringLiteral("VMEIN:Sentence2"), learn);
        click(f, QStringLiteral("OK"));
        // A refused word keeps the form open: the learner gives up.
        if (f->isVisible()) click(f, QStringLiteral("Cancel"));
      });
      press();
    };
    auto insert = [&](const char* home, const char* learn) {
      test::whenShown(QLatin1String(Vocab_Own_Update::Procedure), [&](QWidget* f) {
        test::typeInto(f, QStringLiteral("VMEIN:Sentence1"), QLatin1String(home));
        test::typeInto(f, QStringLiteral("VMEIN:Sentence2"), QLatin1String(learn));
        click(f, QStringLiteral("OK"));
        // A refused word keeps the form open: the learner gives up.
        if (f->isVisible()) click(f, QStringLiteral("Cancel"));
      });
      click(w, QStringLiteral("Insert:2"));
    };
    auto removeRow = [&](int row) {
      test::clickRow(list, row);
      form([&] { click(w, QStringLiteral("Delete:2")); }, {});
    };
    auto copyFound = [&](const char* learnWord) {
      test::clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 1);
      test::typeInto(w, QStringLiteral("FindWordLearn"), QLatin1String(learnWord));
      click(w, QStringLiteral("ScanLearn"));
      auto* results = child<QTableWidget>(w, QStringLiteral("List3"));
      ASSERT_GT(results->rowCount(), 0);
      QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0, 1)).center());
      click(w, QStringLiteral("MakeCopy"));
    };

    struct Step {
      const char* what;
      std::function<void()> act;
    };
    const Step steps[] = {
        {"opened, every word", [] {}},
        {"the own words", [&] { filter("O"); }},
        {"an own word added, shown", [&] { insert("kettle", "Wasserkocher"); }},
        {"an own word added under the dictionary's filter, not shown", [&] { filter("D"); insert("teapot", "Teekanne"); }},
        {"a dictionary word deleted", [&] { removeRow(2); }},
        {"a word copied from the dictionary", [&] { copyFound("bank"); }},
        {"the same word copied again, refused", [&] { click(w, QStringLiteral("MakeCopy")); }},
        {"the test's words", [&] { filter("T"); }},
        {"a word changed (Enter on the list)", [&] {
           test::clickRow(list, 1);
           form([&] { QTest::keyClick(list, Qt::Key_Return); }, QStringLiteral("Becher"));
         }},
        {"every word, by the home word", [&] {
           filter("A");
           test::clickTab(child<QTabBar>(w, QStringLiteral("CurrentTab")), 1);
         }},
        {"a word added under every word", [&] { insert("cup", "Tasse"); }},
        {"a word added by the form and refused as a duplicate", [&] {
           const size_t told = boxes.shown().size();
           insert("cup", "Tasse");
           EXPECT_GT(boxes.shown().size(), told) << "the duplicate is told";
         }},
        {"a word deleted under every word", [&] { removeRow(0); }},
    };
    const int total = tableCount(QStringLiteral("A"));
    for (const Step& step : steps) {
      step.act();
      EXPECT_EQ(count->text().toInt(), tableCount(GLO.GuessLetter.str())) << step.what;
    }
    EXPECT_EQ(tableCount(QStringLiteral("A")), total + 4 - 2);
    EXPECT_LT(list->model()->rowCount(), count->text().toInt()) << "the list holds a page of the words, not all";
  }, drive);
}

// Insert from the list by its key, as a learner adds a word: the form opens with the cursor in
// the home word, so what is typed lands there and Tab goes on to the learn word; a pair with both
// words blank is refused with a word by Enter or by Space on OK, and the form stays for the words.
TEST_F(OwnVocabularyWindow, InsertStartsInTheHomeWordAndRefusesABlankPair) {
  test::MessageBoxWatcher boxes;
  test::Drive drive;
  drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("CountRecords"))->text().isEmpty(); };
  drive.closeWith = QStringLiteral("Close");
  const int before = tableCount(QStringLiteral("A"));
  test::callAndDrive(ctx, QLatin1String(My_Own_Vocab::Procedure), [&](QWidget* w) {
    // The form's own focus: what typing reaches once the form is the active window.
    QWidget* form = nullptr;
    auto focusOf = [&]() -> QWidget* { return form ? form->window()->focusWidget() : nullptr; };
    auto typed = [&](const QString& keys) {
      QWidget* focus = focusOf();
      ASSERT_NE(focus, nullptr);
      QTest::keyClicks(focus, keys);
    };
    auto key = [&](Qt::Key k) {
      QWidget* focus = focusOf();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, k);
    };
    // Blank: Enter and Space on OK each refuse, telling why; the words typed then are saved.
    bool refusedBoth = false;
    test::whenShown(QLatin1String(Vocab_Own_Update::Procedure), [&](QWidget* f) {
      form = f;
      EXPECT_EQ(f->windowTitle(), QStringLiteral("Add new "));
      EXPECT_EQ(focusOf(), child<QLineEdit>(f, QStringLiteral("VMEIN:Sentence1")));
      key(Qt::Key_Space);
      key(Qt::Key_Return);
      EXPECT_EQ(boxes.ids(), std::vector<int>{Vocab_Own_Update::BlankPairMessage});
      EXPECT_TRUE(f->isVisible()) << "the form stays for the words";
      auto* ok = child<QPushButton>(f, QStringLiteral("OK"));
      ok->setFocus();
      QTest::keyClick(ok, Qt::Key_Space);
      refusedBoth = boxes.ids().size() == 2 && f->isVisible();
      EXPECT_EQ(focusOf(), child<QLineEdit>(f, QStringLiteral("VMEIN:Sentence1"))) << "back to the home word";
      key(Qt::Key_Backspace);
      typed(QStringLiteral("teacup"));
      QTest::mouseClick(child<QLineEdit>(f, QStringLiteral("VMEIN:Sentence2")), Qt::LeftButton);
      typed(QStringLiteral("Teetasse"));
      key(Qt::Key_Return);
      EXPECT_FALSE(f->isVisible());
    });
    // The Insert button, pressed from the keyboard.
    auto* insert = child<QPushButton>(w, QStringLiteral("Insert:2"));
    insert->setFocus();
    QTest::keyClick(insert, Qt::Key_Space);
    EXPECT_TRUE(refusedBoth);
  }, drive);
  EXPECT_EQ(tableCount(QStringLiteral("A")), before + 1) << "the pair typed, and no blank one";
  auto& d = dict(ctx);
  d.Relate.Lexo_Own.Open();
  d.VMEIN.clear();
  d.VMEIN.Sentence1 = QStringLiteral("teacup");
  d.VMEIN.Sentence2 = QStringLiteral("Teetasse");
  EXPECT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), tables::Status::Ok);
  d.Relate.Lexo_Own.Close();
}

// A window that records, standing in for the trainer.
class OtherRecordingWindow : public WindowManager {
 public:
  explicit OtherRecordingWindow(Context& c) : WindowManager(c, QStringLiteral("Trainer")) {}

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    return w;
  }
};

// A recording started here and stopped from another window: this window shows the resting dot
// with its buttons back, never the resting dot beside buttons still held for a recording.
TEST_F(OwnVocabularyWindow, ARecordingStoppedElsewhereLeavesTheWindowAtRest) {
  LEXO_NEEDS_AUDIO();
  GLO.OnOffSwitch = 0;
  Context trainerContext;
  OtherRecordingWindow trainer(trainerContext);
  ASSERT_TRUE(trainer.runStarted());
  test::Drive drive;
  drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("CountRecords"))->text().isEmpty(); };
  drive.closeWith = QStringLiteral("Close");
  test::callAndDrive(ctx, QLatin1String(My_Own_Vocab::Procedure), [&](QWidget* w) {
    click(child<QRadioButton>(w, QStringLiteral("LexoFilter:O")));
    test::clickRow(child<QTableView>(w, QStringLiteral("BrowseLexo")), 0);
    QPushButton* buttons[] = {child<QPushButton>(w, QStringLiteral("BRecordH")), child<QPushButton>(w, QStringLiteral("Play1")),
                              child<QPushButton>(w, QStringLiteral("BRecordL")), child<QPushButton>(w, QStringLiteral("Play2"))};
    auto* dot = child<common::RecordIndicator>(w, QStringLiteral("ImageRecord"));
    click(buttons[0]);
    ASSERT_EQ(GLO.OnOffSwitch, 1);
    EXPECT_TRUE(dot->picture().endsWith(QLatin1String(common::RecordingDot)));
    EXPECT_TRUE(buttons[0]->isEnabled());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(buttons[i]->isEnabled()) << buttons[i]->text().toStdString();

    EXPECT_EQ(common::RecordSound(trainer, nullptr, QStringLiteral("C:\\ZVQ_Main\\MyLexo\\Other1.wav")),
              common::RecordToggle::Stopped);
    EXPECT_EQ(GLO.OnOffSwitch, 0);
    EXPECT_TRUE(dot->picture().endsWith(QLatin1String(common::RestingDot)));
    for (QPushButton* b : buttons) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
  }, drive);
  EXPECT_TRUE(test::closeAndWaitEnded(trainer));
  GLO.OnOffSwitch = 0;
}

// The lesson menu starts the window on a context of its own.  While another user holds the own
// words past the wait, the start is refused with "File In Use", once (the wait is not made
// again for the count), and no window stays behind; once the file is free, the next press opens
// exactly one window.
TEST_F(OwnVocabularyWindow, ARefusedOpenLeavesNoWindowBehind) {
  const paths::Resolved own = paths::resolve(GLO.F_LexoOwn.str());
  ASSERT_TRUE(own.ok() && QFileInfo::exists(own.localPath)) << own.localPath.toStdString();
  const auto shownWindows = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QLatin1String("Student Vocab Maker")) ++n;
    return n;
  };
  tables::FileManager::setLockWaitMilliseconds(0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(own.localPath).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    test::MessageBoxWatcher boxes;
    EXPECT_EQ(procedures::start(QLatin1String(My_Own_Vocab::Procedure)), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.ids(), std::vector<int>{tables::FileInUseMessage});
    EXPECT_EQ(shownWindows(), 0);
    EXPECT_EQ(test::runningWindow<My_Own_Vocab>(), nullptr);
  }
  EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  tables::FileManager::setLockWaitMilliseconds(10000);

  test::MessageBoxWatcher boxes;
  WindowManager* second = procedures::start(QLatin1String(My_Own_Vocab::Procedure));
  ASSERT_NE(second, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(shownWindows(), 1);
  EXPECT_TRUE(boxes.ids().empty());
  click(second->window(), QStringLiteral("Close"));
  EXPECT_TRUE(QTest::qWaitFor([] { return test::runningWindow<My_Own_Vocab>() == nullptr; }, 2000));
  EXPECT_EQ(shownWindows(), 0);
}

}  // namespace
