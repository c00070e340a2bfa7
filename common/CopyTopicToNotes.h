// The copy of a discussion topic (or a teacher note) into the learner's own notes
// (Lexo_Student_Notes on GLO:F_StudentNotes), run by the readers' "Disc" page and the teacher
// notes window.
//
// What must stay true:
// - A new own note is numbered one above the highest number in the file, never by counting
//   records: a deleted note leaves a gap, and a count would hand out a number still in use.
// - A new own note starts from a clean record dated today on the program's clock: nothing the
//   buffer held before (an earlier note's date, its mail text) is carried into it.
// - A copy goes to the file "My Notes" reads (the learner's notes for the chosen languages),
//   whichever window copies it and whatever the logon left in GLO:F_StudentNotes.
// - The outcome text is what really happened, in GLO:Message2: "Copy OK" for a stored note,
//   "Duplicate" only when a note of the same reference and header is already there (letter case
//   ignored), any other failure in words.  With no topic there is nothing to copy and nothing is
//   written.
#pragma once

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::common {

// What is copied: the topic (the note's header) and its task text, the reference letter ("D"
// dialogue, "S" story, or the teacher note's own letter), the lesson and its title in the learn
// language, and the learn language's name as shown.
struct TopicToCopy {
  QString topic;
  QString task;
  QString reference;
  int subThemeNo = 0;
  QString titleHeader;
  QString languageIs;
};

enum class TopicCopyOutcome { Copied, Duplicate, NothingToCopy, Failed };

struct TopicCopyResult {
  TopicCopyOutcome outcome = TopicCopyOutcome::Failed;
  QString message;  // also put into GLO:Message2
  int number = 0;   // VOTNS:No of the stored note
};

// Points GLO:F_StudentNotes at the learner's notes for his two languages, the file "My Notes"
// lists; a copy made before any lesson menu set it would otherwise land in the logon's file.
void useOwnNotesFile();

// Clears the own-notes buffer for a new note: every field blank, not mailed, dated today
// (ProgramClock), numbered highest + 1.  The own-notes table must be open in this context.
void primeNewOwnNote(dictionary::Dictionary& d);
// The number a new own note gets: the highest VOTNS:No in the file + 1 (1 for an empty file).
int nextOwnNoteNumber(dictionary::Dictionary& d);

// Copies the topic into the own notes: opens and closes the table around the copy (a window that
// holds it open keeps it open).
TopicCopyResult copyTopicToNotes(dictionary::Dictionary& d, const TopicToCopy& topic);

}  // namespace lexo::common
