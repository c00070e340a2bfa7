// The Snakes and Ladders window (see the header for what must stay true).
#include "Snakes.h"
#include "common/ProcedureNames.h"

#include "GameWordList.h"
#include "Pickword.h"
#include "SnakesAnswerWindows.h"
#include "common/Pictures.h"
#include "common/TextTranslation.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/text/Text.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/Procedures.h"
#include "platform/window/WrappingLabel.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

#include <map>

namespace lexo::games {

using dictionary::GLO;
using tables::Status;

// The board as the window shows it: the game's drawing layer, with the word lists over it.
class SnakesBoardView : public QWidget {
 public:
  // The widget takes its size from the canvas image once, here, so paintEvent can copy the image
  // unscaled at 0,0.
  SnakesBoardView(SnakesCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setObjectName(QStringLiteral("Board"));
    setFixedSize(canvas.image().size());
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, canvas_.image()); }

 private:
  // Borrowed from the game that owns the canvas, so the view must not paint once game_ is gone.
  SnakesCanvas& canvas_;
};

namespace {

const common::LookUpCopy& lookUp() {
  // Built on the first call and then shared by each translation the game asks for.
  static const common::LookUpCopy copy{Snakes::Procedure, Snakes::Tag, common::TranslationColumn::LanguageLearn, 40, 50, false};
  return copy;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QTableWidget* twoColumnList(QWidget* parent, const QString& name, const QString& first, const QString& second) {
  auto* t = new QTableWidget(0, 2, parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels({first, second});
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// Replaces the whole content. setRowCount drops surplus rows, and the table takes ownership of
// each new item and deletes the one it replaces, so nothing is freed here.
void fillList(QTableWidget* t, const std::vector<std::pair<QString, QString>>& rows) {
  t->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    t->setItem(i, 0, new QTableWidgetItem(rows[size_t(i)].first));
    t->setItem(i, 1, new QTableWidgetItem(rows[size_t(i)].second));
  }
}

// The font is taken by value, so a caller can pass a widget's own font and must set the result
// back on the widget.
QFont sized(QFont f, int points, bool bold = true) {
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

}  // namespace

Snakes::Snakes(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}
Snakes::~Snakes() = default;

void Snakes::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.DictionaryA);
  addTable(d.Relate.GamesConfigDefaults);
  addTable(d.Relate.MultiMessage);
}

// The three loaders capture this window, so the game must not outlive it. createWindow calls this
// only after dictionary_ exists, because the game is given a reference to it.
std::unique_ptr<SnakesGame> Snakes::makeGame(SnakesIo& io, SnakesDictionary& dictionary) {
  return std::make_unique<SnakesGame>(io, dictionary, wordLoader(), translator(), pictureLoader());
}

SnakesGame::LoadWords Snakes::wordLoader() {
  return [this] { return loadActiveWordList(); };
}

SnakesGame::Translate Snakes::translator() {
  return [this](const QString& key) { return common::LookUpMessageText(context(), lookUp(), key); };
}

SnakesGame::LoadPicture Snakes::pictureLoader() {
  // Each picture is read once per window.
  auto cache = std::make_shared<std::map<QString, QImage>>();
  // The map is held by a shared pointer because copying the returned function copies its captures:
  // all copies then use one cache. The key is the bare file name, and whatever the load gives is
  // kept, even a null image, so the file is not read again.
  return [cache](const QString& fileName) {
    auto it = cache->find(fileName);
    if (it == cache->end())
      it = cache->emplace(fileName, common::loadPicture(GLO.D_MasterDrive.clipped() + QStringLiteral(":\\ZVQ_Main\\icons\\") + fileName)
                                        .toImage())
               .first;
    return it->second;
  };
}

std::vector<SnakesWord> Snakes::loadActiveWordList() {
  // The file is chosen before GLO:Book is copied, so book_ holds the name as the choice leaves it.
  // showCounters later puts book_ in the LOC:Book label. Both texts of a word are cut to 20
  // characters on the way to the game.
  chooseGameWordFile();
  book_ = GLO.Book.clipped();
  GameWordList list(GameKind::Snakes);
  list.load(context());
  std::vector<SnakesWord> words;
  words.reserve(list.words().size());
  for (const GameWord& w : list.words())
    words.push_back({text::truncated(GameWordList::homeText(w), 20), text::truncated(GameWordList::learnText(w), 20)});
  return words;
}

QString Snakes::rulesText() {
  auto& g = dictionary::dict(context()).GAMC;
  const int learn = SnakesDictionaryChecks::columnOf(GLO.LanguageLearn);
  // Columns 1 to 8 each have a rules field of their own: column 3 reads GAMC:HowToPlay3. Another
  // column, such as 0 or 9, falls back to the general AboutGame text. Either text is cut to 500
  // characters, and both come from the record readSettings left in GAMC, so that must run first.
  if (learn >= 1 && learn <= 8) return text::truncated(g.field(QStringLiteral("GAMC:HowToPlay%1").arg(learn)).str(), 500);
  return text::truncated(g.AboutGame.str(), 500);
}

void Snakes::readSettings() {
  auto& d = dictionary::dict(context());
  // The key field must hold the game number before the fetch, since the fetch looks the record up
  // by GAMENOKEY.
  d.GAMC.GAMENUMBER = GameNumber;
  const Status found = d.Access.GamesConfigDefaults.fetch(d.GAMC.GAMENOKEY);
  // Any status but Ok counts as a missing record. The message is raised from a copy of the global
  // error status, then the record is primed and the window goes on with the primed values instead
  // of giving up.
  if (found != Status::Ok) {
    ErrorStatus status = context().GlobalErrorStatus;
    status.file = d.Access.GamesConfigDefaults.fileName();
    status.errorText = QStringLiteral("the settings of game %1 are missing").arg(GameNumber);
    GlobalErrors().throwMessage(msg::ReadFailed, status);
    d.Access.GamesConfigDefaults.primeRecord();
  }
  // Fields SPEED1 to SPEED6 go to the indexes of the same number. Only the low byte is kept, so
  // each speed lies between 0 and 255: a stored 300 becomes 300 - 256 = 44.
  for (int k = 1; k <= 6; ++k)
    settings_.speed[size_t(k)] = int(d.GAMC.field(QStringLiteral("GAMC:SPEED%1").arg(k)).toInt()) & 0xFF;
}

QWidget* Snakes::createWindow() {
  // The order matters: the settings record feeds both the game and the rules text, the game needs
  // the dictionary checks, and the board view further down needs the game's canvas.
  readSettings();
  dictionary_ = std::make_unique<SnakesDictionaryChecks>(dictionary::dict(context()));
  game_ = makeGame(*this, *dictionary_);
  game_->setSettings(settings_);

  auto* window = new QWidget;
  window->setObjectName(QLatin1String(Procedure));
  screenfit::declarePlacement(window, screenfit::Placement::CentredOnScreen);
  window->setWindowTitle(QStringLiteral("Snakes and Ladders"));
  auto* outer = new QVBoxLayout(window);
  auto* main = new QHBoxLayout;
  outer->addLayout(main, 1);

  // Left: the board with the word lists over it, whose turn it is and the dice.
  auto* left = new QVBoxLayout;
  board_ = new SnakesBoardView(game_->canvas(), window);
  left->addWidget(board_);
  auto* turn = new QHBoxLayout;
  toPlaySay_ = namedLabel(window, QStringLiteral("TOPLAYSAY"));
  toPlaySay_->setFont(sized(toPlaySay_->font(), 22));
  // Measured after the large font is set, so the width fits the text as it is really drawn and the
  // row does not shift when the label goes from empty to a player's turn.
  toPlaySay_->setMinimumWidth(toPlaySay_->fontMetrics().horizontalAdvance(QStringLiteral("Play 2")) + 8);
  dice_ = namedLabel(window, QStringLiteral("DICE"));
  dice_->setFont(sized(dice_->font(), 28));
  dice_->setToolTip(QStringLiteral("Dice"));
  turn->addWidget(toPlaySay_);
  turn->addStretch(1);
  turn->addWidget(dice_);
  left->addLayout(turn);
  main->addLayout(left);

  // Right: the book and languages, the last words, the word lists, the scores and the rules.
  auto* right = new QVBoxLayout;
  auto* bookLine = namedLabel(window, QStringLiteral("GLO:Book"), GLO.Book.clipped());
  bookLine->setFont(sized(bookLine->font(), 12));
  right->addWidget(bookLine);
  right->addWidget(namedLabel(window, QStringLiteral("GLO:LanguageLearnShow"), GLO.LanguageLearnShow.clipped()));
  right->addWidget(namedLabel(window, QStringLiteral("GLO:LanguageHomeShow"), GLO.LanguageHomeShow.clipped()));
  locBook_ = namedLabel(window, QStringLiteral("LOC:Book"), book_);
  locBook_->setToolTip(QStringLiteral("Database selected"));
  right->addWidget(locBook_);
  auto* lasts = new QHBoxLayout;
  hLast_ = namedLabel(window, QStringLiteral("HLAST"));
  hLast_->setToolTip(QStringLiteral("Last word added by human"));
  cLast_ = namedLabel(window, QStringLiteral("CLAST"));
  cLast_->setToolTip(QStringLiteral("Last Word added by computer"));
  lasts->addWidget(hLast_);
  lasts->addWidget(cLast_);
  right->addLayout(lasts);
  auto* lists = new QHBoxLayout;
  // Each pair carries the address of a member, so the loop both builds the list and stores it in
  // list2_ or list3_. showCounters relies on list2_ being Player1's.
  for (auto [list, header] : {std::pair(&list2_, QStringLiteral("Player1")), std::pair(&list3_, QStringLiteral("Player2"))}) {
    auto* box = new QGroupBox(header, window);
    auto* l = new QVBoxLayout(box);
    *list = twoColumnList(box, list == &list2_ ? QStringLiteral("LIST2") : QStringLiteral("LIST3"), QStringLiteral("Words"),
                          QStringLiteral("Translation"));
    l->addWidget(*list);
    lists->addWidget(box);
  }
  right->addLayout(lists, 1);
  auto* panel = new QGroupBox(window);
  auto* grid = new QGridLayout(panel);
  grid->addWidget(new QLabel(QStringLiteral("Player1"), panel), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Player2"), panel), 0, 2);
  static const char* const rows[] = {"Hits", "Correct Word Score", "Bonus Points", "Total Points"};
  // Indexed by player and then by row, the same order as counters_ and showCounters. For example,
  // [1][2] is COMPUTERHASBONUS, placed in grid row 3, column 2, because row 0 and column 0 hold
  // the headings. Reordering the rows here means reordering the setText calls there.
  static const char* const names[2][4] = {{"HUMANHIT", "HUMANHASWORDS", "HUMANHASBONUS", "HUMANSCORE"},
                                          {"COMPUTERHIT", "COMPUTERHASWORDS", "COMPUTERHASBONUS", "COMPUTERSCORE"}};
  for (int row = 0; row < 4; ++row) {
    grid->addWidget(new QLabel(QLatin1String(rows[row]), panel), row + 1, 0);
    for (int p = 0; p < 2; ++p) {
      counters_[p][row] = namedLabel(panel, QLatin1String(names[p][row]), QStringLiteral("0"));
      counters_[p][row]->setFont(sized(counters_[p][row]->font(), 12));
      grid->addWidget(counters_[p][row], row + 1, p + 1);
    }
  }
  counters_[0][0]->setToolTip(QStringLiteral("Computer hit Human"));
  counters_[1][0]->setToolTip(QStringLiteral("Human hit Computer"));
  right->addWidget(panel);
  showRules_ = new QTextEdit(window);
  showRules_->setObjectName(QStringLiteral("SHOWRULES"));
  showRules_->setReadOnly(true);
  showRules_->setMaximumHeight(110);
  showRules_->setPlainText(rulesText());
  right->addWidget(showRules_);
  main->addLayout(right, 1);

  // Along the bottom: the letters used, the options and the buttons.
  auto* bottom = new QHBoxLayout;
  letterString_ = new window::WrappingLabel(window);
  letterString_->setObjectName(QStringLiteral("LETTERSTRING"));
  letterString_->setToolTip(QStringLiteral("Letters used for words in order of usage"));
  letterString_->setMinimumWidth(120);
  bottom->addWidget(letterString_, 1);
  // Builds one boxed pair of radio buttons and hands them back through a and b. Each pair has its
  // own button group, so a choice in one box leaves the other alone. Object names join box and
  // caption, as in "WHOSTARTS:Player1".
  auto options = [&](const QString& title, const QString& name, const QString& first, const QString& second, QRadioButton** a,
                     QRadioButton** b) {
    auto* box = new QGroupBox(title, window);
    box->setObjectName(name);
    auto* l = new QVBoxLayout(box);
    *a = new QRadioButton(first, box);
    *b = new QRadioButton(second, box);
    (*a)->setObjectName(name + QLatin1Char(':') + first);
    (*b)->setObjectName(name + QLatin1Char(':') + second);
    auto* group = new QButtonGroup(box);
    group->addButton(*a);
    group->addButton(*b);
    l->addWidget(*a);
    l->addWidget(*b);
    bottom->addWidget(box);
  };
  options(QStringLiteral("Who Starts"), QStringLiteral("WHOSTARTS"), QStringLiteral("Player1"), QStringLiteral("Player2"),
          &whoStartsPlayer1_, &whoStartsPlayer2_);
  options(QStringLiteral("Player 2 is"), QStringLiteral("PLAYER2"), QStringLiteral("Human"), QStringLiteral("Computer"),
          &player2Human_, &player2Computer_);
  player2Computer_->setChecked(true);
  auto* position = new QGroupBox(QStringLiteral("Position"), window);
  auto* pl = new QGridLayout(position);
  pl->addWidget(new QLabel(QStringLiteral("Play1"), position), 0, 0);
  pl->addWidget(new QLabel(QStringLiteral("Play2"), position), 1, 0);
  humanIs_ = namedLabel(position, QStringLiteral("HUMANIS"), QStringLiteral("0"));
  computerIs_ = namedLabel(position, QStringLiteral("COMPUTERIS"), QStringLiteral("0"));
  pl->addWidget(humanIs_, 0, 1);
  pl->addWidget(computerIs_, 1, 1);
  bottom->addWidget(position);
  auto* buttons = new QGridLayout;
  drawButton_ = new QPushButton(QStringLiteral("Start"), window);
  drawButton_->setObjectName(QStringLiteral("DRAWBUTTON"));
  drawButton_->setToolTip(QStringLiteral("Setup Game and Start."));
  rollDice_ = new QPushButton(QStringLiteral("Roll Dice"), window);
  rollDice_->setObjectName(QStringLiteral("ROLLDICE"));
  rollDice_->setToolTip(QStringLiteral("PRESS to Roll the Dice"));
  // Stays off until startGame has a board to play on.
  rollDice_->setEnabled(false);
  view_ = new QCheckBox(QStringLiteral("View"), window);
  view_->setObjectName(QStringLiteral("VIEW"));
  view_->setIcon(common::iconOf(QStringLiteral("Eye.ico")));
  view_->setToolTip(QStringLiteral("View Wordlist.\nOnly active wordlist, not dictionary."));
  askew_ = new QPushButton(QStringLiteral("ASCII"), window);
  askew_->setObjectName(QStringLiteral("BASKEW"));
  askew_->setToolTip(QStringLiteral("Switch on ASCII lookup window."));
  close_ = new QPushButton(QStringLiteral("&Close"), window);
  close_->setObjectName(QStringLiteral("CLOSEBUTTON"));
  window::setButtonRole(close_, window::ButtonRole::Close);
  buttons->addWidget(drawButton_, 0, 0);
  buttons->addWidget(rollDice_, 0, 1);
  buttons->addWidget(view_, 1, 0);
  buttons->addWidget(askew_, 1, 1);
  buttons->addWidget(close_, 2, 1);
  bottom->addLayout(buttons);
  outer->addLayout(bottom);

  connect(drawButton_, &QPushButton::clicked, this, [this] { startGame(); });
  connect(rollDice_, &QPushButton::clicked, this, [this] { rollDice(); });
  // A click toggles two buttons, one on and one off. Only the one going on acts, so the game is
  // told once per choice. The comma keeps changed() under the same condition.
  connect(whoStartsPlayer1_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) game_->setWhoStarts(true), changed();
  });
  connect(whoStartsPlayer2_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) game_->setWhoStarts(false), changed();
  });
  // One connection serves the pair: this button going off means that Human was chosen.
  connect(player2Computer_, &QRadioButton::toggled, this, [this](bool on) { game_->setPlayer2IsComputer(on); });
  connect(view_, &QCheckBox::toggled, this, [this](bool on) {
    // viewCurrent_ is null until the lists are made, so ensure() must come before it is used.
    hiddenListsMade_.ensure();
    viewCurrent_->setVisible(on);
  });
  connect(askew_, &QPushButton::clicked, this, [] { procedures::start(QLatin1String(common::procedure::Askew)); });
  connect(close_, &QPushButton::clicked, this, [this] { post(); });

  walkTimer_ = new ProgramTimer(this);
  connect(walkTimer_, &ProgramTimer::timeout, this, [this] { walkTick(); });
  // Both lists over the board are hidden until asked for, and made then (makeHiddenLists).
  // The board's look before "Start": an empty drawing; the settings' rules beside it.
  game_->setWhoStarts(false);
  return window;
}

int Snakes::Init() {
  const int level = WindowManager::Init();
  // If the base class did not get as far as a window, createWindow may not have made dictionary_
  // or the labels used below.
  if (level != LevelBenign || !window()) return level;
  // The look-up of a blank word once, as the game does when it opens, and the counters it
  // shows: before the window is shown, so it is laid out and painted once, filled.
  QString ignored;
  dictionary_->findLearn(QString(), &ignored);
  changed();
  return level;
}

// Both lists are children of the board, so they lie over the drawing and use its coordinates.
// Their geometry is set once, which is enough because the board has a fixed size.
void Snakes::makeHiddenLists() {
  viewCurrent_ = twoColumnList(board_, QStringLiteral("VIEWCURRENT"), QStringLiteral("Home"), QStringLiteral("Learn"));
  viewCurrent_->setGeometry(40, 40, board_->width() - 80, board_->height() - 80);
  viewCurrent_->setVisible(view_->isChecked());
  dictionaryList_ = new QTableWidget(0, 1, board_);
  dictionaryList_->setObjectName(QStringLiteral("DICTIONARYLIST"));
  dictionaryList_->setHorizontalHeaderLabels({QStringLiteral("Available")});
  dictionaryList_->verticalHeader()->hide();
  dictionaryList_->horizontalHeader()->setStretchLastSection(true);
  dictionaryList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Covers the right half of the board, less a margin of 40. On a board 600 wide it starts at 300
  // and is 260 wide, so it ends at 560.
  dictionaryList_->setGeometry(board_->width() / 2, 40, board_->width() / 2 - 40, board_->height() - 80);
  dictionaryList_->hide();
}

// Always agrees to close, but first stops the walk. With walk_ empty, a tick that still arrives
// returns at once from walkTick. The timer is tested because it exists only after createWindow.
bool Snakes::takeCloseRequest() {
  if (walkTimer_) walkTimer_->stop();
  walk_.reset();
  return true;
}

void Snakes::startGame() {
  // After the first throw a fresh start is refused here as well as by the disabled button. rolled_
  // is never cleared, so this holds for as long as the window lives.
  if (rolled_) return;
  if (!game_->start()) {
    // Without words every question would take a blank answer as right: no game.
    GLO.Message1 = QStringLiteral("No words to play with!");
    GLO.Message2 = QStringLiteral("The word list has no word in use.");
    popup(QLatin1String(common::procedure::NO));
    // The message globals are shared with the answer windows, which show them as they stand, so
    // they are emptied once the popup is done.
    GLO.Message1 = QString();
    GLO.Message2 = QString();
    rollDice_->setEnabled(false);
    changed();
    return;
  }
  // The walk uses SPEED1: a setting of 20 gives 20 * 5 = 100 ms per square, and the largest, 255,
  // gives 1275 ms. A setting of 0 is raised to 1 ms.
  walkTimer_->setInterval(std::max(1, settings_.speed[1] * MillisecondsPerRefresh));
  rollDice_->setEnabled(true);
  // Comes after start(), because the rows are read from the game's list.
  showWordList();
  changed();
}

void Snakes::rollDice() {
  // A throw is ignored while a walk is under way, after the game has ended, or before there is a
  // board. walking() stays true until endWalk has finished the turn, so windows opened by the
  // rules cannot lead to a second throw.
  if (walking() || game_->ended() || game_->board().empty()) return;
  rolled_ = true;
  drawButton_->setEnabled(false);
  view_->setEnabled(false);
  hiddenListsMade_.ensure();
  viewCurrent_->hide();
  walk_ = game_->beginTurn();
  // With nothing to walk the turn is still finished through endWalk, so the game's closing rules,
  // the buttons and the counters are handled in the same way.
  if (walk_->ended || walk_->path.empty()) {
    endWalk();
    return;
  }
  setInputBlocked(true);
  walkStep_ = 0;
  // The first square is taken at once and the rest on timer ticks: a path of 4 squares takes one
  // step here and three ticks. A path of 1 ends here without starting the timer.
  game_->walkStep(*walk_, walkStep_++);
  if (walkStep_ >= walk_->path.size()) {
    endWalk();
    return;
  }
  walkTimer_->start();
}

void Snakes::walkTick() {
  // Guards against a tick that comes after takeCloseRequest has dropped the walk.
  if (!walk_) return;
  game_->walkStep(*walk_, walkStep_++);
  if (walkStep_ >= walk_->path.size()) {
    // Stopped before endWalk, because finishing the turn can open windows, and no further tick may
    // step past the end of the path meanwhile.
    walkTimer_->stop();
    endWalk();
  }
}

void Snakes::endWalk() {
  // A copy, so the move does not depend on walk_, which takeCloseRequest can reset. walk_ itself
  // is cleared only after finishTurn, which keeps walking() true while the rules run.
  const SnakesGame::Move move = *walk_;
  game_->finishTurn(move);
  walk_.reset();
  setInputBlocked(false);
  if (game_->ended()) {
    rollDice_->setEnabled(false);
    // The word list may be viewed again once there is nothing left to guess.
    view_->setEnabled(true);
    drawButton_->setEnabled(false);
  } else {
    rollDice_->setFocus();
  }
  changed();
}

// Start and View are left out on purpose of this list: rollDice and endWalk set them by the stage
// of the game, and unblocking must not switch them on between throws.
void Snakes::setInputBlocked(bool blocked) {
  for (QWidget* w : std::initializer_list<QWidget*>{rollDice_, whoStartsPlayer1_, whoStartsPlayer2_, player2Human_, player2Computer_,
                                                    askew_, close_})
    w->setEnabled(!blocked);
  // The loop has just enabled the dice button along with the rest, so it is set again here by the
  // state of the game.
  if (!blocked) rollDice_->setEnabled(!game_->ended() && !game_->board().empty());
}

void Snakes::showWordList() {
  std::vector<std::pair<QString, QString>> rows;
  for (const SnakesWord& w : game_->shownList()) rows.emplace_back(w.home, w.learn);
  hiddenListsMade_.ensure();
  fillList(viewCurrent_, rows);
}

void Snakes::showCounters() {
  for (int p = 0; p < 2; ++p) {
    const bool one = p == 0;
    counters_[p][0]->setText(QString::number(game_->hits(one)));
    counters_[p][1]->setText(QString::number(game_->words(one)));
    counters_[p][2]->setText(QString::number(game_->bonus(one)));
    counters_[p][3]->setText(QString::number(game_->score(one)));
  }
  toPlaySay_->setText(game_->toPlaySay());
  // A dice value of 0 means there is no throw to show, so the label is left blank.
  dice_->setText(game_->dice() ? QString::number(game_->dice()) : QString());
  hLast_->setText(game_->hLast());
  cLast_->setText(game_->cLast());
  letterString_->setText(game_->letterString());
  locBook_->setText(book_);
  humanIs_->setText(QString::number(game_->position(SnakesMover::Player1)));
  computerIs_->setText(QString::number(game_->position(SnakesMover::Computer)));
  for (auto [list, one] : {std::pair(list2_, true), std::pair(list3_, false)}) {
    std::vector<std::pair<QString, QString>> rows;
    for (const QString& w : game_->wordList(one)) rows.emplace_back(w, QString());
    // The list is rebuilt only when its row count differs from the game's word count. This runs on
    // each changed(), so an unchanged list keeps its rows and scroll position.
    if (list->rowCount() != int(rows.size())) fillList(list, rows);
  }
}

void Snakes::changed() {
  // The game is created before the board view, so a call at that early point finds no widgets to
  // fill and does nothing.
  if (!board_) return;
  showCounters();
  board_->update();
}

// ---- What the rules ask of the window ------------------------------------------------------------

void Snakes::answerWindow(int seconds) {
  // The counters and the board are brought up to date before the answer window opens over them.
  // The typed answer comes back through GLO:StudentAnswer, not as a return value; the other window
  // calls below follow the same order.
  changed();
  SnakesAnswerWindow(context(), SnakesAnswerWindow::Kind::Answer, seconds).Run();
}

void Snakes::wordAndTranslationWindow(int seconds) {
  changed();
  SnakesAnswerWindow(context(), SnakesAnswerWindow::Kind::WordAndTranslation, seconds).Run();
}

void Snakes::flashWord(int tenths) {
  changed();
  // The count is in tenths of a second here, unlike the two windows above: 15 keeps the word up
  // for 1.5 seconds.
  SnakesAnswerWindow(context(), SnakesAnswerWindow::Kind::FlashWord, tenths).Run();
}

void Snakes::pickword() {
  changed();
  // Called by name, so it depends on registerPickword having run; registerSnakes sees to that.
  procedures::call(context(), QLatin1String(Pickword::Procedure));
}

void Snakes::popup(const QString& name) {
  changed();
  procedures::call(context(), name);
}

void Snakes::showAvailable(const QStringList& words) {
  hiddenListsMade_.ensure();
  dictionaryList_->setRowCount(int(words.size()));
  for (int i = 0; i < int(words.size()); ++i) dictionaryList_->setItem(i, 0, new QTableWidgetItem(words.at(i)));
  dictionaryList_->show();
}

void Snakes::hideAvailable() {
  // The list may never have been made; then there is nothing to hide and no reason to make it.
  if (dictionaryList_) dictionaryList_->hide();
}

void registerSnakes() {
  // Each call of the procedure builds a new window, so no game state carries over from one opening
  // to the next.
  procedures::define(QLatin1String(Snakes::Procedure), [](Context& context) { return std::make_unique<Snakes>(context); });
  registerPickword();
}

}  // namespace lexo::games
