/*
 * Gives the translation windows their labels, record pictures, text styles and button icons. A
 * frame request goes through showFrame, which picks the frame and resolves the path, and then
 * through showPictureFile, which puts the scaled picture on that frame. The two selectable label
 * classes differ only in when selection is switched on. toolIcon keeps its findings in function
 * statics, so all windows of a run share them.
 */
#include "PicturePanel.h"

#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/LabelPicture.h"
#include "platform/window/Theme.h"

#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QSet>

namespace lexo::translater {

namespace {

class SelectableText final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  bool event(QEvent* event) override {
    // The flag is compared first, so only the first pointer entry switches selection on; later
    // entries go straight to QLabel.
    if (event->type() == QEvent::Enter && textInteractionFlags() != Qt::TextSelectableByMouse)
      setTextInteractionFlags(Qt::TextSelectableByMouse);
    return QLabel::event(event);
  }
};

// Selectable from the start.  Qt marks a selectable label's document for layout at every resize
// and lays it out during the next paint, where the layout asks for a second paint; laid out here,
// as soon as the label is shown or resized, its paint finds nothing left to do.
class SelectableFromStart final : public QLabel {
 public:
  explicit SelectableFromStart(QWidget* parent) : QLabel(parent) { setTextInteractionFlags(Qt::TextSelectableByMouse); }

 protected:
  bool event(QEvent* event) override {
    // QLabel has to handle the event first, since the resize is what marks the document for
    // layout. Asking for the height at the present width then forces that layout, and the number
    // itself is not needed.
    const bool done = QLabel::event(event);
    if (event->type() == QEvent::Show || (event->type() == QEvent::Resize && isVisible())) (void)heightForWidth(width());
    return done;
  }
};

}  // namespace

QLabel* makeSelectableText(QWidget* parent) { return new SelectableText(parent); }

QLabel* makeSelectableFromStart(QWidget* parent) { return new SelectableFromStart(parent); }

QLabel* makePicture(QWidget* parent, const QString& name, QSize size) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFixedSize(size);
  label->hide();
  return label;
}

void showPictureFile(QLabel* label, const QString& localPath) {
  const QPixmap shown = window::pictureScaledFor(label, localPath);
  // Equal cache keys mean the label already holds this very pixmap. Null pixmaps also have equal
  // keys, so they are left to the next test.
  if (label->pixmap().cacheKey() == shown.cacheKey() && !shown.isNull()) return;
  // Nothing over nothing is skipped as well. A null picture over a shown one goes on to setPixmap,
  // which empties the label.
  if (shown.isNull() && label->pixmap().isNull()) return;
  label->setPixmap(shown);
}

QLabel* showFrame(QLabel* rectangular, QLabel* sideways, const QString& image, const QString& display, QString& localPath) {
  // Cleared before any return, so the caller never keeps the path of an earlier record.
  localPath.clear();
  const QString name = text::clipped(image);
  if (name.isEmpty()) {
    rectangular->hide();
    sideways->hide();
    return nullptr;
  }
  const QString letter = text::clipped(display);
  QLabel* shown = nullptr;
  QLabel* other = nullptr;
  if (letter == QLatin1String("R")) shown = rectangular, other = sideways;
  else if (letter == QLatin1String("S")) shown = sideways, other = rectangular;
  else return nullptr;
  // An unresolved path still shows the frame and its tooltip; localPath just stays empty, and
  // showPictureFile then clears the old picture.
  const paths::Resolved r = paths::resolve(QStringLiteral("C") + name);
  if (r.ok()) localPath = r.localPath;
  shown->setToolTip(QStringLiteral("C") + name);
  shown->show();
  other->clear();
  other->setToolTip({});
  other->hide();
  return shown;
}

void showFramePicture(QLabel* rectangular, QLabel* sideways, const QString& image, const QString& display) {
  QString localPath;
  if (QLabel* shown = showFrame(rectangular, sideways, image, display, localPath)) showPictureFile(shown, localPath);
}

void styleText(QWidget* widget, int points, bool bold, const QColor& colour) {
  QFont font = widget->font();
  if (points > 0) font.setPointSize(points);
  font.setBold(bold);
  widget->setFont(font);
  theme::setTextColour(widget, colour);
}

void styleHeading(QLabel* heading, int points) {
  QFont font = heading->font();
  if (points > 0) font.setPointSize(points);
  font.setBold(true);
  heading->setFont(font);
  heading->setAutoFillBackground(true);
  heading->setBackgroundRole(QPalette::Highlight);
  heading->setForegroundRole(QPalette::HighlightedText);
}

QIcon toolIcon(const char* name) {
  // An icon the installation lacks stays missing for the run: looking again means listing the
  // tree's folders for another spelling at every window that shows it.
  static QSet<QString> missing;
  const QString wanted = QLatin1String(name);
  if (missing.contains(wanted)) return QIcon();
  const paths::Resolved r = paths::resolve(QStringLiteral("C:\\ZVQ_MainP\\Icons\\") + wanted);
  const QFileInfo file(r.ok() ? r.localPath : QString());
  if (!r.ok() || !file.isFile()) {
    missing.insert(wanted);
    return QIcon();
  }
  static QHash<QString, QIcon> read;
  // Time and size are part of the key, so a replaced icon file is read anew under a new key.
  const QString key = QStringLiteral("%1:%2:%3").arg(file.absoluteFilePath()).arg(file.lastModified().toMSecsSinceEpoch()).arg(file.size());
  auto found = read.constFind(key);
  if (found == read.constEnd()) found = read.insert(key, QIcon(r.localPath));
  return *found;
}

}  // namespace lexo::translater
