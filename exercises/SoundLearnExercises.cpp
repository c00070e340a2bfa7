/*
 * Builds the panel where a learner hears a sound and its sentence, then records a reading and
 * replays it. buildExercise() makes the widgets and connects the buttons, and showSentence() lets
 * the base class refill the texts for another sentence. The buttons hold no sentence of their own:
 * what they play or record is settled at the click.
 */
#include "SoundLearnExercises.h"

#include "dictionary/Dictionary.h"
#include "dictionary/SoundTables.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"
#include "common/RecordSound.h"

#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace lexo::exercises {

SoundLearnExercises::SoundLearnExercises(Context& context) : SoundSentenceBrowse(context, QLatin1String(Procedure)) {}

QWidget* SoundLearnExercises::buildExercise(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  auto* soundRow = new QHBoxLayout;
  refNo_ = exerciseLabel(box, QStringLiteral("VOCL:REFNO"));
  soundShow_ = exerciseLabel(box, QStringLiteral("VOCL:SOUNDSHOW"));
  QFont big = soundShow_->font();
  big.setPointSize(14);
  big.setBold(true);
  // The font is copied from this label and changed only in size and weight; the sentence label
  // below takes the same one.
  soundShow_->setFont(big);
  auto* playSound = sentenceButton(box, QStringLiteral("BPLAYSOUND"), QStringLiteral("Play"), QStringLiteral("Play the sound"));
  soundRow->addWidget(refNo_);
  soundRow->addWidget(soundShow_);
  soundRow->addWidget(playSound);
  soundRow->addStretch(1);
  column->addLayout(soundRow);

  auto* lineRow = new QHBoxLayout;
  example_ = exerciseLabel(box, QStringLiteral("VOCL:LEARNEXAMPLE"));
  example_->setFont(big);
  theme::setTextColour(example_, Qt::blue);
  auto* playLine = sentenceButton(box, QStringLiteral("BPLAY"), QStringLiteral("Play"), QStringLiteral("Play the sentence"));
  // The stretch gives the sentence the spare width of the row, so a long one gets the room before
  // the button does.
  lineRow->addWidget(example_, 1);
  lineRow->addWidget(playLine);
  column->addLayout(lineRow);

  auto* ownRow = new QHBoxLayout;
  auto* record = sentenceButton(box, QStringLiteral("BRECORDOWN"), QStringLiteral("Record"), QStringLiteral("Record MY-Voice"));
  indicator_ = new common::RecordIndicator(box);
  indicator_->setObjectName(QStringLiteral("IMAGERECORD"));
  indicator_->showPicture(common::restingDotPicture());
  auto* playOwn = sentenceButton(box, QStringLiteral("BPLAYOWN"), QStringLiteral("My Voice"), QStringLiteral("Play MY-Voice"));
  ownRow->addWidget(record);
  ownRow->addWidget(indicator_);
  ownRow->addWidget(playOwn);
  ownRow->addStretch(1);
  column->addLayout(ownRow);

  // The array counts from 0 but the names from 1: n = 0 makes "VOCL:TRANSLATEEXAMPLE1".
  for (size_t n = 0; n < translations_.size(); ++n) {
    translations_[n] = exerciseLabel(box, QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1));
    column->addWidget(translations_[n]);
  }
  column->addStretch(1);

  connect(playSound, &QPushButton::clicked, this, [this] { playTeacherSound(); });
  // The sentence and the own reading play beside a running recording, as the learner may want.
  connect(playLine, &QPushButton::clicked, this, [this] { playSentence(SentenceSound::TeacherSentence, false); });
  // This kind must stay the one "Record" uses below, or the learner would not hear his own
  // reading.
  connect(playOwn, &QPushButton::clicked, this, [this] { playSentence(SentenceSound::OwnSentence, false); });
  connect(record, &QPushButton::clicked, this, [this] {
    // The file name is worked out inside the click from sentenceNumber(), so it follows the
    // learner to another sentence; worked out while building, it would stay with the first.
    common::RecordSound(*this, indicator_, keep(sentenceSoundName(root(), learn(), SentenceSound::OwnSentence, sentenceNumber())));
  });
  return box;
}

void SoundLearnExercises::showSentence() {
  showSentenceTexts();
}

void registerSoundLearnExercises() {
  procedures::define(QLatin1String(SoundLearnExercises::Procedure),
                     [](Context& context) { return std::make_unique<SoundLearnExercises>(context); });
}

}  // namespace lexo::exercises
