// What the tool's windows share in showing a record: the two picture frames (rectangular and
// sideways), the pictures they show and the look of their emphasised texts.
//
// A record's picture is named without drive and is always read from drive C.  A blank name
// hides both frames; "R" shows the picture in the rectangular frame and empties and hides the
// other, "S" the reverse; another letter changes nothing.
// A picture label is given its picture already scaled to its (fixed) size: a label scaling a
// large picture itself does so at its next paint, smoothly, on a pool of threads, every time the
// picture is set again.
#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace lexo::translater {

QLabel* makePicture(QWidget* parent, const QString& name, QSize size);
// Shows the picture file (local path; empty or unreadable: no picture) on a label of fixed size,
// stretched to fill it smoothly.  Decoded and scaled once while the file stays as it is; the
// label is not touched when it shows that picture already.
void showPictureFile(QLabel* label, const QString& localPath);
void showFramePicture(QLabel* rectangular, QLabel* sideways, const QString& image, const QString& display);
// The frame half of showFramePicture: shows, hides and names the frames as it does and answers
// the frame that is to show the picture with the picture's local path (empty: none), leaving the
// picture itself to showPictureFile; nullptr when no frame shows one.
QLabel* showFrame(QLabel* rectangular, QLabel* sideways, const QString& image, const QString& display, QString& localPath);
// points 0 keeps the size.  The colour is made readable on the widget's own backgrounds, so a
// coloured text never vanishes in a dark theme.
void styleText(QWidget* widget, int points, bool bold, const QColor& colour);
// A text the translator can select with the mouse.  A selectable text is held in a document
// that lays itself out during the label's first paint and asks for a second paint from inside
// it; this label becomes selectable when the pointer first reaches it, before any selection (or
// its menu) can begin, so its window paints once.
QLabel* makeSelectableText(QWidget* parent);
// A text selectable from the start (where a text must not move a pixel when it becomes
// selectable), whose document is laid out before its paint, so its window still paints once.
QLabel* makeSelectableFromStart(QWidget* parent);
// A language heading: light on dark in the theme's highlight colours, in any theme.
void styleHeading(QLabel* heading, int points);
// A button icon of the tool's icons folder on drive C ("SndPlay.ico"), read once while the file
// stays as it is: the windows show the same icons at every opening.  No file: no icon.
QIcon toolIcon(const char* name);

}  // namespace lexo::translater
