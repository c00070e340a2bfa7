// The readers' question, look-up and topic pages, the story reader and the own-text forms on the
// demo course: the real windows called as the lesson menu calls them, driven by clicks and keys,
// with the tables read back.
#include "DemoTrees.h"
#include "ReaderTestSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "books/BookProcedures.h"
#include "books/ComprehensionPanel.h"
#include "books/ReaderLookupPages.h"
#include "books/StudentStoryRead.h"
#include "books/Update_Dialog_Student.h"
#include "contract/WindowContract.h"
#include "common/RecordSound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/VocabularyTables.h"
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/tables/DayNumber.h"
#include "platform/window/Procedures.h"
#include "shell/Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::books;
using dictionary::GLO;
using tables::Status;

namespace {

using test::child;
using test::click;
using test::clickTab;
using test::labelText;
using test::PlayedLog;

// A widget counts as shown here only while it and its ancestors are visible, so one that sits on a
// tab nobody has turned to reads as not shown. A name for which child() gives null reads as not
// shown too.
bool shown(QWidget* window, const QString& name) {
  QWidget* c = child<QWidget>(window, name);
  return c && c->isVisible();
}


// Each test gets its own copy of the demo tree, a seeded random source and a driven clock. Tests
// call a reader from the menu context, drive it in a callback while it is open, and read the
// tables back through the same context once it has closed.
class Readers : public ::testing::Test {
 protected:
  // An ASSERT inside openOn returns from openOn alone. The wrapper passes the failure on, so that
  // SetUp itself fails and the test body is not run on a half-opened tree.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(openOn(test::DemoTreeKind::Quiet)); }
  // Recorder, player, clock and ini manager are shared by the whole test program, so each is let
  // go here, whatever state a failed test left it in. This runs before the fixture's members are
  // destroyed, so the ini file is closed while tree_ still exists.
  void TearDown() override {
    if (sound::isRecording()) sound::stopRecording();
    sound::stopPlaying();
    ProgramClock::instance().release();
    closeIniManager();
  }

  // The order matters: openReaderTree resets the globals, so the learner's own settings and the
  // lesson must be set after it. It is kept apart from SetUp so that a derived fixture can open
  // another kind of tree without first copying this one.
  void openOn(test::DemoTreeKind kind) {
    ASSERT_NO_FATAL_FAILURE(test::openReaderTree(tree_, kind));
    GLO.LanguageLearnShow = "Deutsch";
    // The learner's number comes back in the tests as a folder: his recordings are looked for
    // under MyLexo/7.
    GLO.UserID = "7";
    GLO.F_LexoOwn = "C:\\ZVQ_Main\\MyLexo\\STU7H2L1V.tps";
    GLO.F_StudentNotes = "C:\\ZVQ_Main\\MyLexo\\STU7H2L1N.tps";
    // A fixed seed makes whatever is drawn from the random source come out the same on each run.
    RandomSource::instance().seed(1212);
    // The clock is driven to a fixed evening, so that a date the program stores can be compared
    // exactly, as the notes test does with 12 December 2026.
    ProgramClock::instance().drive(QDateTime(QDate(2026, 12, 12), QTime(21, 0)));
    openLesson(1, "D");
  }

  // What the lesson menu sets before it calls a reader.
  void openLesson(int lesson, const char* select) { test::setReaderLesson(lesson, select); }


  // The lesson number is taken from GLO.HeadNumber, so a test chooses its lesson with openLesson
  // beforehand and this call keeps it. The other globals are set afresh each time, because an
  // earlier reader may have changed them. For example, the select letter becomes "D" again after a
  // story.
  void callDialogueReader(const std::function<void(QWidget*)>& whileOpen) {
    openLesson(int(GLO.HeadNumber), "D");
    test::callAndDrive(menu, QStringLiteral("StudentDialogueRead"), whileOpen, {.closeWith = QStringLiteral("Close")});
  }
  void callStoryReader(const std::function<void(QWidget*)>& whileOpen) {
    openLesson(int(GLO.HeadNumber), "S");
    test::callAndDrive(menu, QStringLiteral("StudentStoryRead"), whileOpen, {.closeWith = QStringLiteral("Close")});
  }

  // The records of a learner's table, as field -> text per record, in file order.
  std::vector<std::map<QString, QString>> records(tables::RelationManager& relation, const QStringList& fields) {
    // The record buffer is overwritten by each next(), so the field texts are copied into a map of
    // their own before moving on.
    std::vector<std::map<QString, QString>> out;
    relation.Open();
    // With no key set the records come in file order rather than key order. The tests rely on this
    // when they take back() or a fixed index for the record that was added last.
    relation.file().setOrder(nullptr);
    while (relation.file().next() == Status::Ok) {
      std::map<QString, QString> r;
      for (const QString& f : fields) r[f] = relation.file().buffer().field(f).str();
      out.push_back(r);
    }
    relation.Close();
    return out;
  }

  // Changes one page of the current lesson's story: the number is put into the record buffer, the
  // record is fetched by its key, changed in the buffer and written back. Use it before the reader
  // is called, so that the reader opens on the changed page.
  void changeStoryPage(int number, const std::function<void(dictionary::StoryBookRecord&)>& change) {
    auto& d = dictionary::dict(menu);
    // The file name is derived from the current lesson, so the change goes to that lesson's story
    // even if the global still names another one.
    GLO.F_StoryBook = dictionary::storyBookFileName(int(GLO.HeadNumber));
    d.Relate.StoryBook.Open();
    d.STO.Number = number;
    ASSERT_EQ(d.Access.StoryBook.fetch(d.STO.NO), Status::Ok) << number;
    change(d.STO);
    ASSERT_EQ(d.Access.StoryBook.update(), Status::Ok);
    d.Relate.StoryBook.Close();
  }

  // Unlike changeStoryPage this does not set the file name, so openLesson must already have
  // pointed GLO.F_StoryBook at the wanted story. The pages that remain keep their numbers, which
  // leaves a gap.
  void deleteStoryPage(int number) {
    auto& d = dictionary::dict(menu);
    d.Relate.StoryBook.Open();
    d.STO.Number = number;
    ASSERT_EQ(d.Access.StoryBook.fetch(d.STO.NO), Status::Ok) << number;
    ASSERT_EQ(d.Access.StoryBook.deleteRecord(), Status::Ok);
    d.Relate.StoryBook.Close();
  }

  // Gives the real path on disk of something the program knows below C:\ZVQ_Main. Checks on
  // GLO.SoundFile use the program's spelling, while files that were played or written are compared
  // with this one.
  QString local(const QString& rest) const { return QFileInfo(tree_.path(QStringLiteral("ZVQ_Main/") + rest)).absoluteFilePath(); }

  // Members are destroyed in reverse order, so the context and the box watcher are gone before the
  // tree they were used on.
  test::DataTree tree_;
  test::MessageBoxWatcher boxes;
  Context menu;
};

// A mouse click on a row of a list of rows (scrolled into view first, as the learner would).
void clickItem(QTreeWidget* list, int row) {
  // The ASSERTs return from this helper only, so a missing list or row is reported but the calling
  // test carries on with its next step.
  ASSERT_TRUE(list);
  QTreeWidgetItem* item = list->topLevelItem(row);
  ASSERT_TRUE(item) << row;
  list->scrollToItem(item);
  QApplication::processEvents();
  // The first column's cell: the row itself may run wider than the view.
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  // A click sent to a point outside the viewport would miss the row, and the test would then fail
  // later with a misleading message. Checking the point first names the real cause.
  ASSERT_TRUE(list->viewport()->rect().contains(rect.center())) << "row " << row << " is not in view";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Reads the four answer rows by their choice buttons, which are numbered from 1 while the vector
// starts at 0. A question with two answers gives {true, true, false, false}. The page must be the
// one turned to, since isVisible() is false for anything on a hidden tab.
std::vector<bool> answerRowsShown(QWidget* page) {
  std::vector<bool> out;
  for (int r = 1; r <= 4; ++r) out.push_back(child<QWidget>(page, QStringLiteral("BCorrect%1").arg(r))->isVisible());
  return out;
}

// ---- The dialogue reader's lower pages ---------------------------------------------------------

TEST_F(Readers, DialogueQuestionsListTheActiveOnesAndAnswerByChoice) {
  callDialogueReader([&](QWidget* w) {
    // The lower sheet is not on view until this switch is pressed, so it has to come before
    // turning to one of its tabs. Tab 1 holds the questions, tab 2 the look-up and tab 3 the
    // topics.
    click(w, QStringLiteral("ShowDictio"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet3")), 1);
    auto* page = child<ComprehensionPanel>(w, QStringLiteral("TabQA"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->listedNumbers(), (std::vector<int>{1, 2, 3, 4, 5})) << "question 6 is inactive";
    EXPECT_EQ(page->mode(), AnswerMode::Direct);
    EXPECT_TRUE(shown(page, "StudentAnswer"));
    // Direct mode takes a typed answer, so the entry is shown and none of the four choice rows is.
    EXPECT_EQ(answerRowsShown(page), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(child<QWidget>(page, "Wahl:S")->toolTip(), "Direct ANSWER input");

    click(page, QStringLiteral("Wahl:M"));
    auto* list = child<QTreeWidget>(page, QStringLiteral("List"));
    // The rows are visited out of order so that the number of answers goes 4, 1, 3, 2. Each step
    // then has to hide rows left from the question before or bring some back. The last case leaves
    // row 4 selected, which the list buttons below start from.
    const struct {
      int row;
      const char* question;
      std::vector<bool> rows;
    } cases[] = {
        {2, "Wo ist das Schlafzimmer?", {true, true, true, true}},     // three wrong answers
        {3, "Wie ist das Fenster?", {true, false, false, false}},       // the correct one only
        {0, "Wo steht das Sofa?", {true, true, true, false}},           // two wrong answers
        {4, "Worauf setzt sich Tom?", {true, true, false, false}},      // a blank wrong one takes no row
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.question);
      clickItem(list, c.row);
      EXPECT_EQ(labelText(page, QStringLiteral("ShowQuestion")), QString::fromUtf8(c.question));
      EXPECT_EQ(answerRowsShown(page), c.rows);
      // A row that is shown must carry text. This catches an answer that takes up a row though it
      // is blank, which the count of rows alone would not tell apart.
      for (int r = 0; r < 4; ++r) {
        if (c.rows[size_t(r)]) {
          EXPECT_FALSE(labelText(page, QStringLiteral("ShowAnswer%1").arg(r + 1)).trimmed().isEmpty()) << r;
        }
      }
      // The correct row's choice shows the glad face.
      click(page, QStringLiteral("BCorrect%1").arg(page->choice().correctSlot));
      EXPECT_TRUE(shown(page, "Smile"));
      EXPECT_FALSE(shown(page, "Sad"));
    }
    // The list's own buttons step through the questions as a click does.
    click(page, QStringLiteral("List:Up"));
    // Up goes from row 4 to row 3, the question with the correct answer only, so the choice rows
    // must follow the button as they follow a click. PageDown then ends on the last row, row 4
    // again.
    EXPECT_EQ(labelText(page, QStringLiteral("ShowQuestion")), "Wie ist das Fenster?");
    EXPECT_EQ(answerRowsShown(page), (std::vector<bool>{true, false, false, false}));
    click(page, QStringLiteral("List:PageDown"));
    EXPECT_EQ(labelText(page, QStringLiteral("ShowQuestion")), "Worauf setzt sich Tom?");
    // The question sounds are named by the dialogue reader, the list, the lesson and the question.
    click(page, QStringLiteral("BPlayQuest"));
    // Row 4 is question 5 of lesson 1, hence the 1 and the 5 in the name. The same button in the
    // story reader leads to a name beginning with SS.
    EXPECT_EQ(GLO.SoundFile.str(), "C:\\ZVQ_Main\\LexoBook\\DD1A5Q.wav");
  });
}

TEST_F(Readers, InfoPageLooksAWordUpAndCopiesItOnce) {
  // The demo learner may already have words of his own, so the test counts from what is there
  // instead of expecting an empty table.
  const size_t ownBefore = records(dictionary::dict(menu).Relate.Lexo_Own, {"VMEIN:Sentence1"}).size();
  callDialogueReader([&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet3")), 2);
    QWidget* page = child<QWidget>(w, QStringLiteral("TabInfo"));
    // A word the dictionary does not know.
    test::typeInto(page, "FindWordLearn", "Xylofonzz");
    click(page, QStringLiteral("ScanLearn"));
    EXPECT_EQ(labelText(page, "GLO:Message1"), "Not found!");
    EXPECT_EQ(child<QTableWidget>(page, "List4")->rowCount(), 0);
    // Nothing found, nothing copied.
    click(page, QStringLiteral("MakeCopy"));
    EXPECT_NE(labelText(page, "GLO:Message2"), "Copy OK");

    // A home search blanks the learn entry and heads the rows with the home language first.
    test::typeInto(page, "FindWordHome", "house");
    click(page, QStringLiteral("ScanHome"));
    EXPECT_TRUE(child<QLineEdit>(page, "FindWordLearn")->text().isEmpty());
    EXPECT_EQ(labelText(page, "LOC:FindHead1"), "English");
    EXPECT_EQ(labelText(page, "LOC:FindHead2"), "Deutsch");
    auto* results = child<QTableWidget>(page, "List4");
    ASSERT_GT(results->rowCount(), 0) << labelText(page, "GLO:Message1").toStdString();
    EXPECT_NE(labelText(page, "GLO:Message1"), "Not found!");
    // Column 1 holds the word in the searched language and column 2 its counterpart. The click
    // makes the first match the current one, which the sound and the copy below work on.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0, 1)).center());
    // Both texts are kept now because the next search refills the table. The learn word may be
    // more than one word, and the later search takes the part after the last space: "das Haus"
    // would be searched as "Haus", and a single word stays whole.
    const QString home = results->item(0, 1)->text(), learn = results->item(0, 2)->text();
    // "Say" speaks the searched language's word with its digit.
    click(page, QStringLiteral("PlayWordLearn"));
    EXPECT_TRUE(GLO.SoundFile.str().startsWith("C:\\ZVQ_Main\\LexoSays\\")) << GLO.SoundFile.str().toStdString();
    // English is language 2 for the demo learner, and the home word was searched, so the name ends
    // in 2.
    EXPECT_TRUE(GLO.SoundFile.str().endsWith("2.wav")) << GLO.SoundFile.str().toStdString();

    click(page, QStringLiteral("MakeCopy"));
    EXPECT_EQ(labelText(page, "GLO:Message2"), "Copy OK");
    click(page, QStringLiteral("MakeCopy"));
    EXPECT_EQ(labelText(page, "GLO:Message2"), "Duplicate");

    // The learn search finds the same word the other way round; its copy is the same pair.
    test::typeInto(page, "FindWordLearn", learn.section(QLatin1Char(' '), -1));
    click(page, QStringLiteral("ScanLearn"));
    EXPECT_TRUE(child<QLineEdit>(page, "FindWordHome")->text().isEmpty());
    EXPECT_EQ(labelText(page, "LOC:FindHead1"), "Deutsch");
    ASSERT_GT(results->rowCount(), 0);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0, 1)).center());
    // The learn search may list some other entry first. Only when the row is the same pair turned
    // round must the copy be refused, and only then is a copy tried, so the count after closing is
    // one more than before in either case.
    if (results->item(0, 2)->text() == home) {
      click(page, QStringLiteral("MakeCopy"));
      EXPECT_EQ(labelText(page, "GLO:Message2"), "Duplicate");
    }
  });
  const auto own = records(dictionary::dict(menu).Relate.Lexo_Own, {"VMEIN:Sentence1", "VMEIN:Sentence2", "VMEIN:From"});
  ASSERT_EQ(own.size(), ownBefore + 1) << "one copy of the pair, whichever way it was searched";
  // The new record is the last in file order, so back() is the copy made above.
  EXPECT_EQ(own.back().at("VMEIN:From"), "Dictionary");
}

TEST_F(Readers, InfoResultRowsAreTakenByAClickNotByTheArrowKeys) {
  callDialogueReader([&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet3")), 2);
    auto* page = child<ReaderInfoPage>(w, QStringLiteral("TabInfo"));
    ASSERT_TRUE(page);
    test::typeInto(page, "FindWordLearn", "Bank");
    click(page, QStringLiteral("ScanLearn"));
    auto* results = child<QTableWidget>(page, "List4");
    // The step below needs two matches: a row to stand on and another one above it for the arrow
    // key to reach.
    ASSERT_GE(results->rowCount(), 2) << labelText(page, "GLO:Message1").toStdString();
    // After the search the last match is the current row.
    EXPECT_EQ(page->current(), page->result().current);
    // The arrow keys move the highlight only.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(1, 1)).center());
    // Row 1 is taken by a click, then Up moves the highlight to row 0. If the keys took rows as
    // clicks do, current() would now be the first match and the comparison would fail.
    const common::DictionaryRow second = page->current();
    QTest::keyClick(results, Qt::Key_Up);
    EXPECT_EQ(page->current(), second);
    // A click takes the row, its words and its picture.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0, 1)).center());
    EXPECT_EQ(page->current(), page->result().rows.front());
    // A row without a picture name shows no picture.
    const QString name = page->result().rows.front().pictureName;
    // The two cases are checked in one line: without a picture name nothing may be shown, and with
    // one the shown path must end in that name with .jpg added.
    EXPECT_TRUE(name.isEmpty() ? page->pictureShown().isEmpty() : page->pictureShown().endsWith(name + ".jpg"))
        << page->pictureShown().toStdString();
  });
}

TEST_F(Readers, DiscTopicsCopyIntoTheOwnNotesOnceAndAfterADelete) {
  {
    // The learner starts without own notes, so the numbers below are the copies' own.
    auto& d = dictionary::dict(menu);
    // Emptying the table makes the numbering predictable: the two copies made below get numbers 1
    // and 2.
    d.Relate.Lexo_Student_Notes.Open();
    d.Access.Lexo_Student_Notes.setOrder(nullptr);
    while (d.Access.Lexo_Student_Notes.next() == Status::Ok) ASSERT_EQ(d.Access.Lexo_Student_Notes.deleteRecord(), Status::Ok);
    d.Relate.Lexo_Student_Notes.Close();
  }
  callDialogueReader([&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet3")), 3);
    QWidget* page = child<QWidget>(w, QStringLiteral("TabDisc"));
    auto* list = child<QTreeWidget>(page, QStringLiteral("List5"));
    ASSERT_EQ(list->topLevelItemCount(), 2) << "the dialogue's topics of the lesson, not the story's";
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Dein Lieblingszimmer");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Besuch bei Freunden");
    EXPECT_EQ(list->columnCount(), 3);

    // Before a topic is chosen there is nothing to copy.
    click(page, QStringLiteral("MakeCopyTopic"));
    EXPECT_EQ(labelText(page, "GLO:Message2"), "Nothing to copy!");

    // The arrow key chooses a topic as a click does.
    clickItem(list, 0);
    // Row 0 is clicked first to give the key a starting point. Down then chooses row 1, so "Besuch
    // bei Freunden" is the topic copied first and becomes note 1.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(child<QTextEdit>(page, "DoTopic")->toPlainText(), "Was sagst du, wenn du Freunde besuchst?");
    click(page, QStringLiteral("MakeCopyTopic"));
    EXPECT_EQ(labelText(page, "GLO:Message2"), "Copy OK");
    click(page, QStringLiteral("MakeCopyTopic"));
    EXPECT_EQ(labelText(page, "GLO:Message2"), "Duplicate");
    // Going back to the other topic shows that the duplicate check looks at the topic: a different
    // one is copied straight after a refusal.
    QTest::keyClick(list, Qt::Key_Up);
    click(page, QStringLiteral("MakeCopyTopic"));
    EXPECT_EQ(labelText(page, "GLO:Message2"), "Copy OK");
  });
  auto& d = dictionary::dict(menu);
  const QStringList fields{"VOTNS:NO", "VOTNS:HEADER", "VOTNS:REFERENCE", "VOTNS:SUBTHEMENO", "VOTNS:TITLEHEADER",
                           "VOTNS:LANGUAGEIS", "VOTNS:NOTEDATE", "VOTNS:TOPICAZ"};
  auto notes = records(d.Relate.Lexo_Student_Notes, fields);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].at("VOTNS:HEADER"), "Besuch bei Freunden");
  EXPECT_EQ(notes[0].at("VOTNS:REFERENCE"), "D");
  EXPECT_EQ(notes[0].at("VOTNS:SUBTHEMENO"), "1");
  EXPECT_EQ(notes[0].at("VOTNS:LANGUAGEIS"), "Deutsch");
  EXPECT_FALSE(notes[0].at("VOTNS:TITLEHEADER").isEmpty());
  // The note's date is stored as a day number, so the expected value is converted from the date
  // the clock is driven to.
  EXPECT_EQ(notes[0].at("VOTNS:NOTEDATE").toLongLong(), tables::dayNumber(QDate(2026, 12, 12)));

  // The learner deletes his first note; the next copy takes a number above the highest.
  d.Relate.Lexo_Student_Notes.Open();
  // Notes 1 and 2 exist, and deleting 1 leaves one record with number 2. Counting records would
  // give the next copy number 2 again and clash with it; going above the highest gives 3, as
  // checked at the end.
  d.VOTNS.NO = 1;
  ASSERT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), Status::Ok);
  ASSERT_EQ(d.Access.Lexo_Student_Notes.deleteRecord(), Status::Ok);
  d.Relate.Lexo_Student_Notes.Close();
  openLesson(1, "S");
  callStoryReader([&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet3")), 3);
    QWidget* page = child<QWidget>(w, QStringLiteral("TabDisc"));
    auto* list = child<QTreeWidget>(page, QStringLiteral("List5"));
    ASSERT_EQ(list->topLevelItemCount(), 2) << "the story's topics";
    // The story reader's topic list has one column fewer than the dialogue reader's, though both
    // use the same control names.
    EXPECT_EQ(list->columnCount(), 2);
    clickItem(list, 0);
    click(page, QStringLiteral("MakeCopyDisc"));
    EXPECT_EQ(labelText(page, "GLO:Message2"), "Copy OK");
  });
  notes = records(d.Relate.Lexo_Student_Notes, fields);
  // One note was left after the delete and one was copied, so there are two again. The surviving
  // note 2 comes first in file order and the new note 3 second.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].at("VOTNS:NO"), "3");
  EXPECT_EQ(notes[1].at("VOTNS:REFERENCE"), "S");
  EXPECT_EQ(notes[1].at("VOTNS:HEADER"), "Ein Tag zu Hause");
  EXPECT_TRUE(boxes.shown().empty());
}

// ---- Both readers ------------------------------------------------------------------------------

// What both readers do alike: the opening resets the report globals a previous window left, the
// navigation buttons step through the list and stop at its ends, the switches show their parts,
// and the print choice is taken into GLO:Languages at once.
TEST_F(Readers, BothReadersOpenBrowseAndSwitchAlike) {
  // One row per reader lets the same callback drive both, so the two cannot drift apart in what
  // they are checked for. Only the control names and the expected record numbers differ.
  const struct Reader {
    const char* name;
    bool dialogue;
    const char* number;
    const char* teacherComment;
    std::vector<int> numbers;  // after |<, >|, <<, >>, <, >, |< in turn
  } readers[] = {
      {"dialogue", true, "DIA:Number", "VOH:DialogueTeacherCommentA", {1, 6, 3, 6, 5, 6, 1}},
      {"story", false, "STO:Number", "VOH:StoryTeacherCommentA", {1, 3, 1, 3, 2, 3, 1}},
  };
  // For the dialogue's six lines the steps give 1, 6, 3, 6, 5, 6, 1. In the three-page story
  // PageUp from page 3 stops at 1, and PageDown from there stops at 3, so neither runs past an
  // end.
  const char* steps[] = {"Browse:Top", "Browse:Bottom", "Browse:PageUp", "Browse:PageDown",
                         "Browse:Up", "Browse:Down", "Browse:Top"};
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.name);
    // These values differ from what a reader sets on opening, so each check at the start of the
    // callback fails unless the reader really resets that global: 0 must become 2, 7 must become
    // 1, "H" must become "L" and "X" must become "A".
    GLO.ReaderMode = 0;
    GLO.ReportPageNo = 7;
    GLO.Languages = "H";
    GLO.SoundSelect = "X";
    const auto whileOpen = [&](QWidget* w) {
      EXPECT_EQ(int(GLO.ReaderMode), 2);
      EXPECT_EQ(int(GLO.ReportPageNo), 1);
      EXPECT_EQ(GLO.Languages.str(), "L");
      EXPECT_TRUE(child<QRadioButton>(w, "GLO:Languages:L")->isChecked());
      EXPECT_EQ(GLO.SoundSelect.str(), "A") << "the learn language's tab";
      auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
      // The demo learner has three languages, so tabs 0 to 2 are open to him, and tab 8 is for his
      // own text. Tabs 3 to 7 must stay disabled.
      for (int tab = 0; tab < 9; ++tab) EXPECT_EQ(sheet->isTabEnabled(tab), tab <= 2 || tab == 8) << tab;

      for (size_t i = 0; i < std::size(steps); ++i) {
        click(w, QLatin1String(steps[i]));
        EXPECT_EQ(labelText(w, QLatin1String(r.number)), QString::number(r.numbers[i])) << steps[i];
      }
      // The records are numbered from 1 without a gap here, so the number shown after the jump to
      // the bottom, numbers[1], is also the total.
      EXPECT_EQ(labelText(w, QStringLiteral("Total")), QString::number(r.numbers[1]));

      // findChild is used because the lower sheet may not have been made yet, which is as good as
      // hidden. The widget is fetched anew after the switch, when it must exist.
      const QWidget* unmade = w->findChild<QWidget*>(QStringLiteral("Sheet3"));
      QWidget* comment = child<QWidget>(w, QLatin1String(r.teacherComment));
      EXPECT_TRUE(!unmade || !unmade->isVisible());
      EXPECT_FALSE(comment->isVisible());
      click(w, QStringLiteral("ShowDictio"));
      click(w, QStringLiteral("ShowTeacher"));
      QWidget* lower = child<QWidget>(w, QStringLiteral("Sheet3"));
      EXPECT_TRUE(lower->isVisible());
      EXPECT_TRUE(comment->isVisible());
      // Read after the window showed, the lists are there once the learner turns to them.
      EXPECT_GT(child<QTreeWidget>(lower, QStringLiteral("VocabularyList"))->topLevelItemCount(), 0);
      EXPECT_FALSE(child<ComprehensionPanel>(lower, QStringLiteral("TabQA"))->listedNumbers().empty());
      click(w, QStringLiteral("ShowTeacher"));
      EXPECT_FALSE(comment->isVisible());

      // "L" is already chosen when the reader opens, so it comes last. By then "H" is chosen and
      // each of the three clicks makes a real change.
      for (const char* choice : {"B", "H", "L"}) {
        auto* radio = child<QRadioButton>(w, QStringLiteral("GLO:Languages:") + QLatin1String(choice));
        // The click goes near the left edge, where the round button is. A radio button can be
        // wider than its label, and a click in the empty part to the right would not choose it.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        EXPECT_EQ(GLO.Languages.str(), QLatin1String(choice));
      }
    };
    if (r.dialogue) callDialogueReader(whileOpen);
    else callStoryReader(whileOpen);
  }
  EXPECT_TRUE(boxes.shown().empty());
}

// The readers open filled: the lesson's heading is in the window when it is first painted, so
// nothing of it is laid out and painted a second time.
TEST_F(Readers, BothReadersPaintTheirHeadingOnce) {
  const struct {
    const char* name;
    bool dialogue;
    const char* pageTitle;
  } readers[] = {{"dialogue", true, "VOH:DialogueTitleA"}, {"story", false, "VOH:StoryTitleA"}};
  for (const auto& r : readers) {
    SCOPED_TRACE(r.name);
    test::PaintRecord paints;
    std::map<const QObject*, QString> firstShown;
    // The text is noted at the moment of the first paint. A heading that was filled in only after
    // the window showed would be recorded here as empty or old and differ from the final text.
    paints.onFirstPaint = [&](QObject* o) {
      if (auto* l = qobject_cast<QLabel*>(o)) firstShown[o] = l->text();
    };
    // The filter must be in place before the reader is called, because the first paint happens
    // while its window opens. Set on the application, it sees the events of widgets that do not
    // exist yet.
    qApp->installEventFilter(&paints);
    const auto whileOpen = [&](QWidget* w) {
      // Waiting paints are delivered first. A second paint still in the queue would otherwise be
      // missed by the count.
      test::runQueuedEvents();
      for (const char* name : {"GLO:StoryTitle", "VOH:Author", r.pageTitle}) {
        auto* control = child<QLabel>(w, QLatin1String(name));
        EXPECT_FALSE(control->text().isEmpty()) << name;
        // This guards the lookups that follow: indexing the map with a label that was never
        // painted would quietly add an empty text.
        ASSERT_TRUE(firstShown.count(control)) << name << " was never painted";
        EXPECT_EQ(firstShown[control], control->text()) << name;
        // (Activating the window repaints nothing where the palette's inactive colours are the same.)
        ASSERT_TRUE(control->palette().isEqual(QPalette::Active, QPalette::Inactive));
        EXPECT_EQ(paints.paints[control], 1) << name;
      }
    };
    if (r.dialogue) callDialogueReader(whileOpen);
    else callStoryReader(whileOpen);
    // Each reader has its own record of paints, so this one is taken off before the next reader is
    // opened.
    qApp->removeEventFilter(&paints);
  }
}

// A record renumbered keeps its place in the file (the dialogue's line 4 becomes line 8, stored
// fourth; the story's page 1 becomes page 9, stored first): both readers list, open on and step
// through their records by number, as read-aloud and the report go.
TEST_F(Readers, BothReadersListTheirRecordsByNumberWhateverTheStoredOrder) {
  auto renumber = [&](tables::RelationManager& relation, tables::FieldRef number, const tables::KeyDecl& key, int from,
                      int to) {
    relation.Open();
    // The field reference writes into the record buffer, so this line sets the key value to fetch
    // by. Assigning the new number after the fetch and updating then changes that same record
    // without moving it in the file.
    number = from;
    ASSERT_EQ(relation.file().fetch(key), Status::Ok) << from;
    number = to;
    ASSERT_EQ(relation.file().update(), Status::Ok) << to;
    relation.Close();
  };
  auto& d = dictionary::dict(menu);
  const struct {
    const char* name;
    bool dialogue;
    const char* number;
    QStringList listed;   // the list's number column, top to bottom
    QStringList stepped;  // the number shown at opening, then after each ">" and after ">|"
  } readers[] = {
      {"dialogue", true, "DIA:Number", {"1", "2", "3", "5", "6", "8"}, {"1", "2", "3", "5", "8"}},
      {"story", false, "STO:Number", {"2", "3", "9"}, {"2", "3", "9", "9"}},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.name);
    if (r.dialogue) {
      openLesson(1, "D");
      // The lesson is opened first because the file to renumber in is named by the globals it
      // sets.
      ASSERT_NO_FATAL_FAILURE(renumber(d.Relate.Dialogues, d.DIA.field(QStringLiteral("DIA:Number")), d.DIA.NO, 4, 8));
    } else {
      openLesson(1, "S");
      ASSERT_NO_FATAL_FAILURE(renumber(d.Relate.StoryBook, d.STO.field(QStringLiteral("STO:Number")), d.STO.NO, 1, 9));
    }
    const auto whileOpen = [&](QWidget* w) {
      auto* view = child<QTableView>(w, QStringLiteral("Browse"));
      QStringList listed;
      for (int row = 0; row < view->model()->rowCount(); ++row) listed << view->model()->index(row, 0).data().toString().trimmed();
      EXPECT_EQ(listed, r.listed);
      QStringList stepped = {labelText(w, QLatin1String(r.number))};
      // Two entries of stepped are not reached with Down: the first is read at opening and the
      // last after Bottom. Five entries for the dialogue therefore mean three presses, showing 2,
      // 3 and 5; four for the story mean two.
      for (int i = 2; i < r.stepped.size(); ++i) {
        click(w, QStringLiteral("Browse:Down"));
        stepped << labelText(w, QLatin1String(r.number));
      }
      click(w, QStringLiteral("Browse:Bottom"));
      stepped << labelText(w, QLatin1String(r.number));
      EXPECT_EQ(stepped, r.stepped);
    };
    if (r.dialogue) callDialogueReader(whileOpen);
    else callStoryReader(whileOpen);
  }
}

// ---- The story reader ------------------------------------------------------------------------

// A learner with a screen reader hears what each text of a reader is, on the opening page and on
// his own page alike.
TEST_F(Readers, BothReadersNameEveryTextAReaderLandsOn) {
  // The faults are gathered into one message, so a single run lists each text without a name and
  // not just the first.
  const auto expectNamed = [](QWidget* w, const char* page) {
    QStringList faults;
    for (const test::contract::Fault& f : test::contract::nameFaults(w)) faults << f.what;
    EXPECT_TRUE(faults.isEmpty()) << page << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
  };
  // The check is made a second time after turning to the own page, because texts on a page may be
  // made only when it is first turned to.
  const auto onBothPages = [&](QWidget* w) {
    expectNamed(w, "the opening page");
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 8);
    expectNamed(w, "the own page");
  };
  callDialogueReader(onBothPages);
  callStoryReader(onBothPages);
}

TEST_F(Readers, StoryReaderNamesItsSoundsByTabSpeedAndTeacherPart) {
  callStoryReader([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Storybook");
    EXPECT_EQ(GLO.SoundSelect.str(), "A") << "opens on the learn language's tab";
    auto* sheet = child<QTabWidget>(w, QStringLiteral("Sheet2"));
    for (int tab = 0; tab < 8; ++tab) EXPECT_EQ(sheet->isTabEnabled(tab), tab <= 2) << tab;
    EXPECT_EQ(labelText(w, "STO:Number"), "1");
    EXPECT_EQ(labelText(w, "Total"), "3");
    // Page 1 has no teacher part, page 2 has one.
    EXPECT_FALSE(shown(w, "PlayNowT"));
    EXPECT_FALSE(shown(w, "STO:TeacherA"));
    click(w, QStringLiteral("Browse:Down"));
    EXPECT_TRUE(shown(w, "PlayNowT"));
    EXPECT_TRUE(shown(w, "STO:TeacherA"));

    // The names are built from parts: in S1BT2s.wav, 1 is the lesson, B the tab's letter, T the
    // teacher part, 2 the page and the final s the slow speed. The own recordings differ in that
    // the slow mark comes before the page number, as in 1XS2.wav. No case uses tab 2, because a
    // later check needs it untouched.
    struct Case {
      int tab;
      const char* button;
      bool slow;
      const char* name;
    } cases[] = {
        {0, "PlayNowS", false, "LexoBook\\S1A2.wav"},   {0, "PlayNowS", true, "LexoBook\\S1A2s.wav"},
        {1, "PlayNowS", false, "LexoBook\\S1B2.wav"},   {1, "PlayNowT", true, "LexoBook\\S1BT2s.wav"},
        {0, "PlayNowT", false, "LexoBook\\S1AT2.wav"},  {8, "PlayNowStu", false, "MyLexo\\1X2.wav"},
        {8, "PlayNowStu", true, "MyLexo\\1XS2.wav"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      clickTab(sheet, c.tab);
      auto* speed = child<QCheckBox>(w, QStringLiteral("Speed"));
      // A ticked box means normal speed. When the tick equals the wanted slowness the box is in
      // the wrong state and is clicked: ticked with slow wanted, or unticked with normal wanted.
      // Otherwise it is left as the case before set it.
      if (speed->isChecked() == c.slow) click(speed);
      EXPECT_EQ(speed->accessibleName(), c.slow ? "Slow speed" : "Normal speed");
      click(w, QLatin1String(c.button));
      EXPECT_EQ(GLO.SoundFile.str(), QStringLiteral("C:\\ZVQ_Main\\") + QLatin1String(c.name));
    }
    // Tab "S": the page's "Say" gives way to the own text's, and the letter is "X".
    EXPECT_EQ(GLO.SoundSelect.str(), "X");
    EXPECT_FALSE(shown(w, "PlayNowS"));
    EXPECT_TRUE(shown(w, "PlayNowStu"));
    // A language page first turned to now shows the page's texts and its teacher part as the
    // page opened on does; a page nobody turned to has no texts made.
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("STO:StoryC")), nullptr);
    clickTab(sheet, 2);
    EXPECT_EQ(GLO.SoundSelect.str(), "C");
    EXPECT_TRUE(shown(w, "PlayNowS"));
    EXPECT_FALSE(shown(w, "PlayNowStu"));
    EXPECT_TRUE(shown(w, "STO:TeacherC"));
    EXPECT_EQ(child<QTextEdit>(w, "STO:StoryC")->toPlainText(),
              dictionary::dict(menu).STO.field(QStringLiteral("STO:StoryC")).str());
    // The text for tab "C" was made last, after the own text. It must still take its place between
    // "B" and the own text when the learner moves with the Tab key.
    EXPECT_EQ(test::focusChainOf(w, {"STO:StoryA", "STO:StoryB", "STO:StoryC", "STO:StoryStudent"}),
              (QStringList{"STO:StoryA", "STO:StoryB", "STO:StoryC", "STO:StoryStudent"}));
    // The teacher part hides again on a page without one, on every tab.
    click(w, QStringLiteral("Browse:Down"));
    EXPECT_FALSE(shown(w, "PlayNowT"));
    EXPECT_FALSE(child<QWidget>(w, "STO:TeacherA")->isVisibleTo(w));
    EXPECT_FALSE(child<QWidget>(w, "STO:TeacherC")->isVisibleTo(w));

    // Every question is listed, the inactive one too, with the story's sound names.
    click(w, QStringLiteral("ShowDictio"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet3")), 1);
    auto* page = child<ComprehensionPanel>(w, QStringLiteral("TabQA"));
    // The dialogue reader leaves out the inactive question 6 and lists five. The story reader
    // lists all six.
    EXPECT_EQ(page->listedNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(child<QWidget>(page, "Wahl:D")->toolTip(), "Multiple Choice Sound Select ONLY");
    // Rows count from 0, so row 5 is question 6, the inactive one. Its number appears in the sound
    // name checked below.
    page->selectRow(5);
    click(page, QStringLiteral("Wahl:D"));
    EXPECT_EQ(page->mode(), AnswerMode::SoundOnly);
    click(page, QStringLiteral("BPlayQuest"));
    EXPECT_EQ(GLO.SoundFile.str(), "C:\\ZVQ_Main\\LexoBook\\SS1A6Q.wav");
  });
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Readers, StoryReaderShowsAndPlaysTheSelectedPageAfterAPrint) {
  callStoryReader([&](QWidget* w) {
    click(w, QStringLiteral("Browse:Down"));
    // The page's text is kept before printing, because the report goes through the story's pages
    // and could leave the reader on another one.
    const QString page = child<QTextEdit>(w, "STO:StoryA")->toPlainText();
    {
      // The answerer must be polling before the click, since the print button returns only after
      // the target window has been answered. The block ends its life here, so it cannot act on
      // windows shown later.
      test::ReportTargetAnswer answer(test::ReportTargetAnswer::Text, tree_.path("story.txt"));
      click(w, QStringLiteral("Print:2"));
      EXPECT_EQ(answer.answered(), 1);
    }
    EXPECT_EQ(labelText(w, "STO:Number"), "2");
    EXPECT_EQ(labelText(w, "Total"), "3");
    EXPECT_EQ(child<QTextEdit>(w, "STO:StoryA")->toPlainText(), page);
    // List rows count from 0, so page 2 is row 1. Number, text, list row and sound are checked
    // separately because they could fall out of step with one another.
    EXPECT_EQ(child<QTableView>(w, "Browse")->currentIndex().row(), 1);
    click(w, QStringLiteral("PlayNowS"));
    EXPECT_EQ(GLO.SoundFile.str(), "C:\\ZVQ_Main\\LexoBook\\S1A2.wav");
  });
  // Without this check the test would also pass if nothing had been printed, and the reader had
  // then had no reason to lose its place.
  EXPECT_GT(QFileInfo(tree_.path("story.txt")).size(), 0);
}

// A search that finds no entry takes the picture of the word searched before away.
TEST_F(Readers, InfoPictureFollowsEverySearch) {
  // "house" is searched before each word without a picture, so there is always a picture on view
  // that the next search has to take away. "unicorn" is found, but only in the user dictionary,
  // and still brings no picture.
  const struct {
    const char* word;
    const char* status;
    bool picture;
  } searches[] = {{"house", "Found in index!", true},  {"unicorn", "Only found in UserDct!", false},
                  {"house", "Found in index!", true},  {"dragon", "Not found!", false}};
  callDialogueReader([&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet3")), 2);
    auto* page = child<ReaderInfoPage>(w, QStringLiteral("TabInfo"));
    auto* image = child<QLabel>(page, "ImageWord");
    for (const auto& s : searches) {
      SCOPED_TRACE(s.word);
      test::typeInto(page, "FindWordHome", QLatin1String(s.word));
      click(page, QStringLiteral("ScanHome"));
      EXPECT_EQ(labelText(page, "GLO:Message1"), QLatin1String(s.status));
      // Both the image in the label and the name the page reports are checked, so that a cleared
      // name with the old image left standing is noticed.
      EXPECT_EQ(!image->pixmap().isNull(), s.picture);
      EXPECT_EQ(!page->pictureShown().isEmpty(), s.picture) << page->pictureShown().toStdString();
    }
  });
}

TEST_F(Readers, StoryReaderStartsTheTrainerAndCallsTheOwnTextForm) {
  int trainerStarts = 0;
  QString trainerSelect;
  test::ScopedStandIn trainer(
      QStringLiteral("LexoTutor_Student_New"),
      [&](Context&) {
        ++trainerStarts;
        trainerSelect = GLO.LexolistSelect.str();
      },
      test::ScopedStandIn::NoWindow);
  callStoryReader([&](QWidget* w) {
    click(w, QStringLiteral("ShowDictio"));
    EXPECT_GT(child<QTreeWidget>(w, "VocabularyList")->topLevelItemCount(), 0);
    click(w, QStringLiteral("LearnVocabulary"));
    EXPECT_EQ(trainerStarts, 1);
    EXPECT_EQ(trainerSelect, "S");
    EXPECT_EQ(w->findChild<QWidget*>("Insert"), nullptr);
    EXPECT_EQ(w->findChild<QWidget*>("Delete"), nullptr);
    // The own text: written in the form, shown on tab "S" afterwards.
    click(w, QStringLiteral("Browse:Down"));
    // The form's handling is set up before the button is clicked, because the click does not
    // return until the form has closed. The check after it therefore already sees the stored text.
    test::whenShown(QStringLiteral("Update_Stories_Student"), [](QWidget* form) {
      EXPECT_EQ(form->windowTitle(), "Change Student Story");
      EXPECT_TRUE(child<QLineEdit>(form, "STO:Number")->isReadOnly());
      EXPECT_EQ(child<QLineEdit>(form, "STO:Number")->text(), "2");
      test::typeInto(form, "STO:StoryStudent", "Ich trinke morgens Kaffee.");
      click(form, QStringLiteral("OK"));
    });
    click(w, QStringLiteral("Change"));
    EXPECT_EQ(child<QTextEdit>(w, "STO:StoryStudent")->toPlainText(), "Ich trinke morgens Kaffee.");
  });
  EXPECT_TRUE(boxes.shown().empty());
}

// ---- The own-text forms ----------------------------------------------------------------------

TEST_F(Readers, OwnFormsRefuseInsertAndDelete) {
  // Both forms can only change a record that exists. An insert or delete request must end in a
  // message and not in an open form.
  const struct {
    const char* form;
    int request;
    const char* text;
  } cases[] = {
      {"Update_Dialog_Student", InsertRecord, "This form cannot be used to insert a record"},
      {"Update_Dialog_Student", DeleteRecord, "This form cannot be used to delete a record"},
      {"Update_Stories_Student", InsertRecord, "This form cannot be used to insert a record"},
      {"Update_Stories_Student", DeleteRecord, "This form cannot be used to delete a record"},
  };
  auto& d = dictionary::dict(menu);
  // A reader would have its file open when it calls its form. Here the forms are called directly,
  // so the test opens both files itself.
  d.Relate.Dialogues.Open();
  d.Relate.StoryBook.Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.request));
    const size_t before = boxes.shown().size();
    // The request is set before each call, so no case depends on what the form before it left in
    // the global.
    menu.GlobalRequest = c.request;
    EXPECT_EQ(procedures::call(menu, QLatin1String(c.form)), 2);
    // The list of boxes is copied after the call and must have grown by exactly one, so its last
    // entry is this case's message and not an earlier one.
    const auto seen = boxes.shown();
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().title, "Invalid Request");
    EXPECT_EQ(seen.back().text, c.text);
  }
  d.Relate.StoryBook.Close();
  d.Relate.Dialogues.Close();
}

TEST_F(Readers, OwnDialogueLineIsStoredAndItsNumberCannotMove) {
  callDialogueReader([&](QWidget* w) {
    click(w, QStringLiteral("Browse:Down"));
    test::whenShown(QStringLiteral("Update_Dialog_Student"), [](QWidget* form) {
      EXPECT_EQ(form->windowTitle(), "Change Student Dialogue");
      auto* number = child<QLineEdit>(form, "DIA:Number");
      EXPECT_EQ(number->text(), "2");
      EXPECT_TRUE(number->isReadOnly());
      // Typing into the number changes nothing.
      number->setFocus();
      QTest::keyClicks(number, "9");
      EXPECT_EQ(number->text(), "2");
      test::typeInto(form, "DIA:StudentA", "Hallo Tom, komm herein!");
      test::typeInto(form, "DIA:StudentB", "Danke, Anna.");
      click(form, QStringLiteral("OK"));
    });
    click(w, QStringLiteral("Change"));
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 8);
    EXPECT_EQ(child<QTextEdit>(w, "DIA:StudentA")->toPlainText(), "Hallo Tom, komm herein!");
  });
  auto& d = dictionary::dict(menu);
  const auto lines = records(d.Relate.Dialogues, {"DIA:Number", "DIA:StudentA", "DIA:StudentB"});
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1].at("DIA:Number"), "2");
  EXPECT_EQ(lines[1].at("DIA:StudentA"), "Hallo Tom, komm herein!");
  EXPECT_EQ(lines[1].at("DIA:StudentB"), "Danke, Anna.");
  EXPECT_TRUE(boxes.shown().empty());
}

// Keys only: the own dialogue form opens with the focus in the first person's own line, so the
// learner types at once; Tab goes on to OK, where Enter stores the line.
TEST_F(Readers, OwnDialogueFormOpensInTheFirstOwnLine) {
  // A form that does not react to the keys would stay open and block the test, so the time is
  // watched and the result checked at the end.
  test::Watchdog watchdog;
  QString focused;
  callDialogueReader([&](QWidget* w) {
    test::whenShown(QStringLiteral("Update_Dialog_Student"), [&](QWidget* form) {
      // Keys go to the focus widget, and Qt reports one only for an active window. The form is
      // therefore activated before the focus is asked for.
      form->activateWindow();
      QApplication::setActiveWindow(form);
      QWidget* focus = QApplication::focusWidget();
      focused = focus ? focus->objectName() : QString();
      if (focus) QTest::keyClicks(focus, "Guten Tag!");
      // The presses are limited to 20, so a form whose OK cannot be reached by Tab fails the test
      // and does not loop for ever. The check for null covers the case that the focus is lost on
      // the way.
      for (int presses = 0; presses < 20 && QApplication::focusWidget() &&
                            QApplication::focusWidget()->objectName() != QLatin1String("OK");
           ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QWidget* ok = QApplication::focusWidget()) QTest::keyClick(ok, Qt::Key_Return);
      // If Enter did not store and close, the form is closed here so that the reader behind it can
      // close as well and the test can report its failure.
      if (form->isVisible()) {
        ADD_FAILURE() << "Enter on OK left the form open";
        form->close();
      }
    });
    click(w, QStringLiteral("Change"));
  });
  EXPECT_EQ(focused, QStringLiteral("DIA:StudentA"));
  const auto lines = records(dictionary::dict(menu).Relate.Dialogues, {"DIA:StudentA"});
  ASSERT_FALSE(lines.empty());
  // The line may already hold text and the keys are typed without clearing it, so only the end is
  // compared.
  EXPECT_TRUE(lines[0].at("DIA:StudentA").endsWith("Guten Tag!")) << lines[0].at("DIA:StudentA").toStdString();
  EXPECT_FALSE(watchdog.fired());
}


// The teacher part counts only when the switch is exactly 1. Any other value, such as 7, gives the
// page's own part alone, just as 0 does.
TEST(ReadersRules, StoryReadAloudPlaysTheTeacherPartFirst) {
  EXPECT_EQ(storyReadAloudParts(1), (std::vector<QChar>{QLatin1Char('T'), QLatin1Char('P')}));
  EXPECT_EQ(storyReadAloudParts(0), (std::vector<QChar>{QLatin1Char('P')}));
  EXPECT_EQ(storyReadAloudParts(7), (std::vector<QChar>{QLatin1Char('P')}));
}

// ---- With the test sound devices -------------------------------------------------------------

class ReadersSounds : public Readers {
 protected:
  // This replaces the base class's SetUp and does not call it, so the tree is copied once, in its
  // spoken form. The check for sound devices comes first, before any of that work. TearDown is
  // inherited.
  void SetUp() override {
    LEXO_NEEDS_AUDIO();
    ASSERT_NO_FATAL_FAILURE(openOn(test::DemoTreeKind::Spoken));
    sound::stopPlaying();
  }
};

TEST_F(ReadersSounds, StoryReadAloudWalksEveryPageInKeyOrderAcrossAGap) {
  // The second lesson is not spoken: its pages get short tones.  Page 2 is gone, page 3 has a
  // teacher part.
  openLesson(2, "S");
  // With page 2 gone the story runs 1, 3, so a reader that counted page numbers upwards one by one
  // would stumble at the gap.
  deleteStoryPage(2);
  changeStoryPage(3, [](dictionary::StoryBookRecord& r) {
    r.TEACHERON = 1;
    r.TeacherA = "Hör zu.";
  });
  ASSERT_TRUE(QDir().mkpath(local("LexoBook")));
  // Page 1 has one part and gives one file. Page 3 has a teacher part, which is spoken before the
  // page itself, so S2AT3 comes ahead of S2A3.
  const QStringList expected{local("LexoBook/S2A1.wav"), local("LexoBook/S2AT3.wav"), local("LexoBook/S2A3.wav")};
  for (const QString& f : expected) ASSERT_TRUE(test::writeToneWav(f, 60));
  callStoryReader([&](QWidget* w) {
    // The reader is put on the last page first. Reading aloud must still begin with page 1, and it
    // must leave page 1 on view at the end.
    click(w, QStringLiteral("Browse:Bottom"));
    // The log starts only now, so it holds the sounds of the reading alone and can be compared as
    // a whole.
    PlayedLog played;
    click(w, QStringLiteral("BSpeakLineStory"));
    EXPECT_EQ(played.files, expected);
    EXPECT_EQ(labelText(w, "STO:Number"), "1");
  });
}

TEST_F(ReadersSounds, OwnLinesAreRecordedUnderTheNamesTheReaderPlays) {
  callDialogueReader([&](QWidget* w) {
    click(w, QStringLiteral("Browse:Down"));
    test::whenShown(QStringLiteral("Update_Dialog_Student"), [&](QWidget* form) {
      click(form, QStringLiteral("Speed:S"));
      click(form, QStringLiteral("BRecord1"));
      EXPECT_EQ(GLO.OnOffSwitch, 1);
      EXPECT_EQ(GLO.SoundFile.str(), "C:\\ZVQ_Main\\MyLexo\\1XA2s.wav");
      QStringList enabled;
      for (const char* b : {"BRecord1", "BRecord2", "Play1", "Play2"})
        if (child<QWidget>(form, QLatin1String(b))->isEnabled()) enabled << QLatin1String(b);
      // While recording, the button that started it is the only one of the four left enabled,
      // because it also stops it. The others would play or record into a running recording.
      EXPECT_EQ(enabled, QStringList{"BRecord1"});
      // The recording is stopped only after something has come in, so the check for a file with
      // frames does not depend on how fast the clicks follow each other.
      ASSERT_TRUE(test::waitForRecorded(300));
      click(form, QStringLiteral("BRecord1"));
      EXPECT_EQ(GLO.OnOffSwitch, 0);
      for (const char* b : {"BRecord1", "BRecord2", "Play1", "Play2"})
        EXPECT_TRUE(child<QWidget>(form, QLatin1String(b))->isEnabled()) << b;
      click(form, QStringLiteral("Cancel"));
    });
    click(w, QStringLiteral("Change"));
    // The form was left with Cancel, yet the recording stays: it is written when the recording
    // stops. On disk it lies in the folder of learner 7, though the global names it without that
    // folder.
    EXPECT_GT(test::readWav(local("MyLexo/7/1XA2s.wav")).frames, 0);
    // The reader's own-line "Play" at slow speed plays that very file.
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 8);
    // The reader opens at normal speed, so one click turns it to slow and leads to the file just
    // recorded.
    click(w, QStringLiteral("Speed"));
    PlayedLog played;
    click(w, QStringLiteral("PlayNowStu1"));
    EXPECT_EQ(played.files, QStringList{local("MyLexo/7/1XA2s.wav")});
  });
  // The story form records the page's own text under the story reader's slow name.
  openLesson(1, "S");
  callStoryReader([&](QWidget* w) {
    // Bottom goes to page 3, so the recording made in the form must carry a 3 and belong to the
    // page the reader stands on.
    click(w, QStringLiteral("Browse:Bottom"));
    test::whenShown(QStringLiteral("Update_Stories_Student"), [&](QWidget* form) {
      click(form, QStringLiteral("Speed:S"));
      click(form, QStringLiteral("BRecord1"));
      // The play button is locked while recording and the record button is not, as in the dialogue
      // form, since a second click on it has to end the recording.
      EXPECT_FALSE(child<QWidget>(form, "BSayStud")->isEnabled());
      EXPECT_TRUE(child<QWidget>(form, "BRecord1")->isEnabled());
      ASSERT_TRUE(test::waitForRecorded(300));
      click(form, QStringLiteral("BRecord1"));
      EXPECT_TRUE(child<QWidget>(form, "BSayStud")->isEnabled());
      click(form, QStringLiteral("Cancel"));
    });
    click(w, QStringLiteral("Change"));
    // The story puts its slow mark S before the page number, giving 1XS3.wav, where the dialogue's
    // names end in s. Form and reader must build the name the same way, or the reader would not
    // find what was recorded.
    EXPECT_GT(test::readWav(local("MyLexo/7/1XS3.wav")).frames, 0);
    clickTab(child<QTabWidget>(w, QStringLiteral("Sheet2")), 8);
    click(w, QStringLiteral("Speed"));
    PlayedLog played;
    click(w, QStringLiteral("PlayNowStu"));
    EXPECT_EQ(played.files, QStringList{local("MyLexo/7/1XS3.wav")});
  });
}

}  // namespace
