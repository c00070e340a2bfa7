#include "Pictures.h"

#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>

namespace lexo::common {

QPixmap loadPicture(const QString& programPath) {
  if (text::clipped(programPath).isEmpty()) return {};
  const paths::Resolved resolved = paths::resolve(programPath);
  if (!resolved.ok()) return {};
  // Decoded once while the file stays as it is: windows show the same icons and pictures again
  // and again, and a file changed or replaced has another time or size, so it is read anew.
  const QFileInfo file(resolved.localPath);
  if (!file.isFile()) return {};
  const QString key = QStringLiteral("lexo-picture:%1:%2:%3")
                          .arg(file.absoluteFilePath())
                          .arg(file.lastModified().toMSecsSinceEpoch())
                          .arg(file.size());
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  picture = QPixmap(resolved.localPath);
  if (!picture.isNull()) QPixmapCache::insert(key, picture);
  return picture;
}

QString pathWithoutDrive(const QString& image) {
  if (image.size() >= 2 && image.at(0) != QLatin1Char(':') && image.at(1) == QLatin1Char(':'))
    return text::clipped(image.mid(1));
  return image;
}

QString iconPath(const QString& fileName) { return dictionary::dataRoot() + QStringLiteral("\\Icons\\") + fileName; }

QIcon iconOf(const QString& fileName) {
  const QPixmap picture = loadPicture(iconPath(fileName));
  return picture.isNull() ? QIcon() : QIcon(picture);
}

}  // namespace lexo::common
