// The hub the frame starts once it is open.  For now an empty window: the language and book
// choice and the doors come with the hub's own work.
#pragma once

#include "platform/window/WindowManager.h"

namespace lexo::shell {

class SelectionScreen : public WindowManager {
  Q_OBJECT

 public:
  explicit SelectionScreen(Context& context);

 protected:
  QWidget* createWindow() override;
};

void registerSelectionScreen();

}  // namespace lexo::shell
