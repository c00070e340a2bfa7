// Readable in any theme: text colours kept apart from their background, wallpapers that bring
// their own text colour, and the small pictures controls show, drawn by the program itself so
// they need no emoji or symbol font.
//
// What must stay true:
// - A colour a window asks for keeps its hue, but is lightened or darkened until it stands out
//   from the background it is drawn on (contrast ratio at least 4.5), so a dark palette never
//   hides a text.
// - A drawn icon looks the same on every desktop; a control showing one also carries a tool tip
//   and an accessible name saying what it stands for.
#pragma once

#include <QColor>
#include <QIcon>

class QPixmap;
class QWidget;

namespace lexo::theme {

// The contrast ratio of two colours (1 to 21).
double contrast(const QColor& a, const QColor& b);
// wanted, made lighter or darker until its contrast with background is at least 4.5.
QColor readable(const QColor& wanted, const QColor& background);
// Gives the widget's texts (window and entry text) the wanted colour, made readable on the
// widget's own backgrounds.
void setTextColour(QWidget* widget, const QColor& wanted);
// Fills the widget's background with the colour (kept as asked in every theme: it is the window's
// own) and makes the texts drawn straight on it readable there.
void setBackgroundColour(QWidget* widget, const QColor& colour);
// Fills the widget's background with the wallpaper and makes the texts drawn straight on it
// (labels, check boxes) readable on the wallpaper's average colour.
void setWallpaper(QWidget* widget, const QPixmap& wallpaper);

enum class Drawn { Rabbit, Turtle, Tick, Cross };
// The picture, drawn at the size asked (device pixels follow the screen's scale factor): each size
// is drawn the first time it is asked for and kept for the program's life.
QIcon drawnIcon(Drawn which);

}  // namespace lexo::theme
