// What the word games' windows (Hangman, Funnels & Buckets) do alike: their settings record,
// their sound and quickfire options, their word lists on screen and their translated texts.
//
// What must stay true:
// - A game's settings are its GamesConfigDefaults record by game number; a number without a
//   record leaves a blank record (every option off, speed "Basic").
// - "Quickfire" (GAMC:FIREOPTION "Q") plays GAMC:WORDSINSESSION words a press (the low byte);
//   otherwise one.  Sounds play only for GAMC:SOUNDSWITCH 1.
// - The settings form is called on the game's context with the record in the buffer, and the
//   record is read again afterwards, whether the form saved or not.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QHBoxLayout;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace lexo {
class Context;
}

namespace lexo::dictionary {
struct GamesConfigDefaultsRecord;
}

namespace lexo::games {

struct WordPair;

// A program path below the learner's data folder (sounds of the games).
QString gameDataPath(const QString& rest);

// Reads game `gameNumber`'s settings into the GAMC buffer (blank when it has none).
void readGameSettings(Context& context, int gameNumber);
// The settings form for game `gameNumber`, then its settings read again.
void callGameSettings(Context& context, int gameNumber);

struct GameOptions {
  bool sounds = false;
  int wordsPerPress = 1;
};
GameOptions gameOptions(const dictionary::GamesConfigDefaultsRecord& settings);

// A read-only list of word pairs, whole rows selected, the last column stretched.
QTableWidget* makeWordList(QWidget* parent, const char* name, const QStringList& headers);
// Learn and home text, and the word number as a third column when asked.
void fillWordList(QTableWidget* list, const std::vector<WordPair>& rows, bool withNumber);

// The lists under a game: the wrong answers ("LIST2", shown) in `row`.
struct GamePanes {
  QTableWidget* wrongList = nullptr;
  QHBoxLayout* row = nullptr;
};
GamePanes makeGamePanes(QWidget* parent);

// The preview's panes, the word pairs ("LIST1") and the rules ("SHOWRULES", read-only, showing
// rulesText), made hidden right of the wrong answers in the panes' row and after them in the Tab
// order.  A game makes them when the preview is first asked for (it opens without them).
void makePreviewPanes(const GamePanes& panes, QTableWidget*& pairList, QPlainTextEdit*& rules, const QString& rulesText);

}  // namespace lexo::games
