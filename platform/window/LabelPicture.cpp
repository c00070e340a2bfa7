#include "LabelPicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmapCache>

namespace lexo::window {

QPixmap pictureScaledFor(const QLabel* label, const QString& localPath, Decoding decoding) {
  const QFileInfo file(localPath);
  if (localPath.isEmpty() || !file.isFile()) return {};
  const qreal ratio = label->devicePixelRatio();
  const QSize size = label->contentsRect().size() * ratio;
  if (size.isEmpty()) return {};
  const QString key = QStringLiteral("lexo-label-picture:%1:%2:%3:%4x%5:%6")
                          .arg(file.absoluteFilePath())
                          .arg(file.lastModified().toMSecsSinceEpoch())
                          .arg(file.size())
                          .arg(size.width())
                          .arg(size.height())
                          .arg(int(decoding));
  QPixmap shown;
  if (QPixmapCache::find(key, &shown)) return shown;
  if (decoding == Decoding::NearSize) {
    // The reader asks the format for a reduced decode and smooth-scales the rest of the way.
    QImageReader reader(localPath);
    reader.setScaledSize(size);
    const QImage near = reader.read();
    if (near.isNull()) return {};
    shown = QPixmap::fromImage(near.size() == size ? near : near.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } else {
    // Decoded and scaled by the same steps as a label that stretches its picture itself.
    const QPixmap whole(localPath);
    if (whole.isNull()) return {};
    shown = QPixmap::fromImage(whole.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }
  shown.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, shown);
  return shown;
}

}  // namespace lexo::window
