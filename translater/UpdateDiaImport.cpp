/*
 * Builds the widgets for a dialogue line's translations once, then fits them to the record on
 * show. createWindow makes the boxes, ties them to the DIAX fields and keeps their pointers;
 * displayRecord uses those pointers without a null check, so the window must be made first. What
 * is visible depends on the record: TeacherOn and ShowPerson go through dialogueParts, which
 * answers separately for the teacher part, the first person and the second person.
 */
#include "UpdateDiaImport.h"
#include "common/ProcedureNames.h"

#include "Build.h"
#include "Dictionary.h"
#include "PreviewDiaImport.h"
#include "platform/window/Procedures.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

namespace lexo::translater {

UpdateDiaImport::UpdateDiaImport(Context& context)
    : ExchangeForm(context, QLatin1String(common::procedure::UpdateDiaImport), dict(context).Relate.DialoguesX) {}

QWidget* UpdateDiaImport::createWindow() {
  const window::FormPage form = makePage(QStringLiteral("Form StoryBookX"), QStringLiteral("&1) StoryA"));
  QWidget* w = form.window;
  auto& DIAX = dict(context()).DIAX;
  number_ = addHeading(form, QStringLiteral("DIAX:Number"));
  const int boxWidth = dialogUnitsWide(w, bySize(249, 304));
  const std::vector<QWidget*> given = addGivenTexts(form,
                                                    {{"DIAX:TeacherA", DIAX.TeacherA, 30},
                                                     {"DIAX:TeacherB", DIAX.TeacherB, 30},
                                                     {"DIAX:StoryA1", DIAX.StoryA1, 30},
                                                     {"DIAX:StoryB1", DIAX.StoryB1, 30},
                                                     {"DIAX:StoryA2", DIAX.StoryA2, 30},
                                                     {"DIAX:StoryB2", DIAX.StoryB2, 30}},
                                                    boxWidth);
  // given_ has room for six, and displayRecord picks from it by position: 0 and 1 are the teacher
  // part, 2 and 3 the first person, 4 and 5 the second. The list above must keep this count and
  // order, or the wrong boxes are shown and hidden.
  std::copy(given.begin(), given.end(), given_);
  given_[2]->setToolTip(QStringLiteral("Person 1 Speaking"));
  teacherTrans_ = addTranslationBox(form, QStringLiteral("DIAX:TeacherTrans"), DIAX.TeacherTrans, boxWidth);
  storyTrans1_ = addTranslationBox(form, QStringLiteral("DIAX:StoryTrans1"), DIAX.StoryTrans1, boxWidth);
  storyTrans2_ = addTranslationBox(form, QStringLiteral("DIAX:StoryTrans2"), DIAX.StoryTrans2, boxWidth);
  for (QWidget* box : {teacherTrans_, storyTrans1_, storyTrans2_}) {
    // The teacher box spans two grid rows, so it gets 64 units where a story box gets 30.
    box->setFixedHeight(dialogUnits(w, 0, box == teacherTrans_ ? 64 : 30).height());
    box->hide();
  }
  person1_ = new QLabel(form.page);
  person1_->setObjectName(QStringLiteral("DIAX:Person1"));
  person2_ = new QLabel(form.page);
  person2_->setObjectName(QStringLiteral("DIAX:Person2"));
  showsText(person1_, DIAX.Person1);
  showsText(person2_, DIAX.Person2);
  QGridLayout* grid = form.grid;
  grid->addWidget(teacherTrans_, 1, 1, 2, 2);
  grid->addWidget(person1_, 3, 1);
  grid->addWidget(storyTrans1_, 4, 1, 1, 2);
  grid->addWidget(person2_, 5, 1);
  grid->addWidget(storyTrans2_, 6, 1, 1, 2);
  // rowCount() is one past the last used row, so an empty row takes the spare height and the boxes
  // stay together.
  grid->setRowStretch(grid->rowCount(), 1);
  addButtons(form);
  savesFrameLetter(DIAX.ImageDisplay);
  // Never narrower than its controls need, so the form opens without a sideways scroll.
  w->resize(QSize(dialogUnitsWide(w, bySize(682, 717)), w->sizeHint().height()).expandedTo(w->minimumSizeHint()));
  return w;
}

void UpdateDiaImport::displayRecord() {
  auto& DIAX = dict(context()).DIAX;
  number_->setText(QString::number(DIAX.Number.toInt()));
  // HideEntry of the form: the line's own parts only.
  const DialogueParts shown = dialogueParts(int(DIAX.TeacherOn.toInt()), DIAX.ShowPerson.str());
  // This tests whether dialogueParts gave an answer at all, not whether the answer is yes. Without
  // one the part keeps the visibility it had, which for a translation box is hidden until a record
  // first shows it.
  if (shown.teacher)
    for (QWidget* widget : {given_[0], given_[1], teacherTrans_}) widget->setVisible(*shown.teacher);
  if (shown.first)
    for (QWidget* widget : {given_[2], given_[3], static_cast<QWidget*>(person1_), storyTrans1_}) widget->setVisible(*shown.first);
  if (shown.second)
    for (QWidget* widget : {given_[4], given_[5], static_cast<QWidget*>(person2_), storyTrans2_}) widget->setVisible(*shown.second);
  // A person's translation is read by the person's name shown over it (a name, not a label the
  // layer could make its buddy: an "&" in it is no mnemonic).
  const auto nameOf = [](const QString& person, const QString& otherwise) {
    return person.trimmed().isEmpty() ? otherwise : person.trimmed();
  };
  // Set anew for each record because the names belong to the line: " Anna " is read as "Anna", a
  // blank name as "Person 1".
  storyTrans1_->setAccessibleName(nameOf(DIAX.Person1.str(), QStringLiteral("Person 1")));
  storyTrans2_->setAccessibleName(nameOf(DIAX.Person2.str(), QStringLiteral("Person 2")));
}

// Only stores a factory: the form is built when the lambda runs, and the caller owns it.
void registerUpdateDiaImport() {
  procedures::define(QLatin1String(common::procedure::UpdateDiaImport), [](Context& c) { return std::make_unique<UpdateDiaImport>(c); });
}

}  // namespace lexo::translater
