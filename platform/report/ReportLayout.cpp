/*
 * Builds the controls of report bands, measures and wraps their texts, and writes and reads
 * finished pages. Band's methods append controls whose values are functions, called later when the
 * band is laid out. A layout asks a LayoutMeasure for lines: the font one goes through wrapText,
 * or richDocument and richLines, while the grid one counts characters and needs no font.
 * drawRichLines walks a rich document exactly as richLines does, so what was measured is what gets
 * drawn. The measuring device, the family and metrics caches, the fixed date and both measures are
 * function-local statics that last for the whole run.
 */
#include "ReportLayout.h"

#include "platform/clock/ProgramClock.h"

#include "platform/window/RichTextFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QPainter>
#include <cmath>
#include <memory>

namespace lexo::report {

namespace {

// Stand-ins with the same widths for the common Windows families.
const char* const StandIns[][3] = {
    {"Arial", "Liberation Sans", "Arimo"},
    {"Times New Roman", "Liberation Serif", "Tinos"},
    {"Courier New", "Liberation Mono", "Cousine"},
};

// A device of 1000 dots per inch, so font metrics come out in thousandths of an inch.
QImage& measureDevice() {
  // 1000 / 0.0254 is 39370.08, set as 39370 dots per metre, which comes back as 1000 dots per inch
  // once Qt rounds it. One pixel is enough because nothing is painted here.
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_ARGB32);
    i.setDotsPerMeterX(qRound(UnitsPerInch / 0.0254));
    i.setDotsPerMeterY(qRound(UnitsPerInch / 0.0254));
    return i;
  }();
  return image;
}

// Empty means the program clock decides; today() and setToday() share this one value.
std::optional<QDate>& fixedToday() {
  static std::optional<QDate> date;
  return date;
}

}  // namespace

QString resolvedFamily(const QString& name) {
  static QHash<QString, QString> cache;
  const auto it = cache.constFind(name);
  if (it != cache.constEnd()) return *it;
  QString family = name;
  if (!QFontDatabase::hasFamily(name)) {
    for (const auto& row : StandIns) {
      if (name.compare(QLatin1String(row[0]), Qt::CaseInsensitive) != 0) continue;
      // Column 0 is the wanted name and columns 1 and 2 are tried in order: with both installed,
      // "Arial" becomes Liberation Sans and not Arimo.
      for (int i = 1; i < 3; ++i)
        if (QFontDatabase::hasFamily(QLatin1String(row[i]))) {
          family = QLatin1String(row[i]);
          break;
        }
    }
  }
  cache.insert(name, family);
  return family;
}

// The size stays in points, so the device decides the length: 10 points on the measuring device
// are 10 / 72 * 1000, about 139 units.
QFont qFont(const FontSpec& spec) {
  QFont font(resolvedFamily(spec.name));
  font.setPointSizeF(spec.points);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  // Positions are exact; hinting would move glyphs to device pixels differently per output.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// With width 7 and zero padding, -42 gives "-000042": the digits are padded to 6 and the minus
// takes the seventh place. A number longer than the width keeps its digits, since padding does not
// cut. When the format is unsigned, the minus is dropped and the magnitude shown.
QString formatNumber(qint64 value, const NumberFormat& format) {
  if (value == 0 && format.blankWhenZero) return QString();
  if (!format.isSigned && value < 0) value = -value;
  // Written by hand: a report formats a number or two on every line.
  char16_t buffer[24];
  // Digits are written from the end of the buffer backwards, lowest first. A 64-bit magnitude has
  // at most 20 digits, so 24 places suffice.
  char16_t* end = buffer + 24;
  char16_t* at = end;
  // Subtracting in unsigned arithmetic also gives the right magnitude for the lowest qint64, whose
  // negation does not fit a qint64.
  quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
  // The test comes after the first digit, so 0 prints as "0" and not as nothing.
  do {
    *--at = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  QString digits(reinterpret_cast<const QChar*>(at), end - at);
  if (format.zeroPadded) digits = digits.rightJustified(format.width - (value < 0 ? 1 : 0), QLatin1Char('0'));
  return value < 0 ? QLatin1Char('-') + digits : digits;
}

// The value is stored, not called: whatever it captures by reference must live until the band is
// printed for the last time. Controls keep the order of the calls, and the shape kept from earlier
// records is dropped because it no longer matches them.
Band& Band::text(int x, int y, std::function<QString()> value, FontSpec font, Align align, int width, int height) {
  Control c;
  c.at = QRect(x, y, width, height);
  c.font = std::move(font);
  c.align = align;
  c.text = std::move(value);
  controls_.push_back(std::move(c));
  kept_.reset();
  return *this;
}

// The text is captured by value, so the caller's string may change or go away afterwards.
Band& Band::label(int x, int y, const QString& fixed, FontSpec font, Align align, int width) {
  return text(x, y, [fixed] { return fixed; }, std::move(font), align, width);
}

Band& Band::number(int x, int y, std::function<qint64()> value, NumberFormat format, FontSpec font, Align align,
                   int width) {
  return text(x, y, [value = std::move(value), format] { return formatNumber(value(), format); }, std::move(font),
              align, width);
}

// Built on text(), which has already dropped the kept shape, so changing the control just appended
// needs no second reset.
Band& Band::multiLineText(int x, int y, int width, int height, std::function<QString()> value, FontSpec font) {
  text(x, y, std::move(value), std::move(font), Align::Left, width, height);
  controls_.back().multiLine = true;
  return *this;
}

// Goes through multiLineText, so a rich text carries the multiLine flag too; its text function
// yields the stored field, not plain words.
Band& Band::richText(int x, int y, int width, int height, std::function<QString()> stored, FontSpec font) {
  multiLineText(x, y, width, height, std::move(stored), std::move(font));
  controls_.back().kind = ItemKind::RichText;
  return *this;
}

// Height is 0 and a length of 0 is stored as it stands; the band's width is not looked up here.
Band& Band::line(int x, int y, int length) {
  Control c;
  c.kind = ItemKind::Line;
  c.at = QRect(x, y, length, 0);
  controls_.push_back(std::move(c));
  kept_.reset();
  return *this;
}

Band& Band::box(int x, int y, int width, int height, int fill, bool border) {
  Control c;
  c.kind = ItemKind::Box;
  c.at = QRect(x, y, width, height);
  c.fill = fill;
  c.border = border;
  controls_.push_back(std::move(c));
  kept_.reset();
  return *this;
}

Band& Band::picture(int x, int y, int width, int height, std::function<QString()> localPath) {
  Control c;
  c.kind = ItemKind::Picture;
  c.at = QRect(x, y, width, height);
  c.picture = std::move(localPath);
  controls_.push_back(std::move(c));
  kept_.reset();
  return *this;
}

// The rectangle holds just the position, with no width or height. The label is captured by value
// and sits in text, like the words of other controls.
Band& Band::check(int x, int y, std::function<bool()> value, const QString& label, FontSpec font) {
  Control c;
  c.kind = ItemKind::Check;
  c.at = QRect(x, y, 0, 0);
  c.font = std::move(font);
  c.checked = std::move(value);
  c.text = [label] { return label; };
  controls_.push_back(std::move(c));
  kept_.reset();
  return *this;
}

Band& Band::radio(int x, int y, std::function<bool()> value, const QString& label, FontSpec font) {
  check(x, y, std::move(value), label, std::move(font));
  controls_.back().kind = ItemKind::Radio;
  return *this;
}

// The order and the integer widths written here are the stream's format: operator>> reads the same
// sequence, so a change to one needs the same change in the other.
QDataStream& operator<<(QDataStream& out, const Page& page) {
  out << qint32(page.number) << page.paper << qint32(page.left) << quint32(page.items.size());
  // Points into page.items, which stays unchanged during the loop. It is null for the first item,
  // so that item writes its field even when it is empty. Three lines of one field write the flags
  // false, true, true and the field once.
  const QString* previousRich = nullptr;
  for (const PageItem& i : page.items) {
    out << qint8(i.kind) << i.rect << qint32(i.baseline) << i.text << i.font.name << i.font.points << i.font.bold
        << i.font.italic << qint32(i.fill) << i.border << i.checked << qint32(i.band) << qint32(i.bandTop)
        << qint32(i.blockTop) << qint32(i.line) << qint32(i.richTop);
    // The lines of one rich text share its field: it is written once for all of them.
    const bool same = previousRich && *previousRich == i.rich;
    out << same;
    if (!same) out << i.rich;
    previousRich = &i.rich;
  }
  return out;
}

// Replaces whatever the page held in the fields it reads. Fixed-width temporaries match what was
// written, whatever the size of int.
QDataStream& operator>>(QDataStream& in, Page& page) {
  qint32 number = 0;
  quint32 count = 0;
  qint32 left = 0;
  in >> number >> page.paper >> left >> count;
  page.left = left;
  page.number = number;
  page.items.clear();
  // The status is tested before each item, so a stream that ends early stops the loop instead of
  // running on to the stored count. The item that hit the end is still appended; the stream's
  // status tells the caller.
  for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
    PageItem i;
    qint8 kind = 0;
    qint32 baseline = 0, fill = 0, band = 0, bandTop = 0, blockTop = 0, line = 0, richTop = 0;
    bool sameRich = false;
    in >> kind >> i.rect >> baseline >> i.text >> i.font.name >> i.font.points >> i.font.bold >> i.font.italic >> fill >>
        i.border >> i.checked >> band >> bandTop >> blockTop >> line >> richTop >> sameRich;
    // The copy shares the previous item's string data, so the lines of a long field do not hold it
    // once per line.
    if (sameRich && !page.items.empty())
      i.rich = page.items.back().rich;
    else if (!sameRich)
      in >> i.rich;
    i.richTop = richTop;
    i.kind = ItemKind(kind);
    i.baseline = baseline;
    i.fill = fill;
    i.band = band;
    i.bandTop = bandTop;
    i.blockTop = blockTop;
    i.line = line;
    page.items.push_back(std::move(i));
  }
  return in;
}

// The returned reference stays valid for the run: entries are held by pointer and not removed, so
// growth of the vector does not move them. Fonts are compared by the whole spec, so bold and plain
// Arial have separate entries.
const TextMetrics& metricsOf(const FontSpec& font) {
  struct Entry {
    FontSpec spec;
    std::unique_ptr<QFontMetricsF> metrics;
    TextMetrics text;
  };
  static std::vector<std::unique_ptr<Entry>> cache;
  for (const auto& e : cache)
    if (e->spec == font) return e->text;
  auto e = std::make_unique<Entry>();
  e->spec = font;
  e->metrics = std::make_unique<QFontMetricsF>(qFont(font), &measureDevice());
  QFontMetricsF* m = e->metrics.get();
  e->text.ascent = m->ascent();
  e->text.lineSpacing = m->lineSpacing();
  // Captures the bare pointer to the metrics, which the same entry owns; both must stay together.
  e->text.width = [m](const QString& s) { return m->horizontalAdvance(s); };
  cache.push_back(std::move(e));
  return cache.back()->text;
}

// Words are added while the line with the next word still fits; otherwise the line is closed and
// the word starts a new one. A width of 0 or less turns wrapping off, leaving line breaks alone to
// split. Empty text gives one empty line.
std::vector<QString> wrapText(const QString& text, const FontSpec& font, int width) {
  const TextMetrics& m = metricsOf(font);
  std::vector<QString> lines;
  const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    QString current;
    const QStringList words = paragraph.split(QLatin1Char(' '));
    for (int w = 0; w < words.size(); ++w) {
      QString word = words[w];
      // Splitting at single blanks gives empty words for repeated or leading blanks. Joining with
      // a blank from the second word on restores them: " a" splits into "" and "a" and becomes "
      // a" again.
      const QString candidate = current.isEmpty() && w == 0 ? word : current + QLatin1Char(' ') + word;
      if (width <= 0 || m.width(candidate) <= width) {
        current = candidate;
        continue;
      }
      if (!current.isEmpty()) lines.push_back(current);
      // A word wider than the line is broken between characters.
      while (width > 0 && word.size() > 1 && m.width(word) > width) {
        int cut = 1;
        while (cut < word.size() && m.width(word.left(cut + 1)) <= width) ++cut;
        // A cut after the first half of a surrogate pair moves back by one, so the pair goes whole
        // to the next line. The std::max below still takes at least one unit, so the loop ends.
        if (cut < word.size() && word[cut - 1].isHighSurrogate()) --cut;
        lines.push_back(word.left(std::max(cut, 1)));
        word = word.mid(std::max(cut, 1));
      }
      current = word;
    }
    lines.push_back(current);
  }
  while (lines.size() > 1 && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

// Follows the same steps as wrapText with a character count in place of font widths. With 10
// columns "hello wonderful" counts 5 + 1 + 9 = 15, so it becomes two lines; with 5 columns
// "abcdefghijkl" becomes "abcde", "fghij" and "kl".
std::vector<QString> wrapByCharacters(const QString& text, int columns) {
  std::vector<QString> lines;
  const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    QString current;
    const QStringList words = paragraph.split(QLatin1Char(' '));
    for (int w = 0; w < words.size(); ++w) {
      QString word = words[w];
      const qsizetype joined = current.isEmpty() && w == 0 ? word.size() : current.size() + 1 + word.size();
      // Taking this branch for columns of 0 or less also keeps the breaking loop below from
      // running with a cut of 0.
      if (columns <= 0 || joined <= columns) {
        if (!(current.isEmpty() && w == 0)) current += QLatin1Char(' ');
        current += word;
        continue;
      }
      if (!current.isEmpty()) lines.push_back(current);
      // A word longer than the line is broken between characters (never inside a surrogate pair).
      while (word.size() > columns) {
        int cut = columns;
        if (word[cut - 1].isHighSurrogate() && cut > 1) --cut;
        lines.push_back(word.left(cut));
        word = word.mid(cut);
      }
      current = word;
    }
    lines.push_back(current);
  }
  while (lines.size() > 1 && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

namespace {

// Marks a paragraph that was a list item: its indent counts as the list's in the plain text.
constexpr int WasListItem = QTextFormat::UserProperty + 1;

// The lines draw themselves (a list's bullets and numbers, which the document's layout would
// paint apart, as shapes a PDF reader cannot read): each list item becomes a paragraph led by
// its bullet or number as text, hanging in the list's margin.
void writeListMarkersAsText(QTextDocument& document) {
  // Markers are gathered in a first pass because a number depends on the items still in the list:
  // removing the first item while walking would make the second one read as number 1.
  std::vector<std::pair<QTextBlock, QString>> items;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextList* list = block.textList();
    if (!list) continue;
    QString marker;
    switch (list->format().style()) {
      case QTextListFormat::ListDisc: marker = QStringLiteral("\u2022"); break;
      case QTextListFormat::ListCircle: marker = QStringLiteral("\u25E6"); break;
      case QTextListFormat::ListSquare: marker = QStringLiteral("\u25AA"); break;
      default: marker = list->itemText(block); break;  // numbered before any item leaves its list
    }
    items.emplace_back(block, marker + QLatin1Char(' '));
  }
  for (auto& [block, marker] : items) {
    block.textList()->remove(block);  // the paragraph takes the list's indent
    QTextCursor cursor(block);
    QTextCharFormat format = block.charFormat();
    // The marker takes the look of the paragraph's text, but an underline or background meant for
    // the words must not run under the bullet.
    format.clearProperty(QTextFormat::TextUnderlineStyle);
    format.clearProperty(QTextFormat::FontUnderline);
    format.clearBackground();
    // Attributes the format leaves open come from the document's default font, so the marker is
    // measured in the font it is drawn with. The default font must therefore be set before this
    // function runs.
    const QFont font = format.font().resolve(document.defaultFont());
    QTextBlockFormat paragraph = block.blockFormat();
    // The negative first-line indent equals the marker's width: the marker hangs to the left and
    // the words of the first line start where further lines do.
    paragraph.setTextIndent(-QFontMetricsF(font, &measureDevice()).horizontalAdvance(marker));
    paragraph.setProperty(WasListItem, true);
    cursor.setBlockFormat(paragraph);
    cursor.insertText(marker, format);
  }
}

// Calls visit(line, layout, top) for every line of the document, top to bottom, with the line's
// top as the report counts it (the first line's at 0).
template <typename Visit>
void forEachLine(const QTextDocument& document, Visit visit) {
  // The first visible line counts as 0 wherever the layout puts it; later tops are rounded down to
  // whole units. The visitor gets the block, its layout, the line, the line's index in the block
  // and the top, and returns false to stop the walk.
  bool first = true;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (!layout || !block.isVisible()) continue;
    for (int n = 0; n < layout->lineCount(); ++n) {
      const QTextLine line = layout->lineAt(n);
      const int top = first ? 0 : int(std::floor(layout->position().y() + line.y()));
      first = false;
      if (!visit(block, *layout, line, n, top)) return;
    }
  }
}

}  // namespace

// The order matters: the font is set before the markers are measured, and the markers are in the
// text before it is wrapped. The margin is set to 0 because Qt's default one would shift and
// narrow the lines. A width of 0 or less means no wrapping.
std::unique_ptr<QTextDocument> richDocument(const QString& stored, const FontSpec& font, int width) {
  auto document = std::make_unique<QTextDocument>();
  // Laid out for the measuring device, so the document's lengths are thousandths of an inch and
  // the same on every output (which scale it).
  document->documentLayout()->setPaintDevice(&measureDevice());
  document->setDefaultFont(qFont(font));
  document->setDocumentMargin(0);
  readStoredRichText(*document, stored);
  writeListMarkersAsText(*document);
  document->setTextWidth(width > 0 ? width : -1);
  document->size();  // the whole layout now, so a line's slice draws at once
  return document;
}

std::vector<RichLine> richLines(const QTextDocument& document) {
  // Asking for the size finishes the layout, which a long document otherwise does piece by piece.
  const int end = int(std::ceil(document.size().height()));
  std::vector<RichLine> lines;
  forEachLine(document, [&](const QTextBlock& block, const QTextLayout&, const QTextLine& line, int n, int top) {
    const QTextBlockFormat format = block.blockFormat();
    // Two blanks per indent level for a list item, four for other paragraphs. An item at level 1
    // starts its marker after 2 blanks, and its further lines get 4.
    const int blanks = format.indent() * (format.hasProperty(WasListItem) ? 2 : 4);
    RichLine r;
    r.top = top;
    r.ascent = int(std::lround(line.ascent()));
    QString words = block.text().mid(line.textStart(), line.textLength());
    words.remove(QChar::LineSeparator);
    while (words.endsWith(QLatin1Char(' '))) words.chop(1);
    // A list item's further lines line up under its words, past the bullet or number.
    const int lead = n > 0 && format.hasProperty(WasListItem) ? blanks + 2 : blanks;
    // A line without words keeps its place and height but gets no padding blanks.
    if (!words.isEmpty()) r.text = QString(lead, QLatin1Char(' ')) + words;
    lines.push_back(std::move(r));
    return true;
  });
  // Each line reaches down to the next, so together they cover the document.
  for (size_t n = 0; n < lines.size(); ++n) {
    // Lines with tops 0, 160 and 320 in a document 480 high get a height of 160 each. The last
    // line is at least 1 high, and a next line that starts further up gives 0 instead of a
    // negative height.
    const int next = n + 1 < lines.size() ? lines[n + 1].top : std::max(end, lines[n].top + 1);
    lines[n].height = std::max(next - lines[n].top, 0);
  }
  return lines;
}

// With line tops 0, 160 and 320, the slice from 160 with height 160 draws just the middle line,
// because the slice's end is exclusive. Lines are drawn at their place in the document: moving the
// slice to its place on the page is up to the painter's transform.
void drawRichLines(QPainter& painter, const QTextDocument& document, int top, int height) {
  forEachLine(document, [&](const QTextBlock&, const QTextLayout& layout, const QTextLine& line, int, int lineTop) {
    if (lineTop >= top + height) return false;
    if (lineTop >= top) line.draw(&painter, layout.position());
    return true;
  });
}

namespace {

class FontMeasure : public LayoutMeasure {
 public:
  const TextMetrics& metrics(const FontSpec& font) const override { return metricsOf(font); }
  std::vector<QString> wrap(const QString& text, const FontSpec& font, int width) const override {
    return wrapText(text, font, width);
  }
  std::vector<RichLine> richLines(const QString& stored, const FontSpec& font, int width) const override {
    // The qualifier is needed because this method hides the free function of the same name. The
    // temporary document lives until the call returns, and the lines hold their own strings.
    return report::richLines(*richDocument(stored, font, width));
  }
};

// The grid measures without any font: the plain text never loads one.
class GridMeasure : public LayoutMeasure {
 public:
  GridMeasure() {
    const double column = double(UnitsPerInch) / grid_.columnsPerInch;
    metrics_.lineSpacing = double(UnitsPerInch) / grid_.rowsPerInch;
    metrics_.ascent = metrics_.lineSpacing * 0.75;
    metrics_.width = [column](const QString& s) { return double(s.size()) * column; };
  }
  const TextMetrics& metrics(const FontSpec&) const override { return metrics_; }
  std::vector<QString> wrap(const QString& text, const FontSpec&, int width) const override {
    // A narrow width still gets one column: 50 units hold 0.6 of a column, which cuts to 0, and 0
    // would mean no wrapping.
    return wrapByCharacters(text, width > 0 ? std::max(grid_.columns(width), 1) : 0);
  }
  std::vector<RichLine> richLines(const QString& stored, const FontSpec&, int width) const override {
    // The field's paragraphs as plain words, list items led by their bullet or number, wrapped by
    // characters; every line one row.
    QTextDocument document;
    readStoredRichText(document, stored);
    const int columns = width > 0 ? std::max(grid_.columns(width), 1) : 0;
    std::vector<RichLine> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      if (!block.isVisible()) continue;
      QString words = block.text();
      // A soft line break inside a paragraph becomes a newline, at which wrapByCharacters starts a
      // new line.
      words.replace(QChar::LineSeparator, QLatin1Char('\n'));
      int blanks = block.blockFormat().indent() * 4;
      int hanging = 0;
      if (const QTextList* list = block.textList()) {
        QString marker;
        switch (list->format().style()) {
          case QTextListFormat::ListDisc: marker = QStringLiteral("\u2022"); break;
          case QTextListFormat::ListCircle: marker = QStringLiteral("\u25E6"); break;
          case QTextListFormat::ListSquare: marker = QStringLiteral("\u25AA"); break;
          default: marker = list->itemText(block); break;
        }
        words = marker + QLatin1Char(' ') + words;
        blanks = list->format().indent() * 2;
        hanging = 2;  // further lines line up under the words, past the bullet or number
      }
      // Room is what remains after the indent. With 40 columns, a level 1 item has 2 blanks and
      // hangs by 2, leaving 36: its first line, marker included, ends by column 38 and further
      // lines by column 40.
      const int room = columns > 0 ? std::max(columns - blanks - hanging, 1) : 0;
      const std::vector<QString> wrapped = wrapByCharacters(words, room);
      for (size_t n = 0; n < wrapped.size(); ++n) {
        RichLine r;
        QString text = wrapped[n];
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        if (!text.isEmpty()) r.text = QString(n > 0 ? blanks + hanging : blanks, QLatin1Char(' ')) + text;
        lines.push_back(std::move(r));
      }
    }
    for (size_t n = 0; n < lines.size(); ++n) {
      lines[n].top = grid_.rowTop(int(n));
      // Heights are differences of rounded tops (0, 167, 333, 500 give 167, 166, 167), so rounding
      // does not add up down a long field and the rows leave no gaps.
      lines[n].height = grid_.rowTop(int(n) + 1) - lines[n].top;
      lines[n].ascent = int(std::lround(metrics_.ascent));
    }
    return lines;
  }
  const CharacterGrid* grid() const override { return &grid_; }

 private:
  CharacterGrid grid_;
  TextMetrics metrics_;
};

}  // namespace

// One shared object, made on first use; sinks may keep the reference for the whole run.
const LayoutMeasure& fontMeasure() {
  static const FontMeasure measure;
  return measure;
}

const LayoutMeasure& gridMeasure() {
  static const GridMeasure measure;
  return measure;
}

QDate today() { return fixedToday() ? *fixedToday() : ProgramClock::instance().today(); }
// An empty date returns today() to the program clock.
void setToday(std::optional<QDate> date) { fixedToday() = date; }
QString shortDate(const QDate& date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

}  // namespace lexo::report
