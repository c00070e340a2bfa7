// The names of the sound practice's .wav files: the teacher's recordings under "\LexoData\" and
// the learner's own under "\MyLexo\", numbered by the practice sound (VOCS:NO).
//
// What must stay true: a name is built from the values a window holds when it builds it (its own
// root, learn language and sound number), never from a name another window left in a global; the
// number is written without leading zeros or blanks.
#pragma once

#include <QString>

namespace lexo::exercises {

enum class PracticeSound {
  TeacherSound,     // "A": the teacher says the sound
  TeacherSentence,  // "B": the teacher reads the example sentence
  OwnSound,         // "XS": the learner's recording of the sound
  OwnSentence,      // "XL": the learner's recording of the example sentence
};

// root is the data drive and user folder (GLO:D_DataPath & CLIP(GLO:UserDir)), learn the learn
// language code.
QString practiceSoundName(const QString& root, const QString& learn, PracticeSound which, int number);

// The recordings of a practice sentence (VOCL:NO); the sentence's sound is a practice sound's
// TeacherSound by VOCL:RefNO.
enum class SentenceSound {
  TeacherSentence,  // "\LexoData\SndL" L "L" N: the teacher reads the sentence
  TestReadings,     // "\LexoData\SndL" L "T" N: the readings the test asks about
  OwnSentence,      // "\MyLexo\SndLX" L "X" N: the learner's own reading
};
QString sentenceSoundName(const QString& root, const QString& learn, SentenceSound which, int number);

}  // namespace lexo::exercises
