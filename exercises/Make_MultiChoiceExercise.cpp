// The multiple-choice window and its rules (see the header for what must stay true).
#include "Make_MultiChoiceExercise.h"

#include "View_MultiChoiceImage.h"
#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ExerciseTables.h"
#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/FixedText.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/WrappingLabel.h"
#include "platform/window/WholeText.h"
#include "common/TextTranslation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFont>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace lexo::exercises {

using dictionary::GLO;

// ---- Rules -----------------------------------------------------------------------------------

QString MultiChoiceScore::check(const std::array<int, 4>& ticks, const std::array<int, 4>& flags) {
  ++tried_;
  wrongAnswers_ = 0;
  for (size_t n = 0; n < 4; ++n)
    if ((ticks[n] & 0xFF) != (flags[n] & 0xFF)) ++wrongAnswers_;
  result_ = QLatin1String(wrongAnswers_ ? Incorrect : Correct);
  if (!wrongAnswers_) ++score_;
  return result_;
}

void MultiChoiceScore::reset() {
  tried_ = 0;
  score_ = 0;
  result_.clear();
}

QString counterText(int value) { return value ? QString::number(value) : QString(); }

PictureLayout pictureLayoutFor(const std::array<QString, 5>& names, bool plus) {
  PictureLayout layout;
  for (const QString& name : names)
    if (!text::clipped(name).isEmpty()) ++layout.count;
  switch (layout.count) {
    case 1: layout.one = layout.viewLarge = true; break;
    case 2: layout.two = true, layout.plus = plus; break;
    case 3: layout.three = true; break;
    case 4: layout.four = true; break;
    default: break;  // none, or five, for which there is no layout
  }
  return layout;
}

// ---- The window ------------------------------------------------------------------------------

namespace {

// The look-up of this window: the learn-language column, asked for by the copy itself, so the
// program language stays what the learner chose.
const common::LookUpCopy& lookUp() {
  static const common::LookUpCopy copy{Make_MultiChoiceExercise::Procedure, Make_MultiChoiceExercise::Tag,
                                      common::TranslationColumn::LanguageLearn, 100, 1000, false};
  return copy;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// A one-line text of a fixed height whatever it holds; a text longer than the room is shown whole
// in a smaller size, and its tool tip shows it too.
constexpr int HeadingMinimumChars = 40;

QLabel* fixedLine(QWidget* parent, const QString& name) {
  QLabel* l = namedLabel(parent, name);
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  l->setFixedHeight(l->fontMetrics().height() + 2);
  window::showTextWhole(l);
  // What the line holds never widens the window, but beside the pictures it keeps room for a
  // question of a few words.
  l->setMinimumWidth(l->fontMetrics().averageCharWidth() * HeadingMinimumChars);
  return l;
}

// The question's number: bold, twice the size of the window's text.
QFont numberFont(QFont font) {
  font.setPointSize(font.pointSize() * 2);
  font.setBold(true);
  return font;
}

// The height of a line in numberFont(font), from font's own metrics: a font's lines grow with its
// size, bold or not.
int numberRoom(const QFont& font) { return int(std::ceil(2 * QFontMetricsF(font).height())); }

void setLineText(QLabel* label, const QString& text) {
  label->setText(text);
  label->setToolTip(text);
}

QTextEdit* readOnlyText(QWidget* parent, const QString& name, int minimumHeight = 36) {
  auto* edit = new QTextEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setAcceptRichText(false);
  edit->setMinimumHeight(minimumHeight);
  return edit;
}

// A mark beside an answer (the learner's tick, the right answer's arrow), shown only now and
// then: its picture is drawn when it first shows, and it has the picture's size from the start,
// so nothing moves when it comes.
class AnswerMark final : public QLabel {
 public:
  static constexpr int Size = 18;
  AnswerMark(QPixmap (*draw)(const QWidget*), QWidget* parent) : QLabel(parent), draw_(draw) {}
  QSize sizeHint() const override { return {Size, Size}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void showEvent(QShowEvent* event) override {
    if (pixmap().isNull()) setPixmap(draw_(this));
    QLabel::showEvent(event);
  }

 private:
  QPixmap (*draw_)(const QWidget*);
};

QPixmap tickMark(const QWidget*) { return theme::drawnIcon(theme::Drawn::Tick).pixmap(AnswerMark::Size, AnswerMark::Size); }
// The style's arrow, read from the style's image files (three sizes of it).
QPixmap rightMark(const QWidget* mark) {
  return mark->style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(AnswerMark::Size, AnswerMark::Size);
}

QPixmap pictureOf(const QString& storedName) {
  if (text::clipped(storedName).isEmpty()) return {};
  // A missing picture leaves its control empty.
  return common::loadPicture(GLO.D_DataPath.str() + text::clipped(storedName));
}

void setPicture(QLabel* label, const QString& storedName) {
  const QPixmap pixmap = pictureOf(storedName);
  if (pixmap.isNull()) {
    label->clear();
    return;
  }
  label->setPixmap(pixmap.scaled(label->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

Make_MultiChoiceExercise::Make_MultiChoiceExercise(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.ExerciseMultiChoice_Lexo),
      lookUps_(*this, lookUp()) {}

QString Make_MultiChoiceExercise::caption() const {
  return QStringLiteral("Multiple Choice Questions - multiple answer correct");
}

void Make_MultiChoiceExercise::openTables() {
  BrowseBase::openTables();
  addTable(dictionary::dict(context()).Relate.MultiMessage);
}

std::vector<BrowseColumn> Make_MultiChoiceExercise::columns() const {
  return {{QStringLiteral("MUC1:NUMBER"), QStringLiteral("NO"), 40},
          {QStringLiteral("MUC1:QUESTIONIS"), QStringLiteral("Keyword"), 200}};
}

std::vector<BrowseOrder> Make_MultiChoiceExercise::orders() const {
  return {{QString(), QStringLiteral("MUC1:NUMBERKEY")}};
}

QString Make_MultiChoiceExercise::translated(const QString& key) { return text::clipped(lookUps_.text(context(), key)); }

QLabel* Make_MultiChoiceExercise::picture(QWidget* parent, const QString& name, int width, int height) {
  QLabel* l = namedLabel(parent, name);
  l->setMinimumSize(width, height);
  l->setMaximumSize(width, height);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::StyledPanel);
  return l;
}

void Make_MultiChoiceExercise::addControls(QWidget* window, QBoxLayout* layout) {
  listView()->setMinimumWidth(220);
  screenfit::declarePlacement(window, screenfit::Placement::CentredOnScreen);

  // The list and the exercise scroll together where the screen is too small for them; the
  // switches and the window's buttons stay below, always in view.
  scroller_ = new QScrollArea(window);
  scroller_->setObjectName(QStringLiteral("MultiChoiceScroller"));
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->installEventFilter(this);
  window::declareKeyGroup(window, QStringLiteral("Up, Down, Left, Right, PgUp, PgDown left by the control"),
                          QStringLiteral("nothing: the questions do not slide under the mouse"));
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("MultiChoiceContent"));
  auto* columns = new QHBoxLayout(content);
  columns->setContentsMargins(0, 0, 0, 0);
  const int listAt = layout->indexOf(listView());
  layout->removeWidget(listView());
  columns->addWidget(listView());

  auto* right = new QVBoxLayout;
  auto* top = new QHBoxLayout;
  auto* heading = new QVBoxLayout;
  heading->setSpacing(0);
  questionIs_ = fixedLine(content, QStringLiteral("MUC1:QUESTIONIS"));
  QFont bold = questionIs_->font();
  bold.setBold(true);
  questionIs_->setFont(bold);
  heading->addWidget(questionIs_);
  // Every language keeps its line, blank or not, so the heading is as high for every question.
  for (size_t n = 0; n < questionLines_.size(); ++n) {
    questionLines_[n] = fixedLine(content, QStringLiteral("MUC1:QUESTION%1").arg(QChar(u'A' + int(n))));
    heading->addWidget(questionLines_[n]);
  }
  heading->addStretch(1);
  top->addLayout(heading, 1);
  top->addWidget(buildPictures(content), 0, Qt::AlignTop);
  right->addLayout(top);
  right->addWidget(buildSheet(content), 1);
  columns->addLayout(right, 1);
  scroller_->setWidget(content);

  layout->insertWidget(listAt, scroller_, 1);
  layout->insertWidget(listAt + 1, buildSwitches(window));
}

QWidget* Make_MultiChoiceExercise::createWindow() {
  QWidget* w = BrowseBase::createWindow();
  // Opens at the size that shows everything without scrolling; the window layer bounds it by the
  // screen, and the scrolled area takes what is missing.  The width keeps room for the up-and-down
  // bar a smaller screen brings, so no bar across ever comes and the height needs no room for one.
  // The exercise tab, hidden at opening, is the taller of the two: a tab widget counts only its
  // shown tabs, so it is shown for the measure, or the window would open too low for it and the
  // page scroll once the learner turns to it.
  w->ensurePolished();
  sheet_->setTabVisible(1, true);
  sheet_->updateGeometry();  // the layouts keep the sheet's last measure until told
  // The page in the scrolled area has a layout of its own, which its measure is asked from.
  scroller_->widget()->layout()->activate();
  w->layout()->activate();
  const QSize all = w->layout()->sizeHint();
  const QSize scrolled = scroller_->sizeHint();
  const QSize wanted = scroller_->widget()->sizeHint();
  const int bar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  sheet_->setTabVisible(1, false);
  sheet_->setCurrentIndex(0);
  sheet_->updateGeometry();
  w->resize(std::max(all.width(), all.width() - scrolled.width() + wanted.width() + bar),
            std::max(all.height(), all.height() - scrolled.height() + wanted.height()));
  return w;
}

bool Make_MultiChoiceExercise::eventFilter(QObject* watched, QEvent* event) {
  // A key reaches the page only when the control with the focus left it (Down on the last
  // question, an arrow on a tick box): scrolled by it, the page would slide the list under the
  // mouse and the next click would pick another question.
  if (watched == scroller_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        event->accept();
        return true;
      default: break;
    }
  }
  return BrowseBase::eventFilter(watched, event);
}

QWidget* Make_MultiChoiceExercise::buildPictures(QWidget* parent) {
  // One page per layout, all in the same room: the room is the largest layout's whatever shows.
  // The pages keep no margins of their own: the window is laid out to fit a 1366x768 screen.
  pictures_ = new QStackedWidget(parent);
  pictures_->setObjectName(QStringLiteral("Pictures"));
  pictures_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  pictures_->addWidget(new QWidget(pictures_));

  auto* onePanel = new QWidget(pictures_);
  auto* one = new QHBoxLayout(onePanel);
  one->setContentsMargins(0, 0, 0, 0);
  image1_ = picture(onePanel, QStringLiteral("IMAGE1"), 249, 177);
  one->addStretch(1);
  one->addWidget(image1_);
  // Shown with the one-picture layout only, where there is one picture to enlarge.
  viewLarge_ = new QPushButton(QStringLiteral("View large"), onePanel);
  viewLarge_->setObjectName(QStringLiteral("VIEWLARGE"));
  viewLarge_->setToolTip(QStringLiteral("View large Image,\r\nif image is selected."));
  connect(viewLarge_, &QPushButton::clicked, this, [this] { viewLarge(); });
  one->addWidget(viewLarge_, 0, Qt::AlignBottom);
  one->addStretch(1);
  pictures_->addWidget(onePanel);

  // The two-picture layout belongs to the tab "MultiChoice": its page shows only with that tab.
  twoPanel_ = new QWidget(pictures_);
  auto* two = new QHBoxLayout(twoPanel_);
  two->setContentsMargins(0, 0, 0, 0);
  imageTwo_[0] = picture(twoPanel_, QStringLiteral("IMAGETWO1"), 146, 104);
  // Its big font is set when its page first shows (see showPictureLayout).
  plus_ = namedLabel(twoPanel_, QStringLiteral("PLUSSI"), QStringLiteral("+"));
  theme::setTextColour(plus_, Qt::red);
  screenfit::keepRoomWhenHidden(plus_);
  plus_->hide();
  imageTwo_[1] = picture(twoPanel_, QStringLiteral("IMAGETWO2"), 146, 104);
  two->addStretch(1);
  two->addWidget(imageTwo_[0]);
  two->addWidget(plus_);
  two->addWidget(imageTwo_[1]);
  two->addStretch(1);
  pictures_->addWidget(twoPanel_);

  threePanel_ = new QWidget(pictures_);
  auto* three = new QHBoxLayout(threePanel_);
  three->setContentsMargins(0, 0, 0, 0);
  for (size_t n = 0; n < imageThree_.size(); ++n) {
    imageThree_[n] = picture(threePanel_, QStringLiteral("IMAGETHREE%1").arg(n + 1), 146, 104);
    three->addWidget(imageThree_[n]);
  }
  pictures_->addWidget(threePanel_);

  fourPanel_ = new QWidget(pictures_);
  auto* four = new QHBoxLayout(fourPanel_);
  four->setContentsMargins(0, 0, 0, 0);
  for (size_t n = 0; n < imageFour_.size(); ++n) {
    imageFour_[n] = picture(fourPanel_, QStringLiteral("IMAGEFOUR%1").arg(n + 1), 107, 79);
    four->addWidget(imageFour_[n]);
  }
  pictures_->addWidget(fourPanel_);
  pictures_->setCurrentIndex(0);
  return pictures_;
}

QWidget* Make_MultiChoiceExercise::buildSheet(QWidget* parent) {
  sheet_ = new QTabWidget(parent);
  sheet_->setObjectName(QStringLiteral("Sheet"));

  auto* view = new QWidget(sheet_);
  view->setObjectName(QStringLiteral("TABVIEW"));
  auto* viewLayout = new QVBoxLayout(view);
  question_ = readOnlyText(view, QStringLiteral("MUC1:QUESTION"), 80);
  viewLayout->addWidget(question_);
  sheet_->addTab(view, QStringLiteral("View"));

  auto* test = new QWidget(sheet_);
  test->setObjectName(QStringLiteral("TABTEST"));
  auto* testLayout = new QVBoxLayout(test);

  auto* head = new QHBoxLayout;
  number_ = namedLabel(test, QStringLiteral("MUC1:NUMBER"));
  // The number shows in a font twice the size, made when the tab first shows (see takeTabSwitch):
  // looking a new font up in the system's costs the opening more than the rest of this tab, which
  // most openings never show.  Its room, which sets the window's height, is held from the start.
  number_->setFixedHeight(numberRoom(number_->font()));
  head->addWidget(number_);
  head->addStretch(1);
  playSound_ = new QPushButton(QStringLiteral("Play"), test);
  playSound_->setObjectName(QStringLiteral("PLAYSOUND"));
  playSound_->setToolTip(QStringLiteral("Play Sound"));
  playSound_->setEnabled(false);
  connect(playSound_, &QPushButton::clicked, this, [this] { playQuestionSound(); });
  head->addWidget(playSound_);
  testLayout->addLayout(head);

  auto* select = new QGroupBox(QStringLiteral("Select"), test);
  select->setObjectName(QStringLiteral("Select"));
  auto* grid = new QGridLayout(select);
  for (int n = 0; n < 4; ++n) {
    const size_t i = size_t(n);
    ticks_[i] = new QCheckBox(select);
    ticks_[i]->setObjectName(QStringLiteral("MUC1:ANSWER%1USER").arg(n + 1));
    answers_[i] = new window::WrappingLabel(select);
    answers_[i]->setObjectName(QStringLiteral("MUC1:ANSWER%1").arg(n + 1));
    answers_[i]->setFrameShape(QFrame::StyledPanel);
    answers_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Two lines for every answer, long or short, so the boxes below stay put.
    answers_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    answers_[i]->setFixedHeight(2 * answers_[i]->fontMetrics().lineSpacing() + 8);
    took_[i] = new AnswerMark(tickMark, select);
    took_[i]->setObjectName(QStringLiteral("TOOK%1").arg(n + 1));
    took_[i]->setToolTip(QStringLiteral("Ticked"));
    screenfit::keepRoomWhenHidden(took_[i]);
    took_[i]->hide();
    isRight_[i] = new AnswerMark(rightMark, select);
    isRight_[i]->setObjectName(QStringLiteral("ISRIGHT%1").arg(n + 1));
    isRight_[i]->setToolTip(QStringLiteral("Right answer"));
    screenfit::keepRoomWhenHidden(isRight_[i]);
    isRight_[i]->hide();
    grid->addWidget(ticks_[i], n, 0);
    grid->addWidget(answers_[i], n, 1);
    grid->addWidget(took_[i], n, 2);
    grid->addWidget(isRight_[i], n, 3);
    connect(ticks_[i], &QCheckBox::toggled, this, [this, n](bool on) { takeTick(n, on); });
  }
  answerShowLabel_ = namedLabel(select, QStringLiteral("ANSWERSHOW"));
  screenfit::keepRoomWhenHidden(answerShowLabel_);
  answerShowLabel_->hide();
  grid->addWidget(answerShowLabel_, 4, 1);
  grid->setColumnMinimumWidth(2, 20);
  grid->setColumnMinimumWidth(3, 20);
  grid->setColumnStretch(1, 1);
  for (int row = 0; row < 5; ++row) grid->setRowMinimumHeight(row, 28);
  testLayout->addWidget(select);

  auto* counters = new QHBoxLayout;
  checkIf_ = new QPushButton(QStringLiteral("Check"), test);
  checkIf_->setObjectName(QStringLiteral("CHECKIF"));
  checkIf_->setToolTip(QStringLiteral("Check if answer is correct!"));
  screenfit::keepRoomWhenHidden(checkIf_);
  connect(checkIf_, &QPushButton::clicked, this, [this] { checkAnswers(); });
  counters->addWidget(checkIf_);
  counters->addWidget(new QLabel(QStringLiteral("Tried:"), test));
  tried_ = namedLabel(test, QStringLiteral("TRIED"));
  tried_->setMinimumWidth(36);
  counters->addWidget(tried_);
  counters->addWidget(new QLabel(QStringLiteral("Score"), test));
  scoreLabel_ = namedLabel(test, QStringLiteral("SCORE"));
  scoreLabel_->setMinimumWidth(36);
  counters->addWidget(scoreLabel_);
  counters->addWidget(new QLabel(QStringLiteral("Errors"), test));
  wrong_ = namedLabel(test, QStringLiteral("WRONGANSWERS"));
  wrong_->setMinimumWidth(24);
  theme::setTextColour(wrong_, Qt::red);
  counters->addWidget(wrong_);
  reset_ = new QPushButton(QStringLiteral("Reset"), test);
  reset_->setObjectName(QStringLiteral("BUTTONRESET"));
  reset_->setToolTip(QStringLiteral("Reset Scores to Zero"));
  connect(reset_, &QPushButton::clicked, this, [this] { resetScores(); });
  counters->addWidget(reset_);
  // "View & Learn!" shows while "Check" is hidden, on the same row: the teacher's note below it
  // keeps the room to show whole where the screen is small.
  message1_ = namedLabel(test, QStringLiteral("GLO:Message1"));
  screenfit::keepRoomWhenHidden(message1_);
  message1_->hide();
  counters->addWidget(message1_);
  counters->addStretch(1);
  testLayout->addLayout(counters);

  teacher_ = readOnlyText(test, QStringLiteral("MUC1:TEACHER"), 40);
  teacher_->setMaximumHeight(80);
  screenfit::keepRoomWhenHidden(teacher_);
  teacher_->hide();
  testLayout->addWidget(teacher_);
  testLayout->addStretch(1);
  sheet_->addTab(test, QStringLiteral("MultiChoice"));

  // The exercise tab opens hidden; the tab switch brings it.
  sheet_->setTabVisible(1, false);
  sheet_->setCurrentIndex(0);
  return sheet_;
}

QWidget* Make_MultiChoiceExercise::buildSwitches(QWidget* window) {
  auto* box = new QWidget(window);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  multiChoice_ = new QCheckBox(QStringLiteral("MultiChoice"), box);
  multiChoice_->setObjectName(QStringLiteral("MULTICHOICE"));
  showAnswer_ = new QCheckBox(QStringLiteral("Show Answers"), box);
  showAnswer_->setObjectName(QStringLiteral("SHOWANSWER"));
  showAnswer_->setToolTip(QStringLiteral("Show Answers."));
  instruction_ = new QCheckBox(QStringLiteral("Instructions"), box);
  instruction_->setObjectName(QStringLiteral("INSTRUCTION"));
  connect(multiChoice_, &QCheckBox::toggled, this, [this] { takeTabSwitch(); });
  connect(showAnswer_, &QCheckBox::toggled, this, [this] { takeShowAnswer(); });
  connect(instruction_, &QCheckBox::toggled, this, [this] { takeInstruction(); });
  row->addWidget(multiChoice_);
  row->addWidget(showAnswer_);
  row->addWidget(instruction_);
  panel1_ = new QFrame(box);
  panel1_->setObjectName(QStringLiteral("PANEL1"));
  panel1_->setFrameShape(QFrame::StyledPanel);
  auto* panelLayout = new QHBoxLayout(panel1_);
  instructionText_ = new window::WrappingLabel(panel1_);
  instructionText_->setObjectName(QStringLiteral("LOC:INSTRUCTION"));
  panelLayout->addWidget(instructionText_);
  screenfit::keepRoomWhenHidden(panel1_);
  panel1_->hide();
  row->addWidget(panel1_, 1);
  return box;
}

void Make_MultiChoiceExercise::takeOpened() {
  // The question, its pictures and marks were shown when the list first selected its question
  // (before the window showed): only the translated texts are left.
  instructionText_->setText(translated(QStringLiteral("Select the correct / better expression!")));
  GLO.Message1 = translated(QStringLiteral("View & Learn!"));
  message1_->setText(GLO.Message1.str());
}

void Make_MultiChoiceExercise::takeNewSelection() {
  // A new question: the last result goes, the counters stay.
  answerShow_.clear();
  answerShowLabel_->clear();
  answerShowLabel_->hide();
  showQuestion();
}

void Make_MultiChoiceExercise::showQuestion() {
  auto& d = dictionary::dict(context());
  const bool current = selectedIndex() >= 0;
  if (current) {
    number_->setText(d.MUC1.NUMBER.str());
    setLineText(questionIs_, d.MUC1.QUESTIONIS.str());
    for (size_t n = 0; n < questionLines_.size(); ++n)
      setLineText(questionLines_[n], d.MUC1.field(QStringLiteral("MUC1:QUESTION%1").arg(QChar(u'A' + int(n)))).str());
    question_->setPlainText(d.MUC1.Question.str());
    teacher_->setPlainText(d.MUC1.Teacher.str());
    for (int n = 0; n < 4; ++n) {
      setLineText(answers_[size_t(n)], d.MUC1.field(QStringLiteral("MUC1:Answer%1").arg(n + 1)).str());
      QCheckBox* box = ticks_[size_t(n)];
      const QSignalBlocker quiet(box);  // the stored value comes back, it is no tick of the learner
      box->setChecked(d.MUC1.field(QStringLiteral("MUC1:ANSWER%1USER").arg(n + 1)).toInt() == 1);
    }
  }
  showPictures();
  if (current) {
    setPicture(image1_, d.MUC1.IMAGE1.str());
    setPicture(imageTwo_[0], d.MUC1.IMAGE1.str());
    setPicture(imageTwo_[1], d.MUC1.IMAGE2.str());
    for (size_t n = 0; n < imageThree_.size(); ++n)
      setPicture(imageThree_[n], d.MUC1.field(QStringLiteral("MUC1:IMAGE%1").arg(n + 1)).str());
    for (size_t n = 0; n < imageFour_.size(); ++n)
      setPicture(imageFour_[n], d.MUC1.field(QStringLiteral("MUC1:IMAGE%1").arg(n + 1)).str());
  }
  showRightMarks();
  updateCheckButton();
}

QString Make_MultiChoiceExercise::questionSound() {
  if (selectedIndex() < 0) return {};
  const QString stored = text::clipped(dictionary::dict(context()).MUC1.SOUND1.str());
  return stored.isEmpty() ? QString() : GLO.D_DataPath.str() + stored;
}

void Make_MultiChoiceExercise::playQuestionSound() {
  const QString file = questionSound();
  if (!file.isEmpty()) common::PlaySound(file, window());
}

void Make_MultiChoiceExercise::viewLarge() {
  if (selectedIndex() < 0) return;
  procedures::call(context(), QLatin1String(View_MultiChoiceImage::Procedure));
  if (window()) window()->update();
}

void Make_MultiChoiceExercise::showPictures() {
  for (QLabel* l : took_) l->hide();
  for (QLabel* l : isRight_) l->hide();
  showPictureLayout();
}

void Make_MultiChoiceExercise::showPictureLayout() {
  auto& d = dictionary::dict(context());
  PictureLayout layout;
  if (selectedIndex() >= 0)
    layout = pictureLayoutFor({d.MUC1.IMAGE1.str(), d.MUC1.IMAGE2.str(), d.MUC1.IMAGE3.str(), d.MUC1.IMAGE4.str(),
                               d.MUC1.IMAGE5.str()},
                              d.MUC1.PLUSSI.toInt() == 1);
  const bool onExercise = sheet_->currentIndex() == 1;
  const int page = layout.one ? 1 : layout.two ? (onExercise ? 2 : 0) : layout.three ? 3 : layout.four ? 4 : 0;
  // A font not used before is looked up in the system's fonts, which costs the opening of a
  // window that shows no two pictures; the two-picture page is never the largest, so the "+"
  // growing changes no room.
  if (page == 2) plusFontSet_.ensure();
  pictures_->setCurrentIndex(page);
  viewLarge_->setVisible(layout.viewLarge);
  plus_->setVisible(layout.plus);
}

void Make_MultiChoiceExercise::setNumberFont() { number_->setFont(numberFont(number_->font())); }

void Make_MultiChoiceExercise::setPlusFont() {
  QFont big = plus_->font();
  big.setPointSize(28);
  big.setBold(true);
  plus_->setFont(big);
}

void Make_MultiChoiceExercise::showRightMarks() {
  if (!showAnswer_->isChecked()) {
    for (QLabel* l : isRight_) l->hide();
    for (QLabel* l : took_) l->hide();
    return;
  }
  auto& d = dictionary::dict(context());
  for (int n = 0; n < 4; ++n)
    isRight_[size_t(n)]->setVisible(selectedIndex() >= 0 &&
                                    d.MUC1.field(QStringLiteral("MUC1:ANSWER%1CORRECT").arg(n + 1)).toInt() == 1);
}

void Make_MultiChoiceExercise::showCounters() {
  tried_->setText(counterText(score_.tried()));
  scoreLabel_->setText(counterText(score_.score()));
  wrong_->setText(counterText(score_.wrongAnswers()));
  answerShowLabel_->setText(answerShow_);
}

void Make_MultiChoiceExercise::takeTick(int answer, bool ticked) {
  // The tick goes to the buffer only; the file is never written.
  dictionary::dict(context()).MUC1.field(QStringLiteral("MUC1:ANSWER%1USER").arg(answer + 1)) = ticked ? 1 : 0;
  took_[size_t(answer)]->setVisible(ticked);
}

void Make_MultiChoiceExercise::checkAnswers() {
  if (selectedIndex() < 0) return;  // nothing to check without a question
  auto& d = dictionary::dict(context());
  std::array<int, 4> ticks{}, flags{};
  for (int n = 0; n < 4; ++n) {
    ticks[size_t(n)] = int(d.MUC1.field(QStringLiteral("MUC1:ANSWER%1USER").arg(n + 1)).toInt());
    flags[size_t(n)] = int(d.MUC1.field(QStringLiteral("MUC1:ANSWER%1CORRECT").arg(n + 1)).toInt());
  }
  answerShow_ = text::truncated(translated(score_.check(ticks, flags)), 20);
  showCounters();
  answerShowLabel_->show();
}

void Make_MultiChoiceExercise::resetScores() {
  score_.reset();
  answerShow_.clear();
  showCounters();
}

void Make_MultiChoiceExercise::takeShowAnswer() {
  const bool on = showAnswer_->isChecked();
  checkIf_->setVisible(!on);
  teacher_->setVisible(on);
  message1_->setVisible(on);
  updateCheckButton();
  showRightMarks();
}

void Make_MultiChoiceExercise::takeInstruction() {
  const bool on = instruction_->isChecked();
  instructionText_->setVisible(on);
  panel1_->setVisible(on);
}

void Make_MultiChoiceExercise::takeTabSwitch() {
  const bool on = multiChoice_->isChecked();
  if (on) numberFontSet_.ensure();
  sheet_->setTabVisible(1, on);
  sheet_->setTabVisible(0, !on);
  sheet_->setCurrentIndex(on ? 1 : 0);
  showPictureLayout();
}

void Make_MultiChoiceExercise::updateCheckButton() {
  const bool current = selectedIndex() >= 0;
  checkIf_->setEnabled(current && !showAnswer_->isChecked());
  for (QCheckBox* box : ticks_) box->setEnabled(current);
  // The question's own recording, when it has one; the stored name is a path without its drive.
  playSound_->setEnabled(!questionSound().isEmpty());
}

void registerMake_MultiChoiceExercise() {
  procedures::define(QLatin1String(Make_MultiChoiceExercise::Procedure),
                     [](Context& context) { return std::make_unique<Make_MultiChoiceExercise>(context); });
}

}  // namespace lexo::exercises
