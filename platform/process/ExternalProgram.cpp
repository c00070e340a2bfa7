/*
 * Starts outside programs directly, either holding the caller in a nested event loop until the
 * program ends or leaving a heap-held process to report a bad end later. The waiting path checks
 * the command, then the resolved path, then that the file exists; the first check to fail throws
 * its message and nothing is started. Both paths log the system's words for a failed start and
 * give the learner the same plain reason.
 */
#include "ExternalProgram.h"

#include "platform/paths/DataPaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace lexo::external {

namespace {
// A count, not a flag: the nested loop lets a second wait begin inside the first, so it goes 1, 2,
// 1, 0 and isWaiting() holds until the outer wait is done.
int waitingCount = 0;

// Why a program did not start or ended badly, in the learner's words: the system's own words
// name the program's path and the call that failed ("execve: No such file or directory"), and
// what a program writes to its error output names its own path ("/usr/bin/xdg-open: ...").
// Those stay in the log.
QString notStarted(const QString& program, const QString& systemWords) {
  qWarning().noquote() << program << "did not start:" << systemWords;
  return QStringLiteral("it is not installed on this computer, or may not be run");
}

QString endedBadly(const QString& program, int code, const QString& itsWords) {
  qWarning().noquote() << program << "ended with code" << code << (itsWords.isEmpty() ? QString() : QStringLiteral(": ") + itsWords);
  return QStringLiteral("it stopped with an error before it could show the file");
}
}  // namespace

QString localArgument(const QString& programPathOfFile) {
  const paths::Resolved resolved = paths::resolve(programPathOfFile);
  return resolved.ok() ? resolved.localPath : QString();
}

bool isWaiting() { return waitingCount > 0; }

QStringList splitCommandLine(const QString& commandLine) {
  const QString line = commandLine.trimmed();
  const QFileInfo whole(line);
  // Tested before splitting, so /opt/My Player/play stays one item when it is an executable file
  // instead of becoming /opt/My and Player/play.
  if (whole.isFile() && whole.isExecutable()) return {line};
  QStringList parts = QProcess::splitCommand(line);
  // A blank line still gives one item, so runAndWait can take the first without checking.
  if (parts.isEmpty()) parts << line;
  return parts;
}

bool startWatched(const QString& program, const QStringList& arguments, ErrorStatus status) {
  // Owned by the application, so it outlives this call; the finished handler frees it.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(program);
  process->setArguments(arguments);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  if (status.message.isEmpty()) status.message = QLatin1String(LinkedProgram);
  const auto tell = [status](const QString& why) {
    ErrorStatus told = status;
    told.errorText = why;
    GlobalErrors().throwMessage(msg::ExternalProgramFailed, told);
  };
  QObject::connect(process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus exit) {
    process->deleteLater();
    if (exit == QProcess::NormalExit && code == 0) return;
    // Splitting empty output still gives one empty item, so last() is valid when the program wrote
    // nothing.
    const QStringList said = QString::fromLocal8Bit(process->readAllStandardError()).trimmed().split(QLatin1Char('\n'));
    tell(endedBadly(process->program(), code, said.last().trimmed()));
  });
  process->start();
  if (!process->waitForStarted()) {
    const QString why = notStarted(program, process->errorString());
    // Deleting a process that is still starting kills it and may emit finished; disconnected
    // first, the learner is told once.
    process->disconnect();
    delete process;
    tell(why);
    return false;
  }
  return true;
}

Outcome runAndWait(const QString& program, const QString& programPathOfFile, QWidget* waiting, ErrorStatus status) {
  status.file = programPathOfFile;
  // The learner is told what did not happen to the film, not the player's path.
  status.message = QLatin1String(LinkedProgram);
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
  if (!QFileInfo::exists(file.localPath)) {
    GlobalErrors().define(MediaFileNotFoundMessage, QStringLiteral("File Not Found"),
                          QStringLiteral("The file %File is not there, so it cannot be shown.  It may not have "
                                         "been installed."),
                          LevelNotify);
    GlobalErrors().throwMessage(MediaFileNotFoundMessage, status);
    return Outcome::FileMissing;
  }

  QStringList command = splitCommandLine(program);
  QProcess process;
  process.setProgram(command.takeFirst());
  process.setArguments(command << file.localPath);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  QEventLoop loop;
  bool failedToStart = false;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    // A crash after the start also emits finished, which ends the loop.
    if (error != QProcess::FailedToStart) return;
    failedToStart = true;
    loop.quit();
  });

  QPointer<QWidget> asking = waiting;
  // A window that was already disabled, as by an outer wait, stays so; the QPointer covers one
  // destroyed while the loop runs.
  const bool wasEnabled = asking && asking->isEnabled();
  if (asking) asking->setEnabled(false);
  ++waitingCount;
  process.start();
  // A start can fail inside start() itself, when quit() has no running loop to end; entering the
  // loop then would wait forever.
  if (!failedToStart && process.state() != QProcess::NotRunning) loop.exec();
  --waitingCount;
  if (asking && wasEnabled) asking->setEnabled(true);

  if (failedToStart) {
    status.errorText = notStarted(process.program(), process.errorString());
    GlobalErrors().throwMessage(msg::ExternalProgramFailed, status);
    return Outcome::NotStarted;
  }
  return Outcome::Finished;
}

}  // namespace lexo::external
