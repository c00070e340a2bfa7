// What the note reports share (a teacher note printed, an own note printed or mailed): the page
// footer (date, page, programmer), the document's producer texts, and the one pass that prints the
// note of the report's number, its text as one rich-text detail.
//
// What must stay true: a report prints the one note whose number it was started with, looked up
// by the table's number key, never the record the buffer happened to hold.
#pragma once

#include "platform/report/ReportWindowManager.h"

#include <functional>

namespace lexo::grammar {

class NoteReport : public report::ReportWindowManager {
  Q_OBJECT

 public:
  // Where the notes are: the table and its number key, the buffer's number and the note's text.
  struct Notes {
    tables::FileManager* file = nullptr;
    const tables::KeyDecl* key = nullptr;
    std::function<int()> number;
    std::function<void(int)> setNumber;
    std::function<QString()> text;
  };
  // The notes of a notes table whose buffer has the number NO, its key NoKey and the text Memo.
  template <class Buffer>
  static Notes notesIn(tables::FileManager& file, Buffer& buffer) {
    return {&file, &buffer.NoKey, [&buffer] { return int(buffer.NO.toInt()); },
            [&buffer](int number) { buffer.NO = number; }, [&buffer] { return buffer.Memo.str(); }};
  }

  int noteNumber() const { return noteNumber_; }

 protected:
  NoteReport(Context& context, const QString& procedureName, const Notes& notes);

  void openReport() override;
  void takeRecord() override;
  const QString& dateStamp() const { return dateStamp_; }

  int noteNumber_ = 0;

 private:
  QString dateStamp_;
  report::Band detail_;
};

}  // namespace lexo::grammar
