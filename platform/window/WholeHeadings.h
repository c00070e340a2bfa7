// Column headings are never cut: every section of a list's column header is at least as wide as
// its heading needs (its text in the header's font, the style's margins and sort arrow).
//
// Why: windows give their columns widths in pixels picked for the data ("Have Mailed" at 70 px),
// and a heading wider than its column was cut at both ends ("ave Maile"), in some styles and
// fonts and at every larger scale.  Fixing each window's numbers would hold for one font; the
// header measures its own text.
//
// What must stay true: only sections that are narrower than their heading change, and only by
// growing; a hidden section, a stretched one and one sized to its contents are the header's own.
// A section the program or the learner makes narrower later grows back to its heading.  The
// watcher sees every event of the program: it looks at the event's type first and passes all
// others on at once.
#pragma once

class QHeaderView;

namespace lexo::window {

// Installs the application's one watcher, which fits the header of every list as it is first
// polished (again: nothing more happens).  The window layer does it when it builds a window.
void keepHeadingsWhole();

// Fits one header now and whenever its sections or headings change.
void keepHeadingsWhole(QHeaderView* header);

}  // namespace lexo::window
