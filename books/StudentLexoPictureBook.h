// The picture book "Picturebook": the lesson's large picture with its words written on it at
// their stored places, the selected word's details, its sound, the learner's own recording, the
// naming exercise, and the lesson's comprehension questions about the picture.
//
// What must stay true:
// - Picture and labels live only on the window's drawing layer (PictureBookDrawing), in window
//   units from the drawing's origin: the picture at (8, 25), each label at its row's XPos/YPos cut
//   to a whole unit, Arial 16 bold; all labels red, the selected word white, the word selected
//   before it black.
// - The word the sound, record and own-play buttons act on is the one selected in the list,
//   whatever the drawing buttons drew since.
// - Three wrong names in a row (a right one in between does not reset the count; choosing a new
//   word does) show the answer during a countdown of five beeps on the program's clock, and the
//   window takes no input while it runs.
// - The learner's recording of a word is named by its dictionary number, learn code and lesson
//   kept apart ("Pic" + number + "L" + code + "H" + lesson), so two words never share a file; a
//   recording made under the old run-together name is still played when no new one exists.
#pragma once

#include "common/ProcedureNames.h"
#include "ComprehensionQuestions.h"
#include "common/TextTranslation.h"
#include "common/WindowTexts.h"
#include "platform/clock/ProgramClock.h"
#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QFontMetrics>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTabWidget;
class QTextEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::books {

class ComprehensionPanel;

// ---- Rules, apart from the widgets ------------------------------------------------------------

// The picture's place on the window: large for display "S", small for any other letter.
QRect pictureBookPictureRect(const QString& display);
// The drawing's area in window units: the large picture with its margins.
inline constexpr QSize PictureBookUnits{8 + 581 + 8, 25 + 436 + 8};
// Pixels a window unit for a window opening on a screen area of that size: as large as the
// drawing and the side beside it fit, from 1 up to MaxPictureBookScale.  Labels keep their font
// size, so a larger picture leaves them more room between their places.
inline constexpr double MaxPictureBookScale = 2.0;
double pictureBookScale(QSize screenArea);
// A label's rectangle moved, as little as needed, to lie inside the picture (when it fits).
QRect labelInside(QRect label, const QRect& picture);
// Where a label goes: its stored position cut toward zero to a whole unit.
QPoint pictureBookLabelPoint(double x, double y);
// The word label for learn language 1 .. 8 (0: previous stays): the word, and where its word type
// counts (language 1: any non-blank type; 2 to 8: non-blank and not "x") " (" + the type as
// stored, three characters, + ")"; cut to 40 characters.
QString pictureBookWordLabel(int learn, const QString& word, const QString& wordType, const QString& previous);
// "(" + number + ")".
QString pictureBookNumberLabel(int number);
// The word as the view shows it: the first 40 characters and, when not blank, " (" + CLIP(type) + ")".
QString pictureBookShownWord(const QString& word, const QString& wordType);

// The learner's recording of a picture-book word, and the name older versions recorded under.
// The book's picture at a local path, decoded once while the file stays as it is; a missing or
// unreadable file gives an empty picture.
QImage pictureBookPicture(const QString& localPath);

QString pictureBookOwnRecording(const QString& root, int dictNumber, const QString& learnCode, int lesson);
QString pictureBookOldOwnRecording(const QString& root, int dictNumber, const QString& learnCode, int lesson);

// The sound of a comprehension question's part ('Q' the question, 'A' the right answer, 'T', 'U',
// 'V' the wrong ones): "\LexoBook\" + list selector + story + language letter + question + part.
QString pictureBookQuestionSound(const QString& root, const QString& listSelector, int story, QChar languageLetter,
                                 int question, QChar part);

// The naming exercise's answer check and its count of wrong tries.
class NamingExercise {
 public:
  enum class Result { Correct, TryAgain, ShowAnswer };
  static constexpr int TriesBeforeAnswer = 3;
  // A new word: the count starts again.
  void newWord() { tries_ = 0; }
  // Typed against the answer, letter case counting, trailing blanks not; the third wrong try
  // answers ShowAnswer and starts the count again.
  Result check(const QString& typed, const QString& answer);
  int tries() const { return tries_; }

 private:
  int tries_ = 0;
};

// ---- The drawing layer -----------------------------------------------------------------------

// What the picture book draws: pictures and texts in window units, kept until cleared and
// painted in order.  Units become pixels by one scale taken from the widget's size, so picture
// and label places scale together; a label is moved in, as little as needed, where its text would
// run past the edge of the picture under it or end on it.  Labels share one font size: the largest
// up to LabelPoints at which no two labels at different places overlap or touch side by side,
// never below MinLabelPoints.  Side by side, labels keep a blank of their font between them and
// from the picture's left and right edges, so no two words read as one.
class PictureBookDrawing : public QWidget {
  Q_OBJECT
 public:
  static constexpr int LabelPoints = 16;
  static constexpr int MinLabelPoints = 9;
  explicit PictureBookDrawing(QWidget* parent = nullptr);
  void clear();
  void drawPicture(const QString& localPath, const QRect& at);
  void drawLabel(const QString& text, QPoint at, const QColor& colour);
  // The labels drawn since the last clear, in order (tests and the accessible description).
  struct Label {
    QString text;
    QPoint at;  // window units
    QColor colour;
  };
  const std::vector<Label>& labels() const { return labels_; }
  // The labels' font at the size they are painted in now.
  QFont labelFont() const;
  static QFont labelFont(int points);

  // The scale the drawing asks for (its size hint); its real scale follows its size.
  void setPreferredScale(double scale);
  double scale() const;
  QSize sizeHint() const override;
  // In pixels: where the picture drawn last lies (the drawing's area when none), and where a
  // label is painted.
  QRect pictureArea() const;
  QRect labelArea(const Label& label) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect scaled(const QRect& units) const;
  QRect labelArea(const Label& label, const QFontMetrics& metrics) const;
  int labelPoints() const;
  struct Picture {
    QImage image;
    QRect at;
  };
  std::vector<Picture> pictures_;
  std::vector<Label> labels_;
  std::vector<int> order_;  // >= 0: a picture's index, < 0: ~label index
  double preferredScale_ = 1.0;
  // The fitted label size for the labels and the size it was fitted at; 0 until fitted.
  mutable int labelPoints_ = 0;
  mutable QSize fittedAt_;
};

// ---- The window ------------------------------------------------------------------------------

class StudentLexoPictureBook : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::StudentLexoPictureBook;
  static constexpr const char* TrainerProcedure = common::procedure::LexoTutor_Student_New;
  static constexpr const char* ReportProcedure = common::procedure::Print_SelectedPicturebook;

  explicit StudentLexoPictureBook(Context& context);

  // One word of the lesson as the window keeps it.
  struct Word {
    int number = 0;
    int dictNumber = 0;
    int lesson = 0;
    std::array<QString, 8> sentence, wordType, indexLine, whatAbout, example;
    double x = 0, y = 0;
  };
  const std::vector<Word>& words() const { return words_; }
  PictureBookDrawing* drawing() const { return drawing_; }
  int countdown() const { return countdown_; }
  const NamingExercise& exercise() const { return exercise_; }

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildVocabularySide(QWidget* parent);
  // The naming exercise's page is hidden at opening: it is made when the learner first switches
  // the exercise on.
  void makePractisePage();
  // The exercise page's answer and result for the word shown (nothing while the page is not made).
  void resetPractise();
  QWidget* buildComprehensionSide(QWidget* parent);
  // The comprehension side is hidden at opening: its texts are set and its questions read when
  // the learner first turns to it.
  void readComprehension();
  QPushButton* button(QWidget* parent, const QString& name);
  // The window's texts in the learner's language; the ones missing from the message table are
  // added when the window closes, so that opening it only reads the table.
  QString translated(const QString& key);
  common::LookUpsAddedLater lookUps_{*this, common::lookUpCopies::StudentLexoPictureBook};

  // The lesson's picture, words and texts, as the window is built.
  void openLesson();
  void loadWords();
  const Word* selected() const;
  void drawPicture();
  void drawWordLabel(const Word& word, const QColor& colour);
  void drawAllWordLabels();
  void drawAllNumberLabels();
  void takeSelection();
  void showWord(const Word& word);
  void moveBy(int rows);
  void takeExerciseSwitch();
  void takeSide(bool comprehension);
  void checkName();
  void countdownTick();
  void speak();
  void record();
  void playOwn();
  void callOther(const char* procedure);
  void loadQuestions();
  void takeQuestion();
  void moveQuestionBy(int rows);
  void takeComprehensionSwitch();
  void showComprehensionResult();

  std::vector<Word> words_;
  int learn_ = 0;  // 1 .. 8, 0 when the code names no language
  int home_ = 0;
  QString pictureFile_;
  QString pictureDisplay_;
  QString picInstruction_, compInstruction_;
  QString compComment_;  // the teacher's comment over the questions, as the lesson was opened
  QString lastLabel_;
  QPoint lastLabelAt_;
  QString soundName_;
  QString answer_;  // the shown word in the learn language, the naming exercise's answer
  NamingExercise exercise_;
  int countdown_ = 0;
  ProgramTimer countdownTimer_;

  PictureBookDrawing* drawing_ = nullptr;
  QLabel* showDo_ = nullptr;
  QLabel* flashTime_ = nullptr;
  QRadioButton* sideVocabulary_ = nullptr;
  QRadioButton* sideComprehension_ = nullptr;
  QWidget* lexoCore_ = nullptr;
  QWidget* compCore_ = nullptr;
  window::MadeWhenShown comprehensionRead_{[this] { readComprehension(); }};
  QStackedLayout* sides_ = nullptr;  // the vocabulary or the comprehension side
  QTextEdit* teachPicHead_ = nullptr;
  QTextEdit* teachCompHead_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* showLexoNumber_ = nullptr;
  QCheckBox* doTest_ = nullptr;
  QTabWidget* lexoSheet_ = nullptr;
  QLabel* onImageIs_ = nullptr;
  QLabel* onImageIs2_ = nullptr;
  QLabel* showLearn_ = nullptr;
  QLabel* showIndex_ = nullptr;
  QLabel* showAbout_ = nullptr;
  QLabel* showHome_ = nullptr;
  QTextEdit* example_ = nullptr;
  common::RecordIndicator* recordIndicator_ = nullptr;
  QLineEdit* testLine_ = nullptr;
  window::MadeWhenShown practisePageMade_{[this] { makePractisePage(); }};
  QLabel* smileV_ = nullptr;
  QLabel* sadV_ = nullptr;
  QLabel* testResult_ = nullptr;
  QLabel* answerLine_ = nullptr;
  QLabel* answerQuestion_ = nullptr;
  std::vector<StoredQuestion> questions_;
  QListWidget* questionList_ = nullptr;
  QLabel* questionNumber_ = nullptr;
  QLabel* questionShown_ = nullptr;
  QCheckBox* doTestComp_ = nullptr;
  QTabWidget* compSheet_ = nullptr;
  QLabel* comprehensionAnswer_ = nullptr;
  QLabel* answerQuestion2_ = nullptr;
  QLabel* noMulti_ = nullptr;
  QLabel* compTextResult_ = nullptr;
  QLabel* compAnswerLine_ = nullptr;
  ComprehensionPanel* panel_ = nullptr;
};

// The captions and tool tips of the window's controls.
common::WindowTexts pictureBookTexts();

// Defines "StudentLexoPictureBook" as a procedure.
void registerStudentLexoPictureBook();

}  // namespace lexo::books
