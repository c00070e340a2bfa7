#include "Procedures.h"

#include "platform/process/ProgramEnd.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <list>

namespace lexo::procedures {

namespace {
QHash<QString, Factory>& registry() {
  static QHash<QString, Factory> r;
  return r;
}

// A started procedure owns its context; the procedure goes first, then its context.
struct Started {
  std::unique_ptr<Context> context;
  std::unique_ptr<WindowManager> procedure;
  ~Started() {
    procedure.reset();
    context.reset();
  }
};
// Never destroyed: a window left to the statics' end would be torn down after the libraries it
// lives on (an exit() from inside a window used to crash that way).  endAll frees them in time.
std::list<std::unique_ptr<Started>>& startedList() {
  static auto* l = new std::list<std::unique_ptr<Started>>;
  return *l;
}

int notDefined(Context& context, const QString& name) {
  ErrorStatus status = context.GlobalErrorStatus;
  status.message = name;
  GlobalErrors().throwMessage(msg::ProcedureNotDefined, status);
  context.GlobalResponse = RequestCancelled;
  return RequestCancelled;
}
}  // namespace

void define(const QString& name, Factory factory) { registry().insert(name.toLower(), std::move(factory)); }

bool isDefined(const QString& name) { return registry().contains(name.toLower()); }

void undefine(const QString& name) { registry().remove(name.toLower()); }

std::unique_ptr<WindowManager> make(Context& context, const QString& name) {
  const auto it = registry().constFind(name.toLower());
  return it == registry().constEnd() ? nullptr : (*it)(context);
}

int call(Context& caller, const QString& name) {
  // Code that goes on while the program ends calls nothing more.
  if (programEnd::endRequested()) {
    caller.GlobalResponse = RequestCancelled;
    return RequestCancelled;
  }
  std::unique_ptr<WindowManager> procedure = make(caller, name);
  if (!procedure) return notDefined(caller, name);
  const int response = procedure->Run();
  procedure.reset();
  caller.GlobalResponse = response;
  return response;
}

WindowManager* start(const QString& name) {
  if (programEnd::endRequested()) return nullptr;
  const auto it = registry().constFind(name.toLower());
  auto started = std::make_unique<Started>();
  started->context = std::make_unique<Context>();
  if (it == registry().constEnd()) {
    notDefined(*started->context, name);
    return nullptr;
  }
  started->procedure = (*it)(*started->context);
  WindowManager* procedure = started->procedure.get();
  Started* raw = started.get();
  startedList().push_back(std::move(started));
  QObject::connect(procedure, &WindowManager::closed, procedure, [raw, procedure] {
    if (!procedure->isStarted()) return;
    // Free it once the close has been handled everywhere.
    QTimer::singleShot(0, [raw] {
      startedList().remove_if([raw](const std::unique_ptr<Started>& s) { return s.get() == raw; });
    });
  }, Qt::SingleShotConnection);
  if (!procedure->runStarted()) {
    startedList().remove_if([raw](const std::unique_ptr<Started>& s) { return s.get() == raw; });
    return nullptr;
  }
  return procedure;
}

namespace {
// Innermost first; a window that refuses to close stays.
void closeWindows(const std::vector<QWidget*>& windows, size_t keep) {
  for (size_t i = windows.size(); i > keep; --i) {
    QPointer<QWidget> w = windows[i - 1];
    if (w && w->isVisible()) w->close();
  }
}
}  // namespace

void closeCalled(bool everything) {
  // Message boxes and dialogs run loops of their own: answered as cancelled.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
  for (const auto& s : startedList()) {
    if (!s->procedure || !s->procedure->window()) continue;
    const std::vector<QWidget*> windows = WindowManager::windowsOf(*s->context);
    // The started window is the outermost of its context.
    closeWindows(windows, windows.empty() || windows.front() != s->procedure->window() ? 0 : 1);
  }
  if (!everything) return;
  // Then the windows called on the other contexts: the frame (or the logon before it).
  for (const Context* context : WindowManager::contextsWithWindows()) {
    const bool started = std::any_of(startedList().begin(), startedList().end(),
                                     [context](const std::unique_ptr<Started>& s) { return s->context.get() == context; });
    if (!started) closeWindows(WindowManager::windowsOf(*context), 0);
  }
}

void endAll() {
  closeCalled();
  std::vector<QPointer<QWidget>> windows;
  for (const auto& s : startedList())
    if (s->procedure && s->procedure->window()) windows.emplace_back(s->procedure->window());
  // Not hidden rather than visible: a window shown inside the frame is not visible once the frame
  // has closed, and still has to close.
  for (const QPointer<QWidget>& w : windows)
    if (w && !w->isHidden()) w->close();
  // Each closed window runs its Kill and is freed from the event loop; bounded, as a window that
  // refuses to close (one waiting for a program it started) would keep the program alive.
  QElapsedTimer waited;
  waited.start();
  // A window whose own end called this one is left to that end: it is freed once its Kill has
  // returned, not from under it.
  const auto others = [](const std::unique_ptr<Started>& s) { return !s->procedure || !s->procedure->isEnding(); };
  const auto othersLeft = [&others] { return std::any_of(startedList().begin(), startedList().end(), others); };
  while (othersLeft() && waited.elapsed() < 3000) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // What is left is freed here; its destructor runs its Kill.
  startedList().remove_if(others);
}

std::vector<WindowManager*> running() {
  std::vector<WindowManager*> out;
  // Until it is freed, which is after its Kill has saved its position.
  for (const auto& s : startedList())
    if (s->procedure) out.push_back(s->procedure.get());
  return out;
}

}  // namespace lexo::procedures
