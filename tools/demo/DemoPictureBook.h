// The demo course's picture book for lesson 1: a drawn picture of a house with every word of the
// lesson's picture book at its own place on it, the words' labels placed under them (one at a
// fraction of a unit), short word types of the kinds the labels treat apart ("n" nouns, "x" verbs,
// blank for the others), and the spoken questions and answers.
//
// What must stay true: it runs after the course is written and only completes it: the word rows
// are updated in place (positions and word types), a sound already there is kept, and the picture
// is drawn the same way on every run, so a second run changes nothing.
#pragma once

#include "DemoCourse.h"

#include <QRect>
#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

inline constexpr int DemoPictureBookLesson = 1;
// The house's wall on the picture, in the picture's own pixels: the whole width, so that a label
// the window moves in from the picture's edge still stands on the wall and never across its line.
inline constexpr QRect DemoPictureBookWall{0, 62, 581, 436 - 92};

bool writeDemoPictureBook(dictionary::Dictionary& d, const CourseOptions& options, QString* error);

}  // namespace lexo::demo
