/*
 * Runs the flash card game: a word is drawn at random from a practice list, shown as text, picture
 * or sound for a short time, and then asked for on a timed answer card. FlashGame keeps the words
 * and results, FlashAnswerCard takes one answer, and the window drives both. A word goes through
 * playWord, flash, openAnswerCard, answerFinished and wordFinished, which starts the next word or
 * ends the round. The steps hand over by timers and signals, so the state between them lives in
 * members and in the shared GLO messages. While inRound_ is set, the buttons that would change the
 * lists do nothing, except Exit.
 */
#include "FlashCardsViewLexo.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/SpecialLetters.h"
#include "dictionary/Dictionary.h"
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include "platform/text/Text.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lexo::vocabulary {

using dictionary::dict;
using dictionary::GLO;

// ---- FlashGame ---------------------------------------------------------------------------------

void FlashGame::setPractice(std::vector<PracticeEntry> practice) {
  // The new list replaces the old one whole, and current_ goes to -1 because an index into the old
  // list means nothing in the new one.
  practice_ = std::move(practice);
  current_ = -1;
}

// Gives the number of words the next round may play. "Q" takes perQuickfire but at least 1, "S"
// takes one, and any other option takes the whole list. The last step caps this at the words left:
// with "Q", 10 per round and 7 words remaining the result is 7, and an empty list gives 0.
int FlashGame::wordsInRound(const QString& fireOption, int perQuickfire) const {
  const QString fire = text::clipped(fireOption);
  int words = int(practice_.size());
  if (fire == QLatin1String("Q")) words = std::max(1, perQuickfire);
  else if (fire == QLatin1String("S")) words = 1;
  return std::min(words, int(practice_.size()));
}

// Picks a word but leaves it in the list; only answered() takes it out, so two draws without an
// answer between them can give the same word. The returned pointer goes into practice_ and must
// not be used after answered(), retry() or a new list. An empty list gives null.
const PracticeEntry* FlashGame::draw() {
  if (practice_.empty()) {
    current_ = -1;
    return nullptr;
  }
  // The random number counts from 1 and the vector from 0: with 5 words, a drawn 5 becomes index
  // 4, the last one.
  current_ = randomBetween(1, int(practice_.size())) - 1;
  return &practice_[size_t(current_)];
}

// Books the result of the drawn word and moves it from the practice list to the done list. Since
// current_ ends at -1, a second call for the same draw does nothing and cannot count a word twice.
void FlashGame::answered(bool right, const QString& learnWord, const QString& homeWord) {
  if (current_ < 0) return;
  // A copy is needed because the wrong list, the done list and the erase below all deal with the
  // same entry; a reference would be left pointing at another word after the erase.
  PracticeEntry entry = practice_[size_t(current_)];
  if (right) {
    ++wordsOk;
    right_.push_back({learnWord, homeWord});
  } else {
    wrong_.push_back({entry, learnWord, homeWord});
  }
  ++wordsDone;
  done_.push_back(std::move(entry));
  practice_.erase(practice_.begin() + current_);
  current_ = -1;
}

// Turns the wrong answers into the new practice list and numbers them again from 1, in the order
// they were missed. The wrong list is then emptied, so a word missed again is entered once and not
// beside its old row. The right and done lists stay as they are.
void FlashGame::retry() {
  practice_.clear();
  for (FlashWrongRow& row : wrong_) {
    row.entry.runningNumber = int(practice_.size()) + 1;
    practice_.push_back(row.entry);
  }
  wrong_.clear();
  current_ = -1;
}

// Empties the lists and counts for a new start. With clearWrong false the wrong answers survive,
// which lets them collect over several practice lists.
void FlashGame::clear(bool clearWrong) {
  practice_.clear();
  done_.clear();
  right_.clear();
  if (clearWrong) wrong_.clear();
  current_ = -1;
  wordsOk = 0;
  wordsDone = 0;
}

// ---- The answer card -----------------------------------------------------------------------------

FlashAnswerCard::FlashAnswerCard(const std::vector<common::SpecialLetter>& letters, QWidget* parent, int seconds,
                                 bool tick, const QString& message1, const QString& message2)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), tick_(tick) {
  countdown_.start(seconds);
  setObjectName(QStringLiteral("FlashAnswerCard"));
  // The card deletes itself once it is closed, so its owner must drop its pointer when the card
  // reports that it is finished.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* m1 = new QLabel(text::clipped(message1), this);
  m1->setObjectName(QStringLiteral("GLO:Message1"));
  auto* m2 = new QLabel(text::clipped(message2), this);
  m2->setObjectName(QStringLiteral("GLO:Message2"));
  for (QLabel* l : {m1, m2}) {
    l->setAlignment(Qt::AlignCenter);
    layout->addWidget(l);
  }
  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("GLO:GUESSWORD"));
  entry_->setMaxLength(40);
  entry_->setAlignment(Qt::AlignCenter);
  QFont big = entry_->font();
  big.setPointSize(big.pointSize() + 4);
  entry_->setFont(big);
  layout->addWidget(entry_);
  todo_ = new QLabel(QString::number(countdown_.left()), this);
  todo_->setObjectName(QStringLiteral("TODOTIME"));
  todo_->setAlignment(Qt::AlignCenter);
  layout->addWidget(todo_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&Press Me when finished"), this);
  ok->setObjectName(QStringLiteral("OKBUTTON"));
  // Enter in the answer field presses this button, while Repeat is kept from becoming the default
  // so that Enter does not ask for another flash.
  ok->setDefault(true);
  auto* repeat = new QPushButton(QStringLiteral("Repeat"), this);
  repeat->setObjectName(QStringLiteral("SAYSO"));
  repeat->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(repeat);
  layout->addLayout(buttons);
  resize(256 * 3 / 2, 183 * 3 / 2);
  common::installAnswerLetterKeys(this, letters, [this] { return entry_; });
  connect(ok, &QPushButton::clicked, this, [this] { finish(false); });
  connect(repeat, &QPushButton::clicked, this, [this] { finish(true); });
  timer_ = new ProgramTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &ProgramTimer::timeout, this, [this] { tickSecond(); });
  timer_->start();
}

QString FlashAnswerCard::answer() const { return entry_->text(); }

// Runs once a second. When the time is up, whatever has been typed so far is handed in as the
// answer; it is not thrown away.
void FlashAnswerCard::tickSecond() {
  if (done_) return;
  if (countdown_.tick()) {
    entry_->hide();
    finish(false);
    return;
  }
  todo_->setText(QString::number(countdown_.left()));
  if (tick_) beep();
}

// Every way of ending the card by the learner or the clock comes through here, and done_ lets the
// first one through only. The signal goes out before close(), because the receiver still reads the
// text and the seconds left from the card. Hiding it first keeps it off the screen while the
// receiver shows its own popups.
void FlashAnswerCard::finish(bool repeat) {
  if (done_) return;
  done_ = true;
  timer_->stop();
  hide();
  emit finished2(repeat);
  close();
}

// Escape counts as handing in the answer, so the round goes on and does not wait for a card that
// is gone.
void FlashAnswerCard::reject() { finish(false); }

void FlashAnswerCard::abandon() {
  done_ = true;
  timer_->stop();
  close();
}

// ---- The window ----------------------------------------------------------------------------------

namespace {
// The order here is shared by the two tables below and by the values in showCounters(); a new
// counter has to be put at the same place in all four. WrongList2 and WrongList show the same
// number in two places.
enum Counter { WordsOk, WrongList2, Reflashed, WordsQueue, WordsLeft, WordsDone, TenWords, WrongList, Count };
constexpr const char* CounterNames[] = {"WORDSOK", "INWRONGLIST:2", "REFLASHED", "WORDSQUEUE", "WORDSLEFT",
                                        "WORDSDONE", "TENWORDS", "INWRONGLIST"};
constexpr const char* CounterCaptions[] = {"OK", "Wrong", "Reflash", "In List", "To Do", "Done", "Round", "Wrong List"};
}  // namespace

FlashCardsViewLexo::FlashCardsViewLexo(Context& context)
    : PracticeWindow(context, QLatin1String(Procedure), common::lookUpCopies::FlashCardsViewLexo, Exercise::FlashCards,
                     GameNumber) {}

FlashCardsViewLexo::~FlashCardsViewLexo() = default;

// The numbers are the cases that flash() switches on. Number 7 is no way of flashing by itself: it
// makes the window draw a style for each word.
std::vector<PracticeWindow::StyleRadio> FlashCardsViewLexo::styleRadios() const {
  return {
      {1, "Look & Write!", "Foreign language to learn is flashed."},
      {2, "Translate & Write!", "Home language is flashed -\nanswer foreign language."},
      {3, "What is on the Picture?", "Image is flashed.\nType name of image in foreign language."},
      {4, "Listen & Write!", "Hear foreign language and type."},
      {5, "Listen & Translate!", "Hear Home language and type foreign language."},
      {6, "Unscramble & Write!", "Words are Scrambled.\nUnscramble and Write."},
      {7, "Random Show", "Select one of the options at random."},
      {8, "Unhide & Guess!", "Letters in word are missing.\nGuess what the word is."},
  };
}

QString FlashCardsViewLexo::styleTitle() const { return QStringLiteral("3- Select Flash Option"); }

std::vector<PracticeWindow::SourceCaption> FlashCardsViewLexo::sourceCaptions() const {
  return {
      {"T", "Notes Lexo!"}, {"S", "Storybook Lexo!"}, {"D", "Dialogue Lexo!"},
      {"P", "Picturebook Lexo!"}, {"O", "Own Vocab!"}, {"A", "Combined Lexo!"},
  };
}

// Builds the play tab and connects its buttons. This can happen after the options tab is already
// in use, which is why other methods test the widgets made here for null before touching them.
void FlashCardsViewLexo::addPlayTabs(QTabWidget* tabs) {
  playTab_ = new QWidget;
  playTab_->setObjectName(QStringLiteral("TABPLAYGAME"));
  tabs->addTab(playTab_, QStringLiteral("Play Game"));
  auto* grid = new QGridLayout(playTab_);

  selecter_ = label(playTab_, QStringLiteral("LOC:SELECTER"));
  getMessage_ = label(playTab_, QStringLiteral("LOC:GETMESSAGE"));
  getMessage_->hide();
  randomShow_ = label(playTab_, QStringLiteral("RANDOMSHOW"));
  randomShow_->hide();
  grid->addWidget(selecter_, 0, 0, 1, 2);
  grid->addWidget(getMessage_, 1, 0, 1, 2);
  grid->addWidget(randomShow_, 1, 2);

  guessWordField_ = new QLineEdit(playTab_);
  guessWordField_->setObjectName(QStringLiteral("GUESSWORD"));
  guessWordField_->setReadOnly(true);
  guessWordField_->setFocusPolicy(Qt::NoFocus);
  guessWordField_->setAlignment(Qt::AlignCenter);
  QFont big = guessWordField_->font();
  big.setPointSize(big.pointSize() + 8);
  big.setBold(true);
  guessWordField_->setFont(big);
  guessWordField_->hide();
  flashWordField_ = new QLineEdit(playTab_);
  flashWordField_->setObjectName(QStringLiteral("FLASHWORD"));
  flashWordField_->setReadOnly(true);
  flashWordField_->setAlignment(Qt::AlignCenter);
  flashWordField_->setFont(big);
  flashWordField_->hide();
  image1_ = label(playTab_, QStringLiteral("IMAGE1"));
  image1_->hide();
  grid->addWidget(guessWordField_, 2, 0, 1, 2);
  grid->addWidget(flashWordField_, 3, 0, 1, 2);
  grid->addWidget(image1_, 2, 2, 2, 1);

  auto* counters = new QGroupBox(QStringLiteral("Lexo"), playTab_);
  auto* counterGrid = new QGridLayout(counters);
  for (int i = 0; i < Count; ++i) {
    // Four counters go side by side, with a row of captions above each row of values. Counter 5
    // gets its caption in row 2, column 1 and its value in row 3, column 1; the speed settings
    // follow from row 4.
    counterGrid->addWidget(new QLabel(QString::fromLatin1(CounterCaptions[i]), counters), i / 4 * 2, i % 4);
    counters_[i] = label(counters, QString::fromLatin1(CounterNames[i]), QStringLiteral("0"));
    counterGrid->addWidget(counters_[i], i / 4 * 2 + 1, i % 4);
  }
  speedCaption_[0] = label(counters, QStringLiteral("FLASHSHOWSPEED"));
  fireOption_[0] = label(counters, QStringLiteral("FIREOPTION"));
  flashTime_[0] = label(counters, QStringLiteral("FLASHTIMESPIN"));
  answerTime_[0] = label(counters, QStringLiteral("TODOTIMESPIN"));
  counterGrid->addWidget(speedCaption_[0], 4, 0);
  counterGrid->addWidget(fireOption_[0], 4, 1);
  counterGrid->addWidget(new QLabel(QStringLiteral("Flash"), counters), 5, 0);
  counterGrid->addWidget(flashTime_[0], 5, 1);
  counterGrid->addWidget(new QLabel(QStringLiteral("Reply"), counters), 5, 2);
  counterGrid->addWidget(answerTime_[0], 5, 3);
  grid->addWidget(counters, 4, 0, 1, 2);

  auto* keysBox = new QGroupBox(QStringLiteral("X-tra Key Code"), playTab_);
  auto* keysLayout = new QVBoxLayout(keysBox);
  specialKeys_ = specialKeyListFor(keysBox);
  keysLayout->addWidget(specialKeys_);
  grid->addWidget(keysBox, 0, 3, 5, 1);

  auto* buttons = new QHBoxLayout;
  next_ = button(playTab_, QStringLiteral("GONEXTRECORD"), QStringLiteral("Next"));
  next_->setDefault(true);
  auto* restartButton = button(playTab_, QStringLiteral("GONOW"), QStringLiteral("ReStart"));
  auto* retryButton = button(playTab_, QStringLiteral("REPEATNOTSCURRENT"), QStringLiteral("Retry"));
  auto* save = button(playTab_, QStringLiteral("SAVEMYVOCAB"), QStringLiteral("Save"), QStringLiteral("Save to My Vocab"));
  auto* purgeButton = button(playTab_, QStringLiteral("PURGENOTS"), QStringLiteral("Purge"), QStringLiteral("Empty the wrong list"));
  auto* exitGame = button(playTab_, QStringLiteral("BEXITGAME"), QStringLiteral("Exit"));
  for (QPushButton* b : {next_, restartButton, retryButton, save, purgeButton, exitGame}) buttons->addWidget(b);
  grid->addLayout(buttons, 5, 0, 1, 3);

  rightList_ = wordTable(playTab_, QStringLiteral("LIST5"), {QStringLiteral("Correct / Richtig"), QString()});
  wrongList_ = wordTable(playTab_, QStringLiteral("LIST2"), {QStringLiteral("Wrong / Falsch"), QString(), QString()});
  for (QTableWidget* t : {rightList_, wrongList_}) t->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(rightList_, 6, 0);
  grid->addWidget(wrongList_, 6, 1, 1, 2);

  flashTimer_ = new ProgramTimer(this);
  // The flash countdown moves one step every 100 ms, so flash times are counted in tenths of a
  // second, while the answer card counts whole seconds.
  flashTimer_->setInterval(100);
  connect(flashTimer_, &ProgramTimer::timeout, this, [this] { flashTick(); });
  connect(next_, &QPushButton::clicked, this, [this] { next(); });
  connect(restartButton, &QPushButton::clicked, this, [this] { restart(); });
  connect(retryButton, &QPushButton::clicked, this, [this] { retry(); });
  connect(save, &QPushButton::clicked, this, [this] { saveToMyVocab(); });
  connect(purgeButton, &QPushButton::clicked, this, [this] { purge(); });
  connect(exitGame, &QPushButton::clicked, this, [this] { leavePlayTab(); });
  // "Random Show" chosen before the tab was made is said on it as it would have been.
  if (randomShow_on_) showRandomShow();
}

void FlashCardsViewLexo::showRandomShow() {
  if (!playTabsMade()) return;  // the play tab says so when it is made
  getMessage_->setText(translate(QStringLiteral("Random Show")));
  getMessage_->show();
}

// Keeps the random choice in randomShow_on_, apart from style_, because style_ then holds the
// drawn style and no longer tells that the learner chose "Random Show".
void FlashCardsViewLexo::styleChanged() {
  if (playOption() == 7) {
    randomShow_on_ = true;
    showRandomShow();
    style_ = drawRandomFlashStyle();
  } else {
    randomShow_on_ = false;
    style_ = playOption();
  }
}

// Writes the chosen style with its languages on both tabs. Styles 2 and 5 ask across languages and
// so show home > learn; the others name the learnt language alone, and random show names none.
void FlashCardsViewLexo::showStyleLine() {
  const BuildSettings s = buildSettings();
  auto languageName = [](const QString& code) -> QString {
    const QString c = text::clipped(code);
    // Only a single digit from 1 to 8 names a language: code "3" becomes index 2, which is Lan3.
    // Anything else gives an empty name, which also keeps the index inside the table.
    if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return {};
    const String<12>* names[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4, &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
    return names[c[0].unicode() - '1']->clipped();
  };
  const QString caption = translate(flashStyleCaption(playOption()));
  QString line;
  switch (playOption()) {
    case 2: case 5: line = caption + QStringLiteral(" - ") + languageName(s.home) + QStringLiteral(" > ") + languageName(s.learn); break;
    case 7: line = translate(QStringLiteral("Random Show")); break;
    default: line = caption + QStringLiteral(" - ") + languageName(s.learn); break;
  }
  if (selecterLine_) selecterLine_->setText(line);
  if (selecter_) selecter_->setText(line);
}

void FlashCardsViewLexo::afterBuild() {
  // Clearing must come before the new list is set, since it empties the practice list too. The
  // wrong answers are kept, so those of earlier lists can still be retried or saved.
  game_.clear(false);
  game_.setPractice(built().practice);
  showCounters();
  fillLists();
}

// Sets back the counts and the shown words but leaves the word lists alone; callers that want
// other words change those themselves.
void FlashCardsViewLexo::resetGame() {
  game_.wordsOk = 0;
  game_.wordsDone = 0;
  tenWords_ = 0;
  inWrongList_ = 0;
  guessWord_.clear();
  flashWord_.clear();
  if (guessWordField_) guessWordField_->clear();
  if (flashWordField_) flashWordField_->clear();
  showCounters();
}

void FlashCardsViewLexo::showCounters() {
  if (!counters_[0]) return;
  // The values follow the order of the Counter enum. WORDSQUEUE is the size of the list as built
  // and stays put during play, while WORDSLEFT shrinks with each answer: after 3 answers out of 20
  // they read 20 and 17.
  const int values[] = {game_.wordsOk, inWrongList_, reflashed_, int(built().practice.size()),
                        int(game_.practice().size()), game_.wordsDone, tenWords_, inWrongList_};
  for (int i = 0; i < Count; ++i) counters_[i]->setText(QString::number(values[i]));
}

void FlashCardsViewLexo::fillLists() {
  if (!rightList_) return;
  rightList_->setRowCount(int(game_.right().size()));
  for (int i = 0; i < int(game_.right().size()); ++i) {
    rightList_->setItem(i, 0, new QTableWidgetItem(text::clipped(game_.right()[size_t(i)].learnWord)));
    rightList_->setItem(i, 1, new QTableWidgetItem(text::clipped(game_.right()[size_t(i)].homeWord)));
  }
  wrongList_->setRowCount(int(game_.wrong().size()));
  for (int i = 0; i < int(game_.wrong().size()); ++i) {
    const FlashWrongRow& r = game_.wrong()[size_t(i)];
    wrongList_->setItem(i, 0, new QTableWidgetItem(text::clipped(r.learnWord)));
    wrongList_->setItem(i, 1, new QTableWidgetItem(text::clipped(r.homeWord)));
    wrongList_->setItem(i, 2, new QTableWidgetItem(QString::number(r.entry.runningNumber)));
  }
}

// Settles the style and its caption before a round. In random show playWord() draws again for each
// word, the first one included, so the style drawn here does not last beyond the start.
void FlashCardsViewLexo::pickStyle() {
  if (randomShow_on_) {
    getMessage_->show();
    style_ = drawRandomFlashStyle();
  } else {
    style_ = playOption();
    getMessage_->hide();
  }
  getMessage_->setText(translate(flashStyleCaption(style_)));
  applyFlashSpeed();
}

// Starts a round. The number of words is fixed here in tenWords_ and counted down by
// wordFinished().
void FlashCardsViewLexo::next() {
  if (inRound_) return;
  image1_->clear();
  pickStyle();
  next_->setEnabled(false);
  // A list is built only when there was none. After all 20 words of a built list are answered the
  // game's list is empty but the built one is not, so no new list is made and the "no records"
  // popup comes up.
  if (game_.practice().empty() && built().practice.empty()) build();
  auto& g = dict(context()).GAMC;
  const QString fire = g.FIREOPTION.str();
  int perQuickfire = 10;
  if (fire == QLatin1String("Q")) perQuickfire = int(g.WORDSINSESSION.toInt());
  tenWords_ = game_.wordsInRound(fire, perQuickfire);
  // With single fire the button stays enabled during the word, but a click then ends at the
  // inRound_ test above.
  if (fire == QLatin1String("S")) next_->setEnabled(true);
  showCounters();
  if (game_.practice().empty()) {
    QPointer<FlashCardsViewLexo> self(this);
    procedures::call(context(), QLatin1String(common::procedure::ShowNoRecords));
    if (!self) return;  // the window was closed while the popup was up
    randomShow_->hide();
    // Next stays off until ReStart, Retry or leaving the tab turns it on again.
    next_->setEnabled(false);
    return;
  }
  inRound_ = true;
  playWord();
}

// Draws one word and sets up all that its flash, answer card and check need. The media and words
// are copied into members because the drawn entry is removed from the list once it is answered.
void FlashCardsViewLexo::playWord() {
  if (randomShow_on_) {
    getMessage_->show();
    style_ = drawRandomFlashStyle();
    getMessage_->setText(translate(flashStyleCaption(style_)));
    applyFlashSpeed();
  } else {
    getMessage_->hide();
  }
  flashWordField_->hide();
  const PracticeEntry* entry = game_.draw();
  if (!entry) {
    endRound();
    return;
  }
  // The answer time is set once per word and not per flash. Asking for a repeat therefore costs
  // time: with 20 seconds and Repeat pressed after 8, the next card starts at 12.
  todoTime_ = common::answerTimeFor(dict(context()).GAMC, speed().answerTime, entry->wordType);
  media_ = wordMediaOf(*entry, buildSettings());
  flashWord_ = media_.learnWord;
  homeWord_ = media_.homeWord;
  flashWordField_->setText(text::clipped(flashWord_));
  GLO.ImageFile = media_.pictureFile;
  GLO.SoundFile = media_.homeSound;
  flash();
}

// Shows the current word in the current style and leads on to the answer card. It also runs again
// for each repeat, so it must not draw a word or reset the answer time.
void FlashCardsViewLexo::flash() {
  GLO.GuessWord = "";
  const QString instruction = translate(flashInstruction(style_));
  getMessage_->setText(instruction);
  GLO.Message1 = instruction;
  // The card's second line is the round's: what another window left there (a copy's "Copy OK")
  // is no message to the learner about this word.
  GLO.Message2 = "";
  flashCountdown_.start(speed().flashTime);
  auto wordCard = [this](const QString& shown) {
    guessWord_ = shown;
    guessWordField_->setText(text::clipped(shown));
    image1_->hide();
    guessWordField_->show();
    // A flash time of 0 has ended before the first tick, so the word is hidden again and the
    // answer card opens without the timer.
    if (flashCountdown_.ended()) {
      guessWordField_->hide();
      openAnswerCard();
      return;
    }
    flashTimer_->start();
  };
  switch (style_) {
    case 2: wordCard(homeWord_); break;
    case 3: {
      guessWordField_->hide();
      image1_->hide();
      auto* card = new QLabel(window(), Qt::Tool | Qt::FramelessWindowHint);
      card->setObjectName(QStringLiteral("FlashPictureCard"));
      card->setAttribute(Qt::WA_DeleteOnClose);
      card->setFixedSize(230 * 3 / 2, 189 * 3 / 2);
      card->setAlignment(Qt::AlignCenter);
      theme::setBackgroundColour(card, QColor(PictureCardColour));
      const QPixmap picture = common::loadPicture(media_.pictureFile);
      // The picture fills at most nine tenths of the card and keeps its proportions. If it could
      // not be loaded, the plain coloured card is shown and the word is still asked.
      if (!picture.isNull()) card->setPixmap(picture.scaled(card->size() * 9 / 10, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      card->move(window()->geometry().center() - card->rect().center());
      card->show();
      pictureCard_ = card;
      if (flashCountdown_.ended()) {
        card->close();
        openAnswerCard();
        return;
      }
      flashTimer_->start();
      break;
    }
    // Sound has no flash time: the answer card opens straight after the sound is started, without
    // the flash timer.
    case 4:
    case 5:
      image1_->hide();
      guessWordField_->hide();
      common::PlaySound(style_ == 4 ? media_.learnSound : media_.homeSound, window());
      openAnswerCard();
      break;
    // Letters are scrambled anew on each flash, so a repeat need not show the same order. The
    // answer is still checked against the whole flashWord_.
    case 6: wordCard(scrambleLetters(flashWord_)); break;
    case 8: wordCard(hideLetters(flashWord_)); break;
    default: wordCard(flashWord_); break;
  }
}

// Does nothing until the countdown ends. The timer is stopped first so that one flash opens one
// answer card; pictureCard_ then tells whether a picture or the word field has to disappear.
void FlashCardsViewLexo::flashTick() {
  if (!flashCountdown_.tick()) return;
  flashTimer_->stop();
  if (pictureCard_) {
    pictureCard_->close();
    pictureCard_ = nullptr;
  } else {
    guessWordField_->hide();
  }
  openAnswerCard();
}

void FlashCardsViewLexo::openAnswerCard() {
  if (todoTime_ <= 0) {  // no time at all: the answer has timed out before it began
    GLO.GuessWord = "";
    answerFinished(false);
    return;
  }
  card_ = new FlashAnswerCard(specialLetters_, window(), todoTime_, dict(context()).GAMC.TIMETICKER.toInt() == 1,
                              GLO.Message1.clipped(), GLO.Message2.clipped());
  // The seconds and the text are read while the card still exists. card_ is cleared before
  // answerFinished() because that call can go as far as opening the next card, and clearing it
  // afterwards would lose the new one.
  connect(card_, &FlashAnswerCard::finished2, this, [this](bool repeat) {
    todoTime_ = card_->secondsLeft();
    GLO.GuessWord = card_->answer();
    card_ = nullptr;
    answerFinished(repeat);
  });
  for (QPushButton* b : card_->findChildren<QPushButton*>()) b->setText(translate(b->text()));
  card_->setWindowModality(Qt::WindowModal);
  card_->show();
  card_->raise();
  card_->activateWindow();
  card_->entry()->setFocus();
}

// Takes the answer from GLO.GuessWord. A repeat flashes the same word again and books nothing;
// otherwise the answer is compared with the word in the learnt language, whatever the style
// showed. The popups let the window be closed meanwhile, so self is tested after them before any
// member is used.
void FlashCardsViewLexo::answerFinished(bool repeat) {
  if (repeat) {
    ++reflashed_;
    GLO.GuessWord = "";
    showCounters();
    flash();
    return;
  }
  const QString answer = GLO.GuessWord.str();
  const bool right = typedAnswerIsRight(answer, flashWord_);
  QPointer<FlashCardsViewLexo> self(this);
  if (!right) {
    // A list that could not be opened was told about once; the rest of the game goes without it.
    if (const PracticeEntry* entry = game_.current(); entry && !dontKnowSkipped_) {
      dontKnowSkipped_ = common::SaveDontKnow(context(), *entry).skipped;
      if (!self) return;  // the window was closed while the message was up
    }
    game_.answered(false, flashWord_, homeWord_);
    inWrongList_ = int(game_.wrong().size());
    flashWordField_->show();
    if (text::clipped(dict(context()).GAMC.SOUNDSWITCH.str()).toInt() == 1)
      common::PlaySound(dictionary::dataRoot() + QLatin1String(WrongSound), window());
    const QString oh = translate(QStringLiteral("Oh NO!!"));
    getMessage_->setText(oh);
    // The popup gets its text through these shared fields, and they are emptied afterwards so that
    // the text does not turn up in a later message.
    GLO.Message1 = oh;
    GLO.Message2 = translate(QStringLiteral("The correct answer was ..."));
    GLO.Message3 = text::clipped(flashWord_);
    procedures::call(context(), QLatin1String(common::procedure::FlashLost));
    if (!self) return;  // the window was closed while the popup was up
    GLO.Message1 = "";
    GLO.Message2 = "";
    GLO.Message3 = "";
    GLO.GuessWord = "";
    flashWordField_->show();
  } else {
    procedures::call(context(), QLatin1String(common::procedure::FlashOK));
    if (!self) return;
    game_.answered(true, flashWord_, homeWord_);
  }
  wordFinished();
}

// Counts the word off and goes on while the round has words left and the list is not empty. A
// round of 3 goes 3, 2, 1, 0 and ends at 0.
void FlashCardsViewLexo::wordFinished() {
  --tenWords_;
  showCounters();
  fillLists();
  if (tenWords_ > 0 && !game_.practice().empty()) {
    playWord();
    return;
  }
  endRound();
}

void FlashCardsViewLexo::endRound() {
  inRound_ = false;
  // A round can end without a word having been drawn, so the counter is kept from showing a
  // negative number.
  tenWords_ = std::max(0, tenWords_);
  next_->setEnabled(true);
  showCounters();
}

void FlashCardsViewLexo::restart() {
  if (inRound_) return;
  flashWordField_->hide();
  resetGame();
  build();
  next_->show();
  next_->setEnabled(true);
}

// Plays the wrong answers again as a new practice list. With no wrong answers both lists end up
// empty, and the next press of Next builds a fresh one.
void FlashCardsViewLexo::retry() {
  if (inRound_) return;
  flashWord_.clear();
  guessWord_.clear();
  bookLine_->setText(QStringLiteral("Repeat Wrong Answers"));
  resetGame();
  game_.retry();
  // The built list is replaced as well, so that the "In List" counter and the word list speak of
  // the words being retried. Words and practice entries are kept in the same order.
  build_.practice = game_.practice();
  build_.words.clear();
  const BuildSettings s = buildSettings();
  for (const PracticeEntry& e : game_.practice()) {
    const WordMedia m = wordMediaOf(e, s);
    build_.words.push_back({m.learnWord, m.homeWord, {}, {}, {}, {}, m.learnSound, m.pictureFile});
  }
  inWrongList_ = 0;
  next_->setEnabled(true);
  showCounters();
  fillLists();
}

// Hands the wrong answers to the own vocabulary, with the words picked from each entry by the
// current home and learn languages. The wrong list itself is left as it was.
void FlashCardsViewLexo::saveToMyVocab() {
  if (inRound_) return;
  const QString home = GLO.LanguageHome.clipped(), learn = GLO.LanguageLearn.clipped();
  std::vector<OwnSaveRow> rows;
  for (const FlashWrongRow& r : game_.wrong())
    rows.push_back({r.entry.word(home), r.entry.word(learn), r.entry.picture, r.entry.wordType, r.entry.dictionaryNumber});
  bookLine_->setText(translate(QStringLiteral("Save to MyVocab!")) + QLatin1Char(' ') + QString::number(rows.size()));
  const OwnSaveResult result = saveToOwnVocabulary(context(), Exercise::FlashCards, rows,
                                                   [this](const QString& key) { return translate(key); });
  if (!result.messages.isEmpty()) bookLine_->setText(result.messages.last());
  bookLine_->setText(result.summary);
}

void FlashCardsViewLexo::purge() {
  if (inRound_) return;
  flashWord_.clear();
  flashWordField_->clear();
  game_.purge();
  // This is a separate number and does not follow the wrong list by itself, so it has to be set
  // along with it.
  inWrongList_ = 0;
  showCounters();
  fillLists();
}

// Breaks off the game at any point, even in the middle of a round. The card is abandoned and not
// finished, so no answer is booked for the open word, and the stopped timer cannot open a new card
// on a tab that was left. All results go, the wrong list included.
void FlashCardsViewLexo::leavePlayTab() {
  if (card_) card_->abandon();
  card_ = nullptr;
  if (pictureCard_) pictureCard_->close();
  flashTimer_->stop();
  inRound_ = false;
  game_.clear(true);
  clearWordList();
  getMessage_->hide();
  guessWordField_->hide();
  GLO.SmileyMessage1 = "";
  GLO.SmileyMessage2 = "";
  showOptionsTab();
  flashWordField_->hide();
  setPlayEnabled(false);
  next_->setEnabled(true);
  resetGame();
  fillLists();
}

int FlashCardsViewLexo::Kill() {
  // The timer exists only once the play tab has been made, so a window closed before that has none
  // to stop. Timer and cards are dealt with before the base class takes the window down.
  if (flashTimer_) flashTimer_->stop();
  if (card_) card_->abandon();
  card_ = nullptr;
  if (pictureCard_) pictureCard_->close();
  return PracticeWindow::Kill();
}

void registerFlashCardsViewLexo() {
  procedures::define(QLatin1String(FlashCardsViewLexo::Procedure),
                     [](Context& context) { return std::make_unique<FlashCardsViewLexo>(context); });
}

}  // namespace lexo::vocabulary
