// The learner's busiest windows under a Wayland compositor at 1366x768: each fits what the
// compositor can show with the title bar the toolkit draws and the compositor's panel, and every
// button is in view or in the content that scrolls, with the window's own closing row in view.
// The compositor is a private weston (PrivateCompositor.h); the windows open in a child run of
// this test program on it, since a program has one window system for its whole run.
#include "DemoTrees.h"
#include "LearnerSession.h"
#include "PrivateCompositor.h"
#include "TestSupport.h"

#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "dictionary/ExerciseTables.h"
#include "dictionary/Globals.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowManager.h"
#include "tools/demo/DemoFlash.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <gtest/gtest.h>

namespace lexo {
namespace {

const char* const BusyWindows[] = {"MNU_Storybook", "LexoTutor_Student_New", "Do_Test_New", "Make_MultiChoiceExercise"};

// Why a shown window does not fit, or empty.  Geometry is the window's own: its client area with
// the decoration the toolkit draws around it (the compositor tells a client nothing of where it
// put it, only that it places it inside the area its panel leaves).
QString misfit(QWidget* w, QSize room) {
  QWindow* handle = w->windowHandle();
  const QMargins decoration = handle->frameMargins();
  const QSize outer = w->size().grownBy(decoration);
  if (outer.width() > room.width() || outer.height() > room.height())
    return QStringLiteral("%1x%2 with its decoration is larger than the %3x%4 the compositor shows")
        .arg(outer.width()).arg(outer.height()).arg(room.width()).arg(room.height());
  auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(w));
  for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(w) || button->window() != w) continue;
    const QRect inWindow(button->mapTo(w, QPoint(0, 0)), button->size());
    if (scroller && scroller->widget() && scroller->widget()->isAncestorOf(button)) {
      // Reached by scrolling: inside the content, which scrolls as one.
      const QRect inContent(button->mapTo(scroller->widget(), QPoint(0, 0)), button->size());
      if (!scroller->widget()->rect().contains(inContent))
        return QStringLiteral("\"%1\" lies outside the content that scrolls").arg(button->objectName());
    } else if (!w->rect().contains(inWindow)) {
      return QStringLiteral("\"%1\" (%2,%3 %4x%5) is cut off by the window's edge (%6x%7)")
          .arg(button->objectName()).arg(inWindow.x()).arg(inWindow.y()).arg(inWindow.width())
          .arg(inWindow.height()).arg(w->width()).arg(w->height());
    }
  }
  return {};
}

// The child half: opens each window on the compositor it was given and reports what does not fit.
TEST(WaylandScreenChild, OpensTheBusyWindows) {
  if (qEnvironmentVariableIsEmpty("LEXO_WAYLAND_CHILD"))
    GTEST_SKIP() << "runs only as the child of WaylandScreen.TheBusyWindowsFitWithEveryButtonInView";
  ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) << QGuiApplication::platformName().toStdString();
  test::DataTree tree;
  Context& ctx = Context::mainContext();
  ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
  student::registerProcedures();
  test::chooseLesson(demo::FlashDemoLesson);
  dictionary::GLO.F_ExerciseMultiChoice_Lexo = dictionary::multiChoiceFileName(dictionary::GLO.LanguageLearn);
  // The trainer and the test read the lesson's phrases, as the lesson menu binds them.
  dictionary::GLO.F_LEXOUNLIMITED = dictionary::GLO.F_PhraseFile;
  // A message would wait for an answer no one gives: it is answered and fails the test.
  test::MessageBoxWatcher boxes;
  const QSize room(QGuiApplication::primaryScreen()->geometry().width(),
                   QGuiApplication::primaryScreen()->geometry().height() - test::PrivateCompositor::PanelHeight);
  for (const char* name : BusyWindows) {
    SCOPED_TRACE(name);
    WindowManager* started = procedures::start(QLatin1String(name));
    ASSERT_NE(started, nullptr);
    QWidget* w = started->window();
    ASSERT_NE(w, nullptr);
    // Shown once the compositor has configured it and the toolkit has drawn its title bar.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->windowHandle() && w->windowHandle()->isExposed() && !w->windowHandle()->frameMargins().isNull(); },
        20000));
    const QMargins m = w->windowHandle()->frameMargins();
    std::printf("window %s %dx%d decoration %d,%d,%d,%d\n", name, w->width(), w->height(), m.left(), m.top(), m.right(),
                m.bottom());
    std::fflush(stdout);
    const QString why = misfit(w, room);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    procedures::closeCalled();
    procedures::endAll();
  }
  for (const auto& box : boxes.shown()) ADD_FAILURE() << "a message was shown: " << box.id;
  test::endLearnerSession();
}

TEST(WaylandScreen, TheBusyWindowsFitWithEveryButtonInView) {
  test::PrivateCompositor compositor(QSize(1366, 768));
  QString why;
  ASSERT_TRUE(compositor.start(&why, true)) << why.toStdString();
  const auto child = compositor.runChildTest(QStringLiteral("WaylandScreenChild.OpensTheBusyWindows"),
                                             QStringLiteral("LEXO_WAYLAND_CHILD"), 180000);
  ASSERT_TRUE(child.ended) << "the windows did not close";
  EXPECT_TRUE(child.passed) << child.output.toStdString() << compositor.log().toStdString();
  for (const char* name : BusyWindows)
    EXPECT_TRUE(child.output.contains(QStringLiteral("window %1 ").arg(QLatin1String(name)))) << name;
}

}  // namespace
}  // namespace lexo
