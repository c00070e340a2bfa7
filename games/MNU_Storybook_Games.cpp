/*
 * Runs the menu where a learner picks a lesson or a wider scope and starts a game on it. The
 * lesson list comes from BrowseBase, the games list is games_, and their records arrive in VOHC
 * and GAMC. A choice of lesson or scope ends in setWordListFiles(), which turns the letter in
 * GLO.LexolistSelect into file names kept in the globals. Loading lesson rows overwrites the
 * lesson context in those globals, so restoreLessonContext() has to run before a lesson's file
 * names are built. playGame() repeats that step, calls the game and reloads the games list.
 */
#include "MNU_Storybook_Games.h"
#include "common/ProcedureNames.h"

#include "GameWordList.h"

#include "common/Pictures.h"
#include "common/SetUserFiles.h"
#include "common/TextTranslation.h"
#include "common/WindowTexts.h"
#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTableView>

namespace lexo::games {

using dictionary::GLO;
using dictionary::WordListFile;

namespace {

// The first text of each row equals the object name of a control made in addControls(), so the two
// have to change together. The table is used twice: plain in createWindow(), then translated in
// takeOpened().
const common::WindowText controlTexts[] = {
    {"BPlayGame", "Play Game", "Play Games"},
    {"BMyLexo", "MyVocab", "", "MyVocab", "B", "?BMyLexo", true},
    {"Browse", "", "", "LessonBrowse", "F", "?Browse:1", false},
    {"ShowRules", "", "Brief Description of Game for reference purposes"},
    {"ScopeL", "Lesson Only", "Lesson Only"},
    {"ScopeB", "All in Book", "All in Book"},
    {"ScopeW", "All Available", "All Available"},
};

struct GameDoor {
  int number;
  const char* procedure;
};
// gameProcedure() searches this table. A game listed in the database but absent here can be
// selected and read about, but playGame() returns without starting it.
const GameDoor gameDoors[] = {{1, common::procedure::Hangman}, {6, common::procedure::Funnels}, {18, common::procedure::Snakes}};

// The position in this array is also the index into scope_, so the order here fixes the order of
// the radio buttons.
const char* const scopes[] = {"L", "B", "W"};

}  // namespace

// Writes to out only when the letter matches. The names are built from GLO.HeadNumber and
// GLO.BookNo as they stand at the call, so the result for "L" is right only while the wanted
// lesson's context is in the globals. "L" and "W" share one picture vocabulary file; "B" has a
// file for its own book.
bool wordListScope(const QString& scope, WordListScope& out) {
  const QString s = text::clipped(scope);
  if (s == QLatin1String("L")) {
    out = {QStringLiteral("BY Lesson:"), dictionary::wordListFileName(WordListFile::LessonPhrases, GLO.HeadNumber),
           dictionary::wordListFileName(WordListFile::PictureVocabulary), true};
  } else if (s == QLatin1String("B")) {
    out = {QStringLiteral("BY Book:"), dictionary::wordListFileName(WordListFile::BookPhrases, GLO.BookNo),
           dictionary::wordListFileName(WordListFile::BookPictureVocabulary, GLO.BookNo), false};
  } else if (s == QLatin1String("W")) {
    out = {QStringLiteral("Expert ALL:"), dictionary::wordListFileName(WordListFile::AllPhrases),
           dictionary::wordListFileName(WordListFile::PictureVocabulary), false};
  } else {
    return false;
  }
  return true;
}

QString gameProcedure(int gameNumber) {
  for (const GameDoor& g : gameDoors)
    if (g.number == gameNumber) return QLatin1String(g.procedure);
  return {};
}

MNU_Storybook_Games::MNU_Storybook_Games(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_BookLesson),
      tooltips_(*this, common::tooltipCopies::MNU_Storybook_Games) {}

MNU_Storybook_Games::~MNU_Storybook_Games() = default;

void MNU_Storybook_Games::openTables() {
  BrowseBase::openTables();
  auto& d = dictionary::dict(context());
  addTable(d.Relate.GamesConfigDefaults);
  addTable(d.Relate.MultiMessage);
}

std::vector<BrowseColumn> MNU_Storybook_Games::columns() const {
  return {{QStringLiteral("VOHC:BOOKLESSONSORTORDER"), QStringLiteral("SRT"), 36},
          {QStringLiteral("VOHC:LEARNLEVEL"), QStringLiteral("L"), 24},
          {QStringLiteral("VOHC:LESSONHEADER"), QStringLiteral("Main Topic:"), 260},
          {QStringLiteral("VOHC:SUBTHEMENUMBER"), QStringLiteral("No"), 36},
          {QStringLiteral("VOHC:STORYTITLE"), QStringLiteral("Story"), 180},
          {QStringLiteral("VOHC:DIALOGUETITLE"), QStringLiteral("Dialogue"), 180},
          {QStringLiteral("VOHC:LESSONSUBHEADER"), QStringLiteral("Sub Topic:"), 200}};
}

std::vector<BrowseOrder> MNU_Storybook_Games::orders() const {
  return {{QStringLiteral("By Lesson"), QStringLiteral("VOHC:SORTLESSONKEY")},
          {QStringLiteral("Alpha"), QStringLiteral("VOHC:SORTALPHAKEY")}};
}

bool MNU_Storybook_Games::acceptRecord() { return dictionary::dict(context()).VOHC.BookNo.toInt() == GLO.BookNo; }

void MNU_Storybook_Games::takeRowLoaded() { common::setUserFiles(dictionary::dict(context()).VOHC); }

QWidget* MNU_Storybook_Games::createWindow() {
  auto& d = dictionary::dict(context());
  // Made before the base class builds the window, because addControls() hands *games_ to the model
  // of the second list.
  games_ = std::make_unique<BrowseList>(d.Access.GamesConfigDefaults);
  games_->setColumns({{QStringLiteral("GAMC:GAMENUMBER"), QStringLiteral("No"), 40},
                      {QStringLiteral("GAMC:GAMENAME"), QStringLiteral("Name"), 200}});
  games_->setOrders({{QStringLiteral("No"), QStringLiteral("GAMC:GAMENOKEY")},
                     {QStringLiteral("Name"), QStringLiteral("GAMC:GAMENAMEKEY")}});
  games_->setFilter([&d] { return d.GAMC.Active.toInt() == 1; });
  // Runs while the game's record is still in GAMC, so its texts can be taken without another read.
  // The key is the record's row, the same value selectGame() finds in rows(), and therefore holds
  // whichever order the list is sorted in.
  games_->setRowLoaded([this, &d] { gamesShown_.insert(d.Access.GamesConfigDefaults.currentRow(), gameShown(d.GAMC)); });
  QWidget* w = BrowseBase::createWindow();
  listView()->setWordWrap(false);
  common::applyWindowTexts(w, controlTexts);
  w->resize(980, 680);
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  return w;
}

void MNU_Storybook_Games::addControls(QWidget* w, QBoxLayout* layout) {
  listView()->setObjectName(QStringLiteral("Browse"));
  // A click on the lesson already highlighted chooses it as well: another window may have set
  // another list meanwhile.
  connect(listView(), &QAbstractItemView::clicked, this, [this] { chooseLesson(); });
  bookIs_ = new QLabel(GLO.BookIs.clipped(), w);
  bookIs_->setObjectName(QStringLiteral("GLO:BookIs"));
  QFont f = bookIs_->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  bookIs_->setFont(f);
  layout->insertWidget(0, bookIs_);

  auto* panel = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  lessonHeader_ = new QLineEdit(w);
  lessonHeader_->setObjectName(QStringLiteral("VOHC:LESSONHEADER"));
  lessonHeader_->setReadOnly(true);
  // Shown only for a lesson's list: its room is kept, so choosing the scope moves nothing below.
  left->addWidget(screenfit::keepRoomWhenHidden(lessonHeader_));

  auto* scopeBox = new QGroupBox(QStringLiteral("Select Game Vocabulary List"), w);
  scopeBox->setObjectName(QStringLiteral("GLO:LexolistSelect"));
  auto* scopeRow = new QHBoxLayout(scopeBox);
  auto* group = new QButtonGroup(scopeBox);
  group->setExclusive(false);  // a letter set elsewhere shows no radio chosen
  for (int i = 0; i < 3; ++i) {
    scope_[i] = new QRadioButton(scopeBox);
    scope_[i]->setObjectName(QStringLiteral("Scope") + QLatin1String(scopes[i]));
    // Radio buttons with the same parent exclude each other by default. With that off as well, a
    // click does not clear the other two; showScope() does it at the end of setWordListFiles().
    scope_[i]->setAutoExclusive(false);
    scopeRow->addWidget(scope_[i]);
    group->addButton(scope_[i], i);
    const QString letter = QLatin1String(scopes[i]);
    connect(scope_[i], &QRadioButton::toggled, this, [this, letter](bool on) {
      // setChecked() in showScope() also fires toggled, and without the flag it would come back
      // here and set the files again. Switching off is ignored because the button switched on does
      // the work.
      if (showingScope_ || !on) return;
      GLO.LexolistSelect = letter;
      // Has to come before setWordListFiles(): the lesson's file name uses the context in the
      // globals, which may belong to the last row loaded instead of the highlighted one.
      if (letter == QLatin1String("L")) restoreLessonContext();
      setWordListFiles();
    });
  }
  vocabOption_ = new QLabel(scopeBox);
  vocabOption_->setObjectName(QStringLiteral("SHOWVOCABOPTION"));
  scopeRow->addWidget(vocabOption_, 1);
  left->addWidget(scopeBox);
  left->addStretch(1);
  panel->addLayout(left, 3);

  auto* right = new QVBoxLayout;
  auto* gameTabs = new QTabBar(w);
  gameTabs->setObjectName(QStringLiteral("GameTabs"));
  gameTabs->addTab(QStringLiteral("No"));
  gameTabs->addTab(QStringLiteral("Name"));
  // Connected after both tabs are in, since adding the first tab makes it current and the signal
  // would reach reloadGames() before gameModel_ exists. The tab index doubles as the order index,
  // so the tabs follow the sequence given to setOrders() in createWindow().
  connect(gameTabs, &QTabBar::currentChanged, this, [this](int index) {
    games_->setOrder(index);
    reloadGames();
  });
  right->addWidget(gameTabs);
  gameView_ = new QTableView(w);
  gameView_->setObjectName(QStringLiteral("LIST:2"));
  gameView_->setTabKeyNavigation(false);
  gameModel_ = new BrowseListModel(*games_, gameView_);
  gameView_->setModel(gameModel_);
  gameView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  gameView_->setSelectionMode(QAbstractItemView::SingleSelection);
  gameView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gameView_->verticalHeader()->hide();
  gameView_->horizontalHeader()->setStretchLastSection(true);
  gameView_->setColumnWidth(0, 40);
  // The selection model belongs to the model set above; connecting before setModel(), or setting
  // another model later, would leave selectGame() uncalled.
  connect(gameView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { selectGame(current.isValid() ? current.row() : -1); });
  connect(gameView_, &QTableView::doubleClicked, this, [this] { playGame(); });
  right->addWidget(gameView_, 1);
  auto* chosen = new QHBoxLayout;
  gameIcon_ = new QLabel(w);
  gameIcon_->setObjectName(QStringLiteral("IMAGEGAMESHOW"));
  gameIcon_->setFixedSize(48, 48);
  gameIcon_->setScaledContents(true);
  chosen->addWidget(gameIcon_);
  gameName_ = new QLineEdit(w);
  gameName_->setObjectName(QStringLiteral("GAMC:GAMENAME"));
  gameName_->setReadOnly(true);
  chosen->addWidget(gameName_, 1);
  right->addLayout(chosen);
  rules_ = new QPlainTextEdit(w);
  rules_->setObjectName(QStringLiteral("ShowRules"));
  rules_->setReadOnly(true);
  rules_->setMaximumHeight(110);
  right->addWidget(rules_);
  panel->addLayout(right, 2);

  auto* buttons = new QHBoxLayout;
  auto* play = new QPushButton(w);
  play->setObjectName(QStringLiteral("BPlayGame"));
  play->setDefault(false);
  connect(play, &QPushButton::clicked, this, [this] { playGame(); });
  auto* myLexo = new QPushButton(w);
  myLexo->setObjectName(QStringLiteral("BMyLexo"));
  connect(myLexo, &QPushButton::clicked, this, [this] {
    tooltips_.writeWaiting(context());
    procedures::start(QLatin1String(common::procedure::My_Own_Vocab));
  });
  buttons->addWidget(play);
  buttons->addWidget(myLexo);
  buttons->addStretch(1);

  // Both rows go in before the layout's last item. With 3 items the panel lands at index 2; the
  // count is then 4, so the buttons land at 3 and the old last item ends at 4.
  layout->insertLayout(layout->count() - 1, panel);
  layout->insertLayout(layout->count() - 1, buttons);
}

void MNU_Storybook_Games::takeOpened() {
  QWidget* w = window();
  // The GLO.Message fields are the input of registerTooltip(), so they are filled before each
  // call, and the second call needs its own type and field.
  GLO.MessageGetter = "Exercises / Video / Tutorial";
  tooltips_.registerTooltip(context());
  GLO.MessageGetter = "Lexo";
  GLO.MessageType = "B";
  GLO.MessageField = "?BLexo";
  tooltips_.registerTooltip(context());
  common::translateWindowTexts(context(), tooltips_, w, controlTexts);
  reloadGames();
  WordListScope known;
  // Only the return value matters here; known is thrown away. With no lesson listed the unknown
  // letter stays, and setWordListFiles() then leaves the file names alone.
  if (!wordListScope(GLO.LexolistSelect.str(), known) && selectedIndex() >= 0) {
    // A letter left by another window names no list here, and the games would find their list
    // empty: the menu starts with the highlighted lesson's list.
    restoreLessonContext();
    GLO.LexolistSelect = "L";
  }
  setWordListFiles();
  // Set last, so that selections made while the window is being filled do not reach past the check
  // in chooseLesson(). Otherwise a menu opened with "B" would be switched to "L" before the
  // learner touched it.
  opened_ = true;
}

void MNU_Storybook_Games::takeNewSelection() { chooseLesson(); }

void MNU_Storybook_Games::chooseLesson() {
  if (!opened_ || selectedIndex() < 0) return;
  restoreLessonContext();
  GLO.LexolistSelect = "L";
  setWordListFiles();
}

void MNU_Storybook_Games::restoreLessonContext() {
  // The highlighted row's lesson context, whatever row the list loaded last.
  if (selectedIndex() >= 0 && list().fetch(selectedIndex())) common::setUserFiles(dictionary::dict(context()).VOHC);
}

// Brings the globals and the controls in line with the letter in GLO.LexolistSelect. For an
// unknown letter the files, the caption and the enabled state stay, but the header text and the
// radio buttons are still refreshed.
void MNU_Storybook_Games::setWordListFiles() {
  WordListScope scope;
  if (wordListScope(GLO.LexolistSelect.str(), scope)) {
    GLO.MessageGetter = scope.captionKey;
    // The looked-up caption comes back in GLO.MessageText, so that is read straight after this
    // call, before another lookup can replace it. A view other than "V", blank included, is
    // captioned as phrases.
    tooltips_.registerTooltip(context());
    const QString view = GLO.LexoView.clipped() == QLatin1String("V") ? QStringLiteral(" Vocab") : QStringLiteral(" Phrase");
    vocabOption_->setText(GLO.MessageText.clipped() + view);
    GLO.F_PhraseFile = scope.phraseFile;
    GLO.F_VocabFile = scope.vocabFile;
    listView()->setEnabled(scope.lessonList);
    lessonHeader_->setVisible(scope.lessonList);
  }
  lessonHeader_->setText(dictionary::dict(context()).VOHC.LESSONHEADER.str());
  showScope();
}

void MNU_Storybook_Games::showScope() {
  // The rollback puts the flag back on leaving the function. A letter that matches no scope leaves
  // all three buttons unchecked.
  const QScopedValueRollback<bool> showing(showingScope_, true);
  const QString s = GLO.LexolistSelect.clipped();
  for (int i = 0; i < 3; ++i) scope_[i]->setChecked(s == QLatin1String(scopes[i]));
}

void MNU_Storybook_Games::reloadGames() {
  gameModel_->beginReset();
  // Emptied before load(), which fills it again through the row-loaded callback; clearing it
  // afterwards would throw away the fresh entries.
  gamesShown_.clear();
  games_->load();
  gameModel_->endReset();
  // Selecting a row reaches selectGame() through the selection model. An empty list sends no such
  // signal, so the details are cleared by a direct call.
  if (!games_->rows().empty()) gameView_->selectRow(0);
  else selectGame(-1);
}

// Tries the rules in the program's language, uses HowToPlay1 instead when the language has number
// 0, and falls back to AboutGame when the text found is empty. The language code is stored with
// the texts so that selectGame() can notice a later change of language.
MNU_Storybook_Games::GameShown MNU_Storybook_Games::gameShown(dictionary::GamesConfigDefaultsRecord& game) {
  const QString code = GLO.ProgLanguage.clipped();
  QString rules = rulesTextIn(game, code);
  if (gameLanguageNumber(code) == 0) rules = text::clipped(game.HowToPlay1.str());
  if (rules.isEmpty()) rules = text::clipped(game.AboutGame.str());
  return {game.GAMENAME.str(), GLO.D_DataPath.str() + text::clipped(game.GAMEICON.str()), rules, code};
}

void MNU_Storybook_Games::selectGame(int index) {
  selectedGame_ = index;
  // An index of -1 or past the end finds no entry and so clears the name, icon and rules below.
  const bool listed = index >= 0 && index < int(games_->rows().size());
  auto shown = listed ? gamesShown_.constFind(games_->rows()[size_t(index)].row) : gamesShown_.constEnd();
  if (listed && (shown == gamesShown_.constEnd() || shown->language != GLO.ProgLanguage.clipped())) {
    // Not taken with the list, or the program's language changed since: read the record again.
    if (games_->fetch(index)) {
      auto& d = dictionary::dict(context());
      // insert() replaces the row's entry and returns a new iterator, as the old one may no longer
      // be valid. If the fetch fails, an entry in the earlier language is still shown, while a
      // missing one clears the fields.
      shown = gamesShown_.insert(d.Access.GamesConfigDefaults.currentRow(), gameShown(d.GAMC));
    }
  }
  if (shown == gamesShown_.constEnd()) {
    gameName_->clear();
    gameIcon_->clear();
    rules_->clear();
    return;
  }
  gameName_->setText(shown->name);
  gameIcon_->setProperty("file", shown->icon);
  gameIcon_->setPixmap(common::loadPicture(shown->icon));
  rules_->setPlainText(shown->rules);
}

void MNU_Storybook_Games::playGame() {
  // The stored texts do not include the game's number, so the record is read into GAMC again; a
  // failed read starts nothing.
  if (selectedGame_ < 0 || !games_->fetch(selectedGame_)) return;
  const QString procedure = gameProcedure(int(dictionary::dict(context()).GAMC.GAMENUMBER.toInt()));
  if (procedure.isEmpty()) return;
  // Other windows and row loads can have changed the lesson context since the choice was made, so
  // it is rebuilt just before the game reads it. The book and whole-collection scopes skip this.
  if (GLO.LexolistSelect.clipped() == QLatin1String("L")) {
    restoreLessonContext();
    setWordListFiles();
  }
  tooltips_.writeWaiting(context());
  procedures::call(context(), procedure);
  // Copied because reloadGames() selects row 0 and so overwrites selectedGame_. If row 2 was
  // played, the reload makes it 0 and selectRow(2) brings it back. What is kept is the position,
  // not the game: if the list has shrunk to two rows, row 0 stays selected.
  const int keep = selectedGame_;
  reloadGames();
  if (keep >= 0 && keep < int(games_->rows().size())) gameView_->selectRow(keep);
}

void registerMNU_Storybook_Games() {
  procedures::define(QLatin1String(MNU_Storybook_Games::Procedure),
                     [](Context& c) { return std::make_unique<MNU_Storybook_Games>(c); });
}

}  // namespace lexo::games
