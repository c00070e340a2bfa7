/*
 * Lets the learner write an own version of both persons' lines in a dialogue and record and play
 * them. createWindow builds the controls and binds them to the fields of the DIA record;
 * takeOpened then takes the story number from the globals, which the sound names depend on.
 * Playing and recording both get their file from ownLineName, so a take is found again as long as
 * story, person, line number and speed are the same. During a take the other sound buttons are
 * disabled, and they come back whichever way it ends.
 */
#include "Update_Dialog_Student.h"

#include "BookSoundNames.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lexo::books {

using dictionary::GLO;

Update_Dialog_Student::Update_Dialog_Student(Context& context)
    : OwnTextForm(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Dialogues,
                  QStringLiteral("Student Dialogue")) {}

// Builds the widgets first and binds them to the record last, since each binding needs its widget
// to exist.
QWidget* Update_Dialog_Student::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(title_);
  auto* layout = new QVBoxLayout(w);
  auto* tabs = new QTabWidget(w);
  auto* page = new QWidget(tabs);
  auto* grid = new QGridLayout(page);
  person1_ = new QLabel(page);
  person1_->setObjectName(QStringLiteral("DIA:Person1"));
  person2_ = new QLabel(page);
  person2_->setObjectName(QStringLiteral("DIA:Person2"));
  studentA_ = memo(page, "DIA:StudentA");
  studentB_ = memo(page, "DIA:StudentB");
  play1_ = button(page, QStringLiteral("Play Sound"), "Play1");
  play2_ = button(page, QStringLiteral("Play Sound"), "Play2");
  record1_ = button(page, QStringLiteral("Sound Recorder"), "BRecord1", QStringLiteral("Record"));
  record2_ = button(page, QStringLiteral("Sound Recorder"), "BRecord2", QStringLiteral("Record"));
  grid->addWidget(person1_, 0, 0);
  // Each person takes two grid rows: the text spans both, with "Play Sound" beside its upper row
  // and the recorder button beside its lower one. The second person repeats this in rows 2 and 3.
  grid->addWidget(studentA_, 0, 1, 2, 1);
  grid->addWidget(play1_, 0, 2);
  grid->addWidget(record1_, 1, 2);
  grid->addWidget(person2_, 2, 0);
  grid->addWidget(studentB_, 2, 1, 2, 1);
  grid->addWidget(play2_, 2, 2);
  grid->addWidget(record2_, 3, 2);
  tabs->addTab(page, QStringLiteral("A"));
  layout->addWidget(tabs, 2);
  // The person's letter is what links a button to its file: it goes into the sound name, and in
  // record() it also picks the button that stays enabled.
  connect(play1_, &QPushButton::clicked, this, [this] { play(QLatin1Char('A')); });
  connect(play2_, &QPushButton::clicked, this, [this] { play(QLatin1Char('B')); });
  connect(record1_, &QPushButton::clicked, this, [this] { record(QLatin1Char('A')); });
  connect(record2_, &QPushButton::clicked, this, [this] { record(QLatin1Char('B')); });

  auto* soundRow = new QHBoxLayout;
  indicator_ = new common::RecordIndicator(w);
  indicator_->setObjectName(QStringLiteral("ImageRecord"));
  indicator_->showPicture(common::restingDotPicture());
  auto* speedBox =
      buildSpeedChoice(w, QStringLiteral("Record / Playback Speed"), QStringLiteral("Select Recording / Playback Speed."));
  soundRow->addWidget(indicator_);
  soundRow->addWidget(speedBox);
  soundRow->addStretch(1);
  layout->addLayout(soundRow);

  layout->addWidget(new QLabel(QStringLiteral("Visio Comment"), w));
  visioComment_ = memo(w, "DIA:VisioComment");
  visioComment_->setMaximumHeight(80);
  layout->addWidget(visioComment_);

  // Shown only: the line's sounds and pictures are named by its number.
  layout->addLayout(buildBottomRow(w, QStringLiteral("Number:"), QStringLiteral("DIA:Number"),
                                   QStringLiteral("NOTE: Do NOT change number after images and sound\n"
                                                  "have been added as both will have to be re-added.\n"
                                                  "The original sound / image will remain with the OLD\n"
                                                  "number, that is, a wrong place.")));

  // The learner's two lines and the comment take the default binding; the names and the number are
  // bound as shown only. number_ is not made in this method itself, so its binding has to come
  // after buildBottomRow.
  auto& d = dictionary::dict(context()).DIA;
  bindField(person1_, d.PERSON1, Bound::Shown, History::Unlisted);
  bindField(person2_, d.PERSON2, Bound::Shown, History::Unlisted);
  bindField(studentA_, d.StudentA);
  bindField(studentB_, d.StudentB);
  bindField(visioComment_, d.VisioComment);
  bindField(number_, d.Number, Bound::Shown, History::Unlisted);
  w->resize(640, 480);
  return w;
}

void Update_Dialog_Student::takeOpened() {
  FormBase::takeOpened();
  // The learner's own text is what the form is for: the focus starts there (set once the window
  // is shown, as giving it to its caller's window moved the focus set while it was built).
  studentA_->setFocus();
  // Copied before a sound button can be of use, because ownLineName builds its names from this
  // member and not from the global.
  storyNumber_ = GLO.StoryNumber;
  prepareRecord();
}

// Changes the picture path in the record's field only; nothing is written to the table here.
void Update_Dialog_Student::prepareRecord() {
  auto& d = dictionary::dict(context()).DIA;
  d.IMAGE = common::pathWithoutDrive(d.IMAGE.str());
}

// Gives the sound file for one person's line and also leaves it in soundFile_ and GLO.SoundFile,
// so a call is more than a query. The speed is passed as its first character; leftJustified(1)
// pads an empty speed_ to one space, without which at(0) would read past the end.
QString Update_Dialog_Student::ownLineName(QChar person) {
  const QString built = ownDialogueLineSound(dictionary::dataRoot(), storyNumber_, person,
                                             int(dictionary::dict(context()).DIA.Number.toInt()),
                                             speed_.leftJustified(1).at(0));
  // Another speed builds no name: the last one stays.
  if (!built.isEmpty()) {
    soundFile_ = built;
    GLO.SoundFile = built;
  }
  return soundFile_;
}

// Asks for the name at each press, so a speed chosen since the last one counts.
void Update_Dialog_Student::play(QChar person) { common::PlaySound(ownLineName(person), window()); }

// Switches the four buttons as one group; record() then makes its one exception.
void Update_Dialog_Student::enableSoundButtons(bool enabled) {
  for (QPushButton* b : {record1_, record2_, play1_, play2_}) b->setEnabled(enabled);
}

// The same button starts and stops a take. For person 'A', the first press disables all four
// buttons and enables record1_ again; RecordSound answers Started and they stay so. The next press
// gets another answer, and giveBack enables all four.
void Update_Dialog_Student::record(QChar person) {
  ownLetters_ = QStringLiteral("X") + person;
  const QString file = ownLineName(person);
  // Done before RecordSound is called, so that giveBack, whenever it runs, comes after the
  // disabling and is not undone by it.
  enableSoundButtons(false);
  (person == QLatin1Char('A') ? record1_ : record2_)->setEnabled(true);
  // A take the recorder ends on its own gives the buttons back as a stop press does.
  const auto giveBack = [this] { enableSoundButtons(true); };
  // A recorder that fails to start does not answer Started either, so the buttons are not left
  // disabled. giveBack holds this, so the form has to live until the take has ended.
  if (common::RecordSound(*this, indicator_, file, giveBack) != common::RecordToggle::Started) giveBack();
}

// The factory captures nothing: the context comes with each call, and every call makes a new form.
void registerUpdate_Dialog_Student() {
  procedures::define(QLatin1String(Update_Dialog_Student::Procedure),
                     [](Context& c) { return std::make_unique<Update_Dialog_Student>(c); });
}

}  // namespace lexo::books
