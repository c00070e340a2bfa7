/*
 * Follows a print job from the setup dialog to the PDF its queue writes. The server's folder comes
 * from the environment, and printServerMissing checks it before a test relies on it. A
 * PrintServerTurn must be made before the job is sent: its constructor notes how far the page log
 * and the queues' folders have got, and nextJob reports what was added since. The job it returns
 * carries the path of the spooled document, which expectPrintedJob reads with pdfinfo and
 * pdftotext.
 */
#include "PrintServer.h"
#include "TestSupport.h"

#include "platform/report/ProgramPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace lexo::test {

namespace {

QString serverDir() { return qEnvironmentVariable("LEXO_PRINT_DIR"); }
QString pageLog() { return serverDir() + QStringLiteral("/log/page_log"); }
QString queueDir(const QString& queue) { return serverDir() + QStringLiteral("/out/") + queue; }

// File names without their folder, as a set, so that a later listing minus an earlier one leaves
// the new files. A folder that is not there gives an empty set.
QSet<QString> pdfsIn(const QString& queue) {
  const QStringList names = QDir(queueDir(queue)).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  return QSet<QString>(names.begin(), names.end());
}

}  // namespace

// Asks in the order that gives the most useful reason: a start failure reported through the
// environment, then unset variables, then a server that lacks one of the two queues.
QString printServerMissing() {
  if (const QString why = qEnvironmentVariable("LEXO_PRINT_SERVER_MISSING"); !why.isEmpty())
    return QStringLiteral("the test print server did not start: ") + why;
  if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || serverDir().isEmpty())
    return QStringLiteral("no test print server (scripts/test starts one and sets CUPS_SERVER and LEXO_PRINT_DIR)");
  QStringList names;
  for (const report::PrinterChoice& p : report::printers()) names << p.name;
  for (const char* queue : {"LexoPDF", "LexoPDF2"})
    if (!names.contains(QLatin1String(queue)))
      return QStringLiteral("the test print server has no queue %1 (it has: %2)").arg(QLatin1String(queue), names.join(QStringLiteral(", ")));
  return {};
}

PrintServerTurn::PrintServerTurn() : lock_(std::make_unique<QLockFile>(serverDir() + QStringLiteral("/tests.lock"))) {
  // Zero switches off expiry by age. With QLockFile's default of 30 seconds, a waiting test could
  // take the lock from a holder whose job is still printing.
  lock_->setStaleLockTime(0);
  lock_->lock();
  // Measured after the lock is held, since another test's jobs may still add lines and PDFs before
  // that. A log not yet written has size 0, so reading starts at its beginning.
  logRead_ = QFileInfo(pageLog()).size();
  for (const char* queue : {"LexoPDF", "LexoPDF2"}) seen_[QLatin1String(queue)] = pdfsIn(QLatin1String(queue));
}

std::optional<PrintedJob> PrintServerTurn::nextJob() {
  std::optional<PrintedJob> job;
  // The page log gets a job's "total" line when the job has finished.  Its fields: queue, user,
  // job number, [date zone], "total", pages, billing, host, then the job's name, paper and sides.
  (void)QTest::qWaitFor([&] {
    QFile log(pageLog());
    // A log that cannot be opened or positioned yet counts as no job so far, and the wait tries
    // again.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(logRead_)) return false;
    while (!log.atEnd()) {
      const QByteArray raw = log.readLine();
      // A line without its newline is still being written. logRead_ stays at its start, so the
      // next try reads it whole.
      if (!raw.endsWith('\n')) return false;
      logRead_ += raw.size();
      const QStringList f = QString::fromUtf8(raw).trimmed().split(QLatin1Char(' '));
      // Nine fields stand before the job's name and two after it, so a one-word name gives the
      // minimum of 12. Lines that fail the test are already counted in logRead_ and are not read
      // again.
      if (f.size() < 12 || f[5] != QLatin1String("total")) continue;
      // The name may hold spaces and was split with the rest. With 14 fields, mid(9, 3) joins
      // fields 9 to 11 again, and fields 12 and 13 are the paper and the sides.
      job = PrintedJob{f[0], f[2].toInt(), f.mid(9, f.size() - 11).join(QLatin1Char(' ')), f[6].toInt(), f[f.size() - 2], {}, {}};
      // The spool file bears the job number padded to five digits: job 7 is d00007-001.
      job->sent = serverDir() + QStringLiteral("/spool/d%1-001").arg(job->id, 5, 10, QLatin1Char('0'));
      return true;
    }
    return false;
  }, 60000);
  if (!job) return job;
  // The queue's PDF: the one file it has written since.
  (void)QTest::qWaitFor([&] { return !(pdfsIn(job->queue) - seen_[job->queue]).isEmpty(); }, 10000);
  const QSet<QString> added = pdfsIn(job->queue) - seen_[job->queue];
  // With no new file, or more than one, the job's PDF cannot be told, so the path stays empty and
  // expectPrintedJob reports it.
  if (added.size() == 1) job->pdf = queueDir(job->queue) + QLatin1Char('/') + *added.begin();
  // New files count as seen even when their job was unclear, so they are not taken for the next
  // job's.
  seen_[job->queue] += added;
  return job;
}

// The dialog holds up this function while it is open, so a timer running in the dialog's event
// loop makes the choices. It is started before the dialog opens and stops when the function is
// left.
bool setUpPrinterInDialog(const QString& printer, QPageSize::PageSizeId paper, QPageLayout::Orientation orientation) {
  bool offered = false, seen = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The timer goes on firing while the dialog closes, so seen lets the choices be made once.
    // Clicks wait until the window is exposed.
    if (seen || !dialog || dialog->objectName() != QLatin1String("PrintSetupDialog") || !dialog->windowHandle() ||
        !dialog->windowHandle()->isExposed())
      return;
    seen = true;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("PrinterName"));
    auto* papers = dialog->findChild<QComboBox*>(QStringLiteral("PaperSize"));
    const int p = printers->findData(printer);
    if (p >= 0) printers->setCurrentIndex(p);
    const int s = papers->findData(int(paper));
    if (s >= 0) papers->setCurrentIndex(s);
    auto* radio = dialog->findChild<QRadioButton*>(orientation == QPageLayout::Landscape ? QStringLiteral("Landscape")
                                                                                        : QStringLiteral("Portrait"));
    // Clicks near the left edge, on the button's circle, because the middle of a wide radio button
    // can lie outside the part that takes clicks.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    offered = p >= 0 && s >= 0 && radio->isChecked();
    // OK is pressed even when a choice was not offered. Otherwise the dialog would stay open and
    // printSetup would not return; offered carries the failure to the result.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
  });
  poll.start();
  const bool accepted = report::printSetup(nullptr);
  return seen && offered && accepted;
}

// A report line "Page size: 595.32 x 841.92 pts" gives the size 595.32 by 841.92.
QSizeF pdfPageSize(const QString& report) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(report);
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// A4 is 595 x 842 upright and 842 x 595 in landscape.
QSize paperPoints(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation) {
  const QSize points = QPageSize(paper).sizePoints();
  return orientation == QPageLayout::Landscape ? points.transposed() : points;
}

// Uses EXPECT checks, so one mismatch does not hide the others and the texts are still returned.
QStringList expectPrintedJob(const PrintedJob& job, const QString& queue, const QString& name, int pages, QSize paper) {
  EXPECT_EQ(job.queue, queue);
  EXPECT_EQ(job.name, name);
  EXPECT_EQ(job.pages, pages);
  EXPECT_TRUE(QFile::exists(job.pdf)) << "the queue wrote no PDF";
  const QString info = toolOutput(QStringLiteral("pdfinfo"), {job.sent});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
  const QSizeF sent = pdfPageSize(info);
  // The expected paper is in whole points while the PDF may hold fractions, hence the tolerance of
  // one point.
  EXPECT_NEAR(sent.width(), paper.width(), 1) << info.toStdString();
  EXPECT_NEAR(sent.height(), paper.height(), 1) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+%1\\n").arg(QRegularExpression::escape(name)))))
      << info.toStdString();
  QStringList texts;
  for (int n = 1; n <= pages; ++n) {
    // Only what lies on the paper: a footer or line drawn off it would be missing.
    const QString page = toolOutput(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                     QString::number(n), QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                                     QStringLiteral("0"), QStringLiteral("-W"), QString::number(paper.width()),
                                     QStringLiteral("-H"), QString::number(paper.height()), job.sent, QStringLiteral("-")});
    // The word boundary keeps "Page 12" from passing as page 1.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Page\\s+%1\\b").arg(n)))) << page.toStdString();
    EXPECT_TRUE(page.contains(QLatin1String("Demo Language School"))) << page.toStdString();
    texts << page;
  }
  return texts;
}

}  // namespace lexo::test
