// The report engine's rules without a window: number pictures, the plain-text characters, pages
// made one at a time, wrapped text continued on the next page, and an empty report.
#include "platform/report/ReportComposer.h"
#include "platform/report/ReportOutputs.h"

#include <gtest/gtest.h>

using namespace lexo::report;

namespace {

TEST(ReportNumbers, PicturesOfTheReports) {
  struct Case {
    qint64 value;
    NumberFormat format;
    const char* expected;
  } cases[] = {
      {0, {7, false, true, true}, ""},         // blank when 0
      {0, {3, false, false, false}, "0"},
      {-12, {7, false, true, true}, "-12"},    // signed
      {-12, {7, false, false, false}, "12"},   // unsigned shows no sign
      {7, {3, true, false, false}, "007"},     // fixed digits
      {-7, {4, true, false, true}, "-007"},
      {1234, {3, true, false, false}, "1234"}, // never cut
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value, c.format), QLatin1String(c.expected)) << c.value;
}

// Keeps only the count and the largest page it saw, as a file output would.
class CountingSink : public PageSink {
 public:
  bool addPage(const Page& page) override {
    pages.push_back(page);
    return true;
  }
  std::vector<Page> pages;
};

QStringList allText(const Page& page) {
  QStringList texts;
  for (const PageItem& i : page.items)
    if (i.kind == ItemKind::Text) texts << i.text;
  return texts;
}

TEST(ReportComposer, PagesCarryHeaderFooterAndNumbers) {
  int current = 0;
  Band header(300);
  header.label(0, 0, QStringLiteral("Title"));
  Band footer(200);
  CountingSink sink;
  ReportComposer composer(PageGeometry{}, &header, &footer, sink);
  footer.text(0, 0, [&] { return QStringLiteral("Page %1").arg(composer.pageNumber()); });
  Band detail(219);
  detail.number(0, 0, [&] { return qint64(current); }, NumberFormat{});
  for (current = 1; current <= 100; ++current) ASSERT_TRUE(composer.print(detail));
  ASSERT_TRUE(composer.finish());
  // 8656 / 219 = 39 lines a page.
  ASSERT_EQ(sink.pages.size(), 3u);
  EXPECT_EQ(allText(sink.pages[0]).first(), QLatin1String("Title"));
  EXPECT_TRUE(allText(sink.pages[0]).contains(QLatin1String("39")));
  EXPECT_FALSE(allText(sink.pages[0]).contains(QLatin1String("40")));
  EXPECT_EQ(allText(sink.pages[1]).at(1), QLatin1String("40"));
  EXPECT_EQ(allText(sink.pages[2]).last(), QLatin1String("Page 3"));
}

TEST(ReportComposer, EmptyReportIsOnePageOfHeaderAndFooter) {
  Band header(300), footer(200);
  header.label(0, 0, QStringLiteral("Title"));
  footer.label(0, 0, QStringLiteral("Page 1"));
  CountingSink sink;
  ReportComposer composer(PageGeometry{}, &header, &footer, sink);
  ASSERT_TRUE(composer.finish());
  ASSERT_EQ(sink.pages.size(), 1u);
  EXPECT_EQ(allText(sink.pages[0]), QStringList({QStringLiteral("Title"), QStringLiteral("Page 1")}));
}

TEST(ReportComposer, WrappedTextGrowsTheBandAndContinuesOnTheNextPage) {
  QString words;
  for (int n = 1; n <= 1200; ++n) words += QStringLiteral("word%1 ").arg(n);
  Band detail(300);
  detail.multiLineText(0, 0, 3000, 146, [&] { return words; }, arial(8)).line(0, 290);
  CountingSink sink;
  ReportComposer composer(PageGeometry{}, nullptr, nullptr, sink);
  ASSERT_TRUE(composer.print(detail));
  ASSERT_TRUE(composer.finish());
  ASSERT_GE(sink.pages.size(), 2u);
  // Every word once, in order, over the pages; the line under the text comes after the last one.
  QString joined;
  for (const Page& p : sink.pages) joined += allText(p).join(QLatin1Char(' ')) + QLatin1Char(' ');
  EXPECT_EQ(joined.simplified().toStdString(), words.simplified().toStdString());
  const Page& last = sink.pages.back();
  int lastTextBottom = 0, lineY = -1;
  for (const PageItem& i : last.items) {
    if (i.kind == ItemKind::Text) lastTextBottom = std::max(lastTextBottom, i.rect.y());
    if (i.kind == ItemKind::Line) lineY = i.rect.y();
  }
  EXPECT_GT(lineY, lastTextBottom);
  for (const Page& p : sink.pages)
    for (const PageItem& i : p.items) EXPECT_LE(i.rect.bottom(), PageGeometry{}.detail.bottom() + 1);
}

TEST(ReportTextOutput, CharactersOfChecksRadiosBoxesAndShading) {
  Band band(1200, 7000);
  band.check(0, 0, [] { return false; }, QStringLiteral("off"))
      .check(2000, 0, [] { return true; }, QStringLiteral("on"))
      .radio(0, 250, [] { return false; }, QStringLiteral("r-off"))
      .radio(2000, 250, [] { return true; }, QStringLiteral("r-on"))
      .box(0, 500, 1000, 500, 0xC0)  // light grey, three rows high
      .line(1500, 700, 1000);
  CountingSink sink;
  ReportComposer composer(PageGeometry{}, nullptr, nullptr, sink);
  ASSERT_TRUE(composer.print(band));
  ASSERT_TRUE(composer.finish());
  const QStringList lines = TextOutput::pageLines(sink.pages[0]);
  const QString all = lines.join(QLatin1Char('\n'));
  EXPECT_TRUE(lines[0].startsWith(QLatin1String("[_] off"))) << all.toStdString();
  EXPECT_TRUE(lines[0].contains(QLatin1String("[X] on")));
  EXPECT_TRUE(all.contains(QLatin1String("(_) r-off")));
  EXPECT_TRUE(all.contains(QLatin1String("(*) r-on")));
  // The box: corners "/" "\" on top, "\" "/" at the bottom, "|" sides, light shade inside.
  EXPECT_TRUE(all.contains(QStringLiteral("/") + QString(11, QLatin1Char('-')) + QStringLiteral("\\"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("\\") + QString(11, QLatin1Char('-')) + QStringLiteral("/")));
  EXPECT_TRUE(all.contains(QStringLiteral("|") + QString(11, QChar(u'\u2591')) + QStringLiteral("|")));
  EXPECT_TRUE(all.contains(QString(12, QLatin1Char('-'))));
}

}  // namespace

#include "PrintServer.h"
#include "platform/report/PrintSetupDialog.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/report/ReportWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

using lexo::report::PagePlacement;
using lexo::report::Target;

// A report's page on a printer's paper: whole, centred, made smaller only where it would not fit.
TEST(ReportOnPaper, PlacedWholeAndCentredNeverEnlarged) {
  struct Case {
    const char* what;
    QSize page, paper;
    PagePlacement expected;
  } cases[] = {
      {"the same paper", {8500, 11000}, {8500, 11000}, {1.0, {0, 0}}},
      {"larger paper: centred at its size", {8500, 11000}, {11000, 17000}, {1.0, {1250, 3000}}},
      {"narrower paper: as wide as it, centred down", {8500, 11000}, {8268, 11693}, {8268.0 / 8500, {0, (11693 - 11000 * 8268.0 / 8500) / 2}}},
      {"landscape paper: as high as it, centred across", {8500, 11000}, {11000, 8500}, {8500.0 / 11000, {(11000 - 8500 * 8500.0 / 11000) / 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PagePlacement placed = lexo::report::placeOnPaper(c.page, c.paper);
    EXPECT_DOUBLE_EQ(placed.scale, c.expected.scale);
    EXPECT_NEAR(placed.offset.x(), c.expected.offset.x(), 1e-6);
    EXPECT_NEAR(placed.offset.y(), c.expected.offset.y(), 1e-6);
    // Whole on the paper.
    EXPECT_LE(placed.offset.x() * 2 + c.page.width() * placed.scale, c.paper.width() + 1e-6);
    EXPECT_LE(placed.offset.y() * 2 + c.page.height() * placed.scale, c.paper.height() + 1e-6);
  }
}

TEST(ReportTargetFile, EndsAsTheFileOfItsKind) {
  struct Case {
    const char* path;
    Target target;
    const char* expected;
  } cases[] = {
      {"DialogTest.pdf", Target::Text, "DialogTest.txt"},
      {"DialogTest.pdf", Target::Pdf, "DialogTest.pdf"},
      {"/x/list.TXT", Target::Text, "/x/list.TXT"},
      {"/x/list.txt", Target::Pdf, "/x/list.pdf"},
      {"/x/list", Target::Text, "/x/list.txt"},
      {"/x/list.doc", Target::Pdf, "/x/list.doc.pdf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lexo::report::withTargetExtension(QLatin1String(c.path), c.target), QLatin1String(c.expected)) << c.path;
}

// "Print Setup" offers the server's printers with their papers; what the learner chooses is the
// program's printer's for the run, and the next set-up shows it again.
TEST(ProgramPrinter, PrintSetupChoosesPrinterPaperAndOrientationForTheRun) {
  LEXO_NEEDS_PRINT_SERVER();
  const lexo::report::PrinterSetUp before = lexo::report::printerSetUp();
  ASSERT_TRUE(lexo::test::setUpPrinterInDialog(QStringLiteral("LexoPDF2"), QPageSize::Letter, QPageLayout::Landscape));
  const lexo::report::PrinterSetUp chosen = lexo::report::printerSetUp();
  EXPECT_EQ(chosen.printer, QStringLiteral("LexoPDF2"));
  EXPECT_EQ(chosen.paper.id(), QPageSize::Letter);
  EXPECT_EQ(chosen.orientation, QPageLayout::Landscape);
  EXPECT_EQ(lexo::report::printerPaper(), QSize(11000, 8500));

  // Opened again: the choice is shown, and Cancel leaves it.
  QStringList printers;
  QString printer;
  int paper = -1;
  bool landscape = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != QLatin1String("PrintSetupDialog") || !printer.isEmpty()) return;
    auto* names = dialog->findChild<QComboBox*>(QStringLiteral("PrinterName"));
    for (int n = 0; n < names->count(); ++n) printers << names->itemText(n);
    printer = names->currentData().toString();
    paper = dialog->findChild<QComboBox*>(QStringLiteral("PaperSize"))->currentData().toInt();
    landscape = dialog->findChild<QWidget*>(QStringLiteral("Landscape"))->property("checked").toBool();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
  });
  poll.start();
  EXPECT_FALSE(lexo::report::printSetup(nullptr));
  EXPECT_TRUE(printers.contains(QStringLiteral("LexoPDF (default)"))) << printers.join(u',').toStdString();
  EXPECT_TRUE(printers.contains(QStringLiteral("LexoPDF2"))) << printers.join(u',').toStdString();
  EXPECT_EQ(printer, QStringLiteral("LexoPDF2"));
  EXPECT_EQ(paper, int(QPageSize::Letter));
  EXPECT_TRUE(landscape);
  EXPECT_EQ(lexo::report::printerSetUp(), chosen);
  lexo::report::applyPrinterSetUp(before);
}

// The set-up dialog on its own, over two printers as a print server may give them: one whose
// papers have short names, the dialog's first, and one with long ones.  Every paper's name shows
// whole after the learner turns to the second printer, and each of the dialog's letters belongs to
// one control: Alt+P chooses Portrait and Alt+O is OK's alone.
TEST(ProgramPrinter, PrintSetupShowsEveryPaperWholeAndGivesEachLetterOneControl) {
  const std::vector<PrinterChoice> printers = {{QStringLiteral("Short"), {}, true, QPageSize(QPageSize::A4)},
                                               {QStringLiteral("Long"), {}, false, QPageSize(QPageSize::Letter)}};
  const PrintSetupDialog::PaperSource papers = [](const QString& printer) {
    return printer == QLatin1String("Short")
               ? QList<QPageSize>{QPageSize(QPageSize::A4), QPageSize(QPageSize::A5)}
               : QList<QPageSize>{QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal), QPageSize(QPageSize::A4)};
  };
  PrinterSetUp current;
  current.printer = QStringLiteral("Short");
  current.orientation = QPageLayout::Landscape;
  PrintSetupDialog dialog(printers, current, papers, nullptr);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

  // Every letter the dialog's captions give is given once.
  QMap<QKeySequence, QStringList> holders;
  for (auto* b : dialog.findChildren<QAbstractButton*>())
    if (!QKeySequence::mnemonic(b->text()).isEmpty()) holders[QKeySequence::mnemonic(b->text())] << b->text();
  for (auto* l : dialog.findChildren<QLabel*>())
    if (l->buddy() && !QKeySequence::mnemonic(l->text()).isEmpty()) holders[QKeySequence::mnemonic(l->text())] << l->text();
  for (auto it = holders.cbegin(); it != holders.cend(); ++it)
    EXPECT_EQ(it->size(), 1) << it.key().toString().toStdString() << ": " << it->join(u',').toStdString();

  auto* printer = dialog.findChild<QComboBox*>(QStringLiteral("PrinterName"));
  auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("PaperSize"));
  printer->setFocus();
  QTest::keyClick(printer, Qt::Key_Down);  // to "Long", from the keyboard
  ASSERT_EQ(printer->currentData().toString(), QStringLiteral("Long"));
  QCoreApplication::sendPostedEvents();
  // What the list would ask for, made with the same papers from the start.
  QComboBox whole;
  whole.setFont(paper->font());
  for (int n = 0; n < paper->count(); ++n) whole.addItem(paper->itemText(n));
  whole.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  EXPECT_TRUE(QTest::qWaitFor([&] { return paper->width() >= whole.sizeHint().width(); }))
      << paper->width() << " for " << whole.sizeHint().width() << " (" << paper->itemText(1).toStdString() << ")";

  auto* portrait = dialog.findChild<QRadioButton*>(QStringLiteral("Portrait"));
  QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return portrait->isChecked(); }));
  QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted && !dialog.isVisible(); }));
  EXPECT_EQ(dialog.chosen().printer, QStringLiteral("Long"));
  EXPECT_EQ(dialog.chosen().orientation, QPageLayout::Portrait);
}

}  // namespace
