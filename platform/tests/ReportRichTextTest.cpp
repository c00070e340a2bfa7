// The report engine's rich-text item: a stored note with a bold word, colour and a bullet list
// printed to a real PDF reads back in order with its bold face embedded; a note longer than a page
// continues on the next page without losing a line (PDF and plain text); the preview's spool
// keeps the lines' field; plain stored text prints as plain.
#include "platform/report/ReportComposer.h"
#include "TestSupport.h"
#include "platform/report/ReportOutputs.h"
#include "platform/window/RichTextFormat.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::report;

namespace {

// A field as the editor stores it.
QString stored(const QString& html) {
  // Goes through a document so that a test holds the form storedRichText writes, not the HTML it
  // was given.
  QTextDocument document;
  document.setHtml(html);
  return storedRichText(document);
}

// Keeps a copy of each page so that a test can compare the laid-out items with what the file
// outputs wrote.
class Pages : public PageSink {
 public:
  bool addPage(const Page& page) override {
    pages.push_back(page);
    return true;
  }
  std::vector<Page> pages;
};

// Prints one detail band holding the field (under a one-line header) to every sink given.
void printNote(const QString& field, std::initializer_list<PageSink*> sinks) {
  // ASSERT_* needs a function returning void, and a failure leaves only this one: the sinks after
  // it get no pages and the calling test goes on.
  Band header(300);
  header.label(0, 0, QStringLiteral("Note header"));
  Band detail(300);
  // The field is declared from 40 to 260 and the line at 290, so the line has to move down when
  // the note grows past 220.
  detail.richText(0, 40, 7198, 220, [&] { return field; }, arial(10)).line(0, 290);
  for (PageSink* sink : sinks) {
    ASSERT_TRUE(sink->begin()) << sink->error().toStdString();
    // Each sink gets its own composer, so every output is laid out from page one; the bands are
    // shared and ask for the field again.
    ReportComposer composer(PageGeometry{}, &header, nullptr, *sink);
    ASSERT_TRUE(composer.print(detail));
    ASSERT_TRUE(composer.finish());
    ASSERT_TRUE(sink->finish()) << sink->error().toStdString();
  }
}

// The header's label is a Text item and the rule a Line, so only the note's own lines are
// collected, in page order.
QStringList richTexts(const std::vector<Page>& pages) {
  QStringList lines;
  for (const Page& page : pages)
    for (const PageItem& i : page.items)
      if (i.kind == ItemKind::RichText) lines << i.text;
  return lines;
}

// One string with line feeds lets a failed comparison show which line differs.
std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// Each test runs in its own fixture object, so its files lie in a directory of their own that goes
// with it.
class ReportRichText : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(ReportRichText, BoldWordAndBulletsReadBackInOrderWithTheBoldFaceEmbedded) {
  const QString note = stored(QStringLiteral(
      "<p>Learn the <b>strong</b> verbs first.</p>"
      "<ul><li>gehen</li><li>kommen</li></ul>"
      "<ol><li>sein</li></ol>"
      "<p align=\"right\"><i>Tip</i> <span style=\"color:#ff0000\">red</span></p>"));
  // Without this a note stored as plain text would take the other path and the checks below would
  // fail for the wrong reason.
  ASSERT_TRUE(isStoredRichText(note));
  PdfOutput pdf(path("note.pdf"), DocumentInfo{});
  TextOutput text(path("note.txt"));
  Pages pages;
  printNote(note, {&pdf, &text, &pages});

  // simplified() turns line breaks and runs of blanks into single blanks, so this checks words,
  // list marks and order but not spacing.
  const QString read = test::toolOutput(QStringLiteral("pdftotext"), {path("note.pdf"), QStringLiteral("-")}).simplified();
  EXPECT_TRUE(read.contains(QStringLiteral(
      "Note header Learn the strong verbs first. \u2022 gehen \u2022 kommen 1. sein Tip red")))
      << read.toStdString();
  // A list item sits one indent step in, not across the page.
  const QString laidOut = test::toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path("note.pdf"), QStringLiteral("-")});
  for (const QString& l : laidOut.split(QLatin1Char('\n'))) {
    if (l.contains(QLatin1String("gehen"))) {
      EXPECT_LT(l.indexOf(QChar(u'\u2022')), 15) << l.toStdString();
    }
  }
  const QString fonts = test::toolOutput(QStringLiteral("pdffonts"), {path("note.pdf")});
  EXPECT_TRUE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains(QStringLiteral("Italic"))) << fonts.toStdString();

  QFile file(path("note.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString plain = QString::fromUtf8(file.readAll());
  for (const char16_t* line : {u"Learn the strong verbs first.", u"\u2022 gehen", u"\u2022 kommen", u"1. sein", u"Tip red"})
    EXPECT_TRUE(plain.contains(QString::fromUtf16(line))) << plain.toStdString();

  // Drawn with its colour and alignment: red ink, right of the page's middle.
  const double k = 0.1;
  // Pages are measured in thousandths of an inch: 8500 x 11000 at 0.1 gives 850 x 1100 pixels, 100
  // to the inch. The resolution set below says the same, about 3937 dots a metre.
  QImage image(qRound(8500 * k), qRound(11000 * k), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(100 / 0.0254));
  image.setDotsPerMeterY(qRound(100 / 0.0254));
  // A new QImage holds undefined pixels, which could pass for red ink.
  image.fill(Qt::white);
  {
    // The block ends the painter before the pixels are read.
    QPainter painter(&image);
    paintPage(painter, pages.pages.front(), k);
  }
  // Starts at the width, which no pixel reaches, so the first check below tells missing ink from
  // misplaced ink.
  int redLeft = image.width();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Counts strong red only: a glyph edge half blended with white, about (255, 128, 128), is
      // passed over.
      if (c.red() > 180 && c.green() < 110 && c.blue() < 110) redLeft = std::min(redLeft, x);
    }
  EXPECT_LT(redLeft, image.width()) << "no red ink";
  EXPECT_GT(redLeft, image.width() / 2) << "right-aligned";
}

TEST_F(ReportRichText, LongerThanAPageContinuesOnTheNextWithoutLosingALine) {
  QString html;
  QStringList expected;
  for (int n = 1; n <= 120; ++n) {
    // Every third line starts bold, so its text is made of two runs and must still read as one
    // line.
    html += n % 3 ? QStringLiteral("<p>line %1 of the note</p>").arg(n)
                  : QStringLiteral("<p><b>line %1</b> of the note</p>").arg(n);
    expected << QStringLiteral("line %1 of the note").arg(n);
  }
  PdfOutput pdf(path("long.pdf"), DocumentInfo{});
  TextOutput text(path("long.txt"));
  Pages pages;
  printNote(stored(html), {&pdf, &text, &pages});

  // 120 lines of 10 points need at least 16.7 inches, and the detail area is 8.656 high.
  ASSERT_GE(pages.pages.size(), 2u);
  EXPECT_EQ(joined(richTexts(pages.pages)), joined(expected));
  const PageGeometry geometry;
  for (const Page& page : pages.pages)
    for (const PageItem& i : page.items) {
      EXPECT_LE(i.rect.bottom(), geometry.detail.bottom() + 1) << i.text.toStdString();
      // Header items lie above the detail area, so they need only be on the paper; the note's
      // lines must not run up into the header.
      EXPECT_GE(i.rect.top(), i.kind == ItemKind::RichText ? geometry.detail.top() : 0) << i.text.toStdString();
    }

  // Each page of the PDF holds its own lines, in order, and together all of them.
  QStringList read;
  for (int page = 1; page <= int(pages.pages.size()); ++page) {
    // pdftotext counts pages from 1; the same number for -f and -l reads just that page.
    const QString one = test::toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                          QString::number(page), path("long.pdf"), QStringLiteral("-")});
    for (const QString& l : one.split(QLatin1Char('\n')))
      if (l.startsWith(QLatin1String("line "))) read << l.simplified();
    EXPECT_TRUE(one.contains(QStringLiteral("Note header"))) << "page " << page;
  }
  EXPECT_EQ(joined(read), joined(expected));

  QFile file(path("long.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString plain = QString::fromUtf8(file.readAll());
  // A form feed stands between pages and not after the last: three pages have two.
  EXPECT_EQ(plain.count(QLatin1Char('\f')), int(pages.pages.size()) - 1);
  QStringList written;
  // Splitting at line feeds leaves the form feed at the head of a page's first row; trimmed()
  // takes it off like any blank.
  for (const QString& l : plain.split(QLatin1Char('\n')))
    if (l.trimmed().startsWith(QLatin1String("line "))) written << l.trimmed();
  EXPECT_EQ(joined(written), joined(expected));
}

TEST_F(ReportRichText, PreviewSpoolKeepsEachLinesField) {
  QString html;
  for (int n = 1; n <= 80; ++n) html += QStringLiteral("<p><u>row %1</u></p>").arg(n);
  const QString note = stored(html);
  PageSpool spool;
  Pages pages;
  printNote(note, {&spool, &pages});
  // Must stop here on a difference, as the loop uses the spool's page numbers to index the other
  // list; the item count below guards its loop alike.
  ASSERT_EQ(spool.pageCount(), int(pages.pages.size()));
  for (int n = 0; n < spool.pageCount(); ++n) {
    const Page back = spool.page(n);
    ASSERT_EQ(back.items.size(), pages.pages[size_t(n)].items.size());
    for (size_t i = 0; i < back.items.size(); ++i) {
      const PageItem& a = pages.pages[size_t(n)].items[i];
      EXPECT_EQ(back.items[i].kind, a.kind);
      EXPECT_EQ(back.items[i].text, a.text);
      // The text alone would match even if the underline were lost, so the field and the line's
      // place in it are compared too.
      EXPECT_EQ(back.items[i].rich, a.rich);
      EXPECT_EQ(back.items[i].richTop, a.richTop);
      EXPECT_EQ(back.items[i].rect, a.rect);
    }
  }
}

TEST_F(ReportRichText, PlainStoredTextPrintsAsTypedInThePlainFace) {
  // As HTML, "<" and "&" would start markup and the line feeds would fold into a blank; here all
  // must print as typed.
  const QString note = QStringLiteral("Plain words, a < b & c\n\nafter a blank line");
  ASSERT_FALSE(isStoredRichText(note));
  PdfOutput pdf(path("plain.pdf"), DocumentInfo{});
  Pages pages;
  printNote(note, {&pdf, &pages});
  // Plain text also comes out as RichText items, and the blank line must keep its place between
  // the two others.
  EXPECT_EQ(joined(richTexts(pages.pages)), "Plain words, a < b & c\n\nafter a blank line");
  const QString read = test::toolOutput(QStringLiteral("pdftotext"), {path("plain.pdf"), QStringLiteral("-")});
  EXPECT_TRUE(read.contains(QStringLiteral("Plain words, a < b & c"))) << read.toStdString();
  const QString fonts = test::toolOutput(QStringLiteral("pdffonts"), {path("plain.pdf")});
  // The list covers the whole file, so the header's face must not be bold either.
  EXPECT_FALSE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();
}

}  // namespace
