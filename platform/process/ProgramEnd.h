// How a program ends, whichever way out is taken.
//
// While an EndOnRequest lives (a program's whole run), every way out ends the same way: a
// recording still running is finished into its file first, then every window is closed while
// the application object still exists (what the started windows called, then the frame, which
// frees the started windows at its end), and the program returns with the code of its way out:
//  - the frame's Exit or close box: 0;
//  - SIGTERM, SIGINT, SIGHUP (a shutdown, Ctrl+C, a closed terminal, the desktop's logout) and
//    the desktop session's end: 0;
//  - a fatal message: 3.  Messages raised while that end runs are only kept in the history;
//  - the display gone (the X server's or the Wayland compositor's end): 0.  The window system's
//    library ends the process from inside the event loop then, or from a thread of its own
//    (Wayland), so the same steps run at once on the GUI thread, without the loop, and the
//    process ends there.
//
// Once an end is asked for, nothing holds it: no procedure is called, started or given a window
// any more, a message is only kept in the history, and a dialog that opens is answered as
// cancelled.  So code that goes on after the message box the end closed (a door's Init that
// told of a read-only file before its window existed) unwinds instead of opening its window.
//
// What must stay true: nothing is left to exit() and the statics' end, where a window would be
// torn down after the libraries it lives on, and a take in progress would be lost.
#pragma once

#include <memory>

namespace lexo {

class EndOnRequest {
 public:
  EndOnRequest();
  ~EndOnRequest();
  EndOnRequest(const EndOnRequest&) = delete;
  EndOnRequest& operator=(const EndOnRequest&) = delete;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

namespace programEnd {

// Ends the running program the ordinary way with exitCode (the first non-zero code asked for
// stays).  False when no EndOnRequest lives: the caller ends the process itself.
bool requestEnd(int exitCode);
// The code the last run ends with: 0, or the first non-zero code asked for.
int exitCode();
// An end after a fatal message is under way.
bool endingAfterFatal();
// An end was asked for in this run (any way out that comes through requestEnd): a window that
// would hold its close for work under way stops that work instead.
bool endRequested();

}  // namespace programEnd

}  // namespace lexo
