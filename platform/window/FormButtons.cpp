/*
 * Makes a form's OK and Cancel buttons from a look: texts, object names and tips. The two ready
 * looks override only some of the defaults, and addOkCancelRow puts a fresh row around
 * addOkCancel. Both adders return the button pointers for the caller to use.
 */
#include "FormButtons.h"

#include "WindowKeys.h"

#include <QBoxLayout>
#include <QPushButton>

namespace lexo::window {

namespace {
QPushButton* makeButton(QWidget* parent, const QString& text, const QString& name, const QString& tip) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}
}  // namespace

OkCancelLook explainedOkCancel() {
  OkCancelLook look;
  look.okTip = QStringLiteral("Accept data and close the window");
  look.cancelTip = QStringLiteral("Cancel operation");
  return look;
}

OkCancelLook saveOrDropOkCancel() {
  OkCancelLook look;
  // Plain texts replace "&OK" and "&Cancel", so these buttons have no Alt mnemonic.
  look.okText = QStringLiteral("OK");
  look.cancelText = QStringLiteral("Cancel");
  look.okTip = QStringLiteral("Save and Exit");
  look.cancelTip = QStringLiteral("Do NOT Save - Exit only!");
  return look;
}

OkCancel addOkCancel(QBoxLayout* row, QWidget* parent, const OkCancelLook& look) {
  OkCancel made;
  made.ok = makeButton(parent, look.okText, look.okName, look.okTip);
  setButtonRole(made.ok, ButtonRole::Default);
  made.cancel = makeButton(parent, look.cancelText, look.cancelName, look.cancelTip);
  setButtonRole(made.cancel, ButtonRole::Cancel);
  row->addWidget(made.ok);
  row->addWidget(made.cancel);
  return made;
}

OkCancel addOkCancelRow(QBoxLayout* form, QWidget* parent, const OkCancelLook& look) {
  // Starts without a parent; addLayout below makes form its owner, while the buttons belong to
  // parent.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const OkCancel made = addOkCancel(row, parent, look);
  form->addLayout(row);
  return made;
}

}  // namespace lexo::window
