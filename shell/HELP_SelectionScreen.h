// The help selection list: the key texts of the translation table MultiMessage, read-only, in
// file order or by key text, on a window whose pure red is made transparent.
//
// What must stay true:
// - nothing is ever written: the list offers no insert, change or delete;
// - the first tab lists the records in file order, the second by SAYIT:MESSAGEKEY (alphabetical,
//   case-insensitive) with a locator on SAYIT:MessageGetter;
// - after the window opens and on every "Transparent", Red/Green/Blue are 255/0/0 whatever was
//   typed, and that colour is made the window's transparent colour.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/BrowseBase.h"

#include <QColor>

class QLineEdit;

namespace lexo::shell {

// Makes the colour the transparent colour of window.  The colour is kept on the window as its
// "transparentColorKey" property; the windowing systems this runs on have no colour-keyed
// windows, so nothing draws through it yet and only the key itself is kept.
void VUTRANSPARENTCOLORKEY(QWidget* window, int red, int green, int blue);
// The transparent colour last given to window; invalid when none was.
QColor transparentColorKey(const QWidget* window);

class HELP_SelectionScreen : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::HELP_SelectionScreen;

  explicit HELP_SelectionScreen(Context& context);

  // "Transparent": back to pure red, shown and applied.
  void takeTransparent();

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool offersInsert() const override { return false; }
  bool offersChange() const override { return false; }
  bool offersDelete() const override { return false; }
  bool offersSelect() const override { return false; }
  QString caption() const override { return QStringLiteral("Select Options"); }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeOpened() override;

 private:
  void setRed();

  long red_ = 0;
  long green_ = 0;
  long blue_ = 0;
  QLineEdit* redEntry_ = nullptr;
  QLineEdit* greenEntry_ = nullptr;
  QLineEdit* blueEntry_ = nullptr;
};

// Defines "HELP_SelectionScreen" as a procedure.
void registerHelpSelectionScreen();

}  // namespace lexo::shell
