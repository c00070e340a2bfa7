/*
 * Holds the numbered messages and turns a reported failure into what the learner reads.
 * throwMessage() looks the number up, fills the placeholders from the caller's status, records the
 * result and hands it to the presenter, or to showMessageBox() when none is set. Only a fatal
 * level goes on to end the program; otherwise the returned level is the caller's answer. The
 * built-in messages are registered when the manager is first used, and define() can add to them or
 * replace them later.
 */
#include "GlobalErrors.h"

#include "platform/paths/DataPaths.h"
#include "platform/process/ProgramEnd.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace lexo {

ErrorManager& ErrorManager::instance() {
  static ErrorManager manager;
  return manager;
}

// The level given here decides the outcome: LevelFatal entries end the program once shown, while
// LevelNotify and LevelProgram ones just return to the caller. A text can use the four
// placeholders that throwMessage() replaces; anything else is shown as written.
ErrorManager::ErrorManager() {
  define(msg::ValueError, "Value Error", "The value of %Field must be in the list : %Message.", LevelNotify);
  define(msg::RangeError, "Range Error", "The value of %Field must be in range %Message.", LevelNotify);
  define(msg::AccessDenied, "Access Denied", "Could not get write access to %File so trying read-only.", LevelNotify);
  define(msg::FileCreationError, "File Creation Error", "Error: (%ErrorText) creating %File.", LevelFatal);
  define(msg::FileAccessError, "File Access Error", "File %File could not be opened.  Error: %ErrorText.", LevelFatal);
  define(msg::InvalidKey, "Invalid Key", "%File key file is invalid. Key must be rebuilt.", LevelNotify);
  define(msg::KeyNotBuilt, "Key was not built", "Error: (%ErrorText) repairing key for %File.", LevelFatal);
  define(msg::FileUsageError, "File Usage Error", "Attempt to use file (%File) before it was opened", LevelProgram);
  define(msg::DuplicateKey, "Duplicate Key Error", "Adding this record creates a duplicate entry for the key: %Message", LevelNotify);
  define(msg::InsertFailed, "Record Insert Error", "A new record could not be added to %File.  Error: %ErrorText.", LevelNotify);
  define(msg::UpdateFailed, "Record Update Error", "The record could not be changed in %File.  Error: %ErrorText.", LevelNotify);
  define(msg::DeleteFailed, "Record Delete Error", "The record could not be deleted from %File.  Error: %ErrorText.", LevelNotify);
  define(msg::ReadFailed, "Record Retrieval Error", "A record of %File could not be read.  Error: %ErrorText.", LevelNotify);
  define(msg::InsertRefused, "Invalid Request", "This form cannot be used to insert a record", LevelNotify);
  define(msg::DeleteRefused, "Invalid Request", "This form cannot be used to delete a record", LevelNotify);
  define(msg::ProcedureNotDefined, "Procedure not defined", "The Procedure %Message has not been defined.", LevelNotify);
  define(msg::NoExternalProgram, "No Program Set Up",
         "No program is set up to open %File, so nothing was started.  The program links name it.", LevelNotify);
  define(msg::ExternalProgramFailed, "Program Not Started",
         "%File could not be shown: the %Message did not start.  Error: %ErrorText.", LevelNotify);
  define(msg::RecordingNotStarted, "Recording Error",
         "The recording could not be started: %ErrorText.  Nothing is being recorded into %File.", LevelNotify);
  define(msg::RecordChanged, "Record Changed",
         "This record of %File was changed elsewhere since it was shown here, so it was not saved.  What you "
         "typed is still in the form: OK saves it over the other change, Cancel keeps that change.", LevelNotify);
  define(msg::RecordRemoved, "Record Changed",
         "This record of %File was removed elsewhere since it was shown here, so nothing was saved.", LevelNotify);
  define(msg::PageNotFound, "Page Not Found", "The page %File was not found, so nothing was opened.", LevelNotify);
  define(msg::PathRefused, "File Name Error", "The file name %File leaves the data folder and was not used.", LevelNotify);
}

// Ids stay unique because a known one is overwritten in its place, so find() can stop at the first
// match.
void ErrorManager::define(int id, const QString& title, const QString& text, int level) {
  for (Entry& e : entries_)
    if (e.id == id) {
      e = Entry{id, title, text, level};
      return;
    }
  entries_.push_back(Entry{id, title, text, level});
}

// The pointer goes into entries_, so a define() that adds a message may leave it dangling; use it
// before anything can register one.
const ErrorManager::Entry* ErrorManager::find(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id) return &e;
  return nullptr;
}

// An unknown number gives an empty title, while throwMessage() falls back to "Error".
QString ErrorManager::titleOf(int id) const {
  const Entry* e = find(id);
  return e ? e->title : QString();
}

int ErrorManager::throwMessage(int id, const ErrorStatus& status) {
  const Entry* e = find(id);
  ShownMessage shown;
  shown.id = id;
  shown.procedure = status.procedure;
  // Working on a copy keeps the placeholders in the stored entry for the next use. RangeError with
  // field "Age" and message "1 to 9" becomes "The value of Age must be in range 1 to 9."
  if (e) {
    shown.level = e->level;
    shown.title = e->title;
    shown.text = e->text;
  } else {
    // An unregistered number is still reported, at a level that does not end the program: 999 with
    // message "abc" reads "Unknown error 999: abc".
    shown.level = LevelNotify;
    shown.title = QStringLiteral("Error");
    shown.text = QStringLiteral("Unknown error %1: %Message").arg(id);
  }
  // Files are named as they are on this machine, whatever form the caller keeps them in.
  shown.text.replace(QLatin1String("%File"), paths::shownName(status.file))
      .replace(QLatin1String("%Field"), status.field)
      .replace(QLatin1String("%Message"), status.message)
      .replace(QLatin1String("%ErrorText"), status.errorText);
  if (shown.level == LevelFatal) shown.text += QStringLiteral("  Press OK to end this application");
  // Recorded before it is shown, so the history has it even when the return below skips the
  // presenter.
  history_.push_back(shown);
  // The program is ending (the learner pressed OK on a fatal message, or a signal or the session's
  // end asked for it): what the closing windows still report is only kept, so no box holds the end.
  if (!fatalEnd_ && programEnd::endRequested()) return shown.level;
  if (presenter_)
    presenter_(shown);
  else
    showMessageBox(shown);
  if (shown.level == LevelFatal) {
    // A running program ends the ordinary way (its windows closed, a take finished) with the
    // fatal code, and the caller goes on with the failure meanwhile: an exit() from here would
    // leave the windows to the statics' end.
    if (fatalEnd_) fatalEnd_(FatalExitCode);
    else if (!programEnd::requestEnd(FatalExitCode)) std::exit(FatalExitCode);
  }
  return shown.level;
}

void ErrorManager::showMessageBox(const ShownMessage& shown) {
  // The cast gives null for a console application or when no application object exists, where a
  // widget cannot be created.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QMessageBox box(shown.level == LevelFatal ? QMessageBox::Critical : QMessageBox::Warning,
                    shown.title, shown.text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("GlobalErrorsMessage"));
    // Blocks until the box is closed, which is what makes a fatal end wait for the learner.
    box.exec();
  } else {
    std::fprintf(stderr, "%s: %s\n", qPrintable(shown.title), qPrintable(shown.text));
  }
}

}  // namespace lexo
