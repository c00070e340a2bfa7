/*
 * Builds the story page form mostly from the shared helpers of ExchangeForm: a heading, the given
 * texts and two translation boxes placed by hand in the grid. createWindow keeps the heading label
 * in number_, and displayRecord later fills it from the STOX record.
 */
#include "UpdateStoryImport.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "platform/window/Procedures.h"

#include <QGridLayout>
#include <QLabel>

namespace lexo::translater {

UpdateStoryImport::UpdateStoryImport(Context& context)
    : ExchangeForm(context, QLatin1String(common::procedure::UpdateStoryImport), dict(context).Relate.StoryBookX) {}

QWidget* UpdateStoryImport::createWindow() {
  const window::FormPage form = makePage(QStringLiteral("Form StoryBookX"), QStringLiteral("&1) StoryA"));
  QWidget* w = form.window;
  auto& STOX = dict(context()).STOX;
  number_ = addHeading(form, QStringLiteral("STOX:Number"));
  // One width for the given texts and the translation boxes, so original and translation stand at
  // the same size.
  const int boxWidth = dialogUnitsWide(w, bySize(271, 304));
  addGivenTexts(form,
                {{"STOX:TeacherA", STOX.TeacherA, 30},
                 {"STOX:TeacherB", STOX.TeacherB, 30},
                 {"STOX:StoryA", STOX.StoryA, 70},
                 {"STOX:StoryB", STOX.StoryB, 70}},
                boxWidth);
  QWidget* teacher = addTranslationBox(form, QStringLiteral("STOX:TeacherTranslation"), STOX.TeacherTranslation, boxWidth);
  QWidget* story = addTranslationBox(form, QStringLiteral("STOX:StoryTranslation"), STOX.StoryTranslation, boxWidth);
  // No label stands over them: a reader says which translation the learner is in.
  teacher->setAccessibleName(QStringLiteral("Teacher Translation"));
  story->setAccessibleName(QStringLiteral("Story Translation"));
  form.grid->addWidget(teacher, 1, 1, 2, 2);
  form.grid->addWidget(story, 3, 1, 2, 2);
  // rowCount() is one past the last row in use, so the stretch falls on an empty row and takes up
  // the spare height. It has to follow the placing of the boxes.
  form.grid->setRowStretch(form.grid->rowCount(), 1);
  addButtons(form);
  savesFrameLetter(STOX.ImageDisplay);
  // Never narrower than its controls need, so the form opens without a sideways scroll.
  w->resize(dialogUnits(w, bySize(682, 717), bySize(437, 451)).expandedTo(w->minimumSizeHint()));
  return w;
}

// Writes into the label made by createWindow, so the window must have been built before a record
// is displayed.
void UpdateStoryImport::displayRecord() {
  number_->setText(QString::number(dict(context()).STOX.Number.toInt()));
}

void registerUpdateStoryImport() {
  procedures::define(QLatin1String(common::procedure::UpdateStoryImport), [](Context& c) { return std::make_unique<UpdateStoryImport>(c); });
}

}  // namespace lexo::translater
