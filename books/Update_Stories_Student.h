// The form "Student Story": the learner's own text for the current story page with his recording
// of it at normal or slow speed.  Called by the story reader's page list with a change (or view)
// request; the only writer of StoryBook in the learner's program.
//
// What must stay true: only the own text and the comment are written, the page number is shown
// only; insert and delete are refused; the recording is "\MyLexo\" + story + "X" + page + ".wav"
// (normal) or story + "XS" + page + ".wav" (slow), the name the reader's own-text "Say" plays,
// kept in the form itself; while it records "Play Sound" is disabled.
#pragma once

#include "platform/window/FormBase.h"

#include <QString>

class QPushButton;
class QRadioButton;
class QTextEdit;
class QLineEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::books {

class Update_Stories_Student : public FormBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = "Update_Stories_Student";
  explicit Update_Stories_Student(Context& context);

  QString soundFile() const { return soundFile_; }

 protected:
  QWidget* createWindow() override;
  bool allowsRequest(int request) const override;
  QString captionFor(int request) override;
  void displayRecord() override;
  void updateRecord() override;
  void takeOpened() override;

 private:
  void preparePage();
  QString ownTextName();
  void record();
  void play();

  QString speed_ = QStringLiteral("N");
  QString soundFile_;  // 200 characters at most, kept here rather than in GLO:SoundFile
  QString ownLetter_;
  std::int16_t storyNumber_ = 0;

  QTextEdit* studentText_ = nullptr;
  QTextEdit* visioComment_ = nullptr;
  QLineEdit* number_ = nullptr;
  QPushButton* record_ = nullptr;
  QPushButton* say_ = nullptr;
  QRadioButton* normal_ = nullptr;
  QRadioButton* slow_ = nullptr;
  common::RecordIndicator* indicator_ = nullptr;
};

void registerUpdate_Stories_Student();

}  // namespace lexo::books
