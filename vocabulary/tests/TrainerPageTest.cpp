// The trainer's page without its window: which words the rows show, their sounds, and how the
// answers of both columns are marked and counted.
#include "dictionary/Globals.h"
#include "vocabulary/TrainerPage.h"

#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::vocabulary;

namespace {

// Puts the German word in sentence[0] and the English one in sentence[1], so that language code
// "1" picks the German word and code "2" the English one.
TrainerWord word(const QString& german, const QString& english, const QString& image = {}) {
  TrainerWord w;
  w.sentence[0] = german;
  w.sentence[1] = english;
  w.imageIs = image;
  return w;
}

class TrainerPageTest : public ::testing::Test {
 protected:
  // The globals outlive a test, so they are reset before the test sets its own. D_DataPath and
  // UserDir make the front of a sound's path: "C" and ":\ZVQ_Main" with the folder given to fill
  // become "C:\ZVQ_Main\LexoPhrase\".
  void SetUp() override {
    dictionary::resetGlobals();
    dictionary::GLO.D_DataPath = "C";
    dictionary::GLO.UserDir = ":\\ZVQ_Main";
    dictionary::GLO.LanguageLearn = "1";
  }
};

TEST_F(TrainerPageTest, RowsShowTheWordsOfTheLanguagesAndNameTheirSounds) {
  const QString longWord = QString(45, QLatin1Char('x'));
  TrainerPage page;
  page.fill({word("Haus", "house", "house"), word(longWord, ""), word("", "cat")}, "1", "2", "\\LexoPhrase\\");
  // Rows count from 1. The word of 45 letters is expected as its first 40, and its sound is named
  // from the cut word. Row 3 has no learn word but still names a sound, "1.wav", so hasLearnWord
  // and not the sound tells whether there is a word.
  struct Case {
    int row;
    QString learn, home, image, sound;
    bool hasLearn, hasHome;
  } cases[] = {
      {1, "Haus", "house", "house", "C:\\ZVQ_Main\\LexoPhrase\\Haus1.wav", true, true},
      {2, QString(40, QLatin1Char('x')), "", "", "C:\\ZVQ_Main\\LexoPhrase\\" + QString(40, QLatin1Char('x')) + "1.wav", true, false},
      {3, "", "cat", "", "C:\\ZVQ_Main\\LexoPhrase\\1.wav", false, true},
      {4, "", "", "", "", false, false},  // past the drawn words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(page.row(c.row).learnWord, c.learn);
    EXPECT_EQ(page.row(c.row).homeWord, c.home);
    EXPECT_EQ(page.row(c.row).image, c.image);
    EXPECT_EQ(page.row(c.row).sound, c.sound);
    EXPECT_EQ(page.hasLearnWord(c.row), c.hasLearn);
    EXPECT_EQ(page.hasHomeWord(c.row), c.hasHome);
  }
  page.fill({word("Haus", "house")}, "X", "9", "\\LexoPhrase\\");
  EXPECT_EQ(page.row(1).learnWord, "") << "a code naming no column leaves the row blank";
  EXPECT_EQ(page.row(1).homeWord, "");
}

TEST_F(TrainerPageTest, TheLearnColumnCountsAfreshAndTheHomeColumnAdds) {
  TrainerPage page;
  page.fill({word("Haus", "house"), word("Katze", "cat"), word("Hund", "dog")}, "1", "2", "\\LexoPhrase\\");
  page.setAnswer(false, 1, "Haus  ");  // trailing blanks do not count
  page.setAnswer(false, 2, "Kaze");
  page.setAnswer(true, 1, "house");
  page.setAnswer(true, 3, "dog");
  // The marks count from 0 while the rows count from 1: marks[0] belongs to row 1.
  const ColumnCheck& learn = page.check(false);
  EXPECT_EQ(learn.marks[0], Mark::Tick);
  EXPECT_EQ(learn.marks[1], Mark::Cross);
  EXPECT_EQ(learn.marks[2], Mark::None) << "no answer: no mark";
  EXPECT_EQ(learn.marks[3], Mark::Kept) << "a row without a word keeps its mark";
  EXPECT_EQ(page.countMarks(), 1);
  // The home column has two right answers, so the count goes from 1 to 1 + 2 = 3.
  page.check(true);
  EXPECT_EQ(page.countMarks(), 3) << "both columns together, as mode 7 checks them";
  page.check(false);
  EXPECT_EQ(page.countMarks(), 1) << "checking the learn column starts again";
  page.clearAnswers();
  EXPECT_EQ(page.answer(true, 3), "");
  page.check(true);
  EXPECT_EQ(page.lastCheck(true).marks[0], Mark::None);
}

}  // namespace
