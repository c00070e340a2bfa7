// The logon window and its rules.
//
// LogonCheck holds the rules (user ID, password, failures, the master logon) apart from the
// widgets, so they can be driven without a window.  What must stay true:
// - only a user ID of digits (or the master ID) is looked up; anything else is "User ID not on
//   file", so no typed text ever reaches a file name; the typed text, leading zeros and all, is
//   the learner's user ID;
// - a new user ID takes back an earlier successful password check;
// - the fourth failure of any kind ends the program at once with a non-zero exit code and
//   without the shutdown steps (nothing is saved);
// - a register that holds no learner (the program started where no data tree is, and made an
//   empty one) is explained once, with the first refused user ID: where the data tree was looked
//   for and how to point the program at one.
#pragma once

#include "platform/context/Context.h"
#include "platform/window/WindowManager.h"

#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lexo::shell {

inline constexpr int LogonRefusedExitCode = 4;
// The notice that the student register holds no learner (a start where no data tree is).
inline constexpr int NoLearnerOnFileMessage = 170;

// The size in a JPEG file's frame header, read without the image plug-in (the logon keeps the
// picture's place before the picture is decoded); invalid for a file that is no JPEG, or whose
// head ends before its frame.
QSize jpegFrameSize(const QString& path);

class LogonCheck {
 public:
  explicit LogonCheck(Context& context) : context_(context) {}

  enum class IdOutcome { Master, Found, NotOnFile, Archived };
  enum class PasswordOutcome { Master, Accepted, Invalid };

  // The typed user ID, upper-cased as the window shows it after the check.
  IdOutcome checkUserId(QString& passId);
  PasswordOutcome checkPassword(const QString& passId, const QString& password);

  int failures() const { return count_; }
  // Counts one failure; true when it was the fourth (the program must end).
  bool countFailure();
  const QString& userShow() const { return userShow_; }

 private:
  bool readStudent(const QString& passId, QString& errorText);

  Context& context_;
  int count_ = 0;
  QString userShow_;
};

class Pass_Logon : public WindowManager {
  Q_OBJECT

 public:
  explicit Pass_Logon(Context& context);

  // How the program ends after the fourth failure; tests replace it to watch it happen.
  static void (*endProgram)(int exitCode);

 protected:
  QWidget* createWindow() override;
  void openTables() override;
  void takeOpened() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void acceptUserId();
  void acceptPassword();
  void showUser(bool visible);
  void showPicture(const QString& programPath);
  void showPictureAfterFirstPaint(const QString& programPath);
  void warn();
  void placeFocus(QWidget* control);
  void fail();
  void explainEmptyRegister();

  LogonCheck check_;
  bool emptyRegisterExplained_ = false;
  bool enterActsAsTab_ = true;
  bool busy_ = false;
  // Set when a check put the focus where the learner goes on typing; Enter then moves no further.
  bool focusPlaced_ = false;
  QString lastId_;
  QLineEdit* passId_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* userShow_ = nullptr;
  QLabel* image_ = nullptr;
  QLabel* string1_ = nullptr;
  QLabel* string2_ = nullptr;
  QLabel* prompt2_ = nullptr;
  QPushButton* ok_ = nullptr;
};

void registerPassLogon();

}  // namespace lexo::shell
