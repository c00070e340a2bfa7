#include "Pictures.h"

#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

namespace lexo::common {

QPixmap loadPicture(const QString& programPath) {
  if (text::clipped(programPath).isEmpty()) return {};
  const paths::Resolved resolved = paths::resolve(programPath);
  if (!resolved.ok()) return {};
  return QPixmap(resolved.localPath);
}

QString iconPath(const QString& fileName) { return dictionary::dataRoot() + QStringLiteral("\\Icons\\") + fileName; }

QIcon iconOf(const QString& fileName) {
  const QPixmap picture = loadPicture(iconPath(fileName));
  return picture.isNull() ? QIcon() : QIcon(picture);
}

}  // namespace lexo::common
