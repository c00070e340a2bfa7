// Who owns which window: a started window stays above the frame, a called form above the window
// that called it, and the form holds that window only, while the frame and the other windows go
// on working.  Real windows, real mouse clicks.
#include "TestSupport.h"
#include "WindowDriving.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Procedures.h"
#include "platform/window/WindowOwnership.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// A window with one button that counts its clicks.
class Counting : public WindowManager {
 public:
  Counting(Context& c, const QString& name, bool frame = false) : WindowManager(c, name), frame_(frame) {}
  QPushButton* button = nullptr;
  int clicks = 0;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    auto* layout = new QVBoxLayout(w);
    button = new QPushButton(QStringLiteral("Press"), w);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    w->resize(200, 100);
    return w;
  }
  bool isProgramFrame() const override { return frame_; }

 private:
  bool frame_;
};

// A click as the window system delivers it: to the button's native window, at the button.
void systemClick(QPushButton* button) {
  QWidget* top = button->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, button->mapTo(top, button->rect().center()));
}

QWindow* ownerOf(QWidget* w) { return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr; }

class WindowOwnership : public ::testing::Test {
 protected:
  void SetUp() override {
    openIniManager(tree.path("Test.INI"));
    procedures::define("FrameProbe", [this](Context& c) {
      auto p = std::make_unique<Counting>(c, "FrameProbe", true);
      frame = p.get();
      return p;
    });
    procedures::define("StartedProbe", [this](Context& c) {
      auto p = std::make_unique<Counting>(c, "StartedProbe");
      started = p.get();
      return p;
    });
    procedures::define("OtherProbe", [this](Context& c) {
      auto p = std::make_unique<Counting>(c, "OtherProbe");
      other = p.get();
      return p;
    });
    procedures::define("FormProbe", [this](Context& c) {
      auto p = std::make_unique<Counting>(c, "FormProbe");
      form = p.get();
      return p;
    });
  }
  void TearDown() override {
    for (const char* name : {"FrameProbe", "StartedProbe", "OtherProbe", "FormProbe"}) procedures::undefine(QLatin1String(name));
    procedures::endAll();
    closeIniManager();
  }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Counting* frame = nullptr;
  Counting* started = nullptr;
  Counting* other = nullptr;
  Counting* form = nullptr;
};

TEST_F(WindowOwnership, AFormHoldsOnlyItsCallerAndEveryWindowStaysAboveTheFrame) {
  ASSERT_NE(procedures::start("FrameProbe"), nullptr);
  // Both started from the frame (its toolbar), as the learner would.
  QApplication::setActiveWindow(frame->window());
  ASSERT_NE(procedures::start("StartedProbe"), nullptr);
  QApplication::setActiveWindow(frame->window());
  ASSERT_NE(procedures::start("OtherProbe"), nullptr);
  ASSERT_TRUE(frame && started && other);
  EXPECT_EQ(window::programFrame(), frame->window());
  EXPECT_EQ(ownerOf(frame->window()), nullptr) << "the frame is owned by nobody";
  EXPECT_EQ(ownerOf(started->window()), frame->window()->windowHandle()) << "a started window stays above the frame";
  EXPECT_EQ(ownerOf(other->window()), frame->window()->windowHandle());

  bool checked = false;
  QTimer::singleShot(50, [&] {
    ASSERT_NE(form, nullptr);
    QWidget* f = form->window();
    EXPECT_EQ(f->parentWidget(), started->window());
    EXPECT_EQ(ownerOf(f), started->window()->windowHandle()) << "the form stays above the window that called it";
    EXPECT_TRUE(window::isHeld(started->window()));
    // The caller takes no click and does not close while its form is open ...
    systemClick(started->button);
    EXPECT_EQ(started->clicks, 0);
    EXPECT_FALSE(started->window()->windowHandle()->close()) << "the close button, through the window system";
    EXPECT_TRUE(started->window()->isVisible());
    // ... while the frame and the other started window go on working.
    systemClick(frame->button);
    systemClick(other->button);
    EXPECT_EQ(frame->clicks, 1);
    EXPECT_EQ(other->clicks, 1);
    systemClick(form->button);
    EXPECT_EQ(form->clicks, 1);
    checked = true;
    f->close();
    // A closed form holds nothing, even before its loop has ended.
    EXPECT_FALSE(window::isHeld(started->window()));
  });
  procedures::call(started->context(), "FormProbe");
  EXPECT_TRUE(checked);
  EXPECT_FALSE(window::isHeld(started->window()));
  systemClick(started->button);
  EXPECT_EQ(started->clicks, 1) << "the caller works again once its form has closed";

  other->window()->close();
  started->window()->close();
  frame->window()->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
  EXPECT_EQ(window::programFrame(), nullptr);
}

// A window started from another started window (flash cards from the lesson menu) stays above
// the window it was started from, also when that one is clicked; once that one closes, the
// frame keeps it in front.
TEST_F(WindowOwnership, AWindowStartedFromAnotherStaysAboveIt) {
  ASSERT_NE(procedures::start("FrameProbe"), nullptr);
  QApplication::setActiveWindow(frame->window());
  ASSERT_NE(procedures::start("StartedProbe"), nullptr);
  QApplication::setActiveWindow(started->window());
  ASSERT_NE(procedures::start("OtherProbe"), nullptr);
  ASSERT_TRUE(frame && started && other);
  EXPECT_EQ(ownerOf(started->window()), frame->window()->windowHandle());
  EXPECT_EQ(ownerOf(other->window()), started->window()->windowHandle());
  systemClick(started->button);
  EXPECT_EQ(ownerOf(other->window()), started->window()->windowHandle());
  started->window()->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return ownerOf(other->window()) == frame->window()->windowHandle(); }, 2000));
  EXPECT_TRUE(other->window()->isVisible());
  other->window()->close();
  frame->window()->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
}


// A frame's end ends every window started from it, as the learner's frame does.  A frame that was
// itself started (not called) is freed once its own end is through, never from inside it: its
// end went on in freed memory and crashed at random.
class EndingFrame : public Counting {
 public:
  EndingFrame(Context& c, bool* stillRunning) : Counting(c, QStringLiteral("EndingFrame"), true), stillRunning_(stillRunning) {}
  int Kill() override {
    procedures::endAll();
    const std::vector<WindowManager*> running = procedures::running();
    *stillRunning_ = std::find(running.begin(), running.end(), this) != running.end();
    return Counting::Kill();
  }

 private:
  bool* stillRunning_;
};

TEST_F(WindowOwnership, AStartedFrameWhoseEndEndsTheOthersIsFreedAfterItsOwnEnd) {
  bool stillRunning = false;
  procedures::define("EndingFrame", [&stillRunning](Context& c) { return std::make_unique<EndingFrame>(c, &stillRunning); });
  WindowManager* ending = procedures::start("EndingFrame");
  ASSERT_NE(ending, nullptr);
  ASSERT_NE(procedures::start("StartedProbe"), nullptr);
  const QPointer<QWidget> startedWindow = started->window();
  ending->window()->close();
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
  EXPECT_TRUE(stillRunning) << "the frame was freed inside its own end";
  EXPECT_TRUE(!startedWindow || startedWindow->isHidden()) << "the window started from it stayed open";
  procedures::undefine("EndingFrame");
}

}  // namespace
