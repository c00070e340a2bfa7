// The one error manager of the program: every table and field failure is shown through it.
//
// Messages are numbered; each has a title, a text with %File, %Field, %Message, %ErrorText and a
// level.  A notify message is shown with an OK button and the caller goes on with a failure.  A
// fatal message gets "  Press OK to end this application" and the program then ends with a
// non-zero exit code.  Each context keeps its own ErrorStatus (what is being worked on); the
// manager itself is shared.  Every shown message is also kept in a history, which lets a test
// or a support person read what the learner saw.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace lexo {

// Severity levels; the numbers are the answers procedures compare against.
enum Level : int {
  LevelBenign = 0,
  LevelUser = 1,
  LevelProgram = 2,
  LevelFatal = 3,
  LevelCancel = 4,
  LevelNotify = 5,
};

// What the current context is working on, substituted into a message.
struct ErrorStatus {
  QString procedure;  // the procedure that owns the window
  QString file;       // %File: shown as the file's path on this machine
  QString field;      // %Field
  QString message;    // %Message
  QString errorText;  // %ErrorText
};

namespace msg {
enum : int {
  AccessDenied = 2,
  FileCreationError = 12,
  DuplicateKey = 15,
  ValueError = 17,
  RangeError = 18,
  FileAccessError = 26,
  KeyNotBuilt = 29,
  InvalidKey = 30,
  FileUsageError = 42,
  // Failures of a record write or read that the table layer reports itself.
  InsertFailed = 101,
  UpdateFailed = 102,
  DeleteFailed = 103,
  ReadFailed = 104,
  PathRefused = 105,
  // The window layer's own messages.
  DeleteRefused = 14,
  InsertRefused = 23,
  ProcedureNotDefined = 106,
  // An external program (video player, slide show) that is not set up or did not start.
  NoExternalProgram = 107,
  ExternalProgramFailed = 108,
  // The sound library's.
  RecordingNotStarted = 109,
  // A page or file to be opened for the learner that is not there.
  PageNotFound = 110,
  // A form's record that was written by someone else after the form read it.
  RecordChanged = 111,
  // A form's record that someone else removed after the form read it.
  RecordRemoved = 115,
};
}  // namespace msg

struct ShownMessage {
  int id = 0;
  int level = LevelBenign;
  QString title;
  QString text;  // with the placeholders filled, and the fatal suffix when fatal
  QString procedure;
};

class ErrorManager {
 public:
  static ErrorManager& instance();

  // Shows message id with the values of status; returns the message's level.  A fatal message
  // ends the program after it has been acknowledged.
  int throwMessage(int id, const ErrorStatus& status);
  // Registers or replaces a message (the shell adds its own numbered messages).
  void define(int id, const QString& title, const QString& text, int level);
  QString titleOf(int id) const;

  const std::vector<ShownMessage>& history() const { return history_; }
  void clearHistory() { history_.clear(); }

  // Exit code of the process after a fatal message.
  static constexpr int FatalExitCode = 3;

  // What shows a message.  The default shows a real message box when a widget application runs
  // and writes to standard error otherwise.
  using Presenter = std::function<void(const ShownMessage&)>;
  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // What ends the program after a fatal message has been acknowledged; the default exits with
  // FatalExitCode.  Tests that feed the layer bad files on purpose note the end and go on; the
  // caller of a fatal message then sees the failure it reported.
  using FatalEnd = std::function<void(int exitCode)>;
  void setFatalEnd(FatalEnd end) { fatalEnd_ = std::move(end); }
  static void showMessageBox(const ShownMessage& shown);

 private:
  ErrorManager();
  struct Entry {
    int id;
    QString title;
    QString text;
    int level;
  };
  const Entry* find(int id) const;
  std::vector<Entry> entries_;
  std::vector<ShownMessage> history_;
  Presenter presenter_;
  FatalEnd fatalEnd_;
};

inline ErrorManager& GlobalErrors() { return ErrorManager::instance(); }

}  // namespace lexo
