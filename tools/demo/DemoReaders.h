// The readers' part of the demo course: comprehension questions of every shape for the first
// lesson's dialogue and story (three wrong answers, the correct one only, a blank wrong answer
// beside a filled one, an inactive question), a second discussion topic of each kind, a teacher
// part on a story page, and the spoken story pages, teacher part and questions under the names the
// readers play.
//
// What must stay true: it runs after the course itself (it completes the lesson files that the
// course wrote); a record is added only when its key is not in the file, a teacher part only on a
// page that has none, and a sound only when its file is missing, so a second run changes nothing.
#pragma once

#include "DemoCourse.h"

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

// The lesson whose readers' additions are written.
inline constexpr int ReadersDemoLesson = 1;

bool writeDemoReaders(dictionary::Dictionary& d, const CourseOptions& options, QString* error);

}  // namespace lexo::demo
