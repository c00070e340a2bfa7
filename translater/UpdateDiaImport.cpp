#include "UpdateDiaImport.h"

#include "Build.h"
#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "PreviewDiaImport.h"
#include "TranslationPreview.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lexo::translater {

UpdateDiaImport::UpdateDiaImport(Context& context)
    : ExchangeForm(context, QStringLiteral("UpdateDiaImport"), dict(context).Relate.DialoguesX) {}

QWidget* UpdateDiaImport::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("UpdateDiaImport"));
  w->setWindowTitle(QStringLiteral("Form StoryBookX"));
  auto* outer = new QVBoxLayout(w);
  auto* tabs = new QTabWidget(w);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QStringLiteral("&1) StoryA"));
  outer->addWidget(tabs);
  auto* grid = new QGridLayout(page);

  auto* language = new QLabel(text::clipped(GLO.TranslaterLan), page);
  language->setObjectName(QStringLiteral("GLO:TranslaterLan"));
  styleHeading(language, 20);
  number_ = new QLabel(page);
  number_->setObjectName(QStringLiteral("DIAX:Number"));
  styleText(number_, 12, true, Qt::blue);
  language->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  grid->addWidget(language, 0, 1);
  grid->addWidget(number_, 0, 2, Qt::AlignRight);

  const int boxWidth = dialogUnitsWide(w, bySize(249, 304));
  const char* givenNames[6] = {"DIAX:TeacherA", "DIAX:TeacherB", "DIAX:StoryA1", "DIAX:StoryB1", "DIAX:StoryA2", "DIAX:StoryB2"};
  for (int i = 0; i < 6; ++i) {
    given_[i] = makeTextBox(page, QLatin1String(givenNames[i]), false, true);
    setLaidOutWidth(given_[i], boxWidth);
    given_[i]->setFixedHeight(dialogUnits(w, 0, 30).height());
    // Pale yellow for the teacher's texts, pale cyan for the speakers': the given side at a glance.
    QPalette p = given_[i]->palette();
    p.setColor(QPalette::Base, i < 2 ? QColor(255, 255, 210) : QColor(215, 255, 255));
    p.setColor(QPalette::Text, Qt::black);
    given_[i]->setPalette(p);
    grid->addWidget(given_[i], 1 + i, 0);
  }
  given_[2]->setToolTip(QStringLiteral("Person 1 Speaking"));
  const bool rich = build() == Build::Lite;
  teacherTrans_ = makeTextBox(page, QStringLiteral("DIAX:TeacherTrans"), rich, false);
  storyTrans1_ = makeTextBox(page, QStringLiteral("DIAX:StoryTrans1"), rich, false);
  storyTrans2_ = makeTextBox(page, QStringLiteral("DIAX:StoryTrans2"), rich, false);
  for (QWidget* box : {teacherTrans_, storyTrans1_, storyTrans2_}) {
    setLaidOutWidth(box, boxWidth);
    box->setFixedHeight(dialogUnits(w, 0, box == teacherTrans_ ? 64 : 30).height());
    box->hide();
  }
  person1_ = new QLabel(page);
  person1_->setObjectName(QStringLiteral("DIAX:Person1"));
  person2_ = new QLabel(page);
  person2_->setObjectName(QStringLiteral("DIAX:Person2"));
  grid->addWidget(teacherTrans_, 1, 1, 2, 2);
  grid->addWidget(person1_, 3, 1);
  grid->addWidget(storyTrans1_, 4, 1, 1, 2);
  grid->addWidget(person2_, 5, 1);
  grid->addWidget(storyTrans2_, 6, 1, 1, 2);

  grid->setRowStretch(grid->rowCount(), 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), w);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), w);
  cancel->setObjectName(QStringLiteral("Cancel"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &ExchangeForm::takeOkChecked);
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);

  auto& DIAX = dict(context()).DIAX;
  addHistoryField(teacherTrans_, DIAX.TeacherTrans);
  addHistoryField(storyTrans1_, DIAX.StoryTrans1);
  addHistoryField(storyTrans2_, DIAX.StoryTrans2);
  // Never narrower than its controls need, so the form opens without a sideways scroll.
  w->resize(QSize(dialogUnitsWide(w, bySize(682, 717)), w->sizeHint().height()).expandedTo(w->minimumSizeHint()));
  return w;
}

void UpdateDiaImport::displayRecord() {
  auto& DIAX = dict(context()).DIAX;
  number_->setText(QString::number(DIAX.Number.toInt()));
  const tables::FieldRef given[6] = {DIAX.TeacherA, DIAX.TeacherB, DIAX.StoryA1, DIAX.StoryB1, DIAX.StoryA2, DIAX.StoryB2};
  for (int i = 0; i < 6; ++i) setBoxText(given_[i], given[i].str());
  setBoxText(teacherTrans_, DIAX.TeacherTrans.str());
  setBoxText(storyTrans1_, DIAX.StoryTrans1.str());
  setBoxText(storyTrans2_, DIAX.StoryTrans2.str());
  person1_->setText(DIAX.Person1.str());
  person2_->setText(DIAX.Person2.str());
  // HideEntry of the form: the line's own parts only.
  const DialogueParts shown = dialogueParts(int(DIAX.TeacherOn.toInt()), DIAX.ShowPerson.str());
  if (shown.teacher)
    for (QWidget* widget : {given_[0], given_[1], teacherTrans_}) widget->setVisible(*shown.teacher);
  if (shown.first)
    for (QWidget* widget : {given_[2], given_[3], static_cast<QWidget*>(person1_), storyTrans1_}) widget->setVisible(*shown.first);
  if (shown.second)
    for (QWidget* widget : {given_[4], given_[5], static_cast<QWidget*>(person2_), storyTrans2_}) widget->setVisible(*shown.second);
}

void UpdateDiaImport::updateRecord() {
  auto& DIAX = dict(context()).DIAX;
  DIAX.TeacherTrans = boxText(teacherTrans_);
  DIAX.StoryTrans1 = boxText(storyTrans1_);
  DIAX.StoryTrans2 = boxText(storyTrans2_);
  if (DIAX.ImageDisplay.isBlank()) DIAX.ImageDisplay = "S";  // shown sideways, saved so
}

void registerUpdateDiaImport() {
  procedures::define(QStringLiteral("UpdateDiaImport"), [](Context& c) { return std::make_unique<UpdateDiaImport>(c); });
}

}  // namespace lexo::translater
