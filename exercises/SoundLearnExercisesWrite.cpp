/*
 * Has the learner type the sound and the sentence he hears and compares each with the stored text.
 * The two entries work alike: a play button, an entry, a "Check" button and a face, with both
 * checks going through check(), which is handed the widgets and the stored text of its row.
 * showSentence() hides the answers and empties the entries, and check() uncovers an answer again.
 * buildExercise() must have made the widgets before either runs.
 */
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
  auto face = [box](const QString& name) {
    auto* f = new common::RecordIndicator(box);
    f->setObjectName(name);
    return f;
  };
  refNo_ = exerciseLabel(box, QStringLiteral("VOCL:REFNO"));
  soundShow_ = exerciseLabel(box, QStringLiteral("VOCL:SOUNDSHOW"));
  example_ = exerciseLabel(box, QStringLiteral("VOCL:LEARNEXAMPLE"));
  auto* playSound = sentenceButton(box, QStringLiteral("BPLAYSOUND"), QStringLiteral("Play"), QStringLiteral("Play the sound"));
  auto* playLine = sentenceButton(box, QStringLiteral("BPLAY"), QStringLiteral("Play"), QStringLiteral("Play the sentence"));
  auto* check1 = sentenceButton(box, QStringLiteral("BCHECK1"), QStringLiteral("Check"), QStringLiteral("Check the sound"));
  auto* check2 = sentenceButton(box, QStringLiteral("BCHECK2"), QStringLiteral("Check"), QStringLiteral("Check the sentence"));
  sound1_ = answerEntry(box, QStringLiteral("LOC:SOUND1"), 20);
  sound2_ = answerEntry(box, QStringLiteral("LOC:SOUND2"), 80);
  // Each stands beside what it answers, with no label of its own.
  sound1_->setAccessibleName(QStringLiteral("Sound"));
  sound2_->setAccessibleName(QStringLiteral("Sentence"));
  imageSnd_ = face(QStringLiteral("IMAGESND"));
  imageExa_ = face(QStringLiteral("IMAGEEXA"));
  // Rows 0 and 2 hold the sound and the sentence; rows 1 and 3 hold their hidden answers in column
  // 2, right below the entry each belongs to.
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
    translations_[n] = exerciseLabel(box, QStringLiteral("VOCL:TRANSLATEEXAMPLE%1").arg(n + 1));
    // Translation n goes to row 4 + n, below the four rows used above, and spans all five columns;
    // the first one stands in row 4.
    grid->addWidget(translations_[n], 4 + int(n), 0, 1, 5);
  }
  grid->setColumnStretch(2, 1);
  // The empty row after the last translation takes the spare height, so the rows above stay
  // together at the top.
  grid->setRowStretch(4 + int(translations_.size()), 1);

  connect(playSound, &QPushButton::clicked, this, [this] {
    playTeacherSound();
    // The cursor moves to the entry that belongs to what was just played, so the learner can type
    // without another click.
    sound1_->setFocus();
  });
  connect(playLine, &QPushButton::clicked, this, [this] {
    playSentence(SentenceSound::TeacherSentence, false);
    sound2_->setFocus();
  });
  connect(check1, &QPushButton::clicked, this, [this] {
    // The stored text is read at the click, so it is that of the sentence current then.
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

// Judges one entry and replies with its face; a wrong answer, in either entry, also plays the
// teacher's sound.
void SoundLearnExercisesWrite::check(QLineEdit* typed, QLabel* answer, common::RecordIndicator* face,
                                     const QString& stored) {
  if (!hasSentence()) return;
  // The answer is uncovered before the comparison, so it shows whether the learner was right or
  // wrong, and stays until showSentence() hides it.
  answer->show();
  if (typedAnswerRight(typed->text(), stored)) {
    face->showPicture(icon("Facesmle.ico"));
    return;
  }
  face->showPicture(icon("Facesad.ico"));
  playTeacherSound();
}

void SoundLearnExercisesWrite::showSentence() {
  showSentenceTexts();
  // The labels are filled first and then hidden, so check() only has to show them.
  soundShow_->hide();
  example_->hide();
  sound1_->clear();
  sound2_->clear();
  // The dot takes the place of a smiling or sad face left from the sentence before.
  imageSnd_->showPicture(icon("Dot01.ico"));
  imageExa_->showPicture(icon("Dot01.ico"));
}

// Only the faces follow the tab. Hiding them leaves their pictures alone, so a result is seen
// again on return unless a check or another sentence has changed it.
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
