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
  auto label = [box](const QString& name) {
    auto* l = new QLabel(box);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
  };
  auto button = [this, box](const QString& name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, box);
    b->setObjectName(name);
    b->setToolTip(tip);
    needsSentence(b);
    return b;
  };
  auto* soundRow = new QHBoxLayout;
  refNo_ = label(QStringLiteral("VOCL:REFNO"));
  soundShow_ = label(QStringLiteral("VOCL:SOUNDSHOW"));
  QFont big = soundShow_->font();
  big.setPointSize(14);
  big.setBold(true);
  soundShow_->setFont(big);
  auto* playSound = button(QStringLiteral("BPLAYSOUND"), QStringLiteral("Play"), QStringLiteral("Play the sound"));
  soundRow->addWidget(refNo_);
  soundRow->addWidget(soundShow_);
  soundRow->addWidget(playSound);
  soundRow->addStretch(1);
  column->addLayout(soundRow);

  auto* lineRow = new QHBoxLayout;
  example_ = label(QStringLiteral("VOCL:LEARNEXAMPLE"));
  example_->setFont(big);
  theme::setTextColour(example_, Qt::blue);
  auto* playLine = button(QStringLiteral("BPLAY"), QStringLiteral("Play"), QStringLiteral("Play the sentence"));
  lineRow->addWidget(example_, 1);
  lineRow->addWidget(playLine);
  column->addLayout(lineRow);

  auto* ownRow = new QHBoxLayout;
  auto* record = button(QStringLiteral("BRECORDOWN"), QStringLiteral("Record"), QStringLiteral("Record MY-Voice"));
  indicator_ = new common::RecordIndicator(box);
  indicator_->setObjectName(QStringLiteral("IMAGERECORD"));
  indicator_->showPicture(common::restingDotPicture());
  auto* playOwn = button(QStringLiteral("BPLAYOWN"), QStringLiteral("My Voice"), QStringLiteral("Play MY-Voice"));
  ownRow->addWidget(record);
  ownRow->addWidget(indicator_);
  ownRow->addWidget(playOwn);
  ownRow->addStretch(1);
  column->addLayout(ownRow);

  for (size_t n = 0; n < translations_.size(); ++n) {
    translations_[n] = label(QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1));
    column->addWidget(translations_[n]);
  }
  column->addStretch(1);

  connect(playSound, &QPushButton::clicked, this, [this] { playTeacherSound(); });
  // The sentence and the own reading play beside a running recording, as the learner may want.
  connect(playLine, &QPushButton::clicked, this, [this] { playSentence(SentenceSound::TeacherSentence, false); });
  connect(playOwn, &QPushButton::clicked, this, [this] { playSentence(SentenceSound::OwnSentence, false); });
  connect(record, &QPushButton::clicked, this, [this] {
    common::RecordSound(*this, indicator_, keep(sentenceSoundName(root(), learn(), SentenceSound::OwnSentence, sentenceNumber())));
  });
  return box;
}

void SoundLearnExercises::showSentence() {
  auto& d = dictionary::dict(context());
  const bool current = hasSentence();
  refNo_->setText(current ? d.VOCL.RefNO.str() : QString());
  soundShow_->setText(current ? d.VOCL.SOUNDSHOW.str() : QString());
  example_->setText(current ? d.VOCL.LEARNEXAMPLE.str() : QString());
  for (size_t n = 0; n < translations_.size(); ++n)
    translations_[n]->setText(current ? d.VOCL.field(QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1)).str() : QString());
}

void registerSoundLearnExercises() {
  procedures::define(QLatin1String(SoundLearnExercises::Procedure),
                     [](Context& context) { return std::make_unique<SoundLearnExercises>(context); });
}

}  // namespace lexo::exercises
