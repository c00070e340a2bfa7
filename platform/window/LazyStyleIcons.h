// Standard icons a control makes when it is built but shows only in a corner case (the extension
// button of a menu bar or tool bar, shown only when the menus or tools do not fit) are read from
// their image files when first painted or measured, not when the control is built.
//
// Why: making such an icon reads its files through the image reader, whose first use queries
// every image format plugin there is (a dlopen of each), and every main window with a menu bar
// paid that before its first paint.
//
// What must stay true: the style the program uses is kept as it is (palette, metrics, drawing,
// style sheets set on windows); only the listed standard icons are made later, by that style, and
// they look and measure exactly as before.  Every other call passes through unchanged.
#pragma once

#include <QProxyStyle>

namespace lexo::window {

// A style over base (taking it over, as QProxyStyle does) whose extension-button icons are made by
// base on first use.
class LazyIconStyle final : public QProxyStyle {
 public:
  explicit LazyIconStyle(QStyle* base);

  // Whether the icon is one that is made on first use.
  static bool deferred(StandardPixmap icon);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

// Puts LazyIconStyle over the application's present style.  Once, before the first window.
void installLazyStyleIcons();

}  // namespace lexo::window
