// The rules of the hybrid exercise window, apart from its widgets: which questions are usable,
// which modes they offer, the test list and its random cut, where the answers go in the four
// choice slots, how an answer is judged, the per-second timer and the high scores.
//
// What must stay true:
// - A question is usable when its first correct answer is not blank or it has a spoken first
//   answer; the mode list holds one row per letter, sorted by the mode's sort number.
// - The typed test (the Exercise Test) never asks a question whose only right answer is spoken:
//   it has a list of its own, cut at random as the choice tests' list is.
// - The choices are the first correct answer and the non-blank wrong answers, compacted in stored
//   order, each keeping its sound letter ("A", "X", "Y", "Z"); the correct answer's slot is drawn
//   from the program's random source over the shown rows.  A question with no written answer but
//   spoken ones offers its spoken answers the same way and is judged by the slot picked.
// - A play button follows the sound flag of the answer that its slot holds.
// - An answer is right when it is not blank and equals one of the two correct answers, case
//   counting, trailing blanks ignored.
// - The timer compares the elapsed seconds for equality with the limit and the warning start, so
//   each fires once; a limit of 0 never fires.  Every mode times itself by its own limit (the one
//   its row in the mode list shows).
// - A high score is raised only by a larger score, and the old best moves to the previous best
//   only when it is larger than the previous best.
#pragma once

#include <QChar>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace lexo::grammar {

// The fields of one question the rules need (a Hybrid record).
struct HybridQuestion {
  int number = 0;
  QString questionShow;
  QString correct1, correct2;
  std::array<QString, 3> dummies;
  bool correct1Sound = false;
  std::array<bool, 3> dummySounds{};
};

// The header fields the mode list and the timer read (an ExerciseMasterHeader record).
struct HybridHeader {
  int totalQuestions = 0;  // as stored when the window opened
  int doAll = 0;
  int onlyDo = 0;
  int timeToDoExercise = 0;
  int timeToDoMulti = 0;
  int timeToDoMultiSound = 0;
  int timePerQuestionMulti = 0;
  int timePerQuestionMultiSound = 0;
  int timeExerciseOver = 0;
  int highScore = 0, lastHighScore = 0;
  int highScoreMulti = 0, lastHighScoreMulti = 0;
  int highScoreMultiSound = 0, lastHighScoreMultiSound = 0;
};

bool isUsable(const HybridQuestion& q);
// A question with no written first answer whose answers are spoken only.
bool isSoundOnly(const HybridQuestion& q);
// The mode letters ("PEMXTS") this question offers, in that order; none when it is not usable.
QString modesOffered(const HybridQuestion& q);

struct ModeRow {
  QChar letter;
  QString name;
  int score = 0;
  int oldScore = 0;
  int maximum = 0;
  int time = 0;
  int timePerQuestion = 0;
  int sort = 0;
};

struct TestEntry {
  int position = 0;
  QString question;
  QString correct1, correct2;
  int number = 0;
};

// The mode row of a letter with the header's values (usable: the usable questions counted now).
ModeRow modeRowFor(QChar letter, const HybridHeader& header, int usable);
// The name a mode shows ("Preview", ... "Multi Choice Sound Test").
QString modeName(QChar letter);

// What BuildModeList makes of the questions in file order.
struct ModeListBuild {
  std::vector<bool> active;       // the new HYB:ACTIVE per question, in the order given
  int usable = 0;                 // the new HEAD:TOTALQUESTIONS
  std::vector<ModeRow> modes;     // sorted by sort number
  std::vector<TestEntry> tests;   // numbered 1 .. n
  int outOf = 0;
  // The Exercise Test's list: only the questions with a written first answer, cut the same way
  // (the choice tests' list itself when every usable question has one).
  std::vector<TestEntry> typedTests;
  int typedOutOf = 0;
};
ModeListBuild buildModeList(const std::vector<HybridQuestion>& questions, const HybridHeader& header);

// One choice slot: its text and sound letter; shown rows are 1 .. choices.
struct Slot {
  QString text;
  QChar soundLetter;
  bool sound = false;  // the answer in the slot has a sound
};
struct SlotLayout {
  int choices = 0;        // rows shown (0 or 1: none)
  int correctSlot = 0;    // 1-based; 0 when no choices are shown
  std::array<Slot, 4> choice;
};
// Draws the correct answer's slot g from the random source.
SlotLayout layOutSlots(const HybridQuestion& q);
// The same with the slot given (1 .. choices).
SlotLayout layOutSlots(const HybridQuestion& q, int correctSlot);

// The answer check; trailing blanks are ignored, a blank answer is wrong.
bool isRightAnswer(const QString& answer, const QString& correct1, const QString& correct2);

// ---- The drawn pictures -------------------------------------------------------------------

// One picture drawn on the window: which of the four (1-based), upright or not, and its box.
struct DrawnPicture {
  int picture = 0;
  bool upright = false;
  QRect box;
};
// The question's non-blank pictures side by side, in slot order, sized by how many there are
// (a blank picture takes no place, so a blank first picture never hides a filled second one).
std::vector<DrawnPicture> questionDrawing(const std::array<QString, 4>& stored, const std::array<bool, 4>& upright);

// ---- The timer ----------------------------------------------------------------------------

// The limit of a mode (0: none) and its warning start.
int timeLimitOf(QChar mode, const HybridHeader& header);

// What one tick asks the window to show.
struct TimerTick {
  bool timeUp = false;        // the time-up picture, the warning light off, the information sound
  bool endTest = false;       // a test's time ran out: to "Tests" through ShowNoTime
  bool warningStarts = false; // the warning light and the count shown
  bool blink = false;         // the warning lights swap
};

class HybridTimer {
 public:
  // What "Do" resets.
  void reset();
  TimerTick tick(QChar mode, const HybridHeader& header);

  int elapsed() const { return elapsed_; }
  int warningCount() const { return warningCount_; }
  // The light showing: false "Dot03", true "Dot02".
  bool blinkState() const { return blink_; }

 private:
  int elapsed_ = 0;
  int warningCount_ = 0;
  bool blink_ = false;
};

// ---- High scores --------------------------------------------------------------------------

struct HighScore {
  int best = 0;
  int previous = 0;
  bool operator==(const HighScore&) const = default;
};
// The new best and previous best after a test with this score.
HighScore updatedHighScore(HighScore stored, int score);
// The tests keep high scores; the practice modes write nothing.
bool keepsHighScore(QChar mode);

}  // namespace lexo::grammar
