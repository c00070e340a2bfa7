// The program's own modules (sound devices, PDF document information, mail transport, table
// encryption): loaded on first use, so the program starts without the libraries behind them.
//
// What must stay true: a module that cannot be had is explained so a person can put it right:
// the log names the module's file and every folder it was looked for in, or, where the file is
// there but does not load, the loader's own reason; the reason a ModuleEntry gives (which the
// learner reads) names only the missing part, never a path.
#pragma once

#include <QDebug>
#include <QFunctionPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>

namespace lexo {

// The module's file name on this system ("lexo_crypto.so" for "lexo_crypto").
QString programModuleFile(const QString& name);
// The folders a module is looked for in, in order: the program's own folder (the build), then
// the installed library folder relative to it.
QStringList programModuleFolders();

// The entry `symbol` of the module `name`, from the first of programModuleFolders() that holds
// it. Null, with the reason in `error`, when it cannot be loaded.
QFunctionPointer resolveProgramModule(const QString& name, const char* symbol, QString* error = nullptr);

// One entry of a program module, the one way every module is loaded: declared where it is used
// (`const ModuleEntry<SendFn> sendMail{"lexo_smtp", "lexoSendMail", "mail"};`), looked up on its
// first use from any thread, and kept for the run.  A module that could not be loaded stays
// unloaded, and every use gets the same reason: "the mail module could not be loaded: ...".
template <typename Entry>
class ModuleEntry {
 public:
  constexpr ModuleEntry(const char* module, const char* symbol, const char* what)
      : module_(module), symbol_(symbol), what_(what) {}

  // The entry, or null with the reason in `why`.
  Entry get(QString* why = nullptr) const {
    looked_.store(true, std::memory_order_relaxed);
    std::call_once(once_, [this] {
      QString error;
      entry_ = reinterpret_cast<Entry>(resolveProgramModule(QString::fromLatin1(module_), symbol_, &error));
      if (!entry_) {
        // The module's file and the folders searched are for whoever mends the installation: they
        // go to the log, the reason said to the learner names what is missing.
        qWarning().noquote() << "the" << what_ << "module could not be loaded:" << error;
        why_ = QStringLiteral("the %1 module could not be loaded: it is missing or damaged, and installing the program again mends it")
                   .arg(QLatin1String(what_));
      }
    });
    if (!entry_ && why) *why = why_;
    return entry_;
  }
  // Whether a use has asked for it yet (nothing is loaded by asking this).
  bool looked() const { return looked_.load(std::memory_order_relaxed); }

 private:
  const char* module_;
  const char* symbol_;
  const char* what_;
  mutable std::atomic<bool> looked_{false};
  mutable std::once_flag once_;
  mutable Entry entry_ = nullptr;
  mutable QString why_;
};

}  // namespace lexo
