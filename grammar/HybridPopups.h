// The two small windows of the hybrid exercise that close by themselves after five seconds, on a
// click anywhere in them or when they lose the focus: "Time's Up!!!" (ShowNoTime) and one picture
// in large (View_ImageLarge, the picture of GLO:ImageFile, else of GLO:ImageFilePortrait).
//
// What must stay true: they read no table and write no global; their five seconds run on the
// program's clock.
#pragma once

#include "platform/window/WindowManager.h"

namespace lexo {
class ProgramTimer;
}

namespace lexo::grammar {

class HybridPopup : public WindowManager {
  Q_OBJECT

 public:
  HybridPopup(Context& context, const QString& procedure);

 protected:
  QWidget* createWindow() override;
  void takeOpened() override;

 private:
  ProgramTimer* closer_ = nullptr;
};

void registerHybridPopups();

}  // namespace lexo::grammar
