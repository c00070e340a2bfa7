#include "LabelPicture.h"

#include "AfterFirstPaint.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QPixmapCache>
#include <QPointer>
#include <QWidget>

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

namespace {
// The number of the picture waiting in each window being opened; a waiting picture whose window
// holds another number, or none, is dropped.  A window gone before its paint drops its fills with
// it, so the number it leaves here is never looked at again.
QHash<const QWidget*, quint64>& waitingPictures() {
  static QHash<const QWidget*, quint64> waiting;
  return waiting;
}
}  // namespace

void showPictureAfterFirstPaint(QWidget* window, QLabel* label, const QString& file, ShowPicture show) {
  if (window) waitingPictures().remove(window);
  if (!label) return;
  if (!window || window->isVisible()) {
    show(label, file);
    return;
  }
  static quint64 requests = 0;
  const quint64 request = ++requests;
  waitingPictures().insert(window, request);
  // A fill runs only while its window lives; the label may have gone before it.
  afterFirstPaint(window, [window, label = QPointer<QLabel>(label), file, show, request] {
    const auto waiting = waitingPictures().constFind(window);
    if (waiting == waitingPictures().constEnd() || *waiting != request) return;
    waitingPictures().erase(waiting);
    if (label) show(label, file);
  });
}

}  // namespace lexo::window
