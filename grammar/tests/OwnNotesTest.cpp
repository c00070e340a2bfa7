// The learner's own notes: a note written in the editor with bold text and bullets is stored and
// read back with its formatting, printed to a PDF that reads back with its text and bullets; a
// text too long for its field is refused and nothing stored; the list's date picker.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "contract/WindowContract.h"
#include "dictionary/Dictionary.h"
#include "grammar/GrammarProcedures.h"
#include "grammar/NoteRules.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/RichTextFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using lexo::test::child;
using lexo::test::click;

using lexo::test::pdfText;
namespace {

class OwnNotes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen));
    grammar::registerGrammarProcedures();
    GLO.F_StudentNotes = studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
    GLO.Programmer = "Lexo School";
  }
  void TearDown() override { test::endLearnerSession(); }

  // The stored note of that number, or an empty text when there is none.
  QString storedMemo(int number, qint64* date = nullptr) {
    Context reader;
    auto& d = dict(reader);
    d.Relate.Lexo_Student_Notes.Open();
    d.VOTNS.NO = number;
    const bool found = d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey) == tables::Status::Ok;
    const QString memo = found ? d.VOTNS.Memo.str() : QString();
    if (date) *date = found ? d.VOTNS.NOTEDATE.toInt() : -1;
    d.Relate.Lexo_Student_Notes.Close();
    return memo;
  }

  test::DataTree tree;
  Context ctx;
};

TEST_F(OwnNotes, WrittenWithBoldAndBulletsStoredReadBackAndPrinted) {
  grammar::datePicker() = [](const QDate&, QWidget*) { return std::optional<QDate>(QDate(2026, 12, 24)); };
  test::Drive drive;
  drive.ready = [](QWidget* w) { return child<QTableView>(w, QStringLiteral("Browse:1"))->model()->rowCount() == 2; };
  drive.closeAfter = true;
  const QString pdf = paths::resolve(grammar::ownNotePdfFileName(3, GLO.UserID.str())).localPath;
  test::callAndDrive(ctx, QStringLiteral("My_Own_Notes"), [&](QWidget* w) {
    test::whenShown(QStringLiteral("Update_Notes_Own"), [](QWidget* form) {
      EXPECT_EQ(form->windowTitle(), QStringLiteral("Record Will Be Added"));
      test::typeInto(form, QStringLiteral("VOTNS:Header"), QStringLiteral("Meine Ferien"));
      auto* memo = child<RichTextControl>(form, QStringLiteral("VOTNS:Memo"));
      QTextEdit* edit = memo->editor();
      edit->setFocus();
      QTest::keyClicks(edit, QStringLiteral("Plan: "));
      EXPECT_FALSE(child<QLabel>(form, QStringLiteral("RTF:Changed"))->isHidden()) << "the changed mark";
      click(child<QToolButton>(form, QStringLiteral("RTF:Bold")));
      QTest::keyClicks(edit, QStringLiteral("bold words"));
      click(child<QToolButton>(form, QStringLiteral("RTF:Bold")));
      QTest::keyClick(edit, Qt::Key_Return);
      auto* bullets = child<QComboBox>(form, QStringLiteral("RTF:Bullets"));
      bullets->setFocus();
      QTest::keyClick(bullets, Qt::Key_Down);  // "Bullets"
      QTest::keyClicks(edit, QStringLiteral("first item"));
      QTest::keyClick(edit, Qt::Key_Return);
      QTest::keyClicks(edit, QStringLiteral("second item"));
      EXPECT_EQ(child<QLabel>(form, QStringLiteral("RTF:Line"))->text(), QStringLiteral("Line 3"));
      click(form, QStringLiteral("CALENDAR"));
      EXPECT_EQ(child<QLineEdit>(form, QStringLiteral("VOTNS:NoteDate"))->text(), QStringLiteral("24/12/26"));
      click(form, QStringLiteral("OK"));
    });
    click(w, QStringLiteral("Insert"));
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    ASSERT_EQ(list->model()->rowCount(), 3);

    // Print Only: the report offers the note's PDF file.
    test::clickRow(list, 2);
    bool chosen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
      if (chosen || !dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
      chosen = true;
      auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPdf"));
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
      EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("FileName"))->text(), pdf);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    poll.start();
    click(w, QStringLiteral("BPRINT"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf); }, 20000));
    // Let the report's window close before this one does.
    EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 20000));
  }, drive);

  qint64 date = 0;
  const QString stored = storedMemo(3, &date);
  EXPECT_EQ(date, tables::dayNumber(QDate(2026, 12, 24)));
  QTextDocument read;
  readStoredRichText(read, stored);
  ASSERT_EQ(read.blockCount(), 3) << stored.toStdString();
  QTextBlock first = read.begin();
  EXPECT_EQ(first.text(), QStringLiteral("Plan: bold words"));
  bool boldFound = false;
  for (auto it = first.begin(); !it.atEnd(); ++it)
    if (it.fragment().text() == QStringLiteral("bold words")) boldFound = it.fragment().charFormat().fontWeight() > QFont::Normal;
  EXPECT_TRUE(boldFound) << stored.toStdString();
  EXPECT_EQ(first.next().text(), QStringLiteral("first item"));
  ASSERT_NE(first.next().textList(), nullptr);
  EXPECT_EQ(first.next().textList()->count(), 2);
  EXPECT_EQ(first.next().textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_LT(stored.size(), 400) << "the compact form";

  ASSERT_TRUE(QFile::exists(pdf));
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Meine Ferien"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Plan: bold words")));
  EXPECT_TRUE(text.contains(QStringLiteral("\u2022 first item")));
  EXPECT_TRUE(text.contains(QStringLiteral("Name:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Lexo School")));
}

// Delete shows the note it deletes, nothing in it to edit, and deletes only on a yes.
TEST_F(OwnNotes, DeleteShowsTheNoteReadOnlyAndDeletesOnlyOnceConfirmed) {
  ASSERT_FALSE(storedMemo(1).isEmpty());
  test::Drive drive;
  drive.ready = [](QWidget* w) { return child<QTableView>(w, QStringLiteral("Browse:1"))->model()->rowCount() == 2; };
  drive.closeAfter = true;
  int rowsAfter = -1;
  QStringList asked;
  test::callAndDrive(ctx, QStringLiteral("My_Own_Notes"), [&](QWidget* w) {
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    test::clickRow(list, 0);
    const QString title = list->model()->index(0, 1).data().toString().trimmed();
    ASSERT_FALSE(title.isEmpty());
    test::whenShown(QStringLiteral("Update_Notes_Own"), [&](QWidget* form) {
      EXPECT_TRUE(form->windowTitle().contains(title)) << form->windowTitle().toStdString();
      auto* header = child<QLineEdit>(form, QStringLiteral("VOTNS:Header"));
      EXPECT_EQ(header->text().trimmed(), title);
      EXPECT_TRUE(header->isReadOnly());
      EXPECT_TRUE(child<RichTextControl>(form, QStringLiteral("VOTNS:Memo"))->isReadOnly());
      EXPECT_TRUE(child<QLineEdit>(form, QStringLiteral("VOTNS:MyMailNote"))->isReadOnly());
      EXPECT_FALSE(child<QPushButton>(form, QStringLiteral("CALENDAR"))->isEnabled());
      // "No" keeps the note and the form.
      for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible() && !answered) {
              answered = true;
              asked << box->text();
              click(box->button(answer));
            }
        });
        poll.start(10);
        click(form, QStringLiteral("OK"));
        EXPECT_TRUE(answered);
        if (answer == QMessageBox::No) {
          EXPECT_TRUE(form->isVisible());
          EXPECT_FALSE(storedMemo(1).isEmpty()) << "not deleted before the yes";
        }
      }
    });
    click(w, QStringLiteral("Delete"));
    rowsAfter = list->model()->rowCount();
  }, drive);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_TRUE(asked.first().contains(QStringLiteral("Delete"))) << asked.first().toStdString();
  EXPECT_TRUE(storedMemo(1).isEmpty());
  EXPECT_EQ(rowsAfter, 1);
}

// A note deleted elsewhere while the list shows it: its row, clicked, shows none of the note
// highlighted before, the list is read again with a word, and "Mailto" then offers the note the
// highlight is on; "Change" on a highlighted note deleted meanwhile does the same, with no form.
TEST_F(OwnNotes, ANoteDeletedElsewhereIsNeverShownOrMailedAsAnother) {
  auto deleteElsewhere = [](int number) {
    Context other;
    auto& d = dict(other);
    d.Relate.Lexo_Student_Notes.Open();
    d.VOTNS.NO = number;
    ASSERT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), tables::Status::Ok);
    ASSERT_EQ(d.Access.Lexo_Student_Notes.deleteRecord(), tables::Status::Ok);
    d.Relate.Lexo_Student_Notes.Close();
  };
  test::Drive drive;
  drive.ready = [](QWidget* w) { return child<QTableView>(w, QStringLiteral("Browse:1"))->model()->rowCount() == 2; };
  drive.closeAfter = true;
  test::callAndDrive(ctx, QStringLiteral("My_Own_Notes"), [&](QWidget* w) {
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    auto* header = child<QLineEdit>(w, QStringLiteral("VOTNS:Header"));
    auto* mailNote = child<QLineEdit>(w, QStringLiteral("VOTNS:MyMailNote"));
    auto* status = child<QLabel>(w, QStringLiteral("GLO:Message1"));
    const QString first = list->model()->index(0, 1).data().toString().trimmed();
    ASSERT_FALSE(first.isEmpty());
    test::clickRow(list, 0);
    ASSERT_EQ(header->text().trimmed(), first);
    test::typeInto(mailNote, QStringLiteral("Mail text of the first note"));

    ASSERT_NO_FATAL_FAILURE(deleteElsewhere(2));
    test::clickRow(list, 1);
    // Until the list is read again nothing is highlighted: no field shows the first note, and
    // "Mailto" has no note to mail.  The mailer, whenever it opens, is refused once its title is
    // read.
    QStringList offered;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* box = test::shownWindow(QStringLiteral("Mailbox"));
      if (!box || !box->isVisible() || !box->findChild<QPushButton*>(QStringLiteral("BNO"))->isEnabled()) return;
      offered << box->findChild<QLabel*>(QStringLiteral("VOTNS:Header"))->text().trimmed();
      click(box, QStringLiteral("BNO"));
    });
    poll.start(10);
    if (list->model()->rowCount() == 2) {
      EXPECT_NE(header->text().trimmed(), first);
      EXPECT_TRUE(mailNote->text().isEmpty());
      click(w, QStringLiteral("BMAILTO"));
      EXPECT_TRUE(offered.isEmpty()) << "a mailer opened for no note";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 1; }, 3000)) << "the list read again";
    EXPECT_EQ(status->text(), QStringLiteral("That note was deleted; the list was read again."));
    ASSERT_EQ(list->selectionModel()->currentIndex().row(), 0);
    EXPECT_EQ(header->text().trimmed(), first) << "the row highlighted now";
    // Mailto offers the note highlighted.
    click(w, QStringLiteral("BMAILTO"));
    EXPECT_EQ(offered, QStringList{first});
    poll.stop();

    // Change on the highlighted note after it was deleted elsewhere: no form, the list read again.
    ASSERT_NO_FATAL_FAILURE(deleteElsewhere(1));
    status->clear();
    click(w, QStringLiteral("Change"));
    EXPECT_EQ(test::shownWindow(QStringLiteral("Update_Notes_Own")), nullptr);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(status->text(), QStringLiteral("That note was deleted; the list was read again."));
    EXPECT_TRUE(header->text().isEmpty());
  }, drive);
}

// The status line keeps its height whether a message shows or not: the content below it stays.
TEST_F(OwnNotes, AnEmptiedStatusLineMovesNothing) {
  test::Drive drive;
  drive.ready = [](QWidget* w) { return child<QTableView>(w, QStringLiteral("Browse:1"))->model()->rowCount() == 2; };
  drive.closeAfter = true;
  test::callAndDrive(ctx, QStringLiteral("My_Own_Notes"), [&](QWidget* w) {
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    auto* status = child<QLabel>(w, QStringLiteral("GLO:Message1"));
    const auto listAt = [&] {
      QApplication::processEvents();
      return QRect(list->mapTo(w, QPoint(0, 0)), list->size());
    };
    status->setText(QStringLiteral("That note was deleted; the list was read again."));
    const QRect withMessage = listAt();
    test::clickRow(list, 1);  // a row chosen empties the line
    ASSERT_TRUE(status->text().isEmpty());
    EXPECT_EQ(listAt(), withMessage);
  }, drive);
}

// The list's columns were given widths for their data: "Have Mailed", "Sub Theme NO" and
// "Reference" were cut at both ends.
TEST_F(OwnNotes, EveryHeadingAndCaptionIsShownWhole) {
  test::Drive drive;
  drive.ready = [](QWidget* w) { return child<QTableView>(w, QStringLiteral("Browse:1"))->model()->rowCount() == 2; };
  drive.closeAfter = true;
  test::callAndDrive(ctx, QStringLiteral("My_Own_Notes"), [&](QWidget* w) {
    for (const auto& fault : test::contract::wordFaults(w)) ADD_FAILURE() << fault.what.toStdString();
  }, drive);
}

TEST_F(OwnNotes, ATextTooLongForItsFieldIsRefusedAndNothingStored) {
  test::MessageBoxWatcher boxes;
  int response = 0;
  ctx.GlobalRequest = InsertRecord;
  response = test::callAndDrive(ctx, QStringLiteral("Update_Notes_Own"), [](QWidget* form) {
    test::typeInto(form, QStringLiteral("VOTNS:Header"), QStringLiteral("Long"));
    auto* memo = child<RichTextControl>(form, QStringLiteral("VOTNS:Memo"));
    memo->editor()->setFocus();
    QTest::keyClicks(memo->editor(), QString(2100, QLatin1Char('x')));
    EXPECT_TRUE(child<QLabel>(form, QStringLiteral("RTF:TooLong"))->isVisibleTo(form));
    click(form, QStringLiteral("OK"));
    EXPECT_TRUE(form->isVisible()) << "the form stays open with the text";
    click(form, QStringLiteral("Cancel"));
  });
  EXPECT_EQ(response, RequestCancelled);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().front().title, QStringLiteral("Text Too Long"));
  EXPECT_TRUE(storedMemo(3).isEmpty());
}

}  // namespace

// Left for the mailer (or any window) and taken back, the list draws nothing new while its colours
// are the same in both states, so it is not painted again.
TEST_F(OwnNotes, TheListIsNotRepaintedWhenTheWindowIsLeftAndTakenBack) {
  test::Watchdog watchdog(60000);
  test::Drive drive;
  drive.closeAfter = true;
  test::callAndDrive(ctx, QStringLiteral("My_Own_Notes"), [&](QWidget* w) {
    auto* list = child<QTableView>(w, QStringLiteral("Browse:1"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->palette().isEqual(QPalette::Active, QPalette::Inactive));
    test::runQueuedEvents();
    test::PaintRecord count;
    list->viewport()->installEventFilter(&count);
    for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
      QEvent change(type);
      QApplication::sendEvent(w, &change);
      test::runQueuedEvents();
    }
    EXPECT_EQ(count.total(), 0);
    list->viewport()->removeEventFilter(&count);
  }, drive);
}
