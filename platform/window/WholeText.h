// A line of the learner's data (a drill's word, a word's notes in the own vocabulary) shown whole
// in the room its window gives it: where the text is wider than the line, it is drawn in a
// smaller size of the line's own font, as small as it needs, down to half its size.
//
// Why: such lines share their window's room and must never widen it (a long word would narrow
// the list beside it or push the buttons off the screen), so they were cut, with the whole text
// only in a tool tip a keyboard never reaches.  A smaller size keeps every letter in view and
// nothing beside the line moves.
//
// What must stay true: the line keeps its place and height whatever text it shows (its height is
// held at its own font's line); a text that fits is drawn in the line's own font; the size is
// chosen when the line is given its room, so a window's first paint already shows it, and again as
// the line is painted, so every way its text or width changes is met; it is measured only when the
// text, the width or the line's own font changed since.  Plain one-line texts only.
#pragma once

class QLabel;

namespace lexo::window {

inline constexpr double SmallestTextScale = 0.5;

// Shows the label's text whole from now on (again: nothing more happens).
void showTextWhole(QLabel* label);

}  // namespace lexo::window
