#include "Procedures.h"

#include <QHash>
#include <QTimer>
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
std::list<std::unique_ptr<Started>>& startedList() {
  static std::list<std::unique_ptr<Started>> l;
  return l;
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

int call(Context& caller, const QString& name) {
  const auto it = registry().constFind(name.toLower());
  if (it == registry().constEnd()) return notDefined(caller, name);
  std::unique_ptr<WindowManager> procedure = (*it)(caller);
  const int response = procedure->Run();
  procedure.reset();
  caller.GlobalResponse = response;
  return response;
}

WindowManager* start(const QString& name) {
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

std::vector<WindowManager*> running() {
  std::vector<WindowManager*> out;
  // Until it is freed, which is after its Kill has saved its position.
  for (const auto& s : startedList())
    if (s->procedure) out.push_back(s->procedure.get());
  return out;
}

}  // namespace lexo::procedures
