// The update form of an exchange table, as the tool's translation forms share it: the caption
// of the request ("Change Detail", "View Record"), a check before a change is written, and the
// form itself as a declaration: its one page, the texts it shows and those it translates into,
// and its OK and Cancel.
//
// What must stay true: two windows may hold the same exchange record (nothing stops a second
// window on one file).  Before OK writes a change, the stored record is read again; when another
// window changed it since this form read it, the translator is told and asked whether to save
// over it.  Saving writes the stored record with this form's own fields put in (and what the
// calling window itself put into the buffer), so fields the form does not show keep the other
// window's values.  Only the translations are written from the form; a given text only shows.
#pragma once

#include "platform/tables/Record.h"
#include "platform/window/FormBase.h"
#include "platform/window/FormButtons.h"
#include "platform/window/FormPage.h"

#include <QPointer>
#include <initializer_list>
#include <memory>
#include <vector>

class QLabel;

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

  // The form's one page, the window named after the procedure.
  window::FormPage makePage(const QString& title, const QString& tabCaption);
  // OK (through the change check) and Cancel under the page.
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
  // The declared texts; a form with more to show or write extends them.
  void displayRecord() override;
  void updateRecord() override;

 private:
  struct Text {
    QPointer<QWidget> control;
    tables::FieldRef field;
    bool translated;
  };
  std::vector<Text> texts_;
  tables::FieldRef frameLetter_;
  std::unique_ptr<tables::Record> asRead_;   // the stored record when the form opened
  std::unique_ptr<tables::Record> asShown_;  // the buffer the form was given
  std::vector<int> ownSlots_;                // where the two differ: what the calling window put in
};

}  // namespace lexo::translater
