// lexo-table info|dump FILE: describes a table file the programs wrote, or prints its records.
//
// Exit codes: 0 done, 1 the file is missing or not a readable table file, 2 its table has no
// declaration here, 3 the table layer met a fatal error opening it, 64 bad usage.
#include "platform/tables/FileManager.h"
#include "tools/inspect/TableInspector.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {
void printUsage(FILE* to) {
  std::fputs("usage: lexo-table info FILE\n"
             "       lexo-table dump FILE\n"
             "info: the table's label, prefix, stored and declared layout versions, keys, field\n"
             "      count, record size and record count.\n"
             "dump: every record in file order, one block per record, one \"Prefix:Field = value\"\n"
             "      line per field element and memo; texts in double quotes.\n"
             "The table is found from the file itself (a sealed file is the student register).\n",
             to);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // A look at a file that someone is writing waits a little, then says that it is locked.
  lexo::tables::FileManager::setLockWaitMilliseconds(2000);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--help"))) {
    printUsage(stdout);
    return lexo::inspect::ExitOk;
  }
  const bool info = args.size() == 2 && args[0] == QLatin1String("info");
  const bool dump = args.size() == 2 && args[0] == QLatin1String("dump");
  if ((!info && !dump) || args[1].isEmpty()) {
    printUsage(stderr);
    return lexo::inspect::ExitUsage;
  }
  QTextStream out(stdout);
  out.setEncoding(QStringConverter::Utf8);
  QString error;
  const int code = info ? lexo::inspect::printInfo(args[1], out, &error) : lexo::inspect::printDump(args[1], out, &error);
  out.flush();
  if (code != lexo::inspect::ExitOk) std::fprintf(stderr, "lexo-table: error: %s\n", error.toUtf8().constData());
  return code;
}
