// The lesson context a lesson row sets in the globals: its numbers and titles and the learner's
// own files (vocabulary, notes).  The lesson menu and the games menu run it for every lesson row
// their lists load, so both leave the same globals behind.
//
// What must stay true:
// - It sets exactly GLO:StoryNumber, StoryTitle, StorySubtitle, HeadNumber, ImageDisplay,
//   PrintLessonNumber, F_LexoOwn and F_StudentNotes; the two file names follow the learner's ID
//   and languages as they stand when it runs.
#pragma once

namespace lexo::dictionary {
struct Lexo_BookLessonRecord;
}

namespace lexo::common {

void setUserFiles(const dictionary::Lexo_BookLessonRecord& lesson);

}  // namespace lexo::common
