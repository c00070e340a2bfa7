/*
 * Runs a letter-guessing game in one window, with a gallows picture, a countdown per letter and
 * one or more words per press of Next. Control passes along a chain of calls: next() sets how many
 * words to play, playWord() draws one, readLetter() waits, and takeLetter() receives a typed
 * letter, a special key or the time-out and either waits again or asks for the whole word.
 * finishWord() scores, and afterWord() starts the next word or frees the buttons. Other windows
 * are shown through flow_, whose callback resumes the chain, and texts and answers travel through
 * the shared GLO record.
 */
#include "Hangman.h"
#include "common/ProcedureNames.h"

#include "GameFlow.h"
#include "GameWindowParts.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/SpecialLetters.h"
#include "dictionary/Dictionary.h"
#include "platform/clock/ProgramClock.h"
#include "platform/text/Text.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/AlertKeys.h"
#include "GameBeep.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace lexo::games {

using dictionary::GLO;

namespace {

// Both arrays serve as captions and as object names, and their order must match the value arrays
// in showWord() and showCounters(). The counters' object names lose their blanks, so "In List"
// becomes InList.
const char* const StatNames[] = {"Letters", "Tries", "Correct", "Errors"};
const char* const CounterNames[] = {"In List", "To Do", "Done", "Right", "Wrong"};

}  // namespace

Hangman::Hangman(Context& context)
    : WindowManager(context, QLatin1String(Procedure)), words_(std::make_unique<GameWordList>(GameKind::Hangman)) {}

Hangman::~Hangman() = default;

void Hangman::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.GamesConfigDefaults);
  addTable(d.Relate.MultiMessage);
  addTable(d.Relate.Askews);
}

QString Hangman::translated(const char* key) { return text::clipped(lookUps_.text(context(), QString::fromUtf8(key))); }

QWidget* Hangman::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(QStringLiteral("Hangman / Guilottine"));
  auto* layout = new QVBoxLayout(w);

  auto* top = new QHBoxLayout;
  book_ = new QLabel(w);
  book_->setObjectName(QStringLiteral("LOC:Book"));
  learnLanguage_ = new QLabel(w);
  learnLanguage_->setObjectName(QStringLiteral("LanguageLearnShow"));
  speed_ = new QLabel(w);
  speed_->setObjectName(QStringLiteral("SpeedCaption"));
  quickfire_ = new QLabel(w);
  quickfire_->setObjectName(QStringLiteral("GAMC:FIREOPTION"));
  top->addWidget(book_, 1);
  top->addWidget(learnLanguage_);
  top->addWidget(speed_);
  top->addWidget(quickfire_);
  layout->addLayout(top);

  auto* game = new QHBoxLayout;
  gallows_ = new QLabel(w);
  gallows_->setObjectName(QStringLiteral("GETME"));
  gallows_->setFixedSize(200, 200);
  gallows_->setScaledContents(true);
  gallows_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  game->addWidget(gallows_);

  auto* play = new QVBoxLayout;
  playColumn_ = play;
  masked_ = new QLabel(w);
  masked_->setObjectName(QStringLiteral("GUESSWORD"));
  masked_->setToolTip(QStringLiteral("Language to learn"));
  QFont big = masked_->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  big.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  masked_->setFont(big);
  play->addWidget(masked_);
  alphabet_ = new QLabel(w);
  alphabet_->setObjectName(QStringLiteral("ALPHABET"));
  QFont spaced = alphabet_->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  alphabet_->setFont(spaced);
  play->addWidget(alphabet_);
  auto* stats = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    stats->addWidget(new QLabel(QLatin1String(StatNames[i]) + QLatin1Char(':'), w), 0, 2 * i);
    stats_[i] = new QLabel(QStringLiteral("0"), w);
    stats_[i]->setObjectName(QLatin1String(StatNames[i]));
    stats->addWidget(stats_[i], 0, 2 * i + 1);
  }
  // Four caption and value pairs fit a row below the statistics: "Done" (i = 2) stands in row 1,
  // columns 4 and 5, while "Wrong" (i = 4) wraps to row 2, columns 0 and 1.
  for (int i = 0; i < 5; ++i) {
    stats->addWidget(new QLabel(QLatin1String(CounterNames[i]) + QLatin1Char(':'), w), 1 + i / 4, 2 * (i % 4));
    counters_[i] = new QLabel(QStringLiteral("0"), w);
    counters_[i]->setObjectName(QString::fromLatin1(CounterNames[i]).remove(QLatin1Char(' ')));
    stats->addWidget(counters_[i], 1 + i / 4, 2 * (i % 4) + 1);
  }
  play->addLayout(stats);
  statsGrid_ = stats;

  play->addStretch(1);
  game->addLayout(play, 1);
  layout->addLayout(game);

  panes_ = makeGamePanes(w);
  wrongList_ = panes_.wrongList;
  const GamePanes& panes = panes_;
  specialKeys_ = makeWordList(w, "SpecialKeys", {QStringLiteral("Special Keys"), QString()});
  specialKeys_->setMaximumWidth(220);
  specialKeys_->setColumnWidth(0, 100);
  panes.row->addWidget(specialKeys_, 1);
  layout->addLayout(panes.row, 1);

  auto* buttons = new QHBoxLayout;
  nextButton_ = new QPushButton(QStringLiteral("&Next"), w);
  nextButton_->setObjectName(QStringLiteral("GETNEXT"));
  nextButton_->setToolTip(QStringLiteral("Select next word..."));
  timerButton_ = new QPushButton(QStringLiteral("Speed"), w);
  timerButton_->setObjectName(QStringLiteral("BTIMER"));
  timerButton_->setToolTip(QStringLiteral("Set Speed and Configuration."));
  preview_ = new QCheckBox(QStringLiteral("Preview"), w);
  preview_->setObjectName(QStringLiteral("WORDON"));
  preview_->setToolTip(QStringLiteral("Preview Wordlist."));
  // Builds a captioned spin box. The range 0 to 255 matches the one-byte casts in the handlers
  // below, so they lose nothing, and setPreview() finds two of the labels again by object name
  // plus "Caption".
  auto spin = [&](const char* name, const QString& label) {
    auto* s = new QSpinBox(w);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, 255);
    auto* l = new QLabel(label, w);
    l->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
    l->setBuddy(s);
    buttons->addWidget(l);
    buttons->addWidget(s);
    return s;
  };
  buttons->addWidget(nextButton_);
  buttons->addWidget(timerButton_);
  buttons->addWidget(preview_);
  flashTime_ = spin("GLO:FlashTime", QStringLiteral("Letter:"));
  hasTime_ = spin("GLO:HasTime", QStringLiteral("Quest"));
  tenWords_ = spin("TENWORDSPIN", QStringLiteral("Quickfire"));
  buttons->addStretch(1);
  exit_ = new QPushButton(QStringLiteral("Close"), w);
  exit_->setObjectName(QStringLiteral("EXIT"));
  window::setButtonRole(exit_, window::ButtonRole::Close);
  exit_->setToolTip(QStringLiteral("Close and Exit"));
  buttons->addWidget(exit_);
  layout->addLayout(buttons);

  connect(nextButton_, &QPushButton::clicked, this, [this] { next(); });
  connect(timerButton_, &QPushButton::clicked, this, [this] { settings(); });
  connect(preview_, &QCheckBox::toggled, this, [this](bool on) { setPreview(on); });
  connect(exit_, &QPushButton::clicked, this, [this] { post(); });
  // The special-letter keys are installed while a letter is awaited, so Alt mnemonics work between.
  window::declareKeyGroup(w, QStringLiteral("F2-F12, Alt+A-Z, Shift+Alt+A-Z, Ctrl+Alt+A-Z, Alt+F2-F12"),
                          QStringLiteral("guess the special letter of the key's row while a letter is awaited"));
  connect(flashTime_, &QSpinBox::valueChanged, this, [](int v) { GLO.FlashTime = std::uint8_t(v); });
  connect(hasTime_, &QSpinBox::valueChanged, this, [](int v) { GLO.HasTime = std::uint8_t(v); });
  // A change made during a round counts from the next press, because next() copies the number into
  // remaining_.
  connect(tenWords_, &QSpinBox::valueChanged, this, [this](int v) { wordsPerPress_ = v; });

  flow_ = new GameFlow(this);
  ticker_ = new ProgramTimer(this);
  connect(ticker_, &ProgramTimer::timeout, this, [this] { tick(); });
  w->resize(860, 620);
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  return w;
}

// The word shown when a word ends and the letter window: a frameless panel of the game window, so
// waiting for a letter holds no event loop of its own.  Made when the first word is played: a game
// may be opened and closed without one.
void Hangman::makeWordPanels() {
  // The window, or the scrolled content the screen fit moved its controls into.
  QWidget* parent = playColumn_->parentWidget();
  flashWord_ = new QLabel(parent);
  flashWord_->setObjectName(QStringLiteral("FLASHWORD"));
  flashWord_->setFont(masked_->font());
  flashWord_->hide();  // shown when a word ends
  playColumn_->insertWidget(playColumn_->indexOf(alphabet_) + 1, flashWord_);

  letterWindow_ = new QFrame(parent);
  letterWindow_->setObjectName(QStringLiteral("LetterWindow"));
  letterWindow_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* letterRow = new QHBoxLayout(letterWindow_);
  letter_ = new QLineEdit(letterWindow_);
  letter_->setObjectName(QStringLiteral("GLO:GuessLetter"));
  letter_->setToolTip(QStringLiteral("Type a letter that should fit in the word!"));
  letter_->setMaxLength(1);
  letter_->setFixedWidth(letter_->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
  letterRow->addWidget(new QLabel(QStringLiteral("Letter:"), letterWindow_));
  letterRow->addWidget(letter_);
  zeit_ = new QLabel(QStringLiteral("0"), letterWindow_);
  zeit_->setObjectName(QStringLiteral("LOC:ZeitVorbei"));
  letterLimit_ = new QLabel(letterWindow_);
  letterLimit_->setObjectName(QStringLiteral("GLO:FlashTimeShown"));
  letterRow->addWidget(zeit_);
  letterRow->addWidget(new QLabel(QStringLiteral("/"), letterWindow_));
  letterRow->addWidget(letterLimit_);
  letterRow->addStretch(1);
  // textEdited fires for the user's typing and not for clear() or setText(), so emptying the field
  // in readLetter() is not taken as a guess. Typed letters go through upperLetters(), as those
  // from special keys do.
  connect(letter_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    if (awaitingLetter_ && !typed.isEmpty()) takeLetter(upperLetters(typed.left(1)));
  });
  letterWindow_->hide();  // shown while a letter is awaited
  playColumn_->insertWidget(playColumn_->indexOf(statsGrid_) + 1, letterWindow_);
  // In the Tab order where the panel stands: before the lists.
  window::setTabOrderBefore(wrongList_, {letter_});
}

int Hangman::Init() {
  const int level = WindowManager::Init();
  if (level == LevelBenign && window()) fill();
  return level;
}

void Hangman::fill() {
  // Must come first: the rules text and readOptions() below both use the settings record this puts
  // in the buffer.
  readSettings();
  if (comments_.load(context()) > 0) rulesText_ = rulesTextIn(dictionary::dict(context()).GAMC, GLO.LanguageLearn.str());
  // rules_ exists only once the preview panes are made; until then the text waits in rulesText_.
  if (previewPanesMade_.made()) rules_->setPlainText(rulesText_);
  showAlphabet();
  readOptions();
  auto letters = common::activeSpecialLetters(context());
  std::sort(letters.begin(), letters.end(), [](const auto& a, const auto& b) { return a.letter < b.letter; });
  specialKeys_->setRowCount(int(letters.size()));
  for (int r = 0; r < int(letters.size()); ++r) {
    specialKeys_->setItem(r, 0, new QTableWidgetItem(letters[size_t(r)].letter));
    specialKeys_->setItem(r, 1, new QTableWidgetItem(letters[size_t(r)].combiCode));
  }
  reloadWords();
  book_->setText(GLO.Book.clipped());
  learnLanguage_->setText(gameLanguageName(GLO.LanguageLearn.str()));
}

// Stops what could call back into the game: the countdown, the wait for a letter and the running
// flow. With awaitingLetter_ false, a late tick or key press returns at once. The request is
// accepted even in the middle of a word.
bool Hangman::takeCloseRequest() {
  ticker_->stop();
  awaitingLetter_ = false;
  flow_->cancel();
  return true;
}

void Hangman::readSettings() { readGameSettings(context(), GameNumber); }

void Hangman::readOptions() {
  auto& g = dictionary::dict(context()).GAMC;
  const GameOptions o = gameOptions(g);
  sounds_ = o.sounds;
  quickfire_->setText(g.FIREOPTION.str());
  wordsPerPress_ = o.wordsPerPress;
  tenWords_->setValue(wordsPerPress_);
  speedStep();
}

// Runs when options are read and again after each word. When the step reports a change, it
// replaces the caption and both times, including times the player set by hand; otherwise they
// stay, and the spin boxes are set to what GLO holds.
void Hangman::speedStep() {
  auto& g = dictionary::dict(context()).GAMC;
  const HangmanSpeed s = hangmanSpeedStep(
      int(g.FLASHSPEED.toInt()), {int(g.FLASHSLOW.toInt()), int(g.FLASHMEDIUM.toInt()), int(g.FLASHFAST.toInt())},
      {int(g.ANSWERSLOW.toInt()), int(g.ANSWERMEDIUM.toInt()), int(g.ANSWERFAST.toInt())});
  if (s.changed) {
    speedCaption_ = s.caption;
    GLO.FlashTime = std::uint8_t(s.flashTime);
    GLO.HasTime = std::uint8_t(s.hasTime);
  }
  speed_->setText(speedCaption_);
  flashTime_->setValue(GLO.FlashTime);
  hasTime_->setValue(GLO.HasTime);
}

void Hangman::showAlphabet() {
  translatedAlphabet_ = translated(AlphabetKey);
  alphabet_->setText(hangmanAlphabet(translatedAlphabet_));
}

void Hangman::reloadWords() {
  chooseGameWordFile();
  // The counts start over with the list, since finishWord() compares right_ with the number loaded
  // to detect a complete win.
  done_ = right_ = wrongCount_ = 0;
  words_->load(context());
  // Filled again now where the list shows, else when it is next shown.
  pairListFilled_.reset();
  pairListFilled_.makeWhenShown(pairList_);
  showCounters();
}

void Hangman::showCounters() {
  const int values[] = {words_->loaded(), words_->left(), done_, right_, wrongCount_};
  for (int i = 0; i < 5; ++i) counters_[i]->setText(QString::number(values[i]));
}

void Hangman::showWord() {
  if (!word_) return;
  masked_->setText(word_->masked());
  alphabet_->setText(word_->alphabet());
  const int values[] = {word_->letters(), word_->tries(), word_->correct(), word_->errors()};
  for (int i = 0; i < 4; ++i) stats_[i]->setText(QString::number(values[i]));
}

// The suffix completes the file name begun in next(): with the prefix ending in "\LexoData\Hang",
// "exec.bmp" gives "\LexoData\Hangexec.bmp". A blank suffix empties the frame and the "file"
// property, which otherwise holds the path shown.
void Hangman::setPicture(const QString& suffix) {
  if (suffix.isEmpty()) {
    gallows_->clear();
    gallows_->setProperty("file", QString());
    return;
  }
  const QString file = picturePrefix_ + suffix;
  gallows_->setProperty("file", file);
  gallows_->setPixmap(common::loadPicture(file));
}

void Hangman::next() {
  if (playing_ || flow_->busy()) return;
  picturePrefix_ = GLO.D_MasterDrive.str() + GLO.UserDir.clipped() + QStringLiteral("\\LexoData\\Hang");
  setPicture({});
  // Only a list that loaded no words is read again here; one whose words are all drawn keeps
  // loaded() above 0 and ends in the no-records window below.
  if (words_->loaded() == 0) reloadWords();
  // At least one word, at most what is left: 10 a press with 3 left plays 3, 0 a press plays 1,
  // and an empty list gives 0.
  remaining_ = std::min(std::max(wordsPerPress_, 1), words_->left());
  if (remaining_ <= 0) {
    flow_->show({{QLatin1String(common::procedure::ShowNoRecords), {}}});
    return;
  }
  // Guards against a second round until afterWord() ends this one. The word panels must exist
  // before playWord(), which uses flashWord_ at once.
  playing_ = true;
  wordPanelsMade_.ensure();
  nextButton_->setEnabled(false);
  timerButton_->setEnabled(false);
  preview_->setEnabled(false);
  playWord();
}

void Hangman::playWord() {
  showAlphabet();
  flashWord_->hide();
  // The draw is dereferenced unchecked, so the list must not be empty here. next() ensures this
  // for the first word through remaining_, afterWord() for the following ones.
  current_ = *words_->draw();
  const QString learn = GameWordList::learnText(current_);
  GLO.ImageFile = GLO.D_DataPath.str() + current_.picture;
  GLO.ImagePath = current_.picture;
  flashWord_->setText(learn);
  word_.emplace(learn, translatedAlphabet_);
  showWord();
  readLetter();
}

void Hangman::readLetter() {
  // Checked before each wait, so the letter that completes the word ends it here and no further
  // one is asked for.
  if (word_->solved()) {
    finishWord();
    return;
  }
  letter_->clear();
  GLO.GuessLetter = QString();
  zeitVorbei_ = 0;
  zeit_->setText(QStringLiteral("0"));
  letterLimit_->setText(QString::number(GLO.FlashTime));
  letterWindow_->show();
  letter_->setFocus();
  // Set before the keys and the timer are started, since their handlers ignore anything that
  // arrives while it is false.
  awaitingLetter_ = true;
  // Special letters by alert keys while a letter is awaited (only then, so the window's own
  // Alt mnemonics work between letters): the letter of the key's row is the guess.
  if (!alertKeys_)
    alertKeys_ = new AlertKeys(window(), common::specialLetterKeys(), [this](int keyCode, QWidget*) {
      if (awaitingLetter_) takeLetter(upperLetters(common::InsertSpecialLetter(context(), keyCode)));
    });
  ticker_->start(1000);
}

void Hangman::tick() {
  if (!awaitingLetter_) return;
  ++zeitVorbei_;
  zeit_->setText(QString::number(zeitVorbei_));
  // The limit is read anew at each tick, so a change in the spin box works at once. With FlashTime
  // 5, ticks 1 to 4 may beep and the fifth hands in TimeOutLetter without a beep; 0 ends the wait
  // at the first tick.
  if (zeitVorbei_ >= GLO.FlashTime) {
    takeLetter(QString(QChar(TimeOutLetter)));
    return;
  }
  if (dictionary::dict(context()).GAMC.TIMETICKER.toInt() == 1) gameBeep();
}

// Typing, a special key and the clock all end here. The first to arrive clears the flag, so a wait
// yields one guess, and the timer stops before any message window is shown.
void Hangman::takeLetter(const QString& letter) {
  if (!awaitingLetter_) return;
  awaitingLetter_ = false;
  ticker_->stop();
  if (alertKeys_) {
    alertKeys_->deleteLater();  // it may be the one calling
    alertKeys_ = nullptr;
  }
  letterWindow_->hide();
  GLO.GuessLetter = letter;
  if (letter == QString(QChar(TimeOutLetter))) {
    GLO.Message1 = translated("Time expired!");
    GLO.Message2 = translated("Try to enter answer!");
    askFinalAnswer();
    return;
  }
  const HangmanWord::Guess g = word_->guess(letter);
  showWord();
  switch (g) {
    // An invalid or repeated letter returns from here, because sayShort() calls readLetter()
    // itself once its message is done; falling through would start a second wait.
    case HangmanWord::Guess::Invalid:
      sayShort("Invalid Letter!", "Select another!");
      return;
    case HangmanWord::Guess::UsedBefore:
      sayShort("Letter used before!", "Select another!");
      return;
    case HangmanWord::Guess::Wrong:
      // A wrong letter changes the picture and play goes on; an unsolved word ends only through
      // the final answer.
      setPicture(word_->gallowsSuffix());
      if (sounds_) common::PlaySound(gameDataPath(QStringLiteral("\\LexoData\\chord.wav")), window());
      break;
    case HangmanWord::Guess::Correct:
      break;
  }
  GLO.GuessLetter = QString();
  letter_->clear();
  readLetter();
}

// The texts are translated first and captured by value, because the lambdas may run after this
// method has returned. The closing one goes back to readLetter(), so the same word continues with
// the full time for a new letter.
void Hangman::sayShort(const char* first, const char* second) {
  const QString a = translated(first);
  const QString b = translated(second);
  flow_->show({{QLatin1String(common::procedure::SayShort),
                [a, b] {
                  GLO.Message1 = a;
                  GLO.Message2 = b;
                  GLO.Message3 = QString();
                }}},
              [this] {
                GLO.Message1 = QString();
                GLO.Message2 = QString();
                GLO.GuessLetter = QString();
                readLetter();
              });
}

void Hangman::askFinalAnswer() {
  flow_->show({{QLatin1String(common::procedure::Chance), {}}}, [this] { takeFinalAnswer(); });
}

void Hangman::takeFinalAnswer() {
  const QString learn = word_->learnWord();
  // Upper and lower case do not matter: "haus" matches "Haus". This result picks the comment and
  // the window, while finishWord() scores by word_->solved() after finalAnswer() has taken the
  // same answer.
  const bool right = upperLetters(learn) == upperLetters(GLO.GuessWord.clipped());
  word_->finalAnswer(GLO.GuessWord.clipped());
  showWord();
  // pick() writes GLO.Message1 and blanks the other two, so its result is kept here and all three
  // messages are set together in the flow step.
  const QString comment = right ? comments_.pick(context(), GameComments::List::Praise)
                                : comments_.pick(context(), GameComments::List::Blame);
  const QString second = translated(right ? "Correct Answer!" : "Wrong Answer!");
  flow_->show({{right ? QLatin1String(common::procedure::FlashSaved) : QLatin1String(common::procedure::FlashLost),
                [comment, second, learn] {
                  GLO.Message1 = comment;
                  GLO.Message2 = second;
                  GLO.Message3 = QStringLiteral(">> ") + learn;
                }}},
              [this] {
                GLO.Message1 = QString();
                GLO.Message2 = QString();
                GLO.Message3 = QString();
                // Blanked so that this answer does not carry over into the next word's question.
                GLO.GuessWord = QString();
                flashWord_->show();
                finishWord();
              });
}

void Hangman::finishWord() {
  if (!word_->solved()) {
    wrong_.add(current_);
    fillWordList(wrongList_, wrong_.rows(), true);
    speedStep();
    ++wrongCount_;
    flashWord_->show();
    setPicture(QStringLiteral("exec.bmp"));
    if (sounds_) common::PlaySound(gameDataPath(QStringLiteral("\\LexoData\\drum.wav")), window());
    afterWord();
    return;
  }
  ++right_;
  speedStep();
  // right_ and loaded() both count from the last read of the list: with 12 words loaded, the
  // twelfth right answer lands here. The callback calls afterWord(), so this branch must return,
  // or the word would be counted twice.
  if (right_ >= words_->loaded()) {
    // Every word of the list right: the win, the smiley, then the win again.
    winStep();
    flow_->show({{QLatin1String(common::procedure::Smiley), {}}}, [this] {
      winStep();
      afterWord();
    });
    return;
  }
  winStep();
  afterWord();
}

// Clears the messages and the typed answer along with showing the win, so nothing of this word is
// left for the next window. It does no counting, so calling it on both sides of the smiley leaves
// the score alone.
void Hangman::winStep() {
  setPicture(QStringLiteral("save.bmp"));
  if (sounds_) common::PlaySound(gameDataPath(QStringLiteral("\\LexoData\\tada.wav")), window());
  GLO.Message1 = QString();
  GLO.Message2 = QString();
  GLO.Message3 = QString();
  GLO.GuessWord = QString();
  flashWord_->show();
}

void Hangman::afterWord() {
  ++done_;
  GLO.GuessLetter = QString();
  showCounters();
  // With remaining_ at 3, two more words follow. The second test ends the round early when the
  // list has run out, because playWord() needs a word to draw.
  if (--remaining_ > 0 && !words_->empty()) {
    playWord();
    return;
  }
  playing_ = false;
  // Next stays off while the preview is ticked, the same rule setPreview() keeps.
  nextButton_->setEnabled(!preview_->isChecked());
  timerButton_->setEnabled(true);
  preview_->setEnabled(true);
  nextButton_->setFocus();
}

void Hangman::fillPairList() { fillWordList(pairList_, words_->pairs(), false); }

void Hangman::setPreview(bool on) {
  // The panes are made at the first preview, and pairList_ and rules_ are not touched before that.
  // The order is make, show, then fill, since the fill writes into pairList_.
  if (on) previewPanesMade_.ensure();
  if (previewPanesMade_.made()) {
    pairList_->setVisible(on);
    rules_->setVisible(on);
  }
  if (on) pairListFilled_.ensure();
  // The preview takes the place of these controls, so they come back when it is switched off. The
  // captions are separate labels and are found by the object names given in createWindow().
  for (QWidget* hidden : std::initializer_list<QWidget*>{wrongList_, speed_, exit_, hasTime_, tenWords_, timerButton_, quickfire_})
    hidden->setVisible(!on);
  for (const char* caption : {"GLO:HasTimeCaption", "TENWORDSPINCaption"})
    if (auto* l = window()->findChild<QLabel*>(QLatin1String(caption))) l->setVisible(!on);
  nextButton_->setEnabled(!on && !playing_);
}

// Does nothing during a round or while a flow window is up. callGameSettings() leaves the record
// freshly read in the buffer, and readOptions() then carries it to the sound switch, the labels
// and the spin boxes.
void Hangman::settings() {
  if (playing_ || flow_->busy()) return;
  callGameSettings(context(), GameNumber);
  readOptions();
}

// Ties the procedure name to a factory, so the window can be opened by name without its caller
// knowing the class.
void registerHangman() {
  procedures::define(QLatin1String(Hangman::Procedure), [](Context& c) { return std::make_unique<Hangman>(c); });
}

}  // namespace lexo::games
