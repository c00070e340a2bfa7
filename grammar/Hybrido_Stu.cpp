// The hybrid exercise window (see the header for what must stay true).
#include "Hybrido_Stu.h"
#include "common/ProcedureNames.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/process/ExternalProgram.h"
#include "platform/text/Text.h"
#include "platform/window/Beep.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/LayoutBeforePaint.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace lexo::grammar {

using dictionary::GLO;
using dictionary::languageName;

namespace {

// These indexes follow the order of the addTab calls in createWindow; moving a page there means
// changing them here, as tabs are hidden and selected by these numbers.
constexpr int IntroTab = 0, BasicTab = 1, TestsTab = 2;
// The same for the media sheet, whose pages makeBasicPage adds in this order and showHeaderMedia
// picks from.
constexpr int MmTab = 0, CompreTab = 1, OneImageTab = 2, VideoTab = 3;

// The heading and the mode picture of each mode, in the order of the mode letters.
struct ModeLook {
  char letter;
  const char* heading;
  const char* picture;
};
// The position in this table is also the index into headings_: makeBasicPage creates the labels in
// this order and setHeading shows the one that lookIndex finds. headings_ therefore needs no more
// entries than there are rows here.
constexpr ModeLook modeLooks[] = {
    {'P', "View Mode", "Eye.ico"},          {'E', "Exercise", "WhoDidIt.ico"},
    {'M', "Multi-Choice", "Multcho2.ico"},  {'X', "Exercise Test", "Test.ico"},
    {'T', "Multi-Choice Test", "MultchoiTst.ico"}, {'S', "Sound Test", "SndPlayQ.ico"},
};

// Answers -1 for a null or unknown letter. The callers take that as "show nothing": no mode
// picture, and all headings hidden.
int lookIndex(QChar letter) {
  for (size_t i = 0; i < std::size(modeLooks); ++i)
    if (letter == QLatin1Char(modeLooks[i].letter)) return int(i);
  return -1;
}

// Runs an action when the widget is clicked.
class ClickFilter : public QObject {
 public:
  // The target becomes the filter's parent, so the widget deletes the filter with itself. That is
  // why the callers create filters with a bare new and keep no pointer.
  ClickFilter(QWidget* target, std::function<void()> action) : QObject(target), action_(std::move(action)) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // Acts on the release of the left button, as a push button does. The event is then swallowed,
    // so the label does not handle it again; other events pass through.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      action_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

QLabel* named(QWidget* parent, const QString& name, const QString& text = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& tip = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

// Starts without rows and cannot be edited, and a click selects the whole row. The callers add
// rows later and address the cells by row and column, so the headers given here also fix the
// number of columns they may fill.
QTableWidget* table(QWidget* parent, const QString& name, const QStringList& headers) {
  auto* t = new QTableWidget(0, int(headers.size()), parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(headers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

QPixmap picture(const QString& programPath) { return common::loadPicture(programPath); }

// The installation's face, or a drawn mark when it is missing.
QPixmap faceOr(const QString& icon, theme::Drawn drawn) {
  const QPixmap p = picture(common::iconPath(icon));
  return p.isNull() ? theme::drawnIcon(drawn).pixmap(32, 32) : p.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The cast is there because field() is called on a record that is not const; the record is only
// read. A sound counts as present only when its flag is exactly 1.
HybridQuestion questionOf(const dictionary::HybridRecord& r) {
  HybridQuestion q;
  auto& rec = const_cast<dictionary::HybridRecord&>(r);
  q.number = int(rec.field(QStringLiteral("HYB:NUMBER")).toInt());
  q.questionShow = rec.field(QStringLiteral("HYB:QUESTIONSHOW")).str();
  q.correct1 = rec.field(QStringLiteral("HYB:ANSWERCORRECT1")).str();
  q.correct2 = rec.field(QStringLiteral("HYB:ANSWERCORRECT2")).str();
  q.correct1Sound = rec.field(QStringLiteral("HYB:ANSWEROK1SOUNDON")).toInt() == 1;
  for (int k = 1; k <= 3; ++k) {
    q.dummies[size_t(k - 1)] = rec.field(QStringLiteral("HYB:ANSWERDUMMY%1").arg(k)).str();
    q.dummySounds[size_t(k - 1)] = rec.field(QStringLiteral("HYB:ANSWERDUMMY%1SOUNDON").arg(k)).toInt() == 1;
  }
  return q;
}

}  // namespace

QString exerciseSoundName(QChar letter, int headNumber, int exerciseNumber, const QString& language, int question) {
  return dictionary::dataRoot() + exerciseSoundPath(letter, headNumber, exerciseNumber, language, question);
}

// Letter A, head 3, exercise 12, language "1" and question 7 give \LexoExer\A3X12L1N7.wav. The
// language is clipped first, because trailing blanks of the stored text would otherwise end up in
// the middle of the file name.
QString exerciseSoundPath(QChar letter, int headNumber, int exerciseNumber, const QString& language, int question) {
  return QStringLiteral("\\LexoExer\\") + letter + QString::number(headNumber) +
         QLatin1Char('X') + QString::number(exerciseNumber) + QLatin1Char('L') + text::clipped(language) +
         QLatin1Char('N') + QString::number(question) + QStringLiteral(".wav");
}

Hybrido_Stu::Hybrido_Stu(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}

Hybrido_Stu::~Hybrido_Stu() = default;

// The ticker is made in createWindow, so before that the answer is simply false.
bool Hybrido_Stu::timerRunning() const { return ticker_ && ticker_->isActive(); }

void Hybrido_Stu::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.ExerciseMasterHeader);
  addTable(d.Relate.Hybrid);
}

// A blank name stays empty and does not become the bare data folder. openLargePicture and
// showHeaderMedia rely on this when they test the path with isEmpty().
QString Hybrido_Stu::dataPath(const QString& stored) const {
  const QString s = text::clipped(stored);
  return s.isEmpty() ? QString() : GLO.D_DataPath.str() + s;
}

// ---- The window -------------------------------------------------------------------------------

QWidget* Hybrido_Stu::createWindow() {
  // Only the Intro page gets its controls here. The other two pages are added empty so that the
  // tab indexes are right from the start, and makeHiddenParts fills them when the first mode
  // starts.
  auto& d = dictionary::dict(context());
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(QStringLiteral("Exercises / Multiple Choice / Tests"));
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  auto* outer = new QVBoxLayout(w);
  sheet_ = new QTabWidget(w);
  sheet_->setObjectName(QStringLiteral("Sheet"));
  outer->addWidget(sheet_);

  // Intro.
  auto* intro = new QWidget(sheet_);
  auto* introLayout = new QHBoxLayout(intro);
  modeList_ = table(intro, QStringLiteral("LISTSELECTION"),
                    {QStringLiteral("Select"), QStringLiteral("Score"), QStringLiteral("Old"), QStringLiteral("Max"),
                     QStringLiteral("All"), QStringLiteral("PerQ")});
  modeList_->setMinimumWidth(420);
  introLayout->addWidget(modeList_, 2);
  auto* introRight = new QVBoxLayout;
  showType_ = named(intro, QStringLiteral("SHOWTYPE"));
  QFont large = showType_->font();
  large.setPointSize(large.pointSize() * 2);
  large.setBold(true);
  showType_->setFont(large);
  theme::setTextColour(showType_, Qt::blue);
  introRight->addWidget(showType_);
  modePicture_ = named(intro, QStringLiteral("MODEPICTURE"));
  modePicture_->setMinimumSize(64, 64);
  introRight->addWidget(modePicture_);
  introRight->addStretch(1);
  doNow_ = button(intro, QStringLiteral("BDONOW"), QStringLiteral("Do"));
  introRight->addWidget(doNow_);
  auto* exit = button(intro, QStringLiteral("BEXIT"), QStringLiteral("&Close"));
  window::setButtonRole(exit, window::ButtonRole::Close);
  introRight->addWidget(exit);
  introLayout->addLayout(introRight, 1);
  sheet_->addTab(intro, QStringLiteral("Intro"));
  // The signal carries more arguments, but the lambda takes just the new row. It is -1 when the
  // list has no current cell, which selectModeRow accepts.
  connect(modeList_, &QTableWidget::currentCellChanged, this, [this](int row) { selectModeRow(row); });
  connect(doNow_, &QPushButton::clicked, this, [this] { startMode(); });
  connect(exit, &QPushButton::clicked, this, [this] { post(); });

  // Basic: its controls are made with the first mode (makeBasicPage); the choice does not show them.
  basicPage_ = new QWidget(sheet_);
  sheet_->addTab(basicPage_, QStringLiteral("Basic"));

  // Tests: hidden until a test ends, made with the first mode.
  testsPage_ = new QWidget(sheet_);
  sheet_->addTab(testsPage_, QStringLiteral("Tests"));

  // The question list over the usable questions in number order.
  questions_ = std::make_unique<BrowseList>(d.Access.Hybrid);
  questions_->setColumns({{QStringLiteral("HYB:NUMBER"), QStringLiteral("No"), 40},
                          {QStringLiteral("HYB:QUESTIONSHOW"), QStringLiteral("Question Show"), 260},
                          {QStringLiteral("HYB:ANSWERCORRECT1"), QStringLiteral("Answer Correct 1"), 0, true}});
  questions_->setOrders({{QString(), QStringLiteral("HYB:NUMBERKEY")}});
  // The list shows only records whose stored flag is 1. buildModeList must therefore write the
  // flags before the list is loaded; otherwise it would show the usable questions of an earlier
  // state.
  questions_->setFilter([&d] { return d.HYB.field(QStringLiteral("HYB:Active")).toInt() == 1; });
  // The list view takes it, and reads it, with the first mode (makeHiddenParts).
  questionModel_ = new BrowseListModel(*questions_, w);

  // Made here but started in takeOpened, once the mode list stands. HybridTimer counts calls and
  // not time, so its limits are seconds only as long as this interval is 1000 milliseconds.
  ticker_ = new ProgramTimer(this);
  ticker_->setInterval(1000);
  connect(ticker_, &ProgramTimer::timeout, this, [this] { takeSecond(); });
  w->resize(1100, 720);
  return w;
}

// Runs once, from makeHiddenParts, when the first mode starts. Whatever the opening found before
// these widgets existed was kept in opening_ and build_ and is put into them at the end. Code that
// can run earlier must not touch the widgets made here: buildModeList tests haveQuestions_ for
// null, and clearResults asks hiddenPartsMade_.
void Hybrido_Stu::makeBasicPage() {
  QWidget* basic = basicPage_;
  auto* basicLayout = new QGridLayout(basic);
  const QFont large = showType_->font();
  auto* headRow = new QHBoxLayout;
  // All six headings are made side by side and hidden. Since at most one is visible at a time,
  // they take turns at the left end of the row.
  for (size_t i = 0; i < headings_.size(); ++i) {
    headings_[i] = named(basic, QStringLiteral("HEADING%1").arg(QLatin1Char(modeLooks[i].letter)),
                         QLatin1String(modeLooks[i].heading));
    QFont f = headings_[i]->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    headings_[i]->setFont(f);
    headings_[i]->hide();
    headRow->addWidget(headings_[i]);
  }
  headRow->addStretch(1);
  learnName_ = named(basic, QStringLiteral("LEARNNAME"));
  headRow->addWidget(learnName_);
  lan_ = new QCheckBox(QStringLiteral("Instruction"), basic);
  lan_->setObjectName(QStringLiteral("LOC:LAN"));
  headRow->addWidget(lan_);
  basicLayout->addLayout(headRow, 0, 0, 1, 2);

  auto* left = new QVBoxLayout;
  questionShow_ = named(basic, QStringLiteral("HYB:QUESTIONSHOW"));
  // A label does not paint its own background by default; without this the black set below would
  // not show, and white text would stand on the page's colour.
  questionShow_->setAutoFillBackground(true);
  {
    QPalette p = questionShow_->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    questionShow_->setPalette(p);
  }
  flashQuestion_ = named(basic, QStringLiteral("FLASHQUESTION"));
  flashQuestion_->setFont(large);
  flashQuestion_->hide();
  auto* qRow = new QHBoxLayout;
  qRow->addWidget(questionShow_, 1);
  qRow->addWidget(flashQuestion_, 1);
  playQuestion_ = button(basic, QStringLiteral("BPLAYRECORDQSHOW"), QStringLiteral("Play"), QStringLiteral("Read Question"));
  qRow->addWidget(playQuestion_);
  number_ = named(basic, QStringLiteral("HYB:NUMBER"));
  qRow->addWidget(number_);
  haveQuestions_ = named(basic, QStringLiteral("HAVEQUESTIONS"));
  qRow->addWidget(haveQuestions_);
  left->addLayout(qRow);

  questionList_ = new QTableView(basic);
  questionList_->setObjectName(QStringLiteral("BROWSE:1"));
  questionList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  questionList_->setSelectionMode(QAbstractItemView::SingleSelection);
  questionList_->verticalHeader()->hide();
  questionList_->setMinimumHeight(110);
  left->addWidget(questionList_);

  // The test list shows only in the exercise test: made with the first mode (makeHiddenParts).
  testArea_ = new QWidget(basic);
  testArea_->hide();
  left->addWidget(testArea_);

  auto* answerRow = new QHBoxLayout;
  answer_ = new QLineEdit(basic);
  answer_->setObjectName(QStringLiteral("STUDENTANSWER"));
  answer_->setToolTip(QStringLiteral("Enter Answer!"));
  answer_->setMinimumWidth(200);
  clearAnswer_ = button(basic, QStringLiteral("BUTTONCLSSTUDANSWER"), QStringLiteral("Clear"), QStringLiteral("Clear the answer"));
  putter_ = button(basic, QStringLiteral("BPUTTER"), QStringLiteral("Answer"), QStringLiteral("Put the cursor into the answer"));
  check_ = button(basic, QStringLiteral("BCHECK"), QStringLiteral("Check my answer!"));
  answerRow->addWidget(answer_, 1);
  answerRow->addWidget(clearAnswer_);
  answerRow->addWidget(putter_);
  answerRow->addWidget(check_);
  left->addLayout(answerRow);
  // The buttons that clear and focus the answer only touch the field. An answer is judged through
  // checkAnswer alone, reached by the Check button, the Enter key or a Select button.
  connect(clearAnswer_, &QPushButton::clicked, this, [this] { answer_->clear(); });
  connect(putter_, &QPushButton::clicked, this, [this] { answer_->setFocus(); });
  connect(check_, &QPushButton::clicked, this, [this] { checkAnswer(answer_->text()); });
  window::setTakesEnter(answer_);
  // Enter does the same as the Check button. Neither passes a slot, so a typed answer is judged by
  // its text.
  connect(answer_, &QLineEdit::returnPressed, this, [this] { checkAnswer(answer_->text()); });

  // Four rows are made once and reused for each question. showChoiceRows fills them from slots_
  // and hides those beyond the number of choices.
  for (int k = 0; k < 4; ++k) {
    auto* row = new QWidget(basic);
    row->setObjectName(QStringLiteral("CHOICEROW%1").arg(k + 1));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(QString::number(k + 1), row));
    choiceTexts_[size_t(k)] = named(row, QStringLiteral("SHOWANSWER%1").arg(k + 1));
    choiceTexts_[size_t(k)]->setFrameShape(QFrame::StyledPanel);
    rowLayout->addWidget(choiceTexts_[size_t(k)], 1);
    choiceSelect_[size_t(k)] = button(row, QStringLiteral("BCHECKANSWER%1").arg(k + 1), QStringLiteral("Select"),
                                      QStringLiteral("Select Answer"));
    choicePlay_[size_t(k)] = button(row, QStringLiteral("BPLAYCHECKANSWER%1").arg(k + 1), QStringLiteral("Play"),
                                    QStringLiteral("Read Possible Answer"));
    rowLayout->addWidget(choiceSelect_[size_t(k)]);
    rowLayout->addWidget(choicePlay_[size_t(k)]);
    choiceRows_[size_t(k)] = row;
    row->hide();
    left->addWidget(row);
    // The lambda keeps only the row number and looks into slots_ at the click, so it need not be
    // connected again for each question. The slot is passed 1-based, as correctSlot is, because a
    // spoken-only question has no text to compare.
    connect(choiceSelect_[size_t(k)], &QPushButton::clicked, this, [this, k] {
      answer_->setText(slots_.choice[size_t(k)].text);
      checkAnswer(slots_.choice[size_t(k)].text, k + 1);
    });
    // The letter travels with the answer in the slot. If the first wrong answer was laid into row
    // 1, its button plays "X" and not "A".
    connect(choicePlay_[size_t(k)], &QPushButton::clicked, this,
            [this, k] { playSound(slots_.choice[size_t(k)].soundLetter); });
  }

  auto* correctRow = new QHBoxLayout;
  correctAnswer_ = named(basic, QStringLiteral("HYB:ANSWERCORRECT1"));
  correctAnswer_->setAutoFillBackground(true);
  {
    QPalette p = correctAnswer_->palette();
    p.setColor(QPalette::Window, Qt::blue);
    p.setColor(QPalette::WindowText, Qt::white);
    correctAnswer_->setPalette(p);
  }
  playCorrect_ = button(basic, QStringLiteral("BPLAYANSWEROK1"), QStringLiteral("Play"), QStringLiteral("Read Answer"));
  smile_ = named(basic, QStringLiteral("SMILE"));
  smile_->setPixmap(faceOr(QStringLiteral("Facesmle.ico"), theme::Drawn::Tick));
  smile_->setToolTip(QStringLiteral("Right"));
  sad_ = named(basic, QStringLiteral("SAD"));
  sad_->setPixmap(faceOr(QStringLiteral("Facesad.ico"), theme::Drawn::Cross));
  sad_->setToolTip(QStringLiteral("Wrong"));
  smile_->hide();
  sad_->hide();
  correctRow->addWidget(correctAnswer_, 1);
  correctRow->addWidget(playCorrect_);
  correctRow->addWidget(smile_);
  correctRow->addWidget(sad_);
  // The verdict row keeps its room while empty: appearing after an answer it would take its
  // height from the list above and move the choices under the learner's pointer.
  for (QWidget* verdict : std::initializer_list<QWidget*>{correctAnswer_, playCorrect_, smile_, sad_})
    screenfit::keepRoomWhenHidden(verdict);
  left->addLayout(correctRow);
  // "A" names the recording of the first correct answer and "Q" that of the question; playSound
  // adds the numbers of the exercise and the current question.
  connect(playCorrect_, &QPushButton::clicked, this, [this] { playSound(QLatin1Char('A')); });
  connect(playQuestion_, &QPushButton::clicked, this, [this] { playSound(QLatin1Char('Q')); });

  message1_ = named(basic, QStringLiteral("GLO:Message1"));
  left->addWidget(message1_);
  // The result list (hidden until an answer in a test) goes below it with the first mode.
  basicLeft_ = left;
  auto* bottom = new QHBoxLayout;
  auto* timeRow = new QHBoxLayout;
  minutesDone_ = named(basic, QStringLiteral("MINUTESDONE"), QStringLiteral("0"));
  secondsDone_ = named(basic, QStringLiteral("SECONDSDONE"), QStringLiteral("0"));
  minutesHas_ = named(basic, QStringLiteral("MINUTESHAS"), QStringLiteral("0"));
  secondsHas_ = named(basic, QStringLiteral("SECONDSHAS"), QStringLiteral("0"));
  timeRow->addWidget(new QLabel(QStringLiteral("Time:"), basic));
  timeRow->addWidget(minutesDone_);
  timeRow->addWidget(new QLabel(QStringLiteral(":"), basic));
  timeRow->addWidget(secondsDone_);
  timeRow->addWidget(new QLabel(QStringLiteral("of"), basic));
  timeRow->addWidget(minutesHas_);
  timeRow->addWidget(new QLabel(QStringLiteral(":"), basic));
  timeRow->addWidget(secondsHas_);
  timeUp_ = named(basic, QStringLiteral("TIMEUP"));
  timeUp_->setPixmap(picture(common::iconPath(QStringLiteral("TimeUp.ico"))));
  // Keeps the notice readable when the icon cannot be loaded: the label then shows words instead
  // of an empty picture.
  if (timeUp_->pixmap().isNull()) timeUp_->setText(QStringLiteral("Time's up!"));
  timeUp_->hide();
  warningLight_ = named(basic, QStringLiteral("WARNINGLIGHT"));
  warningLight_->hide();
  warningCount_ = named(basic, QStringLiteral("TIMEEXERCISEOVERSHOW"));
  theme::setTextColour(warningCount_, Qt::red);
  warningCount_->hide();
  timeRow->addWidget(timeUp_);
  timeRow->addWidget(warningLight_);
  timeRow->addWidget(warningCount_);
  bottom->addLayout(timeRow);
  bottom->addStretch(1);
  getNext_ = button(basic, QStringLiteral("BUTTONGETNEXT"), QStringLiteral("Get Next"), QStringLiteral("Another question"));
  getNext_->hide();
  bottom->addWidget(getNext_);
  auto* quit = button(basic, QStringLiteral("BQUITPREVIEW"), QStringLiteral("&Quit"), QStringLiteral("Back to the choice"));
  bottom->addWidget(quit);
  left->addLayout(bottom);
  // Moves to another random question without judging this one. The skipped entry stays in
  // build_.tests, so it can come up again.
  connect(getNext_, &QPushButton::clicked, this, [this] { nextTestQuestion(); });
  // Leaving from the Basic page passes false, so the score of a test broken off halfway is not
  // written. Only the Quit button of the Tests page keeps it.
  connect(quit, &QPushButton::clicked, this, [this] { quitToIntro(false); });
  basicLayout->addLayout(left, 1, 0);

  // The right side: instructions, the drawing, the media sheet.
  auto* right = new QVBoxLayout;
  instructionLearn_ = new RichTextControl(basic);
  instructionLearn_->setObjectName(QStringLiteral("CCOMPREHENSIONTEACHERA"));
  instructionLearn_->setReadOnly(true);
  instructionHome_ = new RichTextControl(basic);
  instructionHome_->setObjectName(QStringLiteral("CCOMPREHENSIONTEACHERB"));
  instructionHome_->setReadOnly(true);
  instructionLearn_->setMaximumHeight(80);
  instructionHome_->setMaximumHeight(80);
  right->addWidget(instructionLearn_);
  right->addWidget(instructionHome_);
  // clicked is sent for the learner's clicks but not for setChecked. The tick set at the end of
  // this method therefore leaves the panes alone, and they can open independently of the box.
  connect(lan_, &QCheckBox::clicked, this, [this](bool on) {
    instructionLearn_->setVisible(on);
    instructionHome_->setVisible(!on);
  });
  drawing_ = named(basic, QStringLiteral("DRAWING"));
  drawing_->setMinimumSize(520, 200);
  drawing_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  right->addWidget(drawing_);
  // The drawing itself does not know what is painted on it; the click opens the picture that
  // showQuestion left in the two globals. With both blank there is nothing to enlarge.
  new ClickFilter(drawing_, [this] {
    if (!GLO.ImageFile.isBlank() || !GLO.ImageFilePortrait.isBlank()) callPaused(QLatin1String(common::procedure::View_ImageLarge));
  });
  media_ = new QTabWidget(basic);
  media_->setObjectName(QStringLiteral("MEDIA"));
  auto* mm = new QWidget(media_);
  auto* mmLayout = new QGridLayout(mm);
  mmLayout->addWidget(new QLabel(QStringLiteral("Question Image&Sound"), mm), 0, 0, 1, 5);
  for (int n = 0; n < 4; ++n) {
    pictures_[size_t(n)] = named(mm, QStringLiteral("QUESTIONIMAGE%1").arg(n + 1));
    pictures_[size_t(n)]->setFixedSize(90, 70);
    pictures_[size_t(n)]->setAlignment(Qt::AlignCenter);
    pictureSounds_[size_t(n)] = button(mm, QStringLiteral("BRES%1").arg(n + 1), QString::number(n + 1),
                                       QStringLiteral("Hear picture %1").arg(n + 1));
    // Column 2 is left free for the plus sign, so pictures 1 and 2 stand in columns 0 and 1 and
    // pictures 3 and 4 in columns 3 and 4. The heading above spans all five.
    mmLayout->addWidget(pictures_[size_t(n)], 1, n < 2 ? n : n + 1);
    mmLayout->addWidget(pictureSounds_[size_t(n)], 2, n < 2 ? n : n + 1);
    // Static, so the lambda can use the array without capturing it and it still exists when the
    // button is clicked long after this method has returned.
    static const char letters[] = {'F', 'G', 'H', 'I'};
    connect(pictureSounds_[size_t(n)], &QPushButton::clicked, this, [this, n] { playSound(QLatin1Char(letters[n])); });
    // Reads the record at the click, so the filter follows whichever question was loaded last. The
    // portrait flag decides which of the two globals openLargePicture fills.
    new ClickFilter(pictures_[size_t(n)], [this, n] {
      auto& r = dictionary::dict(context()).HYB;
      openLargePicture(dataPath(r.field(QStringLiteral("HYB:QUESTIONIMAGE%1").arg(n + 1)).str()),
                       r.field(QStringLiteral("HYB:PORTRAIT%1").arg(n + 1)).toInt() == 1);
    });
  }
  plus_ = named(mm, QStringLiteral("SPLUSSI"), QStringLiteral("+"));
  QFont plusFont = plus_->font();
  plusFont.setPointSize(28);
  plusFont.setBold(true);
  plus_->setFont(plusFont);
  plus_->hide();
  mmLayout->addWidget(plus_, 1, 2);
  media_->addTab(mm, QStringLiteral("MM"));
  auto* compre = new QWidget(media_);
  auto* compreLayout = new QGridLayout(compre);
  compreLayout->addWidget(new QLabel(QStringLiteral("Comprehension"), compre), 0, 0);
  comprehension_ = new RichTextControl(compre);
  comprehension_->setObjectName(QStringLiteral("COMPREHENSIONTEXT"));
  comprehension_->setReadOnly(true);
  compreLayout->addWidget(comprehension_, 1, 0, 3, 1);
  comprePicture_ = named(compre, QStringLiteral("COMPREPICTURE"));
  comprePicture_->setFixedSize(110, 80);
  compreLayout->addWidget(comprePicture_, 1, 1);
  playCompre_ = button(compre, QStringLiteral("BPLAYCOMPRE"), QStringLiteral("Play"), QStringLiteral("Hear the text"));
  compreLayout->addWidget(playCompre_, 2, 1);
  // Radio buttons with the same parent exclude each other in Qt, so playComprehension needs to ask
  // only the slow one.
  speedNormal_ = new QRadioButton(QStringLiteral(">>>"), compre);
  speedNormal_->setObjectName(QStringLiteral("SPEEDN"));
  speedNormal_->setChecked(true);
  speedSlow_ = new QRadioButton(QStringLiteral("Zzz"), compre);
  speedSlow_->setObjectName(QStringLiteral("SPEEDS"));
  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(speedNormal_);
  speedRow->addWidget(speedSlow_);
  compreLayout->addLayout(speedRow, 3, 1);
  media_->addTab(compre, QStringLiteral("Compre"));
  connect(playCompre_, &QPushButton::clicked, this, [this] { playComprehension(); });
  // Shared by the comprehension picture and the single image, which both show the header's
  // picture. "R" in HEAD:IMAGEDISPLAY marks it as upright.
  auto pictureClick = [this] {
    const auto& h = dictionary::dict(context()).HEAD;
    const bool upright = text::clipped(const_cast<dictionary::ExerciseMasterHeaderRecord&>(h).field(QStringLiteral("HEAD:IMAGEDISPLAY")).str()) == QLatin1String("R");
    openLargePicture(dataPath(h.IMAGEIS.str()), upright);
  };
  new ClickFilter(comprePicture_, pictureClick);
  auto* one = new QWidget(media_);
  auto* oneLayout = new QVBoxLayout(one);
  oneLayout->addWidget(new QLabel(QStringLiteral("Single Image"), one));
  oneImage_ = named(one, QStringLiteral("ONEIMAGE"));
  oneImage_->setFixedSize(220, 160);
  oneLayout->addWidget(oneImage_);
  new ClickFilter(oneImage_, pictureClick);
  media_->addTab(one, QStringLiteral("OneImage"));
  auto* video = new QWidget(media_);
  auto* videoLayout = new QVBoxLayout(video);
  playVideo_ = button(video, QStringLiteral("BPLAYVIDEO"), QStringLiteral("Video"), QStringLiteral("Play the video"));
  videoLayout->addWidget(playVideo_);
  videoLayout->addStretch(1);
  media_->addTab(video, QStringLiteral("Video"));
  connect(playVideo_, &QPushButton::clicked, this, [this] { playVideo(); });
  right->addWidget(media_);
  basicLayout->addLayout(right, 1, 1);
  // The sides share the width by these stretches, not by what a question shows: a spoken-only
  // question, with no texts, would otherwise narrow the left side under the learner's pointer.
  basicLayout->setColumnStretch(0, 1);
  basicLayout->setColumnStretch(1, 1);
  // Likewise the parts a question or mode shows or hides keep their room, so the entry and the
  // choices stay where they are from one question to the next.
  std::vector<QWidget*> steady{playQuestion_, answer_, clearAnswer_, putter_, check_};
  steady.insert(steady.end(), choiceRows_.begin(), choiceRows_.end());
  steady.insert(steady.end(), choicePlay_.begin(), choicePlay_.end());
  for (QWidget* part : steady) screenfit::keepRoomWhenHidden(part);

  // What the opening found, shown now.
  lan_->setChecked(opening_.instructionTicked);
  learnName_->setText(opening_.learnName);
  // The learn-language pane opens shown, whatever the box shows; the box switches from then on.
  instructionLearn_->setVisible(true);
  instructionHome_->setVisible(false);
  haveQuestions_->setText(QString::number(build_.usable));
}

// Must run before any widget of the Basic or Tests page is used, which startMode ensures.
// makeBasicPage comes first because the rest hangs onto its widgets: the test area, the message
// line and the left layout.
void Hybrido_Stu::makeHiddenParts() {
  makeBasicPage();
  // The Basic page's texts and pictures, shown from the first mode on.
  instructionLearn_->setStoredText(instructionTexts_[0]);
  instructionHome_->setStoredText(instructionTexts_[1]);
  showHeaderMedia();
  // The answers are the list's internal column, out of sight (and out of a reader's hearing).
  questionList_->setModel(questionModel_);
  // The widths are set after the model, since a view without a model has no columns to size. The
  // selection model connected next also exists only once setModel has been called.
  questionList_->setColumnWidth(0, 40);
  questionList_->setColumnWidth(1, 260);
  connect(questionList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) { selectQuestion(now.row()); });
  // The first load of the list. While these parts were missing, buildModeList skipped its own
  // reload, and startMode needs the rows as soon as this method returns.
  reloadQuestions();

  // The test area, below the question list.
  auto* testLayout = new QVBoxLayout(testArea_);
  testLayout->setContentsMargins(0, 0, 0, 0);
  auto* testHead = new QHBoxLayout;
  qNumber_ = named(testArea_, QStringLiteral("QNUMBER"));
  questionIs_ = named(testArea_, QStringLiteral("QUESTIONIS"));
  auto* back = button(testArea_, QStringLiteral("BUTTONBACK"), QStringLiteral("<"), QStringLiteral("Previous question"));
  auto* forward = button(testArea_, QStringLiteral("BUTTONFORWARD"), QStringLiteral(">"), QStringLiteral("Next question"));
  testHead->addWidget(qNumber_);
  testHead->addWidget(questionIs_, 1);
  testHead->addWidget(back);
  testHead->addWidget(forward);
  testLayout->addLayout(testHead);
  testList_ = table(testArea_, QStringLiteral("PICKTESTLIST"),
                    {QStringLiteral("NO"), QStringLiteral("Question Is"), QStringLiteral("GetNO")});
  testList_->setMinimumHeight(90);
  testLayout->addWidget(testList_);
  // Listens to clicks and not to changes of the current cell, because showTestEntry moves the
  // current cell itself and would otherwise call itself again. Only the exercise test lets the
  // learner choose the next question.
  connect(testList_, &QTableWidget::cellClicked, this, [this](int row) {
    if (mode_ == QLatin1Char('X')) showTestEntry(row);
  });
  // currentTest_ is a 0-based index into build_.tests. At the first entry, and at -1 after the end
  // of a test, the button does nothing.
  connect(back, &QPushButton::clicked, this, [this] {
    if (mode_ == QLatin1Char('X') && currentTest_ > 0) showTestEntry(currentTest_ - 1);
  });
  connect(forward, &QPushButton::clicked, this, [this] {
    if (mode_ == QLatin1Char('X') && currentTest_ + 1 < int(build_.tests.size())) showTestEntry(currentTest_ + 1);
  });

  // The result list, below the message line.
  QWidget* basic = testArea_->parentWidget();
  resultList_ = table(basic, QStringLiteral("LIST2"),
                      {QStringLiteral("R"), QStringLiteral("NO"), QStringLiteral("Question"),
                       QStringLiteral("Correct Answer"), QStringLiteral("Your Answer")});
  resultList_->setMinimumHeight(90);
  resultList_->hide();
  // Inserted by position, directly behind the message line, because the bottom row with the time
  // and the Quit button is already in the layout and must stay last.
  basicLeft_->insertWidget(basicLeft_->indexOf(message1_) + 1, resultList_);

  // The Tab key walks them where they stand, as if they had been made with the rest of the page.
  QWidget::setTabOrder(questionList_, back);
  QWidget::setTabOrder(back, forward);
  QWidget::setTabOrder(forward, testList_);
  QWidget::setTabOrder(playCorrect_, resultList_);

  // Tests: made last, so it comes last in the Tab order as before.
  auto* testsLayout = new QVBoxLayout(testsPage_);
  auto* scoreRow = new QHBoxLayout;
  scoreIs_ = named(testsPage_, QStringLiteral("SCOREIS"), QStringLiteral("0"));
  scoreIs_->setFont(showType_->font());
  outOfLabel_ = named(testsPage_, QStringLiteral("OUTOF"), QStringLiteral("0"));
  outOfLabel_->setFont(showType_->font());
  scoreRow->addWidget(scoreIs_);
  scoreRow->addWidget(new QLabel(QStringLiteral("/"), testsPage_));
  scoreRow->addWidget(outOfLabel_);
  scoreRow->addStretch(1);
  testsLayout->addLayout(scoreRow);
  resultShow_ = table(testsPage_, QStringLiteral("LISTRESULTSHOW"),
                      {QStringLiteral("R"), QStringLiteral("NO"), QStringLiteral("Question"),
                       QStringLiteral("Correct Answer"), QStringLiteral("Your Answer")});
  testsLayout->addWidget(resultShow_, 1);
  auto* quitTests = button(testsPage_, QStringLiteral("BQUITPREVIEW:2"), QStringLiteral("&Quit"),
                           QStringLiteral("Keep the score and go back to the choice"));
  testsLayout->addWidget(quitTests, 0, Qt::AlignRight);
  // The only call that passes true: the score is written when the learner leaves the finished test
  // and not when the test ends.
  connect(quitTests, &QPushButton::clicked, this, [this] { quitToIntro(true); });
  // Laid out at once: the window's content settles (and scrolls, on a screen too small for it)
  // before the learner answers, so no answer moves it.
  window::layOutBeforeFirstPaint();
}

// The header is read first, because both the instruction texts and buildModeList depend on it. The
// widgets for the learn name and the instructions do not exist yet, so these are kept in opening_
// and instructionTexts_ until the first mode.
void Hybrido_Stu::takeOpened() {
  readHeader();
  auto& h = dictionary::dict(context()).HEAD;
  // The box counts as ticked only for language 1: the learn-language pane shows then.
  opening_.instructionTicked = GLO.LanguageLearn.str().toInt() == 1;
  const QString learn = text::clipped(GLO.LanguageLearn.str());
  const QString home = text::clipped(GLO.LanguageHome.str());
  const int learnCode = learn.toInt();
  const int homeCode = home.toInt();
  // A language code is one digit from 1 to 8. It picks both the name and the matching
  // HEAD:INSTRUCTION field, so a value outside this range must not reach the field name.
  if (learn.size() == 1 && learnCode >= 1 && learnCode <= 8) {
    opening_.learnName = languageName(learnCode);
    instructionTexts_[0] = h.field(QStringLiteral("HEAD:INSTRUCTION%1").arg(learnCode)).str();
  } else {
    opening_.learnName = QStringLiteral("Learn???");
  }
  if (home.size() == 1 && homeCode >= 1 && homeCode <= 8)
    instructionTexts_[1] = h.field(QStringLiteral("HEAD:INSTRUCTION%1").arg(homeCode)).str();
  else
    opening_.learnName = QStringLiteral("Learn???");
  buildModeList();
  // Both pages stay hidden until a mode starts or a test ends, so the learner cannot reach the
  // Basic page by its tab before its controls exist.
  sheet_->setTabVisible(BasicTab, false);
  sheet_->setTabVisible(TestsTab, false);
  sheet_->setCurrentIndex(IntroTab);
  modeList_->setFocus();
  // Runs from now on even while the choice is shown; takeSecond lets those ticks pass without
  // counting them.
  ticker_->start();
  // The mode list, its heading and the hidden tabs asked for new layouts: laid out now, so the
  // first paint is of them and the tab sheet is not laid out and painted whole a second time.
  window::layOutBeforeFirstPaint();
}

int Hybrido_Stu::Kill() {
  // No second may tick into a window that is gone.
  if (ticker_) ticker_->stop();
  return WindowManager::Kill();
}

// Finds the record by setting its key field and fetching through HEADNOKEY. header_ is a copy for
// the rules: what is written to HEAD later, such as a new high score, appears in it only after the
// next call.
void Hybrido_Stu::readHeader() {
  auto& d = dictionary::dict(context());
  d.HEAD.field(QStringLiteral("HEAD:NUMBER")) = std::int64_t(GLO.ExerciseNumber);
  d.Access.ExerciseMasterHeader.fetch(d.HEAD.HEADNOKEY);
  const auto f = [&d](const char* name) { return int(d.HEAD.field(QLatin1String(name)).toInt()); };
  header_.totalQuestions = f("HEAD:TOTALQUESTIONS");
  header_.doAll = f("HEAD:DOALL");
  header_.onlyDo = f("HEAD:ONLYDO");
  header_.timeToDoExercise = f("HEAD:TIMETODOEXERCISE");
  header_.timeToDoMulti = f("HEAD:TIMETODOMULTI");
  header_.timeToDoMultiSound = f("HEAD:TIMETODOMULTISOUND");
  header_.timePerQuestionMulti = f("HEAD:TIMEPERQUESTIONMULTI");
  header_.timePerQuestionMultiSound = f("HEAD:TIMEPERQUESTIONMULTISOUND");
  header_.timeExerciseOver = f("HEAD:TIMEEXERCISEOVER");
  header_.highScore = f("HEAD:HIGHSCORE");
  header_.lastHighScore = f("HEAD:LASTHIGHSCORE");
  header_.highScoreMulti = f("HEAD:HIGHSCOREMULTI");
  header_.lastHighScoreMulti = f("HEAD:LASTHIGHSCOREMULTI");
  header_.highScoreMultiSound = f("HEAD:HIGHSCOREMULTISOUND");
  header_.lastHighScoreMultiSound = f("HEAD:LASTHIGHSCOREMULTISOUND");
}

// ---- Intro and the modes ------------------------------------------------------------------------

void Hybrido_Stu::buildModeList() {
  // rows, stored and qs grow together, so one index means the same question in all three and in
  // build_.active, which the rules return in the order given.
  auto& d = dictionary::dict(context());
  tables::FileManager& hyb = d.Access.Hybrid;
  std::vector<std::int64_t> rows, stored;
  std::vector<HybridQuestion> qs;
  hyb.setOrder(nullptr);
  while (hyb.next() == tables::Status::Ok) {
    rows.push_back(hyb.currentRow());
    stored.push_back(d.HYB.field(QStringLiteral("HYB:Active")).toInt());
    qs.push_back(questionOf(d.HYB));
  }
  // The namespace is needed: inside the class the plain name would find this method, which hides
  // the free function of the same name.
  build_ = grammar::buildModeList(qs, header_);
  // Only a row whose flag changes is fetched again, to be written: the rest were read above.
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::int64_t wanted = build_.active[i] ? 1 : 0;
    if (stored[i] == wanted || hyb.fetchRow(rows[i]) != tables::Status::Ok) continue;
    tables::FieldRef active = d.HYB.field(QStringLiteral("HYB:Active"));
    // Tested again after the fetch, since the record read now may differ from the one read in the
    // first loop. If it already holds the wanted value, the write is spared.
    if (active.toInt() != wanted) {
      active = wanted;
      hyb.tryUpdate();  // a failed write leaves the stored value; the list follows the file
    }
  }
  // The count of usable questions goes into the header as it is stored.
  d.HEAD.field(QStringLiteral("HEAD:NUMBER")) = std::int64_t(GLO.ExerciseNumber);
  // The record is fetched anew before the write, so just the count is changed and the other fields
  // go back as they are stored now.
  if (d.Access.ExerciseMasterHeader.fetch(d.HEAD.HEADNOKEY) == tables::Status::Ok) {
    tables::FieldRef total = d.HEAD.field(QStringLiteral("HEAD:TOTALQUESTIONS"));
    if (total.toInt() != build_.usable) {  // a count already stored is not written again
      total = std::int64_t(build_.usable);
      d.Access.ExerciseMasterHeader.tryUpdate();
    }
  }
  // The rows of the last run belong to a list of questions that has just been replaced.
  clearResults();
  if (haveQuestions_) haveQuestions_->setText(QString::number(build_.usable));
  if (hiddenPartsMade_.made()) reloadQuestions();  // else read when the list takes its model
  showModeList();
}

void Hybrido_Stu::showModeList() {
  // Filling the list and setting its current cell would send currentCellChanged and run
  // selectModeRow in between. The signals are held back and the method is called once at the end,
  // which also covers the case where the current row stays the same.
  const QSignalBlocker quiet(modeList_);
  modeList_->setRowCount(int(build_.modes.size()));
  for (int r = 0; r < int(build_.modes.size()); ++r) {
    const ModeRow& m = build_.modes[size_t(r)];
    const QStringList cells{m.name, QString::number(m.score), QString::number(m.oldScore), QString::number(m.maximum),
                            QString::number(m.time), QString::number(m.timePerQuestion)};
    for (int c = 0; c < cells.size(); ++c) modeList_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  modeList_->resizeColumnsToContents();
  if (!build_.modes.empty()) modeList_->setCurrentCell(0, 0);
  // Without any mode the row is -1, which sets mode_ to null and clears the name and the picture.
  // startMode then answers with its message.
  selectModeRow(build_.modes.empty() ? -1 : 0);
}

void Hybrido_Stu::selectModeRow(int row) {
  // The mode follows the current row at once, before "Do".
  mode_ = row >= 0 && row < int(build_.modes.size()) ? build_.modes[size_t(row)].letter : QChar();
  showType_->setText(row >= 0 ? modeName(mode_) : QString());
  const int look = lookIndex(mode_);
  modePicture_->setPixmap(look >= 0 ? picture(common::iconPath(QLatin1String(modeLooks[look].picture))) : QPixmap());
}

// A mode without a heading gives -1, which equals no index, so all headings are hidden.
void Hybrido_Stu::setHeading(QChar mode) {
  const int look = lookIndex(mode);
  for (int i = 0; i < int(headings_.size()); ++i) headings_[size_t(i)]->setVisible(i == look);
}

// Clears the traces of the last run, sets which parts the mode shows, opens the Basic page and
// only then loads a question. The visibility set here holds for the mode as a whole; loadQuestion
// refines it for the question through showAnswers, showChoiceRows and showSoundButtons, so it has
// to come later.
void Hybrido_Stu::startMode() {
  if (mode_.isNull()) {
    // No usable question: nothing to do, and the window stays.
    context().GlobalErrorStatus.message = QString();
    ErrorManager::instance().throwMessage(StopMessage, context().GlobalErrorStatus);
    return;
  }
  hiddenPartsMade_.ensure();  // the first mode makes what the choice does not show
  answer_->clear();
  clearResults();
  showScore();
  // The timer goes back to zero before showTimer reads it; otherwise the time of the last run
  // would stand until the first tick.
  timer_.reset();
  showTimer();
  timeUp_->hide();
  warningLight_->hide();
  warningCount_->hide();
  smile_->hide();
  sad_->hide();
  const char m = mode_.toLatin1();
  const bool practice = m == 'P' || m == 'E' || m == 'M';
  // Replaces the choice tests' list for this run only. On the way back quitToIntro calls
  // buildModeList, which makes both lists afresh, so a later multi-choice test does not inherit
  // this one.
  if (m == 'X') {
    // The typed test asks only what a typed answer can match.
    build_.tests = build_.typedTests;
    build_.outOf = build_.typedOutOf;
  }
  setHeading(mode_);
  const bool entry = m == 'E' || m == 'X';
  answer_->setVisible(entry || m == 'M');
  clearAnswer_->setVisible(entry || m == 'M');
  check_->setVisible(entry || m == 'M' || m == 'T');
  putter_->setVisible(entry || m == 'M' || m == 'T' || m == 'S');
  // No row is shown before the slots of the new question are known; showChoiceRows brings back
  // those it needs.
  for (QWidget* r : choiceRows_) r->hide();
  correctAnswer_->setVisible(m == 'P');
  playCorrect_->hide();
  questionList_->setVisible(practice);
  questionShow_->setVisible(practice);
  testArea_->setVisible(m == 'X');
  resultList_->setVisible(!practice);
  flashQuestion_->setVisible(m == 'T');
  getNext_->setVisible(m == 'T' || m == 'S');
  media_->setVisible(true);
  score_ = 0;
  // Shown again because score_ is zero only now and, in the exercise test, the out-of count has
  // been replaced since the first call.
  showScore();
  // The page must be in front before a question is loaded: selectQuestion asks
  // answer_->isVisible(), which is false for a widget on a page that is not showing, and would
  // leave the field without the focus.
  sheet_->setTabVisible(BasicTab, true);
  sheet_->setTabVisible(TestsTab, false);
  sheet_->setCurrentIndex(BasicTab);
  if (practice) {
    if (questions_->rows().empty()) return;
    // Without a current row the index is -1 and the first question is taken; otherwise practice
    // goes on at the row left last.
    const int at = std::max(0, questionList_->currentIndex().row());
    // Called directly, because selectRow reports nothing when the row is already the current one,
    // and the question would then not be set up for the new mode.
    selectQuestion(at);
    questionList_->selectRow(at);
    answer_->setFocus();
    return;
  }
  // A test with nothing in it ends before it begins: 0 out of its count.
  if (build_.tests.empty()) {
    endTest();
    return;
  }
  // Filled for all three tests, although only the exercise test shows it. Row r always stands for
  // build_.tests[r], and checkAnswer removes both together to keep it so.
  testList_->setRowCount(int(build_.tests.size()));
  for (int r = 0; r < int(build_.tests.size()); ++r) {
    const TestEntry& e = build_.tests[size_t(r)];
    const QStringList cells{QString::number(e.position), e.question, QString::number(e.number)};
    for (int c = 0; c < cells.size(); ++c) testList_->setItem(r, c, new QTableWidgetItem(cells[c]));
    // The right answers ride with the row, never as columns: a reader reads out every column a
    // table has, hidden or not, and would tell the learner the answer.
    testList_->item(r, 0)->setData(Hybrido_Stu::RightAnswersRole, QStringList{e.correct1, e.correct2});
  }
  // The typed test starts with the first entry and lets the learner move about; the two choice
  // tests draw each question at random.
  if (m == 'X') startExerciseTest();
  else nextTestQuestion();
}

// The common way back to the choice. The header is read again after the score has been written,
// and the mode list is built from that, so the new best score shows at once and the next test gets
// a fresh random cut.
void Hybrido_Stu::quitToIntro(bool keepHighScore) {
  auto& d = dictionary::dict(context());
  // This has to come before buildModeList, which selects the first mode again and so overwrites
  // mode_; afterwards it could no longer tell which test the score belongs to.
  if (keepHighScore && keepsHighScore(mode_)) {
    d.HEAD.field(QStringLiteral("HEAD:NUMBER")) = std::int64_t(GLO.ExerciseNumber);
    if (d.Access.ExerciseMasterHeader.fetch(d.HEAD.HEADNOKEY) == tables::Status::Ok) {
      // Each test has its own pair of fields for the best and the previous best. The last branch
      // is the sound test, since keepsHighScore lets only X, T and S through.
      const char* best = mode_ == QLatin1Char('X') ? "HEAD:HIGHSCORE" : mode_ == QLatin1Char('T') ? "HEAD:HIGHSCOREMULTI" : "HEAD:HIGHSCOREMULTISOUND";
      const char* previous = mode_ == QLatin1Char('X') ? "HEAD:LASTHIGHSCORE"
                             : mode_ == QLatin1Char('T') ? "HEAD:LASTHIGHSCOREMULTI"
                                                         : "HEAD:LASTHIGHSCOREMULTISOUND";
      // Works on the values fetched just now, not on header_. A score that is no better gives the
      // same pair back, and the write changes nothing.
      const HighScore now = updatedHighScore(
          {int(d.HEAD.field(QLatin1String(best)).toInt()), int(d.HEAD.field(QLatin1String(previous)).toInt())}, score_);
      d.HEAD.field(QLatin1String(best)) = std::int64_t(now.best);
      d.HEAD.field(QLatin1String(previous)) = std::int64_t(now.previous);
      d.Access.ExerciseMasterHeader.tryUpdate();
    }
  }
  drawing_->clear();
  readHeader();
  buildModeList();
  sheet_->setTabVisible(BasicTab, false);
  sheet_->setTabVisible(TestsTab, false);
  sheet_->setCurrentIndex(IntroTab);
}

// ---- Questions ----------------------------------------------------------------------------------

void Hybrido_Stu::reloadQuestions() {
  // Loading replaces the rows under the view, so it stands between the two reset calls. They tell
  // the view to drop its old indexes before and to read the rows anew after.
  questionModel_->beginReset();
  questions_->load();
  questionModel_->endReset();
}

// Reached from a change of the list's current row and from startMode. A reset or an empty list can
// report row -1, which ends here.
void Hybrido_Stu::selectQuestion(int index) {
  if (index < 0 || index >= int(questions_->rows().size())) return;
  // Fetching by list index puts the record into HYB, from which the question number is taken.
  // loadQuestion then finds it by that number, so practice and tests share one way of showing a
  // question.
  if (!questions_->fetch(index)) return;
  smile_->hide();
  sad_->hide();
  answer_->clear();
  GLO.Message1 = QString();
  message1_->clear();
  loadQuestion(int(dictionary::dict(context()).HYB.field(QStringLiteral("HYB:NUMBER")).toInt()));
  // A hidden field must not be focused: in the preview, or for a question without a written
  // answer, the keyboard stays where it is.
  if (answer_->isVisible()) answer_->setFocus();
}

// The one place where a question comes onto the page, for practice and tests alike. It leaves the
// record in HYB, and later steps depend on that: checkAnswer judges by it, and the pictures and
// sound buttons read it.
void Hybrido_Stu::loadQuestion(int number) {
  auto& d = dictionary::dict(context());
  answer_->clear();
  smile_->hide();
  sad_->hide();
  d.HYB.field(QStringLiteral("HYB:NUMBER")) = std::int64_t(number);
  // If the record is not found, currentNumber_, slots_ and the shown texts keep their values, so
  // they still belong together.
  if (d.Access.Hybrid.fetch(d.HYB.NUMBERKEY) != tables::Status::Ok) return;
  // playSound builds its file names from this number, so it changes together with the question on
  // the page.
  currentNumber_ = number;
  const HybridQuestion q = questionOf(d.HYB);
  questionShow_->setText(q.questionShow);
  flashQuestion_->setText(q.questionShow);
  number_->setText(QString::number(number));
  correctAnswer_->setText(q.correct1);
  // Laid out anew on each call, so the right answer can stand in another row when the same
  // question comes back. The rows are filled only after this, as they show and play what slots_
  // holds.
  slots_ = layOutSlots(q);
  showChoiceRows();
  showAnswers();
  showQuestion();
  showSoundButtons();
}

void Hybrido_Stu::showChoiceRows() {
  const char m = mode_.toLatin1();
  // One answer alone is no choice, so a question with fewer than two shows no rows even in a
  // choice mode.
  const bool choices = (m == 'M' || m == 'T' || m == 'S') && slots_.choices >= 2;
  for (int k = 0; k < 4; ++k) {
    const bool shown = choices && k < slots_.choices;
    choiceRows_[size_t(k)]->setVisible(shown);
    // A hidden row is also emptied, so no answer of the question before stays behind in its label.
    choiceTexts_[size_t(k)]->setText(shown ? slots_.choice[size_t(k)].text : QString());
    // The learner only hears the choices of the sound test.
    choiceTexts_[size_t(k)]->setVisible(m != 'S');
    // Each play button speaks the answer its slot holds.
    choicePlay_[size_t(k)]->setVisible(m != 'T' && slots_.choice[size_t(k)].sound);
  }
}

void Hybrido_Stu::showAnswers() {
  auto& d = dictionary::dict(context());
  const bool written = !d.HYB.field(QStringLiteral("HYB:ANSWERCORRECT1")).str().trimmed().isEmpty();
  const bool spoken = d.HYB.field(QStringLiteral("HYB:ANSWEROK1SOUNDON")).toInt() == 1;
  // Both are hidden first, whatever the mode: after a wrong answer checkAnswer shows them, and
  // without this the solution would stay up for the next question.
  correctAnswer_->hide();
  playCorrect_->hide();
  switch (mode_.toLatin1()) {
    case 'P':
      correctAnswer_->show();
      playCorrect_->setVisible(spoken);
      break;
    case 'E':
    case 'M':
    case 'X':
      // A question whose right answer is only spoken cannot be answered by typing, so the field
      // and its Clear button go away and the learner picks a row instead.
      answer_->setVisible(written);
      clearAnswer_->setVisible(written);
      if (written) answer_->setFocus();
      break;
    case 'S':
      putter_->hide();
      media_->show();
      setHeading(QLatin1Char('S'));
      break;
    default: break;
  }
}

// A button is offered only where the record says that a recording exists. The four flags belong to
// the pictures and the fifth to the question's own text.
void Hybrido_Stu::showSoundButtons() {
  auto& r = dictionary::dict(context()).HYB;
  for (int n = 0; n < 4; ++n)
    pictureSounds_[size_t(n)]->setVisible(r.field(QStringLiteral("HYB:QUESTIONSOUND%1").arg(n + 1)).toInt() == 1);
  playQuestion_->setVisible(r.field(QStringLiteral("HYB:QUESTIONSHOWSOUNDON")).toInt() == 1);
}

void Hybrido_Stu::showQuestionPictures() {
  auto& r = dictionary::dict(context()).HYB;
  for (int n = 0; n < 4; ++n) {
    const QPixmap p = picture(dataPath(r.field(QStringLiteral("HYB:QUESTIONIMAGE%1").arg(n + 1)).str()));
    // Cleared when there is nothing to load, or the picture of the question before would remain in
    // the box.
    if (p.isNull()) pictures_[size_t(n)]->clear();
    else pictures_[size_t(n)]->setPixmap(p.scaled(pictures_[size_t(n)]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
}

// Chooses by the lesson type and the header's image flag what to paint on the canvas, and sets the
// globals that View_ImageLarge reads. Type 1 without a header image is the full case with the
// question's own pictures; type 1 with one paints nothing, as the OneImage page shows it.
void Hybrido_Stu::showQuestion() {
  auto& d = dictionary::dict(context());
  const auto& h = d.HEAD;
  auto& r = d.HYB;
  drawing_->clear();
  const int lessonType = int(const_cast<dictionary::ExerciseMasterHeaderRecord&>(h).field(QStringLiteral("HEAD:LESSONTYPE")).toInt());
  const bool headImage = const_cast<dictionary::ExerciseMasterHeaderRecord&>(h).field(QStringLiteral("HEAD:USEHEADIMAGE")).toInt() != 0;
  const QString headPicture = dataPath(h.IMAGEIS.str());
  QPixmap canvas(760, 280);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  // Scales the picture into its box without distorting it and places it at the top left corner, so
  // a picture of another shape leaves room at the right or below. One that cannot be loaded leaves
  // its place empty.
  const auto draw = [&](const QString& path, QRect box) {
    const QPixmap p = picture(path);
    if (p.isNull()) return;
    const QPixmap s = p.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(box.topLeft(), s);
  };
  if (lessonType != 1) {
    plus_->setVisible(lessonType == 4 && r.field(QStringLiteral("HYB:IMAGEPLUS")).toInt() == 1);
    if (lessonType == 4 && headImage) {
      const bool upright = text::clipped(const_cast<dictionary::ExerciseMasterHeaderRecord&>(h).field(QStringLiteral("HEAD:IMAGEDISPLAY")).str()) == QLatin1String("R");
      draw(headPicture, upright ? QRect(0, 0, 223, 225) : QRect(0, 0, 223, 155));
      // One global gets the path and the other is emptied. View_ImageLarge takes ImageFile first,
      // so an old path left there would hide an upright picture.
      GLO.ImageFile = upright ? QString() : headPicture;
      GLO.ImageFilePortrait = upright ? headPicture : QString();
    }
  } else if (headImage) {
    plus_->hide();
    GLO.ImageFile = headPicture;
    GLO.ImageFilePortrait = QString();
  } else {
    plus_->setVisible(r.field(QStringLiteral("HYB:IMAGEPLUS")).toInt() == 1);
    showQuestionPictures();
    std::array<QString, 4> stored;
    std::array<bool, 4> upright{};
    for (int n = 1; n <= 4; ++n) {
      stored[size_t(n - 1)] = r.field(QStringLiteral("HYB:QUESTIONIMAGE%1").arg(n)).str();
      upright[size_t(n - 1)] = r.field(QStringLiteral("HYB:PORTRAIT%1").arg(n)).toInt() == 1;
    }
    const std::vector<DrawnPicture> shown = questionDrawing(stored, upright);
    // The box comes from the place among the filled pictures, the path from the stored slot. If
    // only pictures 2 and 4 are filled, they are drawn side by side, but picture still says 2 and
    // 4, hence the minus one.
    for (const DrawnPicture& p : shown) draw(dataPath(stored[size_t(p.picture - 1)]), p.box);
    if (shown.size() == 1) {
      const QString path = dataPath(stored[size_t(shown[0].picture - 1)]);
      GLO.ImageFile = shown[0].upright ? QString() : path;
      GLO.ImageFilePortrait = shown[0].upright ? path : QString();
    }
  }
  // The painter must let go of the canvas before the canvas is handed to the label as a finished
  // picture.
  painter.end();
  drawing_->setPixmap(canvas);
}

// ---- Checking and the tests ---------------------------------------------------------------------

void Hybrido_Stu::addResult(bool right, int number, const QString& question, const QString& correct,
                            const QString& answer) {
  // results_ keeps the texts in full. The same row goes into the list on the Basic page and the
  // one on the Tests page, so the Tests page needs no filling when the test ends.
  results_.push_back(ResultRow{right, number, question, correct, answer});
  for (QTableWidget* list : {resultList_, resultShow_}) {
    const int row = list->rowCount();
    list->insertRow(row);
    // Only the display is cut.
    const QStringList cells{right ? QStringLiteral("1") : QStringLiteral("0"), QString::number(number),
                            text::truncated(question, 100), text::truncated(correct, 100), text::truncated(answer, 100)};
    for (int c = 0; c < cells.size(); ++c) list->setItem(row, c, new QTableWidgetItem(cells[c]));
  }
  // In a test the next question hides both faces again at once; the learner sees the verdict
  // during the repaints that checkAnswer makes in between.
  smile_->setVisible(right);
  sad_->setVisible(!right);
  if (right) ++score_;
  showScore();
}

// Judges an answer and records it through addResult. In practice the question stays and a wrong
// answer brings up the solution; in a test the entry is used up, right or wrong, and the next one
// is loaded or the test ends. Called from a Select button, answer refers to a text inside slots_,
// so it must not be read after another question has been loaded.
void Hybrido_Stu::checkAnswer(const QString& answer, int pickedSlot) {
  auto& d = dictionary::dict(context());
  const char m = mode_.toLatin1();
  // HYB still holds the question that loadQuestion fetched. In practice it supplies the right
  // answers; in a test it only tells whether the question is spoken-only, and the texts come from
  // the test entry.
  const HybridQuestion q = questionOf(d.HYB);
  // A spoken-only question is judged by the slot the learner picked.
  const bool bySlot = pickedSlot > 0 && isSoundOnly(q);
  if (m == 'P' || m == 'E' || m == 'M') {
    if (questions_->rows().empty()) return;
    const bool right = bySlot ? pickedSlot == slots_.correctSlot : isRightAnswer(answer, q.correct1, q.correct2);
    // The question stays open, so another try adds another row, and each right one raises the
    // count.
    addResult(right, q.number, q.questionShow, q.correct1, answer);
    if (!right) {
      correctAnswer_->show();
      playCorrect_->setVisible(q.correct1Sound);
    }
    return;
  }
  if (m != 'X' && m != 'T' && m != 'S') return;
  // After the end of a test currentTest_ is -1, so a late click or Enter is not judged again.
  if (currentTest_ < 0 || currentTest_ >= int(build_.tests.size())) return;
  // A copy, because the entry is erased below and a reference into the vector would then point to
  // the entry after it.
  const TestEntry e = build_.tests[size_t(currentTest_)];
  const bool right = bySlot ? pickedSlot == slots_.correctSlot : isRightAnswer(answer, e.correct1, e.correct2);
  addResult(right, e.number, e.question, e.correct1, answer);
  build_.tests.erase(build_.tests.begin() + currentTest_);
  // Follows the erase above, so that row numbers and indexes into build_.tests stay the same.
  testList_->removeRow(currentTest_);
  // The pause after an answer: the window redrawn as often as the header asks.
  const int pause = std::clamp(int(d.HEAD.field(QStringLiteral("HEAD:DELAYTIME")).toInt()), 0, 50);
  // repaint() paints at once, whereas update() would merge all requests into one later painting
  // and make no pause. The clamp turns a stored 200 into 50 and a negative value into none.
  for (int i = 0; i < pause; ++i) window()->repaint();
  answer_->clear();
  if (build_.tests.empty()) {
    endTest();
    return;
  }
  // The erased entry's successor has moved to the same index, so staying there means going on.
  // After the last of five entries, index 4, four are left and the index falls to 3, the new last
  // one.
  if (m == 'X') showTestEntry(std::min(currentTest_, int(build_.tests.size()) - 1));
  else nextTestQuestion();
}

void Hybrido_Stu::startExerciseTest() {
  answer_->clear();
  sheet_->setCurrentIndex(BasicTab);
  showTestEntry(0);
}

void Hybrido_Stu::showTestEntry(int index) {
  if (index < 0 || index >= int(build_.tests.size())) return;
  // Keeps the index, the marked row and the loaded question in step; checkAnswer takes the entry
  // to judge from this index alone.
  currentTest_ = index;
  testList_->setCurrentCell(index, 0);
  const TestEntry& e = build_.tests[size_t(index)];
  questionIs_->setText(e.question);
  // The position was given when the list was cut and does not change, so entry 4 is still called 4
  // after those before it have been answered and it has moved up in the list.
  qNumber_->setText(QString::number(e.position));
  loadQuestion(e.number);
}

void Hybrido_Stu::nextTestQuestion() {
  if (build_.tests.empty()) return;
  answer_->clear();
  // The random number runs from 1 to the size, hence the minus one. The current entry takes part
  // in the draw, so with several left the same question can come twice in a row, and with one left
  // it always does.
  currentTest_ = randomBetween(1, int(build_.tests.size())) - 1;
  testList_->setCurrentCell(currentTest_, 0);
  loadQuestion(build_.tests[size_t(currentTest_)].number);
}

void Hybrido_Stu::endTest() {
  // Marks that no question is open. A test can end in three ways, with its last answer, with its
  // time, or at the start when it has no entries, and each of them comes through here.
  currentTest_ = -1;
  showScore();
  // The Tests page is shown and selected before the Basic page is hidden, as hiding the current
  // page would make the tab sheet choose another one by itself.
  sheet_->setTabVisible(TestsTab, true);
  sheet_->setCurrentIndex(TestsTab);
  sheet_->setTabVisible(BasicTab, false);
  drawing_->clear();
}

void Hybrido_Stu::clearResults() {
  results_.clear();
  if (!hiddenPartsMade_.made()) return;  // nothing in them yet
  resultList_->setRowCount(0);
  resultShow_->setRowCount(0);
}

// The labels are made with the hidden parts, so this may be called only after startMode has
// ensured them.
void Hybrido_Stu::showScore() {
  scoreIs_->setText(QString::number(score_));
  outOfLabel_->setText(QString::number(build_.outOf));
}

// ---- Timer --------------------------------------------------------------------------------------

void Hybrido_Stu::takeSecond() {
  // Time spent at the choice does not count. The test also protects the lines below: the time
  // labels exist only after the first mode, and before that the Intro page is the current one.
  if (sheet_->currentIndex() != BasicTab && sheet_->currentIndex() != TestsTab) return;
  const TimerTick t = timer_.tick(mode_, header_);
  showTimer();
  if (t.timeUp) {
    timeUp_->show();
    warningLight_->hide();
    beep();  // the system's information sound
  }
  // The light starts with Dot03, which is also what a freshly reset blink state means. In a test
  // the same tick already blinks, so the light changes to Dot02 before it is painted; in practice
  // that happens one second later.
  if (t.warningStarts) {
    warningLight_->setPixmap(picture(common::iconPath(QStringLiteral("Dot03.ico"))));
    warningLight_->show();
    warningCount_->show();
  }
  if (t.blink)
    warningLight_->setPixmap(picture(common::iconPath(timer_.blinkState() ? QStringLiteral("Dot02.ico") : QStringLiteral("Dot03.ico"))));
  warningCount_->setText(QString::number(timer_.warningCount()));
  // The clock goes on while the Tests page is open. Checking the page keeps a test that was
  // already finished by its last answer from being ended again when its limit passes.
  if (t.endTest && sheet_->currentIndex() == BasicTab) {
    callPaused(QLatin1String(common::procedure::ShowNoTime));
    endTest();
  }
}

void Hybrido_Stu::showTimer() {
  // A limit of 125 seconds shows as 2 and 5, without a leading zero. A mode without a limit, such
  // as the preview, shows 0 and 0.
  const int limit = timeLimitOf(mode_, header_);
  minutesHas_->setText(QString::number(limit / 60));
  secondsHas_->setText(QString::number(limit % 60));
  minutesDone_->setText(QString::number(timer_.elapsed() / 60));
  secondsDone_->setText(QString::number(timer_.elapsed() % 60));
}

// Holds the clock while another window is open, so looking at a large picture costs the learner no
// test time. It starts again only if it was running before and this window still exists after the
// call.
int Hybrido_Stu::callPaused(const QString& procedure) {
  const bool running = ticker_->isActive();
  ticker_->stop();
  const int answer = procedures::call(context(), procedure);
  if (running && window()) ticker_->start();
  return answer;
}

// ---- Media --------------------------------------------------------------------------------------

void Hybrido_Stu::playSound(QChar letter) {
  GLO.SoundFile = exerciseSoundName(letter, GLO.HeadNumber, GLO.ExerciseNumber, GLO.LanguageLearn.str(), currentNumber_);
  common::PlaySound(GLO.SoundFile.str(), window());
}

// Fills one global and empties the other, as View_ImageLarge reads them both. A missing picture
// opens no window.
void Hybrido_Stu::openLargePicture(const QString& programPath, bool portrait) {
  if (programPath.isEmpty()) return;
  GLO.ImageFile = portrait ? QString() : programPath;
  GLO.ImageFilePortrait = portrait ? programPath : QString();
  callPaused(QLatin1String(common::procedure::View_ImageLarge));
}

// Depends only on the exercise and not on the question, so it runs once, when the hidden parts are
// made. The picture labels already have their fixed sizes then, which the scaling below uses.
void Hybrido_Stu::showHeaderMedia() {
  auto& h = dictionary::dict(context()).HEAD;
  const int lessonType = int(h.field(QStringLiteral("HEAD:LESSONTYPE")).toInt());
  const bool headImage = h.field(QStringLiteral("HEAD:USEHEADIMAGE")).toInt() == 1;
  const QString headPicture = dataPath(h.IMAGEIS.str());
  const QPixmap p = picture(headPicture);
  const auto show = [&p](QLabel* l, bool on) {
    l->setVisible(on);
    if (on && !p.isNull()) l->setPixmap(p.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  };
  show(oneImage_, !headPicture.isEmpty() && lessonType != 0 && headImage);
  show(comprePicture_, !headPicture.isEmpty() && (lessonType != 4 || headImage));
  // "R" shows the text, "H" lets the learner hear it and "B" does both. The speed buttons belong
  // to the hearing and appear only with the Play button.
  const QString soundText = text::clipped(h.field(QStringLiteral("HEAD:COMPREHENSIONSOUNDTEXT")).str());
  comprehension_->setStoredText(h.field(QStringLiteral("HEAD:COMPREHENSIONTEXT")).str());
  comprehension_->setVisible(soundText == QLatin1String("R") || soundText == QLatin1String("B"));
  const bool hear = soundText == QLatin1String("H") || soundText == QLatin1String("B");
  playCompre_->setVisible(hear);
  speedNormal_->setVisible(hear);
  speedSlow_->setVisible(hear);
  int tab = -1;
  // Type 1 chooses between the header's single image and the question's own pictures, type 4 takes
  // the comprehension page, and types 5 to 7 the video page.
  switch (lessonType) {
    case 1: tab = headImage ? OneImageTab : MmTab; break;
    case 4: tab = CompreTab; break;
    case 5:
    case 6:
    case 7: tab = VideoTab; break;
    default: break;
  }
  // Leaves one page visible, so the learner sees only the medium of this lesson. For the other
  // lesson types tab stays -1 and the sheet is left as it was made.
  if (tab >= 0) {
    for (int i = 0; i < media_->count(); ++i) media_->setTabVisible(i, i == tab);
    media_->setCurrentIndex(tab);
  }
}

void Hybrido_Stu::playComprehension() {
  auto& h = dictionary::dict(context()).HEAD;
  const QString use = text::clipped(h.field(QStringLiteral("HEAD:USESOUND")).str());
  // A recording is stored without its ending, and the speed picks the file: "Story" becomes
  // "Story.wav" or, slowly, "Storys.wav". An imported sound has only one file, so its stored name
  // is used whole and the speed has no effect.
  if (use == QLatin1String("R"))
    GLO.SoundFile = dataPath(h.SOUNDRECORD.str()) + (speedSlow_->isChecked() ? QStringLiteral("s.wav") : QStringLiteral(".wav"));
  else if (use == QLatin1String("I"))
    GLO.SoundFile = dataPath(h.SOUNDIMPORT.str());
  common::PlaySound(GLO.SoundFile.str(), window());
}

void Hybrido_Stu::playVideo() {
  auto& h = dictionary::dict(context()).HEAD;
  const int lessonType = int(h.field(QStringLiteral("HEAD:LESSONTYPE")).toInt());
  // The same pause as in callPaused: the clock is stopped so that the time spent in the outside
  // program is not counted against the learner.
  const bool running = ticker_->isActive();
  ticker_->stop();
  // Type 5 hands the video to the movie runner with the data path in front. Type 6 passes its file
  // name as stored, without that path, and type 7 starts nothing here but only leaves the notes
  // file in a global.
  if (lessonType == 5)
    external::runAndWait(GLO.MovieRunner.str(), dataPath(h.VIDEOFILE.str()), window(), context().GlobalErrorStatus);
  else if (lessonType == 6)
    external::runAndWait(GLO.ProgramRunner.str(), text::clipped(h.PPOINTFILE.str()), window(), context().GlobalErrorStatus);
  else if (lessonType == 7)
    GLO.F_TeacherNotes = dataPath(h.FileNameNotes.str());
  if (running && window()) ticker_->start();
}

// Must run before the window is opened by its name and before startMode throws StopMessage. The
// window is given as a maker and not as an object, so each call builds a new one with its own
// timer and lists.
void registerHybrido_Stu() {
  ErrorManager::instance().define(Hybrido_Stu::StopMessage, QStringLiteral("Stop"),
                                  QStringLiteral("There is nothing to do here: this exercise has no usable question."),
                                  LevelNotify);
  procedures::define(QLatin1String(Hybrido_Stu::Procedure),
                     [](Context& context) { return std::make_unique<Hybrido_Stu>(context); });
}

}  // namespace lexo::grammar
