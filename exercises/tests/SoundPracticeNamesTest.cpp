// The sound practice's file names, as the sound menu and the exercises play and record them.
#include "exercises/SoundPracticeNames.h"

#include <gtest/gtest.h>

using namespace lexo::exercises;

TEST(SoundPracticeNames, TeacherAndOwnRecordings) {
  struct Case {
    const char* root;
    const char* learn;
    PracticeSound which;
    int number;
    const char* name;
  };
  const Case cases[] = {
      {"D:\\ZVQ_Main", "2", PracticeSound::TeacherSound, 14, "D:\\ZVQ_Main\\LexoData\\Snd2A14.wav"},
      {"D:\\ZVQ_Main", "2", PracticeSound::TeacherSentence, 14, "D:\\ZVQ_Main\\LexoData\\Snd2B14.wav"},
      {"D:\\ZVQ_Main", "2", PracticeSound::OwnSound, 14, "D:\\ZVQ_Main\\MyLexo\\Snd2XS14.wav"},
      {"D:\\ZVQ_Main", "2", PracticeSound::OwnSentence, 14, "D:\\ZVQ_Main\\MyLexo\\Snd2XL14.wav"},
      // An empty practice file: the cleared record's number 0.
      {"C:\\ZVQ_Main", "1", PracticeSound::TeacherSound, 0, "C:\\ZVQ_Main\\LexoData\\Snd1A0.wav"},
      {"C:\\ZVQ_Main", "3", PracticeSound::OwnSound, 7, "C:\\ZVQ_Main\\MyLexo\\Snd3XS7.wav"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(practiceSoundName(QLatin1String(c.root), QLatin1String(c.learn), c.which, c.number),
              QString::fromLatin1(c.name))
        << c.name;
}
