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

// An installation picture of the data tree's icon folder: root & "\Icons\" & fileName.
QString iconPath(const QString& fileName);
QIcon iconOf(const QString& fileName);

}  // namespace lexo::common
