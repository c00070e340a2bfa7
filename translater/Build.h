// The two builds of the tool, Translater and TranslaterLite, from one source.
//
// The program's main says which build it is (one build-time switch in apps/Translater); the
// builds differ only in the INI file name and in the sizes some windows are given, which the
// windows read from here.  Sizes are in dialog units of the window's font, as the windows were
// laid out.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace lexo::translater {

enum class Build { Lite, Full };

void setBuild(Build build);
Build build();
// "TranslaterLite.INI" or "Translater.INI".
QString iniFileName();
// The Lite value or the full build's.
inline int bySize(int lite, int full) { return build() == Build::Full ? full : lite; }
// Dialog units of the widget's font in pixels (a horizontal unit is a quarter of the average
// character width, a vertical one an eighth of the line height).
QSize dialogUnits(const QWidget* widget, int width, int height);
int dialogUnitsWide(const QWidget* widget, int width);
// Gives a text box the width its window was laid out with, as its widest.  Where the window has
// less room (the font here is wider than the one the sizes were measured in) it narrows, down to
// two thirds, rather than push the window's pictures and buttons out of sight.
void setLaidOutWidth(QWidget* box, int width);

}  // namespace lexo::translater
