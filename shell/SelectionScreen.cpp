#include "SelectionScreen.h"

#include "platform/window/Procedures.h"

#include <QWidget>

namespace lexo::shell {

SelectionScreen::SelectionScreen(Context& context) : WindowManager(context, QStringLiteral("SelectionScreen")) {}

QWidget* SelectionScreen::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("SelectionScreen"));
  w->setWindowTitle(QStringLiteral("Selection Screen"));
  w->resize(640, 480);
  return w;
}

void registerSelectionScreen() {
  procedures::define(QStringLiteral("SelectionScreen"), [](Context& c) { return std::make_unique<SelectionScreen>(c); });
}

}  // namespace lexo::shell
