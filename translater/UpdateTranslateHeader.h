// The form "Form TranslateHeader" for the two translated titles of a sub-theme: the story and
// dialogue titles in the given languages are shown read-only, only the two translations are
// typed and written.
#pragma once

#include "ExchangeForm.h"

namespace lexo::translater {

class UpdateTranslateHeader : public ExchangeForm {
  Q_OBJECT

 public:
  explicit UpdateTranslateHeader(Context& context);

 protected:
  QWidget* createWindow() override;
};

void registerUpdateTranslateHeader();

}  // namespace lexo::translater
