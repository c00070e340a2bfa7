/*
 * Registers three callbacks with the table layer for a wait on a locked file: one counts the wait
 * in, one shows a progress dialog and answers whether to go on, one counts the wait out. Nested
 * waits share one dialog, deleted when the count is back at zero.
 */
#include "LockWaitNotice.h"

#include "platform/tables/LockWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

namespace lexo::window {

namespace {
// A wait shorter than this shows nothing: most locks are gone within it.
constexpr int QuietMs = 300;

QPointer<QProgressDialog> notice;
int depth = 0;

void started(const QString&) { ++depth; }

bool waiting(const QString& file, int elapsedMs, int limitMs) {
  // Widgets need a QApplication; without one the wait just sleeps and goes on.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QThread::msleep(tables::LockSliceMs / 2);
    return true;
  }
  if (!notice && elapsedMs >= QuietMs) {
    notice = new QProgressDialog;
    notice->setObjectName(QStringLiteral("LockWaitNotice"));
    notice->setWindowTitle(QStringLiteral("File In Use"));
    notice->setCancelButtonText(QStringLiteral("&Cancel"));
    notice->setWindowModality(Qt::ApplicationModal);
    // Reaching the maximum would otherwise reset and hide the dialog while the wait goes on.
    notice->setAutoReset(false);
    notice->setAutoClose(false);
    notice->setMinimumDuration(0);
  }
  if (notice) {
    notice->setLabelText(
        QStringLiteral("Waiting for %1, which another user is writing.\nPress Cancel to stop waiting.").arg(file));
    notice->setRange(0, limitMs);
    notice->setValue(std::min(elapsedMs, limitMs));
    notice->show();
  }
  // Windows repaint and the notice's button works meanwhile.
  QElapsedTimer slice;
  slice.start();
  while (slice.elapsed() < tables::LockSliceMs / 2) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (notice && notice->wasCanceled()) return false;
    QThread::msleep(5);
  }
  return !(notice && notice->wasCanceled());
}

void ended() {
  // An inner wait ending takes the depth from 2 to 1 and leaves the dialog to the outer one.
  if (--depth > 0) return;
  depth = 0;
  delete notice;
}
}  // namespace

void installLockWaitNotice() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  tables::setLockWaitPresenter({started, waiting, ended});
}

}  // namespace lexo::window
