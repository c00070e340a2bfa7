// "Grammar / Memo Notes": the learner's remark on one teacher note in the rich-text editor, and
// the note's picture, which the learner may point at another file.  Called by the teacher-notes
// window's "My Notes" with the request "change"; it never adds or deletes a note.
//
// What must stay true: a chosen picture is stored without its drive letter and shown from the
// data drive; a remark longer than its field is refused with a message, never stored cut.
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

class LessonThemeNotes_Update : public FormBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::LessonThemeNotes_Update;
  explicit LessonThemeNotes_Update(Context& context);
  RichTextControl* editor() const { return myNotes_; }

 protected:
  bool allowsRequest(int request) const override { return request == ChangeRecord || request == ViewRecord; }
  QString captionFor(int request) override;
  QWidget* createWindow() override;
  void updateRecord() override;
  tables::Status writeChange() override;
  void takeViewMode() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPicture();
  void lookupFile();
  void takeOkChecked();

  QLineEdit* image_ = nullptr;
  QLabel* imageP_ = nullptr;
  QLabel* imageL_ = nullptr;
  QPushButton* lookup_ = nullptr;
  RichTextControl* myNotes_ = nullptr;
};

void registerLessonThemeNotes_Update();

}  // namespace lexo::grammar
