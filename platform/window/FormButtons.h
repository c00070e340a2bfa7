// A form's OK / Cancel row, made the one way every form shows it.
//
// What must stay true:
// - OK is declared the window's default button: Enter that no control used presses it (WindowKeys).
// - Cancel is declared the window's cancel button: Escape presses it whatever it says or is named.
// - OK is made before Cancel, so Tab goes from OK to Cancel, and the two stand side by side at
//   the right end of their row, with the layout's own spacing between them.
#pragma once

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace lexo::window {

// What the two buttons say and are named.
struct OkCancelLook {
  QString okText = QStringLiteral("&OK");
  QString cancelText = QStringLiteral("&Cancel");
  QString okName = QStringLiteral("OK");
  QString cancelName = QStringLiteral("Cancel");
  QString okTip;
  QString cancelTip;
};

// The looks the forms share: the mnemonics with the tips that explain the two, and the own
// forms' buttons that say what becomes of what was typed.
OkCancelLook explainedOkCancel();
OkCancelLook saveOrDropOkCancel();

struct OkCancel {
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};

// OK then Cancel, children of parent, added at the end of a row the caller has filled.
OkCancel addOkCancel(QBoxLayout* row, QWidget* parent, const OkCancelLook& look = {});
// A row of its own at the bottom of a form's layout: a stretch, then OK and Cancel.
OkCancel addOkCancelRow(QBoxLayout* form, QWidget* parent, const OkCancelLook& look = {});

}  // namespace lexo::window
