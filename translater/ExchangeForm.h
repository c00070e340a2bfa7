// The update form of an exchange table, as the tool's translation forms share it: the caption
// of the request ("Change Detail", "View Record") and the form itself as a declaration: its one
// page, the texts it shows and those it translates into, and its OK and Cancel.
//
// What must stay true: two windows may hold the same exchange record (nothing stops a second
// window on one file).  A change is written as the form base writes one: only the fields this
// form changed (and what the calling window itself put into the buffer) go onto the record as
// stored at OK, so another window's changes to other fields are kept, and the translator is told
// ("Record Changed") only when the other window changed one of the same fields.  Only the
// translations are written from the form; a given text only shows.
#pragma once

#include "platform/tables/Record.h"
#include "platform/window/FormBase.h"
#include "platform/window/FormButtons.h"
#include "platform/window/FormPage.h"

#include <initializer_list>
#include <vector>

class QLabel;

namespace lexo::translater {

class ExchangeForm : public FormBase {
  Q_OBJECT

 public:
  ExchangeForm(Context& context, const QString& procedureName, tables::RelationManager& primary);

 protected:
  QString captionFor(int request) override;
  bool allowsRequest(int request) const override { return request == ChangeRecord || request == ViewRecord; }

  // The form's one page, the window named after the procedure.
  window::FormPage makePage(const QString& title, const QString& tabCaption);
  // OK and Cancel under the page.
  void addButtons(const window::FormPage& form, const window::OkCancelLook& look = {});
  // The target language heading over the translations, the record's number at its right.
  QLabel* addHeading(const window::FormPage& form, const QString& numberName);
  // The given texts at the left, one a row from row 1, read-only: the teacher's (the first two)
  // pale yellow, the rest pale cyan, so the given side shows at a glance.
  struct Given {
    const char* name;
    tables::FieldRef field;
    int height;  // dialog units
  };
  std::vector<QWidget*> addGivenTexts(const window::FormPage& form, std::initializer_list<Given> given, int width);
  // An editable text box of the build (rich-text in TranslaterLite) at the given width.
  QWidget* addTranslationBox(const window::FormPage& form, const QString& name, tables::FieldRef field, int width);

  // What the form shows of its record (a text box, an entry or a label): a given text only
  // shows; a translation is copied back when OK is pressed and is on the history list.
  void showsText(QWidget* control, tables::FieldRef field);
  void translatesInto(QWidget* control, tables::FieldRef field);
  // A blank frame letter, which every window shows as sideways, is saved so; or the row could
  // never be saved at all.
  void savesFrameLetter(tables::FieldRef imageDisplay) { frameLetter_ = imageDisplay; }
  // The frame letter; a form with more to write extends it.
  void updateRecord() override;

 private:
  tables::FieldRef frameLetter_;
};

}  // namespace lexo::translater
