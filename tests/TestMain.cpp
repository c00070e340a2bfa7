// Test entry: a widget application on the offscreen platform, so message boxes and windows are
// real widgets that tests drive with real events.  A crash prints its stack, so a rare one in CI
// can be read from the log.
#include "DemoTrees.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  // The sanitizers install their own reporting; the plain build gets a stack on a crash.
  if (qEnvironmentVariableIsEmpty("ASAN_OPTIONS"))
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, printStackAndDie);
  QApplication app(argc, argv);
  // Started by a test to write a demo tree for the cache, not to run tests.
  if (const int written = lexo::test::writeDemoTreeIfAsked(); written >= 0) return written;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
