// Every window of both programs, found by walking the procedure registry (not a list kept by hand,
// which misses the window nobody named), opened on the demo session the window tests use, each
// handed to the caller while it is shown and closed again.
//
// What must stay true: a window is handed over once it is shown, exposed by the window system and
// its own opening has run (the walk waits for those events, never for a fixed time, so it runs on
// a real desktop as offscreen); every window the walk opened is closed again before the next
// procedure, and the registry is left as the walk found it.
#pragma once

#include "platform/context/Context.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace lexo::test::contract {

// A procedure the walk called that showed no window of its own, with what it showed instead.
struct NotOpened {
  QString procedure;
  QStringList messages;
};

// Calls onShown(procedure, window) for each window the walk opens: the procedure's own window is
// named by the procedure (a form by the procedure and its request, "Vocab_Own_Update (insert)"),
// a window it opens in turn by "<procedure> > <window's object name>".  ctx is the learner's
// session (test::beginLearnerSession at BookSelected); the translator's windows are walked after
// the learner's, on the same tree.  Answers the procedures that opened no window.
std::vector<NotOpened> walkEveryWindow(Context& ctx,
                                       const std::function<void(const QString& procedure, QWidget* window)>& onShown);

}  // namespace lexo::test::contract
