// The vocabulary trainer window.
//
// What must stay true: the rows are built from one description per family, so row n always owns
// the n-th control of each family; a mode is applied from its row of the modes table only.  The
// answer entries take at most 40 characters, as the words they are checked against.
#include "LexoTutor_Student_New.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "common/PlaySound.h"
#include "common/RecordSound.h"
#include "RulesPage.h"
#include "common/SpecialLetters.h"
#include "common/MediaNames.h"
#include "dictionary/Dictionary.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/LabelPicture.h"
#include "platform/window/Theme.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "common/TextTranslation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lexo::vocabulary {

using dictionary::GLO;
// The shared services this window is built from: sounds, recordings, special letters, media names.
using namespace common;

namespace {

constexpr int RowHeight = 46;
constexpr int PictureSize = 42;
// The answer copy's greatest height, the clear button's and the marks' widths.
constexpr int CopyHeight = 16;
constexpr int ClearWidth = 22;
constexpr int MarkWidth = 24;
constexpr QSize TalkButton(30, RowHeight - 8);

// A click area over a row's picture.
class ClickRegion : public QWidget {
 public:
  ClickRegion(const QString& name, std::function<void()> clicked, QWidget* parent)
      : QWidget(parent), clicked_(std::move(clicked)) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) clicked_();
  }

 private:
  std::function<void()> clicked_;
};

// An installation picture of the data tree's "\Icons\" folder.
QPixmap iconPicture(const char* file) { return loadPicture(iconPath(QLatin1String(file))); }

QIcon iconOf(const char* file) { return QIcon(iconPicture(file)); }

QPushButton* iconButton(const QString& name, const QIcon& i, const QString& fallback, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  if (i.isNull()) b->setText(fallback);
  else b->setIcon(i);
  b->setToolTip(tip);
  // The row buttons are for the mouse: Tab goes from answer to answer, and a Space typed after
  // an answer never presses a button.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A row picture as its label shows it, scaled once to the label's size and kept.  A photo of a
// word is several times the thumbnail's size: it is decoded near that size, not whole.
QPixmap rowPicture(const QString& programPath, const QLabel* label) {
  if (text::clipped(programPath).isEmpty()) return {};
  const paths::Resolved resolved = paths::resolve(programPath);
  return resolved.ok() ? window::pictureScaledFor(label, resolved.localPath, window::Decoding::NearSize) : QPixmap();
}

QLineEdit* entry(const QString& name, bool readOnly, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(readOnly);
  e->setMaxLength(TrainerWordWidth);
  if (readOnly) e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// The place of a control not made yet, laid out as the hidden control that keeps its place will
// be: with the layout's spacing before it (an empty spacer gets none).
class KeptPlace : public QSpacerItem {
 public:
  using QSpacerItem::QSpacerItem;
  bool isEmpty() const override { return false; }
};


QString letterOfRow(int row) { return QString(QChar(u'A' + row - 1)); }

}  // namespace

// The installation icons the rows share: each is looked up and read once per build, not once per row.
struct LexoTutor_Student_New::RowIcons {
  QIcon play = iconOf("SndPlay.ico");
  QIcon say = iconOf("StuSay.ico");
};

LexoTutor_Student_New::LexoTutor_Student_New(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}

void LexoTutor_Student_New::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Askews);
  addTable(d.Relate.MultiMessage);
}

QBoxLayout* LexoTutor_Student_New::buildAnswerCell(int number, QLineEdit* word) {
  Answer& a = answers_[size_t(number - 1)];
  // A layout of the row, not a widget of its own: the cell only places what the row holds.
  auto* v = new QVBoxLayout;
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(1);
  // The answer entry will lie over the word it is checked against, in the same place.
  a.over = new QGridLayout;
  a.over->setContentsMargins(0, 0, 0, 0);
  a.over->addWidget(screenfit::keepRoomWhenHidden(word), 0, 0);
  v->addLayout(a.over);
  // The copy of the answer goes under it, at most CopyHeight high; until it is made, a kept place
  // of its height keeps the word where it will stand.
  a.cell = v;
  a.copyPlace = new KeptPlace(0, CopyHeight, QSizePolicy::Minimum, QSizePolicy::Fixed);
  v->addItem(a.copyPlace);
  return v;
}

void LexoTutor_Student_New::makeAnswers() {
  QFont small;
  for (int number = 1; number <= 2 * TrainerRows; ++number) {
    Answer& a = answers_[size_t(number - 1)];
    QWidget* cell = a.cell->parentWidget();  // the row
    a.entry = screenfit::keepRoomWhenHidden(entry(QStringLiteral("SHOWS%1").arg(number), false, cell));
    // No label stands beside an answer: a reader names it by its row and column.
    a.entry->setAccessibleName(number <= TrainerRows ? QStringLiteral("Answer %1 in the language to learn").arg(number)
                                                     : QStringLiteral("Answer %1 in the home language").arg(number - TrainerRows));
    a.entry->hide();
    a.over->addWidget(a.entry, 0, 0);
    a.copy = screenfit::keepRoomWhenHidden(entry(QStringLiteral("SHOWS%1:2").arg(number), true, cell));
    a.copy->setMaximumHeight(CopyHeight);
    if (number == 1) {
      small = a.copy->font();
      small.setPointSizeF(small.pointSizeF() * 0.8);
    }
    a.copy->setFont(small);
    a.copy->hide();
    const int copyAt = a.cell->indexOf(a.copyPlace);
    a.cell->removeItem(a.copyPlace);
    delete a.copyPlace;
    a.copyPlace = nullptr;
    a.cell->insertWidget(copyAt, a.copy);

    QWidget* line = a.line->parentWidget();
    a.clear = screenfit::keepRoomWhenHidden(new QPushButton(QStringLiteral("x"), line));
    a.clear->setObjectName(QStringLiteral("CLEARIT%1").arg(number));
    a.clear->setToolTip(QStringLiteral("Clear the field"));
    a.clear->setAccessibleName(a.clear->toolTip());  // its "x" says nothing read aloud
    a.clear->setFixedWidth(ClearWidth);
    a.clear->setFocusPolicy(Qt::NoFocus);
    a.clear->hide();
    connect(a.clear, &QPushButton::clicked, this, [this, number] { answers_[size_t(number - 1)].entry->clear(); });
    a.tick = screenfit::keepRoomWhenHidden(new QPushButton(line));
    a.tick->setObjectName(QStringLiteral("CHECKIT:%1").arg(number));
    a.cross = new QPushButton(line);
    a.cross->setObjectName(QStringLiteral("CHECKNOK%1").arg(number));
    for (QPushButton* m : {a.tick, a.cross}) {
      m->setToolTip(QStringLiteral("Check the field."));
      m->setFixedWidth(MarkWidth);
      m->setFocusPolicy(Qt::NoFocus);
      m->hide();
    }
    a.tick->setIcon(theme::drawnIcon(theme::Drawn::Tick));
    a.tick->setAccessibleName(QStringLiteral("Right"));
    a.cross->setIcon(theme::drawnIcon(theme::Drawn::Cross));
    a.cross->setAccessibleName(QStringLiteral("Wrong"));
    // Tick and cross share one place.
    auto* place = new QGridLayout;
    place->addWidget(a.tick, 0, 0);
    place->addWidget(a.cross, 0, 0);
    const int marksAt = a.line->indexOf(a.marksPlace);
    a.line->removeItem(a.marksPlace);
    delete a.marksPlace;
    a.marksPlace = nullptr;
    a.line->insertWidget(marksAt, a.clear);
    a.line->insertLayout(marksAt + 1, place);
  }
  connectAnswers();
}

void LexoTutor_Student_New::makeTalkButtons() {
  const QIcon record = iconOf("SndRecord.ico"), say = iconOf("StuSay.ico"), play = iconOf("SndPlay.ico");
  for (int row = 1; row <= TrainerRows; ++row) {
    Row& r = rows_[size_t(row - 1)];
    r.talkRecord = iconButton(QStringLiteral("STALKRECORD%1").arg(row), record, QStringLiteral("\u25CF"), QString(), talkSheet_);
    r.talk = iconButton(QStringLiteral("STALK%1").arg(row), say, QStringLiteral("\u263A"), QString(), talkSheet_);
    r.talkSpeak = iconButton(QStringLiteral("STALKSPEAK%1").arg(row), play, QStringLiteral("\u266A"), QString(), talkSheet_);
    // Made after the window layer named the window's controls, and without tips of their own.
    r.talkRecord->setAccessibleName(QStringLiteral("Record my voice for row %1").arg(row));
    r.talk->setAccessibleName(QStringLiteral("Play my recording of row %1").arg(row));
    r.talkSpeak->setAccessibleName(QStringLiteral("Play the word of row %1").arg(row));
    const QString digit = QString::number(row % 10);
    connect(r.talkRecord, &QPushButton::clicked, this, [this, digit] {
      GLO.SoundSelect = digit;
      soundSelect_ = digit;
      RecordOwnVoice();
    });
    connect(r.talk, &QPushButton::clicked, this, [this, digit] {
      GLO.SoundSelect = digit;
      soundSelect_ = digit;
      PlayOwnRecording();
    });
    connect(r.talkSpeak, &QPushButton::clicked, this, [this, row] { PlayRowSound(row); });
    int column = 0;
    for (QPushButton* b : {r.talkRecord, r.talk, r.talkSpeak}) {
      b->setFixedSize(TalkButton);
      QLayoutItem* place = talk_->itemAtPosition(row - 1, column);
      talk_->removeItem(place);
      delete place;
      talk_->addWidget(b, row - 1, column++);
    }
  }
}

void LexoTutor_Student_New::makeArrows() {
  auto arrow = [](const char* file) {
    const QPixmap p = iconPicture(file);
    return p.isNull() ? p : p.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  };
  const QPixmap left = arrow("Xleft.ico"), right = arrow("Xright.ico");
  for (int row = 1; row <= TrainerRows; ++row) {
    Row& r = rows_[size_t(row - 1)];
    QWidget* middleCell = r.middle->parentWidget();
    r.arrowLeft = new QLabel(middleCell);
    r.arrowLeft->setObjectName(QStringLiteral("ARROWL%1").arg(row));
    r.arrowRight = new QLabel(middleCell);
    r.arrowRight->setObjectName(QStringLiteral("ARROWR%1").arg(row));
    for (auto [label, p, fallback] : {std::tuple{r.arrowLeft, &left, u"\u2190"}, std::tuple{r.arrowRight, &right, u"\u2192"}}) {
      if (p->isNull()) label->setText(QString::fromUtf16(fallback));
      else label->setPixmap(*p);
      label->hide();
    }
    r.middle->addWidget(r.arrowLeft, 0, 0, Qt::AlignCenter);
    r.middle->addWidget(r.arrowRight, 0, 0, Qt::AlignCenter);
  }
}

void LexoTutor_Student_New::connectAnswers() {
  // Tab goes from answer to answer in row order, between the check button and the buttons below.
  QWidget* before = checkIt_;
  for (int row = 1; row <= TrainerRows; ++row) {
    for (const int number : {row, row + TrainerRows}) {
      Answer& a = answers_[size_t(number - 1)];
      connect(a.entry, &QLineEdit::textChanged, a.copy, &QLineEdit::setText);
      const bool homeColumn = number > TrainerRows;
      connect(a.entry, &QLineEdit::textChanged, this, [this, homeColumn, row](const QString& t) { page_.setAnswer(homeColumn, row, t); });
      QWidget::setTabOrder(before, a.entry);
      before = a.entry;
    }
  }
}

QWidget* LexoTutor_Student_New::buildRow(int row, QWidget* parent, const RowIcons& icons) {
  Row& r = rows_[size_t(row - 1)];
  auto* line = new QWidget(parent);
  line->setFixedHeight(RowHeight);
  auto* h = new QHBoxLayout(line);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(3);

  r.peek = screenfit::keepRoomWhenHidden(new QPushButton(QString::number(row), line));
  r.peek->setObjectName(QStringLiteral("IMG%1").arg(row));
  r.peek->setToolTip(QStringLiteral("Peek image"));
  r.peek->setFixedWidth(28);
  r.peek->setFocusPolicy(Qt::NoFocus);
  connect(r.peek, &QPushButton::clicked, this, [this, row] {
    GLO.ImagePath = page_.row(row).image;
    PeekImage();
  });
  h->addWidget(r.peek);

  r.learnWord = entry(QStringLiteral("SHOWQ%1").arg(row), true, line);
  h->addLayout(buildAnswerCell(row, r.learnWord), 3);

  // The clear button and the marks of an answer are made with the answers; until then an empty
  // place as wide as both, with the spacing before each, keeps the row as it will stand.
  auto marks = [&](int number) {
    Answer& a = answers_[size_t(number - 1)];
    a.line = h;
    a.marksPlace = new QSpacerItem(ClearWidth + MarkWidth + 2 * h->spacing(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    h->addItem(a.marksPlace);
  };
  marks(row);

  // The sound button and the two arrows share one place between the columns; the arrows are
  // made when a mode first shows them.
  r.middle = new QGridLayout;
  r.say = screenfit::keepRoomWhenHidden(iconButton(QStringLiteral("SAY%1").arg(row), icons.play, QStringLiteral("\u266A"),
                               QStringLiteral("Read Language to Learn!"), line));
  r.say->setFixedWidth(30);
  r.say->hide();
  connect(r.say, &QPushButton::clicked, this, [this, row] { PlayRowSound(row); });
  r.middle->addWidget(r.say, 0, 0);
  auto* middleCell = new QWidget(line);
  middleCell->setFixedWidth(32);
  middleCell->setLayout(r.middle);
  r.middle->setContentsMargins(0, 0, 0, 0);
  h->addWidget(middleCell);

  r.homeWord = entry(QStringLiteral("SHOWA%1").arg(row), true, line);
  h->addLayout(buildAnswerCell(row + TrainerRows, r.homeWord), 3);
  marks(row + TrainerRows);
  return line;
}

QWidget* LexoTutor_Student_New::createWindow() {
  auto* window = new QWidget;
  window->setObjectName(QLatin1String(Procedure));
  window->setWindowTitle(QStringLiteral("LexoLearn"));
  const QPixmap wallpaper = iconPicture("Wizbck02.gif");
  theme::setWallpaper(window, wallpaper);

  auto* outer = new QVBoxLayout(window);
  auto* book = new QLabel(GLO.Book.str(), window);
  book->setObjectName(QStringLiteral("GLO:BOOK"));
  QFont title = book->font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.3);
  book->setFont(title);
  outer->addWidget(book);

  // The learning modes, the instruction and the check.
  auto* top = new QHBoxLayout;
  auto* modeBox = new QGroupBox(window);
  modeBox->setObjectName(QStringLiteral("DONOW"));
  auto* modeLine = new QGridLayout(modeBox);
  modes_ = new QButtonGroup(this);
  for (int m = 1; m <= TrainerModes; ++m) {
    auto* radio = new QRadioButton(QString::number(m), modeBox);
    radio->setObjectName(QStringLiteral("DONOW%1").arg(m));
    radio->setToolTip(QString::fromUtf8(trainerMode(m)->tip));
    modes_->addButton(radio, m);
    modeLine->addWidget(radio, 0, m - 1);
    connect(radio, &QRadioButton::toggled, this, [this, m](bool on) {
      if (on) chooseMode(m);
    });
  }
  // The language names under the mode buttons: the learn language under the modes that show or
  // ask it, the home language under those that show it.
  const int learnUnder[] = {2, 4, 5, 6, 7, 8, 9};
  const int homeUnder[] = {3, 4, 5};
  int copy = 1;
  for (int m : learnUnder) {
    auto* l = new QLabel(modeBox);
    l->setObjectName(QStringLiteral("LEARNLANGUAGE:%1").arg(++copy));
    modeLine->addWidget(l, 1, m - 1);
    learnNameCopies_.push_back(l);
  }
  const int homeCopies[] = {2, 3, 6};
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(modeBox);
    l->setObjectName(QStringLiteral("HOMELANGUAGE:%1").arg(homeCopies[i]));
    modeLine->addWidget(l, 2, homeUnder[i] - 1);
    homeNameCopies_.push_back(l);
  }
  modes_->button(1)->setChecked(true);
  top->addWidget(modeBox);

  auto* checkBox = new QGroupBox(QStringLiteral("Check"), window);
  auto* checkLine = new QHBoxLayout(checkBox);
  checkIt_ = new QPushButton(theme::drawnIcon(theme::Drawn::Tick), QString(), checkBox);
  checkIt_->setObjectName(QStringLiteral("CHECKIT"));
  checkIt_->setAccessibleName(QStringLiteral("Check"));
  checkIt_->setCheckable(true);
  checkIt_->setFixedWidth(48);
  checkIt_->setToolTip(QStringLiteral("Check if answers are correct.\nPressing this button will display \na green tick next to correct answer."));
  checkIt_->hide();
  connect(checkIt_, &QPushButton::clicked, this, [this] { takeCheck(); });
  countMarksField_ = entry(QStringLiteral("COUNTMARKS"), true, checkBox);
  countMarksField_->setToolTip(QStringLiteral("How Many Correct Entries."));
  countMarksField_->setFixedWidth(40);
  checkLine->addWidget(screenfit::keepRoomWhenHidden(checkIt_));
  checkLine->addWidget(countMarksField_);
  top->addWidget(checkBox);

  auto* counters = new QGridLayout;
  lexoList_ = entry(QStringLiteral("LEXOLIST"), true, window);
  lexoList_->setToolTip(QStringLiteral("Vocabulary in List"));
  lexoToDoField_ = entry(QStringLiteral("LEXOTODO"), true, window);
  lexoToDoField_->setToolTip(QStringLiteral("Vocabulary left in List"));
  counters->addWidget(new QLabel(QStringLiteral("In List:"), window), 0, 0);
  counters->addWidget(lexoList_, 0, 1);
  counters->addWidget(new QLabel(QStringLiteral("To Do:"), window), 1, 0);
  counters->addWidget(lexoToDoField_, 1, 1);
  lexoList_->setFixedWidth(44);
  lexoToDoField_->setFixedWidth(44);
  top->addLayout(counters);
  outer->addLayout(top);

  exerciseDoNow_ = screenfit::keepRoomWhenHidden(entry(QStringLiteral("EXERCISEDONOW"), true, window));
  exerciseDoNow_->setMaxLength(34);
  exerciseDoNow_->hide();
  outer->addWidget(exerciseDoNow_);

  // The column headings over the rows.
  auto* headings = new QHBoxLayout;
  learnHeading_ = new QLabel(window);
  learnHeading_->setObjectName(QStringLiteral("LEARNLANGUAGE"));
  homeHeading_ = new QLabel(window);
  homeHeading_->setObjectName(QStringLiteral("HOMELANGUAGE"));
  headings->addSpacing(PictureSize + 40);
  headings->addWidget(learnHeading_, 1);
  headings->addWidget(homeHeading_, 1);
  outer->addLayout(headings);

  // Pictures | rows | talk tab.
  auto* middle = new QHBoxLayout;
  imageSheet_ = screenfit::keepRoomWhenHidden(new QWidget(window));
  imageSheet_->setObjectName(QStringLiteral("IMAGESHEET"));
  auto* pictures = new QVBoxLayout(imageSheet_);
  pictures->setContentsMargins(0, 0, 0, 0);
  pictures->setSpacing(0);
  auto* rowsBox = new QWidget(window);
  auto* rows = new QVBoxLayout(rowsBox);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  talkSheet_ = screenfit::keepRoomWhenHidden(new QWidget(window));
  talkSheet_->setObjectName(QStringLiteral("TALKSHEET"));
  auto* talk = new QGridLayout(talkSheet_);
  talk_ = talk;
  talk->setContentsMargins(0, 0, 0, 0);
  talk->setSpacing(0);
  const RowIcons icons;
  for (int row = 1; row <= TrainerRows; ++row) {
    Row& r = rows_[size_t(row - 1)];
    auto* cell = new QWidget(imageSheet_);
    cell->setFixedSize(PictureSize + 4, RowHeight);
    auto* place = new QGridLayout(cell);
    place->setContentsMargins(2, 2, 2, 2);
    r.image = new QLabel(cell);
    r.image->setObjectName(QStringLiteral("IMAGE") + letterOfRow(row));
    r.image->setFixedSize(PictureSize, PictureSize);
    r.image->setScaledContents(true);
    r.region = new ClickRegion(QStringLiteral("REGION") + letterOfRow(row), [this, row] {
      GLO.ImagePath = page_.row(row).image;
      PeekImage();
    }, cell);
    place->addWidget(r.image, 0, 0);
    place->addWidget(r.region, 0, 0);
    pictures->addWidget(cell);

    rows->addWidget(buildRow(row, rowsBox, icons));

    // The talk buttons are made when the learner first shows the talk sheet; kept places of
    // their fixed size hold the sheet's size until then.
    for (int column = 0; column < 3; ++column)
      talk->addItem(new KeptPlace(TalkButton.width(), TalkButton.height(), QSizePolicy::Fixed, QSizePolicy::Fixed), row - 1, column);
    talk->setRowMinimumHeight(row - 1, RowHeight);
  }
  recordIndicator_ = new RecordIndicator(talkSheet_);
  recordIndicator_->showPicture(QLatin1String(common::OpeningDot));
  talk->addWidget(recordIndicator_, TrainerRows, 0, 1, 3, Qt::AlignCenter);
  middle->addWidget(imageSheet_);
  middle->addWidget(rowsBox, 1);
  middle->addWidget(talkSheet_);
  outer->addLayout(middle);

  // The buttons and the list of special letters.
  auto* bottom = new QHBoxLayout;
  auto button = [&](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, window);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    bottom->addWidget(b);
    return b;
  };
  QPushButton* getData = button("GETDATA", QStringLiteral("Next"), QStringLiteral("Get NEXT Vocabulary from List."));
  QPushButton* repeat = button("REPEATLIST", QStringLiteral("Restart"), QStringLiteral("Restart List!"));
  QPushButton* clearAll = button("BUTTONCLEAR", QStringLiteral("Clear"), QStringLiteral("Clear MY answers."));
  QPushButton* print = button("PRINTDATA", QStringLiteral("Print"), QStringLiteral("Print Vocabulary "));
  QPushButton* help = button("BHELP", QStringLiteral("?"), QString());
  QPushButton* dictionaryButton = button("DICT1", QStringLiteral("Dictionary"), QStringLiteral("Get Dictionary"));
  dictionaryButton->hide();
  recordMyVoice_ = new QCheckBox(window);
  recordMyVoice_->setObjectName(QStringLiteral("RECORDMYVOICE"));
  if (icons.say.isNull()) recordMyVoice_->setText(QStringLiteral("Own voice"));
  else recordMyVoice_->setIcon(icons.say);
  recordMyVoice_->setToolTip(QStringLiteral("Record / Playback own voice"));
  bottom->addWidget(recordMyVoice_);
  QPushButton* close = button("CLOSE", QStringLiteral("Close"), QStringLiteral("Quit this exercise and exit."));
  window::setButtonRole(close, window::ButtonRole::Close);

  auto* lettersBox = new QGroupBox(QStringLiteral("X-tra Key Code"), window);
  auto* lettersLayout = new QVBoxLayout(lettersBox);
  letters_ = new QTableWidget(0, 5, lettersBox);
  letters_->setObjectName(QStringLiteral("LIST"));
  letters_->setHorizontalHeaderLabels({QString(), QStringLiteral("Combi Code"), QStringLiteral("KBKey Code"), QStringLiteral("ASCII"),
                                       QStringLiteral("Active")});
  letters_->verticalHeader()->hide();
  letters_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  letters_->setFocusPolicy(Qt::NoFocus);
  letters_->setMaximumHeight(110);
  const std::vector<SpecialLetter> active = activeSpecialLetters(context());
  letters_->setRowCount(int(active.size()));
  for (int at = 0; at < int(active.size()); ++at) {
    const SpecialLetter& l = active[size_t(at)];
    const QString cells[] = {l.letter, l.combiCode, l.kbKeyCode, QString::number(l.asciiCode), QString::number(l.active)};
    for (int c = 0; c < 5; ++c) letters_->setItem(at, c, new QTableWidgetItem(cells[c]));
  }
  letters_->resizeColumnsToContents();
  lettersLayout->addWidget(letters_);
  auto* foot = new QHBoxLayout;
  foot->addLayout(bottom);
  foot->addWidget(lettersBox);
  outer->addLayout(foot);

  // The peeked picture floats over the rows.
  peekFrame_ = new QFrame(window);
  peekFrame_->setObjectName(QStringLiteral("RPICTURE"));
  peekFrame_->setFrameShape(QFrame::Box);
  peekFrame_->setLineWidth(2);
  peekPicture_ = new QLabel(peekFrame_);
  peekPicture_->setObjectName(QStringLiteral("BILDIST"));
  peekPicture_->setScaledContents(true);
  peekFrame_->setGeometry(60, 120, 244, 184);
  peekPicture_->setGeometry(2, 2, 240, 180);
  peekFrame_->hide();
  peekPicture_->hide();

  connect(getData, &QPushButton::clicked, this, [this] {
    ClearRowPictures();
    FillPage();
    ClearAnswers();
  });
  connect(repeat, &QPushButton::clicked, this, [this] {
    ClearRowPictures();
    LoadLessonWords();
    FillPage();
  });
  connect(clearAll, &QPushButton::clicked, this, [this] { ClearAnswers(); });
  connect(print, &QPushButton::clicked, this, [this] {
    procedures::call(context(), lexolistSelect_ == QLatin1String("P") ? QLatin1String(common::procedure::Print_SelectedPicturebook)
                                                                                : QStringLiteral("Print_Vocabulary_List_Three"));
  });
  connect(help, &QPushButton::clicked, this, [this] { openRulesPage(context().GlobalErrorStatus); });
  connect(recordMyVoice_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) talkButtonsMade_.ensure();
    talkSheet_->setVisible(on);
  });
  connect(close, &QPushButton::clicked, this, [this] { post(); });

  talkSheet_->setVisible(recordMyVoice_->isChecked());
  page_.resetCount();
  setTimer(1);

  auto isAnswerEntry = [this](const QWidget* w) {
    for (const Answer& a : answers_)
      if (a.entry == w) return true;
    return false;
  };
  AlertKeys* keys = installSpecialLetterKeys(context(), window, isAnswerEntry);
  // F12 is the window's help key, which makes F1 act as F12.
  keys->addAlias(F1KeyCode, F12KeyCode);
  window::declareKeyGroup(window, QStringLiteral("F1"), QStringLiteral("acts as F12, the help key"));

  // Ten rows of words are read and shown before the window is: it is laid out and painted once,
  // filled.  An empty list is said once the window is up.
  SetMediaFolders();
  LoadLessonWords();
  emptyAtOpening_ = words_.left() == 0;
  if (!emptyAtOpening_) FillPage();
  ShowRulesPage();
  return window;
}

void LexoTutor_Student_New::takeOpened() {
  if (emptyAtOpening_) FillPage();
}

void LexoTutor_Student_New::takeTimer() {
  if (peekTicks_ > 0) {
    --peekTicks_;
  } else if (peekFrame_ && peekFrame_->isVisible()) {
    peekPicture_->hide();
    peekFrame_->hide();
  }
}

// ---------------------------------------------------------------------------------------------
// Word list and pages

void LexoTutor_Student_New::SetMediaFolders() {
  lexolistSelect_ = GLO.LexolistSelect.clipped();
  folders_ = mediaFoldersFor(lexolistSelect_);
}

void LexoTutor_Student_New::LoadLessonWords() {
  words_.load(context());
  showCounters();
}

void LexoTutor_Student_New::ClearPage() {
  for (int row = 1; row <= TrainerRows; ++row) {
    rows_[size_t(row - 1)].learnWord->clear();
    rows_[size_t(row - 1)].homeWord->clear();
  }
  page_.clear();
  auto languageName = [](const QString& code, QString& name) {
    if (code.size() != 1 || code[0] < QLatin1Char('1') || code[0] > QLatin1Char('8')) return;
    const FixedText<12>* names[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4, &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
    name = names[code[0].digitValue() - 1]->str();
  };
  languageName(GLO.LanguageLearn.str(), learnLanguage_);
  languageName(GLO.LanguageHome.str(), homeLanguage_);
  learnHeading_->setText(learnLanguage_);
  homeHeading_->setText(homeLanguage_);
  for (QLabel* l : learnNameCopies_) l->setText(learnLanguage_);
  for (QLabel* l : homeNameCopies_) l->setText(homeLanguage_);
}

void LexoTutor_Student_New::FillRow(int row) {
  rows_[size_t(row - 1)].learnWord->setText(page_.row(row).learnWord);
  rows_[size_t(row - 1)].homeWord->setText(page_.row(row).homeWord);
}

void LexoTutor_Student_New::HideRow(int row) {
  Row& r = rows_[size_t(row - 1)];
  r.learnWord->hide();
  r.homeWord->hide();
  r.say->hide();
}

void LexoTutor_Student_New::FillPage() {
  ClearPage();
  lexoToDo_ = words_.left();
  if (lexoToDo_ == 0) {
    for (int row = 1; row <= TrainerRows; ++row) HideRow(row);
    doNow_ = 1;
    SetDoNowMode();
    showCounters();
    procedures::call(context(), QLatin1String(common::procedure::ShowNoRecords));
    return;
  }
  const std::vector<TrainerWord> page = words_.drawPage();
  page_.fill(page, GLO.LanguageLearn.str(), GLO.LanguageHome.str(), folders_.sound);
  for (int row = 1; row <= TrainerRows; ++row) {
    if (size_t(row) <= page.size()) {
      FillRow(row);
      rows_[size_t(row - 1)].say->show();
    } else {
      HideRow(row);
    }
  }
  doNow_ = 1;
  SetDoNowMode();  // the first mode shows the row pictures
  showCounters();
}

void LexoTutor_Student_New::SetRowPictures() {
  for (int row = 1; row <= TrainerRows; ++row) {
    const QString file = rowPictureFile(folders_.picture, page_.row(row).image);
    QLabel* image = rows_[size_t(row - 1)].image;
    image->setPixmap(rowPicture(file, image));
  }
}

void LexoTutor_Student_New::ClearRowPictures() {
  for (Row& r : rows_) r.image->clear();
}

// ---------------------------------------------------------------------------------------------
// Modes and the answer check

bool LexoTutor_Student_New::hasLearnWord(int row) const { return page_.hasLearnWord(row); }
bool LexoTutor_Student_New::hasHomeWord(int row) const { return page_.hasHomeWord(row); }

void LexoTutor_Student_New::chooseMode(int mode) {
  if (mode == doNow_) return;
  doNow_ = mode;
  SetDoNowMode();
}

void LexoTutor_Student_New::SetDoNowMode() {
  const TrainerMode* mode = trainerMode(doNow_);
  if (!mode) return;
  {
    const QSignalBlocker quiet(modes_);
    if (QAbstractButton* radio = modes_->button(doNow_)) {
      const QSignalBlocker quietRadio(radio);
      radio->setChecked(true);
    }
  }
  // The answers, their marks and the arrows are made when a mode first shows them; a control not
  // made yet is hidden.
  auto shows = [](Show show) { return show != Show::Unchanged && show != Show::Hidden; };
  if (shows(mode->learnAnswers) || shows(mode->homeAnswers) || shows(mode->learnClear) || shows(mode->homeClear) ||
      shows(mode->answerCopies) || mode->focus != Focus::Unchanged)
    answersMade_.ensure();
  if (shows(mode->leftArrows) || shows(mode->rightArrows)) arrowsMade_.ensure();
  auto apply = [](QWidget* w, Show show, bool learn, bool home) {
    if (w) w->setVisible(shownInRow(show, learn, home, !w->isHidden()));
  };
  for (int row = 1; row <= TrainerRows; ++row) {
    const bool learn = hasLearnWord(row);
    const bool home = hasHomeWord(row);
    Row& r = rows_[size_t(row - 1)];
    Answer& learnAnswer = answers_[size_t(row - 1)];
    Answer& homeAnswer = answers_[size_t(row - 1 + TrainerRows)];
    apply(r.learnWord, mode->learnWords, learn, home);
    apply(r.homeWord, mode->homeWords, learn, home);
    apply(learnAnswer.entry, mode->learnAnswers, learn, home);
    apply(homeAnswer.entry, mode->homeAnswers, learn, home);
    apply(r.say, mode->soundButtons, learn, home);
    apply(learnAnswer.clear, mode->learnClear, learn, home);
    apply(homeAnswer.clear, mode->homeClear, learn, home);
    apply(r.arrowLeft, mode->leftArrows, learn, home);
    apply(r.arrowRight, mode->rightArrows, learn, home);
    apply(r.peek, mode->peekButtons, learn, home);
    apply(learnAnswer.copy, mode->answerCopies, learn, home);
    apply(homeAnswer.copy, mode->answerCopies, learn, home);
  }
  imageSheet_->setVisible(shownInRow(mode->pictures, true, true, !imageSheet_->isHidden()));
  if (!mode->marksByCheck) HideMarks();
  if (doNow_ == 1) SetRowPictures();

  checkIt_->setChecked(false);
  checkIt_->setVisible(mode->checkButton);
  page_.resetCount();

  const QString translated = common::LookUpMessageText(context(), common::lookUpCopies::LexoTutor_Student_New,
                                                      QString::fromUtf16(mode->keyText));
  exerciseDoNow_->setText(instructionText(*mode, translated, learnLanguage_, homeLanguage_));

  if (mode->marksByCheck) {
    CheckAnswers(false);
    CheckAnswers(true);
  }
  exerciseDoNow_->show();
  if (mode->focus == Focus::LearnAnswer) answers_[0].entry->setFocus();
  if (mode->focus == Focus::HomeAnswer) answers_[TrainerRows].entry->setFocus();
  showCounters();
}

void LexoTutor_Student_New::CheckAnswers(bool homeColumn) {
  const size_t first = homeColumn ? TrainerRows : 0;
  const ColumnCheck& check = page_.check(homeColumn);
  for (const Mark m : check.marks)
    if (m == Mark::Tick || m == Mark::Cross) answersMade_.ensure();
  for (size_t row = 0; row < TrainerRows; ++row) {
    Answer& a = answers_[first + row];
    if (!a.tick) continue;  // not made: nothing is marked
    switch (check.marks[row]) {
      case Mark::Kept: break;
      case Mark::Tick:
        a.tick->show();
        a.cross->hide();
        break;
      case Mark::Cross:
        a.tick->hide();
        a.cross->show();
        break;
      case Mark::None:
        a.tick->hide();
        a.cross->hide();
        break;
    }
  }
  showCounters();
}

void LexoTutor_Student_New::HideMarks() {
  if (!answersMade_.made()) return;
  for (Answer& a : answers_) {
    a.tick->hide();
    a.cross->hide();
  }
}

void LexoTutor_Student_New::ShowClearButtons(bool homeColumn) {
  answersMade_.ensure();
  for (int row = 1; row <= TrainerRows; ++row)
    if (hasLearnWord(row)) answers_[size_t(row - 1 + (homeColumn ? TrainerRows : 0))].clear->show();
}

void LexoTutor_Student_New::ClearAnswers() {
  if (answersMade_.made())
    for (Answer& a : answers_) a.entry->clear();
  page_.clearAnswers();
  page_.resetCount();
  HideMarks();
  showCounters();
}

void LexoTutor_Student_New::takeCheck() {
  const TrainerMode* mode = trainerMode(doNow_);
  page_.resetCount();
  if (mode && mode->checked != CheckedColumn::None) {
    const bool home = mode->checked == CheckedColumn::Home;
    if (checkIt_->isChecked()) {
      CheckAnswers(home);
      if (answersMade_.made())
        for (Answer& a : answers_) a.clear->hide();
    } else {
      HideMarks();
      ShowClearButtons(home);
    }
  } else if (!checkIt_->isChecked()) {
    HideMarks();
  }
  if (!checkIt_->isChecked()) page_.resetCount();
  showCounters();
}

void LexoTutor_Student_New::showCounters() {
  countMarksField_->setText(QString::number(page_.countMarks()));
  lexoList_->setText(QString::number(words_.loaded()));
  lexoToDoField_->setText(QString::number(lexoToDo_));
}

// ---------------------------------------------------------------------------------------------
// Sounds, pictures and own voice

void LexoTutor_Student_New::PlayRowSound(int row) { PlaySound(page_.row(row).sound, window()); }

void LexoTutor_Student_New::PeekImage() {
  peekPicture_->hide();
  const QString file = rowPictureFile(folders_.picture, GLO.ImagePath.str());
  peekPicture_->setPixmap(loadPicture(file));
  peekFrame_->show();
  peekFrame_->raise();
  peekPicture_->show();
  peekTicks_ = PeekTicks;
}

int LexoTutor_Student_New::soundSelectRow() const {
  const QString& digit = soundSelect_;
  if (digit.size() != 1 || !digit[0].isDigit()) return 0;
  return digit == QLatin1String("0") ? TrainerRows : digit[0].digitValue();
}

void LexoTutor_Student_New::setTalkButtonsEnabled(bool enabled) {
  for (Row& r : rows_)
    for (QPushButton* b : {r.talkRecord, r.talk, r.talkSpeak})
      if (b) b->setEnabled(enabled);
}

void LexoTutor_Student_New::PlayOwnRecording() {
  const int row = soundSelectRow();
  if (row == 0) return;
  rows_[size_t(row - 1)].talkRecord->setEnabled(true);
  const QString file = ownRecordingFile(rows_[size_t(row - 1)].learnWord->text());
  GLO.SoundFile = file;
  PlaySound(file, window());
}

void LexoTutor_Student_New::RecordOwnVoice() {
  const int row = soundSelectRow();
  if (row == 0) return;
  setTalkButtonsEnabled(false);
  rows_[size_t(row - 1)].talkRecord->setEnabled(true);
  const QString file = ownRecordingFile(rows_[size_t(row - 1)].learnWord->text());
  GLO.SoundFile = file;
  // Only the pressed record button stays usable while the recording runs, so its next press stops it.
  // A take the recorder ends on its own gives the buttons back as a stop press does.
  const auto giveBack = [this] { setTalkButtonsEnabled(true); };
  if (RecordSound(*this, recordIndicator_, file, giveBack) != RecordToggle::Started) giveBack();
}

void registerLexoTutor_Student_New() {
  procedures::define(QLatin1String(LexoTutor_Student_New::Procedure),
                     [](Context& context) { return std::make_unique<LexoTutor_Student_New>(context); });
}

}  // namespace lexo::vocabulary
