// "Flashcards": the flash-card game (game 4).  On its first tab the learner picks the words'
// source and the play style and builds the practice list (PracticeWindow); on "Play Game" each
// "Next" plays a round of words drawn from it: a word is flashed (word card, picture card, sound,
// scrambled or with hidden letters), then an answer card asks for the learn word before its
// countdown ends.  Wrong words go to the wrong list, to the learner's don't-know list and, on
// request, to the own vocabulary.
//
// What must stay true:
// - Every draw comes from the program's random source and every countdown runs on the program's
//   clock; a round never blocks the event loop while a card is up, so the clock can be driven.
// - Each wrong-list row carries its whole practice entry: "Retry" and "Save to My Vocab" use that
//   entry, never one found again by a number, so a rebuild in between cannot change the word.
// - "Repeat" flashes the word again and keeps the seconds that are left.
#pragma once

#include "common/ProcedureNames.h"
#include "PracticeWindow.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace lexo {
class ProgramTimer;
}

namespace lexo::vocabulary {

// ---- The game's lists and counters, apart from the widgets ---------------------------------------

struct FlashWrongRow {
  PracticeEntry entry;
  QString learnWord, homeWord;
};
struct FlashRightRow {
  QString learnWord, homeWord;
};

class FlashGame {
 public:
  void setPractice(std::vector<PracticeEntry> practice);
  const std::vector<PracticeEntry>& practice() const { return practice_; }
  const std::vector<PracticeEntry>& done() const { return done_; }
  const std::vector<FlashWrongRow>& wrong() const { return wrong_; }
  const std::vector<FlashRightRow>& right() const { return right_; }

  // Words in one round by the fire option ("R" all, "Q" the words per Quickfire round, "S" one),
  // never more than the practice list holds.
  int wordsInRound(const QString& fireOption, int perQuickfire) const;
  // Draws the next word at random; nullptr when the practice list is empty.
  const PracticeEntry* draw();
  const PracticeEntry* current() const { return current_ < 0 ? nullptr : &practice_[size_t(current_)]; }
  // The drawn word was answered: it moves to the done list and, when wrong, to the wrong list.
  void answered(bool right, const QString& learnWord, const QString& homeWord);
  // "Retry": the wrong words become the practice list, numbered from 1; the wrong list empties.
  void retry();
  // "Purge": the wrong list empties.
  void purge() { wrong_.clear(); }
  // A new game: every list empties (the wrong list only with clearWrong).
  void clear(bool clearWrong);

  int wordsOk = 0;
  int wordsDone = 0;

 private:
  std::vector<PracticeEntry> practice_, done_;
  std::vector<FlashWrongRow> wrong_;
  std::vector<FlashRightRow> right_;
  int current_ = -1;
};

// ---- The window ---------------------------------------------------------------------------------

class FlashAnswerCard;

class FlashCardsViewLexo : public PracticeWindow {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::FlashCardsViewLexo;
  static constexpr int GameNumber = 4;
  static constexpr const char* WrongSound = "\\Lexowave\\Baseball restore up.wav";
  // The picture card's light yellow behind the picture.
  static constexpr QRgb PictureCardColour = 0xFFFF80;

  explicit FlashCardsViewLexo(Context& context);
  ~FlashCardsViewLexo() override;

  const FlashGame& game() const { return game_; }
  int effectiveStyle() const { return style_; }
  int reflashed() const { return reflashed_; }
  int wordsLeftInRound() const { return tenWords_; }
  int inWrongList() const { return inWrongList_; }
  FlashAnswerCard* answerCard() const { return card_; }
  QWidget* pictureCard() const { return pictureCard_; }
  const QString& shownWord() const { return guessWord_; }

 protected:
  std::vector<StyleRadio> styleRadios() const override;
  QString styleTitle() const override;
  QString windowCaption() const override { return QStringLiteral("Flashcards"); }
  std::vector<SourceCaption> sourceCaptions() const override;
  void addPlayTabs(QTabWidget* tabs) override;
  void styleChanged() override;
  void showStyleLine() override;
  void afterBuild() override;
  void resetGame() override;
  int Kill() override;

 private:
  void next();
  void pickStyle();
  void playWord();
  void flash();
  void flashTick();
  void openAnswerCard();
  void answerFinished(bool repeat);
  void wordFinished();
  void endRound();
  void restart();
  void retry();
  void saveToMyVocab();
  void purge();
  void leavePlayTab();
  void showCounters();
  void fillLists();
  // "Random Show" on the play tab's message line, once the tab is made.
  void showRandomShow();

  FlashGame game_;
  QWidget* playTab_ = nullptr;
  QLabel* selecter_ = nullptr;     // LOC:SELECTER
  QLabel* getMessage_ = nullptr;   // LOC:GETMESSAGE
  QLabel* randomShow_ = nullptr;   // RANDOMSHOW
  QLineEdit* guessWordField_ = nullptr;  // GUESSWORD
  QLineEdit* flashWordField_ = nullptr;  // FLASHWORD
  QLabel* image1_ = nullptr;
  QLabel* counters_[9] = {};
  QTableWidget* rightList_ = nullptr;  // LIST5
  QTableWidget* wrongList_ = nullptr;  // LIST2
  QPushButton* next_ = nullptr;
  ProgramTimer* flashTimer_ = nullptr;
  QPointer<FlashAnswerCard> card_;
  QPointer<QWidget> pictureCard_;

  bool randomShow_on_ = false;
  int style_ = 1;
  int tenWords_ = 0;
  int reflashed_ = 0;
  int inWrongList_ = 0;
  common::Countdown flashCountdown_;  // ticks of the word or picture card
  int todoTime_ = 0;
  bool inRound_ = false;
  bool dontKnowSkipped_ = false;  // the learner's don't-know list could not be opened
  QString guessWord_;   // GUESSWORD: what the word card shows
  QString flashWord_;   // FLASHWORD: the expected answer
  QString homeWord_;
  WordMedia media_;
};

// The answer card: the learner's answer, the countdown, "&Press Me when finished" and "Repeat".
class FlashAnswerCard : public QDialog {
  Q_OBJECT
 public:
  // letters: the flash cards' loaded special letters, which the card's alert keys type.
  FlashAnswerCard(const std::vector<common::SpecialLetter>& letters, QWidget* parent, int seconds, bool tick,
                  const QString& message1, const QString& message2);
  QString answer() const;
  int secondsLeft() const { return countdown_.left(); }
  // Closes the card without an answer (the game is left or the window closes).
  void abandon();
  QLineEdit* entry() const { return entry_; }

 signals:
  void finished2(bool repeat);

 protected:
  // Esc or the system menu ends the answer as it stands.
  void reject() override;

 private:
  void tickSecond();
  void finish(bool repeat);

  QLineEdit* entry_ = nullptr;
  QLabel* todo_ = nullptr;
  ProgramTimer* timer_ = nullptr;
  common::Countdown countdown_;
  bool tick_ = false;
  bool done_ = false;
};

void registerFlashCardsViewLexo();

}  // namespace lexo::vocabulary
