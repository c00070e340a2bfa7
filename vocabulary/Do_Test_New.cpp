/*
 * Runs a timed vocabulary test in which the learner types a translation for one word at a time,
 * then lists the right and wrong answers. TestPasses holds the words, the timing and the scores,
 * while Do_Test_New builds the pages and moves one shared set of answer controls from line to
 * line. A pass loops through nextWord(), tick() and check(), which calls nextWord() again until
 * draw() returns nothing. Styles that ask for the home word get a second, reversed pass over the
 * same words before the results appear. begin() has to run before the first draw(), and draw()
 * before answer().
 */
#include "Do_Test_New.h"
#include "platform/window/WindowKeys.h"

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
#include "platform/window/WrappingLabel.h"
#include "platform/window/WholeText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QFontMetrics>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lexo::vocabulary {

using dictionary::dict;
using dictionary::GLO;

namespace {
// Every line has the same columns at the same widths, so nothing on the page moves while a word
// counts down or from one word to the next.
constexpr QSize LinePicture(69, 52);
constexpr int MarkSide = 32;
// These two minimums matter because the question and answer widgets use an Ignored horizontal
// policy, so their size hints put no floor under the column widths.
constexpr int QuestionMinimumWidth = 90;
constexpr int AnswerMinimumWidth = 120;
}  // namespace

// ---- TestPasses ----------------------------------------------------------------------------------

void TestPasses::begin(std::vector<PracticeEntry> practice, int length, int style, const BuildSettings& settings) {
  // Takes the list by value because draw() erases entries from it as words are asked; the built
  // list the caller passes in stays complete for another test.
  practice_ = std::move(practice);
  settings_ = settings;
  style_ = style;
  length_ = length;
  asked_ = 0;
  carried_ = 0;
  reverse_ = false;
  reverseList_.clear();
  firstRight_.clear();
  firstWrong_.clear();
  right_.clear();
}

// Starts the second pass over the words that answer() collected in reverseList_. The length
// shrinks to that list: with a length of 20 and 12 words answered, 12 are asked. The carried
// seconds go back to zero, so the end of the first pass gives the second no time.
void TestPasses::beginReverse() {
  reverse_ = true;
  asked_ = 0;
  carried_ = 0;
  length_ = std::min(length_, int(reverseList_.size()));
}

// Picks a random word, removes it from its list so it can't come up twice from the same entry, and
// works out its seconds from the game settings, the word type and the time carried over. Returns
// nullopt once the pass is over. While the pass is not over, the list being drawn from must hold
// at least one entry.
std::optional<TestWord> TestPasses::draw(const dictionary::GamesConfigDefaultsRecord& game, int answerTime) {
  if (passOver()) return std::nullopt;
  TestWord w;
  if (!reverse_) {
    // randomBetween counts from 1 to the size, so 1 is subtracted to get an index: with 5 entries,
    // a draw of 5 gives index 4, the last one.
    const int at = randomBetween(1, int(practice_.size())) - 1;
    const PracticeEntry entry = practice_[size_t(at)];
    practice_.erase(practice_.begin() + at);
    const WordMedia m = wordMediaOf(entry, settings_);
    w.learnWord = m.learnWord;
    w.homeWord = m.homeWord;
    w.sound = m.learnSound;
    w.homeSound = m.homeSound;
    w.picture = m.pictureFile;
    w.wordType = entry.wordType;
    // The style sets the direction of the first pass: either the learned word is shown and the
    // home word expected, or the other way round. The reverse pass below is fixed at home word
    // shown, learned word expected.
    const bool asksHome = testAsksHomeWord(style_);
    w.question = asksHome ? w.learnWord : w.homeWord;
    w.expected = asksHome ? w.homeWord : w.learnWord;
    seconds_ = common::answerTimeFor(game, answerTime, w.wordType, carried_ + 1);
  } else {
    const int at = randomBetween(1, int(reverseList_.size())) - 1;
    w = reverseList_[size_t(at)];
    reverseList_.erase(reverseList_.begin() + at);
    w.question = w.homeWord;
    w.expected = w.learnWord;
    // The play button plays word_->sound, so the sound has to follow the question: in this pass
    // the home word is asked and its own recording is heard.
    w.sound = w.homeSound;
    // Each word keeps its own type for the reverse pass.
    seconds_ = common::answerTimeFor(game, answerTime, w.wordType, carried_);
  }
  // answer() scores against this copy, so it has to be set before the word is handed to the
  // window.
  current_ = w;
  ++asked_;
  return w;
}

// Scores the typed text against the word last drawn and files a result row. Call it once per drawn
// word, since a second call would add a second row and, in a first pass that asks for the home
// word, queue the word for the reverse pass twice.
bool TestPasses::answer(const QString& typed, int secondsLeft) {
  const bool right = typedAnswerIsRight(typed, current_.expected);
  const QString answer = text::clipped(typed);
  if (!reverse_ && testAsksHomeWord(style_)) {
    (right ? firstRight_ : firstWrong_).push_back({current_.learnWord, current_.homeWord, answer, current_});
    // Right and wrong answers are both queued, so the reverse pass covers the whole first pass and
    // not just the mistakes.
    reverseList_.push_back(current_);
  } else if (right) {
    // Rows reach this branch when the home word was the question, either in the reverse pass or in
    // a style that has a single pass, so question and expected are already in home, learned order.
    right_.push_back({current_.question, current_.expected, answer, current_});
  } else {
    // Shown home word first, under the block's home-language heading.
    wrong_.push_back({current_.homeWord, current_.learnWord, text::truncated(answer, 20), current_});
  }
  // Unused seconds go into the next word's time. A word answered with 4 seconds left carries 4;
  // one that ran out carries 0, and the floor keeps a negative count from shortening the next
  // word.
  carried_ = std::max(0, secondsLeft);
  return right;
}

// ---- The window ----------------------------------------------------------------------------------

Do_Test_New::Do_Test_New(Context& context)
    : PracticeWindow(context, QLatin1String(Procedure), common::lookUpCopies::Do_Test_New, Exercise::Test, GameNumber) {}

// The numbers are the style values that nextWord() tests: 1 and 5 show the text, 2 and 5 show the
// picture, and 3 and above offer the play button. Renumbering an option here means changing those
// tests as well.
std::vector<PracticeWindow::StyleRadio> Do_Test_New::styleRadios() const {
  return {
      {1, "Translate!", "Foreign language to learn is flashed."},
      {2, "What is on the Picture?", "Image is flashed.\nType name of image in foreign language."},
      {3, "Listen & Write!", "Listen and Write"},
      {4, "Listen & Translate!", "Listen and Translate"},
      {5, "Look, Listen & Translate!", "Listen\nView Image and Text, \nand Translate."},
  };
}

QString Do_Test_New::styleTitle() const { return QStringLiteral("3- Select Test Option"); }

std::vector<PracticeWindow::SourceCaption> Do_Test_New::sourceCaptions() const {
  return {
      {"T", "Vocabulary List"}, {"S", "Storybook Vocab!"}, {"D", "Dialogue Vocab!"},
      {"B", "Book Vocab!"},     {"O", "Own Vocab!"},       {"A", "All Lesson Vocab!"},
  };
}

// The session setting is capped by the number of built words: a setting of 20 with 12 words gives
// a test of 12.
int Do_Test_New::testLength() {
  auto& g = dict(context()).GAMC;
  return std::min(int(g.WORDSINSESSION.toInt()), int(built().words.size()));
}

// An empty translation leaves the present text standing. The pointer checks let this run before
// the labels have been made.
void Do_Test_New::showStyleLine() {
  const QString line = translate(testInstruction(playOption()));
  if (line.isEmpty()) return;
  if (selecterLine_) selecterLine_->setText(line);
  if (instruction_) instruction_->setText(line);
}

// Hands the freshly built words to passes_ with the style and length that apply now. A style
// chosen later has no effect on the passes until begin() runs again.
void Do_Test_New::afterBuild() {
  for (int i : {0, 2}) lists_[i]->setRowCount(0);
  passes_.begin(built().practice, testLength(), playOption(), buildSettings());
  showStyleLine();
}

// Builds the test page and the results page once, then connects the timer and buttons. The answer
// controls made here are reused by every line, so they must outlive the lines they are placed on.
void Do_Test_New::addPlayTabs(QTabWidget* tabs) {
  testTab_ = new QWidget;
  testTab_->setObjectName(QStringLiteral("TABDOTEST"));
  tabs->addTab(testTab_, QStringLiteral("Test"));
  auto* grid = new QGridLayout(testTab_);
  instruction_ = label(testTab_, QStringLiteral("LOC:SELECTER"));
  // The line stands at the page's top edge, where the dots of a capital "Ü" (which reach above
  // the font's ascent in some typefaces) would be cut off: it keeps room above its letters,
  // however little height the page leaves it.
  const QFontMetrics metrics(instruction_->font());
  // The top of the bounding box is negative above the baseline. With a top of -14 and an ascent of
  // 12, the letters stick out by 2 and the margin becomes 3; with an ascent of 16 the sum is -1
  // and the margin stays at its minimum of 1.
  const int above = std::max(1, -metrics.tightBoundingRect(QStringLiteral("ÄÖÜÉÈÊ")).top() - metrics.ascent() + 1);
  instruction_->setContentsMargins(0, above, 0, 0);
  instruction_->setMinimumHeight(metrics.height() + above);
  grid->addWidget(instruction_, 0, 0);
  scroll_ = new QScrollArea(testTab_);
  scroll_->setObjectName(QStringLiteral("TESTPAGE"));
  scroll_->setWidgetResizable(true);
  // The lines always take the view's width; only the page of lines scrolls, up and down.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The up-and-down bar keeps its place from the start, so a page growing past the view's height
  // never narrows the lines under the learner's eyes.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lines_ = new QWidget;
  lines_->setObjectName(QStringLiteral("TESTLINES"));
  linesLayout_ = new QVBoxLayout(lines_);
  // The stretch stays last in the layout and pushes the lines to the top; nextWord() inserts each
  // line just before it.
  linesLayout_->addStretch();
  scroll_->setWidget(lines_);
  grid->addWidget(scroll_, 1, 0);

  auto* side = new QVBoxLayout;
  start_ = button(testTab_, QStringLiteral("GONEXTRECORD"), QStringLiteral("Start"));
  start_->setDefault(true);
  nextPage_ = button(testTab_, QStringLiteral("BNEXTPAGE"), QStringLiteral("Next"));
  exitPlay_ = button(testTab_, QStringLiteral("BEXITGAMEPLAY"), QStringLiteral("Exit"));
  auto* keysBox = new QGroupBox(QStringLiteral("X-tra Key Code"), testTab_);
  auto* keysLayout = new QVBoxLayout(keysBox);
  specialKeys_ = specialKeyListFor(keysBox);
  keysLayout->addWidget(specialKeys_);
  for (QWidget* w : {static_cast<QWidget*>(start_), static_cast<QWidget*>(nextPage_), static_cast<QWidget*>(exitPlay_)}) side->addWidget(w);
  side->addWidget(keysBox);
  grid->addLayout(side, 1, 1);
  grid->setColumnStretch(0, 1);

  // The one answer field, check and play button, moved onto the current line.
  input_ = new QLineEdit(lines_);
  input_->setObjectName(QStringLiteral("INPUTIS"));
  input_->setMaxLength(40);
  // The answer column shares the line's width with the question; what it holds never widens it.
  input_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  input_->setMinimumWidth(AnswerMinimumWidth);
  QFont verdana(QStringLiteral("Verdana"));
  verdana.setPointSize(input_->font().pointSize() + 2);
  input_->setFont(verdana);
  checkButton_ = button(lines_, QStringLiteral("BCHECKANSWER"), QStringLiteral("Check"));
  checkButton_->setAutoDefault(true);
  playButton_ = button(lines_, QStringLiteral("BPLAY"), QStringLiteral("Play"), QStringLiteral("Play the sound"));
  count_ = label(lines_, QStringLiteral("TODOTIME"));
  // Wide enough for any count, so the line stays put while it counts down.
  count_->setFixedWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QWidget* w : {static_cast<QWidget*>(input_), static_cast<QWidget*>(checkButton_),
                     static_cast<QWidget*>(playButton_), static_cast<QWidget*>(count_)})
    w->hide();

  resultsTab_ = new QWidget;
  resultsTab_->setObjectName(QStringLiteral("TABSHOWRESULTS"));
  tabs->addTab(resultsTab_, QStringLiteral("ShowResults"));
  auto* results = new QGridLayout(resultsTab_);
  const QString learnName = GLO.LanguageLearnShow.clipped(), homeName = GLO.LanguageHomeShow.clipped();
  // Makes a labelled tick or cross for the results page; the tip doubles as the accessible name,
  // since the picture alone has no text.
  auto mark = [this](const QString& name, theme::Drawn drawn, const QString& tip) {
    auto* l = label(resultsTab_, name);
    l->setPixmap(theme::drawnIcon(drawn).pixmap(32, 32));
    l->setToolTip(tip);
    l->setAccessibleName(tip);
    return l;
  };
  const QStringList upper = {learnName, QStringLiteral("======>") + QLatin1Char(' ') + homeName, QStringLiteral("Student")};
  const QStringList lower = {homeName, QStringLiteral("======>") + QLatin1Char(' ') + learnName, QStringLiteral("Student")};
  // The index order is shared with fillResultLists(): 0 and 1 are the first pass right and wrong,
  // 2 and 3 the right and wrong rows with the home word first. The headings follow the same split.
  lists_[0] = wordTable(resultsTab_, QStringLiteral("LIST5"), upper);
  lists_[1] = wordTable(resultsTab_, QStringLiteral("LIST2"), upper);
  lists_[2] = wordTable(resultsTab_, QStringLiteral("LIST6"), lower);
  lists_[3] = wordTable(resultsTab_, QStringLiteral("LIST7"), lower);
  // These four widgets form the upper half of the results. They are hidden when play begins and
  // shown again by nextPage() for the styles that have two passes.
  upperBlock_[0] = lists_[0];
  upperBlock_[1] = mark(QStringLiteral("IMAGETICKA"), theme::Drawn::Tick, QStringLiteral("Right"));
  upperBlock_[2] = lists_[1];
  upperBlock_[3] = mark(QStringLiteral("IMAGETICKB"), theme::Drawn::Cross, QStringLiteral("Wrong"));
  results->addWidget(upperBlock_[1], 0, 0);
  results->addWidget(lists_[0], 0, 1);
  results->addWidget(upperBlock_[3], 0, 2);
  results->addWidget(lists_[1], 0, 3);
  auto* save = button(resultsTab_, QStringLiteral("SAVEMYVOCAB"), QStringLiteral("Save"), QStringLiteral("Save to My Vocab"));
  results->addWidget(save, 0, 4, Qt::AlignTop);
  results->addWidget(mark(QStringLiteral("IMAGETICKC"), theme::Drawn::Tick, QStringLiteral("Right")), 1, 0);
  results->addWidget(lists_[2], 1, 1);
  results->addWidget(mark(QStringLiteral("IMAGETICKD"), theme::Drawn::Cross, QStringLiteral("Wrong")), 1, 2);
  results->addWidget(lists_[3], 1, 3);
  auto* save2 = button(resultsTab_, QStringLiteral("SAVEMYVOCAB2"), QStringLiteral("Save"), QStringLiteral("Save to My Vocab"));
  results->addWidget(save2, 1, 4, Qt::AlignTop);
  auto* exitResultsButton = button(resultsTab_, QStringLiteral("BEXITGAME"), QStringLiteral("Exit"));
  results->addWidget(exitResultsButton, 2, 4);

  timer_ = new ProgramTimer(this);
  // One tick a second, so the count on the line is in seconds.
  timer_->setInterval(1000);
  connect(timer_, &ProgramTimer::timeout, this, [this] { tick(); });
  connect(start_, &QPushButton::clicked, this, [this] { start(); });
  connect(checkButton_, &QPushButton::clicked, this, [this] { check(); });
  window::setTakesEnter(input_);
  connect(input_, &QLineEdit::returnPressed, this, [this] { check(); });
  connect(playButton_, &QPushButton::clicked, this, [this] {
    // word_ is empty between passes, when there is nothing to play. Focus returns to the input so
    // that the learner can go on typing after listening.
    if (word_) common::PlaySound(word_->sound, window());
    input_->setFocus();
  });
  connect(nextPage_, &QPushButton::clicked, this, [this] { nextPage(); });
  connect(exitPlay_, &QPushButton::clicked, this, [this] { exitResults(true); });
  connect(exitResultsButton, &QPushButton::clicked, this, [this] { exitResults(false); });
  // The local button is also called save and hides the method of that name, so the call has to go
  // through this.
  connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
  connect(save2, &QPushButton::clicked, this, [this] { this->save(true); });
}

// Prepares the test page but draws no word; the clock does not run until Start is pressed.
void Do_Test_New::playPressed() {
  showTab(testTab_);
  nextPage_->hide();
  exitPlay_->hide();
  for (QWidget* w : upperBlock_) w->hide();
  start_->show();
}

// Begins the first pass. The flash speed is applied first because nextWord() reads the answer time
// from it, and an empty practice list is built before any word is drawn.
void Do_Test_New::start() {
  applyFlashSpeed();
  start_->hide();
  secondPassDone_ = false;
  if (built().practice.empty()) build();
  runPass();
}

// Removes the answered lines and returns the page to its empty state, with line numbers starting
// again at 1.
void Do_Test_New::clearLines() {
  timer_->stop();
  for (QWidget* w : {static_cast<QWidget*>(input_), static_cast<QWidget*>(checkButton_),
                     static_cast<QWidget*>(playButton_), static_cast<QWidget*>(count_)}) {
    w->hide();
    // The shared controls must leave the current line before it is deleted, or Qt would delete
    // them as its children and the next pass would use dangling pointers.
    w->setParent(lines_);
  }
  // Matches the line widgets alone, by name and as direct children, so the input, buttons and
  // count now parented here are not caught.
  const auto old = lines_->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^LINE\\d+$")), Qt::FindDirectChildrenOnly);
  for (QWidget* w : old) delete w;
  currentLine_ = nullptr;
  line_ = 0;
}

void Do_Test_New::runPass() {
  clearLines();
  checkButton_->show();
  playButton_->show();
  nextWord();
}

// Draws the next word and builds its line, or ends the pass when none is left. At the end word_
// stays empty, which makes tick() and check() return at once, and the Next button takes over.
void Do_Test_New::nextWord() {
  word_ = passes_.draw(dict(context()).GAMC, speed().answerTime);
  if (!word_) {
    // The pass is over: no time carries into the next one.
    timer_->stop();
    for (QWidget* w : {static_cast<QWidget*>(input_), static_cast<QWidget*>(checkButton_),
                       static_cast<QWidget*>(playButton_), static_cast<QWidget*>(count_)})
      w->hide();
    nextPage_->show();
    nextPage_->setFocus();
    return;
  }
  ++line_;
  GLO.ImageFile = word_->picture;
  GLO.SoundFile = word_->homeSound;
  const int style = passes_.style();
  auto* line = new QWidget(lines_);
  line->setObjectName(QStringLiteral("LINE%1").arg(line_));
  auto* row = new QHBoxLayout(line);
  auto* picture = label(line, QStringLiteral("PICTURE%1").arg(line_));
  picture->setFixedSize(LinePicture);
  picture->setScaledContents(true);
  // Styles 3 and 4 show neither picture nor text, so the word is given by sound alone. The reverse
  // pass keeps the same style and so the same presentation.
  const bool showsPicture = style == 2 || style == 5;
  if (showsPicture) picture->setPixmap(common::loadPicture(word_->picture));
  auto* question = new window::WrappingLabel(line);
  question->setObjectName(QStringLiteral("QUESTION%1").arg(line_));
  const bool showsText = style == 1 || style == 5;
  if (showsText) question->setText(text::clipped(word_->question));
  // With the size hint ignored, the question and answer columns divide the spare width 2 to 3 by
  // their stretch factors, whatever the length of the words.
  question->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  question->setMinimumWidth(QuestionMinimumWidth);
  auto* answers = new QVBoxLayout;
  auto* answer = label(line, QStringLiteral("ANSWER%1").arg(line_));
  auto* expected = label(line, QStringLiteral("EXPECTED%1").arg(line_));
  for (QLabel* l : {answer, expected}) {
    // Never wider than the line's room: a long answer is shown whole in a smaller size.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window::showTextWhole(l);
    l->setMinimumWidth(AnswerMinimumWidth);
    l->hide();
  }
  // The input, the given answer and the expected answer share one column, so check() can swap the
  // field for the labels without moving the rest of the row.
  answers->addWidget(input_);
  answers->addWidget(answer);
  answers->addWidget(expected);
  auto* markLabel = label(line, QStringLiteral("MARK%1").arg(line_));
  markLabel->setFixedSize(MarkSide, MarkSide);  // room for the tick or cross from the start
  row->addWidget(playButton_);
  row->addWidget(picture);
  row->addWidget(question, 2);
  row->addLayout(answers, 3);
  row->addWidget(checkButton_);
  row->addWidget(markLabel);
  row->addWidget(count_);
  // Moves the shared controls from the previous line to this one. Changing a widget's parent hides
  // it, which is why the controls are shown again further down.
  input_->setParent(line);
  checkButton_->setParent(line);
  playButton_->setParent(line);
  count_->setParent(line);
  linesLayout_->insertWidget(linesLayout_->count() - 1, line);
  line->show();
  currentLine_ = line;
  playButton_->setVisible(style >= 3);
  checkButton_->show();
  input_->clear();
  input_->show();
  todo_.start(passes_.secondsFor());
  count_->setText(QString::number(todo_.left()));
  count_->show();
  // The view is never narrower than a line: a screen too small for it scrolls the window instead.
  // Measured with the line's answer controls shown, so the first line is as wide as every other.
  scroll_->setMinimumWidth(std::max(scroll_->minimumWidth(), lines_->minimumSizeHint().width() +
                                                                 scroll_->verticalScrollBar()->sizeHint().width() +
                                                                 2 * scroll_->frameWidth()));
  input_->setFocus();
  // Once the page has been laid out with the new line: only then does the view know where it is.
  QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(line)] {
    if (shown && shown == currentLine_) scroll_->ensureWidgetVisible(shown);
  });
  if (todo_.ended()) {  // no time at all: the word has run out before it began
    // check() calls nextWord() again, so a run of words with no time is worked through by nested
    // calls. The return keeps the outer call from starting the timer after the inner ones have
    // ended the pass or started it for a later word.
    check();
    return;
  }
  timer_->start();
}

void Do_Test_New::tick() {
  if (!word_) return;
  // A true result means the time is up; whatever has been typed so far is then scored as the
  // answer.
  if (todo_.tick()) {
    check();
    return;
  }
  count_->setText(QString::number(todo_.left()));
  if (dict(context()).GAMC.TIMETICKER.toInt() == 1) beep();
}

// Ends the current word, whether by Enter, the Check button or the clock. It scores the text,
// turns the line into a finished record and moves on. The guard ignores a press that arrives when
// no word is open.
void Do_Test_New::check() {
  if (!word_ || !currentLine_) return;
  timer_->stop();
  const QString typed = input_->text();
  // The timer is already stopped, so the seconds read here are the ones that carry over to the
  // next word.
  const bool right = passes_.answer(typed, todo_.left());
  auto* answer = currentLine_->findChild<QLabel*>(QStringLiteral("ANSWER%1").arg(line_));
  auto* expected = currentLine_->findChild<QLabel*>(QStringLiteral("EXPECTED%1").arg(line_));
  auto* markLabel = currentLine_->findChild<QLabel*>(QStringLiteral("MARK%1").arg(line_));
  // Has to come before the count is hidden and before nextWord() takes the controls away: the
  // placeholders copy the visibility and size the controls have while still on this line.
  keepPlaces(currentLine_);
  input_->hide();
  answer->setText(text::clipped(typed));
  answer->show();
  theme::setTextColour(answer, right ? QColor(Qt::blue) : QColor(Qt::red));
  markLabel->setPixmap(theme::drawnIcon(right ? theme::Drawn::Tick : theme::Drawn::Cross).pixmap(MarkSide, MarkSide));
  markLabel->setToolTip(right ? QStringLiteral("Right") : QStringLiteral("Wrong"));
  markLabel->setAccessibleName(markLabel->toolTip());
  if (!right) {
    expected->setText(text::clipped(word_->expected));
    expected->show();
  }
  count_->hide();
  // Cleared after the expected word has been read and before the next draw, so the finished word
  // can't be answered again.
  word_.reset();
  nextWord();
}

// Swaps the play button, check button and count for empty widgets of the same width. The input
// needs none, because the answer label takes its place in the column.
void Do_Test_New::keepPlaces(QWidget* line) {
  auto* row = qobject_cast<QHBoxLayout*>(line->layout());
  if (!row) return;
  for (QWidget* w : {static_cast<QWidget*>(playButton_), static_cast<QWidget*>(checkButton_), static_cast<QWidget*>(count_)}) {
    if (w->parentWidget() != line) continue;
    // What moves on to the next line leaves an empty place of its size behind, so the answered
    // line keeps its columns.
    auto* place = new QWidget(line);
    place->setFixedWidth(std::max(w->minimumWidth(), w->sizeHint().width()));
    // isHidden() reports the control's own state even if the page is not on screen. In style 1 the
    // play button is hidden, so its placeholder is too and takes no room.
    place->setVisible(!w->isHidden());
    // replaceWidget hands back the old layout item, which the caller owns. Deleting it frees the
    // item and leaves the control itself alive for the next line.
    delete row->replaceWidget(w, place);
  }
}

// In a style with two passes the first press starts the reverse pass and the second opens the
// results. Other styles go straight to the results, with the upper half left hidden.
void Do_Test_New::nextPage() {
  applyFlashSpeed();
  start_->hide();
  if (testAsksHomeWord(passes_.style()) && !secondPassDone_) {
    nextPage_->hide();
    secondPassDone_ = true;
    passes_.beginReverse();
    runPass();
    return;
  }
  if (testAsksHomeWord(passes_.style()))
    for (QWidget* w : upperBlock_) w->show();
  showResults();
}

// Rewrites the four tables from the rows in passes_. The array order must match the indexes given
// to lists_ in addPlayTabs().
void Do_Test_New::fillResultLists() {
  const std::vector<TestResultRow>* rows[] = {&passes_.firstRight(), &passes_.firstWrong(), &passes_.right(),
                                              &passes_.wrong()};
  for (int i = 0; i < 4; ++i) {
    QTableWidget* t = lists_[i];
    t->setRowCount(int(rows[i]->size()));
    for (int r = 0; r < int(rows[i]->size()); ++r) {
      const TestResultRow& row = (*rows[i])[size_t(r)];
      t->setItem(r, 0, new QTableWidgetItem(text::clipped(row.first)));
      t->setItem(r, 1, new QTableWidgetItem(text::clipped(row.second)));
      // The answer goes in as it is because TestPasses::answer() clipped it when the row was made.
      t->setItem(r, 2, new QTableWidgetItem(row.answer));
    }
  }
}

void Do_Test_New::showResults() {
  clearLines();
  fillResultLists();
  showTab(resultsTab_);
  exitPlay_->show();
}

// Gives up the word list and restarts passes_ with no words and length 0, then refills the tables
// from what it holds. Leaving from the test page opens the results tab; leaving from the results
// opens the options. Play is disabled either way.
void Do_Test_New::exitResults(bool fromTest) {
  clearLines();
  passes_.clearFirstWrong();
  clearWordList();
  passes_.begin({}, 0, playOption(), buildSettings());
  fillResultLists();
  if (fromTest) {
    showTab(resultsTab_);
  } else {
    showOptionsTab();
  }
  setPlayEnabled(false);
}

// Saves the wrong answers of the upper or lower block to the learner's own vocabulary. The words
// come from the stored TestWord and not from the displayed columns, so home and learned word land
// in the right fields whichever direction was asked.
void Do_Test_New::save(bool lowerList) {
  const std::vector<TestResultRow>& from = lowerList ? passes_.wrong() : passes_.firstWrong();
  std::vector<OwnSaveRow> rows;
  for (const TestResultRow& r : from) rows.push_back({r.word.homeWord, r.word.learnWord, r.word.picture, r.word.wordType, 0});
  // Shows the number of rows about to be saved; the summary replaces it when the save returns.
  bookLine_->setText(translate(QStringLiteral("Save to MyVocab!")) + QLatin1Char(' ') + QString::number(rows.size()));
  const OwnSaveResult result =
      saveToOwnVocabulary(context(), Exercise::Test, rows, [this](const QString& key) { return translate(key); });
  bookLine_->setText(result.summary);
}

// Stops the countdown before the base class does its part, so no further tick can score a word
// while the window is closing. The check covers a window whose play tabs were not built.
int Do_Test_New::Kill() {
  if (timer_) timer_->stop();
  return PracticeWindow::Kill();
}

// Ties the procedure name to a factory, so the window can be created by name with a Context; call
// it before that name is used.
void registerDo_Test_New() {
  procedures::define(QLatin1String(Do_Test_New::Procedure),
                     [](Context& context) { return std::make_unique<Do_Test_New>(context); });
}

}  // namespace lexo::vocabulary
