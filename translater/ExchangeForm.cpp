/*
 * Builds the parts the translation forms share, on a grid with the heading in row 0 and the given
 * texts down column 0. A derived form makes the page first, since the other builders put their
 * widgets on it. Given texts and translations are both tied to record fields through bindField, so
 * no text is copied by hand here. updateRecord changes at most one field, the frame letter.
 */
#include "ExchangeForm.h"

#include "Build.h"
#include "Globals.h"
#include "PicturePanel.h"
#include "TranslationPreview.h"
#include "platform/text/Text.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lexo::translater {

ExchangeForm::ExchangeForm(Context& context, const QString& procedureName, tables::RelationManager& primary)
    : FormBase(context, procedureName, primary) {}

// Other requests get an empty caption; allowsRequest accepts only these two.
QString ExchangeForm::captionFor(int request) {
  switch (request) {
    case ChangeRecord: return QStringLiteral("Change Detail");
    case ViewRecord: return QStringLiteral("View Record");
    default: return {};
  }
}

window::FormPage ExchangeForm::makePage(const QString& title, const QString& tabCaption) {
  return window::makeFormPage(procedureName(), title, tabCaption);
}

void ExchangeForm::addButtons(const window::FormPage& form, const window::OkCancelLook& look) {
  const window::OkCancel buttons = window::addOkCancelRow(form.outer, form.window, look);
  connect(buttons.ok, &QPushButton::clicked, this, &FormBase::takeOk);
  connect(buttons.cancel, &QPushButton::clicked, this, &FormBase::takeCancel);
}

// The number label comes back empty for the caller to fill. The fixed vertical policy keeps the
// language label from taking spare height.
QLabel* ExchangeForm::addHeading(const window::FormPage& form, const QString& numberName) {
  auto* language = new QLabel(text::clipped(GLO.TranslaterLan), form.page);
  language->setObjectName(QStringLiteral("GLO:TranslaterLan"));
  styleHeading(language, 20);
  auto* number = new QLabel(form.page);
  number->setObjectName(numberName);
  styleText(number, 12, true, Qt::blue);
  language->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  form.grid->addWidget(language, 0, 1);
  form.grid->addWidget(number, 0, 2, Qt::AlignRight);
  return number;
}

std::vector<QWidget*> ExchangeForm::addGivenTexts(const window::FormPage& form, std::initializer_list<Given> given,
                                                  int width) {
  std::vector<QWidget*> boxes;
  int row = 1;
  for (const Given& g : given) {
    QWidget* box = makeTextBox(form.page, QLatin1String(g.name), false, true);
    setLaidOutWidth(box, width);
    box->setFixedHeight(dialogUnits(form.window, 0, g.height).height());
    QPalette p = box->palette();
    // row is still this box's own here and moves on only in addWidget below: the second text is
    // tested as 2, the third as 3.
    p.setColor(QPalette::Base, row <= 2 ? QColor(255, 255, 210) : QColor(215, 255, 255));
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
    form.grid->addWidget(box, row++, 0);
    showsText(box, g.field);
    boxes.push_back(box);
  }
  return boxes;
}

// The box is bound but not added to the grid, so the caller must place it.
QWidget* ExchangeForm::addTranslationBox(const window::FormPage& form, const QString& name, tables::FieldRef field, int width) {
  QWidget* box = makeTextBox(form.page, name, build() == Build::Lite, false);
  setLaidOutWidth(box, width);
  translatesInto(box, field);
  return box;
}

void ExchangeForm::showsText(QWidget* control, tables::FieldRef field) {
  bindField(control, field, Bound::Shown, History::Unlisted);
}

void ExchangeForm::translatesInto(QWidget* control, tables::FieldRef field) { bindField(control, field); }

void ExchangeForm::updateRecord() {
  // Without a savesFrameLetter call the reference stays invalid and nothing is touched; a letter
  // already set is kept.
  if (frameLetter_.isValid() && frameLetter_.isBlank()) frameLetter_ = "S";
}

}  // namespace lexo::translater
