// "Multiple Choice Questions - multiple answer correct": the questions of the learn language's
// multiple-choice file, each with up to five pictures, four answers and a right/wrong flag per
// answer; the learner ticks the answers he thinks right and checks them.
//
// What must stay true:
// - The table is read, never written: the ticks live in the record buffer only, and a question
//   made current again brings back its stored values.
// - A check is solved only when all four ticks equal the four flags (all-zero flags are solved by
//   ticking nothing).  The counters belong to the window and start at zero each time it opens.
// - Checking needs a current question: with an empty file there is nothing to check.
// - Texts are translated in the learn-language column, passed to the look-up; the program
//   language (GLO:ProgLanguage) is left as it is, so other windows keep their captions.
// - The picture layout follows the number of non-blank picture names; the layouts always show the
//   names from the first onward, and five names have no layout.  "View large" (one picture only)
//   enlarges that picture; "Play Sound" plays the question's sound and is disabled without one.
// - Nothing moves between two questions: the heading, the pictures and every control that shows
//   or hides keep their room, so the next click lands where the learner aims.  The window opens at
//   the size of its taller tab, the exercise, and shows whole on a 1366x768 screen, either tab,
//   answers shown or not.  The list and the exercise scroll together where the screen is smaller;
//   the switches and "Close" stay in view.
//   Keys never scroll that page (an arrow the list leaves at its last question would move it
//   under the mouse): its scroll bar and wheel do, and a control that takes the focus comes into
//   view.
#pragma once

#include "common/ProcedureNames.h"
#include "common/TextTranslation.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/MadeWhenShown.h"

#include <QString>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTextEdit;

namespace lexo::exercises {

// ---- Rules, apart from the widgets ------------------------------------------------------------

// The counters of one window: checks tried, checks solved, wrong ticks of the last check.
class MultiChoiceScore {
 public:
  static constexpr const char* Correct = "Correct!";
  static constexpr const char* Incorrect = "Incorrect!";

  // One check of the four ticks against the four flags (byte values compared); answers the
  // result's key text, "Correct!" or "Incorrect!".
  QString check(const std::array<int, 4>& ticks, const std::array<int, 4>& flags);
  // Tried and Score to zero and the result blank; the errors of the last check stay.
  void reset();

  int tried() const { return tried_; }
  int score() const { return score_; }
  int wrongAnswers() const { return wrongAnswers_; }
  QString result() const { return result_; }

 private:
  int tried_ = 0;
  int score_ = 0;
  int wrongAnswers_ = 0;
  QString result_;
};

// A counter as the window shows it: blank when 0.
QString counterText(int value);

// Which picture controls a question shows.
struct PictureLayout {
  int count = 0;  // non-blank picture names among the five
  bool one = false;
  bool two = false;
  bool plus = false;
  bool three = false;
  bool four = false;
  bool viewLarge = false;
  bool operator==(const PictureLayout&) const = default;
};
PictureLayout pictureLayoutFor(const std::array<QString, 5>& names, bool plus);

// ---- The window ------------------------------------------------------------------------------

class Make_MultiChoiceExercise : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Make_MultiChoiceExercise;
  static constexpr const char* Tag = "MultiBooBoo";

  explicit Make_MultiChoiceExercise(Context& context);

  const MultiChoiceScore& score() const { return score_; }
  // The translated result of the last check (blank after a reset or another question).
  QString answerShow() const { return answerShow_; }

 protected:
  void openTables() override;
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool offersInsert() const override { return false; }
  bool offersChange() const override { return false; }
  bool offersDelete() const override { return false; }
  bool offersLocator() const override { return false; }
  QString caption() const override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  void takeOpened() override;
  QWidget* createWindow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString translated(const QString& key);
  QWidget* buildPictures(QWidget* parent);
  QWidget* buildSheet(QWidget* parent);
  QWidget* buildSwitches(QWidget* window);
  QLabel* picture(QWidget* parent, const QString& name, int width, int height);
  void showQuestion();
  void showPictures();
  // The picture page for the current question and tab (the two pictures show on "MultiChoice").
  void showPictureLayout();
  void setNumberFont();
  void setPlusFont();
  void showRightMarks();
  void showCounters();
  void takeTick(int answer, bool ticked);
  void checkAnswers();
  void resetScores();
  void takeShowAnswer();
  void takeInstruction();
  void takeTabSwitch();
  void updateCheckButton();
  // The program path of the current question's sound; empty without one.
  QString questionSound();
  void playQuestionSound();
  void viewLarge();

  MultiChoiceScore score_;
  QString answerShow_;
  // The texts the message table lacks are added to it when the window is done.
  common::LookUpsAddedLater lookUps_;

  QLabel* number_ = nullptr;
  QLabel* questionIs_ = nullptr;
  std::array<QLabel*, 8> questionLines_{};
  QLabel* image1_ = nullptr;
  std::array<QLabel*, 2> imageTwo_{};
  QLabel* plus_ = nullptr;
  // The large fonts of the question number and of the "+" between two pictures, set when first
  // shown: a font not used before is looked up in the system's fonts, which costs the opening.
  window::MadeWhenShown numberFontSet_{[this] { setNumberFont(); }};
  window::MadeWhenShown plusFontSet_{[this] { setPlusFont(); }};
  std::array<QLabel*, 3> imageThree_{};
  std::array<QLabel*, 4> imageFour_{};
  QStackedWidget* pictures_ = nullptr;
  QWidget* twoPanel_ = nullptr;
  QWidget* threePanel_ = nullptr;
  QWidget* fourPanel_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  QPushButton* viewLarge_ = nullptr;
  QPushButton* playSound_ = nullptr;
  QTabWidget* sheet_ = nullptr;
  QTextEdit* question_ = nullptr;
  std::array<QLabel*, 4> answers_{};
  std::array<QCheckBox*, 4> ticks_{};
  std::array<QLabel*, 4> took_{};
  std::array<QLabel*, 4> isRight_{};
  QLabel* answerShowLabel_ = nullptr;
  QPushButton* checkIf_ = nullptr;
  QPushButton* reset_ = nullptr;
  QLabel* tried_ = nullptr;
  QLabel* scoreLabel_ = nullptr;
  QLabel* wrong_ = nullptr;
  QTextEdit* teacher_ = nullptr;
  QLabel* message1_ = nullptr;
  QCheckBox* showAnswer_ = nullptr;
  QCheckBox* instruction_ = nullptr;
  QCheckBox* multiChoice_ = nullptr;
  QFrame* panel1_ = nullptr;
  QLabel* instructionText_ = nullptr;
};

// Defines "Make_MultiChoiceExercise" as a procedure.
void registerMake_MultiChoiceExercise();

}  // namespace lexo::exercises
