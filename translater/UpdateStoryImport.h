// The form for a story page's translations: the introduction and story text in the given
// languages read-only at the left, the two translations typed at the right; only the two
// translations are written.
#pragma once

#include "ExchangeForm.h"

class QLabel;

namespace lexo::translater {

class UpdateStoryImport : public ExchangeForm {
  Q_OBJECT

 public:
  explicit UpdateStoryImport(Context& context);

 protected:
  QWidget* createWindow() override;
  void displayRecord() override;

 private:
  QLabel* number_ = nullptr;
};

void registerUpdateStoryImport();

}  // namespace lexo::translater
