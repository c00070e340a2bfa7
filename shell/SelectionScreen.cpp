#include "SelectionScreen.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "common/WindowTexts.h"
#include "dictionary/Dictionary.h"
#include "dictionary/GrammarTables.h"
#include "dictionary/SoundTables.h"
#include "platform/window/ScreenFit.h"
#include "platform/paths/DataPaths.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "platform/window/WindowOwnership.h"

#include <QAction>
#include <algorithm>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>
#include <vector>

namespace lexo::shell {

using dictionary::GLO;
using common::RegisterTooltip;
using tables::Status;

namespace {

const QString Separator = QStringLiteral(" / ");

// The lesson texts copied from the header in the learn language: the header field is named by
// the language's number (1 to 8) or letter (A to H); the home-language part is appended to the
// titles only.
struct LessonText {
  const char* lesson;
  const char* header;
  bool byLetter;
  bool homePart;
};
// The doors: the procedure each one calls (with the files it binds first) or starts.
struct Door {
  const char* button;
  const char* procedure;
  bool started;
  void (*bindFiles)() = nullptr;
};
const Door doors[] = {
    {"BStoryBook", common::procedure::MNU_Storybook, false, [] { GLO.F_ExerciseMasterHeader = dictionary::exerciseHeaderFileName(); }},
    {"BSound", common::procedure::MNU_SoundMake, false,
     [] {
       GLO.F_LexoSoundPractise = dictionary::soundPractiseFileName(GLO.LanguageLearn.str());
       GLO.F_LexoSoundLearn = dictionary::soundLearnFileName(GLO.LanguageLearn.str());
     }},
    {"BStoryBookGrammar", common::procedure::MNU_Grammar, false,
     [] {
       GLO.F_Lexo_WordType1 = dictionary::wordType1FileName(GLO.LanguageLearn.str());
       GLO.F_ExerciseMasterHeader = dictionary::grammarExerciseFileName(GLO.LanguageLearn.str());
       GLO.WT_Filter = "ZZZ";
     }},
    {"BGame", common::procedure::MNU_Storybook_Games, true},
    {"BInfo", common::procedure::HELP_SelectionScreen, true},
};

const LessonText LessonTexts[] = {
    {"VOHC:LESSONHEADER", "VOH:HEADERSTUSHOW", false, true},
    {"VOHC:LESSONSUBHEADER", "VOH:SUBHEADERSTUSHOW", false, true},
    {"VOHC:STORYTITLE", "VOH:STORYTITLE", true, true},
    {"VOHC:DIALOGUETITLE", "VOH:DIALOGUETITLE", true, true},
    {"VOHC:STORYSUBTITLE", "VOH:STORYSUBTITLE", true, true},
    {"VOHC:DIASUBTITLE", "VOH:DIASUBTITLE", true, true},
    {"VOHC:HOMEWORKTITLE", "VOH:HOMEWORKTITLE", true, false},
    {"VOHC:PICTURETITLE", "VOH:PICTURETITLE", true, true},
    {"VOHC:About", "VOH:About", false, false},
    {"VOHC:Homework", "VOH:Homework", false, false},
    {"VOHC:StoryTeacherComment", "VOH:StoryTeacherComment", true, false},
    {"VOHC:DialogueTeacherComment", "VOH:DialogueTeacherComment", true, false},
};

// Header fields copied as they stand to the lesson field of the same name.
const char* const SameNamed[] = {"IMAGEMAIN",         "ImageDisplay",     "IMAGEDIRECT",
                                 "IMAGEPICTUREBOOK",  "IMAGEPICTUREBOOKDIRECT", "IMAGEPICTUREBOOKDISPLAY",
                                 "USEIMAGESTORYBOOK", "USEIMAGEDIALOGUE", "SOUND",
                                 "SELECTED",          "LEARNLEVEL",       "CREATED",
                                 "LASTUPDATE"};

// The language number 1 to 8 of a code, 0 for any other.
int languageNumber(const QString& code) {
  const QString c = text::clipped(code);
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return 0;
  return c[0].digitValue();
}

// The number value of a code ("X" is stored as "0"; a blank code counts as 0).
int numberValue(const QString& code) { return text::clipped(code).toInt(); }

QString languageName(int n) {
  switch (n) {
    case 1: return GLO.Lan1;
    case 2: return GLO.Lan2;
    case 3: return GLO.Lan3;
    case 4: return GLO.Lan4;
    case 5: return GLO.Lan5;
    case 6: return GLO.Lan6;
    case 7: return GLO.Lan7;
    case 8: return GLO.Lan8;
  }
  return {};
}

// Changes a widget without the immediate repaint some widgets do on a change: it is painted
// with the rest of the window when events are next handled.
template <typename Change>
void setQuietly(QWidget* w, Change change) {
  const bool enabled = w->updatesEnabled();
  w->setUpdatesEnabled(false);
  change();
  w->setUpdatesEnabled(enabled);  // schedules the widget's painting
}

QString headerField(const LessonText& t, int n) {
  return QLatin1String(t.header) + (t.byLetter ? QString(QChar(u'A' + n - 1)) : QString::number(n));
}

void reportLessonFailure(Context& context, tables::FileManager& file, int id, const QString& why) {
  ErrorStatus status = context.GlobalErrorStatus;
  status.file = file.programFileName();
  status.errorText = why;
  GlobalErrors().throwMessage(id, status);
}

}  // namespace

LanguageCheck showLanguages() {
  LanguageCheck check;
  if (const int n = languageNumber(GLO.LanguageLearn)) {
    GLO.LanguageLearnShow = languageName(n);
  } else {
    GLO.LanguageLearnShow = "Learn???";
    check.selectEnabled = false;
  }
  if (const int n = languageNumber(GLO.LanguageHome)) {
    GLO.LanguageHomeShow = languageName(n);
  } else {
    GLO.LanguageHomeShow = "Home???";
    check.selectEnabled = false;
  }
  if (const int n = languageNumber(GLO.LanguageThird)) GLO.LanguageThirdShow = languageName(n);
  // The comparison decides anew; a missing code is caught by the number test after it.
  if (GLO.LanguageLearn == GLO.LanguageHome.str()) {
    check.sameLanguages = !GLO.LanguageLearn.isBlank();
    check.selectEnabled = false;
  } else {
    check.selectEnabled = true;
  }
  if (numberValue(GLO.LanguageLearn) == 0 || numberValue(GLO.LanguageHome) == 0 || GLO.BookNo == 0)
    check.selectEnabled = false;
  return check;
}

QString compiledBy(const QString& author, const QString& artist, const QString& sounds) {
  QString result = text::clipped(author);
  if (!result.isEmpty()) result = text::clipped(result + Separator + text::clipped(artist));
  if (!result.isEmpty()) result = text::clipped(result + Separator + text::clipped(sounds));
  return text::truncated(result, 99);
}

namespace {

// The fields one load copies, bound once to the context's buffers: a load touches each of them
// for every lesson.
struct LessonCopy {
  struct Text {
    tables::FieldRef lesson, learn, home;
  };
  std::vector<Text> texts;
  std::vector<std::pair<tables::FieldRef, tables::FieldRef>> sameNamed;

  explicit LessonCopy(dictionary::Dictionary& d) {
    const int learn = languageNumber(GLO.LanguageLearn);
    const int home = languageNumber(GLO.LanguageHome);
    for (const LessonText& t : LessonTexts)
      texts.push_back({d.VOHC.field(QLatin1String(t.lesson)), learn ? d.VOH.field(headerField(t, learn)) : tables::FieldRef(),
                       home && t.homePart ? d.VOH.field(headerField(t, home)) : tables::FieldRef()});
    for (const char* name : SameNamed)
      sameNamed.emplace_back(d.VOHC.field(QStringLiteral("VOHC:") + QLatin1String(name)),
                             d.VOH.field(QStringLiteral("VOH:") + QLatin1String(name)));
  }

  // Every header field a load reads, so the header look-ups read only these.
  std::vector<int> headerSlots(dictionary::Dictionary& d) const {
    std::vector<int> wanted{d.VOH.NUMBER.slot(), d.VOH.COMBINAME.slot(), d.VOH.COMBISUBHEADER.slot(),
                           d.VOH.AUTHOR.slot(), d.VOH.ARTIST.slot(),    d.VOH.SOUNDS.slot()};
    for (const Text& t : texts)
      for (const tables::FieldRef& f : {t.learn, t.home})
        if (f.isValid()) wanted.push_back(f.slot());
    for (const auto& [lesson, header] : sameNamed) wanted.push_back(header.slot());
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    return wanted;
  }

  void copyTexts() {
    for (Text& t : texts)
      if (t.learn.isValid()) t.lesson.set(t.learn);
    for (Text& t : texts) {
      if (!t.home.isValid()) continue;
      const QString learnPart = text::clipped(t.lesson.str());
      const QString homePart = text::clipped(t.home.str());
      QString joined;  // built in one allocation
      joined.reserve(learnPart.size() + Separator.size() + homePart.size());
      joined.append(learnPart).append(Separator).append(homePart);
      t.lesson = joined;
    }
  }
};

}  // namespace

void copyLessonTexts(dictionary::Dictionary& d) { LessonCopy(d).copyTexts(); }

LessonLoad loadBookLessons(Context& context, const std::function<void(int, int, int)>& progress) {
  auto& d = dictionary::dict(context);
  LessonLoad load;
  tables::FileManager& lessons = d.Access.Lexo_BookLesson;
  tables::FileManager& headers = d.Access.Lexo_SubTheme;
  d.Relate.Lexo_BookLesson.Open();
  d.Relate.Lexo_SubTheme.Open();
  // One write transaction: nobody else writes the lessons meanwhile, and a failure half-way
  // leaves every row as it was.
  if (!lessons.beginTransaction()) {
    // A file that could not be opened at all was reported by its manager.
    if (lessons.isPhysicallyOpen())
      reportLessonFailure(context, lessons, msg::UpdateFailed,
                          lessons.isReadOnly() ? QStringLiteral("the file is open read-only")
                                               : QStringLiteral("the file is locked by another user"));
    load.ok = false;
  }
  if (load.ok) {
    LessonCopy copy(d);
    headers.setReadColumns(copy.headerSlots(d));
    load.records = int(lessons.records());
    if (progress) progress(0, load.records, 0);
    lessons.setOrder(nullptr);
    int read = 0;
    for (;;) {
      const Status next = lessons.next();
      if (next == Status::EndOfFile) break;
      if (next != Status::Ok) {  // reported by the manager
        load.ok = false;
        break;
      }
      if (progress) progress(++read, load.records, load.countLessons);
      if (d.VOHC.BookNo.toInt() != GLO.BookNo) continue;
      d.VOH.NUMBER.set(d.VOHC.SUBTHEMENUMBER);
      const Status header = headers.fetch(d.VOH.RefNO);
      if (header == Status::NotFound) continue;  // left as it was: better old titles than another lesson's
      if (header != Status::Ok) {
        load.ok = false;
        break;
      }
      d.VOHC.COMBINAME.set(d.VOH.COMBINAME);
      d.VOHC.COMBISUBHEADER.set(d.VOH.COMBISUBHEADER);
      ++load.countLessons;
      if (progress) progress(read, load.records, load.countLessons);
      copy.copyTexts();
      d.VOHC.COMPILEDBY = compiledBy(d.VOH.AUTHOR.str(), d.VOH.ARTIST.str(), d.VOH.SOUNDS.str());
      for (auto& [lesson, header] : copy.sameNamed) lesson.set(header);
      if (lessons.updateDirect() != Status::Ok) {  // reported by the manager
        load.ok = false;
        break;
      }
    }
    if (load.ok && !lessons.commit()) {
      if (lessons.isPhysicallyOpen()) reportLessonFailure(context, lessons, msg::UpdateFailed, QStringLiteral("the changes could not be saved"));
      load.ok = false;
    }
    if (!load.ok) lessons.rollback();
  }
  if (!load.ok) load.countLessons = 0;
  headers.setReadColumns({});
  d.Relate.Lexo_SubTheme.Close();
  d.Relate.Lexo_BookLesson.Close();
  return load;
}

FramePacer::FramePacer(double framesPerSecond, std::function<qint64()> clockMs)
    : clock_(std::move(clockMs)), frameMs_(qint64(1000.0 / (framesPerSecond > 1 ? framesPerSecond : 60.0))) {
  if (!clock_) {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    clock_ = [timer] { return timer->elapsed(); };
  }
  last_ = clock_();
}

bool FramePacer::due() {
  const qint64 now = clock_();
  if (now - last_ < frameMs_) return false;
  last_ = now;
  return true;
}

SelectionScreen::SelectionScreen(Context& context) : WindowManager(context, QLatin1String(common::procedure::SelectionScreen)) {}

const common::TooltipCopy& SelectionScreen::tooltips() { return common::tooltipCopies::SelectionScreen; }

void SelectionScreen::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.MultiMessage);
  addTable(d.Relate.Lexo_BookTitle);
}

QButtonGroup* SelectionScreen::optionGroup(QWidget* parent, const char* label, const char* caption, bool withX) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(label));
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int n = 1; n <= 8; ++n) {
    auto* radio = new QRadioButton(QString::number(n), box);
    radio->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(label)).arg(n));
    // Its caption is the row's number; a screen reader says the language of its row instead.
    radio->setAccessibleName(languageName(n));
    group->addButton(radio, n);
    layout->addWidget(radio);
  }
  if (withX) {
    auto* radio = new QRadioButton(QStringLiteral("X"), box);
    radio->setObjectName(QStringLiteral("%1_X").arg(QLatin1String(label)));
    group->addButton(radio, 0);
    layout->addWidget(radio);
  }
  return group;
}

namespace {
const int BookImageHeight = 240;

// The book list, read and given its drop-down when the learner first opens it, turns it with a
// key or the wheel (whatever would show or choose a row), or code asks for its rows.
class BookList final : public QComboBox {
 public:
  BookList(QWidget* parent, std::function<void()> fill) : QComboBox(parent), fill_(std::move(fill)) {}

  void fillOnce() {
    if (!fill_) return;
    const std::function<void()> fill = std::move(fill_);
    fill_ = nullptr;
    fill();
  }
  void showPopup() override {
    fillOnce();
    QComboBox::showPopup();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    fillOnce();
    QComboBox::keyPressEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    fillOnce();
    QComboBox::wheelEvent(event);
  }

 private:
  std::function<void()> fill_;
};
}  // namespace

QWidget* SelectionScreen::createWindow() {
  auto* w = new QMainWindow;
  w->setObjectName(QStringLiteral("SelectionScreen"));
  w->setWindowTitle(QStringLiteral("Ruvo's Language Tutor - Student  VERSION 2012"));
  w->setWindowFlag(Qt::FramelessWindowHint);
  // Inside the program's frame the frame's own "&File" menu, with the same two items, is the one
  // shown: a menu bar of its own would only be made to be hidden.
  if (!window::programFrame()) {
    QMenu* file = w->menuBar()->addMenu(QStringLiteral("&File"));
    QAction* printSetup = file->addAction(QStringLiteral("&Print Setup ..."));
    QAction* exitItem = file->addAction(QStringLiteral("E&xit"));
    connect(printSetup, &QAction::triggered, w, [w] { report::printSetup(w); });
    connect(exitItem, &QAction::triggered, this, [this] { post(); });
  }

  auto* central = new QWidget(w);
  auto* grid = new QGridLayout(central);
  auto* names = new QWidget(central);
  auto* namesLayout = new QVBoxLayout(names);
  namesLayout->addSpacing(20);
  for (int n = 1; n <= 8; ++n) {
    auto* name = new QLabel(languageName(n), names);
    name->setObjectName(QStringLiteral("GLO:Lan%1").arg(n));
    namesLayout->addWidget(name);
  }
  grid->addWidget(names, 0, 0, 2, 1);
  struct Option {
    const char* label;
    const char* caption;
    bool withX;
    FixedText<1>* value;
  } options[] = {
      {"GLO:LanguageHome", "Home", false, &GLO.LanguageHome},
      {"GLO:LanguageLearn", "To Learn", false, &GLO.LanguageLearn},
      {"GLO:LanguageThird", "Third", true, &GLO.LanguageThird},
      {"GLO:LanguageProg", "Help", false, &GLO.ProgLanguage},
  };
  int column = 1;
  for (const Option& o : options) {
    QButtonGroup* group = optionGroup(central, o.label, o.caption, o.withX);
    grid->addWidget(group->buttons().first()->parentWidget(), 0, column++, 2, 1);
    const QString value = o.value->clipped();
    for (QAbstractButton* b : group->buttons()) {
      const int id = group->id(b);
      if (value == (o.withX && id == 0 ? QStringLiteral("0") : QString::number(id))) b->setChecked(true);
    }
    FixedText<1>* target = o.value;
    const QString label = QLatin1String(o.label);
    connect(group, &QButtonGroup::idToggled, this, [this, target, label](int id, bool checked) {
      if (!checked) return;
      *target = QString::number(id);
      if (label == QLatin1String("GLO:LanguageProg")) translateButtons();
      else languageAccepted(label != QLatin1String("GLO:LanguageThird"));
    });
  }

  auto* right = new QWidget(central);
  auto* rightLayout = new QVBoxLayout(right);
  // The list shows no book until one is picked, so neither the opening nor anything shown
  // before the learner reaches for it needs its drop-down view or its rows.
  bookList_ = new BookList(right, [this] { fillBookList(); });
  bookList_->setObjectName(QStringLiteral("MAIC:BookNo"));
  // No label stands beside the list: a screen reader would name it only by the book it shows.
  bookList_->setAccessibleName(QStringLiteral("Book"));
  rightLayout->addWidget(bookList_);
  connect(bookList_, &QComboBox::activated, this, [this](int row) { bookChosen(row); });
  bookIs_ = new QLabel(GLO.BookIs.clipped(), right);
  bookIs_->setObjectName(QStringLiteral("GLO:BookIs"));
  rightLayout->addWidget(bookIs_);
  learnLevel_ = new QLabel(right);
  learnLevel_->setObjectName(QStringLiteral("MAIC:LearnLevel"));
  rightLayout->addWidget(learnLevel_);
  bookImage_ = new QLabel(right);
  bookImage_->setObjectName(QStringLiteral("BookTitleImage"));
  bookImage_->setMinimumSize(160, 120);
  // The picture is scaled into the label, so no picture changes the screen's layout.
  bookImage_->setFixedHeight(BookImageHeight);
  bookImage_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  bookImage_->setAlignment(Qt::AlignCenter);
  rightLayout->addWidget(bookImage_);
  progress_ = new QProgressBar(right);
  progress_->setObjectName(QStringLiteral("ProgressShow"));
  // Empty, without a figure, until a load gives it its range: a range of 0 to 0 would make it a
  // busy bar, animated (and painted every frame) while nothing loads.
  rightLayout->addWidget(progress_);
  showLoad_ = new QLabel(right);
  showLoad_->setObjectName(QStringLiteral("ShowLoad"));
  showLoad_->hide();
  rightLayout->addWidget(showLoad_);
  countLessons_ = new QLabel(QStringLiteral("0"), right);
  countLessons_->setObjectName(QStringLiteral("CountLessons"));
  rightLayout->addWidget(countLessons_);
  auto* selectRow = new QHBoxLayout;
  arrow1_ = new QLabel(QStringLiteral("======>"), right);
  arrow1_->setObjectName(QStringLiteral("ArrowShow1"));
  select_ = new QPushButton(QStringLiteral("&Select"), right);
  select_->setObjectName(QStringLiteral("Close"));
  arrow2_ = new QLabel(QStringLiteral("======>"), right);
  arrow2_->setObjectName(QStringLiteral("ArrowShow2"));
  selectRow->addWidget(arrow1_);
  selectRow->addWidget(select_);
  selectRow->addWidget(arrow2_);
  rightLayout->addLayout(selectRow);
  auto door = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), right);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(false);
    rightLayout->addWidget(b);
    return b;
  };
  talk_ = door("BStoryBook", "Talk");
  game_ = door("BGame", "Game");
  sound_ = door("BSound", "Sound");
  tutor_ = door("BStoryBookGrammar", "Tutor");
  info_ = door("BInfo", "");
  select_->setEnabled(false);
  rightLayout->addStretch();
  // What shows only around "&Select" keeps its place while hidden: nothing reflows.
  for (QWidget* keep : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(showLoad_),
                        static_cast<QWidget*>(arrow1_), static_cast<QWidget*>(arrow2_)})
    screenfit::keepRoomWhenHidden(keep);
  grid->addWidget(right, 0, column, 2, 1);
  grid->setColumnStretch(column, 1);
  w->setCentralWidget(central);

  connect(select_, &QPushButton::clicked, this, [this] { select(); });
  for (const Door& door : doors) {
    QPushButton* b = w->findChild<QPushButton*>(QLatin1String(door.button));
    if (door.started)
      connect(b, &QPushButton::clicked, this, [this, &door] { startDoor(door.procedure); });
    else
      connect(b, &QPushButton::clicked, this, [this, &door] {
        if (door.bindFiles) door.bindFiles();
        callDoor(door.procedure);
      });
  }

  if (QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
  w->setWindowState(Qt::WindowMaximized);
  return w;
}

void SelectionScreen::fillBookList() {
  auto& d = dictionary::dict(context());
  auto* view = new QTreeView(bookList_);
  view->setRootIsDecorated(false);
  view->header()->setStretchLastSection(true);
  bookList_->setView(view);
  auto* model = new QStandardItemModel(0, 3, bookList_);
  model->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Book Title"), QStringLiteral("Image Is")});
  tables::FileManager& books = d.Access.Lexo_BookTitle;
  books.setOrder(nullptr);
  while (books.next() == Status::Ok) {
    if (d.MAIC.Active.toInt() != 1) continue;
    if (GLO.OnlySelected != 0 && d.MAIC.BookNo.toInt() != GLO.OnlySelected) continue;
    auto* number = new QStandardItem(d.MAIC.BookNo.str());
    number->setData(qlonglong(books.currentRow()), Qt::UserRole);
    model->appendRow({number, new QStandardItem(d.MAIC.BOOKTITLE.str()), new QStandardItem(d.MAIC.IMAGEIS.str())});
  }
  bookList_->setModel(model);
  bookList_->setModelColumn(0);
  bookList_->setCurrentIndex(-1);
}

void SelectionScreen::bookChosen(int row) {
  auto& d = dictionary::dict(context());
  auto* model = static_cast<QStandardItemModel*>(bookList_->model());
  if (row < 0 || row >= model->rowCount()) return;
  // The chosen book's record goes into the buffer, as the list leaves it.
  if (d.Access.Lexo_BookTitle.fetchRow(model->item(row, 0)->data(Qt::UserRole).toLongLong()) == Status::Ok) {
    GLO.BookNo = std::int16_t(d.MAIC.BookNo.toInt());
    GLO.BookIs = d.MAIC.BOOKTITLE.str();
    GLO.BookImage = d.MAIC.IMAGEIS.str();
    learnLevel_->setText(d.MAIC.LEARNLEVEL.str());
  }
  bookIs_->setText(GLO.BookIs.clipped());
  languageAccepted(true);
}

void SelectionScreen::languageAccepted(bool doorsToo) {
  // Shut before the check: its "same languages" warning waits, and a door pressed meanwhile would
  // open on the languages just refused.
  if (doorsToo) setDoorsEnabled(false);
  applyLanguageCheck();
}

void SelectionScreen::applyLanguageCheck() {
  const LanguageCheck check = showLanguages();
  if (check.sameLanguages) procedures::call(context(), QLatin1String(common::procedure::ShowWarning));
  select_->setEnabled(check.selectEnabled);
  displayNameFieldsMade_.ensure();
  homeShow_->setText(GLO.LanguageHomeShow.clipped());
  learnShow_->setText(GLO.LanguageLearnShow.clipped());
}

void SelectionScreen::makeDisplayNameFields() {
  QWidget* holder = select_->parentWidget();
  homeShow_ = new QLineEdit(holder);
  homeShow_->setObjectName(QStringLiteral("GLO:LANGUAGEHOMESHOW"));
  learnShow_ = new QLineEdit(holder);
  learnShow_->setObjectName(QStringLiteral("GLO:LANGUAGELEARNSHOW"));
  for (QLineEdit* e : {homeShow_, learnShow_}) {
    e->setReadOnly(true);
    e->hide();
  }
}

void SelectionScreen::select() {
  setDoorsEnabled(false);
  arrow1_->hide();
  arrow2_->hide();
  progress_->show();
  GLO.MessageGetter = "Loading Database, please wait!";
  GLO.MessageType = "M";
  RegisterTooltip(context(), tooltips());
  showLoad_->setText(GLO.MessageText.clipped());
  showLoad_->show();
  applyLanguageCheck();
  countLessons_->setText(QStringLiteral("0"));
  // The bar and the count show the load's progress at most once per frame, and the window
  // handles its window-system events then, so it never looks hung; input waits until the load
  // is done, so nothing can change the languages or the book under it.  A progress bar paints
  // at once whenever its value or range changes: the bar is set while nothing of it shows, and
  // each frame paints it together with the rest of the window.
  const QScreen* screen = window() ? window()->screen() : QGuiApplication::primaryScreen();
  FramePacer pacer(screen ? screen->refreshRate() : 60.0);
  int lastRead = 0;
  const LessonLoad load = loadBookLessons(context(), [&](int read, int records, int lessons) {
    if (read == 0) {
      setQuietly(progress_, [&] {
        progress_->setRange(0, records);
        progress_->setValue(0);
      });
    }
    lastRead = read;
    if (!pacer.due()) return;
    setQuietly(progress_, [&] { progress_->setValue(read); });
    countLessons_->setText(QString::number(lessons));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  setQuietly(progress_, [&] { progress_->setValue(lastRead); });
  countLessons_->setText(QString::number(load.countLessons));
  const QPixmap picture = common::loadPicture(GLO.D_DataPath.str() + GLO.BookImage.clipped());
  bookImage_->setPixmap(picture.isNull() ? picture
                                         : picture.scaled(QSize(BookImageHeight * 4 / 3, BookImageHeight),
                                                          Qt::KeepAspectRatio, Qt::SmoothTransformation));
  showLoad_->hide();
  progress_->hide();
  translateButtons();
  if (load.ok) {
    setDoorsEnabled(true);
    select_->setEnabled(false);
  }
}

void SelectionScreen::translateButtons() {
  // The doors' captions and tool tips come from the translation alone.
  static const common::WindowText doorTexts[] = {
      {.control = "BSound", .key = "Sound", .label = "?BSound"},
      {.control = "BStoryBook", .key = "Talk", .label = "?BStoryBook"},
      {.control = "BStoryBookGrammar", .key = "Tutor", .label = "?BStoryBookGrammar"},
      {.control = "BGame", .key = "Game", .label = "?BGame"},
  };
  common::translateWindowTexts(context(), tooltips(), window(), doorTexts);
}

void SelectionScreen::setDoorsEnabled(bool enabled) {
  for (QPushButton* b : {talk_, game_, sound_, tutor_}) b->setEnabled(enabled);
}

void SelectionScreen::callDoor(const char* procedure) { procedures::call(context(), QLatin1String(procedure)); }

void SelectionScreen::startDoor(const char* procedure) {
  procedures::start(QLatin1String(procedure));
  window()->update();
}

void registerSelectionScreen() {
  procedures::define(QLatin1String(common::procedure::SelectionScreen), [](Context& c) { return std::make_unique<SelectionScreen>(c); });
}

}  // namespace lexo::shell
