// The own-text forms' shared part.  What must stay true: see the header.
#include "OwnTextForm.h"
#include "common/ProcedureNames.h"

#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace lexo::books {

OwnTextForm::OwnTextForm(Context& context, const QString& procedureName, tables::RelationManager& primary,
                         const QString& title)
    : FormBase(context, procedureName, primary), title_(title) {}

bool OwnTextForm::allowsRequest(int request) const { return request != InsertRecord && request != DeleteRecord; }

// With a title of "Student Story" a change reads "Change Student Story"; viewing drops the title
// altogether, and other requests show it bare.
QString OwnTextForm::captionFor(int request) {
  if (request == ChangeRecord) return QStringLiteral("Change ") + title_;
  if (request == ViewRecord) return QStringLiteral("View Record");
  return title_;
}

// The parent owns the button, so a caller may keep the pointer but must not delete it. The object
// name is what a findChild lookup goes by.
QPushButton* OwnTextForm::button(QWidget* parent, const QString& caption, const char* name, const QString& tip) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

QTextEdit* OwnTextForm::memo(QWidget* parent, const char* name) {
  auto* e = new QTextEdit(parent);
  e->setObjectName(QLatin1String(name));
  // Pasted formatting is dropped, so the memo takes plain text only.
  e->setAcceptRichText(false);
  // Tab moves on to the next control instead of putting a tab character in the text.
  e->setTabChangesFocus(true);
  return e;
}

QGroupBox* OwnTextForm::buildSpeedChoice(QWidget* parent, const QString& caption, const QString& tip) {
  auto* speedBox = new QGroupBox(caption, parent);
  speedBox->setObjectName(QStringLiteral("Speed"));
  if (!tip.isEmpty()) speedBox->setToolTip(tip);
  auto* speedRow = new QHBoxLayout(speedBox);
  auto* speeds = new QButtonGroup(speedBox);
  normal_ = new QRadioButton(QStringLiteral("Normal"), speedBox);
  normal_->setObjectName(QStringLiteral("Speed:N"));
  slow_ = new QRadioButton(QStringLiteral("Slow"), speedBox);
  slow_->setObjectName(QStringLiteral("Speed:S"));
  speeds->addButton(normal_);
  speeds->addButton(slow_);
  // Checked before the handlers below are connected, so this does not write speed_. The starting
  // "N" comes from the member's initial value, and the two have to agree.
  normal_->setChecked(true);
  speedRow->addWidget(normal_);
  speedRow->addWidget(slow_);
  // A switch toggles both buttons, one off and one on. Acting only on the one turned on gives the
  // same result whichever signal arrives first.
  connect(normal_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) speed_ = QStringLiteral("N");
  });
  connect(slow_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) speed_ = QStringLiteral("S");
  });
  return speedBox;
}

// The row comes back without a parent layout, so the caller has to add it to the window's layout.
QHBoxLayout* OwnTextForm::buildBottomRow(QWidget* window, const QString& numberLabel, const QString& numberName,
                                         const QString& numberTip) {
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(numberLabel, window));
  number_ = new QLineEdit(window);
  number_->setObjectName(numberName);
  number_->setReadOnly(true);
  // Focus comes by click only: Tab skips the number, yet it can still be selected and copied.
  number_->setFocusPolicy(Qt::ClickFocus);
  number_->setMaximumWidth(60);
  if (!numberTip.isEmpty()) number_->setToolTip(numberTip);
  bottom->addWidget(number_);
  auto* askew = button(window, QStringLiteral("ASCII"), "Askew", QStringLiteral("Special letters"));
  bottom->addWidget(askew);
  connect(askew, &QPushButton::clicked, this, [this] {
    takeControls();
    procedures::start(QLatin1String(common::procedure::Askew));
  });
  bottom->addStretch(1);
  const auto [ok, cancel] = window::addOkCancel(bottom, window, window::saveOrDropOkCancel());
  connect(ok, &QPushButton::clicked, this, [this] {
    prepareRecord();
    takeOk();
  });
  // Cancel goes straight to the base class and does not run prepareRecord().
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);
  return bottom;
}

}  // namespace lexo::books
