// The frame of the learner's program: the start-up of the program's data, the logon, and the
// window that holds the program's lifetime.
//
// Init does all of the start-up before the frame is shown: fixed texts, the drive set-up, every
// table file name, then the logon on this same context; the leftovers of a killed run and the
// external programs are seen to once the logon window is on screen (at the latest when the logon
// ends).  A failed or
// cancelled logon makes Init refuse, so the frame never opens and nothing is saved.  Once open,
// the frame starts the hub and offers printer set-up, exit, password change, the program links
// and the about box; its status bar shows the date and time, refreshed every second.
#pragma once

#include "platform/window/WindowManager.h"

#include <QDateTime>
#include <QString>

class QLabel;
class QLineEdit;

namespace lexo::shell {

// The fixed mail settings of the program (server, sender, teacher).  No password is kept here: a
// school whose server wants a login sets it in the INI file's [Global] section with the rest.
struct MailConstants {
  static constexpr const char* From = "students@lexo-school.example.org";
  static constexpr const char* Server = "mail.lexo-school.example.org";
  static constexpr int Port = 25;
  static constexpr const char* Domain = "lexo-school.example.org";
  static constexpr const char* Teacher = "teacher@lexo-school.example.org";
};

// The start-up steps of the frame that set the program's data, apart from the window.
void setFixedTexts();
void setTableFileNames();
void readExternalPrograms(Context& context);
void setLearnerFilesAndMail();
// "Thursday, December 10, 2026" and "5:30PM".
QString statusDate(const QDateTime& now);
QString statusTime(const QDateTime& now);

class Main : public WindowManager {
  Q_OBJECT

 public:
  explicit Main(Context& context);
  int Init() override;
  // The frame's end ends every started window first (their forms before them, each running its
  // Kill), so the program ends with nothing left for static destruction.
  int Kill() override;

 protected:
  QWidget* createWindow() override;
  void openTables() override;
  void takeOpened() override;
  void takeTimer() override;
  bool takeCloseRequest() override;
  bool restoresPosition() const override { return true; }
  bool isProgramFrame() const override { return true; }

 private:
  void fillStatusBar();
  QLabel* dateZone_ = nullptr;
  QLabel* timeZone_ = nullptr;
  QLineEdit* homeShow_ = nullptr;
  QLineEdit* learnShow_ = nullptr;
  QLabel* thirdShow_ = nullptr;
};

void registerMain();

}  // namespace lexo::shell
