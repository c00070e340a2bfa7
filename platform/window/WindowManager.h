// The pattern every window procedure follows: Init, Ask, Kill, run as a call or as a start.
//
// Init names the procedure to the error manager, takes the request from the context, clears the
// request and response, opens the procedure's tables, builds its window, fits it to the screen
// (ScreenFit.h) and puts it where the INI file last saw it, kept inside the screen.  Ask shows the window and runs until it closes.  Kill closes the tables,
// saves the position under the procedure's name and gives the error manager its previous name
// back.  Run answers the response: 1 completed, 2 cancelled (also when nothing set it).
//
// Enter and Escape that no control used act on the window's buttons (WindowKeys.h).  A remembered
// size is applied only on a screen of the size it was saved on, so a small screen never shrinks
// the windows of a large one.
//
// A call (Procedures::call) runs Run in a nested event loop in the caller's context; the window
// is owned by the caller's window and holds it only, so started windows and the frame stay
// usable; a window without a caller is owned by the frame (WindowOwnership.h).  A start
// (Procedures::start) gives the procedure a new context of its own, shows the window and returns
// at once; the procedure and its context are freed when the window has closed.
//
// What must stay true:
// 1. The life cycle runs one way (Stage): Init once, then Ask, then Kill once, whatever stage Init
//    reached; Kill closes exactly the tables Init opened, newest first.
// 2. Once the window is closing or killed, no opening event, timer tick or window key reaches the
//    procedure.
// 3. A called window's Ask returns only once its window has closed; a started one's Kill runs when
//    its window has closed.
// 4. The window is on its context's window stack from Init until Kill, never after.
// 5. Only a place the learner chose is written to the INI file (ScreenFit.h says how places are
//    given).
// 6. What a window keeps for its end (atKill) runs once, first in Kill, while its tables are still
//    open; never from the destructor, where the parts that gave it are gone.
#pragma once

#include "platform/context/Context.h"
#include "platform/tables/FileManager.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

namespace lexo {

class ProgramTimer;

class WindowManager : public QObject {
  Q_OBJECT

 public:
  // A window placed by an arrangement of its program (tiled, cascaded) with this property set keeps
  // the placement it had before as its own: an arranged size is never written back.
  static constexpr const char* ArrangedProperty = "lexoArranged";

  WindowManager(Context& context, const QString& procedureName);
  ~WindowManager() override;

  int Run();
  // Init, then shows the window without waiting; Kill runs when it closes.  False when Init or
  // Ask refused (the procedure then already ran Kill, and no window stays behind).
  bool runStarted();

  virtual int Init();
  virtual int Ask();
  virtual int Kill();

  Context& context() { return context_; }
  const QString& procedureName() const { return procedureName_; }
  int request() const { return request_; }
  int response() const { return response_; }
  void setResponse(int response) { response_ = response; }
  QWidget* window() const { return window_; }
  bool isStarted() const { return started_; }
  // A started window whose Kill is running: it is freed after its Kill, never inside it (its Kill
  // may end every other window, as the frame's does).
  bool isEnding() const { return ending_; }

  // Closes the window (the window's own close event); Ask then returns.
  void post();
  // Work kept for the window's end (the table entries it noted missing while it was open, written
  // once it is done with them): runs first in Kill, tables still open, in the order given.
  void atKill(std::function<void()> work);
  // The window's timer in hundredths of a second; 0 stops it.
  void setTimer(int hundredths);
  int timer() const { return timerHundredths_; }

  // The window whose procedure runs innermost in this context (the parent of a call's window).
  static QWidget* activeWindowOf(Context& context);
  // Every window of the procedures running in this context, outermost first.
  static std::vector<QWidget*> windowsOf(const Context& context);
  // The contexts that have a procedure's window open.
  static std::vector<const Context*> contextsWithWindows();

 signals:
  void closed();

 protected:
  // Builds the procedure's window; called by Init.  The manager owns it.
  virtual QWidget* createWindow() = 0;
  // Opens the procedure's tables; each added relation is closed again by Kill.
  virtual void openTables() {}
  void addTable(tables::RelationManager& relation);
  // The window's opening event (after it is shown), its timer, and a close about to happen.
  virtual void takeOpened() {}
  virtual void takeTimer() {}
  // False keeps the window open.
  virtual bool takeCloseRequest() { return true; }
  // Windows that keep no position (the frame is maximised instead) return false.
  virtual bool restoresPosition() const { return true; }
  // The program's frame: every window without a caller is owned by it (WindowOwnership.h).
  virtual bool isProgramFrame() const { return false; }
  // A window that fills the frame's client area without a border of its own (the hub) instead of
  // being a window beside it; a top-level window as usual when the program has no frame.
  virtual bool fillsProgramFrame() const { return false; }
  // Escape that no control used presses the window's Cancel or Close, else closes it (WindowKeys.h).
  virtual bool closesOnEscape() const { return !isProgramFrame() && !fillsProgramFrame(); }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restorePosition();
  void savePosition();
  void finishStarted();

  Context& context_;
  QString procedureName_;
  QString previousProcedure_;
  int request_ = 0;
  int response_ = 0;
  // The life cycle, in this order; a stage is never left for an earlier one.  Init may stop at
  // TablesOpen (no window could be built); a window's close moves it to Closing, Kill to Killed.
  enum class Stage { Built, TablesOpen, WindowOpen, Closing, Killed };
  Stage stage_ = Stage::Built;
  // How it runs (set before Init, never changed after): started in a context of its own, or called.
  bool started_ = false;
  // Where its window shows (decided by Init): inside the program's frame (the hub) or on its own.
  bool inFrame_ = false;
  bool ending_ = false;
  std::vector<tables::RelationManager*> tables_;
  std::vector<std::function<void()>> atKill_;
  QPointer<QWidget> window_;
  QPointer<QWidget> callerWindow_;
  QEventLoop* loop_ = nullptr;
  ProgramTimer* timerObject_ = nullptr;
  int timerHundredths_ = 0;
};

}  // namespace lexo
