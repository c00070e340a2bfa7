// The test print server (scripts/test starts it: a private cupsd reached through CUPS_SERVER,
// its folder in LEXO_PRINT_DIR, the cups-pdf queues LexoPDF, the default, and LexoPDF2): what
// the print tests need to print through it and read back what arrived.
#pragma once

#include <QLockFile>
#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace lexo::test {

// Empty when the test print server answers with its queues, else why not.
QString printServerMissing();

// A job as the server finished it: its queue, number, name, pages and paper (from the server's
// page log), the document as the program sent it (kept in the spool) and the PDF its queue
// wrote of it.
struct PrintedJob {
  QString queue;
  int id = 0;
  QString name;
  int pages = 0;
  QString media;
  QString sent;
  QString pdf;
};

// Print tests take turns on the server (a lock in its folder), so the jobs that arrive while a
// turn is held are that test's own.
class PrintServerTurn {
 public:
  PrintServerTurn();
  // The next job finished since the turn began (or since the last one): waits for it at most
  // a minute; none when no job came.
  std::optional<PrintedJob> nextJob();

 private:
  std::unique_ptr<QLockFile> lock_;
  qint64 logRead_ = 0;
  std::map<QString, QSet<QString>> seen_;  // the PDFs each queue had written
};

// What every print test checks of a job it printed from a preview showing `pages` pages: it went
// to `queue` under `name`, holds those pages, the queue wrote its PDF, and the document sent is
// on `paper` (points) with `name` as its title; each page, read only as far as it lies on the
// paper, bears its number and the school's footer.  Returns the pages' texts so read, for the
// test's own checks.
QStringList expectPrintedJob(const PrintedJob& job, const QString& queue, const QString& name, int pages, QSize paper);

// Sets the program's printer up in "Print Setup" as the learner does: printer, paper and
// orientation chosen, OK pressed.  False when the dialog did not offer them.
bool setUpPrinterInDialog(const QString& printer, QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);

// The first page's size in points as pdfinfo's report gives it (empty when it gives none).
QSizeF pdfPageSize(const QString& pdfinfoReport);

// Paper sizes in PDF points (1/72 inch), as pdfinfo reports them.
QSize paperPoints(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);

}  // namespace lexo::test

// Fails a print test, with the reason, where the test print server is not there: print tests
// are never skipped.
#define LEXO_NEEDS_PRINT_SERVER()                                                  \
  do {                                                                             \
    const QString lexoPrintServerMissing = ::lexo::test::printServerMissing();     \
    if (!lexoPrintServerMissing.isEmpty()) FAIL() << lexoPrintServerMissing.toStdString(); \
  } while (0)
