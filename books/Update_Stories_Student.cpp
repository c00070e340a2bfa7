#include "Update_Stories_Student.h"

#include "BookSoundNames.h"
#include "Update_Dialog_Student.h"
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

namespace {
QPushButton* pushButton(QWidget* parent, const QString& caption, const char* name, const QString& tip = {}) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}
}  // namespace

Update_Stories_Student::Update_Stories_Student(Context& context)
    : FormBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.StoryBook) {}

bool Update_Stories_Student::allowsRequest(int request) const {
  return request != InsertRecord && request != DeleteRecord;
}

QString Update_Stories_Student::captionFor(int request) {
  if (request == ChangeRecord) return QStringLiteral("Change Student Story");
  if (request == ViewRecord) return QStringLiteral("View Record");
  return QStringLiteral("Student Story");
}

QWidget* Update_Stories_Student::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(QStringLiteral("Student Story"));
  auto* layout = new QVBoxLayout(w);
  auto* tabs = new QTabWidget(w);
  auto* page = new QWidget(tabs);
  auto* box = new QVBoxLayout(page);
  studentText_ = new QTextEdit(page);
  studentText_->setObjectName(QStringLiteral("STO:StoryStudent"));
  studentText_->setAcceptRichText(false);
  studentText_->setTabChangesFocus(true);
  box->addWidget(studentText_, 1);
  auto* sounds = new QHBoxLayout;
  record_ = pushButton(page, QStringLiteral("Record"), "BRecord1", QStringLiteral("Load Soundrecorder"));
  say_ = pushButton(page, QStringLiteral("Play Sound"), "BSayStud");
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
  connect(record_, &QPushButton::clicked, this, &Update_Stories_Student::record);
  connect(say_, &QPushButton::clicked, this, &Update_Stories_Student::play);

  auto* speedBox = new QGroupBox(QStringLiteral("Speed"), w);
  speedBox->setObjectName(QStringLiteral("Speed"));
  auto* speedRow = new QHBoxLayout(speedBox);
  auto* speeds = new QButtonGroup(speedBox);
  normal_ = new QRadioButton(QStringLiteral("Normal"), speedBox);
  normal_->setObjectName(QStringLiteral("Speed:N"));
  slow_ = new QRadioButton(QStringLiteral("Slow"), speedBox);
  slow_->setObjectName(QStringLiteral("Speed:S"));
  speeds->addButton(normal_);
  speeds->addButton(slow_);
  normal_->setChecked(true);
  speedRow->addWidget(normal_);
  speedRow->addWidget(slow_);
  connect(normal_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) speed_ = QStringLiteral("N");
  });
  connect(slow_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) speed_ = QStringLiteral("S");
  });
  layout->addWidget(speedBox);

  layout->addWidget(new QLabel(QStringLiteral("VisioComment"), w));
  visioComment_ = new QTextEdit(w);
  visioComment_->setObjectName(QStringLiteral("STO:VisioComment"));
  visioComment_->setAcceptRichText(false);
  visioComment_->setTabChangesFocus(true);
  visioComment_->setMaximumHeight(80);
  layout->addWidget(visioComment_);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Page:"), w));
  number_ = new QLineEdit(w);
  number_->setObjectName(QStringLiteral("STO:Number"));
  number_->setReadOnly(true);
  number_->setFocusPolicy(Qt::ClickFocus);
  number_->setMaximumWidth(60);
  bottom->addWidget(number_);
  auto* askew = pushButton(w, QStringLiteral("ASCII"), "Askew", QStringLiteral("Special letters"));
  bottom->addWidget(askew);
  connect(askew, &QPushButton::clicked, this, [this] {
    updateRecord();
    procedures::start(QStringLiteral("Askew"));
  });
  bottom->addStretch(1);
  auto* ok = pushButton(w, QStringLiteral("OK"), "OK", QStringLiteral("Save and Exit"));
  ok->setDefault(true);
  auto* cancel = pushButton(w, QStringLiteral("Cancel"), "Cancel", QStringLiteral("Do NOT Save - Exit only!"));
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);
  connect(ok, &QPushButton::clicked, this, [this] {
    preparePage();
    takeOk();
  });
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);

  auto& s = dictionary::dict(context()).STO;
  addHistoryField(studentText_, s.StoryStudent);
  addHistoryField(visioComment_, s.VisioComment);
  w->resize(600, 460);
  return w;
}

void Update_Stories_Student::takeOpened() {
  FormBase::takeOpened();
  storyNumber_ = GLO.StoryNumber;
  preparePage();
  if (request() == ViewRecord)
    for (QTextEdit* e : {studentText_, visioComment_}) e->setReadOnly(true);
}

void Update_Stories_Student::preparePage() {
  auto& s = dictionary::dict(context()).STO;
  s.IMAGE = withoutDriveLetter(s.IMAGE.str());
}

void Update_Stories_Student::displayRecord() {
  auto& s = dictionary::dict(context()).STO;
  studentText_->setPlainText(s.StoryStudent.str());
  visioComment_->setPlainText(s.VisioComment.str());
  number_->setText(QString::number(s.Number.toInt()));
}

void Update_Stories_Student::updateRecord() {
  auto& s = dictionary::dict(context()).STO;
  s.StoryStudent = studentText_->toPlainText();
  s.VisioComment = visioComment_->toPlainText();
}

QString Update_Stories_Student::ownTextName() {
  const QString built = ownStoryTextSound(dictionary::dataRoot(), storyNumber_,
                                          int(dictionary::dict(context()).STO.Number.toInt()), speed_.leftJustified(1).at(0));
  if (!built.isEmpty()) soundFile_ = built.left(200);
  return soundFile_;
}

void Update_Stories_Student::play() { common::PlaySound(ownTextName(), window()); }

void Update_Stories_Student::record() {
  ownLetter_ = QStringLiteral("X");
  const QString file = ownTextName();
  say_->setEnabled(false);
  if (common::RecordSound(*this, indicator_, file) != common::RecordToggle::Started) say_->setEnabled(true);
}

void registerUpdate_Stories_Student() {
  procedures::define(QLatin1String(Update_Stories_Student::Procedure),
                     [](Context& c) { return std::make_unique<Update_Stories_Student>(c); });
}

}  // namespace lexo::books
