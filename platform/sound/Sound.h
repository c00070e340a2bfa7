// The program's sound library: one player and one recorder for the whole program.
//
// The player plays .wav files (anything libsndfile reads, in any sample format) on the default
// output device.  A new sound cuts off the one still playing.  Playing without waiting plays the
// program's own default sound when the file is missing or cannot be read, as the windows expect a
// sound for every press; playing and waiting returns at once for such a file and otherwise when
// the sound has ended.  While it waits, windows repaint but user input is dropped, so nothing the
// learner clicks meanwhile runs afterwards.  Every wait is bounded by the sound's own length.
//
// The recorder records the default input device into a named .wav file (16-bit PCM).  It writes
// into a temporary file beside the target and renames it over the target only when the recording
// is finished, so the named file is always either the old recording or a complete new one; a
// recording that caught no sample at all replaces nothing.  The finished file gets the permissions
// the umask gives any other file (the data tree is shared by the learners of one machine).  The
// file named at the start is the one finished, whatever name the stop passes.  A start while a
// recording runs finishes that recording first.  The folder of the file is created when missing.
// A take whose device fails, goes away (the sound service ended, the source removed) or stops
// delivering is ended at once and thrown away, never renamed over the earlier take, and
// recordingReporter() tells why; a stop that comes after that keeps nothing.
//
// The device side lives in a module loaded on the first call (SoundBackend.h); when it cannot be
// loaded nothing plays and a recording fails with the reason.
//
// Everything runs on the GUI thread.  Callers pass local paths; VUPLAYWAV and VURECORDWAV take
// the program's drive-letter paths as the windows build them.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace lexo::sound {

// What nowPlaying() answers while the default sound plays.
inline constexpr const char* DefaultSoundName = "(default sound)";

// Plays localPath without waiting; the default sound when it cannot be played.
void play(const QString& localPath);
// Plays localPath and returns when it has ended: true; false at once when it cannot be played.
bool playAndWait(const QString& localPath);
// Plays the default sound without waiting.
void playDefault();
void stopPlaying();
bool isPlaying();
// The local path of the sound playing, DefaultSoundName for the default sound, or empty.
QString nowPlaying();
// The local path of the last sound the player started (DefaultSoundName for the default sound),
// kept after it has ended; empty before the first.  A sound that could not start (no output
// device, a file that cannot be read while waiting) is not one.
QString lastPlayed();

// Tells of every sound the player starts, as it starts, so that what the windows played can be
// followed in order (read-aloud plays many one after the other).
class PlayReporter : public QObject {
  Q_OBJECT

 signals:
  void started(const QString& localPath);  // DefaultSoundName for the default sound
};
PlayReporter& playReporter();

// Tells of a take the recorder ended on its own, as its device failed, went away or stopped
// delivering: nothing of it was kept and isRecording() is false already.
class RecordingReporter : public QObject {
  Q_OBJECT

 signals:
  // The take's local path, and why in words the learner can act on.
  void failed(const QString& localPath, const QString& reason);
};
RecordingReporter& recordingReporter();

// The length of the sound in a .wav file in milliseconds; -1 when it cannot be read.
int lengthOf(const QString& localPath);

// Starts recording into localPath and returns once the device delivers.  False with a reason when
// the folder cannot be made, the file cannot be written, no input device can be opened, the device
// gives no sound within a few seconds or the learner presses a key or button meanwhile (that press
// stops the take and is kept, see handOnStoppingPress); nothing is recording then and nothing of
// the take is left on disk.
bool startRecording(const QString& localPath, QString* error = nullptr);
// Delivers the press that stopped the last start while it waited for the device to where the
// learner aimed it, as a whole click or key stroke, so that the control pressed does what it does
// (a play button plays); once only.  False when no press stopped the last start or its window is
// gone.  Call it once the start's failure has been told, as a message box would block the press.
bool handOnStoppingPress();
// Stops the recording and finishes its file, whatever the device does; false when nothing was
// recording, nothing was recorded, the device failed or went away (an existing file is kept) or
// the file could not be finished (the reason in *error).
bool stopRecording(QString* error = nullptr);
bool isRecording();
// The local path the running recording will be finished into; empty when none runs.
QString recordingFile();
// How much the running recording holds so far, in milliseconds (the device delivers in chunks).
qint64 recordedMilliseconds();

// The library's calls as the windows make them, with program paths.  VUPLAYWAV with wait 1
// returns when the sound has ended, with 0 at once; VURECORDWAV with flag 1 starts a recording
// into file, with 0 stops the one running.  Both answer 1 on success and 0 on failure.
int VUPLAYWAV(const QString& file, int wait);
int VURECORDWAV(int flag, const QString& file);

}  // namespace lexo::sound
