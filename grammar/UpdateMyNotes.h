// "My Grammar Notes": the learner's own note on the current grammar topic (VOW1:NOTESOWN), the
// only field of the topics this program writes.  Change and view only; insert and delete are
// refused before the form opens.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/FormBase.h"

namespace lexo {
class RichTextControl;
}

namespace lexo::grammar {

class UpdateMyNotes : public FormBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::UpdateMyNotes;
  static constexpr int TooLongMessage = 221;
  explicit UpdateMyNotes(Context& context);

 protected:
  bool allowsRequest(int request) const override;
  QString captionFor(int request) override;
  QWidget* createWindow() override;
  void takeViewMode() override;

 private:
  RichTextControl* note_ = nullptr;
};

void registerUpdateMyNotes();

}  // namespace lexo::grammar
