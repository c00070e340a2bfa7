// The "Q && A" page of the readers: the question list, the question with its play button, the
// answer mode, the typed answer with its check, four answer rows (text, play, choose), the glad
// and sad face and the question-language switch.  The picture book shows the same controls
// without the list and hands its questions in through showQuestion().
//
// What must stay true: the controls carry the names the readers' texts and the tests use
// ("List", "ShowQuestion", "BPlayQuest", "Wahl:S", "Wahl:M", "Wahl:D", "StudentAnswer", "BCheck",
// "ShowAnswer1".."4", "BPlayA1".."4", "BCorrect1".."4", "Smile", "Sad", "SprachWahl",
// "ShowLanguage"); every new question, mode or language lays the rows out again from the rules in
// ComprehensionQuestions.h; nothing is scored or written.
#pragma once

#include "ComprehensionQuestions.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace lexo {
class Context;
}

namespace lexo::books {

struct ComprehensionSetup {
  bool withList = true;    // the readers list the questions; the picture book has its own
  bool activeOnly = true;  // the dialogue reader lists only active questions, the story reader all
  // The readers' low sheet puts two answer rows a line; the picture book has the height for one
  // a line, which leaves each answer the whole width.
  bool oneAnswerALine = false;
  // The tool tips of the three answer modes "S", "M", "D".
  std::array<QString, 3> modeTips;
  // The sound of a part of the shown question ('Q' the question, 'A', 'T', 'U', 'V' an answer)
  // in its question language letter; played without waiting.
  std::function<QString(int question, QChar languageLetter, QChar part)> soundName;
};

class ComprehensionPanel : public QWidget {
  Q_OBJECT

 public:
  ComprehensionPanel(Context& context, ComprehensionSetup setup, QWidget* parent = nullptr);

  // Reads the questions of the open StorybookComprehension table into the list (file order) and
  // lays the page out in direct input, as the window does when it opens.
  void load();
  // Sets a question up (a new draw of the correct row) and lays its rows out.
  void showQuestion(const StoredQuestion& question);
  // Selects the question at that row of the list (as a click would).
  void selectRow(int row);
  // The page asks for no height for its width, though its answers wrap: a reader's scrolled
  // content would take that height when the page is turned to and give the rest to the
  // speakers' texts above it.  Each answer keeps two lines' room instead.
  bool hasHeightForWidth() const override { return false; }

  void setMode(AnswerMode mode);
  AnswerMode mode() const { return mode_; }
  // On: questions in the learn language; off: in the home language.
  void setLearnSwitch(bool on);

  const MultiChoice& choice() const { return choice_; }
  const StoredQuestion& question() const { return question_; }
  AnswerLayout layout() const { return layout_; }
  Verdict verdict() const { return verdict_; }
  // The question numbers listed, in list order.
  std::vector<int> listedNumbers() const;

  // Checks the typed answer (the check button).
  void checkTyped();
  // Copies row n's text (1 to 4) into the entry and checks it (the row's choose button).
  void chooseRow(int row);

 signals:
  void soundPlayed(const QString& file);

 private:
  void build();
  void setUp();
  void applyLayout();
  void showVerdict(Verdict verdict);
  void play(QChar part);
  void showLanguageName();

  Context& context_;
  ComprehensionSetup setup_;
  std::vector<StoredQuestion> questions_;
  StoredQuestion question_;
  MultiChoice choice_;
  AnswerMode mode_ = AnswerMode::Direct;
  bool learnSwitch_ = true;
  AnswerLayout layout_;
  Verdict verdict_ = Verdict::None;

  QTreeWidget* list_ = nullptr;
  QLabel* questionText_ = nullptr;
  QPushButton* playQuestion_ = nullptr;
  std::array<QRadioButton*, 3> modes_{};
  QLineEdit* answer_ = nullptr;
  QPushButton* check_ = nullptr;
  std::array<QLabel*, 4> rowText_{};
  std::array<QPushButton*, 4> rowPlay_{};
  std::array<QPushButton*, 4> rowChoose_{};
  QLabel* smile_ = nullptr;
  QLabel* sad_ = nullptr;
  QCheckBox* languageSwitch_ = nullptr;
  QLabel* languageName_ = nullptr;
};

// The glad and the sad face, drawn in the palette's colours.
QPixmap facePicture(bool glad, const QPalette& palette, int size);

}  // namespace lexo::books
