// Column headings kept whole; see WholeHeadings.h.
#include "WholeHeadings.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>

namespace lexo::window {

namespace {

constexpr const char* Watched = "lexo_headingsWhole";

bool widenable(const QHeaderView* header, int section) {
  if (header->isSectionHidden(section)) return false;
  if (header->stretchLastSection() && header->visualIndex(section) == header->count() - 1) return false;
  const QHeaderView::ResizeMode mode = header->sectionResizeMode(section);
  return mode == QHeaderView::Interactive || mode == QHeaderView::Fixed;
}

void widen(QHeaderView* header, int first, int last) {
  if (!header->model()) return;
  for (int section = std::max(first, 0); section <= last && section < header->count(); ++section) {
    if (!widenable(header, section)) continue;
    const int needed = header->sectionSizeHint(section);
    if (header->sectionSize(section) < needed) header->resizeSection(section, needed);
  }
}

class HeadingWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish)
      if (auto* header = qobject_cast<QHeaderView*>(watched)) keepHeadingsWhole(header);
    return false;
  }
};

}  // namespace

void keepHeadingsWhole() {
  static bool installed = false;
  if (installed || !qApp) return;
  installed = true;
  qApp->installEventFilter(new HeadingWatcher(qApp));
}

void keepHeadingsWhole(QHeaderView* header) {
  // Row headers hold numbers in a column of one width; only column headings are fitted.
  if (!header || header->orientation() != Qt::Horizontal) return;
  if (!header->property(Watched).toBool()) {
    header->setProperty(Watched, true);
    QPointer<QHeaderView> h(header);
    QObject::connect(header, &QHeaderView::sectionResized, header, [h](int section, int, int size) {
      // Grown back at once: the section that was just made narrower than its heading.
      if (h && h->model() && widenable(h, section) && size < h->sectionSizeHint(section)) widen(h, section, section);
    });
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, [h](int, int count) {
      if (h) widen(h, 0, count - 1);
    });
    // A heading's text changed, or the rows read again (which may give the sections their
    // default width back).
    if (QAbstractItemModel* model = header->model()) {
      QObject::connect(model, &QAbstractItemModel::headerDataChanged, header, [h](Qt::Orientation o, int first, int last) {
        if (h && o == Qt::Horizontal) widen(h, first, last);
      });
      QObject::connect(model, &QAbstractItemModel::modelReset, header, [h] {
        if (h) widen(h, 0, h->count() - 1);
      });
    }
  }
  widen(header, 0, header->count() - 1);
}

}  // namespace lexo::window
