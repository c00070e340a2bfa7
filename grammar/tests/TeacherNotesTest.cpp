// The teacher-notes window on the demo lesson's notes: the note-type filter, the picture by
// type, the language toggle, the theme words, and copying a "Work ToDo" or "Worksheet" note into
// the own notes (numbered above the highest, a second copy "Duplicate"); with the rules beside
// it as tables of cases.
#include "LearnerSession.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "grammar/GrammarProcedures.h"
#include "grammar/LessonThemeNotes.h"
#include "grammar/NoteRules.h"
#include "platform/clock/ProgramClock.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/RichTextFormat.h"
#include "tools/demo/DemoTree.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::grammar;
using lexo::test::child;
using lexo::test::click;

namespace {

// The path is the data path, the user folder, "\MyLexo\" and S12S4711.pdf: the note number between
// two S, then the user's ID. The ID is handed in padded to eight characters and the blanks must
// not reach the file name.
TEST(NoteRules, PdfFileOfANote) {
  GLO.D_DataPath = "D";
  GLO.UserDir = ":\\ZVQ_Main";
  EXPECT_EQ(ownNotePdfFileName(12, QStringLiteral("4711    ")), QStringLiteral("D:\\ZVQ_Main\\MyLexo\\S12S4711.pdf"));
  // The globals outlive a test, so the two paths set above are put back for the tests that follow.
  resetGlobals();
}

// A stored picture path starts at the colon, without its drive. The drive given is put in front,
// and "P" or "L" decides which of the two results gets the path. A blank or unknown type leaves
// both empty.
TEST(NoteRules, PictureByTypeHeldWhole) {
  const QString longPath = QStringLiteral(":\\ZVQ_Main\\LexoImag\\Teachers\\Lesson01\\a-rather-long-picture-name-for-the-note.jpg");
  // Guards the case itself: with its drive letter the path must be over 50 characters, or the
  // "held whole" row would prove nothing about long names.
  ASSERT_GT(longPath.size() + 1, 50);
  struct Case {
    const char* imageIs;
    QString image;
    QString landscape, portrait;
  } cases[] = {
      {"P", QStringLiteral(":\\a.jpg"), {}, QStringLiteral("C:\\a.jpg")},
      {"L", QStringLiteral(":\\a.jpg"), QStringLiteral("C:\\a.jpg"), {}},
      {"L", longPath, QStringLiteral("C") + longPath, {}},
      {"", QStringLiteral(":\\a.jpg"), {}, {}},
      {"X", QStringLiteral(":\\a.jpg"), {}, {}},
  };
  for (const Case& c : cases) {
    const NotePicture p = notePicture(QLatin1String(c.imageIs), c.image, QStringLiteral("C"));
    EXPECT_EQ(p.landscape, c.landscape) << c.imageIs;
    EXPECT_EQ(p.portrait, c.portrait) << c.imageIs;
  }
}

// The state belongs to the row of buttons and not to each one. The first press shows its language,
// the next returns to tab 0 whichever button it is, and the one after shows a language again. So 5
// after 3 gives 0, and 1 after 5 gives 0 too.
TEST(NoteRules, LanguageButtonsShareOneToggle) {
  LanguageToggle toggle;
  EXPECT_EQ(toggle.press(3), 3);
  EXPECT_EQ(toggle.press(5), 0) << "the tab G";
  EXPECT_EQ(toggle.press(5), 5);
  EXPECT_EQ(toggle.press(1), 0);
}

// Plain text is simply cut at the width. Rich text that fits comes back unchanged, markup
// included; rich text that does not fit gives up its markup, and its bare text is cut instead.
// Cutting the marked-up string would leave a tag open or half written.
TEST(NoteRules, ACopiedTextFitsItsNarrowerFieldWithoutBrokenMarkup) {
  // 600 letters inside the markup: too long for a width of 500, but whole within 2000, so one
  // string serves both rich cases.
  const QString rich = QString::fromLatin1(StoredRichTextPrefix) + QStringLiteral("<p><b>") + QString(600, QLatin1Char('w')) +
                       QStringLiteral("</b></p></body>");
  const struct {
    QString stored;
    int width;
    QString expected;
  } cases[] = {
      {QStringLiteral("short plain"), 500, QStringLiteral("short plain")},
      {QString(600, QLatin1Char('p')), 500, QString(500, QLatin1Char('p'))},
      {rich, 2000, rich},
      {rich, 500, QString(500, QLatin1Char('w'))},
  };
  for (const auto& c : cases) EXPECT_EQ(storedTextWithin(c.stored, c.width), c.expected) << c.width;
}

// "A" lets every type listed here pass; with another option the type must be the same letter, so
// "G" does not pass under "E".
TEST(NoteRules, NoteTypeOption) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"E", "A", true}, {"G", "A", true}, {"E", "E", true}, {"G", "E", false}, {"W", "T", false}, {"T", "T", true}};
  for (const auto& [type, option, shown] : cases)
    EXPECT_EQ(notePassesType(QLatin1String(type), QLatin1String(option)), shown) << type << " under " << option;
}

// Each test runs on a demo tree and session of its own. The windows run on ctx, while stored
// records are checked through separate contexts, so a check reads what reached the file and not
// what a window left in its buffers.
class TeacherNotesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside the helper only returns from the helper; the wrapper makes SetUp stop
    // as well, before it uses a session that was not begun.
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    grammar::registerGrammarProcedures();
    GLO.HeadNumber = 1;
    GLO.StoryNumber = 1;
    // The files are named through globals, and a table opened later uses the name that stands
    // there then. A test that changes GLO.F_StudentNotes therefore also changes which file
    // ownNotes() reads.
    GLO.F_TeacherNotes = lessonTeacherNotesFileName(1, GLO.LanguageLearn);
    GLO.F_LEXOUNLIMITED = wordListFileName(WordListFile::LessonPhrases, 1);
    GLO.F_StudentNotes = studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
    // The lesson menu leaves the header of the last lesson it listed in the thread's buffer.
    auto& d = dict(ctx);
    d.Relate.Lexo_SubTheme.Open();
    // The buffer is left on 3 while the globals say lesson 1. The copied note is later expected to
    // carry sub-theme 1, so a window that took the number from this left-over buffer would fail.
    d.VOH.NUMBER = 3;
    ASSERT_EQ(d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO), tables::Status::Ok);
    d.Relate.Lexo_SubTheme.Close();
  }
  void TearDown() override {
    // Released here and not in the one test that drives the clock, since TearDown also runs when
    // an ASSERT has ended that test early.
    ProgramClock::instance().release();
    test::endLearnerSession();
  }

  // Drives the notes once the demo lesson's four notes are listed, and closes them after.
  static test::Drive listedAndClosed() {
    test::Drive drive;
    // Exactly four: the tests click rows 0 to 3, and a demo lesson with another number of notes
    // would never count as ready.
    drive.ready = [](QWidget* w) { return child<QTableView>(w, QStringLiteral("Browse:1"))->model()->rowCount() == 4; };
    drive.closeAfter = true;
    return drive;
  }

  // Each own note as its number and "reference|header|sub-theme|title header", in one string so
  // that a test can compare the start of it. The notes come in order of number, which lets callers
  // take the last one as the highest.
  std::vector<std::pair<int, QString>> ownNotes() {
    // A context of its own, so that reading through the whole table does not move the record held
    // in ctx.
    Context reader;
    auto& d = dict(reader);
    d.Relate.Lexo_Student_Notes.Open();
    std::vector<std::pair<int, QString>> notes;
    d.Access.Lexo_Student_Notes.setOrder(&d.VOTNS.NoKey);
    while (d.Access.Lexo_Student_Notes.next() == tables::Status::Ok)
      notes.emplace_back(int(d.VOTNS.NO.toInt()), d.VOTNS.REFERENCE.str() + QLatin1Char('|') + d.VOTNS.HEADER.str() +
                                                     QLatin1Char('|') + d.VOTNS.SUBTHEMENO.str() + QLatin1Char('|') +
                                                     d.VOTNS.TITLEHEADER.str());
    d.Relate.Lexo_Student_Notes.Close();
    return notes;
  }

  test::DataTree tree;
  Context ctx;
};

TEST_F(TeacherNotesWindow, FilterPictureToggleThemeWordsAndCopy) {
  // A gap in the own notes' numbers: the copy takes the number above the highest.
  {
    // The block ends this context before the window opens. With note 1 deleted only note 2 is
    // left, so the count is 1 while the highest number is 2.
    Context writer;
    auto& d = dict(writer);
    d.Relate.Lexo_Student_Notes.Open();
    d.VOTNS.NO = 1;
    ASSERT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), tables::Status::Ok);
    ASSERT_EQ(d.Access.Lexo_Student_Notes.deleteRecord(), tables::Status::Ok);
    d.Relate.Lexo_Student_Notes.Close();
  }
  ASSERT_EQ(ownNotes().size(), 1u);

  const test::Drive drive = listedAndClosed();
  test::callAndDrive(ctx, QLatin1String(LessonThemeNotes::Procedure), [&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lesson Grammar / Notes"));
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    auto* transfer = child<QPushButton>(w, QStringLiteral("BTRANSFER"));
    auto* imageP = child<QLabel>(w, QStringLiteral("IMAGEP"));
    auto* imageL = child<QLabel>(w, QStringLiteral("IMAGEL"));
    auto* region = child<QPushButton>(w, QStringLiteral("REGION1"));
    auto* message = child<QLabel>(w, QStringLiteral("GLO:Message2"));

    // Per note: the copy button and the picture by its type.
    struct Row {
      int row;
      bool copies;
      bool portrait, landscape;
    } rows[] = {{0, false, false, true}, {1, true, false, true}, {2, false, true, false}, {3, true, false, false}};
    // Row 0 has a landscape picture and cannot be copied, row 1 has one and can, row 2 has a
    // portrait picture, and row 3 has none but can be copied. REGION1, which opens the large
    // picture, shows only where there is a picture.
    for (const Row& r : rows) {
      test::clickRow(list, r.row);
      EXPECT_EQ(transfer->isEnabled(), r.copies) << r.row;
      EXPECT_EQ(imageP->isVisible(), r.portrait) << r.row;
      EXPECT_EQ(imageL->isVisible(), r.landscape) << r.row;
      EXPECT_EQ(region->isVisible(), r.portrait || r.landscape) << r.row;
      // The demo notes are numbered 1 to 4 in list order, so row 0 is note 1.
      EXPECT_EQ(GLO.NoteNumber, r.row + 1);
    }

    // The type filter refreshes the list at once.
    const std::pair<const char*, int> types[] = {{"E", 1}, {"T", 1}, {"W", 1}, {"G", 1}, {"A", 4}};
    // "A" comes last on purpose: it brings all four notes back, and the steps below click rows up
    // to 3.
    for (const auto& [type, count] : types) {
      click(child<QRadioButton>(w, QStringLiteral("NoteType:") + QLatin1String(type)));
      EXPECT_EQ(list->model()->rowCount(), count) << type;
    }

    // The language buttons share one toggle.
    auto* sheet = child<QTabWidget>(w, QStringLiteral("SHEET2"));
    // From a fresh window: 3 shows tab 3, 5 goes back to "G", and 5 again shows tab 5. The toggle
    // now stands on a language, so the next press of any button leads to "G".
    click(w, QStringLiteral("BL3"));
    EXPECT_EQ(sheet->tabText(sheet->currentIndex()), QStringLiteral("3"));
    click(w, QStringLiteral("BL5"));
    EXPECT_EQ(sheet->tabText(sheet->currentIndex()), QStringLiteral("G"));
    click(w, QStringLiteral("BL5"));
    EXPECT_EQ(sheet->tabText(sheet->currentIndex()), QStringLiteral("5"));
    // A language tab of the sheet shows the note's text in that language, also for a note
    // highlighted while another tab showed.
    auto sheetShows = [&](int n) {
      // Compared with the control bound to the note's own field, so no demo text has to be
      // repeated here.
      return child<RichTextControl>(w, QStringLiteral("Sheet:Teacher%1").arg(n))->plainText() ==
             child<RichTextControl>(w, QStringLiteral("VOTN:Teacher%1").arg(n))->plainText();
    };
    EXPECT_TRUE(sheetShows(5));
    // The row is changed while tab 5 shows, and tab 3 is looked at only afterwards. A window that
    // filled just the visible tab would still hold the previous note's text there. Each button is
    // pressed twice, as the first press only goes to "G"; the last pair puts tab 5 back for the
    // next row.
    for (int row : {1, 0}) {
      test::clickRow(list, row);
      EXPECT_TRUE(sheetShows(5)) << row;
      click(w, QStringLiteral("BL3"));  // "G"
      click(w, QStringLiteral("BL3"));
      EXPECT_EQ(sheet->tabText(sheet->currentIndex()), QStringLiteral("3"));
      EXPECT_TRUE(sheetShows(3)) << row;
      click(w, QStringLiteral("BL5"));  // "G"
      click(w, QStringLiteral("BL5"));
    }

    // Only the theme words, by the learn-language word; a picked one shows its examples.
    auto* lexo = child<QTableWidget>(w, QStringLiteral("LEXOLIST"));
    ASSERT_GT(lexo->rowCount(), 0);
    QStringList learnWords;
    for (int i = 0; i < lexo->rowCount(); ++i) learnWords << lexo->item(i, 0)->text();
    QStringList sorted = learnWords;
    // QString's own comparison goes by character code and not by the rules of a language, so the
    // list must be in that order too.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(learnWords, sorted);
    lexo->setFocus();
    lexo->setCurrentCell(0, 0);
    // Asked for again on the same context, in the order the list shows, so words[0] belongs to row
    // 0. The size check, with the rows asserted above, also makes words[0] valid.
    const std::vector<ThemeWord> words = themeVocabulary(ctx);
    ASSERT_EQ(int(words.size()), lexo->rowCount());
    // Read as a property, so the test does not depend on the kind of control that shows the
    // examples.
    EXPECT_EQ(child<QWidget>(w, QStringLiteral("LEARNMORE"))->property("plainText").toString(), words[0].learnMore);
    EXPECT_EQ(lexo->columnCount(), 2) << "the examples are no columns a reader reads out";

    // The "Work ToDo" note copied twice, then the worksheet.
    test::clickRow(list, 1);
    click(transfer);
    EXPECT_EQ(message->text(), QStringLiteral("Copy OK"));
    // The second copy must add no record: the count of three at the end would be four if it did.
    click(transfer);
    EXPECT_EQ(message->text(), QStringLiteral("Duplicate"));
    test::clickRow(list, 3);
    EXPECT_EQ(message->text(), QString()) << "a new selection clears the result";
    click(transfer);
    EXPECT_EQ(message->text(), QStringLiteral("Copy OK"));

    // The picture popup closes by itself after five seconds.
    test::clickRow(list, 2);
    // From here time moves only when the test advances it. 4900 ms leaves the popup open, and 200
    // more make 5100, just past its five seconds, with no real waiting.
    ProgramClock::instance().drive();
    bool closed = false;
    // Set up before the click, because the popup comes and goes while the click is handled;
    // "closed" is looked at directly after it.
    test::whenShown(QStringLiteral("ViewImageLarge2"), [&](QWidget* popup) {
      EXPECT_TRUE(child<QLabel>(popup, QStringLiteral("Image2"))->isVisible());
      ProgramClock::instance().advance(4900);
      EXPECT_TRUE(popup->isVisible());
      ProgramClock::instance().advance(200);
      closed = !popup->isVisible();
    });
    click(region);
    EXPECT_TRUE(closed);
  }, drive);

  const auto notes = ownNotes();
  // Note 2, which was there before, and the two copies.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].first, 2);
  EXPECT_EQ(notes[1].first, 3) << "above the highest, not count + 1 (= 2, taken)";
  // The fields as ownNotes() joins them: reference "T", the header, then sub-theme 1, which comes
  // from the lesson and not from the 3 left in the buffer.
  EXPECT_TRUE(notes[1].second.startsWith(QStringLiteral("T|Aufgabe: Mein Zimmer|1|"))) << notes[1].second.toStdString();
  EXPECT_EQ(notes[2].first, 4);
}

TEST_F(TeacherNotesWindow, ACopyMadeBeforeAnyLessonMenuLandsWhereMyNotesReads) {
  // Before a lesson menu was opened the notes' file name is still the logon's.
  GLO.F_StudentNotes = studentNotesLogonFileName(GLO.UserID);
  // Resolved while the global still holds the logon name; the check after the window needs this
  // path.
  const QString logonFile = paths::resolve(GLO.F_StudentNotes.str()).localPath;
  // Counts the notes in the file for the learner's languages. That leaves the global on the other
  // name, so the logon name is set again below before the window opens.
  const auto before = [&] {
    GLO.F_StudentNotes = studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
    return ownNotes().size();
  }();
  GLO.F_StudentNotes = studentNotesLogonFileName(GLO.UserID);

  const test::Drive drive = listedAndClosed();
  test::callAndDrive(ctx, QLatin1String(LessonThemeNotes::Procedure), [&](QWidget* w) {
    test::clickRow(child<QTableView>(w, QStringLiteral("Browse:1")), 1);
    click(w, QStringLiteral("BTRANSFER"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("GLO:Message2"))->text(), QStringLiteral("Copy OK"));
  }, drive);

  // The copy must not even create a file under the logon name.
  EXPECT_FALSE(QFile::exists(logonFile)) << logonFile.toStdString();
  // "My Notes" reads the file the lesson menu names for the learner's languages.
  GLO.F_StudentNotes = studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  const auto notes = ownNotes();
  ASSERT_EQ(notes.size(), before + 1);
  // The copy has the highest number and so comes last.
  EXPECT_TRUE(notes.back().second.startsWith(QStringLiteral("T|Aufgabe: Mein Zimmer|"))) << notes.back().second.toStdString();
}

// The notes fit a 1366x768 screen whole, so the learner never scrolls away from what a button
// says it did ("Copy OK" at the top while "Copy" is at the bottom).
TEST_F(TeacherNotesWindow, TheWindowFitsA1366x768ScreenWhole) {
  // No condition to wait for: only the layout is measured, which does not depend on the notes
  // being listed.
  test::Drive drive;
  drive.closeAfter = true;
  test::callAndDrive(ctx, QLatin1String(LessonThemeNotes::Procedure), [&](QWidget* w) {
    auto* content = child<QWidget>(w, QStringLiteral("LessonThemeNotesContent"));
    // 768 less a title bar and a panel.
    EXPECT_LE(content->minimumSizeHint().height(), 768 - 32 - 32);
    EXPECT_LE(content->minimumSizeHint().width(), 1366);
  }, drive);
}

// "My Notes" open beside the teacher notes (started from the lesson menu, on a context of its
// own): a note copied there shows in its list at once, and the note it highlights and the mail
// text typed for it stay as they were.
TEST_F(TeacherNotesWindow, MyNotesOpenBesideListsTheNoteCopiedAtOnce) {
  const size_t before = ownNotes().size();
  ASSERT_GT(before, 0u);
  // start() returns with the window still open, unlike the driven calls, which end when their
  // window closes. That is what puts the two windows side by side.
  ASSERT_NE(procedures::start(QStringLiteral("My_Own_Notes")), nullptr);
  QWidget* myNotes = test::shownWindow(QStringLiteral("My_Own_Notes"));
  ASSERT_NE(myNotes, nullptr);
  auto* ownList = child<QTableView>(myNotes, QStringLiteral("Browse:1"));
  // The list must be filled before row 0 is clicked, and filled with the old count, so that the
  // later growth by one can only be the copy.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ownList->model()->rowCount() == int(before); }, 5000));
  test::clickRow(ownList, 0);
  const QString highlighted = child<QLineEdit>(myNotes, QStringLiteral("VOTNS:Header"))->text();
  auto* mailNote = child<QLineEdit>(myNotes, QStringLiteral("VOTNS:MyMailNote"));
  test::typeInto(mailNote, QStringLiteral("Please look at this"));

  const test::Drive drive = listedAndClosed();
  test::callAndDrive(ctx, QLatin1String(LessonThemeNotes::Procedure), [&](QWidget* w) {
    test::clickRow(child<QTableView>(w, QStringLiteral("Browse:1")), 1);
    click(w, QStringLiteral("BTRANSFER"));
    ASSERT_EQ(child<QLabel>(w, QStringLiteral("GLO:Message2"))->text(), QStringLiteral("Copy OK"));
    // Waited for inside the drive, while the teacher notes are still open; after it, a refresh
    // caused by closing that window would pass as well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ownList->model()->rowCount() == int(before) + 1; }, 3000))
        << "the copied note is not listed while both windows are open";
  }, drive);

  QStringList titles;
  for (int row = 0; row < ownList->model()->rowCount(); ++row) titles << ownList->model()->index(row, 1).data().toString().trimmed();
  EXPECT_TRUE(titles.contains(QStringLiteral("Aufgabe: Mein Zimmer"))) << titles.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(ownList->selectionModel()->currentIndex().row(), 0);
  EXPECT_EQ(child<QLineEdit>(myNotes, QStringLiteral("VOTNS:Header"))->text(), highlighted);
  EXPECT_EQ(mailNote->text(), QStringLiteral("Please look at this")) << "the typed mail text was kept";
  myNotes->close();
  // The window was started and not driven, so the test itself waits for it to end before TearDown
  // closes the session.
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 3000));
}

TEST_F(TeacherNotesWindow, TheRemarkFormStoresTheRemarkAndAPictureWithoutItsDrive) {
  // Answers in place of the system's file dialog, which a test could not operate. The path is on
  // drive D so that it can be told from drive C, which the window puts in front.
  grammar::pictureFileDialog() = [](const QString& folder, QWidget*) {
    EXPECT_EQ(folder, QStringLiteral("c:\\ZVQ_Eu\\LexoTeach"));
    return QStringLiteral("D:\\ZVQ_Main\\LexoImag\\NoteUpright2.jpg");
  };
  const test::Drive drive = listedAndClosed();
  test::callAndDrive(ctx, QLatin1String(LessonThemeNotes::Procedure), [&](QWidget* w) {
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    // The worksheet has no picture (a blank picture type); its remark is stored all the same.
    test::clickRow(list, 3);
    // Registered before "Change" is clicked, since the form opens while that click is handled.
    test::whenShown(QStringLiteral("LessonThemeNotes_Update"), [](QWidget* form) {
      EXPECT_EQ(form->windowTitle(), QStringLiteral("Record Will Be Changed"));
      auto* editor = child<RichTextControl>(form, QStringLiteral("VOTN:MyNotes"))->editor();
      editor->setFocus();
      QTest::keyClicks(editor, QStringLiteral("Done: "));
      // Bold is switched on only after "Done: ", so the stored text must mark just the last word,
      // as <b>all</b>.
      click(child<QToolButton>(form, QStringLiteral("RTF:Bold")));
      QTest::keyClicks(editor, QStringLiteral("all"));
      click(form, QStringLiteral("OK"));
    });
    click(w, QStringLiteral("Change"));
    EXPECT_EQ(child<RichTextControl>(w, QStringLiteral("VOTN:MyNotes"))->plainText(), QStringLiteral("Done: all"));

    // The examples note: a picture chosen on another drive.
    test::clickRow(list, 2);
    test::whenShown(QStringLiteral("LessonThemeNotes_Update"), [](QWidget* form) {
      click(form, QStringLiteral("LOOKUPFILE"));
      // Only the drive letter is dropped; the colon stays, the form in which the picture rules
      // expect a path.
      EXPECT_EQ(child<QLineEdit>(form, QStringLiteral("VOTN:Image"))->text(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\NoteUpright2.jpg"));
      // The preview puts the session's drive before the stored path, so C and not the D it was
      // chosen on. The pixmap below is null unless the file was really found and read there.
      EXPECT_EQ(child<QLabel>(form, QStringLiteral("IMAGEP"))->property("picture").toString(),
                QStringLiteral("C:\\ZVQ_Main\\LexoImag\\NoteUpright2.jpg"));
      EXPECT_FALSE(child<QLabel>(form, QStringLiteral("IMAGEP"))->pixmap().isNull());
      click(form, QStringLiteral("OK"));
    });
    click(w, QStringLiteral("Change"));
  }, drive);

  // Read back through a new context, so the values come from the file. Row 3 of the list is note 4
  // and row 2 is note 3.
  Context reader;
  auto& d = dict(reader);
  d.Relate.Lexo_Teacher_Notes.Open();
  d.VOTN.NO = 4;
  ASSERT_EQ(d.Access.Lexo_Teacher_Notes.fetch(d.VOTN.NoKey), tables::Status::Ok);
  EXPECT_TRUE(d.VOTN.MyNotes.str().contains(QStringLiteral("<b>all</b>"))) << d.VOTN.MyNotes.str().toStdString();
  d.VOTN.NO = 3;
  ASSERT_EQ(d.Access.Lexo_Teacher_Notes.fetch(d.VOTN.NoKey), tables::Status::Ok);
  EXPECT_EQ(d.VOTN.IMAGE.str(), QStringLiteral(":\\ZVQ_Main\\LexoImag\\NoteUpright2.jpg"));
  d.Relate.Lexo_Teacher_Notes.Close();

  // Asked to add or delete a note, the form refuses and opens nothing.
  test::MessageBoxWatcher boxes;
  for (int request : {InsertRecord, DeleteRecord}) {
    // The request is handed over in the context, so it is set anew before each call.
    ctx.GlobalRequest = request;
    // A form the user cancels gives the same response, so the message ids below are what shows
    // that the request was refused.
    EXPECT_EQ(procedures::call(ctx, QStringLiteral("LessonThemeNotes_Update")), RequestCancelled);
  }
  EXPECT_TRUE(boxes.sawId(msg::InsertRefused));
  EXPECT_TRUE(boxes.sawId(msg::DeleteRefused));
}

TEST_F(TeacherNotesWindow, PrintNotePrintsTheNoteSelectedWhenItWasStarted) {
  const QString pdf = tree.path(QStringLiteral("note.pdf"));
  bool chosen = false;
  QTimer poll;
  poll.setInterval(5);
  // The dialog opens while the window is being driven, so a timer started beforehand looks for it.
  // It waits until the dialog is exposed, as clicks sent earlier could be lost.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
    if (chosen || !dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
    // Set before the first click: the timer can fire again while the clicks are handled, and must
    // not answer the dialog twice.
    chosen = true;
    auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPdf"));
    // Clicked near the left edge, on the button's mark: the middle of a wide radio button may lie
    // beyond its text, where a click does nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
    EXPECT_TRUE(name->text().isEmpty()) << "no file name preset";
    QTest::keyClicks(name, pdf);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
  });
  poll.start();
  const test::Drive drive = listedAndClosed();
  test::callAndDrive(ctx, QLatin1String(LessonThemeNotes::Procedure), [&](QWidget* w) {
    test::clickRow(child<QTableView>(w, QStringLiteral("Browse:1")), 1);
    click(w, QStringLiteral("BPRINTNOTE"));
    test::clickRow(child<QTableView>(w, QStringLiteral("Browse:1")), 2);  // a later selection does not change what prints
    // The report runs beside the window; waiting here lets it finish the file before the window
    // closes.
    EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 20000)) << "the report ended";
  }, drive);
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  // The last "-" sends the text to standard output, where it is read below. The pdftotext program
  // must be installed; without it the text stays empty and the checks for its words fail.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  p.waitForFinished(30000);
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Aufgabe: Mein Zimmer"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Beispiele")));
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
}

}  // namespace
