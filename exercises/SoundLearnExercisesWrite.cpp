#include "SoundLearnExercisesWrite.h"

#include "dictionary/Dictionary.h"
#include "dictionary/SoundTables.h"
#include "platform/window/Procedures.h"
#include "platform/window/WindowKeys.h"
#include "common/RecordSound.h"

#include <QBoxLayout>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace lexo::exercises {

SoundLearnExercisesWrite::SoundLearnExercisesWrite(Context& context)
    : SoundSentenceBrowse(context, QLatin1String(Procedure)) {}

QWidget* SoundLearnExercisesWrite::buildExercise(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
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
  auto entry = [box](const QString& name, int width) {
    auto* e = new QLineEdit(box);
    e->setObjectName(name);
    e->setMaxLength(width);
    QFont f = e->font();
    f.setPointSize(12);
    e->setFont(f);
    return e;
  };
  auto face = [box](const QString& name) {
    auto* f = new common::RecordIndicator(box);
    f->setObjectName(name);
    return f;
  };
  refNo_ = label(QStringLiteral("VOCL:REFNO"));
  soundShow_ = label(QStringLiteral("VOCL:SOUNDSHOW"));
  example_ = label(QStringLiteral("VOCL:LEARNEXAMPLE"));
  auto* playSound = button(QStringLiteral("BPLAYSOUND"), QStringLiteral("Play"), QStringLiteral("Play the sound"));
  auto* playLine = button(QStringLiteral("BPLAY"), QStringLiteral("Play"), QStringLiteral("Play the sentence"));
  auto* check1 = button(QStringLiteral("BCHECK1"), QStringLiteral("Check"), QStringLiteral("Check the sound"));
  auto* check2 = button(QStringLiteral("BCHECK2"), QStringLiteral("Check"), QStringLiteral("Check the sentence"));
  sound1_ = entry(QStringLiteral("LOC:SOUND1"), 20);
  sound2_ = entry(QStringLiteral("LOC:SOUND2"), 80);
  imageSnd_ = face(QStringLiteral("IMAGESND"));
  imageExa_ = face(QStringLiteral("IMAGEEXA"));
  grid->addWidget(refNo_, 0, 0);
  grid->addWidget(playSound, 0, 1);
  grid->addWidget(sound1_, 0, 2);
  grid->addWidget(check1, 0, 3);
  grid->addWidget(imageSnd_, 0, 4);
  grid->addWidget(soundShow_, 1, 2);
  grid->addWidget(playLine, 2, 1);
  grid->addWidget(sound2_, 2, 2);
  grid->addWidget(check2, 2, 3);
  grid->addWidget(imageExa_, 2, 4);
  grid->addWidget(example_, 3, 2);
  // The translations stay in view while the sentence itself is hidden: they are the clue.
  for (size_t n = 0; n < translations_.size(); ++n) {
    translations_[n] = label(QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1));
    grid->addWidget(translations_[n], 4 + int(n), 0, 1, 5);
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4 + int(translations_.size()), 1);

  connect(playSound, &QPushButton::clicked, this, [this] {
    playTeacherSound();
    sound1_->setFocus();
  });
  connect(playLine, &QPushButton::clicked, this, [this] {
    playSentence(SentenceSound::TeacherSentence, false);
    sound2_->setFocus();
  });
  connect(check1, &QPushButton::clicked, this, [this] {
    check(sound1_, soundShow_, imageSnd_, dictionary::dict(context()).VOCL.SOUNDSHOW.str());
  });
  connect(check2, &QPushButton::clicked, this, [this] {
    check(sound2_, example_, imageExa_, dictionary::dict(context()).VOCL.LEARNEXAMPLE.str());
  });
  // Enter in an answer entry checks it, as "Check" beside it does (a disabled "Check" does nothing).
  for (const auto& [entry, checkButton] : {std::pair{sound1_, check1}, std::pair{sound2_, check2}}) {
    window::setTakesEnter(entry);
    connect(entry, &QLineEdit::returnPressed, checkButton, &QPushButton::click);
  }
  return box;
}

void SoundLearnExercisesWrite::check(QLineEdit* typed, QLabel* answer, common::RecordIndicator* face,
                                     const QString& stored) {
  if (!hasSentence()) return;
  answer->show();
  if (typedAnswerRight(typed->text(), stored)) {
    face->showPicture(icon("Facesmle.ico"));
    return;
  }
  face->showPicture(icon("Facesad.ico"));
  playTeacherSound();
}

void SoundLearnExercisesWrite::showSentence() {
  auto& d = dictionary::dict(context());
  const bool current = hasSentence();
  refNo_->setText(current ? d.VOCL.RefNO.str() : QString());
  soundShow_->setText(current ? d.VOCL.SOUNDSHOW.str() : QString());
  example_->setText(current ? d.VOCL.LEARNEXAMPLE.str() : QString());
  for (size_t n = 0; n < translations_.size(); ++n)
    translations_[n]->setText(current ? d.VOCL.field(QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1)).str() : QString());
  soundShow_->hide();
  example_->hide();
  sound1_->clear();
  sound2_->clear();
  imageSnd_->showPicture(icon("Dot01.ico"));
  imageExa_->showPicture(icon("Dot01.ico"));
}

void SoundLearnExercisesWrite::takeOrderChanged(int index) {
  // The faces belong to the tab "Numeric".
  imageSnd_->setVisible(index == int(SentenceTab::Numeric));
  imageExa_->setVisible(index == int(SentenceTab::Numeric));
}

void registerSoundLearnExercisesWrite() {
  procedures::define(QLatin1String(SoundLearnExercisesWrite::Procedure),
                     [](Context& context) { return std::make_unique<SoundLearnExercisesWrite>(context); });
}

}  // namespace lexo::exercises
