#include "LabelPicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPixmapCache>

namespace lexo::window {

QPixmap pictureScaledFor(const QLabel* label, const QString& localPath) {
  const QFileInfo file(localPath);
  if (localPath.isEmpty() || !file.isFile()) return {};
  const qreal ratio = label->devicePixelRatio();
  const QSize size = label->contentsRect().size() * ratio;
  if (size.isEmpty()) return {};
  const QString key = QStringLiteral("lexo-label-picture:%1:%2:%3:%4x%5")
                          .arg(file.absoluteFilePath())
                          .arg(file.lastModified().toMSecsSinceEpoch())
                          .arg(file.size())
                          .arg(size.width())
                          .arg(size.height());
  QPixmap shown;
  if (QPixmapCache::find(key, &shown)) return shown;
  // Decoded and scaled by the same steps as a label that stretches its picture itself.
  const QPixmap whole(localPath);
  if (whole.isNull()) return {};
  shown = QPixmap::fromImage(whole.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  shown.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, shown);
  return shown;
}

}  // namespace lexo::window
