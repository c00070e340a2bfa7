// Start-up of the translator's tool, both builds, to its frame against the bare Widgets program:
// the learner's program's start-up benchmark, run on the tool.
//
// What must stay true: the three programs run under the same conditions (offscreen platform,
// LEXO_EXIT_ON_FIRST_WINDOW set, the same demo tree as current folder, so the tool finds its
// exchange folder as a translator's machine has it), interleaved run by run after the same
// warm-ups, each round in another order so that none always runs right after another.  A run is
// timed from just before the fork to the child's exit; the child's own processor time (user and
// system, from wait4) is noted too: on a machine busy with other work the wall time also holds
// the time the run waited for a processor, its processor time does not, so the second ratio says
// whether a move of the first came from the programs or from the machine.  The median of each
// round's own ratio is shown beside the ratio of the medians.  A run that does not end with code
// 0 stops the benchmark.
//
//   translater_startup_bench [RUNS [WARMUPS]]      (defaults 20 and 2)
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

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "translater_startup_bench: %s\n", what.c_str());
  std::exit(1);
}

struct Sample {
  double ms = 0;     // wall time, start to exit
  double cpuMs = 0;  // the child's user and system time
};

double msOf(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

Sample runOnce(const std::string& program, const std::string& folder) {
  const double start = nowMs();
  const pid_t pid = fork();
  if (pid < 0) fail("fork failed");
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0 || !freopen("/dev/null", "w", stderr)) _exit(126);
    alarm(WatchdogSeconds);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  pid_t done;
  do done = wait4(pid, &status, 0, &usage);
  while (done < 0 && errno == EINTR);
  const double end = nowMs();
  if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(program + " did not end at its first window");
  return {end - start, msOf(usage.ru_utime) + msOf(usage.ru_stime)};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  const int warmups = argc > 2 ? std::atoi(argv[2]) : 2;
  if (runs < 1 || warmups < 0) fail("usage: translater_startup_bench [RUNS [WARMUPS]]");

  const QString bin = QCoreApplication::applicationDirPath();
  const std::string bare = (bin + QStringLiteral("/bare_window")).toStdString();
  const std::string programs[] = {(bin + QStringLiteral("/Translater")).toStdString(),
                                  (bin + QStringLiteral("/TranslaterLite")).toStdString()};
  const std::string demoTree = (bin + QStringLiteral("/lexo-demo-tree")).toStdString();
  for (const std::string& p : {bare, programs[0], programs[1], demoTree})
    if (access(p.c_str(), X_OK) != 0) fail(p + " not found; build first");

  QTemporaryDir temp;
  if (!temp.isValid()) fail("cannot make a temporary folder");
  const std::string tree = QDir(temp.path()).filePath(QStringLiteral("tree")).toStdString();
  {
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout)) _exit(126);
      execl(demoTree.c_str(), demoTree.c_str(), "--no-sounds", tree.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      fail("lexo-demo-tree failed");
  }

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LEXO_EXIT_ON_FIRST_WINDOW", "1", 1);

  // The yardstick and the two builds, by index.
  const std::string* order[] = {&bare, &programs[0], &programs[1]};
  constexpr int Rotations[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
  std::vector<double> ms[3], cpu[3];
  for (int i = 0; i < warmups + runs; ++i) {
    Sample round[3];
    for (int k : Rotations[i % 6]) round[k] = runOnce(*order[k], tree);
    if (i < warmups) continue;
    for (int k = 0; k < 3; ++k) {
      ms[k].push_back(round[k].ms);
      cpu[k].push_back(round[k].cpuMs);
    }
  }
  const double b = median(ms[0]);
  const double bc = median(cpu[0]);
  std::printf("start to the frame, %d runs each after %d warm-ups, offscreen, medians\n", runs, warmups);
  std::printf("%-16s %10s %10s\n", "program", "wall ms", "cpu ms");
  std::printf("%-16s %10.1f %10.1f\n", "bare_window", b, bc);
  std::printf("%-16s %10.1f %10.1f\n", "Translater", median(ms[1]), median(cpu[1]));
  std::printf("%-16s %10.1f %10.1f\n", "TranslaterLite", median(ms[2]), median(cpu[2]));
  // Each round's own ratio, the rounds' median: a load that comes and goes over minutes moves a
  // round's three runs together, so it cancels here where it does not in the ratio of medians.
  auto pairedRatio = [&](int k) {
    std::vector<double> r;
    for (size_t i = 0; i < ms[0].size(); ++i) r.push_back(ms[k][i] / ms[0][i]);
    return median(r);
  };
  std::printf("(round by round: Translater %.2f, TranslaterLite %.2f; processor time: Translater %.2f, TranslaterLite %.2f\n"
              " against the bare window)\n\n",
              pairedRatio(1), pairedRatio(2), median(cpu[1]) / bc, median(cpu[2]) / bc);
  std::printf("Translater start-up: layer/raw = %.2f (goal %.2f)\n", median(ms[1]) / b, TimeGoal);
  std::printf("TranslaterLite start-up: layer/raw = %.2f (goal %.2f)\n", median(ms[2]) / b, TimeGoal);
  return 0;
}
