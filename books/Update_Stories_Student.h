// The form "Student Story": the learner's own text for the current story page with his recording
// of it at normal or slow speed.  Called by the story reader's page list with a change (or view)
// request; the only writer of StoryBook in the learner's program.
//
// What must stay true: only the own text and the comment are written, the page number is shown
// only; insert and delete are refused; the recording is "\MyLexo\" + story + "X" + page + ".wav"
// (normal) or story + "XS" + page + ".wav" (slow), the name the reader's own-text "Say" plays,
// kept in the form itself; while it records "Play Sound" is disabled.
#pragma once

#include "common/ProcedureNames.h"
#include "OwnTextForm.h"

#include <QString>

class QPushButton;
class QRadioButton;
class QTextEdit;
class QLineEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::books {

class Update_Stories_Student : public OwnTextForm {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Update_Stories_Student;
  explicit Update_Stories_Student(Context& context);

 protected:
  QWidget* createWindow() override;
  void takeOpened() override;

 private:
  void prepareRecord() override;
  QString ownTextName();
  void record();
  void play();

  QString ownLetter_;

  QTextEdit* studentText_ = nullptr;
  QTextEdit* visioComment_ = nullptr;
  QPushButton* record_ = nullptr;
  QPushButton* say_ = nullptr;
};

void registerUpdate_Stories_Student();

}  // namespace lexo::books
