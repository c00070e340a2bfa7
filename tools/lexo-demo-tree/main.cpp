// lexo-demo-tree DIR: writes a complete demo data tree into DIR for the program to start in.
//
// Exit codes: 0 the tree is ready, 1 a folder or table could not be written, 64 bad usage.
#include "tools/demo/DemoTree.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 64;

void printUsage(FILE* to) {
  std::fputs("usage: lexo-demo-tree DIR\n"
             "Creates (or completes) a demo data tree in DIR: ProgPath.cfg, the student register\n"
             "ZVQ_Main/UStu.dat with the demo learner 7 (password abc123), ZVQ_Main/WaloMain.fil,\n"
             "ZVQ_Main/LexoMain/MultiMes.tps and every data folder.  Start the program in DIR.\n"
             "Running it again adds nothing twice: records already there are kept as they are.\n",
             to);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--help"))) {
    printUsage(stdout);
    return 0;
  }
  if (args.size() != 1 || args[0].isEmpty()) {
    printUsage(stderr);
    return ExitUsage;
  }
  QString error;
  if (!lexo::demo::createDemoTree(args[0], &error)) {
    std::fprintf(stderr, "lexo-demo-tree: error: %s\n", error.toUtf8().constData());
    return ExitFailed;
  }
  std::printf("lexo-demo-tree: demo data tree ready in %s\n",
              QDir::toNativeSeparators(QDir(args[0]).absolutePath()).toUtf8().constData());
  return 0;
}
