/*
 * Plays the readings of a sentence and judges which one the learner picks. The pick buttons all
 * end in pick(), which compares their number with the answer stored in the current record and
 * replies through a face and a translated text. showSentence() puts that reply back to its start
 * for another sentence. Both use widgets made by buildExercise(), so that has to run first.
 */
#include "SoundLearnExercisesTest.h"

#include "dictionary/Dictionary.h"
#include "dictionary/SoundTables.h"
#include "platform/text/FixedText.h"
#include "platform/window/Procedures.h"
#include "common/TextTranslation.h"
#include "common/RecordSound.h"

#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace lexo::exercises {

namespace {

// The learn-language column, answered to the caller; the look-up globals stay untouched.
const common::LookUpCopy& lookUp() {
  // Built at the first call and shared by later windows of this class, so nothing in it may depend
  // on a single window.
  static const common::LookUpCopy copy{SoundLearnExercisesTest::Procedure, "Flashcards",
                                      common::TranslationColumn::LanguageLearn, 50, 20, false};
  return copy;
}

}  // namespace

SoundLearnExercisesTest::SoundLearnExercisesTest(Context& context)
    : SoundSentenceBrowse(context, QLatin1String(Procedure)), lookUps_(*this, lookUp()) {}

void SoundLearnExercisesTest::openTables() {
  SoundSentenceBrowse::openTables();
  // The reply texts are looked up in this table, so it joins the tables the base class opens.
  addTable(dictionary::dict(context()).Relate.MultiMessage);
}

QString SoundLearnExercisesTest::translated(const char* key) {
  return text::clipped(lookUps_.text(context(), QLatin1String(key)));
}

QWidget* SoundLearnExercisesTest::buildExercise(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  auto* soundRow = new QHBoxLayout;
  refNo_ = exerciseLabel(box, QStringLiteral("VOCL:REFNO"));
  soundShow_ = exerciseLabel(box, QStringLiteral("VOCL:SOUNDSHOW"));
  soundRow->addWidget(refNo_);
  soundRow->addWidget(soundShow_);
  soundRow->addStretch(1);
  column->addLayout(soundRow);
  example_ = exerciseLabel(box, QStringLiteral("VOCL:LEARNEXAMPLE"));
  column->addWidget(example_);

  auto* playRow = new QHBoxLayout;
  auto* play = sentenceButton(box, QStringLiteral("BPLAY"), QStringLiteral("Play"),
                     QStringLiteral("Listen to the sentences read.\r\nWhich one is correct?\r\nEnter the correct number "
                                    "and check if your selection is correct."));
  // Nothing is recorded here: the indicator merely holds a picture, which showSentence() and
  // pick() change.
  face_ = new common::RecordIndicator(box);
  face_->setObjectName(QStringLiteral("IMAGEANSWER"));
  showAnswer_ = new QLabel(box);
  showAnswer_->setObjectName(QStringLiteral("SHOWANSWER"));
  QFont big = showAnswer_->font();
  big.setPointSize(14);
  big.setBold(true);
  showAnswer_->setFont(big);
  myAnswerLabel_ = new QLabel(box);
  myAnswerLabel_->setObjectName(QStringLiteral("MYANSWER"));
  playRow->addWidget(play);
  playRow->addWidget(face_);
  playRow->addWidget(showAnswer_, 1);
  playRow->addWidget(myAnswerLabel_);
  column->addLayout(playRow);

  column->addWidget(exerciseLabel(box, QStringLiteral("STRING13"), QStringLiteral("Select the correct pronunciation...")));
  auto* picks = new QHBoxLayout;
  struct Pick {
    const char* name;
    const char* text;
    const char* tip;
    int value;
  };
  // The last column is what gets compared with the stored answer; the caption is only for the eye.
  // "None" and "All" therefore send PickNone and PickAll, values apart from the readings 1 to 5.
  const Pick all[] = {{"B1", "1", "", 1},
                      {"B2", "2", "", 2},
                      {"B3", "3", "", 3},
                      {"B4", "4", "", 4},
                      {"B5", "5", "", 5},
                      {"BX", "None", "None is correct.", PickNone},
                      {"BOK", "All", "ALL are correct.", PickAll}};
  for (const Pick& p : all) {
    auto* b = sentenceButton(box, QLatin1String(p.name), QLatin1String(p.text), QLatin1String(p.tip));
    // The number is copied for the click handler, since the table and the loop's reference are
    // gone once this method has returned.
    const int value = p.value;
    connect(b, &QPushButton::clicked, this, [this, value] { pick(value); });
    picks->addWidget(b);
  }
  picks->addStretch(1);
  column->addLayout(picks);
  for (size_t n = 0; n < translations_.size(); ++n) {
    translations_[n] = exerciseLabel(box, QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1));
    column->addWidget(translations_[n]);
  }
  column->addStretch(1);

  // The readings play beside a running recording, as the learner may want.
  connect(play, &QPushButton::clicked, this, [this] { playSentence(SentenceSound::TestReadings, false); });
  return box;
}

void SoundLearnExercisesTest::showSentence() {
  showSentenceTexts();
  face_->showPicture(icon("SeeAndHear.ico"));
  showAnswer_->setText(translated("Listen!"));
  // 0 is not a value of any button, so myAnswer() tells that nothing has been picked for this
  // sentence yet. The label below must show the same number.
  myAnswer_ = 0;
  myAnswerLabel_->setText(QStringLiteral("0"));
}

// Judges one pick; a further pick on the same sentence is judged afresh and replaces the reply.
// With 3 stored, "3" gives the smiling face and "Correct!", while "None" sends 8 and gives the sad
// face, "Listen again!" and the sound.
void SoundLearnExercisesTest::pick(int answer) {
  // Without a current sentence there is no stored answer to compare with, so the face, the text
  // and the last pick stay as they are.
  if (!hasSentence()) return;
  myAnswer_ = answer;
  myAnswerLabel_->setText(QString::number(answer));
  if (pickRight(answer, int(dictionary::dict(context()).VOCL.CORRECTANSWERNO.toInt()))) {
    face_->showPicture(icon("Facesmle.ico"));
    showAnswer_->setText(translated("Correct!"));
    // Leaving here keeps the sound for wrong picks only.
    return;
  }
  face_->showPicture(icon("Facesad.ico"));
  showAnswer_->setText(translated("Listen again!"));
  playTeacherSound();
}

void registerSoundLearnExercisesTest() {
  procedures::define(QLatin1String(SoundLearnExercisesTest::Procedure),
                     [](Context& context) { return std::make_unique<SoundLearnExercisesTest>(context); });
}

}  // namespace lexo::exercises
