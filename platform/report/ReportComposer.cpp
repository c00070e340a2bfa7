#include "ReportComposer.h"

#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace lexo::report {

ReportComposer::ReportComposer(const PageGeometry& geometry, const Band* header, const Band* footer, PageSink& sink)
    : geometry_(geometry), header_(header), footer_(footer), sink_(sink), measure_(sink.measure()) {}

namespace {

// The rows a band's items fill on the grid.
int rowsFilled(const std::vector<PageItem>& items, const CharacterGrid& grid) {
  int rows = 0;
  for (const PageItem& i : items) {
    switch (i.kind) {
      case ItemKind::Box: rows = std::max(rows, grid.row(i.rect.y() + i.rect.height()) + 1); break;
      case ItemKind::Picture: break;  // the plain text shows no pictures
      default: rows = std::max(rows, grid.row(i.rect.y()) + 1); break;
    }
  }
  return rows;
}

// Puts every item of a band on its row, as the plain text draws it: a wrapped text's lines on
// the rows below its first, a line never striking through a text, and makes the band as tall as
// the rows it fills.
void snapToGrid(ReportComposer::Laid& laid, const CharacterGrid& grid) {
  thread_local std::vector<int> textRows;
  textRows.clear();
  auto onRow = [&](PageItem& i, int row) {
    i.rect.moveTop(grid.rowTop(row));
    i.rect.setHeight(grid.rowTop(row + 1) - grid.rowTop(row));
    i.baseline = i.rect.y() + i.rect.height() * 3 / 4;
  };
  for (PageItem& i : laid.items) {
    if (i.kind == ItemKind::Text || i.kind == ItemKind::RichText) {
      const int first = grid.row(i.blockTop);
      i.blockTop = grid.rowTop(first);
      onRow(i, first + i.line);
      textRows.push_back(first + i.line);
    } else if (i.kind == ItemKind::Check || i.kind == ItemKind::Radio) {
      const int row = grid.row(i.rect.y());
      onRow(i, row);
      i.blockTop = i.rect.y();
      textRows.push_back(row);
    }
  }
  std::sort(textRows.begin(), textRows.end());
  for (PageItem& i : laid.items) {
    if (i.kind == ItemKind::Box) {
      const int top = grid.row(i.rect.y()), bottom = std::max(grid.row(i.rect.y() + i.rect.height()), top);
      i.rect.setRect(i.rect.x(), grid.rowTop(top), i.rect.width(), grid.rowTop(bottom) - grid.rowTop(top));
      i.blockTop = i.rect.y();
    } else if (i.kind == ItemKind::Line) {
      int row = grid.row(i.rect.y());
      while (std::binary_search(textRows.begin(), textRows.end(), row)) ++row;
      i.rect.moveTop(grid.rowTop(row));
      i.blockTop = i.rect.y();
    }
  }
  laid.height = grid.rowTop(rowsFilled(laid.items, grid));
}

}  // namespace

namespace {

// On the character grid nothing of a band of one-line texts, lines and boxes is measured: where
// its items go and how tall it is depend only on which of its texts are empty (an empty text is
// left out).  Such a band is laid out once per set of empty texts; later records copy that shape
// and fill in their texts.
struct GridShape {
  int width = 0;
  int columnsPerInch = 0;
  int rowsPerInch = 0;
  quint64 present = 0;          // bit n: the band's n-th text is not empty
  std::vector<PageItem> items;  // texts left empty
  std::vector<int> textOf;      // per item: which of the band's texts it shows, or -1
  int height = 0;
};

struct GridShapes {
  bool kept = false;  // the band is of the kind whose shape can be kept
  size_t controls = 0;
  int texts = 0;
  std::vector<GridShape> shapes;
};

constexpr size_t MostShapes = 8;  // sets of empty texts a band keeps (a list has one or two)

}  // namespace

ReportComposer::Laid ReportComposer::layOut(const Band& band, int width, const LayoutMeasure& measure) {
  Laid laid;
  layOut(band, width, measure, laid);
  return laid;
}

void ReportComposer::layOut(const Band& band, int width, const LayoutMeasure& measure, Laid& laid) {
  if (const CharacterGrid* grid = measure.grid(); grid && layOutOnKeptShape(band, width, *grid, measure, laid, nullptr))
    return;
  layOutAnew(band, width, measure, laid, nullptr);
}

bool ReportComposer::layOutOnKeptShape(const Band& band, int width, const CharacterGrid& grid,
                                       const LayoutMeasure& measure, Laid& laid, Placement* placement) {
  auto* shapes = static_cast<GridShapes*>(band.kept_.get());
  if (!shapes || shapes->controls != band.controls().size()) {
    auto made = std::make_shared<GridShapes>();
    made->kept = true;
    made->controls = band.controls().size();
    for (const Control& c : band.controls()) {
      if (c.kind == ItemKind::Text && !c.multiLine) ++made->texts;
      else if (c.kind != ItemKind::Line && c.kind != ItemKind::Box) made->kept = false;
    }
    made->kept = made->kept && made->texts <= 64;
    shapes = made.get();
    band.kept_ = std::move(made);
  }
  if (!shapes->kept) return false;
  thread_local std::vector<QString> texts;
  texts.resize(size_t(shapes->texts));
  quint64 present = 0;
  int t = 0;
  for (const Control& c : band.controls()) {
    if (c.kind != ItemKind::Text) continue;
    texts[size_t(t)] = c.text ? c.text() : QString();
    if (!texts[size_t(t)].isEmpty()) present |= quint64(1) << t;
    ++t;
  }
  for (const GridShape& shape : shapes->shapes) {
    if (shape.present != present || shape.width != width || shape.columnsPerInch != grid.columnsPerInch ||
        shape.rowsPerInch != grid.rowsPerInch)
      continue;
    laid.height = shape.height;
    if (placement && shape.height <= placement->room) {
      std::vector<PageItem>& into = *placement->into;
      const size_t first = into.size();
      into.insert(into.end(), shape.items.begin(), shape.items.end());
      for (size_t i = 0; i < shape.items.size(); ++i) {
        PageItem& item = into[first + i];
        if (shape.textOf[i] >= 0) item.text = std::move(texts[size_t(shape.textOf[i])]);
        placeItem(item, placement->x, placement->y, placement->band);
      }
      laid.items.clear();
      placement->placed = true;
      return true;
    }
    laid.items = shape.items;
    for (size_t i = 0; i < laid.items.size(); ++i)
      if (shape.textOf[i] >= 0) laid.items[i].text = std::move(texts[size_t(shape.textOf[i])]);
    return true;
  }
  layOutAnew(band, width, measure, laid, &texts);
  if (shapes->shapes.size() >= MostShapes) return true;
  // Each control gives one item in order: a text only when it is not empty.
  GridShape shape{width, grid.columnsPerInch, grid.rowsPerInch, present, laid.items, {}, laid.height};
  t = 0;
  for (const Control& c : band.controls()) {
    if (c.kind == ItemKind::Text) {
      if (present & (quint64(1) << t)) shape.textOf.push_back(t);
      ++t;
    } else {
      shape.textOf.push_back(-1);
    }
  }
  if (shape.textOf.size() != shape.items.size()) return true;  // not as expected: not kept
  for (size_t i = 0; i < shape.items.size(); ++i)
    if (shape.textOf[i] >= 0) shape.items[i].text = QString();
  shapes->shapes.push_back(std::move(shape));
  return true;
}

void ReportComposer::layOutAnew(const Band& band, int width, const LayoutMeasure& measure, Laid& laid,
                                std::vector<QString>* texts) {
  laid.items.clear();
  laid.height = 0;
  const CharacterGrid* grid = measure.grid();
  const int bandWidth = band.width() > 0 ? band.width() : width;
  // Wrapped texts make the band taller; what lies below the first of them moves down.
  int growth = 0;
  int growFrom = band.height();
  // On the grid, where texts wrap to more lines than on paper, each growing text moves down
  // only what lies below it (stacked texts keep apart): (top, declared bottom, growth).
  std::vector<std::tuple<int, int, int>> growing;
  const bool wraps = std::any_of(band.controls().begin(), band.controls().end(),
                                 [](const Control& c) { return c.multiLine; });
  std::vector<std::vector<QString>> wrapped(wraps ? band.controls().size() : 0);
  std::vector<std::vector<RichLine>> richLaid(wraps ? band.controls().size() : 0);
  std::vector<QString> richStored(wraps ? band.controls().size() : 0);
  laid.items.reserve(band.controls().size());
  for (size_t n = 0; wraps && n < band.controls().size(); ++n) {
    const Control& c = band.controls()[n];
    int needed = 0;
    if (c.kind == ItemKind::RichText) {
      richStored[n] = c.text ? c.text() : QString();
      richLaid[n] = measure.richLines(richStored[n], c.font, c.at.width());
      needed = richLaid[n].empty() ? 0 : richLaid[n].back().top + richLaid[n].back().height;
    } else if (c.kind == ItemKind::Text && c.multiLine) {
      wrapped[n] = measure.wrap(c.text ? c.text() : QString(), c.font, c.at.width());
      needed = int(std::ceil(double(wrapped[n].size()) * measure.metrics(c.font).lineSpacing));
    } else {
      continue;
    }
    const int declared = c.at.height() > 0 ? c.at.height() : int(std::ceil(measure.metrics(c.font).lineSpacing));
    growth = std::max(growth, needed - declared);
    growFrom = std::min(growFrom, c.at.y() + declared);
    if (needed > declared) growing.emplace_back(c.at.y(), c.at.y() + declared, needed - declared);
  }
  laid.height = band.height() + std::max(growth, 0);
  std::vector<int> shiftOf;  // grid: how far each growing text itself moves down
  if (grid) {
    std::sort(growing.begin(), growing.end());
    for (size_t g = 0; g < growing.size(); ++g) {
      int by = 0;
      for (size_t above = 0; above < g; ++above)
        if (std::get<1>(growing[above]) <= std::get<0>(growing[g]))
          by = std::max(by, shiftOf[above] + std::get<2>(growing[above]));
      shiftOf.push_back(by);
    }
  }
  auto shifted = [&](int y) {
    if (!grid) return growth > 0 && y >= growFrom ? y + growth : y;
    int by = 0;
    for (size_t g = 0; g < growing.size(); ++g)
      if (std::get<1>(growing[g]) <= y) by = std::max(by, shiftOf[g] + std::get<2>(growing[g]));
      else if (std::get<0>(growing[g]) <= y) by = std::max(by, shiftOf[g]);
    return y + by;
  };

  int textNumber = 0;
  for (size_t n = 0; n < band.controls().size(); ++n) {
    const Control& c = band.controls()[n];
    if (c.kind == ItemKind::Text) {
      const TextMetrics& m = measure.metrics(c.font);
      const int ascent = int(std::lround(m.ascent));
      const int lineHeight = int(std::ceil(m.lineSpacing));
      auto addLine = [&](QString text, int y, int line) {
        if (text.isEmpty()) return;
        PageItem& t = laid.items.emplace_back();
        t.kind = c.kind;
        t.font = c.font;
        t.text = std::move(text);
        const bool aligned = c.at.width() > 0 && c.align != Align::Left;
        if (grid && aligned) {
          // The text output aligns it by characters within the control's box.
          t.rect = QRect(c.at.x(), y, c.at.width(), lineHeight);
          t.align = c.align;
        } else {
          // Only a centred or right-aligned text needs its width; shaping is the costly part.
          const int w = aligned ? int(std::ceil(m.width(t.text))) : 0;
          int x = c.at.x();
          if (aligned && c.align == Align::Center) x += (c.at.width() - w) / 2;
          if (aligned && c.align == Align::Right) x += c.at.width() - w;
          t.rect = QRect(x, y, w, lineHeight);
        }
        t.baseline = y + ascent;
        t.blockTop = shifted(c.at.y());
        t.line = line;
      };
      if (c.multiLine) {
        for (size_t l = 0; l < wrapped[n].size(); ++l)
          addLine(wrapped[n][l], shifted(c.at.y()) + int(std::lround(double(l) * m.lineSpacing)), int(l));
      } else if (texts) {
        addLine(std::move((*texts)[size_t(textNumber)]), shifted(c.at.y()), 0);
      } else {
        addLine(c.text ? c.text() : QString(), shifted(c.at.y()), 0);
      }
      ++textNumber;
      continue;
    }
    PageItem item;
    item.kind = c.kind;
    item.font = c.font;
    switch (c.kind) {
      case ItemKind::Text: break;  // above
      case ItemKind::RichText: {
        // One item per line, empty ones too: each draws its slice of the document, so a page
        // break falls between lines and the plain text keeps the paragraphs' blank lines.
        const int top = shifted(c.at.y());
        for (size_t l = 0; l < richLaid[n].size(); ++l) {
          const RichLine& line = richLaid[n][l];
          PageItem r = item;
          r.rect = QRect(c.at.x(), top + line.top, c.at.width(), line.height);
          r.baseline = top + line.top + line.ascent;
          r.text = line.text;
          r.rich = richStored[n];
          r.richTop = line.top;
          r.blockTop = top;
          r.line = int(l);
          laid.items.push_back(std::move(r));
        }
        break;
      }
      case ItemKind::Line:
        item.rect = QRect(c.at.x(), shifted(c.at.y()), c.at.width() > 0 ? c.at.width() : bandWidth - c.at.x(), 0);
        item.blockTop = item.rect.y();
        laid.items.push_back(std::move(item));
        break;
      case ItemKind::Box:
        item.rect = QRect(c.at.x(), shifted(c.at.y()), c.at.width(), c.at.height());
        item.fill = c.fill;
        item.border = c.border;
        item.blockTop = item.rect.y();
        laid.items.push_back(std::move(item));
        break;
      case ItemKind::Picture:
        item.rect = QRect(c.at.x(), shifted(c.at.y()), c.at.width(), c.at.height());
        item.text = c.picture ? c.picture() : QString();
        item.blockTop = item.rect.y();
        if (!item.text.isEmpty()) laid.items.push_back(std::move(item));
        break;
      case ItemKind::Check:
      case ItemKind::Radio: {
        const TextMetrics& m = measure.metrics(c.font);
        item.text = c.text ? c.text() : QString();
        item.checked = c.checked && c.checked();
        const int side = int(std::lround(m.ascent));
        item.rect = QRect(c.at.x(), shifted(c.at.y()), side + int(std::ceil(m.width(QLatin1Char(' ') + item.text))),
                          int(std::ceil(m.lineSpacing)));
        item.baseline = item.rect.y() + side;
        item.blockTop = item.rect.y();
        laid.items.push_back(std::move(item));
        break;
      }
    }
  }
  if (grid) snapToGrid(laid, *grid);
}

void ReportComposer::placeItem(PageItem& item, int x, int y, int band) {
  item.rect.translate(x, y);
  item.baseline += y;
  item.bandTop = y;
  item.band = band;
}

void ReportComposer::place(Laid& laid, int x, int y, std::vector<PageItem>& into) {
  for (PageItem& item : laid.items) {
    placeItem(item, x, y, bandsOnPage_);
    into.push_back(std::move(item));
  }
  laid.items.clear();
  ++bandsOnPage_;
}

bool ReportComposer::startPage() {
  // The items' room is kept from page to page: one page's worth, however long the report.
  std::vector<PageItem> items = std::move(page_.items);
  items.clear();
  page_ = Page();
  page_.items = std::move(items);
  page_.number = pageNumber_;
  page_.paper = geometry_.paper;
  page_.left = std::min({geometry_.header.x(), geometry_.detail.x(), geometry_.footer.x()});
  page_.onGrid = measure_.grid() != nullptr;
  pageOpen_ = true;
  bandsOnPage_ = 0;
  cursor_ = 0;
  if (header_) {
    layOut(*header_, geometry_.header.width(), measure_, frameLaid_);
    place(frameLaid_, geometry_.header.x(), geometry_.header.y(), page_.items);
  }
  return true;
}

bool ReportComposer::endPage() {
  if (footer_) {
    layOut(*footer_, geometry_.footer.width(), measure_, frameLaid_);
    place(frameLaid_, geometry_.footer.x(), geometry_.footer.y(), page_.items);
  }
  pageOpen_ = false;
  ++pagesDone_;
  if (!sink_.addPage(page_)) failed_ = true;
  page_.items.clear();
  ++pageNumber_;
  return !failed_;
}

bool ReportComposer::print(const Band& detail) {
  if (failed_) return false;
  if (!pageOpen_ && !startPage()) return false;
  Laid& laid = detailLaid_;
  const CharacterGrid* grid = measure_.grid();
  // On the grid the detail area holds whole rows.
  const int area = grid ? grid->rowTop(grid->rowsPerInch * geometry_.detail.height() / UnitsPerInch)
                        : geometry_.detail.height();
  Placement placement{&page_.items, geometry_.detail.x(), geometry_.detail.y() + cursor_, bandsOnPage_, area - cursor_};
  if (grid && layOutOnKeptShape(detail, geometry_.detail.width(), *grid, measure_, laid, &placement)) {
    if (placement.placed) {
      ++bandsOnPage_;
      cursor_ += laid.height;
      return true;
    }
  } else {
    layOutAnew(detail, geometry_.detail.width(), measure_, laid, nullptr);
  }
  const bool wraps = std::any_of(detail.controls().begin(), detail.controls().end(),
                                 [](const Control& c) { return c.multiLine; });
  while (cursor_ + laid.height > area) {
    const bool pageEmpty = cursor_ == 0;
    if (!wraps && laid.height <= area) {
      // A plain band moves whole to the next page.
      if (!endPage() || !startPage()) return false;
      continue;
    }
    // Split: what ends within the room stays; the rest continues at the top of the next page.
    const int room = area - cursor_;
    int cut = laid.height;
    for (const PageItem& i : laid.items)
      if (i.rect.y() + std::max(i.rect.height(), 1) > room) cut = std::min(cut, i.rect.y());
    if (cut <= 0) {
      if (!pageEmpty) {
        if (!endPage() || !startPage()) return false;
        continue;
      }
      cut = room;  // an item taller than a whole page: it is cut at the page's end
    }
    Laid here, rest;
    // A wrapped text continued on the next page numbers its lines from 0 again there.
    std::map<int, int> firstLineLeft;
    for (const PageItem& i : laid.items)
      if (i.rect.y() >= cut) {
        auto [it, added] = firstLineLeft.try_emplace(i.blockTop, i.line);
        if (!added) it->second = std::min(it->second, i.line);
      }
    for (PageItem& i : laid.items) {
      if (i.rect.y() < cut) {
        here.items.push_back(i);
      } else {
        i.rect.translate(0, -cut);
        i.baseline -= cut;
        i.line -= firstLineLeft[i.blockTop];
        i.blockTop = std::max(0, i.blockTop - cut);
        rest.items.push_back(std::move(i));
      }
    }
    here.height = cut;
    rest.height = grid ? grid->rowTop(rowsFilled(rest.items, *grid)) : laid.height - cut;
    place(here, geometry_.detail.x(), geometry_.detail.y() + cursor_, page_.items);
    if (!endPage() || !startPage()) return false;
    laid = std::move(rest);
  }
  const int height = laid.height;
  place(laid, geometry_.detail.x(), geometry_.detail.y() + cursor_, page_.items);
  cursor_ += height;
  return true;
}

bool ReportComposer::finish() {
  if (failed_) return false;
  if (!pageOpen_) startPage();
  return endPage();
}

}  // namespace lexo::report
