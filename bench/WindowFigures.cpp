#include "WindowFigures.h"

#include "WindowRoad.h"

namespace windowbench {

int waitMs() { return RUNNING_ON_VALGRIND ? 60 * PlainWaitMs : PlainWaitMs; }
int watchdogMs() { return RUNNING_ON_VALGRIND || instructions ? 8 * 3600000 : 20 * 60000; }

double nowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return double(clock.nsecsElapsed()) / 1e6;
}

bool wanted(const QString& procedure) { return only.isEmpty() || only == procedure; }

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::vector<double> later(const std::vector<double>& runs) {
  return runs.size() > 1 ? std::vector<double>(runs.begin() + 1, runs.end()) : runs;
}

void print(const QString& measured) {
  const Figures& f = figures[measured];
  const QString procedure = openedAs.count(measured) ? openedAs[measured] : measured;
  const QByteArray nameBytes = procedure.toLocal8Bit();
  const char* name = nameBytes.constData();
  if (f.failed || f.layer.empty()) {
    std::printf("window-%s: not measured\n", name);
    return;
  }
  const double settled = median(later(f.layer)), paint = median(later(f.paint)), raw = median(later(f.raw));
  std::printf("window-%s: %d controls; later openings (median of %zu): first paint %.1f ms, settled %.1f ms, raw %.1f ms, "
              "settled/raw %.2f\n",
              name, f.controls, later(f.layer).size(), paint, settled, raw, raw > 0 ? settled / raw : -1.0);
  const bool first = f.firstLayer >= 0 && f.firstRaw > 0;
  if (first)
    std::printf("window-%s: first opening (median of %d fresh processes a side): first paint %.1f ms, settled %.1f ms, raw %.1f ms%s\n",
                name, f.firstRuns, f.firstPaint, f.firstLayer, f.firstRaw,
                f.firstReads >= 0 ? qPrintable(QStringLiteral(" (its plain reads %1 ms)").arg(f.firstReads, 0, 'f', 2)) : "");
  else
    std::printf("window-%s: first opening not measured; the figures below are the later openings'\n", name);
  if (f.layerInstructions > 0 && f.rawInstructions > 0)
    std::printf("window-%s: instructions, first opening, click -> settled: layer %.1f M, raw %.1f M, settled/raw = %.2f\n", name,
                f.layerInstructions / 1e6, f.rawInstructions / 1e6, f.layerInstructions / f.rawInstructions);
  else if (instructions)
    std::printf("window-%s: instructions not counted\n", name);
  const double loopLater = median(later(f.loop));
  const double loop = first && f.firstLoop >= 0 ? std::max(f.firstLoop, loopLater) : loopLater;
  std::printf("window-%s: click -> loop = %.1f ms (goal %.0f; first opening %.1f, later %.1f, worst run %.1f)\n", name, loop,
              FrameMs, f.firstLoop, loopLater, *std::max_element(f.loop.begin(), f.loop.end()));
  const double ratio = first ? f.firstLayer / f.firstRaw : raw > 0 ? settled / raw : -1.0;
  std::printf("window-%s: settled/raw = %.2f (goal %.1f)\n", name, ratio, Goal);
}


QStringList runChild(const QStringList& arguments, const char* tag) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForFinished(RUNNING_ON_VALGRIND ? -1 : 180000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "window_bench: the run %s in a process of its own failed (%s)\n", qPrintable(arguments.join(QLatin1Char(' '))),
                 child.exitStatus() == QProcess::NormalExit ? qPrintable(QStringLiteral("code %1").arg(child.exitCode())) : "crashed");
    return {};
  }
  for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
    if (line.startsWith(tag)) return QString::fromLatin1(line.mid(qstrlen(tag))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return {};
}



// The instructions of the run dumped as label by a child run under callgrind, or -1.
double countInstructions(const QStringList& arguments, const QString& label) {
  const QDir dir(workDir);
  for (const QString& old : dir.entryList({QStringLiteral("callgrind.out*")})) QFile::remove(dir.filePath(old));
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.setStandardOutputFile(QProcess::nullDevice());
  child.start(QStringLiteral("valgrind"), QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"),
                                                      QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("callgrind.out")),
                                                      QStringLiteral("--dump-line=no"), QCoreApplication::applicationFilePath()} +
                                              arguments + QStringList{QStringLiteral("--dump")});
  if (!child.waitForFinished(3600000)) return -1;
  const QByteArray desc = "desc: Trigger: Client Request: " + label.toUtf8() + '\n';
  for (const QString& name : dir.entryList({QStringLiteral("callgrind.out*")})) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = f.readAll();
    if (!text.contains(desc)) continue;
    // The dump's own events ("totals:"): its "summary:" line also held costs from outside the
    // timed part, more than twice the totals for some windows.
    for (const QByteArray& line : text.split('\n'))
      if (line.startsWith("totals:")) return line.mid(line.indexOf(':') + 1).trimmed().toDouble();
  }
  return -1;
}

// The first opening of a window, each side in a fresh process of this program: the layer side
// (--first) takes the road to it on a copy of the tree as made, every window on the way opened
// once, and times the click on it; the raw side (--first-raw) builds and paints the twins of the
// same road in the same order, and times the last.

}  // namespace windowbench
