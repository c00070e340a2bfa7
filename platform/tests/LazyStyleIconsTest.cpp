// The extension buttons' icons are made on first use: a main window with a menu bar and a tool bar
// that fit reads no icon file (and loads no image plugin); one too narrow for its menus shows the
// button with the very pixels the style draws without the deferral.
#include "platform/window/LazyStyleIcons.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// Counts the extension icons the style under the deferral is asked to make.
class CountingStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    if (window::LazyIconStyle::deferred(icon)) ++made;
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  mutable int made = 0;
};

bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("/imageformats/");
}

// Each test sets the application's style; the one the other tests use comes back afterwards.
class LazyStyleIcons : public ::testing::Test {
 protected:
  void SetUp() override { styleName_ = QApplication::style()->name(); }
  void TearDown() override {
    QApplication::setStyle(QStyleFactory::create(styleName_.isEmpty() ? QStringLiteral("Fusion") : styleName_));
  }

 private:
  QString styleName_;
};

// A main window as the programs build theirs: menus in a menu bar, and a tool bar.
std::unique_ptr<QMainWindow> mainWindow(int width) {
  auto window = std::make_unique<QMainWindow>();
  for (const char* title : {"&File", "&Edit", "&Vocabulary", "&Dictionary", "&Lessons", "&Window", "&Help"})
    window->menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  window->addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Tool"));
  window->resize(width, 200);
  return window;
}

QToolButton* extensionButton(QMenuBar* bar) {
  return bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
}

QImage shown(QMainWindow& window) {
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  return window.menuBar()->grab().toImage();
}

TEST_F(LazyStyleIcons, WindowsThatFitReadNoExtensionIconUntilOneIsShown) {
  const bool pluginsBefore = imagePluginLoaded();
  auto* counting = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setStyle(counting);
  window::installLazyStyleIcons();
  window::installLazyStyleIcons();  // a second call leaves the one deferral in place
  ASSERT_NE(dynamic_cast<window::LazyIconStyle*>(QApplication::style()), nullptr);
  ASSERT_EQ(dynamic_cast<window::LazyIconStyle*>(QApplication::style())->baseStyle(), counting);

  auto wide = mainWindow(1200);
  shown(*wide);
  EXPECT_FALSE(extensionButton(wide->menuBar())->isVisible());
  EXPECT_EQ(counting->made, 0);
  // Only a process that had none loaded can tell; each test runs in a process of its own under ctest.
  if (!pluginsBefore) {
    EXPECT_FALSE(imagePluginLoaded());
  }

  auto narrow = mainWindow(120);
  shown(*narrow);
  EXPECT_TRUE(extensionButton(narrow->menuBar())->isVisible());
  EXPECT_GE(counting->made, 1);
}

TEST_F(LazyStyleIcons, ANarrowMenuBarShowsTheExtensionButtonAsWithoutTheDeferral) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  auto plainWindow = mainWindow(150);
  const QImage plain = shown(*plainWindow);
  ASSERT_TRUE(extensionButton(plainWindow->menuBar())->isVisible());
  plainWindow.reset();

  window::installLazyStyleIcons();
  auto lazyWindow = mainWindow(150);
  const QImage lazy = shown(*lazyWindow);
  QToolButton* button = extensionButton(lazyWindow->menuBar());
  ASSERT_TRUE(button->isVisible());
  EXPECT_FALSE(button->icon().isNull());
  // The button draws something besides its background: the icon is there, not an empty square.
  const QImage face = button->grab().toImage();
  const QRgb background = face.pixel(0, 0);
  bool drawn = false;
  for (int y = 0; y < face.height() && !drawn; ++y)
    for (int x = 0; x < face.width() && !drawn; ++x) drawn = face.pixel(x, y) != background;
  EXPECT_TRUE(drawn);
  EXPECT_EQ(lazy, plain);
}

TEST_F(LazyStyleIcons, DeferredIconsLookAndMeasureAsTheStylesOwnAtEveryRatio) {
  auto* lazyStyle = new window::LazyIconStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setStyle(lazyStyle);
  QStyle* base = lazyStyle->baseStyle();
  for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                           QStyle::SP_MessageBoxWarning}) {
    const QIcon lazy = lazyStyle->standardIcon(which);
    const QIcon own = base->standardIcon(which);
    SCOPED_TRACE(testing::Message() << "icon " << which);
    EXPECT_EQ(lazy.availableSizes(), own.availableSizes());
    for (const QSize size : {QSize(8, 8), QSize(12, 12), QSize(16, 16), QSize(24, 24), QSize(40, 40)}) {
      EXPECT_EQ(lazy.actualSize(size), own.actualSize(size)) << size.width();
      for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
          SCOPED_TRACE(testing::Message() << "size " << size.width() << " ratio " << ratio << " mode " << mode);
          const QPixmap a = lazy.pixmap(size, ratio, mode), b = own.pixmap(size, ratio, mode);
          EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
          EXPECT_EQ(a.toImage(), b.toImage());
          // Painted as a button paints it, onto a surface of that ratio.
          QImage paintedA(QSize(48, 48) * ratio, QImage::Format_ARGB32_Premultiplied);
          paintedA.setDevicePixelRatio(ratio);
          paintedA.fill(Qt::transparent);
          QImage paintedB = paintedA;
          {
            QPainter pa(&paintedA), pb(&paintedB);
            lazy.paint(&pa, QRect(QPoint(3, 5), size), Qt::AlignCenter, mode);
            own.paint(&pb, QRect(QPoint(3, 5), size), Qt::AlignCenter, mode);
          }
          EXPECT_EQ(paintedA, paintedB);
        }
      }
    }
  }
}

}  // namespace
