// "Exercises / Multiple Choice / Tests": one hybrid exercise (the header GLO:ExerciseNumber of
// ExerciseMasterHeader and its questions in Hybrid) in up to six modes: Preview, Exercise,
// Multi Choice and the three tests, with the timer, the high scores and the question's media.
//
// What must stay true:
// - Opening marks the usable questions (HYB:ACTIVE) and writes their count into
//   HEAD:TOTALQUESTIONS; high scores are written only by the quit button on "Tests", in the tests.
// - The timer is the program's clock, one tick a second; it stands still while the window waits
//   for a window or program it called, so the learner is never timed while away.
// - An exercise without a usable question, or an empty test, never leaves the learner in a mode
//   with nothing to answer: "Do" says so and the window stays; an empty test goes to "Tests" 0/0.
// - Paths built for pictures and sounds are held whole, however long.
#pragma once

#include "common/ProcedureNames.h"
#include "HybridRules.h"

#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace lexo {
class BrowseList;
class BrowseListModel;
class ProgramTimer;
class RichTextControl;
}  // namespace lexo

namespace lexo::grammar {

// The sound of an exercise question: D & root & "\LexoExer\" & letter & lesson & "X" & exercise &
// "L" & language & "N" & question & ".wav".
QString exerciseSoundName(QChar letter, int headNumber, int exerciseNumber, const QString& language, int question);
// The same below the data root: "\LexoExer\..." (the demo course writes its sounds there).
QString exerciseSoundPath(QChar letter, int headNumber, int exerciseNumber, const QString& language, int question);

// One result row.
struct ResultRow {
  bool right = false;
  int number = 0;
  QString question, correct, answer;
};

class Hybrido_Stu : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Hybrido_Stu;
  static constexpr int StopMessage = 220;
  // The test list's first cell holds the question's right answers (a QStringList) in this role.
  static constexpr int RightAnswersRole = Qt::UserRole + 1;

  explicit Hybrido_Stu(Context& context);
  ~Hybrido_Stu() override;

  QChar mode() const { return mode_; }
  int score() const { return score_; }
  int outOf() const { return build_.outOf; }
  const std::vector<ModeRow>& modes() const { return build_.modes; }
  const std::vector<TestEntry>& tests() const { return build_.tests; }
  const std::vector<ResultRow>& results() const { return results_; }
  const SlotLayout& choiceLayout() const { return slots_; }
  const HybridTimer& timer() const { return timer_; }
  bool timerRunning() const;
  int usable() const { return build_.usable; }

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  void takeOpened() override;
  int Kill() override;

 private:
  // What the opening choice does not show (the Basic page's controls, instructions and header
  // media, its lists, the "Tests" page): made and filled when the first mode starts
  // (hiddenPartsMade_), so the opening reads, decodes and builds only what the choice shows.
  void makeHiddenParts();
  // The Basic page's controls, made by makeHiddenParts and showing what the opening found.
  void makeBasicPage();
  // Intro and the modes.
  void readHeader();
  void buildModeList();
  void showModeList();
  void selectModeRow(int row);
  void startMode();
  void quitToIntro(bool keepHighScore);
  // Questions.
  void reloadQuestions();
  void selectQuestion(int index);
  void loadQuestion(int number);
  void showAnswers();
  void showQuestion();
  void showSoundButtons();
  void showChoiceRows();
  // Checking and the tests.
  void checkAnswer(const QString& answer, int pickedSlot = 0);
  void addResult(bool right, int number, const QString& question, const QString& correct, const QString& answer);
  void startExerciseTest();
  void showTestEntry(int index);
  void nextTestQuestion();
  void endTest();
  void showScore();
  void clearResults();
  // Timer.
  void takeSecond();
  void showTimer();
  // Media.
  void playSound(QChar letter);
  void showHeaderMedia();
  void showQuestionPictures();
  void openLargePicture(const QString& programPath, bool portrait);
  void playComprehension();
  void playVideo();
  // Calls another window with the timer stopped.
  int callPaused(const QString& procedure);
  void setHeading(QChar mode);
  QString dataPath(const QString& stored) const;

  HybridHeader header_;
  // The header's instructions in the learn and the home language, put into their panes with the
  // first mode.
  std::array<QString, 2> instructionTexts_;
  // What the opening found for the Basic page, shown when it is made.
  struct {
    bool instructionTicked = false;
    QString learnName;
  } opening_;
  ModeListBuild build_;
  QChar mode_;
  int score_ = 0;
  std::vector<ResultRow> results_;
  SlotLayout slots_;
  int currentTest_ = -1;
  int currentNumber_ = 0;
  HybridTimer timer_;
  ProgramTimer* ticker_ = nullptr;
  std::unique_ptr<BrowseList> questions_;
  BrowseListModel* questionModel_ = nullptr;

  QTabWidget* sheet_ = nullptr;
  QTableWidget* modeList_ = nullptr;
  QLabel* showType_ = nullptr;
  QLabel* modePicture_ = nullptr;
  QPushButton* doNow_ = nullptr;
  std::array<QLabel*, 6> headings_{};
  QTableView* questionList_ = nullptr;
  QLabel* questionShow_ = nullptr;
  QLabel* flashQuestion_ = nullptr;
  QLabel* number_ = nullptr;
  QLabel* haveQuestions_ = nullptr;
  QLineEdit* answer_ = nullptr;
  QPushButton* clearAnswer_ = nullptr;
  QPushButton* putter_ = nullptr;
  QPushButton* check_ = nullptr;
  std::array<QWidget*, 4> choiceRows_{};
  std::array<QLabel*, 4> choiceTexts_{};
  std::array<QPushButton*, 4> choiceSelect_{};
  std::array<QPushButton*, 4> choicePlay_{};
  QLabel* correctAnswer_ = nullptr;
  QPushButton* playCorrect_ = nullptr;
  QLabel* smile_ = nullptr;
  QLabel* sad_ = nullptr;
  QPushButton* playQuestion_ = nullptr;
  QLabel* learnName_ = nullptr;
  QCheckBox* lan_ = nullptr;
  RichTextControl* instructionLearn_ = nullptr;
  RichTextControl* instructionHome_ = nullptr;
  QLabel* message1_ = nullptr;
  QLabel* minutesDone_ = nullptr;
  QLabel* secondsDone_ = nullptr;
  QLabel* minutesHas_ = nullptr;
  QLabel* secondsHas_ = nullptr;
  QLabel* timeUp_ = nullptr;
  QLabel* warningLight_ = nullptr;
  QLabel* warningCount_ = nullptr;
  QVBoxLayout* basicLeft_ = nullptr;
  QWidget* basicPage_ = nullptr;
  QWidget* testsPage_ = nullptr;
  QWidget* testArea_ = nullptr;
  QTableWidget* testList_ = nullptr;
  QLabel* questionIs_ = nullptr;
  QLabel* qNumber_ = nullptr;
  QPushButton* getNext_ = nullptr;
  QTableWidget* resultList_ = nullptr;
  QTabWidget* media_ = nullptr;
  std::array<QLabel*, 4> pictures_{};
  std::array<QPushButton*, 4> pictureSounds_{};
  QLabel* plus_ = nullptr;
  QLabel* drawing_ = nullptr;
  RichTextControl* comprehension_ = nullptr;
  QLabel* comprePicture_ = nullptr;
  QPushButton* playCompre_ = nullptr;
  QRadioButton* speedNormal_ = nullptr;
  QRadioButton* speedSlow_ = nullptr;
  QLabel* oneImage_ = nullptr;
  QPushButton* playVideo_ = nullptr;
  QLabel* scoreIs_ = nullptr;
  QLabel* outOfLabel_ = nullptr;
  QTableWidget* resultShow_ = nullptr;
  window::MadeWhenShown hiddenPartsMade_{[this] { makeHiddenParts(); }};
};

void registerHybrido_Stu();

}  // namespace lexo::grammar
