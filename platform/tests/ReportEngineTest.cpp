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

#include "platform/report/ProgramPrinter.h"

#include <QApplication>
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

namespace {

// The print set-up works on the program's one printer, so the choice is there for the next
// report and the next set-up.
TEST(ProgramPrinter, PrintSetupChoiceLastsForTheRun) {
  QPrinter* printer = lexo::report::programPrinter();
  ASSERT_NE(printer, nullptr);
  printer->setPageOrientation(QPageLayout::Portrait);
  bool seen = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != QLatin1String("PrintSetupDialog") || seen) return;
    seen = true;
    if (auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))) landscape->click();
    dialog->accept();
  });
  poll.start();
  EXPECT_TRUE(lexo::report::printSetup(nullptr));
  EXPECT_TRUE(seen);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(lexo::report::programPrinter(), printer);
  printer->setPageOrientation(QPageLayout::Portrait);
}

}  // namespace
