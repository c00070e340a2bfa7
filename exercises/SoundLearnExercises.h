// "Practise Pronunciation" (listen and learn): the sentences of the chosen sound with their
// translations, the teacher's sound and sentence, and the learner's own reading recorded and
// replayed.  Nothing is tested or counted.
//
// What must stay true: the learner's reading of a sentence goes to a file of that sentence
// ("\MyLexo\SndLX" & L & "X" & VOCL:NO & ".wav"), so one reading never overwrites another's.
#pragma once

#include "common/ProcedureNames.h"
#include "SoundSentenceBrowse.h"

#include <array>

class QLabel;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::exercises {

class SoundLearnExercises : public SoundSentenceBrowse {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::SoundLearnExercises;
  explicit SoundLearnExercises(Context& context);

 protected:
  QString caption() const override { return QStringLiteral("Practise Pronunciation"); }
  QWidget* buildExercise(QWidget* parent) override;
  void showSentence() override;

 private:
  common::RecordIndicator* indicator_ = nullptr;
};

void registerSoundLearnExercises();

}  // namespace lexo::exercises
