#include "UpdateTranslateHeader.h"

#include "Build.h"
#include "Dictionary.h"
#include "PicturePanel.h"
#include "platform/window/Procedures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lexo::translater {

UpdateTranslateHeader::UpdateTranslateHeader(Context& context)
    : ExchangeForm(context, QStringLiteral("UpdateTranslateHeader"), dict(context).Relate.TranslateHeader) {}

QWidget* UpdateTranslateHeader::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("UpdateTranslateHeader"));
  w->setWindowTitle(QStringLiteral("Form TranslateHeader"));
  auto* outer = new QVBoxLayout(w);
  auto* tabs = new QTabWidget(w);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QStringLiteral("&1) General"));
  outer->addWidget(tabs);
  auto* grid = new QGridLayout(page);
  combiName_ = new QLabel(page);
  combiName_->setObjectName(QStringLiteral("TRA:CombiName"));
  combiName_->setAlignment(Qt::AlignCenter);
  styleText(combiName_, 14, true, w->palette().color(QPalette::WindowText));
  grid->addWidget(combiName_, 0, 0, 1, 2);
  const char* givenNames[] = {"TRA:StoryTitleA", "TRA:StoryTitleB", "TRA:DialogueTitleA", "TRA:DialogueTitleB"};
  for (int i = 0; i < 4; ++i) {
    given_[i] = new QLineEdit(page);
    given_[i]->setObjectName(QLatin1String(givenNames[i]));
    given_[i]->setReadOnly(true);
    given_[i]->setFocusPolicy(Qt::NoFocus);
  }
  auto entry = [&](const char* name, const char* prompt) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(80);
    e->setToolTip(QStringLiteral("Title / Name of the Story."));
    auto* label = new QLabel(QLatin1String(prompt), page);
    label->setBuddy(e);
    return std::make_pair(label, e);
  };
  auto [storyPrompt, story] = entry("TRA:StoryTitleTrans", "Story Title :");
  auto [dialoguePrompt, dialogue] = entry("TRA:DialogueTitleTrans", "Dialogue Title :");
  storyTitle_ = story;
  dialogueTitle_ = dialogue;
  grid->addWidget(given_[0], 1, 1);
  grid->addWidget(given_[1], 2, 1);
  grid->addWidget(storyPrompt, 3, 0);
  grid->addWidget(story, 3, 1);
  grid->addWidget(given_[2], 4, 1);
  grid->addWidget(given_[3], 5, 1);
  grid->addWidget(dialoguePrompt, 6, 0);
  grid->addWidget(dialogue, 6, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), w);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setToolTip(QStringLiteral("Accept data and close the window"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), w);
  cancel->setObjectName(QStringLiteral("Cancel"));
  cancel->setToolTip(QStringLiteral("Cancel operation"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &ExchangeForm::takeOkChecked);
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);

  auto& TRA = dict(context()).TRA;
  addHistoryField(storyTitle_, TRA.StoryTitleTrans);
  addHistoryField(dialogueTitle_, TRA.DialogueTitleTrans);
  w->resize(dialogUnits(w, 358, 140));
  return w;
}

void UpdateTranslateHeader::displayRecord() {
  auto& TRA = dict(context()).TRA;
  combiName_->setText(TRA.CombiName.str());
  const tables::FieldRef given[] = {TRA.StoryTitleA, TRA.StoryTitleB, TRA.DialogueTitleA, TRA.DialogueTitleB};
  for (int i = 0; i < 4; ++i) given_[i]->setText(given[i].str());
  storyTitle_->setText(TRA.StoryTitleTrans.str());
  dialogueTitle_->setText(TRA.DialogueTitleTrans.str());
}

void UpdateTranslateHeader::updateRecord() {
  auto& TRA = dict(context()).TRA;
  TRA.StoryTitleTrans = storyTitle_->text();
  TRA.DialogueTitleTrans = dialogueTitle_->text();
  // A prepared row may come with a blank frame letter, which every window shows as sideways; it is
  // saved so, or the row could never be saved at all.
  if (TRA.ImageDisplay.isBlank()) TRA.ImageDisplay = "S";
}

void registerUpdateTranslateHeader() {
  procedures::define(QStringLiteral("UpdateTranslateHeader"),
                     [](Context& c) { return std::make_unique<UpdateTranslateHeader>(c); });
}

}  // namespace lexo::translater
