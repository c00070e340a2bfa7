// The report engine's page model: bands of controls declared once by a report, laid out on
// pages as items in thousandths of an inch.
//
// A report declares its page header, footer and detail bands as data (positions, fonts, where
// each value comes from); the engine evaluates a band when it is printed and turns it into page
// items, which every output (PDF, printer, preview, plain text) draws the same way.  All lengths
// are thousandths of an inch from the top-left corner of the page or band.
#pragma once

#include <QDataStream>
#include <QDate>
#include <QFont>
#include <QRect>
#include <QString>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextDocument;

namespace lexo::report {

constexpr int UnitsPerInch = 1000;

enum Style : unsigned { Plain = 0, Bold = 1, Italic = 2 };

struct FontSpec {
  QString name = QStringLiteral("Arial");
  double points = 10;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontSpec&) const = default;
};

inline FontSpec arial(double points, unsigned style = Plain) {
  return FontSpec{QStringLiteral("Arial"), points, (style & Bold) != 0, (style & Italic) != 0};
}

// The font family that stands for a name: the name itself where installed, else a metrically
// compatible family (Arial, Times New Roman and Courier New have such stand-ins).
QString resolvedFamily(const QString& name);
// The font at its point size (for a device of any resolution).
QFont qFont(const FontSpec& spec);

// Number pictures: width in characters, leading zeros up to the width ("fixed digits"), blank
// when the value is 0, a leading minus when negative (signed).
struct NumberFormat {
  int width = 7;
  bool zeroPadded = false;
  bool blankWhenZero = false;
  bool isSigned = true;
};
QString formatNumber(qint64 value, const NumberFormat& format);

enum class Align { Left, Center, Right };

enum class ItemKind : qint8 { Text, Line, Box, Picture, Check, Radio, RichText };

// One control of a band, as the report declares it.
struct Control {
  ItemKind kind = ItemKind::Text;
  QRect at;  // x, y, width, height in the band; width 0: as wide as the text
  FontSpec font;
  Align align = Align::Left;
  bool multiLine = false;      // wraps within the width and makes the band grow (rich texts always)
  int fill = -1;               // box fill as a grey level 0 (black) .. 255 (white); -1 none
  bool border = true;          // box border
  std::function<QString()> text;       // texts, numbers, labels of check boxes and radios; a rich
                                       // text's stored field
  std::function<bool()> checked;       // check boxes and radios
  std::function<QString()> picture;    // local path of a picture
};

class ReportComposer;

class Band {
 public:
  explicit Band(int height = 0, int width = 0) : height_(height), width_(width) {}

  Band& text(int x, int y, std::function<QString()> value, FontSpec font = {}, Align align = Align::Left,
             int width = 0, int height = 0);
  Band& label(int x, int y, const QString& fixed, FontSpec font = {}, Align align = Align::Left, int width = 0);
  Band& number(int x, int y, std::function<qint64()> value, NumberFormat format, FontSpec font = {},
               Align align = Align::Left, int width = 0);
  // A text that wraps within the width, breaking across pages when the band does not fit.
  Band& multiLineText(int x, int y, int width, int height, std::function<QString()> value, FontSpec font = {});
  // A stored rich-text field (or plain text) drawn with its formatting: laid out at the width,
  // growing the band and breaking across pages between its lines like a multi-line text.
  Band& richText(int x, int y, int width, int height, std::function<QString()> stored, FontSpec font = {});
  // A horizontal line; length 0 runs across the band.
  Band& line(int x, int y, int length = 0);
  Band& box(int x, int y, int width, int height, int fill = -1, bool border = true);
  Band& picture(int x, int y, int width, int height, std::function<QString()> localPath);
  Band& check(int x, int y, std::function<bool()> value, const QString& label, FontSpec font = {});
  Band& radio(int x, int y, std::function<bool()> value, const QString& label, FontSpec font = {});

  int height() const { return height_; }
  int width() const { return width_; }
  const std::vector<Control>& controls() const { return controls_; }

 private:
  friend class ReportComposer;
  int height_;
  int width_;
  std::vector<Control> controls_;
  // What the composer keeps of the band between records (its shapes on the text grid); dropped
  // whenever a control is added or changed.
  mutable std::shared_ptr<void> kept_;
};

// One item on a page, in page coordinates, with everything an output needs to draw it.
struct PageItem {
  ItemKind kind = ItemKind::Text;
  QRect rect;         // texts: the text's box after alignment (width 0 when left-aligned: not measured);
                      // on a character grid the control's box, the text aligned in it by characters
  Align align = Align::Left;  // on a character grid: how the text sits in rect
  int baseline = 0;   // texts: the baseline's y
  QString text;       // texts, labels, a rich text line's plain words; pictures: the local path
  FontSpec font;
  int fill = -1;
  bool border = true;
  bool checked = false;
  // Where the item sits for the plain-text output: the band on the page, the band's top, and
  // the line within a wrapped text (its first line's top is blockTop).
  int band = 0;
  int bandTop = 0;
  int blockTop = 0;
  int line = 0;
  // A rich text's line: the whole stored field it belongs to and the line's top in that field's
  // laid-out document.  The line draws the slice [richTop, richTop + rect.height) of the
  // document, so the lines of one field tile it without gaps wherever the pages split it.
  QString rich;
  int richTop = 0;
};

struct Page {
  int number = 1;
  QSize paper{8500, 11000};
  int left = 0;  // the left edge of the printed area (the plain text's first column)
  bool onGrid = false;  // laid out on the plain text's character grid
  std::vector<PageItem> items;
};

QDataStream& operator<<(QDataStream& out, const Page& page);
QDataStream& operator>>(QDataStream& in, Page& page);

// Text measurement in thousandths of an inch.
struct TextMetrics {
  double ascent = 0;
  double lineSpacing = 0;
  std::function<double(const QString&)> width;
};
const TextMetrics& metricsOf(const FontSpec& font);
// A text wrapped into lines no wider than width (words kept whole where they fit).
std::vector<QString> wrapText(const QString& text, const FontSpec& font, int width);
// The same by characters: lines of at most columns characters.
std::vector<QString> wrapByCharacters(const QString& text, int columns);

// A stored rich-text field laid out at a width in thousandths of an inch (the control's font is
// the default), the one layout that the composer measures and every output draws.
std::unique_ptr<QTextDocument> richDocument(const QString& stored, const FontSpec& font, int width);
// The lines of a laid-out document, top to bottom: each runs to the next one's top (the last to
// the document's end); text is the line's plain words, a list item's first line led by its
// bullet or number.
struct RichLine {
  int top = 0;
  int height = 0;
  int ascent = 0;
  QString text;
};
std::vector<RichLine> richLines(const QTextDocument& document);
// Draws the lines of the document whose tops (as richLines counts them) lie in [top, top + height),
// in the document's units: only whole lines, so no line's text is written twice into a PDF.
void drawRichLines(QPainter& painter, const QTextDocument& document, int top, int height);

// The plain text's character grid: every character one column, every line one row.
struct CharacterGrid {
  int columnsPerInch = 12;
  int rowsPerInch = 6;
  // The row holding a position y (thousandths of an inch), and the top of a row.
  int row(int y) const { return rounded(qint64(y) * rowsPerInch, UnitsPerInch); }
  int rowTop(int row) const { return rounded(qint64(row) * UnitsPerInch, rowsPerInch); }
  int column(int x) const { return rounded(qint64(x) * columnsPerInch, UnitsPerInch); }
  // n / d to the nearest whole number, halves away from zero.
  static int rounded(qint64 n, qint64 d) { return int(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d))); }
  // The whole columns of a width.
  int columns(int width) const { return int(double(width) * columnsPerInch / UnitsPerInch + 1e-9); }
};

// How an output measures what it prints: by the fonts on paper (PDF, printer, preview), by
// characters on the plain text's grid.  The composer lays pages out with its sink's measure.
class LayoutMeasure {
 public:
  virtual ~LayoutMeasure() = default;
  virtual const TextMetrics& metrics(const FontSpec& font) const = 0;
  virtual std::vector<QString> wrap(const QString& text, const FontSpec& font, int width) const = 0;
  // A stored rich-text field's lines at a width.
  virtual std::vector<RichLine> richLines(const QString& stored, const FontSpec& font, int width) const = 0;
  // The grid the pages are laid on (a text output); none on paper.
  virtual const CharacterGrid* grid() const { return nullptr; }
};
// Fonts measure: the layout of paper.
const LayoutMeasure& fontMeasure();
// Characters measure: one column per character, one row per line.
const LayoutMeasure& gridMeasure();

// Today's date for date stamps; a test may fix it.
QDate today();
void setToday(std::optional<QDate> date);
// The system's short date format.
QString shortDate(const QDate& date);

}  // namespace lexo::report
