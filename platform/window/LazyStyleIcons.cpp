#include "LazyStyleIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <optional>

namespace lexo::window {

namespace {

// Stands for one standard icon of a style until something needs its pixels or sizes; then asks
// the style for the icon with what the control gave and hands every question on to it.
class FirstUseIconEngine final : public QIconEngine {
 public:
  FirstUseIconEngine(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget)
      : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)), hadWidget_(widget != nullptr) {
    if (option) option_ = *option;
  }

  QIconEngine* clone() const override { return new FirstUseIconEngine(*this); }
  QString key() const override { return QStringLiteral("FirstUseIconEngine"); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The rect is already fitted and aligned by QIcon::paint; handing it to QIcon::paint again
    // would fit it a second time (a pixel narrower for pictures that are not square).  So the
    // picture for the rect at the surface's ratio is drawn into it, as a picture icon paints.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // Sizes reach an engine in device pixels.  QIcon::actualSize scales by the application's
    // pixel ratio first, so it answers for the engine only where that ratio is 1; elsewhere the
    // picture the engine would give for that size has the engine's own answer as its size.
    if (qApp->devicePixelRatio() <= 1.0) return icon().actualSize(size, mode, state);
    return icon().pixmap(size, 1.0, mode, state).size();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // A ratio of 1 makes QIcon ask its engine for exactly this size.
    return icon().pixmap(size, 1.0, mode, state);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    if (scale <= 1.0) return pixmap(size, mode, state);
    // QIcon::pixmap multiplies the logical size by the ratio again, reaching this size.
    return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QString iconName() override { return icon().name(); }
  bool isNull() override { return icon().isNull(); }

 private:
  FirstUseIconEngine(const FirstUseIconEngine&) = default;

  const QIcon& icon() {
    if (!made_) {
      made_ = true;
      // A control gone since leaves nothing to ask about; the icon is made without it.
      const QWidget* widget = hadWidget_ ? widget_.data() : nullptr;
      if (style_) real_ = style_->standardIcon(which_, option_ ? &*option_ : nullptr, widget);
    }
    return real_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  std::optional<QStyleOption> option_;
  QPointer<QWidget> widget_;
  bool hadWidget_ = false;
  bool made_ = false;
  QIcon real_;
};

}  // namespace

LazyIconStyle::LazyIconStyle(QStyle* base) : QProxyStyle(base) {}

bool LazyIconStyle::deferred(StandardPixmap icon) {
  // Made when a menu bar or tool bar is built, shown only when its items do not fit.
  return icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
}

QIcon LazyIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (!deferred(icon)) return QProxyStyle::standardIcon(icon, option, widget);
  return QIcon(new FirstUseIconEngine(baseStyle(), icon, option, widget));
}

void installLazyStyleIcons() {
  QStyle* present = QApplication::style();
  if (!present || dynamic_cast<LazyIconStyle*>(present)) return;
  // The proxy takes the present style over, so setStyle does not delete it.
  QApplication::setStyle(new LazyIconStyle(present));
}

}  // namespace lexo::window
