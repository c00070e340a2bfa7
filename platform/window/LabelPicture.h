// A picture as a fixed-size label shows it: decoded from its file and scaled once to the label's
// size, instead of handing the label the whole picture to stretch at every paint.
//
// Why: a label that scales its picture itself smooth-scales the whole picture again whenever it
// is shown or repainted, and Qt's smooth scaling of a large picture runs on a pool of threads:
// cheap in instructions, dear in time.  A window that shows the same picture again (a page turned
// back, a window opened again) neither decodes nor scales it.
//
// What must stay true: every pixel is the one the label would have painted by stretching the
// whole picture itself (the same smooth scaling to the same size); a file changed or replaced
// has another time or size and is read anew; a missing or unreadable file gives an empty picture.
#pragma once

#include <QPixmap>
#include <QString>

class QLabel;

namespace lexo::window {

// The picture in the file at localPath scaled to label's contents size, kept under the file's
// identity and that size.
QPixmap pictureScaledFor(const QLabel* label, const QString& localPath);

}  // namespace lexo::window
