// The program's side of the sound library: loads the device module on the first call and
// forwards to it; the drive-letter calls of the windows resolve their paths here.
//
// What must stay true: a missing module never crashes and never pretends: nothing plays, a
// play-and-wait returns at once, and a recording fails with the module's load error as reason.
#include "Sound.h"

#include "SoundBackend.h"
#include "platform/paths/DataPaths.h"
#include "platform/process/ProgramModule.h"

#include <QCoreApplication>

namespace lexo::sound {

namespace {

using BackendEntry = const SoundBackend* (*)();
const ModuleEntry<BackendEntry> backendEntry{"lexo_sound", "lexoSoundBackend", "sound"};

const SoundBackend* loadedBackend() {
  static const SoundBackend* const table = [] {
    const BackendEntry entry = backendEntry.get();
    if (!entry) return static_cast<const SoundBackend*>(nullptr);
    const SoundBackend* made = entry();
    made->setStartedListener([](const QString& localPath) { emit playReporter().started(localPath); });
    made->setTakeFailedListener(
        [](const QString& localPath, const QString& reason) { emit recordingReporter().failed(localPath, reason); });
    return made;
  }();
  return table;
}

// Asking what plays or records, or stopping, never loads the module: before it is loaded nothing
// can play or record (and shutdown asks).
bool loadedAlready() { return backendEntry.looked(); }

}  // namespace

const SoundBackend* soundBackend(QString* error) {
  const SoundBackend* table = loadedBackend();
  if (!table) backendEntry.get(error);
  return table;
}

void play(const QString& localPath) {
  if (const SoundBackend* b = soundBackend()) b->play(localPath);
}

bool playAndWait(const QString& localPath) {
  const SoundBackend* b = soundBackend();
  return b && b->playAndWait(localPath);
}

void playDefault() {
  if (const SoundBackend* b = soundBackend()) b->playDefault();
}

void stopPlaying() {
  if (!loadedAlready()) return;
  if (const SoundBackend* b = soundBackend()) b->stopPlaying();
}

QString lastPlayed() {
  if (!loadedAlready()) return {};
  const SoundBackend* b = soundBackend();
  return b ? b->lastPlayed() : QString();
}

PlayReporter& playReporter() {
  static PlayReporter* r = [] {
    auto* created = new PlayReporter;
    if (auto* app = QCoreApplication::instance()) created->setParent(app);
    return created;
  }();
  return *r;
}

RecordingReporter& recordingReporter() {
  static RecordingReporter* r = [] {
    auto* created = new RecordingReporter;
    if (auto* app = QCoreApplication::instance()) created->setParent(app);
    return created;
  }();
  return *r;
}

bool isPlaying() {
  if (!loadedAlready()) return false;
  const SoundBackend* b = soundBackend();
  return b && b->isPlaying();
}

QString nowPlaying() {
  if (!loadedAlready()) return {};
  const SoundBackend* b = soundBackend();
  return b ? b->nowPlaying() : QString();
}

int lengthOf(const QString& localPath) {
  const SoundBackend* b = soundBackend();
  return b ? b->lengthOf(localPath) : -1;
}

bool startRecording(const QString& localPath, QString* error) {
  QString why;
  const SoundBackend* b = soundBackend(&why);
  if (!b) {
    if (error) *error = why;
    return false;
  }
  return b->startRecording(localPath, error);
}

bool handOnStoppingPress() {
  if (!loadedAlready()) return false;
  const SoundBackend* b = soundBackend();
  return b && b->handOnStoppingPress();
}

bool stopRecording(QString* error) {
  if (!loadedAlready()) return false;
  const SoundBackend* b = soundBackend();
  return b && b->stopRecording(error);
}

bool isRecording() {
  if (!loadedAlready()) return false;
  const SoundBackend* b = soundBackend();
  return b && b->isRecording();
}

QString recordingFile() {
  if (!loadedAlready()) return {};
  const SoundBackend* b = soundBackend();
  return b ? b->recordingFile() : QString();
}

qint64 recordedMilliseconds() {
  if (!loadedAlready()) return 0;
  const SoundBackend* b = soundBackend();
  return b ? b->recordedMilliseconds() : 0;
}

int VUPLAYWAV(const QString& file, int wait) {
  const paths::Resolved resolved = paths::resolve(file);
  if (wait != 0) return resolved.ok() && playAndWait(resolved.localPath) ? 1 : 0;
  play(resolved.localPath);
  return 1;
}

int VURECORDWAV(int flag, const QString& file) {
  if (flag == 0) return stopRecording() ? 1 : 0;
  const paths::Resolved resolved = paths::resolve(file);
  return resolved.ok() && startRecording(resolved.localPath) ? 1 : 0;
}

}  // namespace lexo::sound
