// The player and the recorder over Qt's audio devices, with libsndfile for the .wav files.
//
// What must stay true: a file is decoded whole before the old sound is cut off, so a sound that
// cannot be read never silences the one playing for nothing; every wait ends by the sound's own
// length plus a margin even when the device never reports the end; the recording's target file
// is touched only by the final rename.
#include "Sound.h"
#include "SoundBackend.h"
#include "SoundExit.h"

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
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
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
  out.data.resize(qsizetype(info.frames * info.channels * qint64(sizeof(short))));
  const sf_count_t read = sf_readf_short(file, reinterpret_cast<short*>(out.data.data()), info.frames);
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
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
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
class WavWriter : public QIODevice {
 public:
  WavWriter(SNDFILE* file, const QAudioFormat& format) : file_(file), format_(format) {}

  bool failed() const { return failed_; }
  qint64 frames() const { return frames_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    pending_.append(data, qsizetype(length));
    const int frameBytes = format_.bytesPerFrame();
    if (frameBytes <= 0) return length;
    const sf_count_t frames = pending_.size() / frameBytes;
    if (frames == 0) return length;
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
    return length;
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

std::function<QAudioDevice()>& deviceSource() {
  static std::function<QAudioDevice()> source;
  return source;
}

// The one recorder.
class Recorder : public QObject {
 public:
  bool start(const QString& localPath, QString* error) {
    if (source_) stop(nullptr);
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
    QTemporaryFile temp(folder + QLatin1Char('/') + QStringLiteral(".recording-XXXXXX.wav"));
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
    auto writer = std::make_unique<WavWriter>(file, format);
    writer->open(QIODevice::WriteOnly);
    auto* source = new QAudioSource(device, format, this);
    endBeforeTheSoundConnectionIsTornDown();  // the connection exists now
    QIODevice* input = source->start();
    if (!input || source->error() != QAudio::NoError || source->state() == QAudio::StoppedState) {
      delete source;
      writer.reset();
      sf_close(file);
      QFile::remove(tempPath);
      return fail(error, QStringLiteral("the recording device %1 could not be opened").arg(device.description()));
    }
    connect(input, &QIODevice::readyRead, this, [this] { take(); });
    source_ = source;
    input_ = input;
    writer_ = std::move(writer);
    file_ = file;
    target_ = target;
    temp_ = tempPath;
    rate_ = format.sampleRate();
    // The sound server sets its stream up after the start, and what is said before it delivers is
    // lost: the start returns (and the window shows the recording dot) only once it delivers.
    if (!waitUntilDelivering()) {
      stop(nullptr);
      return fail(error, QStringLiteral("the recording device %1 is not ready: it gave no sound within %2 seconds")
                             .arg(device.description())
                             .arg(ReadyWithinMs / 1000));
    }
    return true;
  }

  bool stop(QString* error) {
    if (!source_) return fail(error, QStringLiteral("no recording is running"));
    // What the device still holds belongs to the recording.
    take();
    source_->stop();
    input_ = nullptr;
    delete source_;
    source_ = nullptr;
    const bool writeFailed = writer_->failed();
    const qint64 frames = writer_->frames();
    writer_.reset();
    const int closed = sf_close(file_);
    file_ = nullptr;
    const QString target = std::exchange(target_, {});
    const QString temp = std::exchange(temp_, {});
    if (writeFailed || closed != 0) {
      QFile::remove(temp);
      return fail(error, QStringLiteral("%1 could not be written completely").arg(QDir::toNativeSeparators(target)));
    }
    if (frames == 0) {
      // A press too short to hold a sample: the learner's earlier take stays as it was.
      QFile::remove(temp);
      return fail(error, QStringLiteral("nothing was recorded, as no sound came from the recording device"));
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

  bool recording() const { return source_ != nullptr; }
  bool delivering() const { return writer_ && writer_->frames() > 0; }
  qint64 milliseconds() const {
    return writer_ && rate_ > 0 ? writer_->frames() * 1000 / rate_ : 0;
  }

  void take() {
    if (input_ && writer_) writer_->write(input_->readAll());
  }
  QString target() const { return target_; }

  ~Recorder() override {
    if (source_) stop(nullptr);
  }

 private:
  bool waitUntilDelivering() {
    take();
    if (delivering()) return true;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    connect(&poll, &QTimer::timeout, &loop, [&] {
      take();
      if (delivering() || !source_ || source_->error() != QAudio::NoError || waited.elapsed() >= ReadyWithinMs) loop.quit();
    });
    poll.start(5);
    InputBlocker blocker;
    loop.exec();
    return delivering();
  }

  QAudioSource* source_ = nullptr;
  QPointer<QIODevice> input_;
  std::unique_ptr<WavWriter> writer_;
  SNDFILE* file_ = nullptr;
  QString target_;
  QString temp_;
  int rate_ = 0;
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

bool startRecording(const QString& localPath, QString* error) { return recorder().start(localPath, error); }

bool stopRecording(QString* error) { return recorder().stop(error); }

bool isRecording() { return recorder().recording(); }

QString recordingFile() { return recorder().target(); }

qint64 recordedMilliseconds() { return recorder().milliseconds(); }

void setInputDeviceSource(std::function<QAudioDevice()> source) { deviceSource() = std::move(source); }

}  // namespace lexo::sound::devices

extern "C" Q_DECL_EXPORT const lexo::sound::SoundBackend* lexoSoundBackend() {
  using namespace lexo::sound::devices;
  static const lexo::sound::SoundBackend table{
      play,           playAndWait,    playDefault,          stopPlaying,         isPlaying,
      nowPlaying,     lastPlayed,     setStartedListener,   lengthOf,            startRecording,
      stopRecording,  isRecording,    recordingFile,        recordedMilliseconds, setInputDeviceSource,
  };
  return &table;
}
