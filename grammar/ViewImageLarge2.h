// The teacher note's picture shown large, without a caption; it closes by itself after five
// seconds, on a click or when it loses the focus.  The pictures come whole from the calling
// window (LargePicture on its context).
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/WindowManager.h"

class QLabel;

namespace lexo::grammar {

class ViewImageLarge2 : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::ViewImageLarge2;
  explicit ViewImageLarge2(Context& context);

 protected:
  QWidget* createWindow() override;
  void takeOpened() override;
};

void registerViewImageLarge2();

}  // namespace lexo::grammar
