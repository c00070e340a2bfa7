// The grammar tutor's part of the demo course: for every learn language of the course, its
// grammar topics ("\LexoMain\WordTyp" & code & ".tps", two of them sharing a title), its grammar
// exercises ("\LexoMain\GramExe" & code & ".tps": a hybrid exercise, a structure drill, teacher
// notes, a video and an inactive one), the hybrid questions with their pictures and sounds (a
// full question, one with only a second wrong answer, one with a second right answer, a spoken-
// only one and an unusable one) and the structure drills.
//
// What must stay true: as for the rest of the course, a record whose key is in its file already is
// left as it is, a picture or sound already in the tree is kept, and sounds are spoken only when
// the course asks for sounds.
#pragma once

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

struct CourseOptions;

// The topic of the demo's hybrid exercise and the exercise's number for a learn language.
inline constexpr int DemoGrammarHybridTopic = 1;
inline int demoGrammarHybridExercise(int learn) { return learn * 100 + 1; }

bool writeDemoGrammar(dictionary::Dictionary& d, const CourseOptions& options, QString* error);

}  // namespace lexo::demo
