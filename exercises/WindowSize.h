// The exercise windows open at the size their controls need (a list window's default size is
// smaller); the window layer bounds it by the screen and scrolls what does not fit.  The sound
// exercises, which the learner keeps open side by side, never open exactly over one another.
#pragma once

#include <QSize>
#include <QWidget>

namespace lexo::exercises {

// Called while the window is built, before the window layer fits it to the screen.
inline void setOpeningSize(QWidget* window, QSize size) {
  if (window) window->setMinimumSize(size.expandedTo(window->minimumSizeHint()));
}

// Declares, where the window is built, that it keeps apart from the other windows that declare
// it (the sound exercises, which the learner keeps open side by side).  The sound menu does not:
// an exercise opens centred over it, where its place is.
void keepApart(QWidget* window);

// Moves a window that keeps apart, about to be shown, down and to the right, a step at a time and
// inside its screen, while it would open at the place (its corner or its centre) of a shown window
// that keeps apart too.
void stepAsideFromOpenWindows(QWidget* window);

}  // namespace lexo::exercises
