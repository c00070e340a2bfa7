// The two lesson word lists through the real report procedure: the target chosen in the real
// dialog, the pass in the real progress window, the PDF read back with pdftotext and pdfinfo,
// the plain text, the preview printing to the program's printer, and cancelling.
#include "PrintServer.h"
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/report/ReportWindowManager.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"
#include "vocabulary/PrintWithExample.h"
#include "vocabulary/Print_Vocabulary_List_Three.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::vocabulary;

using lexo::test::pdfText;
namespace {

using report::Target;

// The three makers put the word's number into the word, so a printed line shows whether its
// columns belong to the same record: word 2 is Hund2, dog2 and chien2.
QString german(int n) { return QStringLiteral("Hund%1").arg(n); }
QString english(int n) { return QStringLiteral("dog%1").arg(n); }
QString french(int n) { return QStringLiteral("chien%1").arg(n); }

class VocabularyList : public ::testing::Test {
 protected:
  // Builds a lesson in an otherwise empty data tree. The globals are reset before they are set,
  // and the folder is made before the tables in it are opened.
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    registerVocabularyProcedures();
    QDir(tree.root()).mkpath(QStringLiteral("ZVQ_Main/LexoMain"));
    openIniManager(tree.path("LexoStudent2012_GOLD.INI"));
    GLO.F_Lexo_SubTheme = "C:\\ZVQ_Main\\LexoMain\\LexoHead.tps";
    GLO.F_LEXOUNLIMITED = "C:\\ZVQ_Main\\LexoMain\\PHRA7.tps";
    GLO.Lan1 = "Deutsch";
    GLO.Lan2 = "English";
    GLO.Lan3 = "Français";
    // Codes choose the columns: home "2" is English, learn "1" is German and third "3" is French.
    // This is why the lists below show dog, Hund, chien in that order.
    GLO.LanguageHome = "2";
    GLO.LanguageLearn = "1";
    GLO.LanguageThird = "3";
    GLO.Programmer = "Demo Language School";
    // The lesson number must agree with the NUMBER of the heading record below and with the
    // HeaderNO that writeWords gives its words.
    GLO.HeadNumber = 7;
    GLO.StoryNumber = 7;
    // A fixed day, so that the date printed on the pages can be compared.
    report::setToday(QDate(2026, 3, 14));
    auto& d = dict(ctx);
    d.Relate.Lexo_SubTheme.Open();
    d.Access.Lexo_SubTheme.primeRecord();
    d.VOH.NUMBER = 7;
    d.VOH.COMBINAME = "At the Market";
    d.VOH.COMBISUBHEADER = "Buying fruit";
    ASSERT_EQ(d.Access.Lexo_SubTheme.insertDirect(), tables::Status::Ok);
    // The file is closed and the buffer cleared after the insert, so the titles on the page must
    // come from the report's own reading and not from what is left here.
    d.Relate.Lexo_SubTheme.Close();
    d.VOH.clear();
  }
  // The fixed day and the records per tick are held outside the fixture and would reach the next
  // test, so both are set back, whether or not this test changed them.
  void TearDown() override {
    report::setToday(std::nullopt);
    report::ReportWindowManager::setRecordsPerTick(0);
    closeIniManager();
  }

  // Words numbered 1..count, written in reverse so file order is not number order.
  void writeWords(int count, const std::function<void(int)>& more = {}) {
    auto& d = dict(ctx);
    d.Relate.Lexo_Unlimited.Open();
    // One transaction for the whole list, so that up to 200 inserts are committed together.
    d.Access.Lexo_Unlimited.beginTransaction();
    for (int n = count; n >= 1; --n) {
      d.Access.Lexo_Unlimited.primeRecord();
      d.VOU.VOCABNO = n;
      d.VOU.HeaderNO = 7;
      d.VOU.SENTENCE1 = german(n);
      d.VOU.SENTENCE2 = english(n);
      d.VOU.SENTENCE3 = french(n);
      // Lets a test fill further fields of word n after the usual ones and before the record is
      // written.
      if (more) more(n);
      ASSERT_EQ(d.Access.Lexo_Unlimited.insertDirect(), tables::Status::Ok);
    }
    d.Access.Lexo_Unlimited.commit();
    d.Relate.Lexo_Unlimited.Close();
  }

  // Calls the report, choosing the target in its dialog as the learner would (Target::None
  // cancels the dialog); then runs `during` on the progress window or the preview.
  int callReport(const char* procedure, Target target, const QString& file = {},
                 const std::function<void()>& during = {}) {
    // The call to the procedure returns only when the report has ended, so the clicks must come
    // from inside its event loop. A timer started before the call looks for the dialog every 5 ms.
    // Once the target is chosen, the same timer runs `during` at every tick, so `during` must wait
    // for its window and guard itself against acting twice.
    bool chosen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (chosen) {
        if (during) during();
        return;
      }
      QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
      // The dialog can be found before it is on the screen; clicks wait until its window is
      // exposed.
      if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
      // Set before the clicks, so that a tick arriving while they are handled does not answer the
      // dialog a second time.
      chosen = true;
      if (target == Target::None) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        return;
      }
      // Any target other than Pdf and Text falls to the preview here; None has already returned.
      const char* radio = target == Target::Pdf ? "TargetPdf" : target == Target::Text ? "TargetText" : "TargetPreview";
      auto* button = dialog->findChild<QRadioButton*>(QLatin1String(radio));
      // On the button's circle: a radio button answers clicks on its circle and text only.
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
      if (!file.isEmpty()) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
        // The dialog's own file name is cleared first, or the typed path would be added to it.
        name->clear();
        QTest::keyClicks(name, file);
      }
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    poll.start();
    const int response = procedures::call(ctx, QLatin1String(procedure));
    // Without this a report that ended before showing its dialog could pass as cancelled.
    EXPECT_TRUE(chosen);
    return response;
  }

  test::DataTree tree;
  Context ctx;
};

TEST_F(VocabularyList, PdfHoldsTheThreeLanguagesInNumberOrderOverTwoPages) {
  // A place kept from an earlier run, without a size: the window's Kill writes its size.
  INIMgr().savePlacement("Print_Vocabulary_List_Three", WindowPlacement{false, false, 40, 50, 0, 0});
  // Sixty words are more than one page holds and fit on two.
  writeWords(60);
  test::MessageBoxWatcher boxes;
  const QString pdf = tree.path("list.pdf");
  ASSERT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::Pdf, pdf), RequestCompleted);
  EXPECT_TRUE(boxes.shown().empty());
  const QString text = pdfText(pdf);
  // pdftotext ends each page with a form feed, so the empty piece after the last one is skipped
  // and the pieces are the pages.
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 2) << text.toStdString();
  for (const QString& page : pages) {
    EXPECT_TRUE(page.contains(QLatin1String("Vocabulary List")));
    EXPECT_TRUE(page.contains(QLatin1String("At the Market")));
    EXPECT_TRUE(page.contains(QLatin1String("Buying fruit")));
    // Written with the system's locale, as the expected text depends on the machine that runs the
    // test.
    EXPECT_TRUE(page.contains(QLocale::system().toString(QDate(2026, 3, 14), QLocale::ShortFormat)));
    EXPECT_TRUE(page.contains(QLatin1String("Demo Language School")));
    // Home (English), learn (German), third (French), in that order under "NO".
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("NO\\s+English\\s+Deutsch\\s+Français")))) << page.toStdString();
  }
  EXPECT_TRUE(pages[0].contains(QLatin1String("Page 1")));
  EXPECT_TRUE(pages[1].contains(QLatin1String("Page 2")));
  // One line per word: number, the three words, the running count; numbers ascending.
  const QRegularExpression line(QStringLiteral("^\\s*(\\d+)\\s+dog(\\d+)\\s+Hund(\\d+)\\s+chien(\\d+)\\s+(\\d+)\\s*$"),
                                QRegularExpression::MultilineOption);
  // The pattern catches five numbers from each word's line: the number, the one inside each of the
  // three words, and the running count. All five must equal expected. Since the words were written
  // from 60 down to 1, a list in file order would fail at its first line, with 60 where 1 is
  // expected.
  int expected = 1;
  for (auto it = line.globalMatch(text); it.hasNext(); ++expected) {
    const auto m = it.next();
    for (int group = 1; group <= 5; ++group) ASSERT_EQ(m.captured(group).toInt(), expected) << m.captured(0).toStdString();
  }
  // Raised once after each of the 60 lines, so 61 means that no line was missing or printed twice.
  EXPECT_EQ(expected, 61);

  const QString info = test::toolOutput(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Vocabulary List\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Print_Vocabulary_List_Three\\n"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Print_Vocabulary_List_Three\\n"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Alexobasic\\n"))));
  // Author and Keywords are listed but have nothing after the colon.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:[ ]*\\n"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Keywords:[ ]*\\n"))));
  const auto kept = INIMgr().fetchPlacement(QStringLiteral("Print_Vocabulary_List_Three"));
  // The placement stored at the start had width 0, so a width above 0 can come only from the
  // report's window.
  ASSERT_TRUE(kept.has_value());
  EXPECT_GT(kept->width, 0) << "the report's Kill kept its size";
}

TEST_F(VocabularyList, TextFileAndLanguageCodesOutsideOneToEight) {
  // Each case gives the three codes and what they make of word 2, with the runs of blanks reduced
  // to one. A blank column therefore disappears from the expected line: with the learn code "9",
  // "2 dog2 chien2 2" has no German word between the English and the French.
  struct Case {
    const char* home;
    const char* learn;
    const char* third;
    const char* expectedLine;     // the line of word 2
    const char* expectedHeading;  // the headings after "NO"
  } cases[] = {
      {"2", "1", "3", "2 dog2 Hund2 chien2 2", "NO English Deutsch Français"},
      {"2", "1", "0", "2 dog2 Hund2 2", "NO English Deutsch"},       // no third language
      {"X", "1", "3", "2 2", "NO"},                                // no home language: number and count only
      {"2", "9", "3", "2 dog2 chien2 2", "NO English Français"},     // a bad learn code: its column blank
  };
  writeWords(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home + std::string(c.learn) + c.third);
    GLO.LanguageHome = c.home;
    GLO.LanguageLearn = c.learn;
    GLO.LanguageThird = c.third;
    const QString file = tree.path("list.txt");
    // The cases share one file name; removing the file keeps the result of the last case from
    // being read as this one's.
    QFile::remove(file);
    ASSERT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::Text, file), RequestCompleted);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QStringList lines;
    // The columns are padded with blanks to their places; simplified leaves one blank between
    // words, so the lines compare without regard to the layout.
    for (const QString& l : text.split(QLatin1Char('\n'))) lines << l.simplified();
    EXPECT_TRUE(lines.contains(QLatin1String(c.expectedLine))) << text.toStdString();
    // Asks something of the case with home code "X" alone, where word 1 must also be just its
    // number and count; for the other cases the second half is true.
    EXPECT_TRUE(lines.contains(QLatin1String("1 1")) || QLatin1String(c.home) != QLatin1String("X"));
    // The grey heading box: shaded, with its bottom edge drawn; a line under every word.
    EXPECT_TRUE(text.contains(QString(3, QChar(u'\u2591'))));
    // In the pattern the four backslashes stand for one in the text: a backslash, at least 40
    // dashes and a slash are the bottom edge of the heading box.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\\\-{40,}/"))));
    bool headingFound = false;
    for (const QString& l : lines) {
      QString plain = l;
      // The headings stand inside the shaded box, so its grey characters become blanks and its
      // side strokes are taken out before the comparison.
      plain.replace(QChar(u'\u2591'), QLatin1Char(' ')).remove(QLatin1Char('|'));
      if (plain.simplified() == QString::fromUtf8(c.expectedHeading)) headingFound = true;
    }
    EXPECT_TRUE(headingFound) << text.toStdString();
    // Three words give three lines made of dashes alone. The edge of the heading box is not
    // counted, as it begins with a backslash.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^-{40,}$"))).size(), 3);
  }
}

TEST_F(VocabularyList, CancelWritesNothing) {
  writeWords(200);
  const QString pdf = tree.path("cancelled.pdf");
  test::MessageBoxWatcher boxes;
  // At the target choice.
  EXPECT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::None), RequestCancelled);
  // Cancelling at the target choice must not leave the progress window behind.
  EXPECT_FALSE(test::shownWindow(QStringLiteral("Print_Vocabulary_List_Three")));
  // In the progress window, half way through the pass.
  report::ReportWindowManager::setRecordsPerTick(1);
  // With one record per tick the 200 words last long enough for the timer to find the progress
  // window and press its button before the pass ends. The flag keeps later ticks from pressing
  // again.
  bool clicked = false;
  EXPECT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::Pdf, pdf,
                       [&] {
                         QWidget* progress = test::shownWindow(QStringLiteral("Print_Vocabulary_List_Three"));
                         if (!progress || clicked) return;
                         clicked = true;
                         QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("PROGRESS:CANCEL")),
                                           Qt::LeftButton);
                       }),
            RequestCancelled);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(QFile::exists(pdf));
  // Looks among hidden files too, so that a part-written file kept under a similar name would also
  // be found.
  EXPECT_TRUE(QDir(tree.root()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("cancelled")).isEmpty());
  EXPECT_TRUE(boxes.shown().empty());
}

// No words are written here. The report must still complete and not count an empty list as
// cancelled or failed.
TEST_F(VocabularyList, EmptyWordFileGivesHeaderAndFooterOnly) {
  const QString pdf = tree.path("empty.pdf");
  ASSERT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::Pdf, pdf), RequestCompleted);
  const QString text = pdfText(pdf);
  // One form feed means exactly one page.
  EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
  EXPECT_TRUE(text.contains(QLatin1String("Vocabulary List")));
  EXPECT_TRUE(text.contains(QLatin1String("Page 1")));
  EXPECT_FALSE(text.contains(QLatin1String("dog")));
}

TEST_F(VocabularyList, ExamplesBeginWithTheMarkAndAreCutAt500) {
  // Word 1: 498 characters of example (kept whole); word 2: longer (cut); word 3: none.
  QString kept;
  while (kept.size() < 498) kept += QStringLiteral("abcdefg ");
  kept.truncate(497);
  kept += QLatin1Char('K');
  // The same 497 characters, then Q as the 498th and five Z. With the mark, Q is character 500 and
  // the last one kept, while the Z begin at 501. None of K, Q and Z occurs in the filler, so
  // looking for a single letter is enough to tell where the cut fell.
  const QString cut = kept.left(497) + QStringLiteral("QZZZZZ");
  writeWords(3, [&](int n) {
    auto& d = dict(ctx);
    d.VOU.BubbleExample2 = n == 1 ? kept : n == 2 ? cut : QString();
    // The learn word's example is over 200 characters, enough to wrap over several lines but below
    // the cut, and ENDE shows whether its last line was printed.
    d.VOU.BubbleExample1 = QStringLiteral("Beispiel %1 ").arg(n) + QStringLiteral("Wort ").repeated(40) + QStringLiteral("ENDE");
  });
  const QString file = tree.path("examples.txt");
  ASSERT_EQ(callReport(PrintWithExample::Procedure, Target::Text, file), RequestCompleted);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains(QLatin1String("> Beispiel 1")));
  EXPECT_TRUE(text.contains(QLatin1String("K"))) << "an example of 498 characters is kept whole";
  EXPECT_TRUE(text.contains(QLatin1String("Q")));
  // Two long examples side by side: each wraps in its own column, neither loses its end.
  EXPECT_EQ(text.count(QLatin1String("ENDE")), 3) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("Z"))) << "what passes 500 characters with the mark is cut";
  // Word 3 has no example: the mark alone under the home word.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*>\\s"))));
  EXPECT_TRUE(text.contains(QLatin1String("NO")));

  const QString pdf = tree.path("examples.pdf");
  // The same words go to a PDF as well, where the producer must be the name of this procedure and
  // not that of the three-language list.
  ASSERT_EQ(callReport(PrintWithExample::Procedure, Target::Pdf, pdf), RequestCompleted);
  const QString info = test::toolOutput(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+PrintWithExample\\n")))) << info.toStdString();
  EXPECT_TRUE(pdfText(pdf).contains(QLatin1String("> Beispiel 2")));
}

TEST_F(VocabularyList, PreviewStartsAtPageWidthTurnsZoomsAndPrintsToTheProgramPrinter) {
  writeWords(90);
  ASSERT_NE(report::programPrinter(), nullptr);
  // A reference to the program's own printer: what is set on it here is what the preview prints
  // with, and it stays set after the test unless it is put back.
  QPrinter& printer = *report::programPrinter();
  const QString printed = tree.path("printed.pdf");
  // Printing goes to a PDF file in the data tree, so that the test can read back what was printed.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed);
  bool done = false;
  double firstZoom = 0;
  int pages = 0;
  EXPECT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::Preview, {},
                       [&] {
                         QWidget* w = test::shownWindow(QStringLiteral("PrintPreview"));
                         auto* preview = qobject_cast<report::PreviewWindow*>(w);
                         if (!preview || done) return;
                         // Set before the steps below, as the timer may fire again while their
                         // clicks and message boxes are handled.
                         done = true;
                         pages = preview->pageCount();
                         // PreviewArea is the room the preview has and PreviewPage the page drawn
                         // in it; their widths are compared to see the page-width zoom.
                         const QWidget* area = preview->findChild<QWidget*>(QStringLiteral("PreviewArea"));
                         const QWidget* page = preview->findChild<QWidget*>(QStringLiteral("PreviewPage"));
                         // The page fills the preview's width.
                         EXPECT_GT(page->width(), area->width() * 8 / 10);
                         EXPECT_LE(page->width(), area->width());
                         firstZoom = preview->zoomPercent();
                         QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("NextPage")), Qt::LeftButton);
                         // Pages are counted from 0, so 1 is the second page.
                         EXPECT_EQ(preview->currentPage(), 1);
                         QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("ZoomIn")), Qt::LeftButton);
                         EXPECT_GT(preview->zoomPercent(), firstZoom);
                         // Its own keys are listed with what the window takes, and each does
                         // what the list says.
                         const QStringList taken = window::keysTaken(preview);
                         // The keys are pressed in the order of the table, and each page expected
                         // follows from the one before. From page 1 of the three pages 0 to 2, End
                         // goes to 2, PgUp to 1, Home to 0 and PgDn to 1. Another order would need
                         // other numbers.
                         const struct {
                           Qt::Key key;
                           const char* declared;
                           int page;  // -1: a zoom key
                           int zoomTurn;
                         } keys[] = {{Qt::Key_End, "End: shows the last page", 2, 0},
                                     {Qt::Key_PageUp, "PgUp: shows the previous page", 1, 0},
                                     {Qt::Key_Home, "Home: shows the first page", 0, 0},
                                     {Qt::Key_PageDown, "PgDown: shows the next page", 1, 0},
                                     {Qt::Key_Plus, "+: zooms in", -1, 1},
                                     {Qt::Key_Minus, "-: zooms out", -1, -1}};
                         for (const auto& k : keys) {
                           EXPECT_TRUE(taken.contains(QLatin1String(k.declared))) << k.declared << "\n"
                                                                                  << taken.join(QLatin1Char('\n')).toStdString();
                           // Taken anew for each key, because plus and minus are judged against
                           // the zoom just before them.
                           const double zoomBefore = preview->zoomPercent();
                           QTest::keyClick(preview, k.key);
                           if (k.page >= 0) {
                             EXPECT_EQ(preview->currentPage(), k.page) << k.declared;
                           } else if (k.zoomTurn > 0) {
                             EXPECT_GT(preview->zoomPercent(), zoomBefore) << k.declared;
                           } else {
                             EXPECT_LT(preview->zoomPercent(), zoomBefore) << k.declared;
                           }
                         }
                         // Without a printer (a PDF writer without a file, as where no print
                         // system is) the learner is told so and the preview stays.
                         printer.setOutputFileName(QString());
                         // The format is set after the name: QPrinter goes back to its native
                         // format when its file name is emptied.
                         printer.setOutputFormat(QPrinter::PdfFormat);
                         {
                           test::MessageBoxWatcher boxes;
                           QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
                           EXPECT_TRUE(boxes.sawId(report::msg::PrintFailed));
                           EXPECT_TRUE(preview->isVisible());
                         }
                         // With its file back, the printer works again. This second press prints
                         // and ends the preview, which lets the report call return as completed.
                         printer.setOutputFileName(printed);
                         QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
                       }),
            RequestCompleted);
  // The checks inside the timer count for nothing if the preview did not appear, so this asks that
  // they ran.
  ASSERT_TRUE(done);
  EXPECT_EQ(pages, 3);
  const QString info = test::toolOutput(QStringLiteral("pdfinfo"), {printed});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
  // Hund90 is the last word of the list, so the print holds the end and not just the first page.
  EXPECT_TRUE(pdfText(printed).contains(QLatin1String("Hund90")));
  // The preview keeps its place under the procedure's name with " Preview" added, apart from the
  // progress window's own.
  EXPECT_TRUE(INIMgr().fetchPlacement(QStringLiteral("Print_Vocabulary_List_Three Preview")).has_value());
  // The program's printer outlives this test and goes back to its native format for the next one.
  printer.setOutputFormat(QPrinter::NativeFormat);
}

// Through the test print server, after "Print Setup" as the learner makes it: the preview shows
// the chosen paper, and the job that arrives at the chosen queue holds every page the preview
// showed, on that paper, each whole with its footer, under the list's name.
TEST_F(VocabularyList, PrintsThePreviewedPagesWholeOnTheChosenPrinterAndPaperUnderItsName) {
  LEXO_NEEDS_PRINT_SERVER();
  writeWords(90);
  test::PrintServerTurn turn;
  // The set-up belongs to the program and not to the test; it is kept here and put back after the
  // last case.
  const report::PrinterSetUp before = report::printerSetUp();
  struct Case {
    const char* queue;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
  } cases[] = {
      {"LexoPDF", QPageSize::Letter, QPageLayout::Landscape},
      {"LexoPDF", QPageSize::A4, QPageLayout::Portrait},
      {"LexoPDF2", QPageSize::A4, QPageLayout::Landscape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1, %2, %3").arg(QLatin1String(c.queue), QPageSize(c.paper).name(),
                                                 QLatin1String(c.orientation == QPageLayout::Landscape ? "landscape" : "portrait"))
                     .toStdString());
    // The printer is chosen for each case through the set-up dialog, before the report is called,
    // so that the preview is laid out for this paper.
    ASSERT_TRUE(test::setUpPrinterInDialog(QLatin1String(c.queue), c.paper, c.orientation));
    int pages = 0;
    QSize shown;
    bool done = false;
    EXPECT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::Preview, {},
                         [&] {
                           auto* preview = qobject_cast<report::PreviewWindow*>(test::shownWindow(QStringLiteral("PrintPreview")));
                           if (!preview || done) return;
                           done = true;
                           pages = preview->pageCount();
                           // The size is copied while the preview is open; its widgets are not
                           // used after the call returns.
                           shown = preview->findChild<QWidget*>(QStringLiteral("PreviewPage"))->size();
                           QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
                         }),
              RequestCompleted);
    ASSERT_TRUE(done);
    ASSERT_EQ(pages, 3);
    // The shown size depends on the zoom, so the proportions are compared and not the sizes.
    // Letter on its side is 792 by 612 points, about 1.29, and A4 on its side about 1.41, so a
    // tolerance of 0.01 tells the papers apart.
    const QSize paper = test::paperPoints(c.paper, c.orientation);
    EXPECT_NEAR(double(shown.width()) / shown.height(), double(paper.width()) / paper.height(), 0.01)
        << "the preview shows the printer's paper";

    // The job is taken before the next case prints, so each case looks at its own.
    const std::optional<test::PrintedJob> job = turn.nextJob();
    ASSERT_TRUE(job.has_value()) << "no job arrived";
    const QStringList texts = test::expectPrintedJob(*job, QLatin1String(c.queue), QStringLiteral("Vocabulary List"), pages, paper);
    for (const QString& page : texts) EXPECT_TRUE(page.contains(QLatin1String("Vocabulary List"))) << page.toStdString();
    // Needed before last(), which must not be called on an empty list.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().contains(QLatin1String("Hund90"))) << texts.last().toStdString();
  }
  report::applyPrinterSetUp(before);
}

// A preview kept on a larger screen (or moved partly off it) opens wholly on this one.
TEST_F(VocabularyList, PreviewPlacedForAnotherScreenOpensWhollyOnThisOne) {
  writeWords(3);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The place starts a quarter of the way across with three quarters of the width, so the window
  // would just reach the right edge with no room for its frame. It starts half way down and is 200
  // taller than the screen, so it would also run far over the bottom.
  WindowPlacement stored;
  stored.x = area.left() + area.width() / 4;
  stored.y = area.top() + area.height() / 2;
  stored.width = area.width() * 3 / 4;
  stored.height = area.height() + 200;
  // Stored under the name the preview uses, before the report is called, so that the preview finds
  // it when it opens.
  ASSERT_TRUE(INIMgr().savePlacement(QStringLiteral("Print_Vocabulary_List_Three Preview"), stored));
  QRect opened;
  EXPECT_EQ(callReport(Print_Vocabulary_List_Three::Procedure, Target::Preview, {},
                       [&] {
                         QWidget* w = test::shownWindow(QStringLiteral("PrintPreview"));
                         // An invalid rectangle means that the preview has not been seen yet; once
                         // it is filled, later ticks do nothing.
                         if (!w || opened.isValid()) return;
                         opened = w->geometry();
                         // Closing the preview without printing still counts as a completed
                         // report.
                         w->close();
                       }),
            RequestCompleted);
  ASSERT_TRUE(opened.isValid());
  // geometry leaves out the window's frame, so the allowance for it is added before asking whether
  // the whole window lies on the screen.
  EXPECT_TRUE(area.contains(opened.marginsAdded(screenfit::frameAllowance())));
}

// The dialogue reader starts the list with a context of its own: the pass runs in the program's
// loop, the preview closes (by its Close button, or by Escape), and the procedure is freed with
// nothing left open.
TEST_F(VocabularyList, StartedListRunsToThePreviewAndEnds) {
  writeWords(45);
  for (const bool byEscape : {false, true}) {
    bool chosen = false, closed = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // One timer serves both windows here, since start does not wait as call does: first the
      // target dialog, later the preview. The two flags let each be answered once in each pass.
      if (QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget")); dialog && !chosen &&
          dialog->windowHandle() && dialog->windowHandle()->isExposed()) {
        chosen = true;
        // OK is pressed without choosing a target, so the preview that follows is the dialog's own
        // first choice.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
      }
      if (auto* preview = qobject_cast<report::PreviewWindow*>(test::shownWindow(QStringLiteral("PrintPreview")));
          preview && !closed) {
        closed = true;
        // The 45 words take two pages.
        EXPECT_EQ(preview->pageCount(), 2);
        if (byEscape) QTest::keyClick(preview, Qt::Key_Escape);
        else QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
      }
    });
    poll.start();
    // start hands back the running procedure at once, and the test must then let the event loop
    // run until no procedure is left. If the preview did not close, the wait would end after 5
    // seconds and fail.
    ASSERT_NE(procedures::start(QLatin1String(Print_Vocabulary_List_Three::Procedure)), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000)) << byEscape;
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(closed);
    // The progress window must be gone too, not just hidden behind the closed preview.
    EXPECT_FALSE(test::shownWindow(QStringLiteral("Print_Vocabulary_List_Three")));
  }
}

}  // namespace
