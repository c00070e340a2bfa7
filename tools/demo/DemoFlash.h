// The flash cards' and the vocabulary test's part of the demo course: usable speed levels and
// times in the game settings of the flash cards (game 4) and the test (game 23), and lesson 2's
// extra words that show the word lists' rules: a second row of a learn word already there, a word
// of the undefined type "ZZZ" (triple time) and a word whose picture is missing on purpose.
//
// What must stay true: it runs after the course is written, changes a game's times only while
// they are still unset and adds a word only when its number is free, so a second run changes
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
inline constexpr int FlashUndefinedWordNumber = 91;   // "na ja", type "ZZZ"
inline constexpr int FlashNoPictureWordNumber = 92;   // "die Uhr", its picture "Clock" missing
inline constexpr const char* FlashMissingPicture = "Clock";

bool writeDemoFlash(dictionary::Dictionary& d, const CourseOptions& options, QString* error);

}  // namespace lexo::demo
