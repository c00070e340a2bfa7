// The room rule of the window contract on small fixture windows, against a free area given by the
// test (the offscreen screen is no learner's): what it finds and what it lets pass.  The window
// layer's scroller is the real one (screenfit::fitToScreen).
#include "contract/WindowContractRoom.h"

#include "DemoTrees.h"
#include "LearnerSession.h"
#include "TestDesktop.h"
#include "TestSupport.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "dictionary/ExerciseTables.h"
#include "dictionary/Globals.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/WindowManager.h"
#include "tools/demo/DemoFlash.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace lexo {
namespace {

using test::contract::Room;
using test::contract::roomFaultsWithin;

// Where a fixture window's Close button sits: alone in its last row, beside a list in its last
// row (as the trainer's foot is), or above a status line, inside the content that scrolls.
enum class Foot { CloseRow, CloseBesideList, CloseInContent };

// A window of a body of the given height and its Close, fitted by the window layer as it opens
// windows, then shown at the given size.
struct Fixture {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QPushButton* close = nullptr;
};

Fixture makeWindow(int contentHeight, Foot foot, QSize shownSize) {
  Fixture f;
  f.window->setObjectName(QStringLiteral("Fixture"));
  auto* column = new QVBoxLayout(f.window.get());
  auto* body = new QWidget(f.window.get());
  body->setFixedSize(500, contentHeight);
  column->addWidget(body);
  auto* row = new QHBoxLayout;
  f.close = new QPushButton(QStringLiteral("Close"), f.window.get());
  f.close->setObjectName(QStringLiteral("CLOSE"));
  window::setButtonRole(f.close, window::ButtonRole::Close);
  row->addWidget(f.close);
  if (foot == Foot::CloseBesideList) {
    auto* list = new QTableWidget(2, 2, f.window.get());
    list->setMaximumHeight(80);
    row->addWidget(list);
  }
  column->addLayout(row);
  if (foot == Foot::CloseInContent) column->addWidget(new QLabel(QStringLiteral("status"), f.window.get()));
  screenfit::fitToScreen(f.window.get(), nullptr);
  f.window->setMinimumSize(0, 0);
  f.window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  f.window->resize(shownSize);
  f.window->move(100, 40);
  f.window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
  return f;
}

QString faultsText(const test::contract::Faults& faults) {
  QString all;
  for (const auto& f : faults) all += f.rule + QStringLiteral(": ") + f.what + QLatin1Char('\n');
  return all;
}

TEST(WindowContractRoom, FindsWhatDoesNotFitAndWhatScrollsWithoutNeed) {
  const QMargins frame(4, 30, 4, 4);
  struct Case {
    const char* what;
    int contentHeight;
    Foot foot;
    QSize shown;
    Room room;
    QStringList found;  // a part of each fault's text, in order; none when empty
  } cases[] = {
      {"fits whole", 300, Foot::CloseRow, {560, 400}, {{0, 0, 1366, 768}, frame, true}, {}},
      {"its frame past the free area's right edge", 300, Foot::CloseRow, {1300, 400}, {{0, 0, 1366, 768}, frame, true},
       {"not inside the screen's free area"}},
      {"its frame past the free area's bottom edge", 300, Foot::CloseRow, {560, 700}, {{0, 0, 1366, 736}, frame, true},
       {"not inside the screen's free area"}},
      {"place unknown: too tall for the free area", 300, Foot::CloseRow, {560, 720}, {{0, 32, 1366, 736}, frame, false},
       {"larger than the screen's free area"}},
      {"place unknown: fits", 300, Foot::CloseRow, {560, 690}, {{0, 32, 1366, 736}, frame, false}, {}},
      // Made smaller than it needs (as a too large allowance for panels makes it), with room for all of it.
      {"scrolls though the free area holds it", 600, Foot::CloseBesideList, {560, 450}, {{0, 0, 1366, 768}, frame, true},
       {"scrolls though it fits"}},
      {"too tall for any screen: scrolls, its closing row stays in view", 1400, Foot::CloseBesideList, {560, 700},
       {{0, 0, 1366, 768}, frame, true}, {}},
      {"too tall for any screen: scrolls, its Close in the content scrolls away", 1400, Foot::CloseInContent,
       {560, 700}, {{0, 0, 1366, 768}, frame, true}, {"\"CLOSE\" is scrolled out of view"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f = makeWindow(c.contentHeight, c.foot, c.shown);
    const auto faults = roomFaultsWithin(f.window.get(), c.room);
    EXPECT_EQ(faults.size(), size_t(c.found.size())) << faultsText(faults).toStdString();
    if (faults.size() != size_t(c.found.size())) continue;
    for (size_t i = 0; i < faults.size(); ++i) {
      EXPECT_EQ(faults[i].rule, QStringLiteral("room"));
      EXPECT_TRUE(faults[i].what.contains(c.found[qsizetype(i)])) << faults[i].what.toStdString();
    }
  }
}

// Offscreen the check has no window system to read: it says nothing, rather than judge a window by
// an 800x600 screen no learner has.
TEST(WindowContractRoom, SaysNothingWithoutAWindowSystem) {
  Fixture f = makeWindow(1400, Foot::CloseInContent, {560, 500});
  EXPECT_TRUE(test::contract::roomFaults(f.window.get()).empty());
}

// On a test desktop (ctest's WindowContractOn_<desktop>), until the walk over every window holds
// them all: the windows learners found cut or scrolled there, the trainer first.
TEST(WindowContractRoomOnDesktop, TheBusyWindowsHaveRoom) {
  if (test::testDesktop().isEmpty()) GTEST_SKIP() << "runs on the test desktops (ctest's WindowContractOn_<desktop>)";
  test::DataTree tree;
  Context& ctx = Context::mainContext();
  ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
  student::registerProcedures();
  test::chooseLesson(demo::FlashDemoLesson);
  dictionary::GLO.F_ExerciseMultiChoice_Lexo = dictionary::multiChoiceFileName(dictionary::GLO.LanguageLearn);
  dictionary::GLO.F_LEXOUNLIMITED = dictionary::GLO.F_PhraseFile;
  test::MessageBoxWatcher boxes;
  for (const char* name : {"LexoTutor_Student_New", "MNU_Storybook", "Do_Test_New", "Make_MultiChoiceExercise"}) {
    SCOPED_TRACE(name);
    WindowManager* started = procedures::start(QLatin1String(name));
    ASSERT_NE(started, nullptr);
    QWidget* w = started->window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QMargins m = w->windowHandle()->frameMargins();
    const auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(w));
    const QSize least = scroller && scroller->widget() ? scroller->widget()->minimumSizeHint() : QSize();
    std::printf("window %s %dx%d frame %d,%d,%d,%d content at least %dx%d\n", name, w->width(), w->height(), m.left(),
                m.top(), m.right(), m.bottom(), least.width(), least.height());
    std::fflush(stdout);
    for (const auto& fault : test::contract::roomFaults(w)) ADD_FAILURE() << fault.what.toStdString();
    procedures::closeCalled();
    procedures::endAll();
  }
  for (const auto& box : boxes.shown()) ADD_FAILURE() << "a message was shown: " << box.id;
  test::endLearnerSession();
}

}  // namespace
}  // namespace lexo
