// The hybrid exercise's rules as tables of cases: usable questions and offered modes, the mode
// list and its test-list cut, the choice slots, the answer check, the timer and the high scores.
#include "grammar/HybridRules.h"
#include "platform/chance/RandomSource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace lexo;
using namespace lexo::grammar;

namespace {

// Builds a question from only what a case cares about: left at their defaults, the wrong answers
// are blank and nothing is spoken. Fields not set here keep what HybridQuestion itself gives them.
HybridQuestion question(int number, const char* correct1, std::array<const char*, 3> dummies = {"", "", ""},
                        bool ok1Sound = false, std::array<bool, 3> dummySounds = {}) {
  HybridQuestion q;
  q.number = number;
  q.questionShow = QStringLiteral("Question %1").arg(number);
  q.correct1 = QString::fromUtf8(correct1);
  for (size_t k = 0; k < 3; ++k) q.dummies[k] = QString::fromUtf8(dummies[k]);
  q.correct1Sound = ok1Sound;
  q.dummySounds = dummySounds;
  return q;
}

// Joins the mode letters in list order, so one string comparison checks both which modes are there
// and how they are sorted.
QString letters(const std::vector<ModeRow>& modes) {
  QString s;
  for (const ModeRow& m : modes) s += m.letter;
  return s;
}

// A written right answer brings E and X, and a written wrong answer next to it adds M and T. S
// needs a spoken right answer and a spoken wrong one, which also give M when nothing is written. A
// spoken right answer alone leaves just P, and a right answer of blanks without sound makes the
// question unusable even though "die Bank" is there.
TEST(HybridModes, OfferedByTheQuestion) {
  struct Case {
    const char* what;
    HybridQuestion q;
    bool usable;
    const char* modes;
  } cases[] = {
      {"full question", question(1, "der Tisch", {"die Bank", "das Bett", "der Stuhl"}), true, "PEMXT"},
      {"full with sounds", question(1, "der Tisch", {"die Bank", "", ""}, true, {true, false, false}), true, "PEMXTS"},
      {"no wrong answers", question(1, "der Tisch"), true, "PEX"},
      // The wrong answers are compacted: a second one alone still makes a choice.
      {"dummy 2 but not dummy 1", question(1, "der Tisch", {"", "die Bank", ""}), true, "PEMXT"},
      {"sound only", question(1, "", {"", "", ""}, true, {true, true, false}), true, "PMS"},
      {"spoken answer, no spoken wrong one", question(1, "", {"", "", ""}, true, {false, false, false}), true, "P"},
      {"unusable", question(1, "   ", {"die Bank", "", ""}), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checked apart from the letters, so a wrong verdict on the question is told from a wrong list
    // of modes.
    EXPECT_EQ(isUsable(c.q), c.usable);
    EXPECT_EQ(modesOffered(c.q), QLatin1String(c.modes));
  }
}

TEST(HybridModes, ListHasOneRowPerLetterSortedWithTheHeadersValues) {
  HybridHeader h;
  // Differs on purpose from the two usable questions below, so the checks can tell which figure a
  // row's maximum comes from: P shows the 2 just counted, X the 9 from the header.
  h.totalQuestions = 9;  // as stored before this opening
  h.doAll = 1;
  h.timeToDoExercise = 60;
  h.timeToDoMulti = 45;
  h.timePerQuestionMulti = 5;
  h.highScore = 4;
  h.lastHighScore = 2;
  // Question 1 has a wrong answer and brings M and T, question 2 can only be previewed or typed,
  // and question 3 has no right answer, so it is inactive. The list is the union of their modes,
  // with one row a letter although P, E and X come from two questions.
  const std::vector<HybridQuestion> qs = {question(1, "a", {"b", "", ""}), question(2, "c"), question(3, "")};
  const ModeListBuild b = buildModeList(qs, h);
  EXPECT_EQ(b.active, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(b.usable, 2);
  EXPECT_EQ(letters(b.modes), QStringLiteral("PEMXT"));
  // Looking up a letter the list lacks makes a default row here, so a missing mode shows as wrong
  // values below and not as a crash.
  std::map<QChar, ModeRow> row;
  for (const ModeRow& m : b.modes) row[m.letter] = m;
  EXPECT_EQ(row['P'].maximum, 2);
  EXPECT_EQ(row['E'].time, 60);
  EXPECT_EQ(row['M'].time, 45);
  EXPECT_EQ(row['M'].timePerQuestion, 5);
  EXPECT_EQ(row['X'].maximum, 9);
  EXPECT_EQ(row['X'].score, 4);
  EXPECT_EQ(row['X'].oldScore, 2);
  // With doAll 1 nothing is cut: both usable questions are in the test, and their positions count
  // from 1.
  EXPECT_EQ(b.outOf, 2);
  ASSERT_EQ(b.tests.size(), 2u);
  EXPECT_EQ(b.tests[0].number, 1);
  EXPECT_EQ(b.tests[1].position, 2);
}

// Only doAll 1 takes every question; 0 and 2 both cut to onlyDo. "Out of" follows the setting in a
// cut, so 12 asked of 8 questions gives 8 entries out of 12.
TEST(HybridModes, TestListCutAtRandomToOnlyDo) {
  std::vector<HybridQuestion> qs;
  for (int n = 1; n <= 8; ++n) qs.push_back(question(n, "x"));
  struct Case {
    int doAll, onlyDo;
    size_t entries;
    int outOf;
  } cases[] = {
      {1, 3, 8, 8},
      {0, 3, 3, 3},
      {2, 3, 3, 3},
      {0, 12, 8, 12},  // more asked than there are: nothing cut, out of still shows the setting
      {0, 0, 0, 0},    // an empty test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.doAll << "/" << c.onlyDo);
    // Seeded again for each case, so its draw does not depend on how many draws the cases before
    // it made.
    RandomSource::instance().seed(7);
    HybridHeader h;
    h.doAll = c.doAll;
    h.onlyDo = c.onlyDo;
    const ModeListBuild b = buildModeList(qs, h);
    ASSERT_EQ(b.tests.size(), c.entries);
    EXPECT_EQ(b.outOf, c.outOf);
    // After a cut the positions are numbered afresh from 1, while the question numbers keep their
    // gaps: a draw of questions 2, 5 and 7 would have positions 1, 2 and 3.
    for (size_t i = 0; i < b.tests.size(); ++i) {
      EXPECT_EQ(b.tests[i].position, int(i) + 1);
      if (i) { EXPECT_LT(b.tests[i - 1].number, b.tests[i].number) << "file order kept"; }
    }
  }
  // The cut is a real draw: different seeds keep different questions.
  std::set<QString> kept;
  // Here doAll keeps its default, which has to be one that cuts: with all eight questions kept,
  // each seed would give the same string. The numbers have one digit, so different draws cannot
  // join to the same text. Three of eight can be drawn in 56 ways, and twenty seeds must hit more
  // than three of them.
  for (quint32 seed = 1; seed <= 20; ++seed) {
    RandomSource::instance().seed(seed);
    HybridHeader h;
    h.onlyDo = 3;
    QString s;
    for (const TestEntry& e : buildModeList(qs, h).tests) s += QString::number(e.number);
    kept.insert(s);
  }
  EXPECT_GT(kept.size(), 3u);
}

// The typed test never holds a question whose only right answer is spoken; with none such it
// holds exactly the choice tests' list.
TEST(HybridModes, TypedTestLeavesOutSpokenOnlyQuestions) {
  // Usable through its sounds alone, with a spoken right answer and two spoken wrong ones, so it
  // belongs in the choice tests but has nothing to compare typed text with.
  const HybridQuestion spoken = question(0, "", {"", "", ""}, true, {true, true, false});
  // Makes n questions numbered from 1, with the spoken one at the given places. The number is set
  // after the copy because every copy of it starts with 0.
  auto withSpoken = [&](int n, std::initializer_list<int> spokenAt) {
    std::vector<HybridQuestion> qs;
    for (int i = 1; i <= n; ++i) {
      HybridQuestion q = std::find(spokenAt.begin(), spokenAt.end(), i) != spokenAt.end() ? spoken : question(i, "x");
      q.number = i;
      qs.push_back(q);
    }
    return qs;
  };
  // The typed cut is filled from the written questions: with one of four spoken and 3 asked, it
  // still gets 3. With two of four spoken it gets only 2, yet its "out of" stays at the 3 asked.
  // With doAll 1 the "out of" is the number of written questions, so 0 when all are spoken.
  const struct Case {
    const char* what;
    std::vector<HybridQuestion> qs;
    int doAll, onlyDo;
    size_t tests, typed;
    int typedOutOf;
  } cases[] = {
      {"every question, one spoken", withSpoken(4, {4}), 1, 3, 4, 3, 3},
      {"a cut, one spoken", withSpoken(4, {2}), 0, 3, 3, 3, 3},
      {"a cut larger than the written ones", withSpoken(4, {1, 3}), 0, 3, 3, 2, 3},
      {"only spoken ones", withSpoken(2, {1, 2}), 1, 3, 2, 0, 0},
      {"none spoken", withSpoken(5, {}), 0, 3, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One seed could happen to draw a cut without the spoken question and pass by luck, so each
    // case runs over eight.
    for (quint32 seed = 1; seed <= 8; ++seed) {
      RandomSource::instance().seed(seed);
      HybridHeader h;
      h.doAll = c.doAll;
      h.onlyDo = c.onlyDo;
      const ModeListBuild b = buildModeList(c.qs, h);
      ASSERT_EQ(b.tests.size(), c.tests);
      ASSERT_EQ(b.typedTests.size(), c.typed);
      EXPECT_EQ(b.typedOutOf, c.typedOutOf);
      for (size_t i = 0; i < b.typedTests.size(); ++i) {
        EXPECT_FALSE(b.typedTests[i].correct1.isEmpty()) << "question " << b.typedTests[i].number;
        EXPECT_EQ(b.typedTests[i].position, int(i) + 1);
      }
      // The five questions single out the case with none spoken. The case of a cut with one spoken
      // also has 3 and 3 entries, but there the two lists may rightly hold different questions.
      if (c.typed == c.tests && c.qs.size() == 5) {
        ASSERT_EQ(b.typedTests.size(), b.tests.size());
        for (size_t i = 0; i < b.tests.size(); ++i) EXPECT_EQ(b.typedTests[i].number, b.tests[i].number) << "the same cut";
      }
    }
  }
}

// Here g is the slot of the right answer, counted from 1. The sound letters belong to the answers
// and not to the slots: A is the right one, X, Y and Z the first, second and third wrong one as
// stored. A second wrong answer that moves up into the first free slot therefore still has Y. The
// wrong answers do not simply keep their stored order: with g 3 the second stands before the
// first.
TEST(HybridSlots, CompactedChoicesKeepTheirLetters) {
  struct Case {
    const char* what;
    HybridQuestion q;
    int g;
    int choices;
    std::array<const char*, 4> texts;
    const char* soundLetters;
  } cases[] = {
      {"g 1", question(1, "A1", {"D1", "D2", "D3"}), 1, 4, {"A1", "D1", "D2", "D3"}, "AXYZ"},
      {"g 2", question(1, "A1", {"D1", "D2", "D3"}), 2, 4, {"D1", "A1", "D2", "D3"}, "XAYZ"},
      {"g 3", question(1, "A1", {"D1", "D2", "D3"}), 3, 4, {"D2", "D1", "A1", "D3"}, "YXAZ"},
      {"g 4", question(1, "A1", {"D1", "D2", "D3"}), 4, 4, {"D1", "D2", "D3", "A1"}, "XYZA"},
      {"blank dummy 1, filled dummy 2", question(1, "A1", {"", "D2", ""}), 1, 2, {"A1", "D2", "", ""}, "AY"},
      {"blank dummy 1, filled dummy 2, g 2", question(1, "A1", {"", "D2", ""}), 2, 2, {"D2", "A1", "", ""}, "YA"},
      {"only dummy 3", question(1, "A1", {"", "", "D3"}), 2, 2, {"D3", "A1", "", ""}, "ZA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SlotLayout s = layOutSlots(c.q, c.g);
    EXPECT_EQ(s.choices, c.choices);
    EXPECT_EQ(s.correctSlot, c.g);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(s.choice[k].text, QString::fromUtf8(c.texts[k])) << k;
    // Letters are compared for the filled slots only, as the expected string has just one letter
    // for each choice.
    for (int k = 0; k < c.choices; ++k) EXPECT_EQ(s.choice[size_t(k)].soundLetter, QLatin1Char(c.soundLetters[k])) << k;
  }
}

// A right answer alone may give no choice or one, but fewer than the two a choice needs. Without a
// right answer, written or spoken, even a filled wrong one gives none.
TEST(HybridSlots, NoChoicesWithoutAWrongAnswerOrAWrittenAnswer) {
  EXPECT_LT(layOutSlots(question(1, "A1"), 1).choices, 2);
  EXPECT_EQ(layOutSlots(question(1, "", {"D1", "", ""}), 1).choices, 0);
}

TEST(HybridSlots, PlayButtonFollowsTheAnswerInTheSlot) {
  // Only the second wrong answer is spoken: wherever it lands, its slot plays, no other.
  const HybridQuestion q = question(1, "A1", {"D1", "D2", "D3"}, false, {false, true, false});
  // With g 1 the letters run A, X, Y, Z and the third slot plays; with g 3 they run Y, X, A, Z and
  // the first one does.
  for (int g = 1; g <= 4; ++g) {
    const SlotLayout s = layOutSlots(q, g);
    for (const Slot& slot : s.choice) EXPECT_EQ(slot.sound, slot.soundLetter == QLatin1Char('Y')) << g;
  }
}

TEST(HybridSlots, SoundOnlyQuestionOffersItsSpokenAnswers) {
  const HybridQuestion q = question(1, "", {"", "", ""}, true, {true, true, false});
  // One spoken right answer and two spoken wrong ones make three choices, so 3 is the last slot
  // the right answer can take.
  const SlotLayout s = layOutSlots(q, 3);
  EXPECT_EQ(s.choices, 3);
  EXPECT_EQ(s.correctSlot, 3);
  EXPECT_EQ(s.choice[2].soundLetter, QLatin1Char('A'));
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(s.choice[size_t(k)].sound);
}

// Called without a slot, layOutSlots draws one itself. Two of the wrong answers are filled, so
// there are three rows, and a draw over all four slots would show up as a fourth key. 3000 draws
// should give about 1000 for each slot with a spread of some 26, so the margin of 150 is wide, and
// the fixed seed makes the outcome repeat.
TEST(HybridSlots, CorrectSlotIsUniformOverTheShownRows) {
  RandomSource::instance().seed(11);
  const HybridQuestion q = question(1, "A1", {"D1", "", "D3"});
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[layOutSlots(q).correctSlot];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [slot, times] : seen) {
    EXPECT_GE(slot, 1);
    EXPECT_LE(slot, 3);
    EXPECT_NEAR(times, 1000, 150) << slot;
  }
}

TEST(HybridCheck, AnswerTable) {
  struct Case {
    const char* answer;
    const char* correct1;
    const char* correct2;
    bool right;
  } cases[] = {
      {"der Tisch", "der Tisch", "Tisch", true},
      {"Tisch", "der Tisch", "Tisch", true},  // the second answer counts, though never shown
      {"der Tisch   ", "der Tisch", "", true},  // trailing blanks ignored
      {" der Tisch", "der Tisch", "", false},  // leading ones are not
      {"Der Tisch", "der Tisch", "", false},   // case counts
      {"", "", "", false},                     // blank is never right
      {"   ", "der Tisch", "   ", false},
      {"die Bank", "der Tisch", "Tisch", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isRightAnswer(QString::fromUtf8(c.answer), QString::fromUtf8(c.correct1), QString::fromUtf8(c.correct2)),
              c.right)
        << c.answer;
  // A long answer is judged whole.
  const QString longAnswer = QString(99, QLatin1Char('a')) + QLatin1Char('b');
  // Both answers are 100 characters long and differ only in the last one, so a comparison of a
  // shortened text would take the wrong one as right.
  EXPECT_TRUE(isRightAnswer(longAnswer, longAnswer, QString()));
  EXPECT_FALSE(isRightAnswer(QString(99, QLatin1Char('a')) + QLatin1Char('c'), longAnswer, QString()));
}

// The size and place of the boxes follow from how many pictures are filled and from their order
// among those, not from where they are stored: with the second of four blank, the third takes the
// second box, at x 218. The upright flags go by the stored place, and a name of blanks counts as
// empty.
TEST(HybridDrawing, OnlyTheFilledPicturesSideBySide) {
  struct Case {
    const char* what;
    std::array<QString, 4> stored;
    std::array<bool, 4> upright;
    std::vector<int> pictures;
    std::vector<QRect> boxes;
  } cases[] = {
      {"one", {"a.jpg", "", "", ""}, {}, {1}, {QRect(0, 30, 247, 174)}},
      {"blank first, filled second", {"", "b.jpg", "", ""}, {}, {2}, {QRect(0, 30, 247, 174)}},
      {"two, the second upright", {"a.jpg", "b.jpg", "", ""}, {false, true, false, false}, {1, 2},
       {QRect(0, 30, 223, 155), QRect(250, 20, 153, 171)}},
      {"three with a gap", {"a.jpg", "  ", "c.jpg", "d.jpg"}, {}, {1, 3, 4},
       {QRect(0, 30, 216, 146), QRect(218, 30, 216, 146), QRect(438, 30, 216, 146)}},
      {"four", {"a", "b", "c", "d"}, {false, false, false, true}, {1, 2, 3, 4},
       {QRect(0, 30, 139, 108), QRect(168, 30, 139, 108), QRect(338, 30, 139, 108), QRect(506, 10, 139, 145)}},
      {"none", {"", "", "", ""}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<DrawnPicture> d = questionDrawing(c.stored, c.upright);
    ASSERT_EQ(d.size(), c.pictures.size());
    for (size_t i = 0; i < d.size(); ++i) {
      EXPECT_EQ(d[i].picture, c.pictures[i]);
      EXPECT_EQ(d[i].box, c.boxes[i]);
    }
  }
}

// The ticks of a run, written as one letter per second: '.' nothing, 'U' time up, 'E' time up and
// the test ends, 'W' warning starts, 'b' a blink; several in one second joined.
QString runTimer(QChar mode, const HybridHeader& h, int seconds) {
  // The first letter of the result stands for the first second after the reset, so a limit of 6
  // seconds shows at the sixth letter.
  HybridTimer timer;
  timer.reset();
  QStringList out;
  for (int s = 0; s < seconds; ++s) {
    const TimerTick t = timer.tick(mode, h);
    QString x;
    // The flag that the test ends is read only together with time up, so a tick that set it alone
    // would show as '.' here.
    if (t.timeUp) x += t.endTest ? QLatin1Char('E') : QLatin1Char('U');
    if (t.warningStarts) x += QLatin1Char('W');
    if (t.blink) x += QLatin1Char('b');
    out << (x.isEmpty() ? QStringLiteral(".") : x);
  }
  return out.join(QLatin1Char(' '));
}

// The warning starts at the limit less the warning time: 6 - 2 puts W at the fourth second, and
// time is up at the sixth. E and X share one limit, while T has the 4 seconds and S the 3. A test
// already blinks in the second the warning starts and ends without a blink; practice blinks from
// the next second up to and including the limit.
TEST(HybridTimerTicks, LimitWarningAndBlink) {
  HybridHeader h;
  h.timeToDoExercise = 6;
  h.timeToDoMulti = 4;
  h.timeToDoMultiSound = 3;
  h.timeExerciseOver = 2;
  struct Case {
    const char* what;
    char mode;
    int over;
    int limit;  // -1: as above
    const char* ticks;
  } cases[] = {
      {"exercise", 'E', 2, -1, ". . . W b Ub . ."},
      {"exercise test", 'X', 2, -1, ". . . Wb b E . ."},
      {"multi choice text test", 'T', 2, -1, ". Wb b E . ."},
      {"sound test", 'S', 2, -1, "Wb b E . ."},
      {"preview counts nothing", 'P', 2, -1, ". . . . . . . ."},
      {"no warning time: light at the limit, no blink", 'E', 0, -1, ". . . . . UW . ."},
      {"no warning time in a test", 'X', 0, -1, ". . . . . EW . ."},
      {"no limit, no warning", 'E', 2, 0, ". . . . . . . ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Works on a copy, so that the warning time or limit of one case does not carry over into the
    // next.
    HybridHeader x = h;
    x.timeExerciseOver = c.over;
    if (c.limit >= 0) x.timeToDoExercise = c.limit;
    // The expected string also says how long to run: as many seconds as it has parts between
    // blanks.
    const int seconds = int(QString::fromLatin1(c.ticks).split(QLatin1Char(' ')).size());
    EXPECT_EQ(runTimer(QLatin1Char(c.mode), x, seconds), QLatin1String(c.ticks));
  }
}

// When the score beats the best, the larger of the two stored values becomes the previous one: {5,
// 3} with 7 gives {7, 5}, but {5, 6} gives {7, 6}. Otherwise the pair is left as it is.
TEST(HybridHighScores, OnlyALargerScoreCounts) {
  struct Case {
    HighScore stored;
    int score;
    HighScore after;
  } cases[] = {
      {{5, 3}, 7, {7, 5}},
      {{5, 6}, 7, {7, 6}},  // the previous best stays when it is larger than the old best
      {{7, 5}, 7, {7, 5}},  // equal changes nothing
      {{7, 5}, 3, {7, 5}},
      {{0, 0}, 0, {0, 0}},
      {{0, 0}, 1, {1, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(updatedHighScore(c.stored, c.score), c.after) << c.stored.best << "/" << c.stored.previous << " " << c.score;
  // Only the three tests keep a best score; preview and the two practice modes do not.
  for (const char m : {'X', 'T', 'S'}) EXPECT_TRUE(keepsHighScore(QLatin1Char(m)));
  for (const char m : {'P', 'E', 'M'}) EXPECT_FALSE(keepsHighScore(QLatin1Char(m)));
}

}  // namespace
