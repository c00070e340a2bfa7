// The promises every window of both programs keeps, as checks over a window that is shown: the
// window test walks the procedure registry (WindowWalk.h) and holds each window to all of them,
// offscreen and on the desktops learners run, so a window added or changed later cannot break one
// unseen.
//
// 1. Focus: the window opens with the focus in its first control that takes input (or on its
//    default button where it has none), never on a tab bar or a read-only field, and the focused
//    control shows its focus frame.
// 2. Keys: Tab visits every enabled input in reading order, read-only fields are not on the path,
//    no two controls share an Alt+letter (where the captions do, the letter only moves the focus),
//    a label's letter reaches the entry it labels.
// 3. Names: every entry, list and combo is named by its label, every icon-only button by its tool
//    tip, every window by its caption; the accessibility tree has no unnamed input and gives each
//    top-level window a window or dialog role.
// 4. Room: on the desktop, with its frame, the window lies inside the screen's free area; where it
//    fits it is shown whole with its buttons in view; no control moves when a mode, tab or row
//    changes.
// 5. Words: every caption, heading and label is shown whole.
//
// What must stay true: a check reports what it finds and never changes the window (no focus moved,
// no key sent) except where it says so (the room check turns each tab page, chooses each option and
// row, and back).
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace lexo::test::contract {

struct Fault {
  QString rule;  // "focus", "keys", "names", "room", "words"
  QString what;  // which control, what is wrong, in a line a reader of the test output understands
};
using Faults = std::vector<Fault>;

// Points 1 and 2 (WindowContractKeys.cpp).
Faults focusAndKeyFaults(QWidget* window);
// Point 3 (WindowContractNames.cpp).
Faults nameFaults(QWidget* window);
// Point 4 (WindowContractRoom.cpp): no control moved by turning a tab page; offscreen, none moved
// by choosing an option or a row (the widgets' own layout, the same on every desktop); on a
// desktop, the window's place and size as the window system gives them.
Faults roomFaults(QWidget* window);
// Point 5 (WindowContractWords.cpp).
Faults wordFaults(QWidget* window);

}  // namespace lexo::test::contract
