// The grammar tutor's small popups close at a click or when the focus leaves them, and only a
// popup that had the focus closes when it leaves: one shown while another window keeps the focus
// stays for its time.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "grammar/HybridPopups.h"
#include "grammar/ViewImageLarge2.h"
#include "platform/ini/IniManager.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lexo;

namespace {

void send(QWidget* to, QEvent::Type type) {
  QEvent event(type);
  QCoreApplication::sendEvent(to, &event);
}

class GrammarPopups : public ::testing::Test {
 protected:
  void SetUp() override { openIniManager(tree.path("Test.INI")); }
  void TearDown() override { closeIniManager(); }
  test::DataTree tree;
};

TEST_F(GrammarPopups, OnlyAPopupThatHadTheFocusClosesWhenItLeaves) {
  struct Popup {
    const char* name;
    std::function<std::unique_ptr<WindowManager>(Context&)> make;
  } popups[] = {
      {"ShowNoTime", [](Context& c) { return std::make_unique<grammar::HybridPopup>(c, QStringLiteral("ShowNoTime")); }},
      {"View_ImageLarge", [](Context& c) { return std::make_unique<grammar::HybridPopup>(c, QStringLiteral("View_ImageLarge")); }},
      {"ViewImageLarge2", [](Context& c) { return std::make_unique<grammar::ViewImageLarge2>(c); }},
  };
  for (const Popup& p : popups) {
    SCOPED_TRACE(p.name);
    Context context;
    std::unique_ptr<WindowManager> popup = p.make(context);
    ASSERT_TRUE(popup->runStarted());
    bool ended = false;
    QObject::connect(popup.get(), &WindowManager::closed, [&ended] { ended = true; });
    send(popup->window(), QEvent::WindowDeactivate);
    test::runQueuedEvents();
    EXPECT_FALSE(ended) << "the focus was never on it";
    send(popup->window(), QEvent::WindowActivate);
    send(popup->window(), QEvent::WindowDeactivate);
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended; }, 5000)) << "the focus left it";
  }
}

}  // namespace
