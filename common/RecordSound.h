// The record toggle every record button of the program uses, with the one program-wide flag
// GLO:OnOffSwitch and the window's recording indicator.
//
// The flag decides alone: at 0 a press starts a recording into the file the caller built and
// shows the recording dot "\Icons\Dot03.ico"; at 1 a press stops the recording that runs, whoever
// started it, and shows the resting dot "\Icons\Dot01.ico" (both under GLO:D_DataPath +
// CLIP(GLO:UserDir)).  An indicator shows what its own window's presses did, and the indicator
// of the window that started a recording goes back to rest whichever press stops it.
// A name under the learner folder is recorded into the learner's own folder (LearnerTakes.h).
//
// What must stay true: the flag is 1 only while a recording really runs.  A start that fails (no
// recording device, a folder that cannot be made) leaves the flag at 0 and the resting dot, and
// tells the learner why; when a press gave the start up while it waited for the device, that
// press then goes on to its control, so a play button pressed meanwhile plays (a record button
// reached so starts nothing: its press was the stop).  A recording belongs to the window that
// started it: when that window closes the recording is stopped and its file finished, and the flag
// goes back to 0.  A take the recorder ends on its own (its device failed, went away or stopped
// delivering) keeps nothing: the flag goes back to 0 at once, the owner's indicator to rest, and
// the learner is told why ("Recording Error"); the window that started it gets back what it held
// back while recording.
#pragma once

#include <QLabel>
#include <QString>
#include <functional>

namespace lexo {
class WindowManager;
}

namespace lexo::common {

inline constexpr const char* RecordingDot = "\\Icons\\Dot03.ico";
inline constexpr const char* RestingDot = "\\Icons\\Dot01.ico";
// The resting dot an indicator shows when its window opens, at the fixed place the windows were
// drawn with, before any press shows the dots under the data root.
inline constexpr const char* OpeningDot = "C:\\ZVQ_MainP\\Icons\\Dot01.ico";

// A window's recording indicator (`?ImageRecord`): shows a picture by its program path and
// remembers which.
class RecordIndicator : public QLabel {
 public:
  explicit RecordIndicator(QWidget* parent = nullptr);
  void showPicture(const QString& programPath);
  const QString& picture() const { return picture_; }

 private:
  QString picture_;
};

// The indicator pictures under the data root.
QString recordingDotPicture();
QString restingDotPicture();

enum class RecordToggle {
  Started,     // a recording runs into the file; only the pressed button should stay enabled
  Stopped,     // the running recording was stopped; the caller enables its buttons again
  NotStarted,  // the start failed and the learner was told; the caller enables its buttons again
};

// One press of a record button of window `owner` on the program path `file`.  The indicator may
// be null.  `takeLost` runs when the recorder ends the take this press started on its own, after
// the flag and the indicator went back to rest: the window gives back the buttons it held back,
// as after its own stop press.
RecordToggle RecordSound(WindowManager& owner, RecordIndicator* indicator, const QString& file,
                         std::function<void()> takeLost = {});

}  // namespace lexo::common
