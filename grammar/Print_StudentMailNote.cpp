/*
 * Prints the own note that the context's SelectedNote names, which must be filled before
 * construction: number and path are copied there once.
 */
#include "Print_StudentMailNote.h"

#include "NoteRules.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"

namespace lexo::grammar {

using dictionary::GLO;

Print_StudentMailNote::Print_StudentMailNote(Context& context)
    : StudentNoteReport(context, common::lookUpCopies::Print_StudentMailNote, true) {
  const SelectedNote& selected = selectedNote(context);
  noteNumber_ = selected.number;
  pdfFileName_ = selected.pdfFileName;
}

int Print_StudentMailNote::Kill() {
  // Set when no note was reached, the run was cancelled or no page came out; it is not reset to 0
  // here.
  if (!printedNote() || cancelled() || pagesPrinted() == 0) GLO.NotPrinted = 1;
  return StudentNoteReport::Kill();
}

void registerPrint_StudentMailNote() {
  procedures::define(QLatin1String(Print_StudentMailNote::Procedure),
                     [](Context& c) { return std::make_unique<Print_StudentMailNote>(c); });
}

}  // namespace lexo::grammar
