/*
 * Gives tests their surroundings: a temporary data folder, message boxes that answer themselves,
 * tone files, and a recording source that can fall silent or vanish. Several helpers change state
 * of the whole process, such as the drive folders, the message presenter, the effective
 * capabilities and the input device, and undo it in their destructors, so their lifetime bounds
 * the change. Waits that depend on Qt go through QTest::qWaitFor, which keeps events running.
 */
#include "TestSupport.h"

#include <QPainter>

#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundExit.h"
#include "platform/sound/SoundTesting.h"
#include "platform/window/WindowOwnership.h"

#include <QAbstractButton>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QProcess>
#include <QTimer>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <linux/capability.h>
#include <numbers>
#include <sndfile.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lexo::test {

// Looks through all widgets, not just the top-level ones, because a window placed inside the frame
// is a child widget. Hidden ones are passed over, and null means none is shown.
QWidget* shownWindow(const QString& name) {
  for (QWidget* w : QApplication::allWidgets())
    if ((w->isWindow() || window::isInFrame(w)) && w->isVisible() && w->objectName() == name) return w;
  return nullptr;
}

DataTree::DataTree() {
  paths::setStartFolder(dir_.path());
  // All 26 letters lead to the same folder, so a path resolves inside the tree whatever drive it
  // names.
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), dir_.path());
}

DataTree::~DataTree() {
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), {});
  paths::setStartFolder({});
}

namespace {
// Shows the real box and lets a timer press its OK button, so nothing waits for a person.
void pressOkOnRealBox(const ShownMessage& shown) {
  // Queued before the box is opened and run by the box's own event loop; code placed after
  // showMessageBox would come too late to press the button.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->isVisible() && box->objectName() == QLatin1String("GlobalErrorsMessage")) {
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return;
      }
    }
  });
  ErrorManager::showMessageBox(shown);
}
}  // namespace

// Notes the length of the shared history, so shown and ids leave out messages from before this
// watcher.
MessageBoxWatcher::MessageBoxWatcher() : start_(GlobalErrors().history().size()) {
  GlobalErrors().setPresenter(pressOkOnRealBox);
}

MessageBoxWatcher::~MessageBoxWatcher() { GlobalErrors().setPresenter({}); }

std::vector<ShownMessage> MessageBoxWatcher::shown() const {
  const auto& h = GlobalErrors().history();
  // If the history was emptied meanwhile, start_ may lie past its end; the minimum then gives an
  // empty list instead of an invalid range.
  return {h.begin() + qsizetype(std::min(start_, h.size())), h.end()};
}

std::vector<int> MessageBoxWatcher::ids() const {
  std::vector<int> out;
  const auto& h = GlobalErrors().history();
  for (size_t i = start_; i < h.size(); ++i) out.push_back(h[i].id);
  return out;
}

bool MessageBoxWatcher::sawId(int id) const {
  for (int i : ids())
    if (i == id) return true;
  return false;
}

// Root passes file permission checks through two capabilities. Dropping them lets a test see a
// read-only file refuse it even when run as root.
WithoutPermissionOverride::WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  auto* saved = reinterpret_cast<__user_cap_data_struct*>(saved_);
  // Version 3 of the interface splits the capability sets into two 32-bit halves, so the kernel
  // fills two structures.
  static_assert(sizeof(saved_) >= 2 * sizeof(__user_cap_data_struct));
  if (syscall(SYS_capget, &header, saved) != 0) return;
  __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
  // Both capabilities are in the lower half, as bits 1 and 2, so the mask clears the value 6. The
  // permitted set is left alone; without it the destructor could not raise them again.
  reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  changed_ = syscall(SYS_capset, &header, reduced) == 0;
}

WithoutPermissionOverride::~WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  if (changed_) syscall(SYS_capset, &header, reinterpret_cast<__user_cap_data_struct*>(saved_));
}

namespace {
// Only ever grows; a listener compares its value before and after a test to see whether the
// devices were asked for.
int deviceLookups = 0;
}  // namespace

int soundDeviceLookups() { return deviceLookups; }

QString audioMissing() {
  ++deviceLookups;
  // The answer is kept before the call below, which has to follow the look-up whether or not a
  // device was found.
  const bool noOutput = QMediaDevices::defaultAudioOutput().isNull();
  sound::endBeforeTheSoundConnectionIsTornDown();  // the look-up made the connection
  if (noOutput) return QStringLiteral("no audio output device (is a sound server running?)");
  if (QMediaDevices::defaultAudioInput().isNull()) return QStringLiteral("no audio input device (is a sound server running?)");
  return {};
}

bool audioRequired() { return !qEnvironmentVariableIsEmpty("LEXO_AUDIO_REQUIRED"); }

bool writeToneWav(const QString& localPath, int milliseconds, int frequency) {
  constexpr int rate = 22050;
  // Multiplied before dividing, to keep the fraction of a second: 500 ms gives 500 * 22050 / 1000
  // = 11025 frames.
  const sf_count_t frames = sf_count_t(milliseconds) * rate / 1000;
  std::vector<short> samples(static_cast<size_t>(frames));
  for (sf_count_t i = 0; i < frames; ++i)
    samples[size_t(i)] = short(8000.0 * std::sin(2 * std::numbers::pi * frequency * double(i) / rate));
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_WRITE, &info);
  if (!file) return false;
  const bool written = sf_writef_short(file, samples.data(), frames) == frames;
  // The close comes first in the condition, so the file is closed even after a short write. Either
  // failure makes the result false.
  return sf_close(file) == 0 && written;
}

// A file that cannot be opened gives the default facts.
WavFacts readWav(const QString& localPath) {
  WavFacts facts;
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_READ, &info);
  if (!file) return facts;
  // Samples of the channels lie interleaved, so 100 stereo frames need 200 places.
  std::vector<short> samples(size_t(info.frames * info.channels));
  const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
  sf_close(file);
  facts.frames = read;
  facts.sampleRate = info.samplerate;
  facts.channels = info.channels;
  facts.format = info.format;
  // Widened to int before abs, because the magnitude of -32768 does not fit a short.
  for (short s : samples) facts.peak = std::max(facts.peak, std::abs(int(s)));
  return facts;
}

// Returns standard output only. A program that is not installed gives an empty text, so a caller's
// check on the content fails.
QString toolOutput(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf) { return toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}); }

namespace {
// Runs pactl on the test sound server; its output, or nothing when it failed.
std::optional<QString> pactl(const QStringList& arguments) {
  QProcess p;
  p.start(QStringLiteral("pactl"), arguments);
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(p.readAllStandardOutput());
}
// A suspended source that stayed so longer than this is resumed by the guard.
constexpr int QuietAtMostMs = 12000;
}  // namespace

// Shared between the test's thread and the guard thread. done is read and written under lock, and
// changed wakes the guard early.
struct QuietSource::Guard {
  std::mutex lock;
  std::condition_variable changed;
  bool done = false;
  std::thread thread;
};

// The process number in the name keeps test programs running at the same time from sharing a
// source. pactl prints the number of the loaded module, which is kept for unloading.
QuietSource::QuietSource() : name_(QStringLiteral("lexo_quiet_%1").arg(QCoreApplication::applicationPid())) {
  // Taps the null sink's monitor, as the shared source does; it gives silence, but it gives.
  module_ = pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"), QStringLiteral("master=lexo_null.monitor"),
                   QStringLiteral("source_name=") + name_, QStringLiteral("source_properties=device.description=LexoQuiet")})
                .value_or(QString())
                .trimmed();
  if (module_.isEmpty()) {
    problem_ = QStringLiteral("the test source %1 could not be loaded").arg(name_);
    return;
  }
  QAudioDevice device;
  // The new source reaches Qt's device list some time after the load, so the list is asked again
  // until the name turns up.
  const bool found = QTest::qWaitFor(
      [&] {
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
          if (d.id() == name_.toUtf8()) device = d;
        return !device.isNull();
      },
      10000);
  if (!found) {
    problem_ = QStringLiteral("the test source %1 did not appear among the recording devices").arg(name_);
    return;
  }
  sound::setInputDeviceSource([device] { return device; });
}

QuietSource::~QuietSource() {
  // Takes the device override back first, so no new recording is led to a source about to be
  // unloaded.
  sound::setInputDeviceSource({});
  resume();
  if (!module_.isEmpty()) pactl({QStringLiteral("unload-module"), module_});
}

void QuietSource::suspend() {
  // Ends an earlier guard before a new one replaces it; destroying a thread that can still be
  // joined would end the program.
  resume();
  pactl({QStringLiteral("suspend-source"), name_, QStringLiteral("1")});
  guard_ = std::make_unique<Guard>();
  // The guard has its own thread, so it can wake the source even while the test's thread is
  // blocked on it. It works on a copy of the name.
  guard_->thread = std::thread([guard = guard_.get(), name = name_.toStdString()] {
    std::unique_lock held(guard->lock);
    // False means the time ran out without done being set, and only then is the source resumed
    // from here.
    if (!guard->changed.wait_for(held, std::chrono::milliseconds(QuietAtMostMs), [guard] { return guard->done; }))
      std::system(("pactl suspend-source " + name + " 0").c_str());
  });
}

void QuietSource::resume() {
  if (guard_) {
    {
      std::lock_guard held(guard_->lock);
      guard_->done = true;
    }
    guard_->changed.notify_all();
    // The guard thread uses the Guard object, so it must have finished before reset frees it.
    guard_->thread.join();
    guard_.reset();
  }
  // Sent even if the guard has already resumed the source, and also when there was no guard.
  if (!module_.isEmpty()) pactl({QStringLiteral("suspend-source"), name_, QStringLiteral("0")});
}

bool QuietSource::remove() {
  resume();
  const bool removed = !module_.isEmpty() && pactl({QStringLiteral("unload-module"), module_}).has_value();
  // With the number cleared, the destructor does not unload the module a second time. After a
  // failed unload it is kept and tried again there.
  if (removed) module_.clear();
  return removed;
}

int QuietSource::streams() const {
  const std::optional<QString> sources = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")});
  const std::optional<QString> outputs = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")});
  // -1 tells a failed query from a source without streams, which gives 0.
  if (!sources || !outputs) return -1;
  QString index;
  for (const QString& line : sources->split(QLatin1Char('\n'))) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    // The sources list gives a number and a name per line, the outputs list its own number and
    // then its source's. If this source is number 5, outputs with 5 in the second field are
    // counted.
    if (fields.size() > 1 && fields[1] == name_) index = fields[0];
  }
  int count = 0;
  for (const QString& line : outputs->split(QLatin1Char('\n'))) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() > 1 && !index.isEmpty() && fields[1] == index) ++count;
  }
  return count;
}

bool waitForRecorded(int milliseconds) {
  // The wait is capped at ten seconds whatever length is asked for, so a longer recording cannot
  // be awaited here.
  return QTest::qWaitFor([milliseconds] { return sound::recordedMilliseconds() >= milliseconds; }, 10000);
}

void PaintNotingWidget::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), palette().window());
  log_ << QStringLiteral("paint");
}

}  // namespace lexo::test
