// A caption's mnemonic (Alt and its underlined letter) that two shown controls of one window
// share.
//
// What must stay true:
// - A mnemonic two shown controls of a window share, enabled or not, presses neither: each press
//   moves the focus on to the next enabled one of them (a label's buddy for a label), so the
//   learner sees where it went and presses it there.  So a disabled control's letter never
//   presses another control that has the same letter ("&Change" disabled beside "&Close").
// - A mnemonic one shown control holds alone works as before, and so do explicit shortcuts.
#pragma once

namespace lexo::window {

// Installs the one watcher of the application (again: nothing more happens).
void installSharedMnemonics();

}  // namespace lexo::window
