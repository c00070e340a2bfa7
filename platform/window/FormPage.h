// The one-tab form: a window named after its procedure whose fields stand in a grid on the one
// page of a tab control, with the button row below the tabs.
//
// What must stay true: the window, the tab control, the page and the grid are made in that order
// (so the page's controls come after them in the Tab order) and the tabs fill the window's layout
// above whatever the form adds under them.
#pragma once

#include <QString>

class QGridLayout;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace lexo::window {

struct FormPage {
  QWidget* window = nullptr;
  QVBoxLayout* outer = nullptr;  // the tabs, then the button row
  QTabWidget* tabs = nullptr;
  QWidget* page = nullptr;
  QGridLayout* grid = nullptr;  // on the page
};

FormPage makeFormPage(const QString& name, const QString& title, const QString& tabCaption);

}  // namespace lexo::window
