// The exercise windows open at the size their controls need (a list window's default size is
// smaller); the window layer bounds it by the screen and scrolls what does not fit.  The sound
// exercises, which the learner keeps open side by side, declare that they keep apart
// (screenfit::Placement::KeptApart); the sound menu does not: an exercise opens centred over it.
#pragma once

#include <QSize>
#include <QWidget>

namespace lexo::exercises {

// Called while the window is built, before the window layer fits it to the screen.
inline void setOpeningSize(QWidget* window, QSize size) {
  if (window) window->setMinimumSize(size.expandedTo(window->minimumSizeHint()));
}

}  // namespace lexo::exercises
