// "My / Memo Notes": one own note with its title, its text in the rich-text editor (toolbar and
// status line), the copied teacher or topic text, the date with the calendar and the mail text.
// Called by My_Own_Notes' browse with the request in GlobalRequest.
//
// What must stay true: a text longer than its field, formatting included, is refused with a
// message and never stored cut; an insert gets the next free note number.  A delete shows the
// note it deletes, by its title, with nothing to edit, and deletes only once the learner said
// yes to the question.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lexo {
class RichTextControl;
}

namespace lexo::grammar {

class Update_Notes_Own : public FormBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Update_Notes_Own;
  explicit Update_Notes_Own(Context& context);

  RichTextControl* editor() const { return memo_; }

 protected:
  QWidget* createWindow() override;
  QString captionFor(int request) override;
  QString nameField() override;
  void displayRecord() override;
  void updateRecord() override;
  void takeViewMode() override;

 private:
  void pickDate();
  void takeOkChecked();
  void lockForDelete();

  QLabel* titleHeader_ = nullptr;
  QLineEdit* header_ = nullptr;
  RichTextControl* memo_ = nullptr;
  RichTextControl* topic_ = nullptr;
  QLineEdit* noteDate_ = nullptr;
  QLineEdit* mailNote_ = nullptr;
  QPushButton* calendar_ = nullptr;
  QPushButton* note_ = nullptr;
  qint64 date_ = 0;
};

void registerUpdate_Notes_Own();

}  // namespace lexo::grammar
