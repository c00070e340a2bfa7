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
// - A window is owned (transient) by its caller, or by the frame when it has none; the frame
//   itself and a window without a frame around are owned by nobody.
#pragma once

class QWidget;

namespace lexo::window {

// A window with this property set takes its close requests even while it is held: a frame whose
// close ends the program and closes what it called first.
constexpr const char* CloseNotHeldProperty = "lexoCloseNotHeld";

// The program's frame (nullptr when it closes).
void setProgramFrame(QWidget* frame);
QWidget* programFrame();

// Makes a top-level window without a caller one the frame owns.
void ownByFrame(QWidget* window);

// Holds caller while called is open; release when called closes.
void holdCaller(QWidget* caller, QWidget* called);
void releaseCaller(QWidget* caller);
bool isHeld(const QWidget* window);

}  // namespace lexo::window
