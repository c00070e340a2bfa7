// Compares two folders of window images made by `window_bench --shots DIR`, pixel by pixel.
//
// For every <procedure>.png of either folder it prints one line:
//   <procedure>: same
//   <procedure>: differs, 0.41 % of pixels (diff: <diff folder>/<procedure>.png)
//   <procedure>: size 800x600 against 820x600
//   <procedure>: only in <folder>
// The diff image is the "before" image greyed, with every differing pixel in full red, so a
// reader sees where the two differ.  Windows whose differences are expected (a clock shown, a
// random draw the bench cannot fix) are named with --expect and printed as "differs (expected)".
// The exit code is 0 when every window is the same or expected, 1 otherwise.
//
//   shots_compare BEFORE AFTER [--diff DIR] [--expect PROCEDURE]...   (diff DIR: AFTER/diff)
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace {

int usage() {
  std::fprintf(stderr, "usage: shots_compare BEFORE AFTER [--diff DIR] [--expect PROCEDURE]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Reading and writing PNG needs no window system.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList folders;
  QString diffDir;
  QSet<QString> expected;
  const QStringList args = app.arguments().mid(1);
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--diff") && i + 1 < args.size())
      diffDir = args[++i];
    else if (args[i] == QLatin1String("--expect") && i + 1 < args.size())
      expected.insert(args[++i]);
    else if (args[i].startsWith(QLatin1String("--")))
      return usage();
    else
      folders << args[i];
  }
  if (folders.size() != 2) return usage();
  const QDir before(folders[0]), after(folders[1]);
  if (!before.exists() || !after.exists()) {
    std::fprintf(stderr, "shots_compare: no folder %s\n", qPrintable(before.exists() ? folders[1] : folders[0]));
    return 2;
  }
  if (diffDir.isEmpty()) diffDir = after.filePath(QStringLiteral("diff"));

  QStringList names;
  for (const QDir& d : {before, after})
    for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.png")}, QDir::Files))
      if (!names.contains(f.completeBaseName())) names << f.completeBaseName();
  names.sort();

  int unexpected = 0, same = 0;
  for (const QString& name : names) {
    const QString file = name + QStringLiteral(".png");
    const QByteArray label = name.toLocal8Bit();
    if (!before.exists(file) || !after.exists(file)) {
      std::printf("%s: only in %s\n", label.constData(), qPrintable(before.exists(file) ? folders[0] : folders[1]));
      ++unexpected;
      continue;
    }
    const QImage a = QImage(before.filePath(file)).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(after.filePath(file)).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull()) {
      std::printf("%s: unreadable\n", label.constData());
      ++unexpected;
      continue;
    }
    const bool expect = expected.contains(name);
    if (a.size() != b.size()) {
      std::printf("%s: size %dx%d against %dx%d%s\n", label.constData(), a.width(), a.height(), b.width(), b.height(),
                  expect ? " (expected)" : "");
      if (!expect) ++unexpected;
      continue;
    }
    QImage diff(a.size(), QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      auto* pd = reinterpret_cast<QRgb*>(diff.scanLine(y));
      for (int x = 0; x < a.width(); ++x) {
        if (pa[x] != pb[x]) {
          ++differing;
          pd[x] = qRgb(255, 0, 0);
        } else {
          // The unchanged picture faded, so the red stands out on any theme.
          const int g = 160 + qGray(pa[x]) * 95 / 255;
          pd[x] = qRgb(g, g, g);
        }
      }
    }
    if (differing == 0) {
      std::printf("%s: same\n", label.constData());
      ++same;
      continue;
    }
    QDir().mkpath(diffDir);
    const QString diffFile = QDir(diffDir).filePath(file);
    diff.save(diffFile);
    std::printf("%s: differs, %.2f %% of pixels%s (diff: %s)\n", label.constData(),
                100.0 * double(differing) / double(qint64(a.width()) * a.height()), expect ? " (expected)" : "",
                qPrintable(diffFile));
    if (!expect) ++unexpected;
  }
  std::printf("shots: %d windows, %d same, %d differ unexpectedly\n", int(names.size()), same, unexpected);
  return unexpected == 0 ? 0 : 1;
}
