/*
 * Lets the learner write an own text for one story page and record and play it. createWindow binds
 * the controls to the STO record, and takeOpened then fetches the story number that the sound name
 * needs. record and play both ask ownTextName for the file, so they meet on the same one while
 * page and speed are unchanged. There is one text for the page, so no person's letter is involved.
 */
#include "Update_Stories_Student.h"

#include "BookSoundNames.h"
#include "Update_Dialog_Student.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/window/Procedures.h"

#include <QButtonGroup>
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

Update_Stories_Student::Update_Stories_Student(Context& context)
    : OwnTextForm(context, QLatin1String(Procedure), dictionary::dict(context).Relate.StoryBook,
                  QStringLiteral("Student Story")) {}

QWidget* Update_Stories_Student::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(title_);
  auto* layout = new QVBoxLayout(w);
  auto* tabs = new QTabWidget(w);
  auto* page = new QWidget(tabs);
  auto* box = new QVBoxLayout(page);
  // With a stretch of 1 in the tab's layout, the text takes the height that the row of sound
  // buttons leaves free.
  studentText_ = memo(page, "STO:StoryStudent");
  studentText_->setAccessibleName(QStringLiteral("My Story"));  // the page holds it alone, no label
  box->addWidget(studentText_, 1);
  auto* sounds = new QHBoxLayout;
  record_ = button(page, QStringLiteral("Record"), "BRecord1", QStringLiteral("Load Soundrecorder"));
  say_ = button(page, QStringLiteral("Play Sound"), "BSayStud");
  indicator_ = new common::RecordIndicator(page);
  indicator_->setObjectName(QStringLiteral("ImageRecord"));
  indicator_->showPicture(common::restingDotPicture());
  sounds->addWidget(record_);
  sounds->addWidget(indicator_);
  sounds->addWidget(say_);
  sounds->addStretch(1);
  box->addLayout(sounds);
  tabs->addTab(page, QStringLiteral("A"));
  layout->addWidget(tabs, 2);
  // record and play need no argument, so they are connected directly; Qt drops the checked flag
  // that clicked carries.
  connect(record_, &QPushButton::clicked, this, &Update_Stories_Student::record);
  connect(say_, &QPushButton::clicked, this, &Update_Stories_Student::play);

  auto* speedBox = buildSpeedChoice(w, QStringLiteral("Speed"), QString());
  layout->addWidget(speedBox);

  layout->addWidget(new QLabel(QStringLiteral("VisioComment"), w));
  visioComment_ = memo(w, "STO:VisioComment");
  visioComment_->setMaximumHeight(80);
  layout->addWidget(visioComment_);

  layout->addLayout(buildBottomRow(w, QStringLiteral("Page:"), QStringLiteral("STO:Number"), QString()));

  // Bound after all widgets are made. The page number is shown only, as ownTextName builds the
  // recording's name from it: a changed number would lead to another file.
  auto& s = dictionary::dict(context()).STO;
  bindField(studentText_, s.StoryStudent);
  bindField(visioComment_, s.VisioComment);
  bindField(number_, s.Number, Bound::Shown, History::Unlisted);
  w->resize(600, 460);
  return w;
}

void Update_Stories_Student::takeOpened() {
  FormBase::takeOpened();
  // The learner's own text is what the form is for: the focus starts there (set once the window
  // is shown, as giving it to its caller's window moved the focus set while it was built).
  studentText_->setFocus();
  // Until this copy is made, ownTextName has no current story number to work with.
  storyNumber_ = GLO.StoryNumber;
  prepareRecord();
}

// Alters the picture path in the record's field; storing the record is not done here.
void Update_Stories_Student::prepareRecord() {
  auto& s = dictionary::dict(context()).STO;
  s.IMAGE = common::pathWithoutDrive(s.IMAGE.str());
}

// An empty result keeps the previous name, and a built one is cut to at most 200 characters.
// leftJustified(1) makes sure there is a first character to read, even when speed_ is empty.
QString Update_Stories_Student::ownTextName() {
  const QString built = ownStoryTextSound(dictionary::dataRoot(), storyNumber_,
                                          int(dictionary::dict(context()).STO.Number.toInt()), speed_.leftJustified(1).at(0));
  if (!built.isEmpty()) soundFile_ = built.left(200);
  return soundFile_;
}

void Update_Stories_Student::play() { common::PlaySound(ownTextName(), window()); }

// Only say_ is disabled during a take. record_ has to stay enabled, because its next press is what
// stops the recorder.
void Update_Stories_Student::record() {
  ownLetter_ = QStringLiteral("X");
  const QString file = ownTextName();
  say_->setEnabled(false);
  // A take the recorder ends on its own gives the button back as a stop press does.
  const auto giveBack = [this] { say_->setEnabled(true); };
  // Any answer but Started, be it a stop or a failed start, enables say_ again at once. After
  // Started, that is left to the next press or to the recorder's own call of giveBack.
  if (common::RecordSound(*this, indicator_, file, giveBack) != common::RecordToggle::Started) giveBack();
}

// Makes the form available under its procedure name; the caller owns the new form that each call
// returns.
void registerUpdate_Stories_Student() {
  procedures::define(QLatin1String(Update_Stories_Student::Procedure),
                     [](Context& c) { return std::make_unique<Update_Stories_Student>(c); });
}

}  // namespace lexo::books
