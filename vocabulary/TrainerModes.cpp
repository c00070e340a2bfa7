/*
 * Holds the table of learning modes and the rules that turn a table row into visible elements, an
 * instruction line and marks. trainerMode() finds the row; shownInRow() decides one of its Show
 * cells for one line of words, and instructionText() completes its wording. checkColumn() marks
 * ten answers through answerIsRight(). No state is kept between calls: current visibility,
 * translated text and answers all come from the caller.
 */
#include "TrainerModes.h"

#include "platform/text/Text.h"

namespace lexo::vocabulary {

namespace {

// One-letter names keep the twelve Show cells of a mode on two lines. The first row's L, W, H, H,
// L, S reads: learn and home words where the line has them, both answer columns hidden, sound
// button where there is a learn word, picture shown.
constexpr Show U = Show::Unchanged;
constexpr Show S = Show::Shown;
constexpr Show H = Show::Hidden;
constexpr Show L = Show::WhereLearnWord;
constexpr Show W = Show::WhereHomeWord;

// One row per mode, as the trainer's two visibility tables give them.
// clang-format off
const TrainerMode Modes[TrainerModes] = {
  // tip                                                        learnW homeW learnA homeA sound pict focus
  //                                                            clrL clrH arrL arrR peek copies marksByCheck check key instruction checked
  {"View & Learn",                                               L, W, H, H, L, S, Focus::Unchanged,
                                                                 U, U, H, H, U, H, false, false, u"Lies und Lerne!", Instruction::Plain, CheckedColumn::None},
  {"View Foreign Language ONLY",                                 L, H, H, H, L, S, Focus::Unchanged,
                                                                 H, H, H, H, L, H, false, false, u"Wie sagt man das auf ", Instruction::HomeQuestion, CheckedColumn::None},
  {"View Home Language ONLY.",                                   H, W, H, H, L, S, Focus::Unchanged,
                                                                 H, H, H, H, L, H, false, false, u"Wie sagt man das auf ", Instruction::LearnQuestion, CheckedColumn::None},
  {"Translate foreign language into home language.",             L, H, H, W, H, H, Focus::HomeAnswer,
                                                                 H, L, H, L, L, H, false, true, u"Übersetze: ", Instruction::HomeOrder, CheckedColumn::Home},
  {"Translate home language into foreign language.",             H, W, L, H, H, H, Focus::LearnAnswer,
                                                                 L, H, L, H, L, H, false, true, u"Übersetze: ", Instruction::LearnOrder, CheckedColumn::Learn},
  {"Listen to foreign language and translate into home language.", H, H, H, W, L, H, Focus::HomeAnswer,
                                                                 H, L, H, H, L, H, false, true, u"Hör und übersetze: ", Instruction::HomeOrder, CheckedColumn::Home},
  {"Show Answers",                                               L, W, H, H, H, S, Focus::Unchanged,
                                                                 H, H, H, H, L, L, true, false, u"Prüfe die Antworten!", Instruction::Plain, CheckedColumn::None},
  {"Dictation:\nListen to foreign language and type what you have heard.", H, H, L, H, L, H, Focus::LearnAnswer,
                                                                 L, H, U, U, L, H, false, true, u"Hör und Schreib!", Instruction::Plain, CheckedColumn::Learn},
  {"",                                                           H, H, L, H, H, S, Focus::LearnAnswer,
                                                                 L, H, U, U, L, H, false, true, u"Was ist auf dem Bild?", Instruction::Plain, CheckedColumn::Learn},
};
// clang-format on

}  // namespace

// Mode 1 is Modes[0] and mode 9 is Modes[8]; 0 and 10 give nullptr, so a caller must test the
// result before using it. The row is constant and is not the caller's to free.
const TrainerMode* trainerMode(int mode) { return mode >= 1 && mode <= TrainerModes ? &Modes[mode - 1] : nullptr; }

// In mode 4 the home answers are WhereHomeWord, so a line without a home word hides its entry
// whatever current says; only Unchanged uses current.
bool shownInRow(Show show, bool hasLearnWord, bool hasHomeWord, bool current) {
  switch (show) {
    case Show::Unchanged: return current;
    case Show::Shown: return true;
    case Show::Hidden: return false;
    case Show::WhereLearnWord: return hasLearnWord;
    case Show::WhereHomeWord: return hasHomeWord;
  }
  // Reached only by a value outside the enum, which is then treated like Unchanged.
  return current;
}

QString instructionText(const TrainerMode& mode, const QString& translated, const QString& learnLanguage,
                        const QString& homeLanguage) {
  // The key texts end in a blank, so it is clipped and exactly one is added back: "Wie sagt man
  // das auf " with "Deutsch" gives "Wie sagt man das auf Deutsch?". Plain returns the text
  // unclipped.
  const QString said = text::clipped(translated);
  switch (mode.instruction) {
    case Instruction::Plain: return translated;
    case Instruction::HomeQuestion: return said + QLatin1Char(' ') + text::clipped(homeLanguage) + QLatin1Char('?');
    case Instruction::LearnQuestion: return said + QLatin1Char(' ') + text::clipped(learnLanguage) + QLatin1Char('?');
    case Instruction::HomeOrder: return said + QLatin1Char(' ') + text::clipped(homeLanguage) + QLatin1Char('!');
    case Instruction::LearnOrder: return said + QLatin1Char(' ') + text::clipped(learnLanguage) + QLatin1Char('!');
  }
  return translated;
}

// Both sides are cut to 40 characters, so a difference from the 41st on does not make an answer
// wrong. Two blank texts are equal, which is why checkColumn() looks for a missing expected word
// first.
bool answerIsRight(const QString& answer, const QString& expected) {
  return text::fixedEqual(text::truncated(answer, 40), text::truncated(expected, 40));
}

// With "Haus", "" and "Baum" expected and "Haus", "x" and "" answered, the marks are Tick, Kept
// and None, and right is 1; "haus" for "Haus" would be a Cross.
ColumnCheck checkColumn(const std::array<QString, 10>& expected, const std::array<QString, 10>& answers) {
  ColumnCheck result;
  for (size_t row = 0; row < expected.size(); ++row) {
    if (text::clipped(expected[row]).isEmpty()) {
      result.marks[row] = Mark::Kept;
    } else if (answerIsRight(answers[row], expected[row])) {
      result.marks[row] = Mark::Tick;
      ++result.right;
    } else {
      // An entry left blank gets no mark instead of a cross, and it does not count as right.
      result.marks[row] = text::clipped(answers[row]).isEmpty() ? Mark::None : Mark::Cross;
    }
  }
  return result;
}

}  // namespace lexo::vocabulary
