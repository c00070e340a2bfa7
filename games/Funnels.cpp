/*
 * Runs a vocabulary game in which the learner picks, catches or shoots answers before a countdown
 * ends. next starts a press of several words; playWord draws a word, fills five answers and starts
 * the ticker; a tick, a typed character or a shot leads to endWord, which scores the word and
 * hands the message windows to flow_. afterWord then plays another word or lets finishPress give
 * the controls back. playing_ holds for the whole press, awaiting_ just while one word waits for
 * its answer.
 */
#include "Funnels.h"
#include "common/ProcedureNames.h"

#include "GameFlow.h"
#include "GameWindowParts.h"
#include "common/PlaySound.h"
#include "common/SaveDontKnow.h"
#include "dictionary/Dictionary.h"
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include "platform/text/Text.h"
#include "GameBeep.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace lexo::games {

using dictionary::GLO;

namespace {

// One radio button of the play options. The option's value doubles as the button's id in the
// group, so a click can be cast straight back to a PlayOption; name becomes the widget's object
// name.
struct OptionRow {
  PlayOption option;
  const char* name;
  const char* caption;
  const char* tip;
  const char* shownKey;  // the caption shown when chosen, translated
};
const OptionRow optionRows[] = {
    {PlayOption::SelectWord, "PlayOption0", "Select Word", "Select correct word.", "Select Word"},
    {PlayOption::FallingWords, "PlayOption1", "Falling Words", "Select the correct falling word.", "Select Correct"},
    {PlayOption::ShootWrong, "PlayOption2", "Shoot Wrong", "Remove incorrect words.", "Remove Wrong"},
    {PlayOption::Scramble, "PlayOption4", "Scramble",
     "Unscramble the word -\nselect correct answer.\nNOTE:\nOn reflash the word is scrambled differently.", "Unscramble"},
};

const char* const ScoreNames[] = {"Score:", "Bonus:", "Record:", "Your Total:"};
const char* const FunnelCounterNames[] = {"In List", "To Do", "Done", "Total Words correct.", "Total words wrong."};
const char* const CounterObjects[] = {"InList", "ToDo", "Done", "Right", "Wrong"};

// Copies a game word field by field into the record that SaveDontKnow takes. Both sides hold eight
// text columns, and the loop bound has to match them.
common::PracticeEntry practiceEntryOf(const GameWord& w) {
  common::PracticeEntry e;
  for (int l = 0; l < 8; ++l) e.column[size_t(l)] = w.text[size_t(l)];
  e.picture = w.picture;
  e.wordType = w.wordType;
  e.select = w.select;
  e.lessonNumber = w.lessonNumber;
  e.wordNumber = w.wordNumber;
  return e;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The drawing layer

// The game places its words in window units; a unit is this many pixels on the layer.
constexpr double LayerScale = 1.5;

// The layer keeps its picture in an image of its own, so a repaint just copies it and the game
// draws only when something changes. The image starts transparent, and paintEvent supplies the
// background.
FallingLayer::FallingLayer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FallingLayer"));
  setMinimumSize(560, 300);
  layer_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  layer_.fill(Qt::transparent);
}

// The old picture is copied to the top left corner of a new image, so a resize during a word does
// not wipe it before the next tick. Made smaller, the layer loses what lies outside.
void FallingLayer::resizeEvent(QResizeEvent*) {
  QImage grown(size(), QImage::Format_ARGB32_Premultiplied);
  grown.fill(Qt::transparent);
  QPainter p(&grown);
  p.drawImage(0, 0, layer_);
  layer_ = grown;
}

void FallingLayer::clear() {
  layer_.fill(Qt::transparent);
  drawn_.clear();
  update();
}

// gameX and gameY name the top left corner of the text in game units: 20 and 10 become pixels 30
// and 15. Qt draws text from its baseline, so the ascent is added to y. The small yellow square
// stands 14 pixels left of the text, and drawn_ keeps the texts put on the layer since the last
// clear.
void FallingLayer::drawText(int gameX, int gameY, const QString& text) {
  const int x = int(gameX * LayerScale);
  const int y = int(gameY * LayerScale);
  QPainter p(&layer_);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPointSize(f.pointSize() + 3);
  f.setBold(true);
  p.setFont(f);
  const QFontMetrics m(f);
  p.fillRect(QRect(x - 14, y + 2, 10, 10), QColor(255, 255, 128));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(QPoint(x, y + m.ascent()), text);
  drawn_ << text;
  update();
}

// The bar is 100 units wide, which is 150 pixels, but its height of 3 is in pixels already. It is
// not entered in drawn_, which holds texts only.
void FallingLayer::drawBar(int gameX, int gameY) {
  QPainter p(&layer_);
  p.fillRect(QRect(int(gameX * LayerScale), int(gameY * LayerScale), int(100 * LayerScale), 3), QColor(255, 0, 0));
  update();
}

void FallingLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Base));
  p.drawImage(0, 0, layer_);
}

// ---------------------------------------------------------------------------------------------
// The game window

Funnels::Funnels(Context& context)
    : WindowManager(context, QLatin1String(Procedure)), words_(std::make_unique<GameWordList>(GameKind::Funnels)) {}

Funnels::~Funnels() = default;

void Funnels::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.GameMessage);
  addTable(d.Relate.GamesConfigDefaults);
  addTable(d.Relate.MultiMessage);
}

QString Funnels::translated(const char* key) { return text::clipped(lookUps_.text(context(), QString::fromUtf8(key))); }

// Builds everything but the answer panel. column_ and panes_ are kept because makeAnswerWindow
// later inserts the panel into this column, just above the lists.
QWidget* Funnels::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(QStringLiteral("Funnels & Buckets"));
  auto* layout = new QVBoxLayout(w);
  column_ = layout;

  // Book, languages, the speed and the quickfire setting.
  auto* top = new QHBoxLayout;
  auto label = [w](const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, w);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  books_[0] = label("GLO:Book");
  books_[1] = label("LOC:Book");
  languages_[0] = label("LanguageLearnShow");
  languages_[1] = label("LanguageHomeShow");
  speed_ = label("SpeedCaption");
  hasTime_ = label("HasTime");
  quickfireCaption_ = label("QuickfireCaption", QStringLiteral("Quickfire"));
  quickfire_ = label("GAMC:FIREOPTION");
  wordsPerPressShown_ = label("WordsPerPress");
  for (QLabel* l : {books_[0], books_[1]}) top->addWidget(l);
  top->addStretch(1);
  for (QLabel* l : {languages_[0], languages_[1], speed_}) top->addWidget(l);
  top->addWidget(new QLabel(QStringLiteral("HasTime"), w));
  top->addWidget(hasTime_);
  for (QLabel* l : {quickfireCaption_, quickfire_, wordsPerPressShown_}) top->addWidget(l);
  layout->addLayout(top);

  // The play option and the word.
  auto* middle = new QHBoxLayout;
  auto* box = new QGroupBox(QStringLiteral("Play"), w);
  box->setObjectName(QStringLiteral("PLAYOPTION"));
  optionBox_ = box;
  auto* boxLayout = new QVBoxLayout(box);
  options_ = new QButtonGroup(box);
  for (const OptionRow& o : optionRows) {
    auto* r = new QRadioButton(QLatin1String(o.caption), box);
    r->setObjectName(QLatin1String(o.name));
    r->setToolTip(QString::fromUtf8(o.tip));
    options_->addButton(r, int(o.option));
    boxLayout->addWidget(r);
  }
  connect(options_, &QButtonGroup::idClicked, this, [this](int id) { choosePlayOption(PlayOption(id)); });
  middle->addWidget(box);

  auto* word = new QVBoxLayout;
  optionCaption_ = label("RANDOMSHOW");
  guessWord_ = label("GUESSWORD");
  QFont big = guessWord_->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  guessWord_->setFont(big);
  word->addWidget(optionCaption_);
  word->addWidget(guessWord_);
  auto* figures = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    figures->addWidget(new QLabel(QLatin1String(ScoreNames[i]), w), 0, 2 * i);
    // The object name is the caption without colon and spaces, so "Your Total:" gives "YourTotal".
    // The temporary byte array lives until the end of this statement, and label copies the name
    // before that.
    scores_[i] = label(QString::fromLatin1(ScoreNames[i]).remove(QLatin1Char(':')).remove(QLatin1Char(' ')).toLatin1().constData(),
                       QStringLiteral("0"));
    figures->addWidget(scores_[i], 0, 2 * i + 1);
  }
  for (int i = 0; i < 5; ++i) {
    auto* caption = new QLabel(QLatin1String(FunnelCounterNames[i]), w);
    // Three counters to a row, each a caption and a figure: i = 4 puts its caption in row 2,
    // column 2, and its figure in column 3.
    figures->addWidget(caption, 1 + i / 3, 2 * (i % 3));
    counters_[i] = label(CounterObjects[i], QStringLiteral("0"));
    figures->addWidget(counters_[i], 1 + i / 3, 2 * (i % 3) + 1);
  }
  word->addLayout(figures);
  word->addStretch(1);
  middle->addLayout(word, 1);
  layout->addLayout(middle);

  panes_ = makeGamePanes(w);
  wrongList_ = panes_.wrongList;
  layout->addLayout(panes_.row, 1);

  auto* buttons = new QHBoxLayout;
  nextButton_ = new QPushButton(QStringLiteral("&Next"), w);
  nextButton_->setObjectName(QStringLiteral("GETNEXT"));
  nextButton_->setToolTip(QStringLiteral("Select next word..."));
  preview_ = new QCheckBox(QStringLiteral("Preview"), w);
  preview_->setObjectName(QStringLiteral("WORDON"));
  preview_->setToolTip(QStringLiteral("Preview Wordlist."));
  reload_ = new QPushButton(QStringLiteral("New List"), w);
  reload_->setObjectName(QStringLiteral("GONOW"));
  reload_->setToolTip(QStringLiteral("Select new database and prime fields."));
  timerButton_ = new QPushButton(QStringLiteral("Speed"), w);
  timerButton_->setObjectName(QStringLiteral("BTIMER"));
  timerButton_->setToolTip(QStringLiteral("Set Speed and Configuration."));
  exit_ = new QPushButton(QStringLiteral("&Close"), w);
  exit_->setObjectName(QStringLiteral("EXIT"));
  window::setButtonRole(exit_, window::ButtonRole::Close);
  exit_->setToolTip(QStringLiteral("Close and Exit"));
  for (QWidget* b : std::initializer_list<QWidget*>{nextButton_, preview_, reload_, timerButton_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(exit_);
  layout->addLayout(buttons);

  connect(nextButton_, &QPushButton::clicked, this, [this] { next(); });
  connect(preview_, &QCheckBox::toggled, this, [this](bool on) { setPreview(on); });
  // A reload during a press would change the word list and the score under the word being played,
  // so it is refused until both the press and its messages are over.
  connect(reload_, &QPushButton::clicked, this, [this] {
    if (!playing_ && !flow_->busy()) reloadWords();
  });
  connect(timerButton_, &QPushButton::clicked, this, [this] { settings(); });
  connect(exit_, &QPushButton::clicked, this, [this] { post(); });

  flow_ = new GameFlow(this);
  ticker_ = new ProgramTimer(this);
  connect(ticker_, &ProgramTimer::timeout, this, [this] { tick(); });
  w->resize(980, 760);
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  return w;
}

// The answer window: a panel of this window, so the game never waits in a loop of its own.  Made
// when the first word is played: a game may be opened and closed without one.
void Funnels::makeAnswerWindow() {
  // The window, or the scrolled content the screen fit moved its controls into.
  QWidget* parent = column_->parentWidget();
  // The panel and its controls are created here, so the pointers to them may be used only after
  // this has run; next sees to that before it touches them.
  answerWindow_ = new QFrame(parent);
  answerWindow_->setObjectName(QStringLiteral("AnswerWindow"));
  answerWindow_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* answerLayout = new QHBoxLayout(answerWindow_);
  auto* answerLeft = new QVBoxLayout;
  zeit_ = new QLabel(answerWindow_);
  zeit_->setObjectName(QStringLiteral("LOC:ZeitVorbei"));
  answerWord_ = new QLabel(answerWindow_);
  answerWord_->setObjectName(QStringLiteral("AnswerWord"));
  answerWord_->setFont(guessWord_->font());
  instruction_ = new QLabel(answerWindow_);
  instruction_->setObjectName(QStringLiteral("Instruction"));
  answerLeft->addWidget(zeit_);
  answerLeft->addWidget(answerWord_);
  for (int i = 0; i < 5; ++i) {
    answerLabels_[i] = new QLabel(answerWindow_);
    answerLabels_[i]->setObjectName(QStringLiteral("Answer%1").arg(i + 1));
    answerLeft->addWidget(answerLabels_[i]);
  }
  answerLeft->addWidget(instruction_);
  auto* entryRow = new QHBoxLayout;
  letter_ = new QLineEdit(answerWindow_);
  letter_->setObjectName(QStringLiteral("LetterEntry"));
  letter_->setToolTip(QStringLiteral("Type a letter that should fit in the word!"));
  letter_->setMaxLength(1);
  letter_->setFixedWidth(letter_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
  entryRow->addWidget(letter_);
  for (int i = 0; i < 5; ++i) {
    shootButtons_[i] = new QPushButton(QString::number(i + 1), answerWindow_);
    shootButtons_[i]->setObjectName(QStringLiteral("Shoot%1").arg(i + 1));
    shootButtons_[i]->setAutoDefault(false);
    // As narrow as their one digit: five buttons of a push button's usual width beside the
    // drawing are wider than the window and would push "Close" out of sight.
    shootButtons_[i]->setFixedWidth(shootButtons_[i]->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 24);
    entryRow->addWidget(shootButtons_[i]);
    connect(shootButtons_[i], &QPushButton::clicked, this, [this, i] { shoot(i + 1); });
  }
  entryRow->addStretch(1);
  answerLeft->addLayout(entryRow);
  answerLeft->addStretch(1);
  answerLayout->addLayout(answerLeft);
  layer_ = new FallingLayer(answerWindow_);
  answerLayout->addWidget(layer_, 1);
  // One character typed with the keyboard ends the wait; a click into the entry does not.
  connect(letter_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    if (awaiting_ && typed.size() == 1) endWord(false, typed);
  });
  answerWindow_->hide();  // shown by the word played
  column_->insertWidget(column_->indexOf(panes_.row), answerWindow_);
  // In the Tab order where the panel stands: after the play options, before the lists.
  window::setTabOrderBefore(wrongList_, {letter_, shootButtons_[0], shootButtons_[1], shootButtons_[2], shootButtons_[3], shootButtons_[4]});

}

// The window is filled only when the base class has opened it without trouble; otherwise the level
// is handed on and no control is touched.
int Funnels::Init() {
  const int level = WindowManager::Init();
  if (level == LevelBenign && window()) fill();
  return level;
}

// The settings are read before the words and options that follow. setChecked does not send
// idClicked, so choosePlayOption is not run here and option_ and its caption are set by hand.
void Funnels::fill() {
  readSettings();
  score_ = {};
  reloadWords();
  readOptions();
  if (comments_.load(context()) > 0) rulesText_ = rulesTextIn(dictionary::dict(context()).GAMC, GLO.LanguageLearn.str());
  if (previewPanesMade_.made()) rules_->setPlainText(rulesText_);
  options_->button(int(PlayOption::SelectWord))->setChecked(true);
  option_ = PlayOption::SelectWord;
  showOptionCaption();
  books_[0]->setText(GLO.Book.clipped());
  books_[1]->setText(GLO.Book.clipped());
  languages_[0]->setText(gameLanguageName(GLO.LanguageLearn.str()));
  languages_[1]->setText(gameLanguageName(GLO.LanguageHome.str()));
}

// The ticker is stopped and the flow cancelled before the window goes, so neither calls back into
// a game that is closing. Clearing awaiting_ makes a late tick, key or shot do nothing.
bool Funnels::takeCloseRequest() {
  ticker_->stop();
  awaiting_ = false;
  flow_->cancel();
  return true;
}

void Funnels::readSettings() { readGameSettings(context(), GameNumber); }

// Brings the members in line with the GAMC record: sounds, words per press, speed and the
// translated instructions. The order of instructions_ matters, as next picks by index: 0 for
// selecting, 1 for the falling and scrambled words, 2 for shooting.
void Funnels::readOptions() {
  auto& g = dictionary::dict(context()).GAMC;
  const GameOptions o = gameOptions(g);
  sounds_ = o.sounds;
  quickfire_->setText(g.FIREOPTION.str());
  wordsPerPress_ = o.wordsPerPress;
  wordsPerPressShown_->setText(QString::number(wordsPerPress_));
  speedStep();
  instructions_[0] = translated("Select the correct number!");
  instructions_[1] = translated("Pick the correct number!");
  instructions_[2] = translated("Shoot the wrong answers!!");
}

// Derives caption, answer time and points together from the flash speed and the three settings for
// slow, medium and fast, so that they fit one another. It is run again after each word and each
// change of option, and so takes up what the record holds by then.
void Funnels::speedStep() {
  auto& g = dictionary::dict(context()).GAMC;
  const FunnelsSpeed s =
      funnelsSpeedStep(int(g.FLASHSPEED.toInt()), {int(g.ANSWERSLOW.toInt()), int(g.ANSWERMEDIUM.toInt()), int(g.ANSWERFAST.toInt())},
                       {int(g.POINTSSLOW.toInt()), int(g.POINTSMEDIUM.toInt()), int(g.POINTSFAST.toInt())});
  speedCaption_ = s.caption;
  answerTime_ = s.answerTime;
  points_ = s.points;
  speed_->setText(speedCaption_);
  hasTime_->setText(QString::number(answerTime_));
}

// Starts a new list from nothing: score, done count and wrong words go together with the old
// words, since the counters are all figures of one list.
void Funnels::reloadWords() {
  chooseGameWordFile();
  score_ = {};
  done_ = 0;
  wrong_.clear();
  fillWordList(wrongList_, wrong_.rows(), true);
  words_->load(context());
  // Filled again now where the list shows, else when it is next shown.
  pairListFilled_.reset();
  pairListFilled_.makeWhenShown(pairList_);
  showCounters();
}

void Funnels::showCounters() {
  const int figures[] = {score_.score, score_.bonus, 0, score_.total};
  for (int i = 0; i < 4; ++i) scores_[i]->setText(QString::number(figures[i]));
  const int values[] = {words_->loaded(), words_->left(), done_, score_.right, score_.wrong};
  for (int i = 0; i < 5; ++i) counters_[i]->setText(QString::number(values[i]));
}

// While a press runs, the click has already moved the mark, so it is put back on option_.
// Otherwise the word on show is cleared, because it belonged to the former option.
void Funnels::choosePlayOption(PlayOption option) {
  if (playing_) {
    options_->button(int(option_))->setChecked(true);  // the option holds until the press ends
    return;
  }
  option_ = option;
  currentWord_.clear();
  learn_.clear();
  guessWord_->clear();
  showOptionCaption();
  speedStep();
}

void Funnels::showOptionCaption() {
  for (const OptionRow& o : optionRows)
    if (o.option == option_) optionCaption_->setText(translated(o.shownKey));
}

void Funnels::next() {
  if (playing_ || flow_->busy()) return;
  showOptionCaption();
  if (words_->loaded() == 0) reloadWords();
  // remaining_ is the number of words this press still has to play, worked out from the setting
  // and the words left. At zero the method returns before playing_ is set or a control is
  // disabled, so nothing has to be undone.
  remaining_ = wordsThisPress(wordsPerPress_, words_->left());
  if (remaining_ <= 0) return;
  // The countdown is fixed here for the whole press. speedStep may change answerTime_ between
  // words, but each word of the press starts from this same value.
  countdown_ = countdownStart(option_, answerTime_);
  playing_ = true;
  answerWindowMade_.ensure();
  for (QWidget* c : std::initializer_list<QWidget*>{nextButton_, preview_, reload_, timerButton_, optionBox_}) c->setEnabled(false);
  const bool select = option_ == PlayOption::SelectWord;
  const bool shooting = option_ == PlayOption::ShootWrong;
  answerWord_->setVisible(select || shooting);
  for (QLabel* l : answerLabels_) l->setVisible(!shooting);
  letter_->setVisible(!shooting);
  for (QPushButton* b : shootButtons_) b->setVisible(shooting);
  layer_->setVisible(!select);
  instruction_->setText(instructions_[select ? 0 : (shooting ? 2 : 1)]);
  playWord();
}

// The result of draw is used without a test, so a caller must make sure that a word is left;
// afterWord asks empty for this. learn_ is the right answer, and currentWord_ is what the learner
// sees: the home text, or the scrambled learn_ for Scramble.
void Funnels::playWord() {
  current_ = *words_->draw();
  learn_ = GameWordList::learnText(current_);
  currentWord_ = option_ == PlayOption::Scramble ? scramble(learn_) : GameWordList::homeText(current_);
  guessWord_->setText(currentWord_);
  answerWord_->setText(currentWord_);
  zeitVorbei_ = countdown_;
  ticks_ = 0;
  zeit_->setText(QString::number(zeitVorbei_));
  answers_ = fillAnswers(learn_, [this] { return words_->randomPairLearnText(); });
  for (int i = 0; i < 5; ++i) answerLabels_[i]->setText(QStringLiteral("%1. %2").arg(i + 1).arg(answers_.text[size_t(i)]));
  // Only the shooting option has a shooting_ state. For the others it is emptied, which makes
  // shoot and the lower half of drawFalling do nothing.
  if (option_ == PlayOption::ShootWrong) shooting_.emplace(answers_, learn_);
  else shooting_.reset();
  layer_->clear();
  if (option_ == PlayOption::FallingWords || option_ == PlayOption::Scramble) layer_->drawText(randomBetween(20, 250), 10, currentWord_);
  letter_->clear();
  answerWindow_->show();
  if (option_ == PlayOption::ShootWrong) shootButtons_[0]->setFocus();
  else letter_->setFocus();
  // Answers count from here on, once the word, its answers and the panel are ready.
  awaiting_ = true;
  ticker_->start(1000);
}

// The countdown is tested before ticks_ goes up. With a start of 5 the first four ticks redraw
// with ticks_ 1 to 4, and the fifth ends the word as time up without drawing.
void Funnels::tick() {
  if (!awaiting_) return;
  --zeitVorbei_;
  zeit_->setText(QString::number(std::max(0, zeitVorbei_)));
  gameBeep();
  if (zeitVorbei_ <= 0) {
    endWord(true, {});
    return;
  }
  ++ticks_;
  drawFalling();
}

// Each tick wipes the layer and draws again at a new height and a random x, which gives the
// falling movement. When selecting a word, nothing is drawn after the wipe.
void Funnels::drawFalling() {
  layer_->clear();
  if (option_ == PlayOption::FallingWords || option_ == PlayOption::Scramble) {
    layer_->drawText(randomBetween(20, 250), fallingHeight(ticks_, answerTime_), currentWord_);
    return;
  }
  if (option_ != PlayOption::ShootWrong || !shooting_) return;
  for (int a = 1; a <= 5; ++a) {
    // A negative height means that this answer is not to be drawn on this tick; its entry in
    // shootAt_ then stays as it was.
    int y = shootHeight(a, ticks_, answerTime_);
    if (y < 0) continue;
    if (shooting_->isShot(a)) y = 500;  // out of sight
    const Range r = shootRange(a, ticks_);
    // The position is kept in game units so that shoot can put its bar at the text the learner
    // aimed at.
    shootAt_[size_t(a - 1)] = QPoint(randomBetween(r.from, r.to), y);
    layer_->drawText(shootAt_[size_t(a - 1)].x(), y, QStringLiteral("%1: %2").arg(a).arg(shooting_->answers().text[size_t(a - 1)]));
  }
}

// The bar is drawn 10 units, or 15 pixels, below the top of the text and stays until the next tick
// wipes the layer. The word ends only when shooting_ reports that this shot decided it.
void Funnels::shoot(int answer) {
  if (!awaiting_ || !shooting_) return;
  const QPoint at = shootAt_[size_t(answer - 1)];
  layer_->drawBar(at.x(), at.y() + 10);
  if (shooting_->shoot(answer)) endWord(false, {});
}

// Time up, a typed character and a deciding shot all end here, and clearing awaiting_ first lets
// just one of them score the word. When shooting, the state of the shots decides even if the time
// has run out; in the other options time up is wrong whatever was typed. The empty test keeps a
// missing choice from matching an empty learn_.
void Funnels::endWord(bool timeUp, const QString& typed) {
  if (!awaiting_) return;
  awaiting_ = false;
  ticker_->stop();
  layer_->clear();
  gameBeep();
  bool right = false;
  if (option_ == PlayOption::ShootWrong) {
    right = shooting_ && shooting_->isRight();
  } else {
    const QString chosen = timeUp ? QString() : chosenAnswer(answers_, typed);
    right = !chosen.isEmpty() && chosen == learn_;
  }
  if (option_ == PlayOption::SelectWord) answerWindow_->hide();
  speedStep();
  // The steps run from flow_ and not from here, so the texts and the sound setting are captured by
  // value and do not depend on members that the next word overwrites.
  const QString learn = learn_;
  const QString home = GameWordList::homeText(current_);
  std::vector<GameFlow::Step> steps;
  if (right) {
    score_.takeRight(points_);
    const bool sounds = sounds_;
    GameFlow::Step message{QLatin1String(common::procedure::FlashWon), [this, sounds, home, learn] {
                             if (sounds) common::PlaySound(gameDataPath(QStringLiteral("\\Lexowave\\Space menu popup.wav")), window());
                             comments_.pick(context(), GameComments::List::Praise);
                             GLO.Message2 = home;
                             GLO.Message3 = learn;
                           }};
    // With 10 words loaded, the tenth right answer shows three windows: the message, the smiley
    // and the message again. The other right answers show one.
    if (score_.right == words_->loaded()) {
      // Every word of the list right: a message, the smiley, then the usual message.
      steps.push_back(message);
      steps.push_back({QLatin1String(common::procedure::Smiley), {}});
    }
    steps.push_back(message);
  } else {
    // A wrong word goes two ways: into the list in this window, which the next reload empties, and
    // through SaveDontKnow to the practice records.
    score_.takeWrong();
    wrong_.add(current_);
    fillWordList(wrongList_, wrong_.rows(), true);
    common::SaveDontKnow(context(), practiceEntryOf(current_));
    const QString correct = translated("The correct answer was ...");
    const QString timesUp = translated("Times'up");
    const bool sounds = sounds_;
    steps.push_back({timeUp ? QLatin1String(common::procedure::FlashTimesUp) : QLatin1String(common::procedure::FlashLost),
                     [this, sounds, correct, timesUp, timeUp, learn] {
                       if (sounds) common::PlaySound(gameDataPath(QStringLiteral("\\Lexowave\\Sports program error.wav")), window());
                       comments_.pick(context(), GameComments::List::Blame);
                       GLO.Message2 = correct;
                       GLO.Message3 = learn;
                       // Set after pick, so that the time-up text stands in Message1 whatever pick
                       // has put there.
                       if (timeUp) GLO.Message1 = timesUp;
                     }});
  }
  ++done_;
  letter_->clear();
  showCounters();
  // The next word waits for the messages: afterWord is handed over as the continuation and is not
  // called from here.
  flow_->show(std::move(steps), [this] { afterWord(); });
}

void Funnels::afterWord() {
  // The word just ended is counted off first: a press of 3 goes to 2 and 1, playing each time, and
  // finishes at 0. An emptied list finishes the press early and keeps playWord from drawing a word
  // that is not there.
  if (--remaining_ > 0 && !words_->empty()) {
    playWord();
    return;
  }
  finishPress();
}

void Funnels::finishPress() {
  playing_ = false;
  answerWindow_->hide();
  layer_->clear();
  for (QWidget* c : std::initializer_list<QWidget*>{preview_, reload_, timerButton_, optionBox_}) c->setEnabled(true);
  // Next is left out of the list above because it stays disabled as long as the preview is on.
  nextButton_->setEnabled(!preview_->isChecked());
  nextButton_->setFocus();
}

void Funnels::fillPairList() { fillWordList(pairList_, words_->pairs(), false); }

// The preview panes are made the first time they are wanted. Switching off before that must not
// touch pairList_ and rules_, hence the test of made. The play options, wrong words and quickfire
// setting give way to the preview and come back after it.
void Funnels::setPreview(bool on) {
  if (on) previewPanesMade_.ensure();
  if (previewPanesMade_.made()) {
    pairList_->setVisible(on);
    rules_->setVisible(on);
  }
  if (on) pairListFilled_.ensure();
  for (QWidget* hidden : std::initializer_list<QWidget*>{optionBox_, wrongList_, quickfireCaption_, quickfire_}) hidden->setVisible(!on);
  nextButton_->setEnabled(!on && !playing_);
}

// After the settings window the options are read again, so a new speed or number of words per
// press holds from the next press. The words and the score are kept.
void Funnels::settings() {
  if (playing_ || flow_->busy()) return;
  callGameSettings(context(), GameNumber);
  readOptions();
}

// Has to run before the game can be started by name; the factory makes a new Funnels for the
// context it is given.
void registerFunnels() {
  procedures::define(QLatin1String(Funnels::Procedure), [](Context& c) { return std::make_unique<Funnels>(c); });
}

}  // namespace lexo::games
