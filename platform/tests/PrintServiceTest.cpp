// The print service stopped or never there: printing and "Print Setup" say that the service does
// not answer (naming the printer the learner chose), not that no printer is installed.
//
// The service is the test print server seen through a relay of this test's own, which the test
// stops as a school's print service stops.  The print system's client keeps where the service is
// for the whole process, so each case runs in a child process of the test binary that reaches the
// service only through its relay.
#include "PrintServer.h"
#include "TestSupport.h"
#include "platform/report/ProgramPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

using namespace lexo;

namespace {

// Relays every connection made to a local socket to the print server's socket, until stopped:
// then the listener and every relayed connection are closed, as when the service ends.
class PrintServiceRelay {
 public:
  PrintServiceRelay(const QString& listenPath, const QString& servicePath) : servicePath_(servicePath) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(listenPath);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::pipe(wake_) != 0)
      return;
    listenPath_ = listenPath;
    thread_ = std::thread([this] { relay(); });
  }
  ~PrintServiceRelay() { stop(); }
  bool listening() const { return thread_.joinable(); }

  void stop() {
    if (!thread_.joinable()) return;
    const char stopNow = 1;
    (void)!::write(wake_[1], &stopNow, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    QFile::remove(listenPath_);
  }

 private:
  static sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<size_t>(size_t(name.size()), sizeof address.sun_path - 1));
    return address;
  }

  void relay() {
    std::map<int, int> peer;  // each end of a relayed connection to its other end
    for (;;) {
      std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
      for (const auto& [fd, other] : peer) watched.push_back({fd, POLLIN, 0});
      if (::poll(watched.data(), nfds_t(watched.size()), -1) < 0) continue;
      if (watched[0].revents) break;
      if (watched[1].revents & POLLIN) {
        const int client = ::accept(listener_, nullptr, nullptr);
        const int service = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(servicePath_);
        if (client >= 0 && service >= 0 && ::connect(service, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
          peer[client] = service;
          peer[service] = client;
        } else {
          if (client >= 0) ::close(client);
          if (service >= 0) ::close(service);
        }
      }
      for (size_t n = 2; n < watched.size(); ++n) {
        if (!watched[n].revents || !peer.count(watched[n].fd)) continue;
        const int from = watched[n].fd;
        const int to = peer[from];
        char buffer[16384];
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got <= 0 || ::write(to, buffer, size_t(got)) != got) {
          ::close(from);
          ::close(to);
          peer.erase(from);
          peer.erase(to);
        }
      }
    }
    for (const auto& [fd, other] : peer) ::close(fd);
    ::close(listener_);
  }

  QString servicePath_;
  QString listenPath_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
};

// The child half of the next test.  "stopped": the learner chose LexoPDF2 while the service
// answered, then it stopped.  "never": the service was not there from the program's start.
TEST(PrintService, ChildSaysWhatTheLearnerSees) {
  const QString mode = qEnvironmentVariable("LEXO_PRINT_SERVICE_CHILD");
  if (mode.isEmpty()) GTEST_SKIP() << "runs only as the child of PrintService.AServiceThatDoesNotAnswerIsSaidSoWithThePrinterChosen";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString relayPath = dir.filePath(QStringLiteral("print.sock"));
  PrintServiceRelay relay(relayPath, qEnvironmentVariable("CUPS_SERVER"));
  ASSERT_TRUE(relay.listening());
  qputenv("CUPS_SERVER", QFile::encodeName(relayPath));
  QString chosen;
  if (mode == QLatin1String("stopped")) {
    chosen = QStringLiteral("LexoPDF2");
    ASSERT_TRUE(test::setUpPrinterInDialog(chosen, QPageSize::A4, QPageLayout::Portrait));
    ASSERT_EQ(report::printerMissing(), QString()) << "the printer answers before the service stops";
  }
  relay.stop();

  const QString printing = report::printerMissing();
  test::MessageBoxWatcher boxes;
  EXPECT_FALSE(report::printSetup(nullptr));
  ASSERT_EQ(boxes.shown().size(), 1u);
  const QString setUp = boxes.shown().front().text;
  for (const QString& said : {printing, setUp}) {
    EXPECT_TRUE(said.contains(QLatin1String("The print service does not answer"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("No printer is installed"))) << said.toStdString();
    if (!chosen.isEmpty()) {
      EXPECT_TRUE(said.contains(QLatin1Char('"') + chosen + QLatin1Char('"'))) << said.toStdString();
    }
  }
}

TEST(PrintService, AServiceThatDoesNotAnswerIsSaidSoWithThePrinterChosen) {
  LEXO_NEEDS_PRINT_SERVER();
  for (const char* mode : {"stopped", "never"}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LEXO_PRINT_SERVICE_CHILD"), QLatin1String(mode));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PrintService.ChildSaysWhatTheLearnerSees")});
    ASSERT_TRUE(child.waitForFinished(120000)) << mode;
    const QString said = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << mode << ":\n" << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("[  PASSED  ] 1 test"))) << mode << ":\n" << said.toStdString();
  }
}

}  // namespace
