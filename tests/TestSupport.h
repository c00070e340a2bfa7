// Shared test helpers: a data tree in a temporary folder with drive C pointed at it, and a way
// to acknowledge the message boxes the program shows, as a person pressing OK would.
#pragma once

#include <memory>

#include "platform/errors/GlobalErrors.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QTemporaryDir>
#include <vector>

namespace lexo::test {

// A tool's standard output (pdfinfo, pdftotext, pdfimages), waited for at most 30 s.
QString toolOutput(const QString& program, const QStringList& arguments);
// A PDF's text as pdftotext lays it out.
QString pdfText(const QString& pdf);

// The visible top-level window of that object name (a procedure's window), or nullptr.
QWidget* shownWindow(const QString& name);

// A temporary folder that drives and the start folder map to for the test's lifetime.
class DataTree {
 public:
  DataTree();
  ~DataTree();
  QString root() const { return dir_.path(); }
  QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

 private:
  QTemporaryDir dir_;
};

// Presses OK on every program message box shown while it lives (through a real click on the
// real box), and collects what was shown.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher();
  ~MessageBoxWatcher();
  // What was shown since the watcher began, oldest first.
  std::vector<ShownMessage> shown() const;
  std::vector<int> ids() const;
  bool sawId(int id) const;

 private:
  size_t start_;
};

// Takes away this thread's power to ignore file permissions (held when the tests run as root),
// so a read-only file or folder behaves as it does for the program's users.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride();
  ~WithoutPermissionOverride();
  WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
  WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

 private:
  unsigned saved_[6]{};
  bool changed_ = false;
};

// The sound devices the sound tests play to and record from.  Empty when they are there, else
// why not.  Without them the sound tests skip, unless LEXO_AUDIO_REQUIRED is set (scripts/test
// sets it when it has provided them), and then they fail.
QString audioMissing();
bool audioRequired();
// How often the tests of this process asked audioMissing(): the test entry counts a test that asked
// as one that uses the sound devices.
int soundDeviceLookups();

// A sine tone of the given length written as a 16-bit PCM mono .wav (the folder must exist).
bool writeToneWav(const QString& localPath, int milliseconds, int frequency = 440);

// What libsndfile reads of a .wav file; frames is -1 when it cannot be read.
struct WavFacts {
  long long frames = -1;
  int sampleRate = 0;
  int channels = 0;
  int format = 0;  // libsndfile's format word
  int peak = 0;    // largest absolute 16-bit sample
  int milliseconds() const { return sampleRate > 0 ? int(frames * 1000 / sampleRate) : -1; }
};
WavFacts readWav(const QString& localPath);

// Waits (at most 10 s: a busy sound server delivers its first samples late) until the running
// recording holds at least the given length.
bool waitForRecorded(int milliseconds);

// A recording source of the test's own on the test sound server (the shared one is never
// touched, as other tests record from it meanwhile) that the recorder records from while this
// lives.  Suspended, it gives no sound; a guard resumes it after a bound, so that a recorder that
// waits for it can never hang a test.  Removed again at the end.
class QuietSource {
 public:
  QuietSource();
  ~QuietSource();
  QuietSource(const QuietSource&) = delete;
  QuietSource& operator=(const QuietSource&) = delete;

  // Empty when the source is set up; otherwise what went wrong.
  const QString& problem() const { return problem_; }
  void suspend();
  void resume();
  // Takes the source off the server, as a microphone unplugged (pactl unload-module); false when
  // the server refused.
  bool remove();
  // How many recording streams hold the source (-1 when it cannot be asked).
  int streams() const;

 private:
  QString name_;
  QString module_;
  QString problem_;
  struct Guard;
  std::unique_ptr<Guard> guard_;
};

// A widget that notes each of its paints in log as "paint", for a test of what runs before a
// window's first paint.
class PaintNotingWidget : public QWidget {
 public:
  explicit PaintNotingWidget(QStringList& log) : log_(log) {}

 protected:
  void paintEvent(QPaintEvent*) override;
  QStringList& log_;
};

}  // namespace lexo::test

// Skips (or fails, when LEXO_AUDIO_REQUIRED is set) a test that needs the sound devices.
#define LEXO_NEEDS_AUDIO()                                                                     \
  do {                                                                                         \
    const QString lexoAudioMissing = ::lexo::test::audioMissing();                             \
    if (!lexoAudioMissing.isEmpty()) {                                                         \
      if (::lexo::test::audioRequired()) FAIL() << lexoAudioMissing.toStdString();             \
      GTEST_SKIP() << lexoAudioMissing.toStdString();                                          \
    }                                                                                          \
  } while (0)
