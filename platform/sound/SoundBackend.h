// The device side of the sound library, built as a module of its own (lexo_sound) next to the
// programs and loaded on the first sound.
//
// Why: Qt Multimedia and the sound server and codec libraries below it double the work of the
// dynamic loader at start-up, while a learner reaches the first sound long after the logon.
// What must stay true: the table lists the calls of Sound.h with the same meaning; the program
// and the module are built together, so the table needs no version.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QAudioDevice;

namespace lexo::sound {

struct SoundBackend {
  void (*play)(const QString& localPath);
  bool (*playAndWait)(const QString& localPath);
  void (*playDefault)();
  void (*stopPlaying)();
  bool (*isPlaying)();
  QString (*nowPlaying)();
  QString (*lastPlayed)();
  // Called with the local path of every sound the player starts.
  void (*setStartedListener)(std::function<void(const QString&)> listener);
  int (*lengthOf)(const QString& localPath);
  bool (*startRecording)(const QString& localPath, QString* error);
  bool (*stopRecording)(QString* error);
  bool (*isRecording)();
  QString (*recordingFile)();
  qint64 (*recordedMilliseconds)();
  void (*setInputDeviceSource)(std::function<QAudioDevice()> source);
  bool (*handOnStoppingPress)();
  void (*setOutputDeviceSource)(std::function<QAudioDevice()> source);
  // Called with the take's local path and a reason the learner can act on when a running take is
  // ended because its device failed, went away or stopped delivering (the take is thrown away).
  void (*setTakeFailedListener)(std::function<void(const QString&, const QString&)> listener);
};

// The loaded module's table; nullptr when the module cannot be loaded (the reason in *error).
const SoundBackend* soundBackend(QString* error = nullptr);

}  // namespace lexo::sound

extern "C" Q_DECL_EXPORT const lexo::sound::SoundBackend* lexoSoundBackend();
