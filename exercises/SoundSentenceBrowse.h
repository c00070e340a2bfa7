// The sentence list the three sound exercises share, with its tabs "Numeric", "ALL" and "Alpha",
// and the rules of the exercises that do not need a widget.
//
// What must stay true:
// - "Numeric" and "Alpha" list the sentences of the sound chosen in the sound menu (or all with
//   its filter off); "ALL" lists every sentence by sound.  The menu's choice is read whenever the
//   list is filled, so a later choice there shows at the window's next refill (another tab).
// - Every sound name is built from the window's own values and kept in the window.
// - Without a current sentence there is nothing to play, record or check: those buttons are off.
// - A play that ends a running recording ends it as a record press would (flag back to 0, the
//   starting window's indicator at rest).
#pragma once

#include "SoundPracticeNames.h"
#include "platform/window/BrowseBase.h"

#include <QString>
#include <array>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lexo::exercises {

// ---- Rules -------------------------------------------------------------------------------------

enum class SentenceTab { Numeric = 0, All = 1, Alpha = 2 };

// Whether the list of that tab holds a sentence of sound refNo.
bool sentenceListed(SentenceTab tab, int refNo, int soundNumber, bool filterOn);

// A typed answer against the stored text: exact, only trailing blanks ignored.
bool typedAnswerRight(const QString& typed, const QString& stored);

// The picks of the test: "1" .. "5" a reading, 8 none is correct, 9 all are correct.
inline constexpr int PickNone = 8;
inline constexpr int PickAll = 9;
// Whether a pick matches the stored answer; a stored value that is no pick matches nothing.
bool pickRight(int pick, int stored);

// ---- The shared window -----------------------------------------------------------------------

class SoundSentenceBrowse : public BrowseBase {
  Q_OBJECT

 public:
  SoundSentenceBrowse(Context& context, const QString& procedureName);

  // The last sound name this window built.
  QString soundFile() const { return soundFile_; }

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool acceptRecord() override;
  bool offersInsert() const override { return false; }
  bool offersChange() const override { return false; }
  bool offersDelete() const override { return false; }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  // The list's first fill (before the window shows) selects its first sentence and shows it:
  // nothing is left for the opening to show again.
  void takeNewSelection() override;

  // The exercise's own controls, placed beside the list.
  virtual QWidget* buildExercise(QWidget* parent) = 0;
  // After the highlighted sentence changed (or the list emptied).
  virtual void showSentence() {}
  // Buttons that need a current sentence.
  void needsSentence(QAbstractButton* button);
  // The exercises' controls in their box, named as the window names them: a wrapping label, a
  // button that needs a current sentence, an answer entry of that many characters.
  static QLabel* exerciseLabel(QWidget* box, const QString& name, const QString& text = {});
  QPushButton* sentenceButton(QWidget* box, const QString& name, const QString& text, const QString& tip);
  static QLineEdit* answerEntry(QWidget* box, const QString& name, int width);
  bool hasSentence() const { return selectedIndex() >= 0; }

  int sentenceNumber();
  int sentenceSound();
  QString root() const { return root_; }
  QString learn() const { return learn_; }
  // Plays the name, which the window keeps; endsRecording: a running recording ends first.
  void play(const QString& name, bool endsRecording);
  void playTeacherSound();
  void playSentence(SentenceSound which, bool endsRecording);
  // A face or dot in the data root's Icons folder.
  static QString icon(const char* name);
  QString keep(const QString& name) { return soundFile_ = name; }
  // Shows the current sentence's texts in the labels below (blank without a sentence).
  void showSentenceTexts();

  // The sentence's texts every exercise shows, made by the exercise: the sound's number and
  // spelling, the sentence and its eight translations.
  QLabel* refNo_ = nullptr;
  QLabel* soundShow_ = nullptr;
  QLabel* example_ = nullptr;
  std::array<QLabel*, 8> translations_{};

 private:
  void enableSentenceButtons();

  QString root_;
  QString learn_;
  QString soundFile_;
  std::vector<QAbstractButton*> sentenceButtons_;
};

}  // namespace lexo::exercises
