// The flash cards' and the vocabulary test's part of the demo course: the game settings of the
// flash cards (game 4) and the test (game 23) checked for usable times and given triple time for
// undefined words, and lesson 2's extra words that show the word lists' rules: a second row of
// a learn word already there and a word of the undefined type "ZZZ".  (Every course word keeps its
// picture and sounds: a word whose media are missing is shown by the tests' own small fixtures.)
//
// What must stay true: it runs after the course is written, changes a game's setting only while
// it is still unset and adds a word only when its number is free, so a second run changes
// nothing; every record goes through its table's manager with the rules checked.
#pragma once

#include "DemoCourse.h"

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

// The lesson and word numbers of the extra words.
inline constexpr int FlashDemoLesson = 2;
inline constexpr int FlashDuplicateWordNumber = 90;   // "das Brot" a second time
inline constexpr int FlashUndefinedWordNumber = 91;   // "Brot und Butter", type "ZZZ"

bool writeDemoFlash(dictionary::Dictionary& d, const CourseOptions& options, QString* error);

}  // namespace lexo::demo
