/*
 * Holds one process-wide build setting, Lite until setBuild changes it, and converts laid-out
 * window sizes to pixels.
 */
#include "Build.h"

#include <QFontMetrics>
#include <QWidget>

namespace lexo::translater {

namespace {
Build current = Build::Lite;
}

void setBuild(Build b) { current = b; }
Build build() { return current; }

QString iniFileName() {
  return current == Build::Full ? QStringLiteral("Translater.INI") : QStringLiteral("TranslaterLite.INI");
}

QSize dialogUnits(const QWidget* widget, int width, int height) {
  const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QFont());
  // Multiplying before the integer division keeps the fraction until last: 10 units at a 7-pixel
  // average character give 70 / 4 = 17 pixels, not 10.
  return {width * metrics.averageCharWidth() / 4, height * metrics.height() / 8};
}

int dialogUnitsWide(const QWidget* widget, int width) { return dialogUnits(widget, width, 0).width(); }

void setLaidOutWidth(QWidget* box, int width) {
  box->setMinimumWidth(width * 2 / 3);
  box->setMaximumWidth(width);
  box->setSizePolicy(QSizePolicy::Expanding, box->sizePolicy().verticalPolicy());
}

}  // namespace lexo::translater
