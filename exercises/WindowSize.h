// The exercise windows open at the size their controls need (a list window's default size is
// smaller); the window layer bounds it by the screen and scrolls what does not fit.  The sound
// exercises, which the learner keeps open side by side, never open exactly over one another.
#pragma once

#include <QSize>
#include <QStringList>
#include <QWidget>

namespace lexo::exercises {

// Called while the window is built, before the window layer fits it to the screen.
inline void setOpeningSize(QWidget* window, QSize size) {
  if (window) window->setMinimumSize(size.expandedTo(window->minimumSizeHint()));
}

// The object names of the three sound exercises' windows.  The sound menu is not among them: an
// exercise opens centred over it, where its place is.
QStringList soundExerciseWindows();

// Moves a window about to be shown down and to the right, a step at a time and inside its screen,
// while it would open at the place (its corner or its centre) of a shown window of those names.
void stepAsideFromOpenWindows(QWidget* window, const QStringList& names);

}  // namespace lexo::exercises
