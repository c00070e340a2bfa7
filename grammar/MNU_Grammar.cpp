// The grammar menu (see the header for what must stay true).
#include "MNU_Grammar.h"
#include "common/ProcedureNames.h"
#include "PrintGrammar.h"
#include "UpdateMyNotes.h"

#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "dictionary/ExerciseTables.h"
#include "dictionary/Globals.h"
#include "dictionary/GrammarTables.h"
#include "platform/process/ExternalProgram.h"
#include "platform/text/Text.h"
#include "platform/window/WholeText.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/Theme.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace lexo::grammar {

using dictionary::GLO;
using dictionary::languageName;

namespace {

// The position is the meaning: lessonTypeIcon reads entry lessonType - 1, so lesson type 1 takes
// the first name. An icon inserted in the middle would shift the lesson types after it.
const char* const lessonIcons[] = {"basic.ico", "Bookread.ico", "Struktur.ico", "BookCompre.ico",
                                   "Video.ico", "PPoint.ICO",   "Memo.ico"};

// The arrow buttons of the eight languages, by their names.
const char* const languageButtons[] = {"BX", "BX2", "BX2:2", "BX2:3", "BX2:4", "BX2:5", "BX2:6", "BX2:7"};

// Common setup of the three lists. One whole row at a time is selectable because the handlers
// fetch a single record for the current row; editing in the cells is off.
QTableView* listView(QWidget* parent, const QString& name, BrowseListModel* model) {
  auto* v = new QTableView(parent);
  v->setObjectName(name);
  v->setModel(model);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setSelectionMode(QAbstractItemView::SingleSelection);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->verticalHeader()->hide();
  v->horizontalHeader()->setStretchLastSection(true);
  return v;
}

RichTextControl* pane(QWidget* parent, const QString& name) {
  auto* p = new RichTextControl(parent);
  p->setObjectName(name);
  p->setReadOnly(true);
  return p;
}

// Reloads a list and keeps the highlight on the same position (the first row when it is gone).
void reload(BrowseList& list, BrowseListModel* model) {
  // The load stands between the two reset calls so that the view does not read rows while they are
  // being replaced. No row is chosen here; the load methods do that afterwards.
  model->beginReset();
  list.load();
  model->endReset();
}

// Selects row keep, or the last row when the list has become shorter: keep 7 with 5 rows selects
// row 4. Zero rows must return first, since std::clamp is undefined when its upper bound lies
// below its lower one. A changed row reaches the take methods through currentRowChanged.
void selectFirst(QTableView* view, int rows, int keep = 0) {
  if (rows <= 0) return;
  view->selectRow(std::clamp(keep, 0, rows - 1));
}

}  // namespace

// Decides what "Do Lesson" starts, without starting it. Type "H" settles the matter alone; type
// "P" needs the lesson type too. Any other type returns the launch as constructed. A launch
// carries either a procedure or an external program, together with the file it works on.
LessonLaunch lessonLaunchOf(const QString& type, int lessonType, const QString& fileNameF,
                            const QString& fileNameStrukturen, const QString& videoFile, const QString& pPointFile,
                            const QString& fileNameNotes) {
  LessonLaunch l;
  const QString t = text::clipped(type);
  if (t == QLatin1String("H")) {
    l.kind = LessonLaunch::Hybrid;
    l.procedure = QLatin1String(common::procedure::Hybrido_Stu);
    l.file = dictionary::hybridFileName(fileNameF);
  } else if (t == QLatin1String("P")) {
    // Each case draws on a different file field of the exercise. Lesson type 4, for example, has
    // an icon but no case here, so it ends in default with no file and no program set.
    switch (lessonType) {
      case 3:
        l.kind = LessonLaunch::Drill;
        l.procedure = QLatin1String(common::procedure::StrukturUbungenStudent);
        l.file = dictionary::strukturUbungFileName(fileNameStrukturen);
        break;
      case 5:
        l.kind = LessonLaunch::Movie;
        l.program = GLO.MovieRunner.str();
        // The data path goes directly in front of the stored name with no separator. As
        // lessonTypeIcon shows, the data path does not contain the ":\" itself, so the stored name
        // has to bring it.
        l.file = GLO.D_DataPath.str() + text::clipped(videoFile);
        break;
      case 6:
        // The slide file is run as stored: no drive letter goes in front.
        l.kind = LessonLaunch::Slides;
        l.program = GLO.ProgramRunner.str();
        l.file = text::clipped(pPointFile);
        break;
      case 7:
        l.kind = LessonLaunch::Notes;
        l.procedure = QLatin1String(common::procedure::LessonThemeNotes);
        l.file = dictionary::exerciseTeacherNotesFileName(fileNameNotes);
        break;
      default: break;
    }
  }
  return l;
}

// Gives the full path of the icon for a lesson type. Type 3 gives Struktur.ico; 0, 8 or a negative
// number falls outside the table and gives bookx.ico, which takeExercise uses on purpose when no
// exercise is current.
QString lessonTypeIcon(int lessonType) {
  const bool known = lessonType >= 1 && lessonType <= int(std::size(lessonIcons));
  return GLO.D_DataPath.str() + QStringLiteral(":\\ZVQ_Main\\Icons\\") +
         QLatin1String(known ? lessonIcons[lessonType - 1] : "bookx.ico");
}

MNU_Grammar::MNU_Grammar(Context& context) : WindowManager(context, QLatin1String(Procedure)) {}

MNU_Grammar::~MNU_Grammar() = default;

// Returns the text last worked out by showCaption, not the window title set in createWindow.
QString MNU_Grammar::caption() const { return caption_; }
// The lists are created in createWindow, so neither count may be asked for before the window has
// been built.
int MNU_Grammar::topicCount() const { return int(topics_->rows().size()); }
int MNU_Grammar::exerciseCount() const { return int(exercises_->rows().size()); }

// Names the three tables behind the lists of topics, word types and exercises.
void MNU_Grammar::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Lexo_WordType1);
  addTable(d.Relate.Lexo_WordType);
  addTable(d.Relate.ExerciseMasterHeader);
}

// Builds the whole window first, then connects the signals, and loads the data last. That order
// matters: choosing one row sets off handlers that write to widgets in every part of the window,
// so all of them must exist before the first row is selected.
QWidget* MNU_Grammar::createWindow() {
  auto& d = dictionary::dict(context());
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(QStringLiteral("Vocabulary Word Type"));
  auto* grid = new QGridLayout(w);

  // The lists and their models.
  wordTypes_ = std::make_unique<BrowseList>(d.Access.Lexo_WordType);
  wordTypes_->setColumns({{QStringLiteral("VOW:REFERENCE"), QStringLiteral("WT"), 50}});
  wordTypes_->setOrders({{QString(), QStringLiteral("VOW:RefKey")}});
  // The model is a child of the window, while the list it shows is held by this object; reload
  // needs the two together.
  wordTypeModel_ = new BrowseListModel(*wordTypes_, w);

  topics_ = std::make_unique<BrowseList>(d.Access.Lexo_WordType1);
  topics_->setColumns({{QStringLiteral("VOW1:Reference"), QStringLiteral("Ref"), 40},
                       {QStringLiteral("VOW1:WORDDETAIL"), QStringLiteral("Word Detail"), 220},
                       {QStringLiteral("VOW1:WordType"), QStringLiteral("WT"), 40}});
  // These orders stand in the same sequence as the tabs of topicOrder_, whose index is passed
  // unchanged to setOrder. A new order needs a tab at the same position.
  topics_->setOrders({{QStringLiteral("RefKey"), QStringLiteral("VOW1:RefKey")},
                      {QStringLiteral("Description"), QStringLiteral("VOW1:Description")}});
  // The filter looks at the globals when it is evaluated, so FilterOn and WT_Filter must be set
  // before loadTopics is called. With FilterOn at 0 every topic passes, whatever its word type.
  topics_->setFilter([&d] { return GLO.FilterOn == 0 || d.VOW1.WordType == GLO.WT_Filter.str(); });
  topicModel_ = new BrowseListModel(*topics_, w);

  exercises_ = std::make_unique<BrowseList>(d.Access.ExerciseMasterHeader);
  exercises_->setColumns({{QStringLiteral("HEAD:NUMBER"), QStringLiteral("NO"), 40},
                          {QStringLiteral("HEAD:LanguageLearn"), QStringLiteral("L"), 20},
                          {QStringLiteral("HEAD:TYPE"), QStringLiteral("T"), 20},
                          {QStringLiteral("HEAD:LESSONTYPE"), QStringLiteral("LT"), 30},
                          {QStringLiteral("HEAD:TITLE"), QStringLiteral("Title"), 220},
                          {QStringLiteral("HEAD:HEADER"), QStringLiteral("Lesson TYPE"), 200}});
  exercises_->setOrders({BrowseOrder{}});
  // The "All" box lifts only the link to the topic; an inactive exercise stays hidden either way.
  // topicReference_ is read here, so takeTopic sets it before it loads the exercises.
  exercises_->setFilter([this, &d] {
    return (exerciseFilter_ == 1 || d.HEAD.GramLink == topicReference_) && d.HEAD.Active.toInt() == 1;
  });
  exerciseModel_ = new BrowseListModel(*exercises_, w);

  // Left: the eight languages.
  auto* left = new QGridLayout;
  // n is the language number used in field names, object names and tab positions; the arrays count
  // from 0 and use n - 1. Language 1 thus has its word in wordSays_[0] and its field in
  // VOW:WORDSAY1.
  for (int n = 1; n <= 8; ++n) {
    const size_t i = size_t(n - 1);
    left->addWidget(new QLabel(languageName(n), w), n - 1, 0);
    wordSays_[i] = new QLabel(w);
    wordSays_[i]->setObjectName(QStringLiteral("VOW:WORDSAY%1").arg(n));
    // A label does not normally paint its own background; without this the blue set below would
    // not show and the white word would stand on the window's colour.
    wordSays_[i]->setAutoFillBackground(true);
    QPalette p = wordSays_[i]->palette();
    p.setColor(QPalette::Window, Qt::blue);
    p.setColor(QPalette::WindowText, Qt::white);
    wordSays_[i]->setPalette(p);
    // One width for every topic's word (a longer one drawn smaller, whole), so choosing another
    // topic moves none of the buttons and notes beside the words.
    wordSays_[i]->setFixedWidth(wordSays_[i]->fontMetrics().averageCharWidth() * 14);
    window::showTextWhole(wordSays_[i]);
    left->addWidget(wordSays_[i], n - 1, 1);
    auto* arrow = new QPushButton(QStringLiteral(">"), w);
    arrow->setObjectName(QLatin1String(languageButtons[i]));
    arrow->setToolTip(QStringLiteral("Show the note in %1").arg(languageName(n)));
    arrow->setMaximumWidth(30);
    left->addWidget(arrow, n - 1, 2);
    // n is captured by value: the button is pressed long after the loop variable is gone.
    connect(arrow, &QPushButton::clicked, this, [this, n] { takeLanguageButton(n); });
    // These small panes are filled at once for each topic, unlike the larger ones on the tabs,
    // which wait until their tab is shown.
    smallNotes_[i] = pane(w, QStringLiteral("VOW1:NOTES%1").arg(n));
    smallNotes_[i]->setMaximumHeight(48);
    left->addWidget(smallNotes_[i], n - 1, 3);
  }
  grid->addLayout(left, 0, 0);

  // Centre: the topic.
  auto* centre = new QVBoxLayout;
  title_ = new QLabel(w);
  title_->setObjectName(QStringLiteral("VOW1:WORDDETAIL"));
  QFont large = title_->font();
  large.setPointSize(large.pointSize() + 6);
  large.setBold(true);
  title_->setFont(large);
  theme::setTextColour(title_, Qt::blue);
  // The topic's title and notes take the centre's share, not their texts' width: choosing another
  // topic moves nothing beside them (a long title is drawn smaller, whole).
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  window::showTextWhole(title_);
  centre->addWidget(title_);
  sheet_ = new QTabWidget(w);
  sheet_->setObjectName(QStringLiteral("SHEET"));
  grammar_ = pane(sheet_, QStringLiteral("VOW1:GRAMMAR"));
  // "General" must be added first. It takes index 0, so language n lands on tab n, and both
  // takeLanguageButton and showTabNote use the language number as the tab index.
  sheet_->addTab(grammar_, QStringLiteral("General"));
  for (int n = 1; n <= 8; ++n) {
    auto* tab = new QWidget(sheet_);
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->addWidget(new QLabel(languageName(n), tab));
    tabNotes_[size_t(n - 1)] = pane(tab, QStringLiteral("NOTESTAB%1").arg(n));
    tabLayout->addWidget(tabNotes_[size_t(n - 1)]);
    sheet_->addTab(tab, QString::number(n));
  }
  sheet_->setSizePolicy(QSizePolicy::Ignored, sheet_->sizePolicy().verticalPolicy());
  centre->addWidget(sheet_, 1);
  grid->addLayout(centre, 0, 1);

  // Right: word types and topics.
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Lektion / Lesson"), w));
  QFont big = w->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  // Both filter labels, above and below the lists, are made alike because showCaption gives them
  // the same text and hides them together.
  auto filterLabel = [&](const QString& name) {
    auto* l = new QLabel(w);
    l->setObjectName(name);
    l->setFont(big);
    theme::setTextColour(l, QColor(0x80, 0, 0));
    // One width whatever word type is chosen (a longer one drawn smaller, whole), so the topic's
    // caption beside it stays where it is.
    l->setFixedWidth(QFontMetrics(big).averageCharWidth() * 5);
    window::showTextWhole(l);
    return l;
  };
  filterShow_ = filterLabel(QStringLiteral("GLO:WT_Filter"));
  filterShow2_ = filterLabel(QStringLiteral("GLO:WT_Filter:2"));
  captionShow_ = new QLabel(w);
  captionShow_->setObjectName(QStringLiteral("SHOWSELECTED"));
  captionShow2_ = new QLabel(w);
  captionShow2_->setObjectName(QStringLiteral("SHOWSELECTED:2"));
  auto* top = new QHBoxLayout;
  top->addWidget(filterShow_);
  top->addWidget(captionShow_, 1);
  right->addLayout(top);
  auto* lists = new QHBoxLayout;
  wordTypeView_ = listView(w, QStringLiteral("LIST:2"), wordTypeModel_);
  wordTypeView_->setMaximumWidth(90);
  lists->addWidget(wordTypeView_);
  auto* topicBox = new QVBoxLayout;
  topicOrder_ = new QTabBar(w);
  topicOrder_->setObjectName(QStringLiteral("TopicOrder"));
  topicOrder_->addTab(QStringLiteral("RefKey"));
  topicOrder_->addTab(QStringLiteral("Description"));
  topicBox->addWidget(topicOrder_);
  topicView_ = listView(w, QStringLiteral("BROWSE:1"), topicModel_);
  topicBox->addWidget(topicView_);
  lists->addLayout(topicBox, 1);
  right->addLayout(lists, 1);
  auto* bottomRight = new QHBoxLayout;
  bottomRight->addWidget(filterShow2_);
  bottomRight->addWidget(captionShow2_, 1);
  right->addLayout(bottomRight);
  auto* boxes = new QHBoxLayout;
  filterOn_ = new QCheckBox(QStringLiteral("Filter"), w);
  filterOn_->setObjectName(QStringLiteral("GLO:FilterOn"));
  filterOn_->setToolTip(QStringLiteral("Filter On or Off"));
  active_ = new QCheckBox(QStringLiteral("Active: Student"), w);
  active_->setObjectName(QStringLiteral("VOW1:ACTIVE"));
  // The box only reports the topic's flag, set by showTopic; the learner cannot change it.
  active_->setEnabled(false);
  auto* print = new QPushButton(QStringLiteral("Print"), w);
  print->setObjectName(QStringLiteral("BPRINT"));
  print->setToolTip(QStringLiteral("Print selected"));
  boxes->addWidget(filterOn_);
  boxes->addWidget(active_);
  boxes->addStretch(1);
  boxes->addWidget(print);
  right->addLayout(boxes);
  grid->addLayout(right, 0, 2);

  // Bottom: the own note, the exercises, the buttons.
  auto* bottom = new QHBoxLayout;
  auto* own = new QVBoxLayout;
  own->addWidget(new QLabel(QStringLiteral("MyNotes"), w));
  ownNote_ = pane(w, QStringLiteral("VOW1:NOTESOWN"));
  ownNote_->setMaximumHeight(110);
  own->addWidget(ownNote_);
  own->addStretch(1);
  bottom->addLayout(own, 1);
  auto* exerciseBox = new QVBoxLayout;
  exerciseView_ = listView(w, QStringLiteral("LIST"), exerciseModel_);
  exerciseView_->setMaximumHeight(130);
  exerciseBox->addWidget(exerciseView_);
  auto* linkRow = new QHBoxLayout;
  linkRow->addWidget(new QLabel(QStringLiteral("<<  Grammar Lessons  & Link"), w));
  exerFilter_ = new QCheckBox(QStringLiteral("All"), w);
  exerFilter_->setObjectName(QStringLiteral("LOC:EXERFILTER"));
  exerFilter_->setToolTip(QStringLiteral("List every active lesson"));
  linkRow->addWidget(exerFilter_);
  linkRow->addStretch(1);
  exerciseBox->addLayout(linkRow);
  bottom->addLayout(exerciseBox, 2);
  auto* buttons = new QVBoxLayout;
  auto* myNotes = new QPushButton(QStringLiteral("&My Notes"), w);
  myNotes->setObjectName(QStringLiteral("CHANGE:3"));
  myNotes->setDefault(true);
  auto* doLessonRow = new QHBoxLayout;
  auto* doLessonButton = new QPushButton(QStringLiteral("Do Lesson"), w);
  doLessonButton->setObjectName(QStringLiteral("BPREVIEW"));
  lessonPicture_ = new QLabel(w);
  lessonPicture_->setObjectName(QStringLiteral("IMAGEBASIC"));
  lessonPicture_->setFixedSize(36, 36);
  doLessonRow->addWidget(doLessonButton);
  doLessonRow->addWidget(lessonPicture_);
  auto* close = new QPushButton(QStringLiteral("&Close && Exit"), w);
  close->setObjectName(QStringLiteral("Close"));
  window::setButtonRole(close, window::ButtonRole::Close);
  buttons->addWidget(myNotes);
  buttons->addLayout(doLessonRow);
  buttons->addWidget(close);
  buttons->addStretch(1);
  bottom->addLayout(buttons);
  grid->addLayout(bottom, 1, 0, 1, 3);
  // Extra width goes to the centre column alone, so a wider window gives the room to the topic's
  // notes.
  grid->setColumnStretch(1, 1);

  // The lists and views are paired by hand; each view must stand beside the list its model was
  // built on, or the widths would come from the wrong columns.
  for (const auto& [v, l] : {std::pair{wordTypeView_, wordTypes_.get()}, std::pair{topicView_, topics_.get()},
                             std::pair{exerciseView_, exercises_.get()}}) {
    // The cast relies on listView having given the view a BrowseListModel. The model translates a
    // list column into its place in the view; a negative answer or a width of 0 leaves the view's
    // own width alone.
    const auto* model = static_cast<const BrowseListModel*>(v->model());
    for (int c = 0; c < int(l->columns().size()); ++c)
      if (const int shown = model->shownColumnOf(c); shown >= 0 && l->columns()[size_t(c)].width > 0)
        v->setColumnWidth(shown, l->columns()[size_t(c)].width);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 8);
  }
  // The selection model belongs to the model set in listView, so these connections come after it;
  // giving a view another model later would leave them on the old one. An invalid index arrives as
  // row -1, which the handlers treat as no record.
  connect(wordTypeView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { takeWordType(i.row()); });
  connect(topicView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { takeTopic(i.row()); });
  connect(exerciseView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { takeExercise(i.row()); });
  connect(sheet_, &QTabWidget::currentChanged, this, [this](int index) { showTabNote(index); });
  // The order is set before the reload, because loadTopics reads the rows in whatever order is
  // current. The highlight keeps its position, not its topic.
  connect(topicOrder_, &QTabBar::currentChanged, this, [this](int index) {
    topics_->setOrder(index);
    loadTopics();
  });
  // clicked, unlike toggled, is not sent by setChecked, so setting the box from the stored global
  // below does not start a reload of its own. The global is changed first because both the caption
  // and the topic filter read it.
  connect(filterOn_, &QCheckBox::clicked, this, [this](bool on) {
    GLO.FilterOn = on ? 1 : 0;
    showCaption();
    loadTopics();
  });
  // Reloads without a record to keep, so the list starts again at its first row.
  connect(exerFilter_, &QCheckBox::clicked, this, [this](bool on) {
    exerciseFilter_ = on ? 1 : 0;
    loadExercises();
  });
  connect(print, &QPushButton::clicked, this, [this] { printTopic(); });
  connect(myNotes, &QPushButton::clicked, this, [this] { changeMyNotes(); });
  connect(doLessonButton, &QPushButton::clicked, this, [this] { doLesson(); });
  connect(close, &QPushButton::clicked, this, [this] { post(); });
  w->resize(1200, 760);
  // The lists, the topic and its picture are read and shown before the window is: it is laid
  // out and painted once, filled.  Every way through the lists ends with the exercise's picture.
  filterOn_->setChecked(GLO.FilterOn != 0);
  // Selecting the first word type starts the chain: takeWordType loads the topics, takeTopic loads
  // the exercises, and takeExercise sets the picture.
  loadWordTypes();
  // With no word type there is no row to select and so no signal to start the chain; the caption
  // and topics are brought up directly.
  if (wordTypes_->rows().empty()) {
    showCaption();
    loadTopics();
  }
  return w;
}

void MNU_Grammar::loadWordTypes() {
  reload(*wordTypes_, wordTypeModel_);
  selectFirst(wordTypeView_, int(wordTypes_->rows().size()));
}

// Reads the topics again and keeps the highlighted position where it can. The path always ends in
// takeTopic, called directly or by the selection signal, so the topic pane and the exercises
// follow the new rows.
void MNU_Grammar::loadTopics() {
  // The position is taken before the reload, which may lose it. With nothing highlighted the row
  // is -1, raised to 0 here.
  const int keep = std::max(0, topicView_->currentIndex().row());
  reload(*topics_, topicModel_);
  if (topics_->rows().empty()) {
    // Nothing can be selected in an empty list, so the topic is cleared by hand; otherwise the old
    // one would stay on display.
    takeTopic(-1);
    return;
  }
  // Selecting the row that is already current sends no currentRowChanged, yet the record under it
  // may be another one, so takeTopic is then called directly. For example, a highlight on row 5
  // and 3 rows after the reload give row 2 as the target.
  if (topicView_->currentIndex().row() == std::clamp(keep, 0, int(topics_->rows().size()) - 1))
    takeTopic(topicView_->currentIndex().row());
  else
    selectFirst(topicView_, int(topics_->rows().size()), keep);
}

// Here the highlight follows a record, not a position: keepRow is the record's row number in the
// table. Zero, a negative number or a record no longer listed leads to the first row.
void MNU_Grammar::loadExercises(std::int64_t keepRow) {
  reload(*exercises_, exerciseModel_);
  if (exercises_->rows().empty()) {
    takeExercise(-1);
    return;
  }
  // indexOf answers with a place in the reloaded list, so it must be asked after the reload. A
  // record now third gives 2; a negative answer becomes 0 on the next line.
  const int kept = keepRow > 0 ? exercises_->indexOf(keepRow) : -1;
  const int at = std::max(kept, 0);
  // As in loadTopics, an unchanged current row would send no signal, so the exercise is taken
  // directly.
  if (exerciseView_->currentIndex().row() == at) takeExercise(at);
  else selectFirst(exerciseView_, int(exercises_->rows().size()), at);
}

// Makes the word type at index current. Fetching fills the VOW buffer, from which the words and
// the caption are read, and its reference becomes the topic filter; hence the topics are loaded
// last. A negative index blanks the eight words.
void MNU_Grammar::takeWordType(int index) {
  auto& d = dictionary::dict(context());
  if (index >= 0 && wordTypes_->fetch(index)) GLO.WT_Filter = d.VOW.REFERENCE.str();
  for (int n = 1; n <= 8; ++n)
    wordSays_[size_t(n - 1)]->setText(index >= 0 ? d.VOW.field(QStringLiteral("VOW:WORDSAY%1").arg(n)).str() : QString());
  showCaption();
  loadTopics();
}

// Shows both filter labels first and hides them again if the filter is off, so the outcome does
// not depend on their earlier state.
void MNU_Grammar::showCaption() {
  auto& d = dictionary::dict(context());
  filterShow_->show();
  filterShow2_->show();
  const int code = text::clipped(GLO.LanguageLearn.str()).toInt();
  // Takes the word in the language being learned: code "3" reads VOW:WORDSAY3. Text that is not a
  // number converts to 0 and fails the range test. Without a usable code or word type, caption_
  // keeps its former value.
  if (code >= 1 && code <= 8 && !wordTypes_->rows().empty())
    caption_ = d.VOW.field(QStringLiteral("VOW:WORDSAY%1").arg(code)).str();
  // Comes after the language word so that it overrides it: with the filter off the list is not
  // tied to one word type.
  if (GLO.FilterOn == 0) {
    caption_ = QStringLiteral("All Lessons");
    filterShow_->hide();
    filterShow2_->hide();
  }
  filterShow_->setText(GLO.WT_Filter.str());
  filterShow2_->setText(GLO.WT_Filter.str());
  captionShow_->setText(caption_);
  captionShow2_->setText(caption_);
}

// Makes a topic current and publishes it in the globals for the procedures opened from here. The
// reference must be set before loadExercises, whose filter compares it with GramLink. A negative
// index or a failed fetch clears the reference but leaves the globals at the last topic.
void MNU_Grammar::takeTopic(int index) {
  auto& d = dictionary::dict(context());
  if (index >= 0 && topics_->fetch(index)) {
    topicReference_ = d.VOW1.Reference.str();
    GLO.WT_More = topicReference_;
    // At most 40 characters of the topic's title go into the global.
    GLO.LearnRefTo = text::truncated(d.VOW1.WORDDETAIL.str(), 40);
    GLO.HeadNumber = std::int16_t(d.VOW1.NUMBER.toInt());
  } else {
    topicReference_.clear();
  }
  showTopic();
  loadExercises();
}

// Copies the VOW1 buffer to the window; it fetches nothing, so the caller must have the right
// record in the buffer.
void MNU_Grammar::showTopic() {
  auto& d = dictionary::dict(context());
  // A highlighted row counts as current even if its reference is empty. If both tests fail, every
  // field is blanked, because the buffer may still hold an earlier topic.
  const bool current = !topicReference_.isEmpty() || topicView_->currentIndex().row() >= 0;
  title_->setText(current ? d.VOW1.WORDDETAIL.str() : QString());
  grammar_->setStoredText(current ? d.VOW1.Grammar.str() : QString());
  ownNote_->setStoredText(current ? d.VOW1.NotesOwn.str() : QString());
  active_->setChecked(current && d.VOW1.ACTIVE.toInt() == 1);
  for (int n = 1; n <= 8; ++n) {
    const size_t i = size_t(n - 1);
    // The texts are kept in notes_ so that a tab opened later needs no second look at the buffer,
    // which may have moved on by then.
    notes_[i] = current ? d.VOW1.field(QStringLiteral("VOW1:Notes%1").arg(n)).str() : QString();
    smallNotes_[i]->setStoredText(notes_[i]);
    tabNoteStale_[i] = true;
  }
  // Only the tab in front is filled now; the others stay marked stale until currentChanged brings
  // them up.
  showTabNote(sheet_->currentIndex());
}

// Fills a language tab the first time it is seen for the current topic. Tab 0 is "General", filled
// by showTopic, and is turned away by the range test; tab 3 takes its text from notes_[2].
// Clearing the mark spares setting the same text again on each return.
void MNU_Grammar::showTabNote(int tab) {
  if (tab < 1 || tab > 8) return;
  const size_t i = size_t(tab - 1);
  if (!tabNoteStale_[i]) return;
  tabNoteStale_[i] = false;
  tabNotes_[i]->setStoredText(notes_[i]);
}

// Sets the global exercise number and the picture beside "Do Lesson". With no exercise the neutral
// icon is shown and the global number is left as it was.
void MNU_Grammar::takeExercise(int index) {
  auto& d = dictionary::dict(context());
  if (index >= 0 && exercises_->fetch(index)) {
    GLO.ExerciseNumber = std::int16_t(d.HEAD.NUMBER.toInt());
    lessonPicture_->setPixmap(common::loadPicture(lessonTypeIcon(int(d.HEAD.LESSONTYPE.toInt()))));
  } else {
    lessonPicture_->setPixmap(common::loadPicture(lessonTypeIcon(0)));
  }
}

// tabToggle_ set means that the next press opens a language tab. The toggle does not remember
// which button was used: opening language 2 and then pressing the button of language 5 goes back
// to "General".
void MNU_Grammar::takeLanguageButton(int language) {
  // One toggle for the eight buttons: every second press brings "General" back.
  if (tabToggle_) {
    sheet_->setCurrentIndex(language);
    tabToggle_ = false;
  } else {
    sheet_->setCurrentIndex(0);
    tabToggle_ = true;
  }
}

void MNU_Grammar::doLesson() {
  const int index = exerciseView_->currentIndex().row();
  // Only the highlighted exercise: with an empty list the buffer may hold anything.
  if (index < 0 || index >= int(exercises_->rows().size()) || !exercises_->fetch(index)) return;
  // The list is read again afterwards (a hybrid exercise writes its counts and best score into its
  // record): the highlight stays on this exercise, so the next press does it again, not another.
  const std::int64_t chosen = exercises_->rows()[size_t(index)].row;
  // h is a reference to the shared buffer, filled by the fetch above. The launch is worked out
  // from it before anything is called, so a later change to the buffer does not alter which file
  // is opened.
  auto& h = dictionary::dict(context()).HEAD;
  GLO.ExerciseNumber = std::int16_t(h.NUMBER.toInt());
  const LessonLaunch l = lessonLaunchOf(h.TYPE.str(), int(h.LESSONTYPE.toInt()), h.FileNameF.str(),
                                        h.FileNameStrukturen.str(), h.VIDEOFILE.str(), h.PPOINTFILE.str(),
                                        h.FileNameNotes.str());
  switch (l.kind) {
    case LessonLaunch::Hybrid:
      // The procedure gets its file through this global and not as an argument, so it must be set
      // before the call. The drill and notes cases work the same way.
      GLO.F_Hybrid = l.file;
      procedures::call(context(), l.procedure);
      break;
    case LessonLaunch::Drill:
      GLO.F_StrukturUbung = l.file;
      procedures::call(context(), l.procedure);
      break;
    case LessonLaunch::Notes:
      // The phrase file is named after the exercise number set above: exercise 12 gives
      // GPHRA12.tps in the LexoMain folder under the data root. Both globals below are pointed at
      // this one file.
      GLO.F_PhraseFile = dictionary::dataRoot() + QStringLiteral("\\LexoMain\\GPHRA") +
                         QString::number(GLO.ExerciseNumber) + QStringLiteral(".tps");
      GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile.str();
      GLO.F_TeacherNotes = l.file;
      procedures::call(context(), l.procedure);
      break;
    case LessonLaunch::Movie:
    case LessonLaunch::Slides:
      // Movies and slides share this call because lessonLaunchOf has already picked the program
      // and the file for each.
      external::runAndWait(l.program, l.file, window(), context().GlobalErrorStatus);
      break;
    case LessonLaunch::Nothing: break;
  }
  loadExercises(chosen);
}

// Fetches the highlighted topic again so that PrintGrammar starts with that record in the buffer.
// The reload afterwards brings the list, the topic and the exercises back into step with the
// window.
void MNU_Grammar::printTopic() {
  const int index = topicView_->currentIndex().row();
  if (index < 0 || !topics_->fetch(index)) return;
  procedures::call(context(), QLatin1String(PrintGrammar::Procedure));
  loadTopics();
}

void MNU_Grammar::changeMyNotes() {
  const int index = topicView_->currentIndex().row();
  if (index < 0 || !topics_->fetch(index)) return;
  // The request travels in the context, so it has to be set just before the call for the note form
  // to open for a change.
  context().GlobalRequest = ChangeRecord;
  procedures::call(context(), QLatin1String(UpdateMyNotes::Procedure));
  const int keep = index;
  // The topics are reloaded without loadTopics, so the exercise list is not read again and its
  // highlight is left alone; only the note can be expected to differ.
  reload(*topics_, topicModel_);
  if (!topics_->rows().empty()) {
    const int at = std::clamp(keep, 0, int(topics_->rows().size()) - 1);
    // After the reload the buffer need not hold the highlighted topic, so it is fetched again
    // before showTopic copies from it. The position is clamped in case the list has become
    // shorter.
    topics_->fetch(at);
    topicReference_ = dictionary::dict(context()).VOW1.Reference.str();
    showTopic();
  }
}

// Registers the menu under its procedure name; the factory builds a new window object from the
// context it is given.
void registerMNU_Grammar() {
  procedures::define(QLatin1String(MNU_Grammar::Procedure),
                     [](Context& context) { return std::make_unique<MNU_Grammar>(context); });
}

}  // namespace lexo::grammar
