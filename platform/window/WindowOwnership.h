// Which window owns which: a window called from another stays above it and holds it until it
// closes; a started window stays above the program's frame.  Clicking the frame never buries
// what the learner is working in.
//
// What must stay true:
// - A called window blocks its caller's window only: the user's input and close requests to the
//   caller wait (a click on it brings the called window forward), while windows of other contexts
//   and the frame go on working.  As with the toolkit's modality, this holds what the window
//   system delivers; the program itself may still drive or close the caller (the frame's end).  This is done here rather than by the toolkit's window modality,
//   which would block every window that shares an owner with the caller: all of them share the
//   frame.
// - A window is owned (transient) by its caller, a started window by the window it was started
//   from while that one shows, else by the frame; the frame itself and a window without a frame
//   around are owned by nobody.
// - A window shown inside the frame (the hub) is held like any other caller: only its own
//   controls wait, the frame's bars and the other windows go on working.
// - The program's frame is never held from closing: its close request closes what it called
//   first, so its close box ends the program whatever is open.  Nor are its menus: the frame's
//   menu bar takes clicks while it waits for a window it called, so every item it shows enabled
//   works there.
#pragma once

class QWidget;

namespace lexo::window {

// The program's frame (nullptr when it closes).
void setProgramFrame(QWidget* frame);
QWidget* programFrame();

// Makes a top-level window without a caller one the frame owns.
void ownByFrame(QWidget* window);
// Makes a started window one the window it was started from owns, so it never goes behind it
// (flash cards started from the lesson menu stay above the menu); when that window hides or goes,
// the frame owns it.  The frame owns it at once when starter is null, the frame or its own.
void ownByStarter(QWidget* window, QWidget* starter);

// Shows window inside the frame's client area, filling it without a border (its content scrolls
// when the area is smaller than it needs); false when the program has no frame to hold it.  While
// it shows, the frame's own bars stay in view, and every window the frame owns stays above it.
// A window with a menu bar of its own shares the frame's: its menus join the frame's menus of the
// same title, less the items the frame's menu already has, so the program shows one menu bar.
bool showInFrame(QWidget* window);
// Whether window is shown inside the frame rather than as a window of its own.
bool isInFrame(const QWidget* window);

// Tells the window system who owns a shown window.  Needed after every show: the X11 platform
// names an owner only for dialogs and removes it from other windows as it maps them, so without
// this the window manager would let a click on the frame bury its windows.
void showOwner(QWidget* window);

// Holds caller while called is open; release when called closes.
void holdCaller(QWidget* caller, QWidget* called);
void releaseCaller(QWidget* caller);
bool isHeld(const QWidget* window);

}  // namespace lexo::window
