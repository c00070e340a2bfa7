#include "TestSupport.h"

#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundExit.h"
#include "platform/window/WindowOwnership.h"

#include <QAbstractButton>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <linux/capability.h>
#include <numbers>
#include <sndfile.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lexo::test {

QWidget* shownWindow(const QString& name) {
  for (QWidget* w : QApplication::allWidgets())
    if ((w->isWindow() || window::isInFrame(w)) && w->isVisible() && w->objectName() == name) return w;
  return nullptr;
}

DataTree::DataTree() {
  paths::setStartFolder(dir_.path());
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), dir_.path());
}

DataTree::~DataTree() {
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), {});
  paths::setStartFolder({});
}

namespace {
// Shows the real box and lets a timer press its OK button, so nothing waits for a person.
void pressOkOnRealBox(const ShownMessage& shown) {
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

MessageBoxWatcher::MessageBoxWatcher() : start_(GlobalErrors().history().size()) {
  GlobalErrors().setPresenter(pressOkOnRealBox);
}

MessageBoxWatcher::~MessageBoxWatcher() { GlobalErrors().setPresenter({}); }

std::vector<ShownMessage> MessageBoxWatcher::shown() const {
  const auto& h = GlobalErrors().history();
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

WithoutPermissionOverride::WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  auto* saved = reinterpret_cast<__user_cap_data_struct*>(saved_);
  static_assert(sizeof(saved_) >= 2 * sizeof(__user_cap_data_struct));
  if (syscall(SYS_capget, &header, saved) != 0) return;
  __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
  reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  changed_ = syscall(SYS_capset, &header, reduced) == 0;
}

WithoutPermissionOverride::~WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  if (changed_) syscall(SYS_capset, &header, reinterpret_cast<__user_cap_data_struct*>(saved_));
}

QString audioMissing() {
  const bool noOutput = QMediaDevices::defaultAudioOutput().isNull();
  sound::endBeforeTheSoundConnectionIsTornDown();  // the look-up made the connection
  if (noOutput) return QStringLiteral("no audio output device (is a sound server running?)");
  if (QMediaDevices::defaultAudioInput().isNull()) return QStringLiteral("no audio input device (is a sound server running?)");
  return {};
}

bool audioRequired() { return !qEnvironmentVariableIsEmpty("LEXO_AUDIO_REQUIRED"); }

bool writeToneWav(const QString& localPath, int milliseconds, int frequency) {
  constexpr int rate = 22050;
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
  return sf_close(file) == 0 && written;
}

WavFacts readWav(const QString& localPath) {
  WavFacts facts;
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_READ, &info);
  if (!file) return facts;
  std::vector<short> samples(size_t(info.frames * info.channels));
  const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
  sf_close(file);
  facts.frames = read;
  facts.sampleRate = info.samplerate;
  facts.channels = info.channels;
  facts.format = info.format;
  for (short s : samples) facts.peak = std::max(facts.peak, std::abs(int(s)));
  return facts;
}

bool waitForRecorded(int milliseconds) {
  return QTest::qWaitFor([milliseconds] { return sound::recordedMilliseconds() >= milliseconds; }, 10000);
}

}  // namespace lexo::test
