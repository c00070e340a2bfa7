// Test entry: a widget application on the offscreen platform, so message boxes and windows are
// real widgets that tests drive with real events.  A crash prints its stack, so a rare one in CI
// can be read from the log.
#include "DemoTrees.h"
#include "TestDesktop.h"
#include "TestSupport.h"
#include "platform/sound/Sound.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void printStackAndDie(int signal) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  const char header[] = "\n*** crash: stack of the failing thread ***\n";
  (void)!write(STDERR_FILENO, header, sizeof header - 1);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Tells which tests use the sound devices: they started a sound (a beep too) or asked for the
// devices.  ctest runs again only the tests labelled "sound" (LEXO_SOUND_SUITES in
// tests/CMakeLists.txt) and starts every other test with --lexo-not-a-sound-test: such a test that
// used the devices fails the run, so a sound test missing from the list shows at once.
// LEXO_LIST_SOUND_TESTS=1 prints every test that used them.
class SoundUse : public ::testing::EmptyTestEventListener {
 public:
  explicit SoundUse(bool notLabelled) : notLabelled_(notLabelled) {
    QObject::connect(&lexo::sound::playReporter(), &lexo::sound::PlayReporter::started, [this] { ++plays_; });
  }
  bool usedUnlabelled() const { return usedUnlabelled_; }

  void OnTestStart(const ::testing::TestInfo&) override {
    plays_ = 0;
    lookups_ = lexo::test::soundDeviceLookups();
  }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (plays_ == 0 && lookups_ == lexo::test::soundDeviceLookups()) return;
    if (!qEnvironmentVariableIsEmpty("LEXO_LIST_SOUND_TESTS"))
      std::printf("sound test: %s.%s\n", test.test_suite_name(), test.name());
    if (!notLabelled_) return;
    usedUnlabelled_ = true;
    std::fprintf(stderr,
                 "%s.%s used the sound devices but is not labelled as a sound test: add its suite to "
                 "LEXO_SOUND_SUITES in tests/CMakeLists.txt\n",
                 test.test_suite_name(), test.name());
  }

 private:
  bool notLabelled_;
  bool usedUnlabelled_ = false;
  int plays_ = 0;
  int lookups_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // On a test desktop (the window contract's walk) its platform and display, else offscreen.
  if (QString why; !lexo::test::enterTestDesktop(&why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  // The sanitizers install their own reporting; the plain build gets a stack on a crash.
  if (qEnvironmentVariableIsEmpty("ASAN_OPTIONS"))
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, printStackAndDie);
  QApplication app(argc, argv);
  // Started by a test to write a demo tree for the cache, not to run tests.
  if (const int written = lexo::test::writeDemoTreeIfAsked(); written >= 0) return written;
  ::testing::InitGoogleTest(&argc, argv);
  bool notLabelled = false;
  for (int i = 1; i < argc; ++i) notLabelled = notLabelled || std::strcmp(argv[i], "--lexo-not-a-sound-test") == 0;
  auto* soundUse = new SoundUse(notLabelled);  // the listener list owns it
  ::testing::UnitTest::GetInstance()->listeners().Append(soundUse);
  const int failed = RUN_ALL_TESTS();
  return failed != 0 || soundUse->usedUnlabelled() ? 1 : 0;
}
