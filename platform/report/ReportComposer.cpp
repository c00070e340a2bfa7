#include "ReportComposer.h"

#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>

namespace lexo::report {

ReportComposer::ReportComposer(const PageGeometry& geometry, const Band* header, const Band* footer, PageSink& sink)
    : geometry_(geometry), header_(header), footer_(footer), sink_(sink) {}

ReportComposer::Laid ReportComposer::layOut(const Band& band, int width) {
  Laid laid;
  const int bandWidth = band.width() > 0 ? band.width() : width;
  // Wrapped texts make the band taller; what lies below the first of them moves down.
  int growth = 0;
  int growFrom = band.height();
  std::vector<std::vector<QString>> wrapped(band.controls().size());
  std::vector<std::vector<RichLine>> richLaid(band.controls().size());
  std::vector<QString> richStored(band.controls().size());
  for (size_t n = 0; n < band.controls().size(); ++n) {
    const Control& c = band.controls()[n];
    if (c.kind == ItemKind::RichText) {
      richStored[n] = c.text ? c.text() : QString();
      richLaid[n] = richLines(*richDocument(richStored[n], c.font, c.at.width()));
      const int needed = richLaid[n].empty() ? 0 : richLaid[n].back().top + richLaid[n].back().height;
      const int declared = c.at.height() > 0 ? c.at.height() : int(std::ceil(metricsOf(c.font).lineSpacing));
      growth = std::max(growth, needed - declared);
      growFrom = std::min(growFrom, c.at.y() + declared);
      continue;
    }
    if (c.kind != ItemKind::Text || !c.multiLine) continue;
    wrapped[n] = wrapText(c.text ? c.text() : QString(), c.font, c.at.width());
    const TextMetrics& m = metricsOf(c.font);
    const int needed = int(std::ceil(double(wrapped[n].size()) * m.lineSpacing));
    const int declared = c.at.height() > 0 ? c.at.height() : int(std::ceil(m.lineSpacing));
    growth = std::max(growth, needed - declared);
    growFrom = std::min(growFrom, c.at.y() + declared);
  }
  laid.height = band.height() + std::max(growth, 0);
  auto shifted = [&](int y) { return growth > 0 && y >= growFrom ? y + growth : y; };

  for (size_t n = 0; n < band.controls().size(); ++n) {
    const Control& c = band.controls()[n];
    PageItem item;
    item.kind = c.kind;
    item.font = c.font;
    switch (c.kind) {
      case ItemKind::Text: {
        const TextMetrics& m = metricsOf(c.font);
        auto addLine = [&](const QString& text, int y, int line) {
          if (text.isEmpty()) return;
          PageItem t = item;
          t.text = text;
          // Only a centred or right-aligned text needs its width; shaping is the costly part.
          const bool aligned = c.at.width() > 0 && c.align != Align::Left;
          const int w = aligned ? int(std::ceil(m.width(text))) : 0;
          int x = c.at.x();
          if (c.at.width() > 0 && c.align == Align::Center) x += (c.at.width() - w) / 2;
          if (c.at.width() > 0 && c.align == Align::Right) x += c.at.width() - w;
          t.rect = QRect(x, y, w, int(std::ceil(m.lineSpacing)));
          t.baseline = y + int(std::lround(m.ascent));
          t.blockTop = shifted(c.at.y());
          t.line = line;
          laid.items.push_back(std::move(t));
        };
        if (c.multiLine) {
          for (size_t l = 0; l < wrapped[n].size(); ++l)
            addLine(wrapped[n][l], shifted(c.at.y()) + int(std::lround(double(l) * m.lineSpacing)), int(l));
        } else {
          addLine(c.text ? c.text() : QString(), shifted(c.at.y()), 0);
        }
        break;
      }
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
        const TextMetrics& m = metricsOf(c.font);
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
  return laid;
}

void ReportComposer::place(const Laid& laid, int x, int y, std::vector<PageItem>& into) {
  for (PageItem item : laid.items) {
    item.rect.translate(x, y);
    item.baseline += y;
    item.bandTop = y;
    item.band = bandsOnPage_;
    into.push_back(std::move(item));
  }
  ++bandsOnPage_;
}

bool ReportComposer::startPage() {
  page_ = Page();
  page_.number = pageNumber_;
  page_.paper = geometry_.paper;
  page_.left = std::min({geometry_.header.x(), geometry_.detail.x(), geometry_.footer.x()});
  pageOpen_ = true;
  bandsOnPage_ = 0;
  cursor_ = 0;
  if (header_) place(layOut(*header_, geometry_.header.width()), geometry_.header.x(), geometry_.header.y(), page_.items);
  return true;
}

bool ReportComposer::endPage() {
  if (footer_) place(layOut(*footer_, geometry_.footer.width()), geometry_.footer.x(), geometry_.footer.y(), page_.items);
  pageOpen_ = false;
  ++pagesDone_;
  if (!sink_.addPage(page_)) failed_ = true;
  page_.items.clear();
  page_.items.shrink_to_fit();
  ++pageNumber_;
  return !failed_;
}

bool ReportComposer::print(const Band& detail) {
  if (failed_) return false;
  if (!pageOpen_ && !startPage()) return false;
  Laid laid = layOut(detail, geometry_.detail.width());
  const int area = geometry_.detail.height();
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
    rest.height = laid.height - cut;
    place(here, geometry_.detail.x(), geometry_.detail.y() + cursor_, page_.items);
    if (!endPage() || !startPage()) return false;
    laid = std::move(rest);
  }
  place(laid, geometry_.detail.x(), geometry_.detail.y() + cursor_, page_.items);
  cursor_ += laid.height;
  return true;
}

bool ReportComposer::finish() {
  if (failed_) return false;
  if (!pageOpen_) startPage();
  return endPage();
}

}  // namespace lexo::report
