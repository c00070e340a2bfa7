/*
 * Copies a lesson row's numbers and titles into the shared globals and builds the learner's two
 * file names from the user ID and languages already held there, so those must be set before the
 * call.
 */
#include "SetUserFiles.h"

#include "dictionary/Dictionary.h"

namespace lexo::common {

using dictionary::GLO;

void setUserFiles(const dictionary::Lexo_BookLessonRecord& lesson) {
  GLO.StoryNumber = std::int16_t(lesson.SUBTHEMENUMBER.toInt());
  GLO.StoryTitle = lesson.LESSONHEADER.str();
  GLO.StorySubtitle = lesson.LESSONSUBHEADER.str();  // the global keeps its first 40 characters
  GLO.F_LexoOwn = dictionary::lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  // Takes the same row field as StoryNumber above.
  GLO.HeadNumber = std::int16_t(lesson.SUBTHEMENUMBER.toInt());
  GLO.ImageDisplay = lesson.IMAGEDISPLAY.str();
  GLO.PrintLessonNumber = std::int16_t(lesson.BOOKLESSONSORTORDER.toInt());
  GLO.F_StudentNotes = dictionary::studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
}

}  // namespace lexo::common
