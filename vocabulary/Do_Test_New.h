// "LexoTest": the timed vocabulary test (game 23).  The options tab is the flash cards' one
// (PracticeWindow) with the test's five styles; "Play" and "Start" run a pass in which every word
// stands on a line of its own with its picture, text or sound, an answer field and a countdown,
// and once checked the answer in colour with a tick or a cross.  Styles 1 and 4 are followed by a
// reverse pass over the same words; the results tab then lists right and wrong answers, and the
// wrong words can be saved into the own vocabulary.
//
// What must stay true:
// - Draws come from the program's random source and the countdown runs on the program's clock.
// - A word's time is its answer time by word type plus the seconds left from the word before
//   (plus 1 in the first pass), kept within 0 .. 255; a time of 0 has run out at once.
// - The test length is the settings' words per session, or the number of words found when that
//   is smaller; nothing wraps at 255.
// - The wrong list of the lower block collects the wrong answers of every test run in the window.
#pragma once

#include "common/ProcedureNames.h"
#include "PracticeWindow.h"

#include <QPointer>
#include <optional>
#include <vector>

class QLineEdit;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

namespace lexo {
class ProgramTimer;
}

namespace lexo::vocabulary {

// ---- The passes, apart from the widgets ----------------------------------------------------------

struct TestWord {
  QString question, expected;
  QString learnWord, homeWord;
  QString sound;    // the sound the play button plays
  QString homeSound;
  QString picture;  // program path with drive
  QString wordType;
};

struct TestResultRow {
  QString first, second, answer;  // as the list shows them
  TestWord word;                  // the whole word, for a save
};

class TestPasses {
 public:
  // A new test over the practice list: length words per pass.
  void begin(std::vector<PracticeEntry> practice, int length, int style, const BuildSettings& settings);
  int style() const { return style_; }
  int length() const { return length_; }
  bool reversePass() const { return reverse_; }
  // The second pass over the words of the first (styles 1 and 4).
  void beginReverse();

  // Draws the next word of the pass and its time; nothing when the pass is over.
  std::optional<TestWord> draw(const dictionary::GamesConfigDefaultsRecord& game, int answerTime);
  int secondsFor() const { return seconds_; }
  const TestWord& current() const { return current_; }
  // The drawn word was answered with secondsLeft left (0 when the time ran out).
  bool answer(const QString& typed, int secondsLeft);
  bool passOver() const { return asked_ >= length_ || (reverse_ ? reverseList_.empty() : practice_.empty()); }
  int carried() const { return carried_; }

  const std::vector<TestResultRow>& firstRight() const { return firstRight_; }
  const std::vector<TestResultRow>& firstWrong() const { return firstWrong_; }
  const std::vector<TestResultRow>& right() const { return right_; }
  const std::vector<TestResultRow>& wrong() const { return wrong_; }
  void clearFirstWrong() { firstWrong_.clear(); }

 private:
  std::vector<PracticeEntry> practice_;
  std::vector<TestWord> reverseList_;
  std::vector<TestResultRow> firstRight_, firstWrong_, right_, wrong_;
  BuildSettings settings_;
  TestWord current_;
  int style_ = 1;
  int length_ = 0;
  int asked_ = 0;
  int seconds_ = 0;
  int carried_ = 0;
  bool reverse_ = false;
};

// ---- The window ----------------------------------------------------------------------------------

class Do_Test_New : public PracticeWindow {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Do_Test_New;
  static constexpr int GameNumber = 23;

  explicit Do_Test_New(Context& context);

  const TestPasses& passes() const { return passes_; }
  int secondsLeft() const { return todo_.left(); }
  int testLength();

 protected:
  std::vector<StyleRadio> styleRadios() const override;
  QString styleTitle() const override;
  QString windowCaption() const override { return QStringLiteral("LexoTest"); }
  std::vector<SourceCaption> sourceCaptions() const override;
  void addPlayTabs(QTabWidget* tabs) override;
  void showStyleLine() override;
  void afterBuild() override;
  void playPressed() override;
  QLineEdit* answerEntry() const override { return input_; }
  bool opensMaximised() const override { return true; }
  int Kill() override;

 private:
  void start();
  void runPass();
  void nextWord();
  void tick();
  void check();
  void nextPage();
  void showResults();
  void exitResults(bool fromTest);
  void save(bool lowerList);
  void clearLines();
  void keepPlaces(QWidget* line);
  void fillResultLists();

  TestPasses passes_;
  QWidget* testTab_ = nullptr;
  QWidget* resultsTab_ = nullptr;
  QWidget* lines_ = nullptr;
  QVBoxLayout* linesLayout_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* currentLine_ = nullptr;
  QLineEdit* input_ = nullptr;       // INPUTIS
  QPushButton* checkButton_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* nextPage_ = nullptr;
  QPushButton* exitPlay_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* instruction_ = nullptr;
  QTableWidget* lists_[4] = {};       // LIST5, LIST2, LIST6, LIST7
  QWidget* upperBlock_[4] = {};       // LIST5, its tick, LIST2, its cross
  ProgramTimer* timer_ = nullptr;
  std::optional<TestWord> word_;
  common::Countdown todo_;  // the current word's seconds
  int line_ = 0;
  bool secondPassDone_ = false;
};

void registerDo_Test_New();

}  // namespace lexo::vocabulary
