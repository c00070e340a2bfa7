// The player and the recorder over Qt's audio devices, with libsndfile for the .wav files.
//
// What must stay true: a file is decoded whole before the old sound is cut off, so a sound that
// cannot be read never silences the one playing for nothing; every wait ends by the sound's own
// length plus a margin even when the device never reports the end; the recording's target file
// is touched only by the final rename, and only for a take whose device delivered until the stop
// (a take whose device failed, went away or fell silent is thrown away, never renamed).
#include "Sound.h"
#include "SoundBackend.h"
#include "SoundExit.h"
#include "StaleTakes.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QTemporaryFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>
#include <sndfile.h>
#include <sys/stat.h>

namespace lexo::sound::devices {

// The same calls as the library's, served by this module (see SoundBackend.h).
void play(const QString& localPath);
bool playAndWait(const QString& localPath);
void playDefault();
void stopPlaying();
bool isPlaying();
QString nowPlaying();
QString lastPlayed();
void setStartedListener(std::function<void(const QString&)> listener);
int lengthOf(const QString& localPath);
bool startRecording(const QString& localPath, QString* error);
bool stopRecording(QString* error);
bool isRecording();
QString recordingFile();
qint64 recordedMilliseconds();
void setInputDeviceSource(std::function<QAudioDevice()> source);
bool handOnStoppingPress();
void setOutputDeviceSource(std::function<QAudioDevice()> source);
void setTakeFailedListener(std::function<void(const QString&, const QString&)> listener);

namespace {

// Longer files are not taken as sounds: they would be read whole into memory.
constexpr sf_count_t MaxSeconds = 30 * 60;
// What a device may add to a sound's length before its end is taken as reached anyway.
constexpr int EndMarginMs = 3000;
// Played after the device has taken the last samples, so that they are heard.
constexpr int TailMs = 40;
// How long a stopped output is kept before it is freed.
constexpr int RetireMs = 5000;
// How long a recording device may take to deliver its first sound before it counts as not ready
// (a busy sound server takes a few seconds).
constexpr int ReadyWithinMs = 5000;
// How long a stop waits for the device of a take that delivered to be let go.
constexpr int LetGoWithinMs = 2000;
// How long a running take may go without a sound from its device before the device counts as
// lost: a running device delivers every few tens of milliseconds, and one that stops without a
// word (the sound service ended: Qt reports nothing) must be told while the learner still speaks.
constexpr int SilentForAtMostMs = 2000;
// How often the GUI looks at a running take.
constexpr int TakeWatchMs = 100;
// How long a take's device must be missing from the list of inputs to count as gone: the list is
// rebuilt now and then (another device comes or goes), and a device may be missing meanwhile.
constexpr int MissingForAtLeastMs = 300;

// Who hears of every sound the player starts (the program's side of the library).
std::function<void(const QString&)>& startedListener() {
  static std::function<void(const QString&)> listener;
  return listener;
}

struct Pcm {
  QByteArray data;  // interleaved 16-bit samples
  QAudioFormat format;
  qint64 lengthMs = 0;
};

// A sample at full scale (-1 .. 1) as 16 bits; beyond full scale it is clipped, not wrapped.
short toSample(float value) {
  if (std::isnan(value)) return 0;
  return short(std::lrint(std::clamp(value * 32768.0f, -32768.0f, 32767.0f)));
}

bool decode(const QString& localPath, Pcm& out) {
  if (localPath.isEmpty() || !QFileInfo(localPath).isFile()) return false;
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_READ, &info);
  if (!file) return false;
  const bool sane = info.channels > 0 && info.channels <= 8 && info.samplerate >= 1000 && info.samplerate <= 384000 &&
                    info.frames > 0 && info.frames <= MaxSeconds * info.samplerate;
  if (!sane) {
    sf_close(file);
    return false;
  }
  // Read as floats, which libsndfile gives at full scale whatever the file holds: read as
  // integers, a floating-point file comes out unscaled (all its samples round to silence).
  out.data.resize(qsizetype(info.frames * info.channels * qint64(sizeof(short))));
  auto* samples = reinterpret_cast<short*>(out.data.data());
  constexpr sf_count_t Block = 4096;
  std::vector<float> block(size_t(Block * info.channels));
  sf_count_t read = 0;
  while (read < info.frames) {
    const sf_count_t got = sf_readf_float(file, block.data(), std::min(Block, info.frames - read));
    if (got <= 0) break;
    for (sf_count_t i = 0; i < got * info.channels; ++i)
      samples[read * info.channels + i] = toSample(block[size_t(i)]);
    read += got;
  }
  sf_close(file);
  if (read <= 0) return false;
  out.data.truncate(qsizetype(read * info.channels * qint64(sizeof(short))));
  out.format.setSampleRate(info.samplerate);
  out.format.setChannelCount(info.channels);
  out.format.setSampleFormat(QAudioFormat::Int16);
  out.lengthMs = read * 1000 / info.samplerate;
  return true;
}

// The program's own default sound: two short falling tones, made here so that it is always there.
const Pcm& defaultSound() {
  static const Pcm pcm = [] {
    Pcm p;
    constexpr int rate = 22050;
    constexpr int toneFrames = rate * 18 / 100;
    constexpr int fade = rate / 200;
    p.format.setSampleRate(rate);
    p.format.setChannelCount(1);
    p.format.setSampleFormat(QAudioFormat::Int16);
    p.data.resize(2 * toneFrames * qsizetype(sizeof(short)));
    auto* samples = reinterpret_cast<short*>(p.data.data());
    for (int tone = 0; tone < 2; ++tone) {
      const double frequency = tone == 0 ? 880.0 : 660.0;
      for (int i = 0; i < toneFrames; ++i) {
        const double edge = std::min({1.0, double(i) / fade, double(toneFrames - 1 - i) / fade});
        samples[tone * toneFrames + i] = short(9000.0 * edge * std::sin(2 * std::numbers::pi * frequency * i / rate));
      }
    }
    p.lengthMs = 2 * toneFrames * 1000 / rate;
    return p;
  }();
  return pcm;
}

std::function<QAudioDevice()>& outputSource() {
  static std::function<QAudioDevice()> source;
  return source;
}

// Drops user input (and window-system close requests) while a waiting playback runs; painting
// and timers go on.
class InputBlocker : public QObject {
 public:
  InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::ContextMenu:
        return true;
      case QEvent::Close:
        if (event->spontaneous()) {
          event->ignore();
          return true;
        }
        return false;
      default:
        return false;
    }
  }
};

// The one player.  Each sound started gets a number; whatever ends it (its end, a new sound, a
// device error, the bound) ends that number, and every wait on it returns.
class Player : public QObject {
 public:
  void start(const Pcm& pcm, const QString& name) {
    stop();
    // Without an output device nothing can play: the sound ends at once.
    const QAudioDevice output = outputSource() ? outputSource()() : QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return;
    name_ = name;
    last_ = name;
    lengthMs_ = pcm.lengthMs;
    auto* buffer = new QBuffer(this);
    buffer->setData(pcm.data);
    buffer->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(output, pcm.format, this);
    endBeforeTheSoundConnectionIsTornDown();  // the connection exists now
    buffer->setParent(sink_);
    const quint64 number = ++generation_;
    connect(sink_, &QAudioSink::stateChanged, this, [this, number](QAudio::State state) {
      if (state == QAudio::StoppedState) QTimer::singleShot(0, this, [this, number] { end(number); });
    });
    // The device reports its idle state late and unevenly, so the end is watched here: the sound
    // has ended once the device has taken every sample and its length has passed.  The bound
    // ends every wait, whatever the device does.
    auto* watch = new QTimer(sink_);
    connect(watch, &QTimer::timeout, this, [this, number] {
      if (number != generation_ || !sink_) return;
      const bool allTaken = sink_->processedUSecs() >= lengthMs_ * 1000;
      const qint64 elapsed = clock_.elapsed();
      if ((allTaken && elapsed >= lengthMs_ + TailMs) || elapsed >= lengthMs_ + EndMarginMs) end(number);
    });
    watch->start(20);
    clock_.start();
    playing_ = true;
    sink_->start(buffer);
    if (sink_ && sink_->state() == QAudio::StoppedState) stop();
    if (startedListener()) startedListener()(last_);
  }

  void stop() {
    if (sink_) {
      sink_->disconnect(this);
      for (QTimer* watch : sink_->findChildren<QTimer*>()) watch->stop();
      sink_->stop();
      // The device's own thread may still finish a drain it began for this sink; the sink and
      // its samples stay until that is surely over.
      QTimer::singleShot(RetireMs, sink_, &QObject::deleteLater);
      sink_ = nullptr;
    }
    name_.clear();
    if (!playing_) return;
    playing_ = false;
    ++generation_;
    const auto waiting = std::exchange(waiters_, {});
    for (const QPointer<QEventLoop>& loop : waiting)
      if (loop) loop->quit();
  }

  // Runs a local loop until the sound playing now has ended.
  void waitForEnd() {
    if (!playing_) return;
    QEventLoop loop;
    waiters_.push_back(&loop);
    InputBlocker blocker;
    loop.exec();
  }

  bool playing() const { return playing_; }
  QString name() const { return name_; }
  QString last() const { return last_; }

 private:
  void end(quint64 number) {
    if (number == generation_) stop();
  }

  QAudioSink* sink_ = nullptr;
  QString name_;
  QString last_;
  qint64 lengthMs_ = 0;
  QElapsedTimer clock_;
  quint64 generation_ = 0;
  bool playing_ = false;
  std::vector<QPointer<QEventLoop>> waiters_;
};

Player& player() {
  static Player* p = [] {
    auto* created = new Player;
    // Lives as long as the application; freed with it so that no device outlives Qt.
    if (auto* app = QCoreApplication::instance()) created->setParent(app);
    return created;
  }();
  return *p;
}

// Writes what the input device delivers into an open libsndfile file as 16-bit PCM.
class WavWriter {
 public:
  WavWriter(SNDFILE* file, const QAudioFormat& format) : file_(file), format_(format) {}

  bool failed() const { return failed_; }
  qint64 frames() const { return frames_; }

  void add(const QByteArray& data) {
    pending_.append(data);
    const int frameBytes = format_.bytesPerFrame();
    if (frameBytes <= 0) return;
    const sf_count_t frames = pending_.size() / frameBytes;
    if (frames == 0) return;
    const char* p = pending_.constData();
    sf_count_t written = 0;
    switch (format_.sampleFormat()) {
      case QAudioFormat::Int16: written = sf_writef_short(file_, reinterpret_cast<const short*>(p), frames); break;
      case QAudioFormat::Int32: written = sf_writef_int(file_, reinterpret_cast<const int*>(p), frames); break;
      case QAudioFormat::Float: written = sf_writef_float(file_, reinterpret_cast<const float*>(p), frames); break;
      case QAudioFormat::UInt8: {
        std::vector<short> samples(size_t(frames * format_.channelCount()));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = short((int(uchar(p[i])) - 128) << 8);
        written = sf_writef_short(file_, samples.data(), frames);
        break;
      }
      default: break;
    }
    if (written != frames) failed_ = true;
    frames_ += written;
    pending_.remove(0, qsizetype(frames * frameBytes));
  }

 private:
  SNDFILE* file_;
  QAudioFormat format_;
  QByteArray pending_;
  qint64 frames_ = 0;
  bool failed_ = false;
};

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

std::function<void(const QString&, const QString&)>& takeFailedListener() {
  static std::function<void(const QString&, const QString&)> listener;
  return listener;
}

std::function<QAudioDevice()>& deviceSource() {
  static std::function<QAudioDevice()> source;
  return source;
}

// Why a running take was ended before the learner's stop.
enum class TakeFailure { None, DeviceFailed, DeviceGone, Silent };

// Said to the learner, who can act on it (a device's own name tells nothing).
QString failureReason(TakeFailure failure) {
  switch (failure) {
    case TakeFailure::DeviceGone: return QStringLiteral("the microphone was unplugged or switched off during the recording");
    case TakeFailure::DeviceFailed:
      return QStringLiteral("the microphone stopped delivering sound, as the computer's sound service or the microphone failed");
    case TakeFailure::Silent:
      return QStringLiteral("the microphone stopped delivering sound: check that it is plugged in and that the computer's sound works");
    case TakeFailure::None: break;
  }
  return {};
}

// One take: its temporary file, filled by the take's own device thread and finished or thrown
// away by the GUI thread, which alone closes the file (under the lock, so no late sound is
// written into a closed file).
struct Take {
  std::mutex lock;
  SNDFILE* file = nullptr;  // null once finished or thrown away
  std::unique_ptr<WavWriter> writer;
  std::atomic<qint64> frames{0};
  std::atomic<bool> unopened{false};  // the device could not be opened
  std::atomic<bool> ended{false};     // the GUI is done with it: the device thread lets go
  std::atomic<TakeFailure> failure{TakeFailure::None};  // set once, by whichever side saw it first
  QByteArray deviceId;
  QString target;
  QString temp;
  int rate = 0;
  int held = -1;  // the lock that tells a cleaner the take is being recorded (StaleTakes.h)

  ~Take() { letTakeGo(held); }

  // Closes the file; false when something could not be written.
  bool close() {
    std::lock_guard guard(lock);
    if (!file) return false;
    const bool written = !writer->failed();
    writer.reset();
    const int closed = sf_close(file);
    file = nullptr;
    return written && closed == 0;
  }
};

// The device side of one take, on a thread of its own: opening a recording device blocks its
// caller for as long as the device gives nothing (a suspended source), and the GUI must never
// wait for that.  It lets the device go as soon as the take has ended, or at once when its
// opening returns after the take was given up.
class Capture : public QObject {
 public:
  // `failed` is called on this thread when the device fails after it delivered.
  Capture(std::shared_ptr<Take> take, const QAudioDevice& device, const QAudioFormat& format, std::function<void()> failed)
      : take_(std::move(take)), device_(device), format_(format), failed_(std::move(failed)) {}

  void open() {
    source_ = new QAudioSource(device_, format_, this);
    QIODevice* input = source_->start();
    if (!input || source_->error() != QAudio::NoError || source_->state() == QAudio::StoppedState) {
      take_->unopened = true;
      letGo();
      return;
    }
    input_ = input;
    connect(input, &QIODevice::readyRead, this, [this] { read(); });
    // A device that stops on its own (the sound service ended, the device failed) ends the take.
    connect(source_, &QAudioSource::stateChanged, this, [this] { checkDevice(); });
    // The end of the take is noticed here, also while the device gives nothing.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this] {
      if (take_->ended) letGo();
      else checkDevice();
    });
    watch->start(20);
    if (take_->ended) letGo();
  }

 private:
  void read() {
    if (!input_) return;
    const QByteArray data = input_->readAll();
    std::lock_guard guard(take_->lock);
    if (!take_->file || data.isEmpty()) return;
    take_->writer->add(data);
    take_->frames = take_->writer->frames();
  }

  // The GUI ends the take when told; the device is let go then, as at any end.
  void checkDevice() {
    if (!source_ || take_->ended || take_->failure != TakeFailure::None) return;
    const QAudio::Error error = source_->error();
    const bool broken = error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
    if (!broken && source_->state() != QAudio::StoppedState) return;
    TakeFailure none = TakeFailure::None;
    if (take_->failure.compare_exchange_strong(none, TakeFailure::DeviceFailed)) failed_();
  }

  void letGo() {
    if (source_) {
      input_ = nullptr;
      source_->stop();
      delete source_;
      source_ = nullptr;
    }
    thread()->quit();
  }

  std::shared_ptr<Take> take_;
  QAudioDevice device_;
  QAudioFormat format_;
  std::function<void()> failed_;
  QAudioSource* source_ = nullptr;
  QPointer<QIODevice> input_;
};

// The press that stopped the last start while it waited: where it went and a copy of it, until
// it is handed on or the next start begins.
struct StoppingPress {
  QPointer<QObject> receiver;
  std::unique_ptr<QInputEvent> event;
};

StoppingPress& stoppingPress() {
  static StoppingPress press;
  return press;
}

// Holds back the learner's input while a start waits for the device, as the press that started
// it is not finished yet; a press meanwhile ends the wait, as the learner wants the take to stop.
// The first such press of a button or key is kept: it may have been aimed at another control
// (a play button), which should still get it once the start has been given up.
class PressWatch : public InputBlocker {
 public:
  explicit PressWatch(std::function<void()> pressed) : pressed_(std::move(pressed)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool keyPress = type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin || keyPress) {
      if ((type == QEvent::MouseButtonPress || keyPress) && !stoppingPress().event)
        stoppingPress() = {watched, std::unique_ptr<QInputEvent>(static_cast<QInputEvent*>(event)->clone())};
      pressed_();
    }
    return InputBlocker::eventFilter(watched, event);
  }

 private:
  std::function<void()> pressed_;
};

// The one recorder.
class Recorder : public QObject {
 public:
  bool start(const QString& localPath, QString* error) {
    if (take_) stop(nullptr);
    const QString target = QFileInfo(localPath).absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    const QAudioDevice device = deviceSource() ? deviceSource()() : QMediaDevices::defaultAudioInput();
    if (device.isNull()) return fail(error, QStringLiteral("no recording device (microphone) was found"));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
      return fail(error, QStringLiteral("the folder %1 could not be created").arg(QDir::toNativeSeparators(folder)));

    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) format = device.preferredFormat();

    // The recording grows in a file of its own beside the target, renamed over it at the stop.
    QTemporaryFile temp(folder + QLatin1Char('/') + QLatin1String(TakeFilePattern));
    temp.setAutoRemove(false);
    if (!temp.open())
      return fail(error, QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(target), temp.errorString()));
    const QString tempPath = temp.fileName();
    temp.close();
    SF_INFO info{};
    info.samplerate = format.sampleRate();
    info.channels = format.channelCount();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(tempPath).constData(), SFM_WRITE, &info);
    if (!file) {
      QFile::remove(tempPath);
      return fail(error, QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(sf_strerror(nullptr))));
    }
    auto take = std::make_shared<Take>();
    take->file = file;
    take->writer = std::make_unique<WavWriter>(file, format);
    take->target = target;
    take->temp = tempPath;
    take->held = holdTake(tempPath);
    take->rate = format.sampleRate();
    take->deviceId = device.id();

    // Each take's device gets a thread of its own, which ends when the device is let go; one
    // still held by a device that gives nothing is left to end on its own.
    auto* thread = new QThread;
    const std::weak_ptr<Take> failing = take;
    auto* capture = new Capture(take, device, format, [this, failing] {
      QMetaObject::invokeMethod(this, [this, failing] {
        if (const std::shared_ptr<Take> failed = failing.lock()) dropFailed(failed, failed->failure);
      }, Qt::QueuedConnection);
    });
    capture->moveToThread(thread);
    connect(thread, &QThread::started, capture, &Capture::open);
    connect(thread, &QThread::finished, capture, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    endBeforeTheSoundConnectionIsTornDown();  // the connection exists now
    thread->start();

    // The sound server sets its stream up after the start, and what is said before it delivers is
    // lost: the start returns (and the window shows the recording dot) only once it delivers.
    const Waited waited = waitUntilDelivering(*take);
    if (waited != Waited::Delivering) {
      giveUp(*take);
      if (waited == Waited::Unopened) return fail(error, QStringLiteral("the microphone could not be opened"));
      if (waited == Waited::Failed) return fail(error, failureReason(take->failure));
      if (waited == Waited::Pressed) return fail(error, QStringLiteral("it was stopped before the microphone was ready"));
      return fail(error, QStringLiteral("the microphone gave no sound within %1 seconds: check that it is plugged in and switched on")
                             .arg(ReadyWithinMs / 1000));
    }
    take_ = std::move(take);
    thread_ = thread;
    watchTake();
    return true;
  }

  // Always lets the device go and closes the file, whatever the device does meanwhile.
  bool stop(QString* error) {
    if (!take_) return fail(error, QStringLiteral("no recording is running"));
    const std::shared_ptr<Take> take = end();
    const bool written = take->close();
    // The device is let go within a few milliseconds once the take has ended; so the next
    // start or the program's end finds it free.
    if (QThread* thread = std::exchange(thread_, nullptr)) thread->wait(LetGoWithinMs);
    const qint64 frames = take->frames;
    const QString target = take->target;
    const QString temp = take->temp;
    // A device that failed just before this stop, not told yet: the take is not kept.
    if (take->failure != TakeFailure::None) {
      QFile::remove(temp);
      return fail(error, failureReason(take->failure));
    }
    if (!written) {
      QFile::remove(temp);
      return fail(error, QStringLiteral("%1 could not be written completely").arg(QDir::toNativeSeparators(target)));
    }
    if (frames == 0) {
      // No sound came: the learner's earlier take stays as it was.
      QFile::remove(temp);
      return fail(error, QStringLiteral("nothing was recorded, as no sound came from the microphone"));
    }
    // The temporary file was made private; the take gets what any other file of the program gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(temp).constData(), 0666 & ~mask);
    // rename() replaces an existing recording in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
      QFile::remove(temp);
      return fail(error, QStringLiteral("%1 could not be replaced").arg(QDir::toNativeSeparators(target)));
    }
    return true;
  }

  bool recording() const { return take_ != nullptr; }
  qint64 milliseconds() const { return take_ && take_->rate > 0 ? take_->frames * 1000 / take_->rate : 0; }
  QString target() const { return take_ ? take_->target : QString(); }

  ~Recorder() override {
    if (take_) stop(nullptr);
  }

 private:
  enum class Waited { Delivering, Unopened, Failed, Pressed, NotReady };

  std::shared_ptr<Take> end() {
    if (watch_) watch_->stop();
    const std::shared_ptr<Take> take = std::exchange(take_, nullptr);
    take->ended = true;
    return take;
  }

  // The running take's device failed, went away or fell silent: the take is thrown away at once,
  // the earlier one stays, and the program's side hears why.
  void dropFailed(std::shared_ptr<Take> take, TakeFailure failure) {  // a copy: it may be take_, which end() clears
    if (!take || take != take_) return;
    TakeFailure none = TakeFailure::None;
    take->failure.compare_exchange_strong(none, failure);
    end();
    take->close();
    QFile::remove(take->temp);
    if (QThread* thread = std::exchange(thread_, nullptr)) thread->wait(LetGoWithinMs);
    if (takeFailedListener()) takeFailedListener()(take->target, failureReason(take->failure));
  }

  static bool listed(const QByteArray& deviceId) {
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    return std::any_of(inputs.begin(), inputs.end(), [&](const QAudioDevice& d) { return d.id() == deviceId; });
  }

  // Watches the running take from the GUI: its device leaving the list of inputs (the server
  // moves a stream whose source is removed to another one, which the stream does not report, nor
  // does Qt signal every removal from the list) and, as a backstop, a device that delivers
  // nothing for too long.
  void watchTake() {
    if (!watch_) {
      watch_ = new QTimer(this);
      connect(watch_, &QTimer::timeout, this, [this] {
        if (!take_) return;
        if (take_->failure != TakeFailure::None) return dropFailed(take_, take_->failure);
        if (listed(take_->deviceId)) missing_.invalidate();
        else if (!missing_.isValid()) missing_.start();
        else if (missing_.elapsed() >= MissingForAtLeastMs) return dropFailed(take_, TakeFailure::DeviceGone);
        if (take_->frames != heardFrames_) {
          heardFrames_ = take_->frames;
          heard_.start();
        } else if (heard_.elapsed() >= SilentForAtMostMs) {
          dropFailed(take_, TakeFailure::Silent);
        }
      });
    }
    heardFrames_ = take_->frames;
    heard_.start();
    missing_.invalidate();
    // Its first look also sees what happened since the start returned.
    watch_->start(TakeWatchMs);
  }

  static Waited waitUntilDelivering(Take& take) {
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    bool pressed = false;
    auto check = [&] {
      if (take.frames > 0 || take.unopened || take.failure != TakeFailure::None || pressed || waited.elapsed() >= ReadyWithinMs)
        loop.quit();
    };
    connect(&poll, &QTimer::timeout, &loop, check);
    poll.start(5);
    PressWatch watch([&] {
      pressed = true;
      loop.quit();
    });
    loop.exec();
    // A press that came before the start returned stops the take, even when the device has
    // just begun to deliver: the learner never saw it recording.
    if (pressed) return Waited::Pressed;
    if (take.failure != TakeFailure::None) return Waited::Failed;
    if (take.frames > 0) return Waited::Delivering;
    return take.unopened ? Waited::Unopened : Waited::NotReady;
  }

  // A take that never delivered: nothing of it stays on disk, and its device is let go.
  static void giveUp(Take& take) {
    take.ended = true;
    take.close();
    QFile::remove(take.temp);
  }

  std::shared_ptr<Take> take_;
  QPointer<QThread> thread_;
  QTimer* watch_ = nullptr;
  qint64 heardFrames_ = 0;
  QElapsedTimer heard_;
  QElapsedTimer missing_;  // since the take's device was first seen missing; invalid while listed
};

Recorder& recorder() {
  static Recorder* r = [] {
    auto* created = new Recorder;
    // Freed with the application, which finishes a recording still running at the program's end.
    if (auto* app = QCoreApplication::instance()) created->setParent(app);
    return created;
  }();
  return *r;
}

}  // namespace

void play(const QString& localPath) {
  Pcm pcm;
  if (decode(localPath, pcm))
    player().start(pcm, QFileInfo(localPath).absoluteFilePath());
  else
    playDefault();
}

bool playAndWait(const QString& localPath) {
  Pcm pcm;
  if (!decode(localPath, pcm)) return false;
  player().start(pcm, QFileInfo(localPath).absoluteFilePath());
  player().waitForEnd();
  return true;
}

void playDefault() { player().start(defaultSound(), QLatin1String(DefaultSoundName)); }

void stopPlaying() { player().stop(); }

bool isPlaying() { return player().playing(); }

QString nowPlaying() { return player().name(); }

QString lastPlayed() { return player().last(); }

void setStartedListener(std::function<void(const QString&)> listener) { startedListener() = std::move(listener); }

int lengthOf(const QString& localPath) {
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_READ, &info);
  if (!file) return -1;
  sf_close(file);
  if (info.samplerate <= 0) return -1;
  return int(info.frames * 1000 / info.samplerate);
}

bool startRecording(const QString& localPath, QString* error) {
  stoppingPress() = {};  // a press kept from an earlier start is no longer the learner's
  return recorder().start(localPath, error);
}

bool handOnStoppingPress() {
  const StoppingPress press = std::exchange(stoppingPress(), {});
  if (!press.event || !press.receiver) return false;
  QCoreApplication::sendEvent(press.receiver, press.event.get());
  // The press may have closed its window.
  if (!press.receiver) return true;
  if (press.event->type() == QEvent::MouseButtonPress) {
    const auto* down = static_cast<const QMouseEvent*>(press.event.get());
    QMouseEvent up(QEvent::MouseButtonRelease, down->position(), down->scenePosition(), down->globalPosition(), down->button(),
                   down->buttons() & ~down->button(), down->modifiers(), down->pointingDevice());
    QCoreApplication::sendEvent(press.receiver, &up);
  } else {
    const auto* down = static_cast<const QKeyEvent*>(press.event.get());
    QKeyEvent up(QEvent::KeyRelease, down->key(), down->modifiers(), down->nativeScanCode(), down->nativeVirtualKey(),
                 down->nativeModifiers(), down->text(), false, down->count(), down->device());
    QCoreApplication::sendEvent(press.receiver, &up);
  }
  return true;
}

bool stopRecording(QString* error) { return recorder().stop(error); }

bool isRecording() { return recorder().recording(); }

QString recordingFile() { return recorder().target(); }

qint64 recordedMilliseconds() { return recorder().milliseconds(); }

void setInputDeviceSource(std::function<QAudioDevice()> source) { deviceSource() = std::move(source); }

void setOutputDeviceSource(std::function<QAudioDevice()> source) { outputSource() = std::move(source); }
void setTakeFailedListener(std::function<void(const QString&, const QString&)> listener) {
  takeFailedListener() = std::move(listener);
}

}  // namespace lexo::sound::devices

extern "C" Q_DECL_EXPORT const lexo::sound::SoundBackend* lexoSoundBackend() {
  using namespace lexo::sound::devices;
  static const lexo::sound::SoundBackend table{
      play,           playAndWait,    playDefault,          stopPlaying,         isPlaying,
      nowPlaying,     lastPlayed,     setStartedListener,   lengthOf,            startRecording,
      stopRecording,  isRecording,    recordingFile,        recordedMilliseconds, setInputDeviceSource,
      handOnStoppingPress, setOutputDeviceSource, setTakeFailedListener,
  };
  return &table;
}
