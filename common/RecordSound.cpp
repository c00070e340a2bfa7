#include "RecordSound.h"

#include "common/LearnerTakes.h"
#include "common/Pictures.h"
#include "dictionary/Globals.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/window/WindowManager.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>

// Besides what the header promises: a stop whose take is not kept (nothing was recorded, the file
// could not be written) is told like a start that failed, and the earlier recording stays.  A
// press that stopped a start while it waited for the device is handed on after the telling.
namespace lexo::common {

using dictionary::GLO;

namespace {

// The window whose press started the running recording, and its watches.
struct Binding {
  QPointer<WindowManager> owner;
  QPointer<RecordIndicator> indicator;  // the owner's, set back to rest by whichever press stops
  QString file;                         // the program path the recording is finished into
  std::function<void()> takeLost;       // the owner's, when the recorder ends the take itself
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

void bind(WindowManager& owner, RecordIndicator* indicator, const QString& file, std::function<void()> takeLost) {
  unbind();
  Binding& b = binding();
  b.owner = &owner;
  b.indicator = indicator;
  b.file = file;
  b.takeLost = std::move(takeLost);
  b.closed = QObject::connect(&owner, &WindowManager::closed, [] { stopForClosedOwner(); });
  b.destroyed = QObject::connect(&owner, &QObject::destroyed, [] { stopForClosedOwner(); });
}

QString underRoot(const char* rest) { return dictionary::dataRoot() + QLatin1String(rest); }

// True while the press that stopped a waiting start is handed on: a record toggle it reaches
// starts nothing, as that press was the stop.
bool handingOnStoppingPress = false;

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

// The recorder ended the take on its own (its device failed, went away or fell silent) and kept
// nothing: the flag, the owner's dot and its buttons go back as at a stop, and the learner hears
// why.
void takeEndedByTheRecorder(const QString& why) {
  const Binding ended = binding();
  if (!ended.owner) return;  // not a take of these windows
  unbind();
  GLO.OnOffSwitch = 0;
  if (ended.indicator) ended.indicator->showPicture(restingDotPicture());
  if (ended.takeLost) ended.takeLost();
  tell(RecordingNotKept, *ended.owner, ended.file, why);
}

void watchTheRecorder() {
  static const bool watching = [] {
    QObject::connect(&sound::recordingReporter(), &sound::RecordingReporter::failed,
                     [](const QString&, const QString& why) { takeEndedByTheRecorder(why); });
    return true;
  }();
  (void)watching;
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

RecordToggle RecordSound(WindowManager& owner, RecordIndicator* indicator, const QString& built,
                         std::function<void()> takeLost) {
  if (handingOnStoppingPress) {
    if (indicator) indicator->showPicture(restingDotPicture());
    return RecordToggle::NotStarted;
  }
  // Each learner records into a folder of his own, so a take never replaces another learner's.
  const QString file = ownTakeFile(built);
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

  watchTheRecorder();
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
    // A press that gave the take up while the device was awaited goes on to the control it was
    // aimed at (a play button plays), once this press has been handled.
    QTimer::singleShot(0, [] {
      handingOnStoppingPress = true;
      sound::handOnStoppingPress();
      handingOnStoppingPress = false;
    });
    return RecordToggle::NotStarted;
  }
  if (indicator) indicator->showPicture(recordingDotPicture());
  GLO.OnOffSwitch = 1;
  bind(owner, indicator, file, std::move(takeLost));
  return RecordToggle::Started;
}

}  // namespace lexo::common
