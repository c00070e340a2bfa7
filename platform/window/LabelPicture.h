// A picture as a fixed-size label shows it: decoded from its file and scaled once to the label's
// size, instead of handing the label the whole picture to stretch at every paint.
//
// Why: a label that scales its picture itself smooth-scales the whole picture again whenever it
// is shown or repainted, and Qt's smooth scaling of a large picture runs on a pool of threads:
// cheap in instructions, dear in time.  A window that shows the same picture again (a page turned
// back, a window opened again) neither decodes nor scales it.
//
// What must stay true: read Whole, every pixel is the one the label would have painted by
// stretching the whole picture itself (the same smooth scaling to the same size); read NearSize,
// a photo far larger than its label is decoded at a half, a quarter or an eighth of its size (as
// cheaply as its format allows) and then smooth-scaled, which differs from Whole by a rounding in
// a few pixels.  A file changed or replaced has another time or size and is read anew; a missing
// or unreadable file gives an empty picture.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

namespace lexo::window {

enum class Decoding { Whole, NearSize };

// The picture in the file at localPath scaled to label's contents size, kept under the file's
// identity, that size and the decoding.
QPixmap pictureScaledFor(const QLabel* label, const QString& localPath, Decoding decoding = Decoding::Whole);

// The opening picture after the first paint: a window being opened shows first, with the
// picture's (fixed-size) label in its place, and the picture is decoded and shown just after the
// window's first paint (window::afterFirstPaint), so the window answers the click that opened it
// before a photo is decoded.  A window already shown, or none, shows the picture at once.
// show(label, file) puts the picture in, as the caller shows pictures anywhere else.
//
// What must stay true: one picture waits per window, the latest asked for: a later call for the
// same window, also one with no label (no picture now), drops a picture still waiting, and a
// label gone before the paint is left alone.
using ShowPicture = void (*)(QLabel* label, const QString& file);
void showPictureAfterFirstPaint(QWidget* window, QLabel* label, const QString& file, ShowPicture show);

}  // namespace lexo::window
