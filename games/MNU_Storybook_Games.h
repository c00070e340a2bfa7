// "Lexo GAMES": the lessons of the current book and the active games; the learner chooses the
// word list the games read (the lesson, the whole book or everything) and starts a game.
//
// What must stay true:
// - The scope (GLO:LexolistSelect "L", "B", "W") names the two word-list files the games read
//   (GLO:F_PhraseFile, GLO:F_VocabFile); any other letter leaves them as they were.  They stay in
//   the globals after the window closes.
// - Every lesson row the list loads sets the lesson context (setUserFiles), so the globals hold
//   the last row loaded; choosing a lesson puts the chosen row's context back first, so "Lesson
//   Only" always plays the highlighted lesson.
// - The menu always has a list chosen: opened with a letter that names none here, it starts with
//   "Lesson Only" for the highlighted lesson; a click on a lesson, highlighted or not, chooses it.
// - Opening the menu only reads the message table; the entries its texts miss are added (and
//   blank fields repaired) when it closes, or before it starts a game or another window.
// - Only games with GAMC:Active = 1 are listed; "Play Game" calls game 1, 6 or 18 on this window's
//   context and does nothing for any other number.
#pragma once

#include "common/ProcedureNames.h"
#include "common/TextTranslation.h"
#include "dictionary/BookTables.h"
#include "dictionary/GameTables.h"
#include "platform/window/BrowseBase.h"

#include <QHash>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTableView;

namespace lexo::games {

// The word-list files and the caption's key text for a scope letter; false for a letter other
// than "L", "B" or "W".
struct WordListScope {
  QString captionKey;  // "BY Lesson:", "BY Book:", "Expert ALL:"
  QString phraseFile;
  QString vocabFile;
  bool lessonList = false;  // the lesson list enabled and its header shown
};
bool wordListScope(const QString& scope, WordListScope& out);

// The procedure "Play Game" calls for a game number; blank for a number without a game.
QString gameProcedure(int gameNumber);

class MNU_Storybook_Games : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::MNU_Storybook_Games;

  explicit MNU_Storybook_Games(Context& context);
  ~MNU_Storybook_Games() override;

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool acceptRecord() override;
  bool offersInsert() const override { return false; }
  bool offersChange() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override { return QStringLiteral("Lexo GAMES"); }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  void takeRowLoaded() override;
  void takeOpened() override;

 private:
  void setWordListFiles();
  void restoreLessonContext();
  void chooseLesson();
  void showScope();
  void reloadGames();
  void selectGame(int index);
  void playGame();

  // The menu's captions and tool tips: the message table entries they miss are added when the
  // window is done, or before a game or another window is started from it.
  common::TooltipsAddedLater tooltips_;
  std::unique_ptr<BrowseList> games_;
  // What the chosen game shows (its name, icon and rules in the program's language of the
  // time), taken while the list reads each game, by the game's row: choosing a game reads its
  // record no second time, unless the program's language has changed since.
  struct GameShown {
    QString name, icon, rules, language;
  };
  QHash<std::int64_t, GameShown> gamesShown_;
  // What the game in the record buffer shows, in the program's language now.
  static GameShown gameShown(dictionary::GamesConfigDefaultsRecord& game);
  BrowseListModel* gameModel_ = nullptr;
  QTableView* gameView_ = nullptr;
  int selectedGame_ = -1;
  bool opened_ = false;
  bool showingScope_ = false;
  QLineEdit* lessonHeader_ = nullptr;
  QLineEdit* gameName_ = nullptr;
  QLabel* gameIcon_ = nullptr;
  QPlainTextEdit* rules_ = nullptr;
  QLabel* vocabOption_ = nullptr;
  QLabel* bookIs_ = nullptr;
  QRadioButton* scope_[3] = {};
};

void registerMNU_Storybook_Games();

}  // namespace lexo::games
