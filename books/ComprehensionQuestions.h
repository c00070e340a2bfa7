// The comprehension questions of the readers and the picture book: how a question is set up with
// its answers in random rows, which rows each answer mode shows, and how an answer is checked.
// Plain rules here; ComprehensionPanel wires them to the controls.
//
// What must stay true:
// - Only answers that are there are placed: the correct one and the filled wrong ones, in rows 1
//   to count without a gap, so a blank wrong answer never takes a row while a filled one stays
//   hidden.  Each row keeps the letter of the stored answer in it ("A" correct, "T", "U", "V" the
//   first, second, third wrong one), because the answer sounds are named by that letter.
// - The correct row is drawn from the program's one random source among the rows in use, so it is
//   never a row that the layout hides.
// - The rows shown follow the answer mode and the count of the question being shown: the layout is
//   worked out again for every question.
// - An answer is right when it equals the correct answer with letter case, trailing blanks not
//   counting.  A blank answer is neither right nor wrong (no face): a question without a correct
//   answer in the chosen language would otherwise praise an empty entry.
#pragma once

#include <QChar>
#include <QString>
#include <array>

namespace lexo {
class RandomSource;
}

namespace lexo::dictionary {
struct StorybookComprehensionRecord;
}

namespace lexo::books {

// A language code "1".."8" as an index 0..7; -1 for anything else.
int languageCodeIndex(const QString& code);

// One stored question, per language index 0 to 7 ("1" to "8").
struct StoredQuestion {
  int number = 0;
  bool active = false;
  std::array<QString, 8> question;
  std::array<QString, 8> correct;
  std::array<std::array<QString, 8>, 3> wrong;
};

// The question in the buffer of StorybookComprehension.
StoredQuestion storedQuestion(dictionary::StorybookComprehensionRecord& record);

// What SetupMultiChoice leaves for the window.
struct MultiChoice {
  QString question;
  std::array<QString, 4> answers;  // row texts
  std::array<QChar, 4> letters;  // 'A', 'T', 'U', 'V' per row in use; blank otherwise
  int correctSlot = 0;           // 1 to count; 0 when there is no correct answer
  int count = 0;                 // answer rows in use, 0 to 4
  int language = -1;             // 0 to 7; -1: none chosen yet
  QChar languageLetter;          // 'A' to 'H'; blank when none
};

// Text shown in the first row of a question without a correct answer.
inline constexpr const char* NoCorrectAnswerText = "xxxxxxx";

// The question language by the switch: the learn language when on, the home language when off,
// as an index 0 to 7; -1 for a code outside "1" to "8".
int questionLanguage(bool learnSwitch, const QString& homeCode, const QString& learnCode);

// Sets the question up in `language` (0 to 7).  A language of -1 keeps the question text,
// language and letter of `previous`, as the window keeps them.
MultiChoice setupMultiChoice(const StoredQuestion& question, int language, const MultiChoice& previous,
                             RandomSource& chance);

// The answer modes: direct input, multiple choice by sound and text, by sound only.
enum class AnswerMode { Direct, SoundAndText, SoundOnly };
// "S", "M", "D".
QChar modeLetter(AnswerMode mode);

// What shows of the question's controls.
struct AnswerLayout {
  bool question = true;            // the question text
  bool entry = true;               // the typed answer and its check
  std::array<bool, 4> text{};      // the answer texts
  std::array<bool, 4> play{};      // the answer play buttons
  std::array<bool, 4> choose{};    // the answer choose buttons
  bool operator==(const AnswerLayout&) const = default;
};
// The layout for a mode and a question's answer count: direct input shows the question and the
// entry and no rows; sound and text shows the question and the rows in use; sound only hides the
// question and the answer texts and shows the play and choose buttons of the rows in use.  A
// question without answers (count 0) shows no rows and, except in direct input, no entry.
AnswerLayout answerLayout(AnswerMode mode, int count);

enum class Verdict { None, Right, Wrong };
// The check of a typed or chosen answer against the correct answer (both cut to 60 characters).
Verdict checkAnswer(const QString& answer, const QString& correct);

}  // namespace lexo::books
