#include "WindowSize.h"

#include "platform/window/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

namespace lexo::exercises {

namespace {
const char* const KeepsApartProperty = "lexoKeepsApart";
bool keepsApart(const QWidget* window) { return window->property(KeepsApartProperty).toBool(); }
}  // namespace

void keepApart(QWidget* window) {
  if (window) window->setProperty(KeepsApartProperty, true);
}

void stepAsideFromOpenWindows(QWidget* window) {
  if (!window || !keepsApart(window) || window->isMaximized() || window->isFullScreen() || !screenfit::positionsHonoured()) return;
  // About a title bar's height: the one below stays readable and can be grabbed.
  constexpr int Step = 32;
  const QSize size = window->size();
  // Client corners on both sides: places are given as client corners (screenfit::placeAt), so a
  // shown window and one not shown yet compare alike whatever frame the window manager draws.
  auto clashes = [&](QPoint at) {
    const QPoint centre = at + QPoint(size.width() / 2, size.height() / 2);
    for (QWidget* other : QApplication::topLevelWidgets()) {
      if (other == window || !other->isVisible() || !keepsApart(other)) continue;
      const QPoint corner = other->geometry().topLeft();
      const QPoint otherCentre = corner + QPoint(other->width() / 2, other->height() / 2);
      if ((corner - at).manhattanLength() < Step / 2 || (otherCentre - centre).manhattanLength() < Step / 2)
        return true;
    }
    return false;
  };
  const QPoint start = window->geometry().topLeft();
  if (!clashes(start)) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(start, size);
  const QMargins frame = screenfit::frameAllowance(screen);
  const int left = area.left() + frame.left(), top = area.top() + frame.top();
  const int right = std::max(left, area.right() + 1 - frame.right() - size.width());
  const int bottom = std::max(top, area.bottom() + 1 - frame.bottom() - size.height());
  // Down and to the right first; where the screen ends there, up and to the left.
  for (int direction : {1, -1})
    for (int steps = 1; steps <= 12; ++steps) {
      const QPoint at(std::clamp(start.x() + direction * steps * Step, left, right),
                      std::clamp(start.y() + direction * steps * Step, top, bottom));
      if (!clashes(at)) {
        screenfit::placeAt(window, at);
        return;
      }
    }
}

}  // namespace lexo::exercises
