#include "RecordSound.h"

#include "Globals.h"
#include "SoundNames.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/sound/StaleTakes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <utility>

namespace lexo::translater {

namespace {
constexpr int DotSize = 24;

QPixmap drawnDot(bool recording, const QPalette& palette) {
  QPixmap pixmap(DotSize, DotSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Red is the meaning of "recording" here, not decoration; the resting dot follows the theme.
  painter.setBrush(recording ? QColor(200, 30, 30) : palette.color(QPalette::Mid));
  painter.setPen(QPen(palette.color(QPalette::WindowText), 1));
  painter.drawEllipse(QRectF(3, 3, DotSize - 6, DotSize - 6));
  return pixmap;
}

// The press that started the running take: its indicator, the drive of its pictures, its window.
struct Starter {
  bool running = false;
  QPointer<RecordIndicator> indicator;
  QChar drive;
  QPointer<QWidget> parent;
};

Starter& starter() {
  static Starter s;
  return s;
}

// The recorder ended the take on its own (its device failed or went away) and kept nothing: the
// flag and the starter's indicator go back to rest, and the translator hears why.
void watchTheRecorder() {
  static const bool watching = [] {
    QObject::connect(&sound::recordingReporter(), &sound::RecordingReporter::failed, [](const QString&, const QString& why) {
      const Starter ended = std::exchange(starter(), Starter{});
      if (!ended.running) return;
      GLO.OnOffSwitch = 0;
      if (ended.indicator) ended.indicator->showState(false, ended.drive);
      QMessageBox::warning(ended.parent, QStringLiteral("Recording"),
                           QStringLiteral("The recording was not kept: %1. An earlier recording stays as it was.").arg(why));
    });
    return true;
  }();
  (void)watching;
}
}  // namespace

QString indicatorPictureFile(bool recording, QChar drive) {
  for (QChar d : {drive, QChar(QLatin1Char('C'))}) {
    const paths::Resolved r = paths::resolve(indicatorPicture(d, recording));
    if (r.ok() && QFileInfo(r.localPath).isFile() && !QPixmap(r.localPath).isNull()) return r.localPath;
  }
  return {};
}

RecordIndicator::RecordIndicator(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("Recorder"));
  setFixedSize(DotSize + 4, DotSize + 4);
  setAlignment(Qt::AlignCenter);
  setPixmap(drawnDot(false, palette()));
}

void RecordIndicator::showState(bool recording, QChar drive) {
  recording_ = recording;
  pictureFile_ = indicatorPictureFile(recording, drive);
  QPixmap picture = pictureFile_.isEmpty() ? drawnDot(recording, palette()) : QPixmap(pictureFile_);
  if (picture.width() > DotSize) picture = picture.scaled(DotSize, DotSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  setPixmap(picture);
  setToolTip(recording ? QStringLiteral("Recording") : QString());
}

RecordToggle RecordSound(QWidget* parent, RecordIndicator* indicator, const QString& file, QChar iconDrive) {
  if (GLO.OnOffSwitch == 1) {
    if (indicator) indicator->showState(false, iconDrive);
    GLO.OnOffSwitch = 0;
    starter() = Starter{};
    // The recorder finishes the file its start named, whatever this press built.
    sound::stopRecording();
    return RecordToggle::Stopped;
  }
  watchTheRecorder();
  QString why;
  if (file.trimmed().isEmpty()) {
    why = QStringLiteral("There is no text to name the recording after. Type the translation first.");
  } else {
    const paths::Resolved resolved = paths::resolve(file);
    if (!resolved.ok()) {
      // A name that leads out of the tree (a link planted there) is refused as every file is.
      if (indicator) indicator->showState(false, iconDrive);
      ErrorStatus status;
      status.file = file;
      status.errorText = resolved.error;
      GlobalErrors().throwMessage(lexo::msg::PathRefused, status);
      return RecordToggle::NotStarted;
    }
    if (!sound::startRecording(resolved.localPath, &why) && why.isEmpty()) why = QStringLiteral("the recording could not start");
  }
  if (!why.isEmpty()) {
    if (indicator) indicator->showState(false, iconDrive);
    QMessageBox::warning(parent, QStringLiteral("Recording"),
                         QStringLiteral("Nothing is being recorded: %1").arg(why));
    return RecordToggle::NotStarted;
  }
  GLO.OnOffSwitch = 1;
  if (indicator) indicator->showState(true, iconDrive);
  starter() = Starter{true, indicator, iconDrive, parent};
  return RecordToggle::Started;
}

void PlaySound(const QString& file) {
  GLO.SoundFile = file;
  const paths::Resolved resolved = paths::resolve(file);
  if (resolved.ok()) sound::play(resolved.localPath);
  else sound::playDefault();
}

void finishRecording() {
  starter() = Starter{};
  if (sound::isRecording()) sound::stopRecording();
  GLO.OnOffSwitch = 0;
}

void removeStaleTakes(QChar drive, const QDateTime& olderThan) {
  const paths::Resolved folder = paths::resolve(QString(drive) + QStringLiteral(":\\LexoTrans"));
  if (folder.ok()) sound::removeStaleTakes(folder.localPath, olderThan);
}

}  // namespace lexo::translater
