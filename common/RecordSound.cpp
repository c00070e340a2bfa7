#include "RecordSound.h"

#include "common/Pictures.h"
#include "dictionary/Globals.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/window/WindowManager.h"

#include <QPixmap>
#include <QPointer>

namespace lexo::common {

using dictionary::GLO;

namespace {

// The window whose press started the running recording, and its watches.
struct Binding {
  QPointer<WindowManager> owner;
  QPointer<RecordIndicator> indicator;  // the owner's, set back to rest by whichever press stops
  QMetaObject::Connection closed;
  QMetaObject::Connection destroyed;
};

Binding& binding() {
  static Binding b;
  return b;
}

void unbind() {
  Binding& b = binding();
  QObject::disconnect(b.closed);
  QObject::disconnect(b.destroyed);
  b = Binding{};
}

// The owner closed with its recording running: finish the file and free the flag.
void stopForClosedOwner() {
  unbind();
  if (sound::isRecording()) sound::stopRecording();
  GLO.OnOffSwitch = 0;
}

void bind(WindowManager& owner, RecordIndicator* indicator) {
  unbind();
  Binding& b = binding();
  b.owner = &owner;
  b.indicator = indicator;
  b.closed = QObject::connect(&owner, &WindowManager::closed, [] { stopForClosedOwner(); });
  b.destroyed = QObject::connect(&owner, &QObject::destroyed, [] { stopForClosedOwner(); });
}

QString underRoot(const char* rest) { return dictionary::dataRoot() + QLatin1String(rest); }

void tellNotStarted(WindowManager& owner, const QString& file, const QString& why) {
  ErrorStatus status = owner.context().GlobalErrorStatus;
  status.file = file;
  status.errorText = why;
  GlobalErrors().throwMessage(msg::RecordingNotStarted, status);
}

}  // namespace

RecordIndicator::RecordIndicator(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("ImageRecord"));
  // One size whichever dot shows, or none: a window never moves or grows when recording starts.
  setFixedSize(24, 24);
  setScaledContents(true);
}

void RecordIndicator::showPicture(const QString& programPath) {
  picture_ = programPath;
  setPixmap(loadPicture(programPath));
  // Its window learns of every change of dot, also when another window's press set it back to
  // rest, as the change of this property (the event QEvent::DynamicPropertyChange).
  setProperty("recording", programPath == recordingDotPicture());
}

QString recordingDotPicture() { return underRoot(RecordingDot); }
QString restingDotPicture() { return underRoot(RestingDot); }

RecordToggle RecordSound(WindowManager& owner, RecordIndicator* indicator, const QString& file) {
  if (GLO.OnOffSwitch != 0) {
    if (indicator) indicator->showPicture(restingDotPicture());
    if (RecordIndicator* owners = binding().indicator) owners->showPicture(restingDotPicture());
    GLO.OnOffSwitch = 0;
    unbind();
    // The file named at the start is the one finished; the name passed here is not used.
    sound::VURECORDWAV(0, file);
    return RecordToggle::Stopped;
  }

  QString why;
  const paths::Resolved resolved = paths::resolve(file);
  const bool started = resolved.ok() ? sound::startRecording(resolved.localPath, &why) : (why = resolved.error, false);
  if (!started) {
    if (indicator) indicator->showPicture(restingDotPicture());
    tellNotStarted(owner, file, why);
    return RecordToggle::NotStarted;
  }
  if (indicator) indicator->showPicture(recordingDotPicture());
  GLO.OnOffSwitch = 1;
  bind(owner, indicator);
  return RecordToggle::Started;
}

}  // namespace lexo::common
