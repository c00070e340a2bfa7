// The tool's recording toggle, its playback and its recording indicator.
//
// One recording flag for the whole tool (GLO.OnOffSwitch), shared by every record button of
// every window: at 0 a press starts recording into the name the window built, at 1 it stops the
// recording that runs, whoever started it.  An indicator changes only on its own window's
// presses, and when the recorder ends a take on its own (its device failed or went away): then
// the flag goes back to 0, the indicator of the press that started the take to rest, and the
// translator is told that nothing was kept.
//
// What must stay true: the flag is 1 only while a recording really runs.  A start without a name
// (a blank text) or one the recorder refuses leaves the flag at 0, the resting picture, and tells
// the translator why.  A recording still running when the tool ends is finished into its file.
// The indicator's pictures are read from the drive the window names; where that drive lacks
// them, from drive C, and where C lacks them too, a dot drawn by the program.
#pragma once

#include <QChar>
#include <QDateTime>
#include <QLabel>
#include <QString>

namespace lexo::translater {

class RecordIndicator : public QLabel {
 public:
  explicit RecordIndicator(QWidget* parent = nullptr);
  // Shows the recording or resting picture, read from `drive` as described above.
  void showState(bool recording, QChar drive);
  bool showsRecording() const { return recording_; }
  // The local file the picture came from; empty for the drawn one.
  const QString& pictureFile() const { return pictureFile_; }

 private:
  bool recording_ = false;
  QString pictureFile_;
};

// The local picture file for the indicator: on `drive`, else on drive C; empty when neither has it.
QString indicatorPictureFile(bool recording, QChar drive);

enum class RecordToggle { Started, Stopped, NotStarted };

// One press of a record button.  `file` is the program path the window built (empty: no name
// could be built); `iconDrive` the drive of the indicator pictures; `parent` owns the message.
RecordToggle RecordSound(QWidget* parent, RecordIndicator* indicator, const QString& file, QChar iconDrive);

// Plays a program path without waiting; the default sound for a missing file.
void PlaySound(const QString& file);

// Finishes a running recording into its file and clears the flag (the frame's close, the end).
void finishRecording();

// Removes from the exchange folder of `drive` the temporary takes a killed run left behind: those
// nobody records into and last written before olderThan (this run's start).
void removeStaleTakes(QChar drive, const QDateTime& olderThan);

}  // namespace lexo::translater
