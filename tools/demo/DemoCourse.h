// The demo course of the demo tree: a book of three lessons with their dialogues, stories,
// questions, word lists, notes and exercises, the course dictionary, the word types, special
// letters, game settings and comments, the sound practice, and the pictures and sounds the
// lessons' words need, all under the names the program builds for them.
//
// What must stay true: every record goes through its table's manager with the field rules
// checked (a record a rule refuses is an error here, never written around), a record whose key
// is already in its file is left as it is, and a picture or sound already in the tree is kept, so
// a second run adds nothing.  The course is written while the demo tree's scope points drive C
// at the tree; the file-name values it sets are put back when it ends.
#pragma once

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

struct CourseOptions {
  // Entries of the course dictionary: 0 writes the written word lists (300 and more); a larger
  // number fills up with numbered practice entries, all in one transaction (size benchmarks).
  int dictionaryEntries = 0;
  // Speak the words and sentences; without, the tables and pictures are written all the same.
  bool sounds = true;
  // When not 0, only the words of this lesson are spoken (the sound practice is spoken in full).
  int soundsOfLessonOnly = 0;
};

// The lesson numbers of the demo book, in book order.
inline constexpr int DemoLessons[] = {1, 2, 3};
inline constexpr int DemoBookNumber = 1;
inline constexpr int InactiveBookNumber = 2;

// Writes (or completes) the course.  False with a reason in *error when a file could not be
// written or a record was refused.
bool writeDemoCourse(dictionary::Dictionary& d, const CourseOptions& options, QString* error);

}  // namespace lexo::demo
