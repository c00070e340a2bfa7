// The notes of the demo course: teacher notes of every type with drawn pictures (upright,
// landscape and none; the theme words are the course's own), and the demo learner's own notes
// (one mailed, one copied from a dialogue topic).
#pragma once

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

bool writeDemoNotes(dictionary::Dictionary& d, QString* error);

}  // namespace lexo::demo
