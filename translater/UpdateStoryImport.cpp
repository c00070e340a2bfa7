#include "UpdateStoryImport.h"

#include "Build.h"
#include "Dictionary.h"
#include "Globals.h"
#include "PicturePanel.h"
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

UpdateStoryImport::UpdateStoryImport(Context& context)
    : ExchangeForm(context, QStringLiteral("UpdateStoryImport"), dict(context).Relate.StoryBookX) {}

QWidget* UpdateStoryImport::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("UpdateStoryImport"));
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
  number_->setObjectName(QStringLiteral("STOX:Number"));
  styleText(number_, 12, true, Qt::blue);
  language->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  grid->addWidget(language, 0, 1);
  grid->addWidget(number_, 0, 2, Qt::AlignRight);

  const int boxWidth = dialogUnitsWide(w, bySize(271, 304));
  const char* givenNames[4] = {"STOX:TeacherA", "STOX:TeacherB", "STOX:StoryA", "STOX:StoryB"};
  for (int i = 0; i < 4; ++i) {
    given_[i] = makeTextBox(page, QLatin1String(givenNames[i]), false, true);
    setLaidOutWidth(given_[i], boxWidth);
    given_[i]->setFixedHeight(dialogUnits(w, 0, i < 2 ? 30 : 70).height());
    QPalette p = given_[i]->palette();
    p.setColor(QPalette::Base, i < 2 ? QColor(255, 255, 210) : QColor(215, 255, 255));
    p.setColor(QPalette::Text, Qt::black);
    given_[i]->setPalette(p);
    grid->addWidget(given_[i], 1 + i, 0);
  }
  const bool rich = build() == Build::Lite;
  teacherTranslation_ = makeTextBox(page, QStringLiteral("STOX:TeacherTranslation"), rich, false);
  storyTranslation_ = makeTextBox(page, QStringLiteral("STOX:StoryTranslation"), rich, false);
  setLaidOutWidth(teacherTranslation_, boxWidth);
  setLaidOutWidth(storyTranslation_, boxWidth);
  grid->addWidget(teacherTranslation_, 1, 1, 2, 2);
  grid->addWidget(storyTranslation_, 3, 1, 2, 2);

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

  auto& STOX = dict(context()).STOX;
  addHistoryField(teacherTranslation_, STOX.TeacherTranslation);
  addHistoryField(storyTranslation_, STOX.StoryTranslation);
  // Never narrower than its controls need, so the form opens without a sideways scroll.
  w->resize(dialogUnits(w, bySize(682, 717), bySize(437, 451)).expandedTo(w->minimumSizeHint()));
  return w;
}

void UpdateStoryImport::displayRecord() {
  auto& STOX = dict(context()).STOX;
  number_->setText(QString::number(STOX.Number.toInt()));
  const tables::FieldRef given[4] = {STOX.TeacherA, STOX.TeacherB, STOX.StoryA, STOX.StoryB};
  for (int i = 0; i < 4; ++i) setBoxText(given_[i], given[i].str());
  setBoxText(teacherTranslation_, STOX.TeacherTranslation.str());
  setBoxText(storyTranslation_, STOX.StoryTranslation.str());
}

void UpdateStoryImport::updateRecord() {
  auto& STOX = dict(context()).STOX;
  STOX.TeacherTranslation = boxText(teacherTranslation_);
  STOX.StoryTranslation = boxText(storyTranslation_);
  if (STOX.ImageDisplay.isBlank()) STOX.ImageDisplay = "S";  // shown sideways, saved so
}

void registerUpdateStoryImport() {
  procedures::define(QStringLiteral("UpdateStoryImport"), [](Context& c) { return std::make_unique<UpdateStoryImport>(c); });
}

}  // namespace lexo::translater
