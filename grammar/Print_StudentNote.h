// The report of one own note ("Lexo_Teacher_Notes Report"): the lesson title, where the note came
// from, its title and number, the learn language's "Name:" line, then the note's text.
// Print_StudentNote is started by "Print Only" with the output choice, the PDF file preset to
// the note's file; Print_StudentMailNote (the mail variant) writes straight to that file.
#pragma once

#include "common/ProcedureNames.h"
#include "NoteReport.h"
#include "common/TextTranslation.h"

namespace lexo::grammar {

class StudentNoteReport : public NoteReport {
  Q_OBJECT

 public:
  bool printedNote() const { return printedNote_; }

 protected:
  // copy: the report's procedure and its copy of LookUpMessageText.
  StudentNoteReport(Context& context, const common::LookUpCopy& copy, bool forMail);
  void openTables() override;
  void fetchHeaderRecords() override;
  void openReport() override;
  void takeRecord() override;

  QString pdfFileName_;  // program path

 private:
  QString nameLine() const;

  const common::LookUpCopy& lookUpCopy_;
  bool forMail_;
  bool printedNote_ = false;
  QString nameIs_;
};

class Print_StudentNote : public StudentNoteReport {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Print_StudentNote;
  explicit Print_StudentNote(Context& context);
};

void registerPrint_StudentNote();

}  // namespace lexo::grammar
