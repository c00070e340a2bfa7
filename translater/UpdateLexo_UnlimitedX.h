// The form "External Vocabulary Update" for a vocabulary row's translation: the word types,
// words and descriptions of the given languages read-only, the translated word type, word or
// phrase and description typed, and the three figurative marks.  Only those are written.
#pragma once

#include "ExchangeForm.h"

namespace lexo::translater {

class UpdateLexo_UnlimitedX : public ExchangeForm {
  Q_OBJECT

 public:
  explicit UpdateLexo_UnlimitedX(Context& context);

 protected:
  QWidget* createWindow() override;
  QString captionFor(int request) override;
};

void registerUpdateLexo_UnlimitedX();

}  // namespace lexo::translater
