// The popups that close at a click or when the focus leaves them: which clicks close, and that only
// a popup that had the focus closes when it leaves.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "platform/ini/IniManager.h"
#include "platform/window/ClosingPopup.h"
#include "platform/window/WindowManager.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// A popup with one picture control, closing as the piece says.
class Popup : public WindowManager {
 public:
  Popup(Context& context, Qt::MouseButtons buttons) : WindowManager(context, QStringLiteral("Popup")), buttons_(buttons) {}
  QLabel* picture = nullptr;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    auto* layout = new QVBoxLayout(w);
    picture = new QLabel(QStringLiteral("picture"), w);
    layout->addWidget(picture);
    w->resize(160, 120);
    (new ClosingPopup(*this, buttons_))->watch(w);
    return w;
  }

 private:
  Qt::MouseButtons buttons_;
};

void send(QWidget* to, QEvent::Type type) {
  QEvent event(type);
  QCoreApplication::sendEvent(to, &event);
}

class ClosingPopupTest : public ::testing::Test {
 protected:
  void SetUp() override { openIniManager(tree.path("Test.INI")); }
  void TearDown() override { closeIniManager(); }
  test::DataTree tree;
};

TEST_F(ClosingPopupTest, ClicksAndTheFocusLeavingClose) {
  const Qt::MouseButtons leftRight = Qt::LeftButton | Qt::RightButton;
  struct Case {
    const char* what;
    Qt::MouseButtons buttons;
    std::function<void(Popup&)> act;
    bool closes;
  } cases[] = {
      {"a left click on the picture", leftRight,
       [](Popup& p) { QTest::mouseClick(p.picture, Qt::LeftButton); }, true},
      {"a right click on the frame", leftRight,
       [](Popup& p) { QTest::mouseClick(p.window(), Qt::RightButton, {}, QPoint(2, 2)); }, true},
      // A button takes its click for itself: only a watch on the button itself sees it.
      {"a left click on a button made inside a box added after the popup was watched", leftRight,
       [](Popup& p) {
         auto* box = new QWidget(p.picture->parentWidget());
         auto* button = new QPushButton(QStringLiteral("More"), box);
         box->show();
         QTest::mouseClick(button, Qt::LeftButton);
       },
       true},
      {"a middle click where only left and right close", leftRight,
       [](Popup& p) { QTest::mouseClick(p.picture, Qt::MiddleButton); }, false},
      {"a middle click where any button closes", Qt::AllButtons,
       [](Popup& p) { QTest::mouseClick(p.picture, Qt::MiddleButton); }, true},
      {"the focus leaving before the popup ever had it", leftRight,
       [](Popup& p) { send(p.window(), QEvent::WindowDeactivate); }, false},
      {"the focus leaving after the popup had it", leftRight,
       [](Popup& p) {
         send(p.window(), QEvent::WindowActivate);
         send(p.window(), QEvent::WindowDeactivate);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Context context;
    Popup popup(context, c.buttons);
    // The deactivation cases come before the window system's own activation of the shown window.
    ASSERT_TRUE(popup.runStarted());
    bool ended = false;
    QObject::connect(&popup, &WindowManager::closed, [&ended] { ended = true; });
    c.act(popup);
    test::runQueuedEvents();
    EXPECT_EQ(ended, c.closes);
    if (!ended) {
      EXPECT_TRUE(test::closeAndWaitEnded(popup));
    }
  }
}

}  // namespace
