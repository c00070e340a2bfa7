// Data lines shown whole in the room they are given: a text wider than its line is drawn in a
// smaller size of the line's font that fits, never below half, and the line keeps its width,
// height and place; a text that fits again is drawn in the line's own font.
#include "platform/window/WholeText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace lexo;

namespace {

TEST(WholeText, ALongLineIsDrawnSmallerToFitAndNothingMoves) {
  auto window = std::make_unique<QWidget>();
  auto* row = new QHBoxLayout(window.get());
  auto* line = new QLabel(window.get());
  line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(line);
  auto* beside = new QLabel(QStringLiteral("Copy"), window.get());
  row->addWidget(beside);
  window::showTextWhole(line);
  const QFont own = line->font();
  window->resize(220, 60);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QRect lineAt = line->geometry();
  const QRect besideAt = beside->geometry();
  const auto shownAfter = [&](const QString& text) {
    line->setText(text);
    line->repaint();
    QApplication::processEvents();
  };
  struct Case {
    const char* what;
    QString text;
    bool ownSize;
    bool whole;
  };
  const Case cases[] = {
      {"a short word", QStringLiteral("Brot"), true, true},
      {"a long word", QStringLiteral("Donaudampfschifffahrt"), false, true},
      {"a text no half size holds", QStringLiteral("Donaudampfschifffahrt ").repeated(6), false, false},
      {"short again", QStringLiteral("heute"), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shownAfter(c.text);
    const double needed = QFontMetricsF(line->font()).horizontalAdvance(c.text);
    if (c.ownSize) EXPECT_EQ(line->font(), own);
    else EXPECT_LT(line->font().pointSizeF(), own.pointSizeF());
    EXPECT_GE(line->font().pointSizeF(), own.pointSizeF() * window::SmallestTextScale - 0.01);
    EXPECT_EQ(needed <= line->contentsRect().width(), c.whole) << needed << " in " << line->contentsRect().width();
    EXPECT_EQ(line->geometry(), lineAt);
    EXPECT_EQ(beside->geometry(), besideAt);
  }
}

}  // namespace

// A line given a long text before its window first shows is painted once, already in the smaller
// size: a size chosen only as it was painted meant a second layout and paint of the whole window
// at every first opening.
TEST(WholeText, ALineFilledBeforeItShowsIsFirstPaintedInItsSize) {
  struct Paints : QObject {
    std::vector<QFont> fonts;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) fonts.push_back(static_cast<QLabel*>(watched)->font());
      return false;
    }
  };
  auto window = std::make_unique<QWidget>();
  auto* row = new QHBoxLayout(window.get());
  auto* line = new QLabel(QStringLiteral("Donaudampfschifffahrt"), window.get());
  line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(line);
  row->addWidget(new QLabel(QStringLiteral("Copy"), window.get()));
  window::showTextWhole(line);
  const QFont own = line->font();
  // Filters run last installed first: this one sees the font the line's paint starts with.
  Paints paints;
  line->installEventFilter(&paints);
  window->resize(170, 60);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_FALSE(paints.fonts.empty());
  EXPECT_LT(paints.fonts.front().pointSizeF(), own.pointSizeF());
  EXPECT_EQ(paints.fonts.size(), 1u);
  EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(line->text()), line->contentsRect().width());
}
