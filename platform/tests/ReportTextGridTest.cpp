// The plain-text output lays its pages out on its own character grid (12 columns and 6 rows an
// inch), measuring no font: texts start at their column, right-aligned and centred texts are
// placed by characters, wrapped texts wrap by characters and continue on the next page, stacked
// wrapped texts keep apart, and a long list breaks into pages at the grid's rows per page with
// the header first and "Page n" on the last row; the file replaces an older one only when the
// report finished.
#include "platform/report/ReportComposer.h"
#include "platform/report/ReportOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lexo::report;

namespace {

// Keeps every page as the text output writes it, laid out on the text's grid.
class GridPages : public PageSink {
 public:
  bool addPage(const Page& page) override {
    pages.push_back(TextOutput::pageLines(page));
    return true;
  }
  const LayoutMeasure& measure() const override { return gridMeasure(); }
  std::vector<QStringList> pages;
};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

std::string shown(const QStringList& lines) { return ('\n' + lines.join(QLatin1Char('\n')) + '\n').toStdString(); }

TEST(ReportTextGrid, PlacesTextsByCharacters) {
  // The detail area starts 10 thousandths right of the page's first column (750 against 740).
  struct Case {
    const char* what;
    std::function<void(Band&)> declare;
    QStringList expected;
  } cases[] = {
      {"left text at the first column", [](Band& b) { b.label(0, 0, QStringLiteral("abc")); }, {QStringLiteral("abc")}},
      {"left text one inch in: 12 columns", [](Band& b) { b.label(1000, 0, QStringLiteral("abc")); },
       {blanks(12) + QStringLiteral("abc")}},
      {"right-aligned number ends at its box's last column (86)",
       [](Band& b) { b.number(6771, 10, [] { return qint64(42); }, NumberFormat{}, arial(8), Align::Right, 417); },
       {blanks(84) + QStringLiteral("42")}},
      {"centred in columns 0..84", [](Band& b) { b.label(0, 0, QStringLiteral("Title"), arial(14, Bold), Align::Center, 7031); },
       {blanks(39) + QStringLiteral("Title")}},
      {"wrapped by whole words at 12 columns",
       [](Band& b) { b.multiLineText(0, 0, 1000, 146, [] { return QStringLiteral("aaaa bbbb cccc dddd"); }); },
       {QStringLiteral("aaaa bbbb"), QStringLiteral("cccc dddd")}},
      {"a word longer than the line broken at 12 characters",
       [](Band& b) { b.multiLineText(0, 0, 1000, 146, [] { return QStringLiteral("abcdefghijklmnopq"); }); },
       {QStringLiteral("abcdefghijkl"), QStringLiteral("mnopq")}},
      {"a text stops one blank before the next on its row",
       [](Band& b) { b.label(0, 0, QStringLiteral("abcdefghij")).label(500, 0, QStringLiteral("XYZ")); },
       {QStringLiteral("abcde XYZ")}},
      {"a line under a text takes the row below it",
       [](Band& b) { b.label(10, 10, QStringLiteral("word")).line(0, 208); },
       {QStringLiteral("word"), QString(86, QLatin1Char('-'))}},
      {"stacked wrapped texts each push down what lies below them",
       [](Band& b) {
         b.multiLineText(0, 0, 1000, 146, [] { return QStringLiteral("aaaa bbbb cccc"); })
             .multiLineText(0, 167, 1000, 146, [] { return QStringLiteral("dddd eeee ffff"); })
             .multiLineText(0, 334, 1000, 146, [] { return QStringLiteral("gggg"); });
       },
       {QStringLiteral("aaaa bbbb"), QStringLiteral("cccc"), QStringLiteral("dddd eeee"), QStringLiteral("ffff"),
        QStringLiteral("gggg")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Band band(219);
    c.declare(band);
    GridPages sink;
    ReportComposer composer(PageGeometry{}, nullptr, nullptr, sink);
    ASSERT_TRUE(composer.print(band));
    ASSERT_TRUE(composer.finish());
    ASSERT_EQ(sink.pages.size(), 1u);
    EXPECT_EQ(shown(sink.pages[0]), shown(c.expected));
  }
}

TEST(ReportTextGrid, WrappedTextContinuesOnTheNextPageAtTheGridsLastRow) {
  // 120 words of 4 letters, two a line of 12 columns: 60 rows, more than the 51 of a page.
  QStringList words;
  for (int n = 1; n <= 120; ++n) words << QStringLiteral("w%1").arg(n, 3, 10, QLatin1Char('0'));
  Band detail(300);
  detail.multiLineText(0, 0, 1000, 146, [&] { return words.join(QLatin1Char(' ')); });
  GridPages sink;
  ReportComposer composer(PageGeometry{}, nullptr, nullptr, sink);
  ASSERT_TRUE(composer.print(detail));
  ASSERT_TRUE(composer.finish());
  ASSERT_EQ(sink.pages.size(), 2u);
  // 8656 thousandths of detail area hold 51 whole rows of a sixth of an inch.
  EXPECT_EQ(sink.pages[0].size(), 51);
  EXPECT_EQ(sink.pages[0].first(), QLatin1String("w001 w002"));
  EXPECT_EQ(sink.pages[0].last(), QLatin1String("w101 w102"));
  EXPECT_EQ(sink.pages[1].first(), QLatin1String("w103 w104"));
  QStringList all;
  for (const QStringList& page : sink.pages)
    for (const QString& line : page) {
      EXPECT_LE(line.size(), 12) << line.toStdString();
      all << line;
    }
  EXPECT_EQ(all.join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));
}

TEST(ReportTextGrid, LongListBreaksIntoPagesWithHeaderFirstAndPageNumberOnTheLastRow) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.txt"));
  int current = 0;
  Band header(300, 7208);
  header.label(0, 0, QStringLiteral("Word list"));
  Band footer(219, 7208);
  Band detail(219);
  detail.text(10, 10, [&] { return QStringLiteral("word %1").arg(current); }).line(0, 208);
  TextOutput text(path);
  ASSERT_TRUE(text.begin());
  ReportComposer composer(PageGeometry{}, &header, &footer, text);
  footer.text(0, 0, [&] { return QStringLiteral("Page %1").arg(composer.pageNumber()); }, arial(8), Align::Right, 7208);
  for (current = 1; current <= 60; ++current) ASSERT_TRUE(composer.print(detail));
  ASSERT_TRUE(composer.finish());
  ASSERT_TRUE(text.finish());

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList pages = QString::fromUtf8(file.readAll()).split(QLatin1Char('\f'));
  // A word and its rule take two rows: 25 words fill the 51 rows of a page's detail area.
  const int wordsOn[] = {25, 25, 10};
  ASSERT_EQ(pages.size(), 3);
  int word = 0;
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p + 1);
    QStringList lines = pages[p].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.takeLast(), QString());  // every line ends with a line feed
    ASSERT_EQ(lines.size(), 1 + 2 * wordsOn[p] + 1) << shown(lines);
    EXPECT_EQ(lines.first(), QLatin1String("Word list"));
    // "Page n" ends at the footer's last column, 86.
    EXPECT_EQ(lines.last(), blanks(80) + QStringLiteral("Page %1").arg(p + 1));
    for (int n = 0; n < wordsOn[p]; ++n) {
      EXPECT_EQ(lines[1 + 2 * n], QStringLiteral("word %1").arg(++word));
      EXPECT_EQ(lines[2 + 2 * n], QString(86, QLatin1Char('-')));
    }
  }
  EXPECT_EQ(word, 60);
}

// A band printed record after record keeps its shape on the grid; what it lays out must be what a
// band declared afresh for that record lays out, whichever texts are empty, at any width, and
// after a control is added.
TEST(ReportTextGrid, ABandReusedForManyRecordsLaysOutAsAFreshOne) {
  struct Words {
    QString number, left, right, counter;
  };
  const auto declare = [](Band& b, const Words* w) {
    b.text(10, 10, [w] { return w->number; }, arial(8, Bold))
        .text(281, 10, [w] { return w->left; }, arial(8))
        .text(2448, 250, [w] { return w->right; }, arial(8), Align::Center, 1500)
        .line(0, 180)
        .text(6771, 10, [w] { return w->counter; }, arial(8), Align::Right, 417)
        .box(0, 400, 2000, 300, 200);
  };
  const auto same = [](const ReportComposer::Laid& a, const ReportComposer::Laid& b) {
    if (a.height != b.height || a.items.size() != b.items.size()) return false;
    for (size_t i = 0; i < a.items.size(); ++i) {
      const PageItem &x = a.items[i], &y = b.items[i];
      if (x.kind != y.kind || x.rect != y.rect || x.text != y.text || x.align != y.align || x.baseline != y.baseline ||
          x.blockTop != y.blockTop || x.line != y.line || x.fill != y.fill)
        return false;
    }
    return true;
  };
  const QString many = QStringLiteral("a longer text than the others");
  const struct Case {
    const char* what;
    Words words;
    int width;
  } cases[] = {
      {"every text", {"1", "Hund", "dog", "1"}, 7198},
      {"again, other words", {"2", many, "cat", "2"}, 7198},
      {"the first text empty", {"", "Katze", "cat", "3"}, 7198},
      {"a middle text empty: the line stays on its row", {"4", "", "bird", "4"}, 7198},
      {"the lowest text empty", {"5", "Maus", "", "5"}, 7198},
      {"every text empty", {"", "", "", ""}, 7198},
      {"back to every text", {"7", "Pferd", "horse", "7"}, 7198},
      {"a narrower band", {"8", "Kuh", "cow", "8"}, 3000},
      {"a blank is not empty", {" ", "Kuh", "cow", " "}, 7198},
  };
  Words current;
  Band reused(219);
  declare(reused, &current);
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (round ? " (after a line was added)" : ""));
      current = c.words;
      Band fresh(219);
      declare(fresh, &current);
      if (round) fresh.line(500, 600, 1000);
      ReportComposer::Laid kept, anew;
      ReportComposer::layOut(reused, c.width, gridMeasure(), kept);
      ReportComposer::layOut(fresh, c.width, gridMeasure(), anew);
      EXPECT_TRUE(same(kept, anew));
      // A copy of the band lays out alike too.
      const Band copy = reused;
      EXPECT_TRUE(same(ReportComposer::layOut(copy, c.width, gridMeasure()), anew));
    }
    reused.line(500, 600, 1000);
  }
}

}  // namespace

namespace {

// The text file is written beside its target and put in place only when the report finished:
// an abandoned report leaves no file and an older file of that name as it was.
TEST(ReportTextFile, ReplacedOnlyWhenFinished) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.txt"));
  auto readBack = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
  };
  auto write = [&](const QString& word, bool finish) {
    TextOutput text(path);
    if (!text.begin()) return false;
    Band band(219);
    band.label(0, 0, word);
    ReportComposer composer(PageGeometry{}, nullptr, nullptr, text);
    if (!composer.print(band) || !composer.finish()) return false;
    if (finish) return text.finish();
    text.abandon();
    return true;
  };
  ASSERT_TRUE(write(QStringLiteral("abandoned"), false));
  EXPECT_EQ(readBack(), QStringLiteral("<none>"));
  ASSERT_TRUE(write(QStringLiteral("first"), true));
  EXPECT_EQ(readBack(), QStringLiteral("first\n"));
  ASSERT_TRUE(write(QStringLiteral("second"), false));
  EXPECT_EQ(readBack(), QStringLiteral("first\n"));
  ASSERT_TRUE(write(QStringLiteral("third"), true));
  EXPECT_EQ(readBack(), QStringLiteral("third\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.txt")});
  EXPECT_TRUE(QFileInfo(path).permissions() & QFile::ReadOther);

  TextOutput nowhere(dir.filePath(QStringLiteral("no such folder/list.txt")));
  EXPECT_FALSE(nowhere.begin());
  EXPECT_FALSE(nowhere.error().isEmpty());
}

}  // namespace
