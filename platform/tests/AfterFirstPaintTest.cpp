// Show first, fill after: fills wait for the window's first paint, run in the order given, and
// always run before any input reaches the window.
#include "TestSupport.h"
#include "platform/window/AfterFirstPaint.h"

#include "WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// A window that notes its paints, with a button and an entry that note what reaches them.
class Probe : public test::PaintNotingWidget {
 public:
  explicit Probe(QStringList& log) : PaintNotingWidget(log) {
    auto* layout = new QVBoxLayout(this);
    button = new QPushButton(QStringLiteral("Go"), this);
    entry = new QLineEdit(this);
    layout->addWidget(button);
    layout->addWidget(entry);
    QObject::connect(button, &QPushButton::clicked, this, [this] { log_ << QStringLiteral("clicked"); });
    QObject::connect(entry, &QLineEdit::textEdited, this, [this] { log_ << QStringLiteral("typed"); });
    resize(200, 100);
  }
  QPushButton* button;
  QLineEdit* entry;
};

// Runs the event loop until done holds (at most 5 s of events, never a fixed wait).
bool loopUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

TEST(AfterFirstPaint, FillsRunAfterTheFirstPaintInTheOrderGivenOnePerTurn) {
  QStringList log;
  Probe w(log);
  bool secondWaitingDuringFirst = false;
  window::afterFirstPaint(&w, [&] {
    log << QStringLiteral("fill 1");
    secondWaitingDuringFirst = window::fillPending(&w);
  });
  window::afterFirstPaint(&w, [&] { log << QStringLiteral("fill 2"); });
  w.show();
  EXPECT_TRUE(log.isEmpty()) << "nothing is filled while the window is being shown";
  EXPECT_TRUE(window::fillPending(&w));
  ASSERT_TRUE(loopUntil([&] { return !window::fillPending(&w); }));
  ASSERT_GE(log.size(), 3);
  EXPECT_EQ(log.first(), QStringLiteral("paint"));
  EXPECT_EQ(log.indexOf(QStringLiteral("fill 1")) + 1, log.indexOf(QStringLiteral("fill 2")));
  EXPECT_TRUE(secondWaitingDuringFirst) << "each fill gets a turn of its own";
  EXPECT_TRUE(w.windowHandle() && w.windowHandle()->isExposed());

  // Given once painted, a fill needs no further paint: it runs in the next turn.
  bool late = false;
  window::afterFirstPaint(&w, [&] { late = true; });
  EXPECT_FALSE(late);
  EXPECT_TRUE(loopUntil([&] { return late; }));
}

// Input sent before the window has had a chance to paint or fill: the fills come first.
TEST(AfterFirstPaint, InputReachingTheWindowRunsEveryWaitingFillFirst) {
  struct Case {
    const char* what;
    std::function<void(Probe&)> act;
    const char* noted;
  };
  const Case cases[] = {
      {"click on a button", [](Probe& w) { QTest::mouseClick(w.button, Qt::LeftButton); }, "clicked"},
      {"key in an entry", [](Probe& w) { QTest::keyClick(w.entry, Qt::Key_A); }, "typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList log;
    Probe w(log);
    window::afterFirstPaint(&w, [&] { log << QStringLiteral("fill 1"); });
    window::afterFirstPaint(&w, [&] {
      log << QStringLiteral("fill 2");
      w.button->setEnabled(true);  // a control that needs the fill
    });
    w.button->setEnabled(false);
    w.show();
    c.act(w);
    EXPECT_FALSE(window::fillPending(&w));
    log.removeAll(QStringLiteral("paint"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("fill 1"), QStringLiteral("fill 2"), QString::fromLatin1(c.noted)}));
  }
}

TEST(AfterFirstPaint, InputToAnotherWindowLeavesTheFillsWaiting) {
  QStringList log, otherLog;
  Probe w(log);
  Probe other(otherLog);
  other.show();
  window::afterFirstPaint(&w, [&] { log << QStringLiteral("fill"); });
  QTest::mouseClick(other.button, Qt::LeftButton);
  EXPECT_EQ(otherLog.count(QStringLiteral("clicked")), 1);
  EXPECT_FALSE(log.contains(QStringLiteral("fill")));
  EXPECT_TRUE(window::fillPending(&w)) << "a window never shown never fills by itself";
  window::fillNow(&w);
  EXPECT_TRUE(log.contains(QStringLiteral("fill")));
}

TEST(AfterFirstPaint, FillNowRunsWhatWaitsIncludingFillsAFillAdds) {
  QStringList log;
  Probe w(log);
  window::afterFirstPaint(&w, [&] {
    log << QStringLiteral("list");
    window::afterFirstPaint(&w, [&] { log << QStringLiteral("pictures"); });
  });
  window::fillNow(&w);
  EXPECT_EQ(log, (QStringList{QStringLiteral("list"), QStringLiteral("pictures")}));
  EXPECT_FALSE(window::fillPending(&w));
  w.show();
  ASSERT_TRUE(loopUntil([&] { return log.contains(QStringLiteral("paint")); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(log.count(QStringLiteral("list")), 1) << "a fill runs once";
}

TEST(AfterFirstPaint, AWindowGoneBeforeItsFirstPaintDropsItsFills) {
  QStringList log;
  bool filled = false;
  QPointer<Probe> w = new Probe(log);
  window::afterFirstPaint(w, [&] { filled = true; });
  w->show();
  QWidget* gone = w;
  delete w;
  EXPECT_FALSE(window::fillPending(gone));
  test::runQueuedEvents();
  EXPECT_FALSE(filled);
}

}  // namespace
