// The vocabulary trainer's nine learning modes and its answer check, as data: what each mode
// shows, where the focus goes, which instruction it gives, and how a typed answer is marked.
//
// What must stay true: a cell marked Unchanged leaves the element as the previous mode left it
// (mode 1 keeps the clear buttons, modes 8 and 9 keep the arrows); "where a learn word" and
// "where a home word" decide row by row, hidden in a row without that word.  An answer is right
// when it equals the expected word as 40-character texts: letter case and leading blanks count,
// trailing blanks do not.  A row without an expected word keeps its marks.
#pragma once

#include <QString>
#include <array>

namespace lexo::vocabulary {

inline constexpr int TrainerModes = 9;

enum class Show : unsigned char {
  Unchanged,
  Shown,
  Hidden,
  WhereLearnWord,
  WhereHomeWord,
};

// The entry that takes the focus: none, the first learn answer, the first home answer.
enum class Focus : unsigned char { Unchanged, LearnAnswer, HomeAnswer };

// What follows the translated instruction: nothing, or a language name and "?" or "!".
enum class Instruction : unsigned char { Plain, HomeQuestion, LearnQuestion, HomeOrder, LearnOrder };

// Which column the check button marks in a mode; None where the button does nothing.
enum class CheckedColumn : unsigned char { None, Learn, Home };

struct TrainerMode {
  const char* tip;  // the radio's tool tip, lines separated by "\n"
  // What SetDoNowMode shows.
  Show learnWords, homeWords, learnAnswers, homeAnswers, soundButtons, pictures;
  Focus focus;
  Show learnClear, homeClear, leftArrows, rightArrows, peekButtons, answerCopies;
  bool marksByCheck;  // mode 7 checks both columns; every other mode hides the marks
  bool checkButton;
  const char16_t* keyText;  // the instruction in the program's own wording (the look-up key)
  Instruction instruction;
  CheckedColumn checked;
};

// Modes "1" to "9"; nullptr for any other value.
const TrainerMode* trainerMode(int mode);

// Whether an element marked show is visible in a row; Unchanged answers current.
bool shownInRow(Show show, bool hasLearnWord, bool hasHomeWord, bool current);

// The instruction line from the translated key text and the language names.
QString instructionText(const TrainerMode& mode, const QString& translated, const QString& learnLanguage,
                        const QString& homeLanguage);

// Right as the check compares: equal as 40-character texts, trailing blanks ignored.
bool answerIsRight(const QString& answer, const QString& expected);

enum class Mark : unsigned char { Kept, Tick, Cross, None };

// The marks of one column of ten rows and how many are right.
struct ColumnCheck {
  std::array<Mark, 10> marks{};
  int right = 0;
};
ColumnCheck checkColumn(const std::array<QString, 10>& expected, const std::array<QString, 10>& answers);

}  // namespace lexo::vocabulary
