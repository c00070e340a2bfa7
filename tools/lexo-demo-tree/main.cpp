// lexo-demo-tree [--dictionary N] [--no-sounds] DIR: writes a complete demo data tree, its demo
// course included, into DIR for the program to start in.
//
// Exit codes: 0 the tree is ready, 1 a folder or table could not be written, 64 bad usage.
#include "tools/demo/DemoTree.h"

#include <QGuiApplication>
#include <QDir>
#include <cstdio>

namespace {
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 64;

void printUsage(FILE* to) {
  std::fputs("usage: lexo-demo-tree [--dictionary N] [--no-sounds] DIR\n"
             "Creates (or completes) a demo data tree in DIR: ProgPath.cfg, the student register\n"
             "ZVQ_Main/UStu.dat with the demo learner 7 (password abc123), ZVQ_Main/WaloMain.fil,\n"
             "ZVQ_Main/LexoMain/MultiMes.tps and every data folder.  Start the program in DIR.\n"
             "It also writes the demo course: a book of three lessons with their texts, word lists,\n"
             "exercises, pictures and sounds, and a course dictionary of 300 and more entries.\n"
             "  --dictionary N   make the dictionary N entries large (numbered practice entries\n"
             "                   fill it up; for size benchmarks)\n"
             "  --no-sounds      write no spoken sounds (quicker; tables and pictures as usual)\n"
             "Running it again adds nothing twice: records already there are kept as they are.\n",
             to);
}
}  // namespace

int main(int argc, char** argv) {
  // The pictures are drawn with fonts, which need a GUI application; the tool shows no window,
  // so it runs on the offscreen platform and needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--help"))) {
    printUsage(stdout);
    return 0;
  }
  lexo::demo::CourseOptions course;
  QStringList rest = args;
  while (!rest.isEmpty() && rest[0].startsWith(QLatin1String("--"))) {
    if (rest[0] == QLatin1String("--no-sounds")) {
      course.sounds = false;
      rest = rest.mid(1);
    } else if (rest[0] == QLatin1String("--dictionary") && rest.size() >= 2) {
      bool ok = false;
      course.dictionaryEntries = rest[1].toInt(&ok);
      if (!ok || course.dictionaryEntries < 0) {
        std::fprintf(stderr, "lexo-demo-tree: error: --dictionary needs a number of entries\n");
        return ExitUsage;
      }
      rest = rest.mid(2);
    } else {
      break;
    }
  }
  if (rest.size() != 1 || rest[0].isEmpty() || rest[0].startsWith(QLatin1String("--"))) {
    printUsage(stderr);
    return ExitUsage;
  }
  QString error;
  if (!lexo::demo::createDemoTree(rest[0], course, &error)) {
    std::fprintf(stderr, "lexo-demo-tree: error: %s\n", error.toUtf8().constData());
    return ExitFailed;
  }
  std::printf("lexo-demo-tree: demo data tree ready in %s\n",
              QDir::toNativeSeparators(QDir(rest[0]).absolutePath()).toUtf8().constData());
  return 0;
}
