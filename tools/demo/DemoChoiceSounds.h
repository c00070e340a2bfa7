// The spoken questions of the demo multiple choice: each question of the demo learn languages
// gets its short question line, spoken in the learn language, as its sound.
//
// What must stay true: a question keeps a sound it already names; a sound file already there is
// left as it is; without spoken sounds (a quiet tree) nothing is named, so no question names a
// file that is not there.
#pragma once

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

struct CourseOptions;

bool writeChoiceQuestionSounds(dictionary::Dictionary& d, const CourseOptions& course, QString* error);

}  // namespace lexo::demo
