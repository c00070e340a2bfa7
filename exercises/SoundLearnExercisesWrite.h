// Listen and write: the learner hears the sound and the sentence, types them and checks each;
// a smiling or sad face answers, and the answer shows.  Nothing is counted.
//
// What must stay true: a typed text is right only when it equals the stored one exactly, trailing
// blanks aside; a wrong answer plays the sound again (the sound, also for the sentence); another
// sentence clears both entries, hides both answers and sets both faces back to the dot.
#pragma once

#include "common/ProcedureNames.h"
#include "SoundSentenceBrowse.h"

#include <array>

class QLabel;
class QLineEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::exercises {

class SoundLearnExercisesWrite : public SoundSentenceBrowse {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::SoundLearnExercisesWrite;
  explicit SoundLearnExercisesWrite(Context& context);

 protected:
  QString caption() const override { return QStringLiteral("Listen and Write"); }
  QWidget* buildExercise(QWidget* parent) override;
  void showSentence() override;
  void takeOrderChanged(int index) override;

 private:
  void check(QLineEdit* typed, QLabel* answer, common::RecordIndicator* face, const QString& stored);

  QLineEdit* sound1_ = nullptr;
  QLineEdit* sound2_ = nullptr;
  common::RecordIndicator* imageSnd_ = nullptr;
  common::RecordIndicator* imageExa_ = nullptr;
};

void registerSoundLearnExercisesWrite();

}  // namespace lexo::exercises
