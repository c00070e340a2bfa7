// Test yourself: the learner hears the readings of a sentence and picks which is right: "1" to
// "5", none (8) or all (9); a face and a text in the learn language answer.  Nothing is counted.
//
// What must stay true: a pick is right only when it equals the sentence's stored answer, and a
// stored value that is no pick (0, 6, 7, ...) is never matched; a wrong pick plays the sound
// again; another sentence resets the face, the text ("Listen!") and the shown pick.
#pragma once

#include "common/ProcedureNames.h"
#include "common/TextTranslation.h"
#include "SoundSentenceBrowse.h"

#include <array>

class QLabel;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::exercises {

class SoundLearnExercisesTest : public SoundSentenceBrowse {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::SoundLearnExercisesTest;
  explicit SoundLearnExercisesTest(Context& context);

  int myAnswer() const { return myAnswer_; }

 protected:
  void openTables() override;
  QString caption() const override { return QStringLiteral("Test Yourself"); }
  QWidget* buildExercise(QWidget* parent) override;
  void showSentence() override;

 private:
  QString translated(const char* key);
  void pick(int answer);

  // The answer texts; an entry missing from the message table is added when the window closes,
  // so that opening it and showing a sentence only read the table.
  common::LookUpsAddedLater lookUps_;
  int myAnswer_ = 0;
  QLabel* showAnswer_ = nullptr;
  QLabel* myAnswerLabel_ = nullptr;
  common::RecordIndicator* face_ = nullptr;
};

void registerSoundLearnExercisesTest();

}  // namespace lexo::exercises
