#include "LayoutBeforePaint.h"

#include <QCoreApplication>
#include <QEvent>

namespace lexo::window {

namespace {
// Counts the layout requests delivered while it is installed.
class LayoutRequestCount : public QObject {
 public:
  int delivered = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++delivered;
    return false;
  }
};

// Each round climbs one level of the widget tree; a window is seldom deeper than twenty.
constexpr int MaxRounds = 32;
}  // namespace

void layOutBeforeFirstPaint() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // A control polished now asks its parent for a layout: polish first, then lay out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
  LayoutRequestCount count;
  app->installEventFilter(&count);
  for (int round = 0; round < MaxRounds; ++round) {
    count.delivered = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (count.delivered == 0) break;
  }
  app->removeEventFilter(&count);
}

}  // namespace lexo::window
