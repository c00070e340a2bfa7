// The update form of an exchange table, as the tool's translation forms share it: the caption
// of the request ("Change Detail", "View Record") and a check before a change is written.
//
// What must stay true: two windows may hold the same exchange record (nothing stops a second
// window on one file).  Before OK writes a change, the stored record is read again; when another
// window changed it since this form read it, the translator is told and asked whether to save
// over it.  Saving writes the stored record with this form's own fields put in (and what the
// calling window itself put into the buffer), so fields the form does not show keep the other
// window's values.
#pragma once

#include "platform/tables/Record.h"
#include "platform/window/FormBase.h"

#include <memory>
#include <vector>

namespace lexo::translater {

inline constexpr const char* RecordChangedTitle = "Record Changed";
inline constexpr const char* RecordChangedText =
    "Another window changed this record after this form read it.\nSave your translation over it?";
inline constexpr const char* RecordGoneText = "Another window removed this record after this form read it. Nothing was saved.";

class ExchangeForm : public FormBase {
  Q_OBJECT

 public:
  ExchangeForm(Context& context, const QString& procedureName, tables::RelationManager& primary);
  int Ask() override;
  // What the form's OK button calls.
  void takeOkChecked();

 protected:
  QString captionFor(int request) override;
  bool allowsRequest(int request) const override { return request == ChangeRecord || request == ViewRecord; }

 private:
  std::unique_ptr<tables::Record> asRead_;   // the stored record when the form opened
  std::unique_ptr<tables::Record> asShown_;  // the buffer the form was given
  std::vector<int> ownSlots_;                // where the two differ: what the calling window put in
};

}  // namespace lexo::translater
