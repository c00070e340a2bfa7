// A window opened through the window layer is painted once at its first opening: the layout
// Qt queues level by level is done before the window system's expose, not between paints.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Procedures.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace lexo {
namespace {

// Tabs holding groups of buttons and word-wrapped labels beside a table: the nesting whose
// layout Qt settles one level per turn of the event loop.
class NestedForm : public WindowManager {
 public:
  using WindowManager::WindowManager;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Nested"));
    auto* outer = new QVBoxLayout(w);
    auto* tabs = new QTabWidget(w);
    outer->addWidget(tabs);
    for (int page = 0; page < 2; ++page) {
      auto* sheet = new QWidget;
      auto* column = new QVBoxLayout(sheet);
      for (int g = 0; g < 3; ++g) {
        auto* group = new QGroupBox(QStringLiteral("Group %1").arg(g), sheet);
        auto* inner = new QVBoxLayout(group);
        for (int b = 0; b < 3; ++b) inner->addWidget(new QPushButton(QStringLiteral("Button %1").arg(b), group));
        auto* note = new QLabel(QStringLiteral("A note long enough to be wrapped over more than one line of the group."), group);
        note->setWordWrap(true);
        inner->addWidget(note);
        column->addWidget(group);
      }
      auto* table = new QTableWidget(12, 3, sheet);
      for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 3; ++c) table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
      column->addWidget(table);
      tabs->addTab(sheet, QStringLiteral("Page %1").arg(page));
    }
    w->resize(420, 640);
    return w;
  }
};

class LayoutBeforePaint : public ::testing::Test {
 protected:
  void SetUp() override { openIniManager(tree.path("Test.INI")); }
  void TearDown() override {
    procedures::endAll();
    closeIniManager();
  }
  test::DataTree tree;
};

TEST_F(LayoutBeforePaint, EveryControlIsPaintedOnceAtTheFirstOpening) {
  procedures::define("NestedForm", [](Context& c) { return std::make_unique<NestedForm>(c, "NestedForm"); });
  test::PaintRecord count;
  qApp->installEventFilter(&count);
  WindowManager* form = procedures::start("NestedForm");
  ASSERT_NE(form, nullptr);
  test::runQueuedEvents();
  qApp->removeEventFilter(&count);
  QWidget* window = form->window();
  int controls = 0;
  for (const auto& [painted, n] : count.paints) {
    auto* control = qobject_cast<const QWidget*>(painted);
    if (!control || (control != window && !window->isAncestorOf(control))) continue;
    ++controls;
    EXPECT_EQ(n, 1) << control->metaObject()->className() << " painted again after the first paint";
  }
  EXPECT_GT(controls, 0) << "the window was never painted";
  form->window()->close();
}

}  // namespace
}  // namespace lexo
