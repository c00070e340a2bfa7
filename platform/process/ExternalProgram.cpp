#include "ExternalProgram.h"

#include "platform/paths/DataPaths.h"

#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace lexo::external {

namespace {
int waitingCount = 0;
}

QString localArgument(const QString& programPathOfFile) {
  const paths::Resolved resolved = paths::resolve(programPathOfFile);
  return resolved.ok() ? resolved.localPath : QString();
}

bool isWaiting() { return waitingCount > 0; }

Outcome runAndWait(const QString& program, const QString& programPathOfFile, QWidget* waiting, ErrorStatus status) {
  status.file = programPathOfFile;
  status.message = program.trimmed();
  if (program.trimmed().isEmpty()) {
    GlobalErrors().throwMessage(msg::NoExternalProgram, status);
    return Outcome::NoProgram;
  }
  const paths::Resolved file = paths::resolve(programPathOfFile);
  if (!file.ok()) {
    status.errorText = file.error;
    GlobalErrors().throwMessage(msg::PathRefused, status);
    return Outcome::FileRefused;
  }

  QProcess process;
  process.setProgram(program.trimmed());
  process.setArguments({file.localPath});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  QEventLoop loop;
  bool failedToStart = false;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    failedToStart = true;
    loop.quit();
  });

  QPointer<QWidget> asking = waiting;
  const bool wasEnabled = asking && asking->isEnabled();
  if (asking) asking->setEnabled(false);
  ++waitingCount;
  process.start();
  if (!failedToStart && process.state() != QProcess::NotRunning) loop.exec();
  --waitingCount;
  if (asking && wasEnabled) asking->setEnabled(true);

  if (failedToStart) {
    status.errorText = process.errorString();
    GlobalErrors().throwMessage(msg::ExternalProgramFailed, status);
    return Outcome::NotStarted;
  }
  return Outcome::Finished;
}

}  // namespace lexo::external
