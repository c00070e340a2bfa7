// Every window of both programs, found by walking the procedure registry (not a list kept by hand,
// which misses the window nobody named), opened on the demo session the window tests use, each
// handed to the caller while it is shown and closed again.
#pragma once

#include "platform/context/Context.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace lexo::test::contract {

// Calls onShown(procedure, window) for each window the walk opens.
void walkEveryWindow(Context& ctx, const std::function<void(const QString& procedure, QWidget* window)>& onShown);

}  // namespace lexo::test::contract
