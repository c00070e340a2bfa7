// What the flash cards and the vocabulary test (both practice windows) show at their opening.
#pragma once

#include "WindowDriving.h"

#include <QAbstractButton>
#include <QLatin1Char>
#include <QString>
#include <gtest/gtest.h>

namespace lexo::test {

// The opening is filled before the window is shown: translated captions, the source caption, the
// window's own line and the chosen radios are there at once, and nothing the learner sees changes
// once the queued events have run (no English caption replaced a moment later, no second layout);
// the focus is on "Build && View".
inline void expectPracticeOpeningFilled(QWidget* w) {
  ASSERT_TRUE(w->isVisible());
  const QStringList atShow = shownState(w);
  EXPECT_FALSE(shownText(w, QStringLiteral("SHOWVOCABOPTION")).isEmpty());
  EXPECT_FALSE(shownText(w, QStringLiteral("LOC:SELECTER:2")).isEmpty());
  EXPECT_TRUE(child<QAbstractButton>(w, QStringLiteral("GLO:LexolistSelect=A"))->isChecked());
  EXPECT_TRUE(child<QAbstractButton>(w, QStringLiteral("PLAYOPTION=1"))->isChecked());
  runQueuedEvents();
  EXPECT_EQ(shownState(w).join(QLatin1Char('\n')).toStdString(), atShow.join(QLatin1Char('\n')).toStdString());
  EXPECT_EQ(w->focusWidget(), child<QWidget>(w, QStringLiteral("PLAYGAMEMAKE")));
}

}  // namespace lexo::test
