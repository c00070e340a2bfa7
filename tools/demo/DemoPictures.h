// What the demo course's pictures show and what its teacher says beside the dialogues: the
// pictograms of every lesson word, lesson, scene and dialogue line, the teacher's remarks on some
// dialogue lines, and the trainer's rules page in every home language.
//
// What must stay true: a picture shows the thing, never its written name, so the picture, the
// peek and the "what is in the picture" mode really ask; every lesson word has its pictogram
// (a test holds the table to the lessons).
#pragma once

#include "DemoCourseContent.h"

#include <QString>

namespace lexo::demo {

// The pictogram of a lesson word by its picture name ("house", "livingroom", "tolive"); empty
// when the table has none.
QString wordPictogram(const QString& pictureName);
// The pictogram of lesson 1 .. 3 as a whole, and of its picture-book scene.
QString lessonPictogram(int lesson);
QString scenePictogram(int lesson);
// The picture of dialogue line 1 .. n of a lesson; empty when there is none.
QString linePictogram(int lesson, int line);
// The teacher's remark on a dialogue line; null for lines without one.
const content::Text* teacherRemark(int lesson, int line);

// The trainer's rules page for home language 1 .. 8, as HTML.
QString trainerRulesPage(int homeLanguage);

}  // namespace lexo::demo
