#include "RecordSound.h"

#include "common/Pictures.h"
#include "dictionary/Globals.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/window/WindowManager.h"

#include <QPixmap>
#include <QPointer>

// Besides what the header promises: a stop whose take is not kept (nothing was recorded, the file
// could not be written) is told like a start that failed, and the earlier recording stays.
namespace lexo::common {

using dictionary::GLO;

namespace {

// The window whose press started the running recording, and its watches.
struct Binding {
  QPointer<WindowManager> owner;
  QPointer<RecordIndicator> indicator;  // the owner's, set back to rest by whichever press stops
  QString file;                         // the program path the recording is finished into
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

void bind(WindowManager& owner, RecordIndicator* indicator, const QString& file) {
  unbind();
  Binding& b = binding();
  b.owner = &owner;
  b.indicator = indicator;
  b.file = file;
  b.closed = QObject::connect(&owner, &WindowManager::closed, [] { stopForClosedOwner(); });
  b.destroyed = QObject::connect(&owner, &QObject::destroyed, [] { stopForClosedOwner(); });
}

QString underRoot(const char* rest) { return dictionary::dataRoot() + QLatin1String(rest); }

// Beside the sound library's message for a start that failed.
constexpr int RecordingNotKept = 113;

void tell(int message, WindowManager& window, const QString& file, const QString& why) {
  ErrorStatus status = window.context().GlobalErrorStatus;
  status.file = file;
  status.errorText = why;
  static const bool defined = [] {
    GlobalErrors().define(RecordingNotKept, QStringLiteral("Recording Error"),
                          QStringLiteral("The recording was not kept: %ErrorText.  An earlier recording of %File stays as it was."),
                          LevelNotify);
    return true;
  }();
  (void)defined;
  GlobalErrors().throwMessage(message, status);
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
    // The file named at the start is the one finished; the name passed here is not used.
    const QString started = binding().file.isEmpty() ? file : binding().file;
    const bool running = sound::isRecording();
    unbind();
    QString why;
    // A take that is not kept is said, as the learner would otherwise take the old one for it.
    if (!sound::stopRecording(&why) && running) tell(RecordingNotKept, owner, started, why);
    return RecordToggle::Stopped;
  }

  QString why;
  const paths::Resolved resolved = paths::resolve(file);
  if (!resolved.ok()) {
    // A name that leads out of the tree (a link planted there) records nothing anywhere.
    if (indicator) indicator->showPicture(restingDotPicture());
    tell(msg::PathRefused, owner, file, resolved.error);
    return RecordToggle::NotStarted;
  }
  if (!sound::startRecording(resolved.localPath, &why)) {
    if (indicator) indicator->showPicture(restingDotPicture());
    tell(msg::RecordingNotStarted, owner, file, why);
    return RecordToggle::NotStarted;
  }
  if (indicator) indicator->showPicture(recordingDotPicture());
  GLO.OnOffSwitch = 1;
  bind(owner, indicator, file);
  return RecordToggle::Started;
}

}  // namespace lexo::common
