// The form "Student Dialogue": the learner's own version of the current dialogue line, one own
// line for each person, with his recordings of them at normal or slow speed.  Called by the
// dialogue reader's line list with a change (or view) request; the only writer of Dialogues in the
// learner's program.
//
// What must stay true:
// - Only the learner's own lines and the comment are written.  The line number is shown, never
//   edited: the course's sounds and pictures of a line are named by it, and a changed number
//   would move a shared line away from them.
// - Insert and delete are refused ("Invalid Request"); the form then never opens.
// - The recordings are "\MyLexo\" + story + "XA" or "XB" + line + ".wav" (normal) or "s.wav"
//   (slow), the names the reader's own-line "Play" buttons play.  While one records only its own
//   record button is enabled, so that the next press stops it.
// - A picture path kept with a drive letter is stored without it.
#pragma once

#include "common/ProcedureNames.h"
#include "OwnTextForm.h"

#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QLineEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::books {

class Update_Dialog_Student : public OwnTextForm {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Update_Dialog_Student;
  explicit Update_Dialog_Student(Context& context);

 protected:
  QWidget* createWindow() override;
  void takeOpened() override;

 private:
  void prepareRecord() override;
  QString ownLineName(QChar person);
  void play(QChar person);
  void record(QChar person);
  void enableSoundButtons(bool enabled);

  QString ownLetters_;

  QLabel* person1_ = nullptr;
  QLabel* person2_ = nullptr;
  QTextEdit* studentA_ = nullptr;
  QTextEdit* studentB_ = nullptr;
  QTextEdit* visioComment_ = nullptr;
  QPushButton* play1_ = nullptr;
  QPushButton* play2_ = nullptr;
  QPushButton* record1_ = nullptr;
  QPushButton* record2_ = nullptr;
};

void registerUpdate_Dialog_Student();

}  // namespace lexo::books
