/*
 * Turns laid-out report pages into their final form: painted through a QPainter, written as a PDF
 * or as characters, or spooled to disk for reading back. A sink is driven in a fixed order: begin,
 * addPage for the pages in turn, then finish to keep the result or abandon to drop it. The PDF and
 * text sinks work on a temporary file and touch the target path in finish. Painting goes through
 * paintPage for PDF and paper alike, while text goes through forEachPageLine, which rebuilds a
 * page band by band on a character grid. The spool keeps the pages' file offsets in memory, not
 * the pages.
 */
#include "ReportOutputs.h"

#include "platform/process/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPageSize>
#include <QPdfWriter>
#include <QStringConverter>
#include <QTextDocument>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace lexo::report {

namespace {

constexpr int LineWidth = 8;  // thousandths of an inch

// HTML escaping covers the angle brackets, the ampersand and the double quote. That is enough here
// because the values land in element text, not inside the apostrophe-quoted attributes.
QString xmlEscaped(const QString& s) { return s.toHtmlEscaped(); }

// The XMP packet written beside the document information, saying the same.
QByteArray xmpOf(const DocumentInfo& info) {
  // The six values go into one arg call, which replaces the markers in a single pass. With chained
  // calls a title containing "%2" would itself be filled with the subject.
  const QString xmp = QStringLiteral(
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
      "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
      "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
      "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
      "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%2</rdf:li></rdf:Alt></dc:description>\n"
      "<dc:creator><rdf:Seq><rdf:li>%3</rdf:li></rdf:Seq></dc:creator>\n"
      "<pdf:Keywords>%4</pdf:Keywords>\n"
      "<pdf:Producer>%5</pdf:Producer>\n"
      "<xmp:CreatorTool>%6</xmp:CreatorTool>\n"
      "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
                          .arg(xmlEscaped(info.title), xmlEscaped(info.subject), xmlEscaped(info.author),
                               xmlEscaped(info.keywords), xmlEscaped(info.producer), xmlEscaped(info.creator));
  return xmp.toUtf8();
}

// The mark is sized by the distance from the item's top to its baseline. With y 1000, baseline
// 1120 and k 1 that side is 120: the box is 96 wide and runs from 1018 to 1114, just above the
// baseline. The text starts a full side to the right, so 24 units stay free between them.
void drawMark(QPainter& p, const PageItem& item, double k) {
  const double side = (item.baseline - item.rect.y()) * k;
  const QRectF box(item.rect.x() * k, item.rect.y() * k + side * 0.15, side * 0.8, side * 0.8);
  // Shapes are filled with the painter's current brush, so a brush left by earlier drawing would
  // blacken an empty mark.
  p.setBrush(Qt::NoBrush);
  if (item.kind == ItemKind::Check) {
    p.drawRect(box);
    if (item.checked) {
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.topRight(), box.bottomLeft());
    }
  } else {
    p.drawEllipse(box);
    if (item.checked) {
      p.setBrush(Qt::black);
      // Insets of 30 percent on each side leave a dot 40 percent as wide as the circle.
      p.drawEllipse(box.adjusted(box.width() * 0.3, box.height() * 0.3, -box.width() * 0.3, -box.height() * 0.3));
      p.setBrush(Qt::NoBrush);
    }
  }
}

}  // namespace

// Items are painted in their order on the page, so a later one covers an earlier one. The caller's
// painter is left with the pen, font and brush last set here.
void paintPage(QPainter& p, const Page& page, double k) {
  const double dpi = p.device()->logicalDpiY();
  // Thin rules would fade out at screen size: 8 units at 0.096 pixels per unit are 0.77 pixels,
  // raised to 1. At 1.2 pixels per unit the pen is 9.6 wide.
  const QPen pen(Qt::black, std::max(LineWidth * k, 1.0));
  p.setPen(pen);
  std::optional<FontSpec> current;
  // Sets a font only when it differs from the last one set. The rich text branch restores the
  // painter after drawing, so the font remembered here is still the painter's.
  auto useFont = [&](const FontSpec& spec) {
    if (current && *current == spec) return;
    QFont f = qFont(spec);
    // The painter turns points into pixels with the device's own dpi, so the size is corrected by
    // the ratio of the wanted pixels per inch to that dpi. On a 96 dpi screen drawn at 144 pixels
    // per inch, 10 points become 15. Where both are equal, as for the PDF, the size stays as it
    // is.
    f.setPointSizeF(spec.points * k * UnitsPerInch / dpi);
    p.setFont(f);
    current = spec;
  };
  // The lines of one rich text follow each other: their document is laid out once per page.
  std::unique_ptr<QTextDocument> rich;
  // Points into page.items, which does not change during the call. It stands for the text, font
  // and width that the kept document was laid out with.
  const PageItem* richOf = nullptr;
  for (const PageItem& item : page.items) {
    const QRectF r(item.rect.x() * k, item.rect.y() * k, item.rect.width() * k, item.rect.height() * k);
    switch (item.kind) {
      case ItemKind::RichText: {
        // These three values decide how the lines break. If one differs, the kept document would
        // show the wrong lines and is built again.
        if (!richOf || richOf->rich != item.rich || richOf->font != item.font ||
            richOf->rect.width() != item.rect.width()) {
          rich = richDocument(item.rich, item.font, item.rect.width());
          richOf = &item;
        }
        p.save();
        p.translate(r.x(), r.y());
        p.scale(k, k);
        // Applied after the scaling, so this shift is in document units. It brings the line at
        // richTop to the item's top: with y 2000 and richTop 300, document height 300 lands on
        // 2000.
        p.translate(0, -item.richTop);
        p.setPen(Qt::black);
        drawRichLines(p, *rich, item.richTop, item.rect.height());
        p.restore();
        break;
      }
      case ItemKind::Text:
        useFont(item.font);
        // Drawing at a point takes y as the baseline, not as the top of the letters, so the item's
        // baseline is used instead of its rectangle.
        p.drawText(QPointF(r.x(), item.baseline * k), item.text);
        break;
      case ItemKind::Line:
        p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
        break;
      case ItemKind::Box:
        // A negative fill means none, 0 is black and 255 white. The fill goes first, as it would
        // otherwise cover the inner half of the border.
        if (item.fill >= 0) p.fillRect(r, QColor(item.fill, item.fill, item.fill));
        if (item.border) {
          p.setBrush(Qt::NoBrush);
          p.drawRect(r);
        }
        break;
      case ItemKind::Picture: {
        QImageReader reader(item.text);
        // Applies the orientation stored in the picture file, without which a photo taken upright
        // could lie on its side.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // The picture is stretched to the item's rectangle whatever its own proportions. One that
        // cannot be read leaves its place empty and the page goes on.
        if (!image.isNull()) p.drawImage(r, image);
        break;
      }
      case ItemKind::Check:
      case ItemKind::Radio: {
        drawMark(p, item, k);
        useFont(item.font);
        const double side = (item.baseline - item.rect.y()) * k;
        p.drawText(QPointF(r.x() + side, item.baseline * k), QLatin1Char(' ') + item.text);
        break;
      }
    }
  }
}

// The smallest of the two size ratios and 1 is the scale, and the room left over is halved on both
// axes. A page of 10000 by 10000 on paper of 8000 by 12000 gets scale 0.8 and offset (0, 2000); on
// larger paper it keeps scale 1 and is centred.
PagePlacement placeOnPaper(QSize page, QSize paper) {
  PagePlacement placed;
  // Prevents a division by zero. An empty size gives scale 1 at the origin.
  if (page.isEmpty() || paper.isEmpty()) return placed;
  placed.scale = std::min({1.0, double(paper.width()) / page.width(), double(paper.height()) / page.height()});
  placed.offset = QPointF((paper.width() - page.width() * placed.scale) / 2, (paper.height() - page.height() * placed.scale) / 2);
  return placed;
}

void paintOnPaper(QPainter& p, const Page& page, QSize paper, double k) {
  const PagePlacement placed = placeOnPaper(page.paper, paper);
  p.save();
  // The offset is in units of the paper, so it is turned into pixels and applied before the
  // scaling; the other way round it would shrink with the page.
  p.translate(placed.offset * k);
  p.scale(placed.scale, placed.scale);
  paintPage(p, page, k);
  p.restore();
}

// ---- PDF -------------------------------------------------------------------------------------

PdfOutput::PdfOutput(const QString& localPath, const DocumentInfo& info) : path_(localPath), info_(info) {}

// After a completed finish the pointers are empty and this does nothing; otherwise it drops the
// unfinished drawing.
PdfOutput::~PdfOutput() { abandon(); }

// Prepares the writer but not the painter: a painter fixes the first page when it begins, and that
// page's size is known only in addPage. The drawing goes to the system's temporary directory, from
// where finish passes it on to the target.
bool PdfOutput::begin() {
  drawn_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/lexo-report-XXXXXX.pdf"));
  if (!drawn_->open()) {
    error_ = drawn_->errorString();
    return false;
  }
  writer_ = std::make_unique<QPdfWriter>(drawn_.get());
  writer_->setTitle(info_.title);
  writer_->setCreator(info_.creator);
  writer_->setDocumentXmpMetadata(xmpOf(info_));
  // Without margins the painter's origin is the paper's corner, so item positions apply unshifted.
  writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
  firstPage_ = true;
  return true;
}

bool PdfOutput::addPage(const Page& page) {
  if (!writer_) return false;
  // Page sizes are in thousandths of an inch: 8500 becomes 8.5 inches.
  const QPageSize size(QSizeF(page.paper) / UnitsPerInch, QPageSize::Inch);
  if (firstPage_) {
    writer_->setPageSize(size);
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    // Beginning the painter opens the first page by itself, so newPage is called from the second
    // page on. Calling it here as well would put a blank page in front.
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
      error_ = QStringLiteral("The PDF writer could not start.");
      return false;
    }
    painter_->setRenderHint(QPainter::Antialiasing);
  } else {
    // The size must be set before newPage, because it applies to the page being started; pages of
    // one report may differ in size.
    writer_->setPageSize(size);
    if (!writer_->newPage()) {
      error_ = QStringLiteral("The PDF writer could not start a page.");
      return false;
    }
  }
  firstPage_ = false;
  paintPage(*painter_, page, double(writer_->resolution()) / UnitsPerInch);
  // Painting reports no failed writes, so the file is asked after each page. A full disk then ends
  // the report at that page instead of at its end.
  if (drawn_->error() != QFileDevice::NoError) {
    error_ = drawn_->errorString();
    return false;
  }
  return true;
}

// The painter is ended first, which writes the end of the PDF, and the writer is gone before the
// file is flushed and read. A report without a page has no painter and returns false.
bool PdfOutput::finish() {
  if (!writer_ || !painter_) return false;
  painter_->end();
  painter_.reset();
  writer_.reset();
  drawn_->flush();
  // If drawing the file failed, setDocumentInfo is not called and the target path is not touched.
  const bool ok = drawn_->error() == QFileDevice::NoError && setDocumentInfo(drawn_->fileName(), path_, info_, &error_);
  drawn_.reset();
  return ok;
}

// Taken down from user to used: the painter draws on the writer, and the writer writes to the
// file. The temporary file is deleted with its object.
void PdfOutput::abandon() {
  if (painter_) painter_->end();
  painter_.reset();
  writer_.reset();
  drawn_.reset();
}

bool PdfOutput::setDocumentInfo(const QString& from, const QString& to, const DocumentInfo& info, QString* error) {
  // qpdf lives in a module of its own, loaded on the first PDF: the program starts without it.
  using Entry = bool (*)(const QString&, const QString&, const QStringList&, QString*);
  static const ModuleEntry<Entry> setInfo{"lexo_pdfinfo", "lexoSetPdfDocumentInfo", "PDF"};
  const Entry entry = setInfo.get(error);
  if (!entry) return false;
  // The module receives a plain list of strings, so this order is the agreement with it. Swapping
  // two entries would still compile and put values under the wrong names.
  return entry(from, to, {info.title, info.author, info.subject, info.keywords, info.creator, info.producer}, error);
}

// ---- Plain text ------------------------------------------------------------------------------

TextOutput::TextOutput(const QString& localPath) : path_(localPath) {}

// A temporary file still held here is deleted by its own destructor.
TextOutput::~TextOutput() = default;

bool TextOutput::begin() {
  const QFileInfo target(path_);
  // Placed in the target's own directory so that finish can rename it; a rename does not work
  // across file systems.
  file_ = std::make_unique<QTemporaryFile>(target.absolutePath() + QLatin1Char('/') + target.fileName() +
                                           QStringLiteral(".XXXXXX"));
  if (!file_->open()) {
    error_ = file_->errorString();
    // An empty pointer is how addPage and finish know that no file is open.
    file_.reset();
    return false;
  }
  firstPage_ = true;
  return true;
}

namespace {

// Maps a grey to the nearest of five steps, a quarter apart. Grey 128 is 0.498 dark and takes
// Shades[2]; grey 192 is 0.247 dark and takes Shades[3]. Values outside 0 to 255 count as the
// nearer end.
QChar shadeOf(int grey) {
  const double dark = (255 - std::clamp(grey, 0, 255)) / 255.0;
  if (dark >= 0.875) return textchars::Shades[0];
  if (dark >= 0.625) return textchars::Shades[1];
  if (dark >= 0.375) return textchars::Shades[2];
  if (dark >= 0.125) return textchars::Shades[3];
  return textchars::Shades[4];
}

// One band's rows of characters; the rows' room is kept from band to band.
struct Rows {
  // The first used rows belong to the current band. Those beyond still hold an older band's
  // characters until ensure empties them.
  std::vector<std::u16string> rows;
  size_t used = 0;
  void clear() { used = 0; }
  // Brings the rows up to this one into use, emptying those that were not in use yet. With used at
  // 2, ensure(4) clears rows 2, 3 and 4 and sets used to 5; rows 0 and 1 keep their content.
  void ensure(int row) {
    if (row < int(used)) return;
    if (size_t(row) >= rows.size()) rows.resize(size_t(row + 1));
    for (size_t r = used; r <= size_t(row); ++r) rows[r].clear();
    used = size_t(row + 1);
  }
  // Overwrites what stands in the same cells, so the order of calls decides what is seen. A
  // negative position or an empty text is ignored and makes no row.
  void put(int row, int col, const QChar* text, qsizetype size) {
    if (row < 0 || col < 0 || size <= 0) return;
    ensure(row);
    std::u16string& r = rows[size_t(row)];
    const char16_t* from = reinterpret_cast<const char16_t*>(text);
    if (r.size() <= size_t(col)) {  // past the row's end: blanks up to it, then the text
      r.append(size_t(col) - r.size(), u' ');
      r.append(from, size_t(size));
      return;
    }
    if (r.size() < size_t(col + size)) r.resize(size_t(col + size), u' ');
    std::copy(from, from + size, r.begin() + col);
  }
  void put(int row, int col, const QString& text) { put(row, col, text.constData(), text.size()); }
  // count times the character c.
  void fill(int row, int col, QChar c, int count) {
    if (row < 0 || col < 0 || count <= 0) return;
    ensure(row);
    std::u16string& r = rows[size_t(row)];
    if (r.size() <= size_t(col)) {
      r.append(size_t(col) - r.size(), u' ');
      // Rules are long runs of one character: copied from a run made once.
      static const std::u16string rule(128, char16_t(textchars::Horizontal));
      if (c == QChar(textchars::Horizontal) && size_t(count) <= rule.size())
        r.append(rule, 0, size_t(count));
      else
        r.append(size_t(count), c.unicode());
      return;
    }
    if (r.size() < size_t(col + count)) r.resize(size_t(col + count), u' ');
    std::fill_n(r.begin() + col, count, c.unicode());
  }
};

// A text on its row, from its column (the item's own text where it is shown as it stands).
struct Placed {
  int row;
  int col;
  QString own;
  // Points at the item's text to spare a copy, so the page must outlive it. Checks, radios and
  // rewrapped lines have no such text and use own.
  const QString* text = nullptr;
  const QString& shown() const { return text ? *text : own; }
};

}  // namespace

// Writes the page's bands one below the other, each band as the rows its items fill.
template <typename Line>
static void forEachPageLine(const Page& page, Line line) {
  // Columns are counted from page.left, and row numbers start again at 0 with each band, so empty
  // space between bands is not carried into the text.
  const CharacterGrid grid{TextOutput::ColumnsPerInch, TextOutput::RowsPerInch};
  auto col = [&](int x) { return grid.column(x - page.left); };
  auto row = [&](int y) { return grid.row(y); };
  auto shown = [](const PageItem& i) {
    if (i.kind == ItemKind::Check)
      return QString::fromUtf16(i.checked ? textchars::CheckOn : textchars::CheckOff) + QLatin1Char(' ') + i.text;
    if (i.kind == ItemKind::Radio)
      return QString::fromUtf16(i.checked ? textchars::RadioOn : textchars::RadioOff) + QLatin1Char(' ') + i.text;
    return i.text;
  };
  auto isText = [](const PageItem& i) {
    return i.kind == ItemKind::Text || i.kind == ItemKind::Check || i.kind == ItemKind::Radio ||
           i.kind == ItemKind::RichText;
  };
  // Where a text starts: aligned by characters within its box on the grid.
  auto startOf = [&](const PageItem& i, const QString& text) {
    const int left = col(i.rect.x());
    if (i.align == Align::Left || i.rect.width() <= 0) return left;
    const int right = col(i.rect.x() + i.rect.width());
    // With columns 10 to 30 and a text of 6 characters, right alignment starts at 24 and centring
    // at 17.
    const int start = i.align == Align::Right ? right - int(text.size()) : left + (right - left - int(text.size())) / 2;
    // A text wider than its box can come out left of the page, and put would drop it whole at a
    // negative column.
    return std::max(start, 0);
  };

  // The items of a band follow each other; bands come in page order.
  std::vector<const PageItem*> items;
  for (const PageItem& i : page.items) items.push_back(&i);
  const auto byBand = [](const PageItem* a, const PageItem* b) { return a->band < b->band; };
  // The loop below takes a band as one unbroken run of items. The sort is stable, so boxes and
  // lines within a band keep their order and cover each other as laid out.
  if (!std::is_sorted(items.begin(), items.end(), byBand)) std::stable_sort(items.begin(), items.end(), byBand);
  std::vector<Placed> texts;
  Rows cells;
  for (size_t from = 0; from < items.size();) {
    size_t to = from;
    while (to < items.size() && items[to]->band == items[from]->band) ++to;
    texts.clear();
    cells.clear();
    // Laid out with fonts, a wrapped text is wrapped again to the columns it has here
    // (proportional letters are narrower than the grid's), so none of it is cut off by the text
    // beside it.  Laid out on the grid, it is wrapped to its columns already.
    std::map<std::pair<int, int>, std::vector<const PageItem*>> blocks;  // (top, x) -> its lines
    if (!page.onGrid)
      for (size_t n = from; n < to; ++n)
        if (items[n]->kind == ItemKind::Text && items[n]->line > 0) blocks[{items[n]->blockTop, items[n]->rect.x()}];
    // Start columns of the band's texts, used to find how far a rewrapped block may reach to the
    // right.
    std::vector<int> starts;
    for (size_t n = from; n < to; ++n) {
      const PageItem& i = *items[n];
      if (!isText(i)) continue;
      if (!blocks.empty()) {
        starts.push_back(col(i.rect.x()));
        // A block is entered by its lines after the first, whose number is above 0. Its first line
        // has the same top and x, so this lookup brings it in too.
        if (const auto b = blocks.find({i.blockTop, i.rect.x()}); b != blocks.end() && i.kind == ItemKind::Text) {
          b->second.push_back(&i);
          continue;
        }
      }
      if (i.kind == ItemKind::Text || i.kind == ItemKind::RichText) {
        // The line number is added as whole rows to the block's top. Converting each line's own
        // height could round two lines onto one row.
        texts.push_back({row(i.blockTop) + i.line, startOf(i, i.text), QString(), &i.text});
      } else {
        QString text = shown(i);
        const int start = startOf(i, text);
        texts.push_back({row(i.blockTop) + i.line, start, std::move(text)});
      }
    }
    for (auto& [key, lines] : blocks) {
      std::sort(lines.begin(), lines.end(), [](const PageItem* a, const PageItem* b) { return a->line < b->line; });
      QStringList parts;
      for (const PageItem* l : lines) parts << l->text;
      const int start = col(key.second);
      int width = 0;
      // The nearest text starting further right sets the width, less one blank. From column 10
      // with others at 30 and 50 the width is 19. It stays 0, meaning no limit, when nothing
      // starts to the right.
      for (int other : starts)
        if (other > start && (width == 0 || other - start - 1 < width)) width = other - start - 1;
      QStringList wrapped;
      QString current;
      for (const QString& word : parts.join(QLatin1Char(' ')).split(QLatin1Char(' '))) {
        // With width 10, "monthly" and "sum" need 7 + 1 + 3 = 11 and are parted. A word longer
        // than the width gets a line of its own and is not split.
        if (width > 0 && !current.isEmpty() && current.size() + 1 + word.size() > width) {
          wrapped << current;
          current.clear();
        }
        current = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      }
      wrapped << current;
      for (int n = 0; n < wrapped.size(); ++n) texts.push_back({row(key.first) + n, start, wrapped[n]});
    }
    // By row, then column (a band holds a handful: sorted by insertion, nothing allocated).
    for (size_t n = 1; n < texts.size(); ++n)
      for (size_t k = n; k > 0; --k) {
        const Placed& a = texts[k - 1];
        const Placed& b = texts[k];
        // Equal positions keep their order. The search in hasText needs the texts sorted by row,
        // and the cut before a neighbour needs them sorted by column as well.
        if (a.row < b.row || (a.row == b.row && a.col <= b.col)) break;
        std::swap(texts[k - 1], texts[k]);
      }
    // An empty text writes nothing, so its row is made here and still comes out as a blank line.
    for (const Placed& t : texts) cells.ensure(t.row);
    const auto hasText = [&](int r) {
      // The search compares a text with a row number in both directions, so the comparison looks
      // at which side is the number.
      return std::binary_search(texts.begin(), texts.end(), r, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, int>) return a < b.row;
        else return a.row < b;
      });
    };

    for (size_t n = from; n < to; ++n) {
      const PageItem* i = items[n];
      if (i->kind == ItemKind::Box) {
        const int top = row(i->blockTop), bottom = std::max(row(i->blockTop + i->rect.height()), top);
        // At least two columns wide, so that the left and right corners do not fall on the same
        // cell.
        const int left = col(i->rect.x()), right = std::max(col(i->rect.x() + i->rect.width()), left + 1);
        cells.ensure(bottom);
        for (int r = top; r <= bottom; ++r) {
          // The top or bottom rule is left out on a row that holds a text, which would otherwise
          // show pieces of rule around it.
          const bool edge = (r == top || r == bottom) && !hasText(r) && i->border;
          QString run;
          if (edge) {
            run = QString(right - left + 1, textchars::Horizontal);
            run[0] = r == top ? textchars::TopLeft : textchars::BottomLeft;
            run[run.size() - 1] = r == top ? textchars::TopRight : textchars::BottomRight;
          } else if (r != top && r != bottom) {
            // An unfilled box writes blanks inside, which also clears what earlier items of the
            // band put there. Texts are not affected, being written after this loop.
            run = QString(right - left + 1, i->fill >= 0 ? shadeOf(i->fill) : QChar(u' '));
            if (i->border) run[0] = run[run.size() - 1] = textchars::Vertical;
          } else if (i->fill >= 0) {
            // A top or bottom row without its rule still takes the shading; without a fill the run
            // stays empty and the row is left alone.
            run = QString(right - left + 1, shadeOf(i->fill));
          }
          if (!run.isEmpty()) cells.put(r, left, run);
        }
      } else if (i->kind == ItemKind::Line) {
        int r = row(i->blockTop);
        while (hasText(r)) ++r;  // a line never strikes through a text
        const int left = col(i->rect.x()), right = col(i->rect.x() + i->rect.width());
        cells.fill(r, left, textchars::Horizontal, std::max(right - left, 1));
      }
    }
    for (size_t n = 0; n < texts.size(); ++n) {
      const QString& text = texts[n].shown();
      qsizetype size = text.size();
      // A text stops one blank before the next one on its line.
      if (n + 1 < texts.size() && texts[n + 1].row == texts[n].row)
        size = std::min<qsizetype>(size, std::max(texts[n + 1].col - texts[n].col - 1, 0));
      cells.put(texts[n].row, texts[n].col, text.constData(), size);
    }
    // A band of pictures alone uses no row and so gives no line.
    for (size_t n = 0; n < cells.used; ++n) {
      const std::u16string& r = cells.rows[n];
      size_t end = r.size();
      while (end > 0 && r[end - 1] == u' ') --end;
      // The view points into a row that the next band reuses, so the receiver must copy what it
      // keeps.
      line(QStringView(r.data(), qsizetype(end)));
    }
    from = to;
  }
}

QStringList TextOutput::pageLines(const Page& page) {
  QStringList lines;
  forEachPageLine(page, [&](QStringView line) { lines << line.toString(); });
  return lines;
}

bool TextOutput::addPage(const Page& page) {
  QString& text = pageText_;
  text.resize(0);
  // The form feed stands before a page, not after it, so the file does not end with one.
  if (!firstPage_) text += QLatin1Char('\f');
  firstPage_ = false;
  forEachPageLine(page, [&](QStringView line) {
    text += line;
    text += QLatin1Char('\n');
  });
  const QByteArray bytes = text.toUtf8();
  // A partial write counts as a failure. Output is buffered, so a full disk may first show in
  // finish, which checks again after flushing.
  if (!file_ || file_->write(bytes) != bytes.size()) {
    error_ = file_ ? file_->errorString() : QStringLiteral("The text file is not open.");
    return false;
  }
  return true;
}

bool TextOutput::finish() {
  if (!file_) return false;
  if (!file_->flush() || file_->error() != QFileDevice::NoError) {
    error_ = file_->errorString();
    return false;
  }
  // The file keeps the permissions of the one it replaces; a new one is readable by all, as
  // files are made here.  It is put in place by renaming, without waiting for the disk: a
  // report can always be printed again, and a cancelled or failed one never replaces a file.
  const QFile::Permissions permissions =
      QFileInfo::exists(path_) ? QFile::permissions(path_)
                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  // A temporary file is created for its owner alone. The permissions are set before the rename, so
  // the target appears with the right ones.
  file_->setPermissions(permissions);
  file_->close();
  const QByteArray from = QFile::encodeName(file_->fileName()), to = QFile::encodeName(path_);
  if (std::rename(from.constData(), to.constData()) != 0) {
    // Where renaming does not replace a file (not on this system's own file systems).
    if (!QFile::exists(path_) || !QFile::remove(path_) || std::rename(from.constData(), to.constData()) != 0) {
      error_ = QString::fromLocal8Bit(std::strerror(errno));
      file_.reset();  // removes the temporary file
      return false;
    }
  }
  // The file now lives under the target's name, so the object must no longer delete it when it
  // goes.
  file_->setAutoRemove(false);
  file_.reset();
  return true;
}

void TextOutput::abandon() { file_.reset(); }  // the temporary file goes; the target is untouched

// ---- Preview spool ---------------------------------------------------------------------------

bool PageSpool::begin() {
  if (!file_.open()) {
    error_ = file_.errorString();
    return false;
  }
  return true;
}

bool PageSpool::addPage(const Page& page) {
  // Reading a page moves the file position, so writing returns to the end first; otherwise a new
  // page could overwrite an older one.
  file_.seek(file_.size());
  offsets_.push_back(file_.pos());
  // Writing and reading both use the stream's default format, which agrees because the file does
  // not outlast the program's run.
  QDataStream out(&file_);
  out << page;
  if (out.status() != QDataStream::Ok) {
    error_ = file_.errorString();
    return false;
  }
  return true;
}

// Without offsets the page count is 0, and page then returns an empty page without reading the
// closed file.
void PageSpool::abandon() {
  offsets_.clear();
  file_.close();
}

Page PageSpool::page(int index) {
  Page page;
  // An index out of range gives a default page, so a viewer may ask before the first page has
  // come.
  if (index < 0 || index >= pageCount()) return page;
  file_.seek(offsets_[size_t(index)]);
  QDataStream in(&file_);
  in >> page;
  return page;
}

}  // namespace lexo::report
