// The vocabulary trainer "LexoLearn": a lesson's words ten at a time, each row with the word in
// the language to learn, its translation, a picture, the word's sound and the learner's own
// recording, in nine learning modes with an answer check.
//
// The rules live beside it: which words a page draws (TrainerWordList), what the page holds
// (TrainerPage: rows, answers, marks), what a mode shows and how an answer is marked
// (TrainerModes), the rules page (RulesPage); the shared services come from common/ (media names,
// special letters, the record toggle).  This class wires the window's controls to them.
//
// What must stay true: every new page starts in mode 1; an Unchanged cell of a mode leaves the
// control as the previous mode left it; the answers survive "Restart List!" but not "Get NEXT";
// while this window records, only the recording row's record button among the thirty talk
// buttons is usable.  Controls carry the names the program knows them by (SHOWQ1, SHOWS11,
// CHECKIT:3, CHECKNOK13, ...).
#pragma once

#include "common/ProcedureNames.h"
#include "TrainerModes.h"
#include "TrainerPage.h"
#include "TrainerWordList.h"
#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <QString>
#include <array>

class QBoxLayout;
class QButtonGroup;
class QSpacerItem;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QTableWidget;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::vocabulary {

class LexoTutor_Student_New : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::LexoTutor_Student_New;
  // Timer ticks a peeked picture stays (a hundredth of a second each).
  static constexpr int PeekTicks = 100;

  explicit LexoTutor_Student_New(Context& context);

  int doNow() const { return doNow_; }
  int countMarks() const { return page_.countMarks(); }
  int peekTicks() const { return peekTicks_; }
  const TrainerWordList& wordList() const { return words_; }
  const TrainerPage& page() const { return page_; }
  const QString& rowSound(int row) const { return page_.row(row).sound; }
  const QString& rowImage(int row) const { return page_.row(row).image; }

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  void takeOpened() override;
  void takeTimer() override;

 private:
  struct Row {
    QPushButton* peek = nullptr;    // IMG<n>
    QLabel* image = nullptr;        // IMAGEA ..
    QWidget* region = nullptr;      // REGIONA ..
    QPushButton* talkRecord = nullptr;
    QPushButton* talk = nullptr;
    QPushButton* talkSpeak = nullptr;
    QLineEdit* learnWord = nullptr;  // SHOWQ<n>
    QLineEdit* homeWord = nullptr;   // SHOWA<n>
    QPushButton* say = nullptr;
    QLabel* arrowLeft = nullptr;   // made with the other rows' arrows when first shown
    QLabel* arrowRight = nullptr;
    QGridLayout* middle = nullptr;  // the sound button's place, shared with the arrows
  };
  // One answer column entry: the answer, its copy, its clear button and its marks, all made when
  // a mode or the check first shows one of them (makeAnswers); until then empty places of their
  // sizes keep the rows as they will stand.
  struct Answer {
    QLineEdit* entry = nullptr;  // SHOWS<n>, over the word it is checked against
    QLineEdit* copy = nullptr;   // SHOWS<n>:2
    QPushButton* clear = nullptr;
    QPushButton* tick = nullptr;
    QPushButton* cross = nullptr;
    QGridLayout* over = nullptr;        // the word's place, which the entry shares
    QBoxLayout* cell = nullptr;         // the word over the copy
    QSpacerItem* copyPlace = nullptr;   // the copy's place until it is made
    QBoxLayout* line = nullptr;         // the row
    QSpacerItem* marksPlace = nullptr;  // the clear button's and the marks' place until made
  };

  struct RowIcons;
  QWidget* buildRow(int row, QWidget* parent, const RowIcons& icons);
  QBoxLayout* buildAnswerCell(int number, QLineEdit* word);
  // Tab goes from answer to answer in row order; each answer's copy and page follow its text.
  void connectAnswers();
  void makeAnswers();
  void makeArrows();
  void makeTalkButtons();

  // The routines of the word list and pages.
  void SetMediaFolders();
  void LoadLessonWords();
  void FillPage();
  void ClearPage();
  void FillRow(int row);
  void HideRow(int row);
  void SetRowPictures();
  void ClearRowPictures();
  // The modes and the check.
  void SetDoNowMode();
  void CheckAnswers(bool homeColumn);
  void ClearAnswers();
  void HideMarks();
  void ShowClearButtons(bool homeColumn);
  void takeCheck();
  // Sounds, pictures and own voice.
  void PlayRowSound(int row);
  void PeekImage();
  void PlayOwnRecording();
  void RecordOwnVoice();

  bool hasLearnWord(int row) const;
  bool hasHomeWord(int row) const;
  // The row of the talk button pressed last in this window: its own copy of GLO:SoundSelect, which
  // a reader beside it sets to its language letter.
  int soundSelectRow() const;
  void setTalkButtonsEnabled(bool enabled);
  void showCounters();
  void chooseMode(int mode);

  TrainerWordList words_;
  std::array<Row, TrainerRows> rows_{};
  std::array<Answer, 2 * TrainerRows> answers_{};
  TrainerPage page_;  // what the rows show, the answers and the marks; the widgets mirror it
  MediaFolders folders_;
  QString soundSelect_;
  // The word list this window opened on; the lesson menu sets the shared one for the next window.
  QString lexolistSelect_;
  QString learnLanguage_, homeLanguage_;
  int doNow_ = 1;
  int peekTicks_ = 0;
  int lexoToDo_ = 0;
  bool emptyAtOpening_ = false;
  window::MadeWhenShown answersMade_{[this] { makeAnswers(); }};
  window::MadeWhenShown arrowsMade_{[this] { makeArrows(); }};
  window::MadeWhenShown talkButtonsMade_{[this] { makeTalkButtons(); }};  // the list had no word when the window opened

  QButtonGroup* modes_ = nullptr;
  QPushButton* checkIt_ = nullptr;
  QLineEdit* countMarksField_ = nullptr;
  QLineEdit* lexoList_ = nullptr;
  QLineEdit* lexoToDoField_ = nullptr;
  QLineEdit* exerciseDoNow_ = nullptr;
  QLabel* learnHeading_ = nullptr;
  QLabel* homeHeading_ = nullptr;
  std::vector<QLabel*> learnNameCopies_, homeNameCopies_;
  QWidget* imageSheet_ = nullptr;
  QWidget* talkSheet_ = nullptr;
  QGridLayout* talk_ = nullptr;  // the talk sheet's buttons, made when the sheet is first shown
  QCheckBox* recordMyVoice_ = nullptr;
  common::RecordIndicator* recordIndicator_ = nullptr;
  QFrame* peekFrame_ = nullptr;  // RPICTURE
  QLabel* peekPicture_ = nullptr;  // BILDIST
  QTableWidget* letters_ = nullptr;
};

// Defines "LexoTutor_Student_New" as a procedure.
void registerLexoTutor_Student_New();

}  // namespace lexo::vocabulary
