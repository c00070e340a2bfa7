/*
 * Builds a form window holding a single tab page with an empty grid for the caller to fill.
 */
#include "FormPage.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace lexo::window {

FormPage makeFormPage(const QString& name, const QString& title, const QString& tabCaption) {
  FormPage form;
  // Made without a parent, so the caller owns it; deleting it deletes the rest.
  form.window = new QWidget;
  form.window->setObjectName(name);
  form.window->setWindowTitle(title);
  form.outer = new QVBoxLayout(form.window);
  form.tabs = new QTabWidget(form.window);
  form.page = new QWidget(form.tabs);
  form.tabs->addTab(form.page, tabCaption);
  form.outer->addWidget(form.tabs);
  form.grid = new QGridLayout(form.page);
  return form;
}

}  // namespace lexo::window
