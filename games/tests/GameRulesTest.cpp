// The rules of Hangman and Funnels and Buckets as tables of cases: the speed steps, the masked
// word and its letters, the countdowns, the answers offered, the scramble, the falling steps
// and the shots.
#include "games/FunnelsRules.h"
#include "games/HangmanRules.h"
#include "games/MNU_Storybook_Games.h"
#include "dictionary/Dictionary.h"
#include "platform/chance/RandomSource.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::games;

namespace {

// The random source is one shared instance, so its state would outlast a test. Seeding before each
// case makes the random slot and the scrambles repeat from run to run, and handing back nullopt
// afterwards keeps the fixed seed from reaching tests that run later.
class SeededRules : public ::testing::Test {
 protected:
  void SetUp() override { RandomSource::instance().seed(5); }
  void TearDown() override { RandomSource::instance().seed(std::nullopt); }
};

// ---- Hangman ------------------------------------------------------------------------------------

TEST(HangmanSpeed, LevelsOneToThreeTakeTheirTimesAndAnyOtherLevelChangesNothing) {
  // Both arrays are zero-based while levels count from 1, so level 2 takes flash[1] = 6 and
  // answer[1] = 15. Levels 0 and 4 lie just outside the range on either side: they yield an empty
  // caption and zero times, so a caller has to look at changed before using the rest.
  const std::array<int, 3> flash{9, 6, 3};
  const std::array<int, 3> answer{20, 15, 10};
  struct Case {
    int level;
    bool changed;
    const char* caption;
    int flashTime, hasTime;
  } cases[] = {{1, true, "Tortoise", 9, 20}, {2, true, "Rabbit", 6, 15}, {3, true, "Buck", 3, 10},
               {0, false, "", 0, 0},          {4, false, "", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const HangmanSpeed s = hangmanSpeedStep(c.level, flash, answer);
    EXPECT_EQ(s.changed, c.changed);
    EXPECT_EQ(s.caption, QLatin1String(c.caption));
    EXPECT_EQ(s.flashTime, c.flashTime);
    EXPECT_EQ(s.hasTime, c.hasTime);
  }
}

TEST(HangmanWordRules, LettersRevealEveryPlaceInCapitalsAndCountTriesCorrectAndErrors) {
  using G = HangmanWord::Guess;
  // The blank is not in this alphabet, yet guessing it in a phrase is accepted, while the equally
  // absent "6" and "#" are invalid.
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c4\u00d6\u00dc\u00df.,!?:;");
  // The steps of a case run on one word object, so the mask and the counts are running totals
  // after each guess. UsedBefore and Invalid leave all three counts as they were. The correct
  // count goes up by one per letter, not per place: "a" in "Banane" opens two places but gives 1.
  struct Step {
    const char* letter;
    G result;
    const char* masked;
    int tries, correct, errors;
  };
  struct Case {
    const char* what;
    const char* word;
    std::vector<Step> steps;
  } cases[] = {
      {"a lower-case key counts as its capital; every place is revealed",
       "Banane",
       {{"a", G::Correct, "_A_A__", 1, 1, 0}, {"n", G::Correct, "_ANAN_", 2, 2, 0}, {"N", G::UsedBefore, "_ANAN_", 2, 2, 0}}},
      {"the blank of a phrase is guessed like a letter, once",
       "die Tür",
       {{" ", G::Correct, "___ ___", 1, 1, 0}, {" ", G::UsedBefore, "___ ___", 1, 1, 0}, {"\u00fc", G::Correct, "___ _\u00dc_", 2, 2, 0}}},
      {"a letter not in the word is an error; a sign outside the alphabet is invalid",
       "Hut",
       {{"x", G::Wrong, "___", 1, 0, 1}, {"6", G::Invalid, "___", 1, 0, 1}, {"#", G::Invalid, "___", 1, 0, 1},
        {"q", G::Wrong, "___", 2, 0, 2}}},
      {"sharp s stays one letter in capitals", "Stra\u00dfe", {{"\u00df", G::Correct, "____\u00df_", 1, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Words and letters go through fromUtf8 because an umlaut in a narrow literal takes two bytes;
    // read as Latin-1 it would become two characters and the mask would be too long.
    HangmanWord w(QString::fromUtf8(c.word), alphabet);
    // Before the first guess every place is an underscore, the blank of a phrase included, so the
    // mask does not give away where a word ends.
    EXPECT_EQ(w.masked(), QString(w.letters(), QLatin1Char('_')));
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.letter);
      EXPECT_EQ(w.guess(QString::fromUtf8(s.letter)), s.result);
      EXPECT_EQ(w.masked(), QString::fromUtf8(s.masked));
      EXPECT_EQ(w.tries(), s.tries);
      EXPECT_EQ(w.correct(), s.correct);
      EXPECT_EQ(w.errors(), s.errors);
    }
  }
}

TEST(HangmanWordRules, ErrorsHaveNoLimitAndNameTheirGallowsPicture) {
  HangmanWord w(QStringLiteral("Zug"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  // G is left out because it occurs in "Zug"; the remaining thirteen letters are all misses.
  const QString wrong = QStringLiteral("ABCDEFHIJKLMN");
  for (int i = 0; i < wrong.size(); ++i) {
    // A failed guess stops the test here, since the picture number checked next follows the error
    // count and every later round would be off as well.
    ASSERT_EQ(w.guess(wrong.mid(i, 1)), HangmanWord::Guess::Wrong);
    EXPECT_EQ(w.gallowsSuffix(), QStringLiteral("%1.bmp").arg(i + 1));
  }
  EXPECT_EQ(w.errors(), 13);
  EXPECT_FALSE(w.solved());
  // Thirteen errors do not close the word: its three letters, typed in lower case, still solve it.
  for (const char* l : {"z", "u", "g"}) w.guess(QLatin1String(l));
  EXPECT_TRUE(w.solved());
}

TEST(HangmanWordRules, AFinalAnswerIsRightWhateverItsCapitals) {
  struct Case {
    const char* answer;
    bool solved;
  } cases[] = {{"kÜCHE", true}, {"Küche ", true}, {"Kuche", false}, {"", false}};
  for (const Case& c : cases) {
    // The alphabet lacks most letters of the word, which shows that a final answer is compared as
    // a whole and not checked letter by letter against it. A trailing blank is forgiven, but u for
    // ü is not.
    HangmanWord w(QStringLiteral("K\u00fcche"), QStringLiteral("ABC"));
    w.finalAnswer(QString::fromUtf8(c.answer));
    EXPECT_EQ(w.solved(), c.solved) << c.answer;
  }
}

// ---- Funnels and Buckets --------------------------------------------------------------------------

TEST(FunnelsSpeed, EachLevelTakesItsAnswerTimeAndPointsAndOtherLevelsAreBasic) {
  // Unlike the Hangman step, an unknown level still gives usable values: 0 and 7 take the time and
  // points of level 1, 12 and 5, under their own caption.
  struct Case {
    int level;
    const char* caption;
    int time, points;
  } cases[] = {{1, "Tortoise", 12, 5}, {2, "Rabbit", 8, 10}, {3, "Buck", 5, 15}, {0, "Basic", 12, 5}, {7, "Basic", 12, 5}};
  for (const Case& c : cases) {
    const FunnelsSpeed s = funnelsSpeedStep(c.level, {12, 8, 5}, {5, 10, 15});
    EXPECT_EQ(s.caption, QLatin1String(c.caption)) << c.level;
    EXPECT_EQ(s.answerTime, c.time) << c.level;
    EXPECT_EQ(s.points, c.points) << c.level;
  }
}

// Scramble gets one and a half times the answer time, rounded down: 5 gives 7 and 1 stays 1. Shoot
// Wrong gets double, and the other two options get the plain time.
TEST(FunnelsCountdown, EachOptionStartsFromItsShareOfTheAnswerTime) {
  struct Case {
    PlayOption option;
    int time, start;
  } cases[] = {{PlayOption::SelectWord, 5, 5}, {PlayOption::FallingWords, 5, 5}, {PlayOption::Scramble, 5, 7},
               {PlayOption::ShootWrong, 5, 10}, {PlayOption::Scramble, 0, 0},     {PlayOption::Scramble, 1, 1}};
  for (const Case& c : cases) EXPECT_EQ(countdownStart(c.option, c.time), c.start) << int(c.option) << " " << c.time;
  // The smaller of the two numbers wins, so one word left gives 1 even where three are asked for,
  // and a zero on either side has to give 0.
  EXPECT_EQ(wordsThisPress(10, 3), 3);
  EXPECT_EQ(wordsThisPress(1, 3), 1);
  EXPECT_EQ(wordsThisPress(10, 0), 0);
}

TEST_F(SeededRules, TheLearnTextTakesTheFirstSlotThatAlreadyShowsItOrARandomOne) {
  // The draws give the learn text at slots 2 and 4: slot 2 is right and nothing is overwritten.
  QStringList draws{"Hund", "Katze", "Maus", "Katze", "Pferd"};
  int next = 0;
  // The lambda reads draws and next by reference, so the second half can swap the list and rewind
  // the counter. The list holds five entries, one per slot; a further draw would run past its end.
  Answers a = fillAnswers(QStringLiteral("Katze"), [&] { return draws[next++]; });
  EXPECT_EQ(a.rightSlot, 2);
  EXPECT_EQ(QStringList(a.text.begin(), a.text.end()), draws);

  // Not among the draws: one slot is overwritten with it.
  next = 0;
  draws = {"Hund", "Hund", "Maus", "Pferd", "Esel"};
  a = fillAnswers(QStringLiteral("Katze"), [&] { return draws[next++]; });
  // The slot is random here, so only its range can be checked. These two must stop the test on
  // failure, because a slot of 0 would turn into a huge index below.
  ASSERT_GE(a.rightSlot, 1);
  ASSERT_LE(a.rightSlot, 5);
  EXPECT_EQ(a.text[size_t(a.rightSlot - 1)], QStringLiteral("Katze"));
  EXPECT_EQ(std::count(a.text.begin(), a.text.end(), QStringLiteral("Katze")), 1);

  struct Typed {
    const char* key;
    const char* chosen;
  } typed[] = {{"1", "Hund"}, {"5", "Esel"}, {"6", ""}, {"a", ""}, {"0", ""}};
  // One slot was overwritten at random above, so the texts are set afresh to give the keys known
  // answers. Key "1" picks text[0] and "5" picks text[4]; any other key in the table gives an
  // empty string.
  a.text = {QStringLiteral("Hund"), QStringLiteral("Katze"), QStringLiteral("Maus"), QStringLiteral("Pferd"), QStringLiteral("Esel")};
  for (const Typed& t : typed) EXPECT_EQ(chosenAnswer(a, QLatin1String(t.key)), QLatin1String(t.chosen)) << t.key;
}

TEST_F(SeededRules, ScrambleUsesEveryCharacterOnceAndDiffersFromDrawToDraw) {
  const QString word = QStringLiteral("Apfelbaum");
  QSet<QString> seen;
  for (int i = 0; i < 6; ++i) {
    // The padding blanks must be dropped before shuffling: the sorted result has to equal the nine
    // sorted letters of the bare word.
    QString s = scramble(word + QStringLiteral("   "));
    QString sortedS = s, sortedW = word;
    std::sort(sortedS.begin(), sortedS.end());
    std::sort(sortedW.begin(), sortedW.end());
    EXPECT_EQ(sortedS, sortedW);
    seen.insert(s);
  }
  // A shuffle may repeat itself, so the test asks for just two different results among six.
  EXPECT_GT(seen.size(), 1);
}

TEST(FunnelsFalling, StepsGrowByTheirShareOfTheTimeAndAZeroTimeNeverDividesByZero) {
  struct Case {
    int ticks, time, height;
  } cases[] = {{0, 5, 10}, {1, 5, 32}, {5, 5, 120}, {1, 0, 120}, {3, 0, 340}};
  // The height is 10 + ticks x 110 / time, so it reaches 120 when the time is up: 1 tick of 5
  // gives 10 + 22 = 32. A zero time counts as 1, which gives 340 after 3 ticks.
  for (const Case& c : cases) EXPECT_EQ(fallingHeight(c.ticks, c.time), c.height) << c.ticks << "/" << c.time;
  // Shoot Wrong: answer n comes in at tick n, from 10, 144 / (2 x time) lower each tick.
  EXPECT_EQ(shootHeight(1, 1, 4), 10);
  // Answer 1 has been falling for two ticks at tick 3, each worth 144 / 8 = 18, so it stands at
  // 46.
  EXPECT_EQ(shootHeight(1, 3, 4), 10 + 2 * 144 / 8);
  // Answer 3 has not come in yet at tick 2; -1 marks that and is not a height.
  EXPECT_EQ(shootHeight(3, 2, 4), -1);
  EXPECT_EQ(shootHeight(2, 4, 0), 10 + 2 * 144);
  EXPECT_EQ(shootRange(1, 1).to, 100);
  EXPECT_EQ(shootRange(1, 2).to, 200);
}

TEST(FunnelsShooting, FourWrongShotsAreRightAndTheRightOneShotIsWrongAtOnce) {
  Answers a;
  a.text = {QStringLiteral("Hund"), QStringLiteral("Katze"), QStringLiteral("Maus"), QStringLiteral("Pferd"), QStringLiteral("Esel")};
  a.rightSlot = 2;
  {
    // shoot() returns true when the round is over, whichever way it ended; isRight() then tells
    // the two endings apart. The fourth different wrong answer ends it as right.
    ShootRound r(a, QStringLiteral("Katze"));
    EXPECT_FALSE(r.shoot(1));
    EXPECT_FALSE(r.shoot(1));  // "xxx" already: not counted again
    EXPECT_EQ(r.shots(), 1);
    EXPECT_FALSE(r.shoot(3));
    EXPECT_FALSE(r.shoot(4));
    EXPECT_TRUE(r.shoot(5));
    EXPECT_TRUE(r.isRight());
  }
  {
    ShootRound r(a, QStringLiteral("Katze"));
    EXPECT_FALSE(r.shoot(4));
    // The round ends at once on slot 2, after a single wrong shot, so true here means over and not
    // won.
    EXPECT_TRUE(r.shoot(2));
    EXPECT_FALSE(r.isRight());
  }
  {
    ShootRound r(a, QStringLiteral("Katze"));  // time ran out after two shots
    r.shoot(1);
    r.shoot(3);
    EXPECT_FALSE(r.isRight());
  }
}

TEST(FunnelsScoring, ARightAnswerAddsTheLevelsPointsToTheBonusAndAWrongOneDeductsNothing) {
  FunnelsScore s;
  s.takeRight(10);
  s.takeWrong();
  s.takeRight(15);
  // Points go to the bonus and from there into the total, 10 + 15 = 25, while the score itself
  // stays 0. The wrong answer in between raises only its own counter.
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.bonus, 25);
  EXPECT_EQ(s.total, 25);
  EXPECT_EQ(s.right, 2);
  EXPECT_EQ(s.wrong, 1);
}

// ---- The games menu ------------------------------------------------------------------------------

TEST(GamesMenuRules, EachScopeNamesItsWordListsAndOnlyGamesOneSixAndEighteenCanBePlayed) {
  using lexo::dictionary::GLO;
  // wordListScope() receives just the scope letter, so the paths it builds rest on these globals,
  // which must be set first. The head number 12 ends up in PHRA12 for a lesson, the book number 3
  // in PHRBk3 and VocBk3 for a book.
  GLO.D_DataPath = "D";
  GLO.UserDir = ":\\ZVQ_Main";
  GLO.HeadNumber = 12;
  GLO.BookNo = 3;
  struct Case {
    const char* scope;
    bool known;
    const char* caption;
    const char* phrases;
    const char* vocab;
    bool lessonList;
  } cases[] = {
      {"L", true, "BY Lesson:", "D:\\ZVQ_Main\\LexoMain\\PHRA12.tps", "D:\\ZVQ_Main\\LexoMain\\VocPic.tps", true},
      {"B", true, "BY Book:", "D:\\ZVQ_Main\\LexoMain\\PHRBk3.tps", "D:\\ZVQ_Main\\LexoMain\\VocBk3.tps", false},
      {"W", true, "Expert ALL:", "D:\\ZVQ_Main\\LexoMain\\VocAll.tps", "D:\\ZVQ_Main\\LexoMain\\VocPic.tps", false},
      {"D", false, "", "", "", false},
      {"l", false, "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    // A fresh scope for each case keeps the values of the case before from passing a check.
    WordListScope scope;
    EXPECT_EQ(wordListScope(QLatin1String(c.scope), scope), c.known);
    // For an unknown letter only the false result is checked, not what the scope then holds.
    // Lower-case "l" is unknown too, so the letters are case-sensitive.
    if (!c.known) continue;
    EXPECT_EQ(scope.captionKey, QLatin1String(c.caption));
    EXPECT_EQ(scope.phraseFile, QLatin1String(c.phrases));
    EXPECT_EQ(scope.vocabFile, QLatin1String(c.vocab));
    EXPECT_EQ(scope.lessonList, c.lessonList);
  }
  const struct {
    int number;
    const char* procedure;
  } games[] = {{1, "Hangman"}, {6, "Funnels"}, {18, "Snakes"}, {4, ""}, {23, ""}, {0, ""}};
  for (const auto& g : games) EXPECT_EQ(gameProcedure(g.number), QLatin1String(g.procedure)) << g.number;
}

}  // namespace
