// Start-up of the learner's program against the bare Widgets program: time to the first window,
// peak memory at the logon window, and peak memory after the logon with the hub on screen.
//
// Owns the start-up benchmark.  What must stay true: the programs run under the same conditions
// (offscreen platform with one screen of ScreenWidth x ScreenHeight, the same demo tree as
// current folder), alternately in one run after the same warm-ups, so drift of the machine hits
// all alike.  At the logon window the learner's program (LEXO_EXIT_ON_FIRST_WINDOW set) meets the
// bare window as it is; after the logon (bench/learner_logon: the demo learner logs on through
// the real logon window, and the process ends once the hub has painted) it meets the bare window
// maximised, since the learner's frame and hub fill the screen.  A run is timed from just before
// the fork to the child's exit, and its peak memory is the child's own ru_maxrss from wait4.  A
// run that does not end with code 0 (it never showed a window, or the watchdog killed it) stops
// the benchmark: its figures would mean nothing.  The child's own processor time (user and
// system, from wait4) is noted too: on a busy machine the wall time also holds the time a run
// waited for a processor, its processor time does not.
//
//   startup_bench [RUNS [WARMUPS]]      (defaults 20 and 2)
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned WatchdogSeconds = 60;
constexpr double TimeGoal = 1.15;
constexpr double MemoryGoal = 1.5;
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

struct Sample {
  double ms = 0;
  long maxRssKiB = 0;
  double cpuMs = 0;  // user and system
};

double msOf(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
  std::exit(1);
}

// The last run's warnings (the offscreen platform talks on stderr); shown only when a run fails.
std::string runLog;

void showRunLog() {
  if (FILE* f = std::fopen(runLog.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) std::fwrite(buffer, 1, n, stderr);
    std::fclose(f);
  }
}

// Runs PROGRAM ARGS in FOLDER and waits for it.
Sample runOnce(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const double start = nowMs();
  const pid_t pid = fork();
  if (pid < 0) fail("fork failed");
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0 || !freopen(runLog.c_str(), "w", stderr)) _exit(126);
    alarm(WatchdogSeconds);  // survives exec: a program that never shows a window is killed
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t done;
  do done = wait4(pid, &status, 0, &usage);
  while (done < 0 && errno == EINTR);
  const double end = nowMs();
  if (done != pid) fail("wait4 failed for " + program);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) showRunLog();
  if (WIFSIGNALED(status)) fail(program + " was killed by signal " + std::to_string(WTERMSIG(status)));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    fail(program + " ended with code " + std::to_string(WEXITSTATUS(status)));
  return {end - start, usage.ru_maxrss, msOf(usage.ru_utime) + msOf(usage.ru_stime)};  // ru_maxrss is in KiB on Linux
}

template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
  double medianMs;
  double minMs;
  double medianRssMiB;
  double medianCpuMs;
};

Figures figuresOf(const std::vector<Sample>& samples) {
  std::vector<double> ms;
  std::vector<double> rss;
  std::vector<double> cpu;
  for (const Sample& s : samples) {
    ms.push_back(s.ms);
    rss.push_back(double(s.maxRssKiB) / 1024.0);
    cpu.push_back(s.cpuMs);
  }
  return {median(ms), *std::min_element(ms.begin(), ms.end()), median(rss), median(cpu)};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  const int warmups = argc > 2 ? std::atoi(argv[2]) : 2;
  if (runs < 1 || warmups < 0) fail("usage: startup_bench [RUNS [WARMUPS]]");

  const QString bin = QCoreApplication::applicationDirPath();
  const std::string bare = (bin + QStringLiteral("/bare_window")).toStdString();
  const std::string learner = (bin + QStringLiteral("/LexoStudent2012_GOLD")).toStdString();
  const std::string afterLogon = (bin + QStringLiteral("/learner_logon")).toStdString();
  const std::string demoTree = (bin + QStringLiteral("/lexo-demo-tree")).toStdString();
  for (const std::string& p : {bare, learner, afterLogon, demoTree})
    if (access(p.c_str(), X_OK) != 0) fail(p + " not found; build first");

  QTemporaryDir temp;
  if (!temp.isValid()) fail("cannot make a temporary folder");
  const std::string tree = QDir(temp.path()).filePath(QStringLiteral("tree")).toStdString();
  runLog = QDir(temp.path()).filePath(QStringLiteral("run.log")).toStdString();
  {
    // The tree tool talks; keep the benchmark's output to the figures.
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout)) _exit(126);
      execl(demoTree.c_str(), demoTree.c_str(), tree.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      fail("lexo-demo-tree failed");
  }

  const std::string screens = QDir(temp.path()).filePath(QStringLiteral("screen.json")).toStdString();
  if (FILE* f = std::fopen(screens.c_str(), "w")) {
    std::fprintf(f, R"({"screens":[{"name":"bench","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})",
                 ScreenWidth, ScreenHeight);
    std::fclose(f);
  } else {
    fail("cannot write the screen description");
  }
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
  setenv("LEXO_EXIT_ON_FIRST_WINDOW", "1", 1);

  std::vector<Sample> bareSamples, learnerSamples, bareMaxSamples, afterLogonSamples;
  for (int i = 0; i < warmups + runs; ++i) {
    const Sample b = runOnce(bare, {}, tree);
    const Sample l = runOnce(learner, {}, tree);
    const Sample bm = runOnce(bare, {"--maximized"}, tree);
    const Sample a = runOnce(afterLogon, {}, tree);
    if (i < warmups) continue;
    bareSamples.push_back(b);
    learnerSamples.push_back(l);
    bareMaxSamples.push_back(bm);
    afterLogonSamples.push_back(a);
  }

  const Figures b = figuresOf(bareSamples);
  const Figures l = figuresOf(learnerSamples);
  const Figures bm = figuresOf(bareMaxSamples);
  const Figures a = figuresOf(afterLogonSamples);
  const double timeRatio = l.medianMs / b.medianMs;
  const double minRatio = l.minMs / b.minMs;
  std::printf("%d runs each after %d warm-ups, interleaved, offscreen on a %dx%d screen\n", runs, warmups, ScreenWidth,
              ScreenHeight);
  std::printf("%-40s %12s %10s %16s\n", "program", "median ms", "min ms", "median max-RSS");
  std::printf("%-40s %12.1f %10.1f %12.1f MiB\n", "bare_window", b.medianMs, b.minMs, b.medianRssMiB);
  std::printf("%-40s %12.1f %10.1f %12.1f MiB\n", "LexoStudent2012_GOLD at its logon window", l.medianMs, l.minMs,
              l.medianRssMiB);
  std::printf("%-40s %12.1f %10.1f %12.1f MiB\n", "bare_window --maximized", bm.medianMs, bm.minMs, bm.medianRssMiB);
  std::printf("%-40s %12.1f %10.1f %12.1f MiB\n", "learner_logon (hub shown after logon)", a.medianMs, a.minMs,
              a.medianRssMiB);
  std::printf("(time: the minimum ratio is %.2f, processor time %.1f ms against %.1f ms, %.2f; memory after logon\n"
              " against the bare window as it is: %.2f)\n\n",
              minRatio, l.medianCpuMs, b.medianCpuMs, l.medianCpuMs / b.medianCpuMs, a.medianRssMiB / b.medianRssMiB);
  std::printf("start-to-logon-window-time: layer/raw = %.2f (goal %.2f)\n", timeRatio, TimeGoal);
  std::printf("memory-at-logon-window: layer/raw = %.2f (goal %.2f)\n", l.medianRssMiB / b.medianRssMiB, MemoryGoal);
  std::printf("memory-after-logon: layer/raw = %.2f (goal %.2f)\n", a.medianRssMiB / bm.medianRssMiB, MemoryGoal);
  return 0;
}
