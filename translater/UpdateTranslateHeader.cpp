/*
 * Builds the small form for a sub-theme's titles in one pass: each widget is made, bound to its
 * TRA field and then placed in the grid. The given titles come from a table of names and fields,
 * the two typed ones from a factory that makes prompt and field together.
 */
#include "UpdateTranslateHeader.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "PicturePanel.h"
#include "platform/window/Procedures.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <utility>

namespace lexo::translater {

UpdateTranslateHeader::UpdateTranslateHeader(Context& context)
    : ExchangeForm(context, QLatin1String(common::procedure::UpdateTranslateHeader), dict(context).Relate.TranslateHeader) {}

QWidget* UpdateTranslateHeader::createWindow() {
  const window::FormPage form = makePage(QStringLiteral("Form TranslateHeader"), QStringLiteral("&1) General"));
  QWidget* w = form.window;
  QWidget* page = form.page;
  QGridLayout* grid = form.grid;
  auto& TRA = dict(context()).TRA;
  auto* combiName = new QLabel(page);
  combiName->setObjectName(QStringLiteral("TRA:CombiName"));
  combiName->setAlignment(Qt::AlignCenter);
  styleText(combiName, 14, true, w->palette().color(QPalette::WindowText));
  grid->addWidget(combiName, 0, 0, 1, 2);
  showsText(combiName, TRA.CombiName);
  // Widget name and field stand side by side, and the index decides the place below: 0 and 1 go
  // above the story translation, 2 and 3 above the dialogue translation.
  const std::pair<const char*, tables::FieldRef> givenTitles[] = {{"TRA:StoryTitleA", TRA.StoryTitleA},
                                                                  {"TRA:StoryTitleB", TRA.StoryTitleB},
                                                                  {"TRA:DialogueTitleA", TRA.DialogueTitleA},
                                                                  {"TRA:DialogueTitleB", TRA.DialogueTitleB}};
  QLineEdit* given[4] = {};
  for (int i = 0; i < 4; ++i) {
    given[i] = new QLineEdit(page);
    given[i]->setObjectName(QLatin1String(givenTitles[i].first));
    given[i]->setReadOnly(true);
    // Read-only fields still take the focus in Qt; without this the Tab key would stop at four
    // fields that cannot be changed.
    given[i]->setFocusPolicy(Qt::NoFocus);
    showsText(given[i], givenTitles[i].second);
  }
  // Returns prompt and field as a pair, because the caller places them in different columns.
  // Neither is bound to the record here; translatesInto does that afterwards.
  auto entry = [&](const char* name, const char* prompt) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(80);
    e->setToolTip(QStringLiteral("Title / Name of the Story."));
    auto* label = new QLabel(QLatin1String(prompt), page);
    // The buddy link tells Qt which field the prompt describes.
    label->setBuddy(e);
    return std::make_pair(label, e);
  };
  auto [storyPrompt, story] = entry("TRA:StoryTitleTrans", "Story Title :");
  auto [dialoguePrompt, dialogue] = entry("TRA:DialogueTitleTrans", "Dialogue Title :");
  translatesInto(story, TRA.StoryTitleTrans);
  translatesInto(dialogue, TRA.DialogueTitleTrans);
  // Each translation stands directly under its two originals: rows 1 to 3 for the story, rows 4 to
  // 6 for the dialogue.
  grid->addWidget(given[0], 1, 1);
  grid->addWidget(given[1], 2, 1);
  grid->addWidget(storyPrompt, 3, 0);
  grid->addWidget(story, 3, 1);
  grid->addWidget(given[2], 4, 1);
  grid->addWidget(given[3], 5, 1);
  grid->addWidget(dialoguePrompt, 6, 0);
  grid->addWidget(dialogue, 6, 1);
  addButtons(form, window::explainedOkCancel());
  savesFrameLetter(TRA.ImageDisplay);
  w->resize(dialogUnits(w, 358, 140));
  return w;
}

void registerUpdateTranslateHeader() {
  procedures::define(QLatin1String(common::procedure::UpdateTranslateHeader),
                     [](Context& c) { return std::make_unique<UpdateTranslateHeader>(c); });
}

}  // namespace lexo::translater
