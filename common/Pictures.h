// Pictures by their program paths: the one way a window loads a picture or an icon.
//
// What must stay true: a blank path, a path the resolver refuses or a file that is missing or
// unreadable gives an empty picture, never a message: a window then shows an empty control.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lexo::common {

// The picture at programPath ("C:\ZVQ_Main\Icons\Dot01.ico").
QPixmap loadPicture(const QString& programPath);

// A picture path as it is stored: without its drive letter ("C:\x.jpg" becomes ":\x.jpg", the
// rest clipped), so the picture is found on whatever drive the data tree is later; a path without
// one as it stands.
QString pathWithoutDrive(const QString& image);

// An installation picture of the data tree's icon folder: root & "\Icons\" & fileName.
QString iconPath(const QString& fileName);
QIcon iconOf(const QString& fileName);

}  // namespace lexo::common
