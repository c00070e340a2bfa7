/*
 * Runs a lesson menu: a browse of one book's lessons, the exercises of the chosen lesson and a row
 * of buttons that open activities. Loading a lesson row sets the globals for that row and keeps a
 * copy; choosing the row puts its copy back, names the lesson's files and refills the exercise
 * list if the lesson number changed. Activities get their lesson and files through these globals,
 * so the globals must be right before an activity is called. Other windows share them, which is
 * why the menu compares them with what it shows after an activity.
 */
#include "MNU_Storybook.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "common/SetUserFiles.h"
#include "common/TextTranslation.h"
#include "common/WindowTexts.h"
#include "TimedPopup.h"
#include "dictionary/Dictionary.h"
#include "platform/process/ExternalProgram.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"
#include "platform/window/LabelPicture.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTableView>

namespace lexo::shell {

using dictionary::GLO;
using common::RegisterTooltip;
using common::TooltipCopy;

namespace {

// The window's own texts, all in one place.  The caption, the sort tabs and the list headers:
const char* const WindowCaption = "Talk";
const char* const ByLessonTab = "By Lesson";
const char* const AlphaTab = "Alpha";
// Parallel to the fields listed in columns(), where a static_assert compares the two lengths; the
// order has to be kept by hand.
const char* const LessonHeaders[] = {"SRT", "L", "Main Topic:", "Sub Topic:", "Compiled by"};
const char* const ExerciseHeaders[] = {"Type", "Title"};
// Each control's resource text and tool tip, with the key text, kind and control label under
// which the program's text translation looks them up when the window opens (no key: the control
// keeps its resource texts; captionToo false: only its tool tip is translated).  The label is
// stored in new entries as written here.
const common::WindowText controlTexts[] = {
    {"BDialogue", "Dialogue", "", "Dialogue", "B", "?BDialogue", true},
    {"BStory", "Story", "", "Story", "B", "?BStory", true},
    {"BPictureBK", "PictureBK", "", "PictureBk", "B", "?BPictureBK", true},
    {"BLexo", "Lexo", "", "Lexo", "B", "?BLexo", true},
    {"NewNote", "Notes", "", "Notes", "B", "?NewNote", true},
    {"BNotes", "DO", "", "Do", "B", "?BNotes", true},
    {"BMyLexo", "MyLexo", "", "MyVocab", "B", "?BMyLexo", true},
    {"BMyNotes", "MyNotes", "", "MyNotes", "B", "?BMyNotes", true},
    {"VOHC:About", "", "What is this Lesson about? In selected ToLearn Language.", "AboutLesson", "F", "?VOHC:About", false},
    {"VOHC:Homework", "", "", "Homework", "F", "?VOHC:Homework", false},
    {"Browse", "", "", "LessonBrowse", "F", "?Browse:1", false},
    {"BFlashcard", "Flashcard", "", "Flashcard", "B", "?BFlashcard", true},
    {"BTest", "Lexo Test", "", "Test", "B", "?BTest", true},
    {"BooBoo", "BooBoo", "Common Errors in the selected language."},
    {"BProverbs", "Proverbs", "Multi-Language Proverbs"},
    {"LOC:AboutAddons", "Exercises / Video / Tutorial", ""},
    {"LexoViewP", "Phrase", ""},
    {"LexoViewV", "Vocab", ""},
    {"LexoViewE", "Example", ""},
};
// The exercise list's caption is translated first, under the kind and control label the
// previous translation call left behind.
const char* const AboutAddonsKey = "Exercises / Video / Tutorial";

// The lesson's fields shown on the window, by control name, with their labels.
struct LessonField {
  // Object name of the entry and also its key in lessonFields_, so showLesson finds the entry that
  // addControls made.
  const char* control;
  // Name under which the record buffer is asked for the value.
  const char* field;
  const char* label;
};
const LessonField lessonFieldsShown[] = {
    {"VOHC:LessonHeader", "VOHC:LESSONHEADER", "Lesson:"},
    {"VOHC:StoryTitle", "VOHC:STORYTITLE", "Story:"},
    {"VOHC:StorySubtitle", "VOHC:STORYSUBTITLE", "Story subtitle:"},
    {"VOHC:DialogueTitle", "VOHC:DIALOGUETITLE", "Dialogue:"},
    {"VOHC:DiaSubtitle", "VOHC:DIASUBTITLE", "Dialogue subtitle:"},
    {"VOHC:PictureTitle", "VOHC:PICTURETITLE", "Picture book:"},
    {"VOHC:HomeworkTitle", "VOHC:HOMEWORKTITLE", "Homework:"},
    {"VOHC:DateLesson", "VOHC:DATELESSON", "Date:"},
};

// The activity buttons in window order.  Called ones run on this context; started ones get a
// context of their own.  Before a call, the word list the activity uses (GLO.LexolistSelect) is
// set, with the view on phrases where the activity reads them, and the lesson's files bound.
struct Activity {
  // Object name of the button and its key in buttons_, which button() looks up.
  const char* button;
  const char* procedure;  // nullptr: "DO", handled by its own code
  // True leads to startActivity, which is given the procedure name only; the members below then
  // have no effect apart from wordList, which takeOpened also reads.
  bool started;
  const char* wordList;  // nullptr: left as it is, and no files bound
  // Takes effect only together with a wordList, because callActivity tests it inside that branch.
  bool viewPhrases;
  void (*bindFiles)() = nullptr;  // the activity's own file, bound after the lesson's files
  const char* viewAfter = nullptr;  // GLO:LexoView once the called activity has returned
};
// Depends on the learning language alone, so it works with no lesson chosen.
void bindMultiChoiceFile() { GLO.F_ExerciseMultiChoice_Lexo = dictionary::multiChoiceFileName(GLO.LanguageLearn); }
// Reads the lesson number and language at the moment of the call, so the chosen lesson's values
// must already be in the globals.
void bindTeacherNotesFile() {
  GLO.F_TeacherNotes = dictionary::lessonTeacherNotesFileName(GLO.HeadNumber, GLO.LanguageLearn);
}
// A worked row: BDialogue sets LexolistSelect to D and LexoView to P, has the lesson's files
// bound, calls its procedure and sets LexoView to P again afterwards, whatever the activity left
// there.
const Activity activities[] = {
    {"BDialogue", common::procedure::StudentDialogueRead, false, "D", true, nullptr, "P"},
    {"BStory", common::procedure::StudentStoryRead, false, "S", true},
    {"BPictureBK", common::procedure::StudentLexoPictureBook, false, "P", true},
    {"BLexo", common::procedure::LexoTutor_Student_New, false, "A", false},  // the view as the option has it
    {"BFlashcard", common::procedure::FlashCardsViewLexo, true, nullptr, false},
    {"BTest", common::procedure::Do_Test_New, true, nullptr, false},
    {"BooBoo", common::procedure::Make_MultiChoiceExercise, false, nullptr, false, bindMultiChoiceFile},
    {"NewNote", common::procedure::LessonThemeNotes, false, "T", true, bindTeacherNotesFile},
    {"BNotes", nullptr, false, nullptr, false},
    {"BMyLexo", common::procedure::My_Own_Vocab, true, nullptr, false},
    {"BMyNotes", common::procedure::My_Own_Notes, true, nullptr, false},
    {"BProverbs", "PrintProverb", true, nullptr, false},
};

// Finds a row by its procedure, skipping the one that has none. The first match wins, so a
// procedure should stand in one called row only; a second such row would get the first one's
// bindFiles and viewAfter.
const Activity* activityOf(const QString& procedure) {
  for (const Activity& a : activities)
    if (a.procedure && procedure == QLatin1String(a.procedure)) return &a;
  return nullptr;
}

// Icons of the exercise kinds (HEAD:LESSONTYPE 1 to 7); any other kind shows "bookx.ico".
const char* const kindIcons[] = {"basic.ico",  "Bookread.ico", "Struktur.ico", "BookCompre.ico",
                                 "Video.ico", "PPoint.ICO",   "Memo.ico"};

// The two overloads let contextField treat text members and number members alike.
QString shownText(const QString& value) { return value; }
QString shownText(int value) { return QString::number(value); }

// One field of the lesson context: the global it copies and the member that keeps it.
struct ContextField {
  const char* name;  // also the lesson list's column
  void (*fromGlobal)(LessonContext&);
  void (*toGlobal)(const LessonContext&);
  QString (*shown)(const LessonContext&);
};
// The member pointers are template arguments, not captured values, so the lambdas capture nothing
// and convert to the plain function pointers that ContextField holds.
template <auto GlobalMember, auto ContextMember>
constexpr ContextField contextField(const char* name) {
  return {name, [](LessonContext& c) { c.*ContextMember = GLO.*GlobalMember; },
          [](const LessonContext& c) { GLO.*GlobalMember = c.*ContextMember; },
          [](const LessonContext& c) { return shownText(c.*ContextMember); }};
}
using dictionary::Globals;
// The nine fields setUserFiles sets, in the order of the lesson list's context columns.
const ContextField contextFields[] = {
    contextField<&Globals::F_LexoOwn, &LessonContext::lexoOwn>("GLO:F_LexoOwn"),
    contextField<&Globals::F_StudentNotes, &LessonContext::studentNotes>("GLO:F_StudentNotes"),
    contextField<&Globals::StoryNumber, &LessonContext::storyNumber>("GLO:StoryNumber"),
    contextField<&Globals::StoryTitle, &LessonContext::storyTitle>("GLO:StoryTitle"),
    contextField<&Globals::StorySubtitle, &LessonContext::storySubtitle>("GLO:StorySubtitle"),
    contextField<&Globals::ImageDisplay, &LessonContext::imageDisplay>("GLO:ImageDisplay"),
    contextField<&Globals::HeadNumber, &LessonContext::headNumber>("GLO:HeadNumber"),
    contextField<&Globals::LexoView, &LessonContext::lexoView>("GLO:LexoView"),
    contextField<&Globals::PrintLessonNumber, &LessonContext::printLessonNumber>("GLO:PrintLessonNumber"),
};

// Reads the globals as they are now, so the answer fits a lesson row only while that row's values
// are the ones set, as they are just after takeRowLoaded. An unknown name gives an empty string.
QString contextValue(const QString& name) {
  const LessonContext c = LessonContext::fromGlobals();
  for (const ContextField& f : contextFields)
    if (name == QLatin1String(f.name)) return f.shown(c);
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The lesson context

LessonContext LessonContext::fromGlobals() {
  LessonContext c;
  for (const ContextField& f : contextFields) f.fromGlobal(c);
  return c;
}

// Saving and restoring walk the same table, so a field added to contextFields is covered both ways
// and gets its list column too. A global that setUserFiles sets but the table lacks would keep the
// value of the row loaded last.
void LessonContext::toGlobals() const {
  for (const ContextField& f : contextFields) f.toGlobal(*this);
}

void setLessonFiles() {
  using dictionary::WordListFile;
  const int n = GLO.HeadNumber;
  GLO.F_StoryBook = dictionary::storyBookFileName(n);
  GLO.F_Dialogues = dictionary::dialoguesFileName(n);
  GLO.F_TeacherNotes = dictionary::lessonTeacherNotesFileName(n, GLO.LanguageLearn);
  GLO.F_ExerciseMasterHeader = dictionary::exerciseHeaderFileName();
  GLO.F_PhraseFile = dictionary::wordListFileName(WordListFile::LessonPhrases, n);
  GLO.F_VocabFile = dictionary::wordListFileName(WordListFile::PictureVocabulary);
  // LexolistSelect decides which word list F_LEXOUNLIMITED names, and only under A does LexoView
  // count as well. For lesson 12, A with view P binds that lesson's phrase file, while A with view
  // V binds the AllPhrases file, which is named without a lesson number. A selection or view not
  // listed below leaves the earlier file bound, so callers set both globals first.
  const QString select = GLO.LexolistSelect.str();
  // An empty name means there is no question file for this selection; the one bound before then
  // stays.
  if (const QString questions = dictionary::storybookComprehensionFileName(select, n); !questions.isEmpty())
    GLO.F_StorybookComprehension = questions;
  if (select == QLatin1String("P")) {
    GLO.F_LEXOUNLIMITED = GLO.F_VocabFile;
  } else if (select == QLatin1String("S") || select == QLatin1String("D") || select == QLatin1String("T") ||
             select == QLatin1String("E")) {
    GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile;
  } else if (select == QLatin1String("A")) {
    const QString view = GLO.LexoView.str();
    if (view == QLatin1String("P") || view == QLatin1String("E")) GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile;
    else if (view == QLatin1String("V")) GLO.F_LEXOUNLIMITED = dictionary::wordListFileName(WordListFile::AllPhrases);
  }
}

// Decides from the record alone which buttons have something to open. Story and dialogue go off
// only for a title of exactly " /", the picture book also for a blank one, and notes look at
// blankness only. A lesson with the story title " /" and a filled homework title thus gets story
// off and notes on.
LessonButtons lessonButtons(const dictionary::Lexo_BookLessonRecord& lesson) {
  const QString empty = QStringLiteral(" /");
  LessonButtons b;
  b.story = !(lesson.STORYTITLE == empty);
  b.dialogue = !(lesson.DIALOGUETITLE == empty);
  b.pictureBook = !(lesson.PICTURETITLE == empty || lesson.PICTURETITLE.isBlank());
  b.notes = !lesson.HOMEWORKTITLE.isBlank();
  return b;
}

// Kinds count from 1 and the array from 0: kind 3 takes kindIcons[2], so with the data drive C the
// result is C:\ZVQ_Main\Icons\Struktur.ico. Kinds 0 and 8 fall outside the range and get
// bookx.ico.
QString exerciseKindIcon(int lessonType) {
  const bool known = lessonType >= 1 && lessonType <= int(std::size(kindIcons));
  return GLO.D_DataPath.str() + QStringLiteral(":\\ZVQ_Main\\Icons\\") +
         QLatin1String(known ? kindIcons[lessonType - 1] : "bookx.ico");
}

// Only decides what an exercise needs and runs nothing; doExercise carries the answer out. A type
// other than H or P, or a P exercise of a kind other than 3, 5 or 6, comes back as the action was
// first made, with no procedure, program or file filled in.
ExerciseAction exerciseAction(const dictionary::ExerciseMasterHeaderRecord& exercise) {
  ExerciseAction a;
  if (exercise.TYPE == QStringLiteral("H")) {
    a.kind = ExerciseAction::Hybrid;
    a.procedure = QLatin1String(common::procedure::Hybrido_Stu);
    a.file = dictionary::hybridFileName(exercise.FileNameF.str());
  } else if (exercise.TYPE == QStringLiteral("P")) {
    switch (exercise.LESSONTYPE.toInt()) {
      case 3:
        a.kind = ExerciseAction::Drill;
        a.procedure = QLatin1String(common::procedure::StrukturUbungenStudent);
        a.file = dictionary::strukturUbungFileName(exercise.FileNameStrukturen.str());
        break;
      case 5:
        a.kind = ExerciseAction::Movie;
        a.program = GLO.MovieRunner;
        // No colon is added here, unlike in exerciseKindIcon, so the stored path has to bring its
        // own: drive C and ":\Films\a.avi" give "C:\Films\a.avi".
        a.file = GLO.D_DataPath.str() + exercise.VIDEOFILE.str();
        break;
      case 6:
        // The slide file is run as stored: no drive letter goes in front.
        a.kind = ExerciseAction::Slides;
        a.program = GLO.ProgramRunner;
        a.file = exercise.PPOINTFILE.str();
        break;
      default:
        break;
    }
  }
  return a;
}

// ---------------------------------------------------------------------------------------------
// The window

MNU_Storybook::MNU_Storybook(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_BookLesson) {}

MNU_Storybook::~MNU_Storybook() = default;

// The base opens the lesson table; the exercise list and the text translation need these two
// further tables, which are added before the window is built on them.
void MNU_Storybook::openTables() {
  BrowseBase::openTables();
  auto& d = dictionary::dict(context());
  addTable(d.Relate.ExerciseMasterHeader);
  addTable(d.Relate.MultiMessage);
}

QString MNU_Storybook::caption() const { return QLatin1String(WindowCaption); }

std::vector<BrowseColumn> MNU_Storybook::columns() const {
  static const struct {
    const char* field;
    int width;
  } shown[] = {{"VOHC:BOOKLESSONSORTORDER", 36},
               {"VOHC:SUBTHEMENUMBER", 30},
               {"VOHC:LESSONHEADER", 320},
               {"VOHC:LESSONSUBHEADER", 240},
               {"VOHC:COMPILEDBY", 200}};
  // A field added without a header, or the reverse, stops the build here; otherwise the loop below
  // could read past the shorter array.
  static_assert(std::size(shown) == std::size(LessonHeaders));
  std::vector<BrowseColumn> c;
  for (size_t i = 0; i < std::size(shown); ++i)
    c.push_back({QLatin1String(shown[i].field), QLatin1String(LessonHeaders[i]), shown[i].width});
  // These columns have names starting with GLO:, by which columnText tells them from fields of the
  // record.
  for (const ContextField& f : contextFields) c.push_back({QLatin1String(f.name), QLatin1String(f.name), 0, true});
  return c;
}

std::vector<BrowseOrder> MNU_Storybook::orders() const {
  return {{QLatin1String(ByLessonTab), QStringLiteral("VOHC:SORTLESSONKEY")},
          {QLatin1String(AlphaTab), QStringLiteral("VOHC:SORTALPHAKEY")}};
}

// Limits the list to one book. The book number is read for each record tested, so the list follows
// the number in force while it loads.
bool MNU_Storybook::acceptRecord() { return dictionary::dict(context()).VOHC.BookNo.toInt() == GLO.BookNo; }

// The context columns are no fields of the lesson record, so they are answered from the globals;
// other columns go to the base.
QString MNU_Storybook::columnText(int column) {
  const QString& field = list().columns()[size_t(column)].field;
  if (field.startsWith(QLatin1String("GLO:"))) return contextValue(field);
  return BrowseBase::columnText(column);
}

// setUserFiles writes into the globals, and the next row loaded overwrites them, so the copy has
// to be taken at once. It is kept under the row's own identity rather than its position, and
// takeNewSelection looks it up by selectedRow().
void MNU_Storybook::takeRowLoaded() {
  common::setUserFiles(dictionary::dict(context()).VOHC);
  rowContexts_.insert(primary().currentRow(), LessonContext::fromGlobals());
}

// Gives nullptr for a name with no button, also before addControls has made them; takeLessonEvent
// tests the result for that reason.
QPushButton* MNU_Storybook::button(const char* name) const { return buttons_.value(QLatin1String(name)); }

// The exercise list is set up before the base builds the window, because addControls puts a model
// and a view on it. The translation comes after, as it needs the finished controls.
QWidget* MNU_Storybook::createWindow() {
  auto& d = dictionary::dict(context());
  exercises_ = std::make_unique<BrowseList>(d.Access.ExerciseMasterHeader);
  std::vector<BrowseColumn> exerciseColumns = {{QStringLiteral("HEAD:HEADER"), QLatin1String(ExerciseHeaders[0]), 160},
                                               {QStringLiteral("HEAD:TITLE"), QLatin1String(ExerciseHeaders[1]), 240}};
  for (const char* name : {"HEAD:NUMBER", "HEAD:LanguageLearn", "HEAD:StoryNumber", "HEAD:TYPE", "HEAD:LESSONTYPE",
                           "HEAD:GramLink", "HEAD:LEARNREFERENCETO", "HEAD:FILENAMEM", "HEAD:FILENAMEE",
                           "HEAD:FileNameF", "HEAD:FileNameNotes", "HEAD:FileNameStrukturen", "HEAD:VIDEOFILE",
                           "HEAD:PPOINTFILE", "HEAD:ComprehensionText", "GLO:ExerciseNumber"})
    exerciseColumns.push_back({QLatin1String(name), QLatin1String(name), 0, true});
  exercises_->setColumns(std::move(exerciseColumns));
  // Both globals are read while records are tested, so the chosen lesson's number must be set
  // before load(). An exercise shows only if its lesson number and its learning language both
  // match.
  exercises_->setFilter([&d] {
    return d.HEAD.StoryNumber.toInt() == GLO.HeadNumber && d.HEAD.LanguageLearn == GLO.LanguageLearn.str();
  });
  // Sets the global for the row being loaded so that the column below can show it. After a load it
  // holds the last row's number, which selectExercise replaces with the selected one's.
  exercises_->setRowLoaded([&d] { GLO.ExerciseNumber = std::int16_t(d.HEAD.NUMBER.toInt()); });
  // GLO:ExerciseNumber is not a field of the record, so it is answered from the global; other
  // names are looked up in the record buffer.
  exercises_->setColumnText([this, &d](int column) {
    const QString& field = exercises_->columns()[size_t(column)].field;
    if (field == QLatin1String("GLO:ExerciseNumber")) return QString::number(GLO.ExerciseNumber);
    return d.HEAD.field(field).str();
  });
  QWidget* w = BrowseBase::createWindow();
  listView()->setWordWrap(false);
  w->resize(1040, 760);
  translateButtons(w);
  // Centred until the learner places it (a kept placement moves it afterwards).
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  return w;
}

// Lays the lesson out on the left, the word list choice, exercises and book on the right, and the
// activity buttons in a row beneath. Nothing here is filled with lesson data: the show methods do
// that once a lesson is selected.
void MNU_Storybook::addControls(QWidget* w, QBoxLayout* layout) {
  auto readOnlyField = [w](const QString& name) {
    auto* field = new QLineEdit(w);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
  };
  auto* panel = new QHBoxLayout;

  // The lesson: titles, description, homework and picture.
  auto* lesson = new QVBoxLayout;
  auto* titles = new QGridLayout;
  int row = 0;
  for (const LessonField& f : lessonFieldsShown) {
    QLineEdit* field = readOnlyField(QLatin1String(f.control));
    lessonFields_.insert(QLatin1String(f.control), field);
    auto* label = new QLabel(QString::fromUtf8(f.label), w);
    label->setBuddy(field);
    titles->addWidget(label, row, 0);
    titles->addWidget(field, row, 1);
    ++row;
  }
  auto* titlesAndPicture = new QHBoxLayout;
  titlesAndPicture->addLayout(titles, 1);
  lesson->addLayout(titlesAndPicture);
  // The memos start hidden, so a lesson without text takes up no room; showLesson shows the ones
  // that have some.
  auto memo = [&](const char* name) {
    auto* text = new QPlainTextEdit(w);
    text->setObjectName(QLatin1String(name));
    text->setReadOnly(true);
    text->setMaximumHeight(70);
    text->hide();
    lesson->addWidget(text);
    return text;
  };
  about_ = memo("VOHC:About");
  homework_ = memo("VOHC:Homework");
  auto picture = [&](const char* name, const QSize& size) {
    auto* image = new QLabel(w);
    image->setObjectName(QLatin1String(name));
    image->setFixedSize(size);
    // Pictures are stretched to the fixed frame, so a file of other proportions is distorted
    // rather than cut off.
    image->setScaledContents(true);
    image->hide();
    return image;
  };
  imagePortrait_ = picture("LessonImageP", QSize(135, 180));
  imageLandscape_ = picture("LessonImageL", QSize(210, 140));
  auto* pictures = new QVBoxLayout;
  pictures->addWidget(imagePortrait_);
  pictures->addWidget(imageLandscape_);
  pictures->addStretch(1);
  titlesAndPicture->addLayout(pictures);
  lesson->addStretch(1);
  panel->addLayout(lesson, 3);

  // The word list the trainer uses, the exercises and the book.
  auto* right = new QVBoxLayout;
  auto* view = new QGroupBox(w);
  view->setObjectName(QStringLiteral("GLO:LexoView"));
  auto* viewRow = new QHBoxLayout(view);
  auto radio = [&](const char* name, const char* value) {
    auto* r = new QRadioButton(view);
    r->setObjectName(QLatin1String(name));
    viewRow->addWidget(r);
    const QString v = QLatin1String(value);
    // Chosen by the learner (mouse or keys); a redisplay of the value is no choice.
    connect(r, &QRadioButton::toggled, this, [this, v](bool on) {
      // toggled comes from the button switched off as well as from the one switched on; testing on
      // makes one choice lead to one takeLexoView.
      if (on && !showingView_) takeLexoView(v);
    });
    return r;
  };
  viewPhrase_ = radio("LexoViewP", "P");
  viewVocab_ = radio("LexoViewV", "V");
  viewExample_ = radio("LexoViewE", "E");
  // Hidden and disabled, yet still in the exclusive group: when showLexoView checks it for view E,
  // the two visible buttons go off.
  viewExample_->setEnabled(false);
  viewExample_->hide();
  right->addWidget(view);

  aboutAddons_ = new QLabel(w);
  aboutAddons_->setObjectName(QStringLiteral("LOC:AboutAddons"));
  right->addWidget(aboutAddons_);
  exerciseView_ = new QTableView(w);
  // Tab then leaves the list for the next control instead of walking from cell to cell.
  exerciseView_->setTabKeyNavigation(false);
  exerciseView_->setObjectName(QStringLiteral("List"));
  // The model works on the list held in exercises_, so that list must not be replaced while the
  // view exists; reloadExercises refills it in place.
  exerciseModel_ = new BrowseListModel(*exercises_, exerciseView_);
  exerciseView_->setModel(exerciseModel_);
  exerciseView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  exerciseView_->setSelectionMode(QAbstractItemView::SingleSelection);
  exerciseView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  exerciseView_->verticalHeader()->hide();
  exerciseView_->horizontalHeader()->setStretchLastSection(true);
  // The list and the view number their columns separately, because some list columns are not
  // shown; shownColumnOf translates and gives a negative number for those. Asking for a width
  // above 0 keeps a column from being set to nothing.
  for (int c = 0; c < int(exercises_->columns().size()); ++c)
    if (const int shown = exerciseModel_->shownColumnOf(c); shown >= 0 && exercises_->columns()[size_t(c)].width > 0)
      exerciseView_->setColumnWidth(shown, exercises_->columns()[size_t(c)].width);
  // setModel gives a view a new selection model, so this connection has to follow it; made
  // earlier, it would listen to the wrong one.
  connect(exerciseView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // The flag is set while the program itself moves the selection, so only the learner's
            // moves get through. No current row is passed on as -1.
            if (!fillingExercises_) selectExercise(current.isValid() ? current.row() : -1);
          });
  right->addWidget(exerciseView_, 1);
  auto* chosen = new QHBoxLayout;
  imageBasic_ = new QLabel(w);
  imageBasic_->setObjectName(QStringLiteral("ImageBasic"));
  imageBasic_->setFixedSize(32, 32);
  imageBasic_->setScaledContents(true);
  chosen->addWidget(imageBasic_);
  auto* exerciseTexts = new QVBoxLayout;
  exerciseHeader_ = readOnlyField(QStringLiteral("HEAD:Header"));
  exerciseTitle_ = readOnlyField(QStringLiteral("HEAD:Title"));
  exerciseTexts->addWidget(exerciseHeader_);
  exerciseTexts->addWidget(exerciseTitle_);
  chosen->addLayout(exerciseTexts, 1);
  right->addLayout(chosen);
  bookIs_ = readOnlyField(QStringLiteral("GLO:BookIs"));
  right->addWidget(bookIs_);
  panel->addLayout(right, 2);

  // The activities.
  auto* activityRow = new QHBoxLayout;
  // The table decides how a button is wired: without a procedure to doExercise, else to
  // startActivity or callActivity. The lambdas copy the strings they need, so they depend on no
  // loop variable later.
  for (const Activity& a : activities) {
    auto* b = new QPushButton(w);
    b->setObjectName(QLatin1String(a.button));
    activityRow->addWidget(b);
    buttons_.insert(QLatin1String(a.button), b);
    const QString procedure = a.procedure ? QLatin1String(a.procedure) : QString();
    // A missing word list becomes an empty string, which callActivity takes to mean that no lesson
    // has to be chosen.
    const QString wordList = a.wordList ? QLatin1String(a.wordList) : QString();
    const bool viewPhrases = a.viewPhrases;
    if (!a.procedure)
      connect(b, &QPushButton::clicked, this, [this] { doExercise(); });
    else if (a.started)
      connect(b, &QPushButton::clicked, this, [this, procedure] { startActivity(procedure); });
    else
      connect(b, &QPushButton::clicked, this,
              [this, procedure, wordList, viewPhrases] { callActivity(procedure, wordList, viewPhrases); });
  }
  // Nothing in this window enables the proverbs.
  button("BProverbs")->setEnabled(false);

  // Above the list's own button row, which holds "&Close".
  layout->insertLayout(layout->count() - 1, panel, 1);
  // count() is read again after the panel went in, so the activities land between the panel and
  // the list's button row.
  layout->insertLayout(layout->count() - 1, activityRow);
}

void MNU_Storybook::translateButtons(QWidget* w) {
  // The resource texts go on first, since controls without a key are not translated and keep them.
  common::applyWindowTexts(w, controlTexts);
  const TooltipCopy& copy = common::tooltipCopies::MNU_Storybook;
  // The lookup takes its key from MessageGetter and leaves its result in MessageText, so the
  // result is read straight after the call. It sets no kind or label of its own, so it has to stay
  // ahead of translateWindowTexts below.
  GLO.MessageGetter = AboutAddonsKey;
  RegisterTooltip(context(), copy);
  aboutAddons_->setText(GLO.MessageText.clipped());
  common::translateWindowTexts(context(), copy, w, controlTexts);
}

// In a book without lessons BDialogue, BStory, BPictureBK, BLexo and NewNote are switched off, as
// their rows name a word list. Others, such as BTest, keep their state.
void MNU_Storybook::takeOpened() {
  showLexoView();
  // The activities on a lesson's own files wait for a lesson: an empty list chooses none, and
  // no file is made for a lesson nobody chose.
  if (selectedIndex() < 0)
    for (const Activity& a : activities)
      if (a.wordList) button(a.button)->setEnabled(false);
}

// doExercise goes on using this window after runAndWait returns, so a close request is refused
// while an external program is being waited for.
bool MNU_Storybook::takeCloseRequest() { return !external::isWaiting(); }

// With no lesson selected the globals and the fields stay as they are. Otherwise the order counts:
// the saved globals come back first, because the file names and the exercise filter are both
// worked out from HeadNumber.
void MNU_Storybook::takeNewSelection() {
  if (selectedIndex() < 0) return;
  // Loading leaves the globals at the row read last: with lessons 1 to 3 loaded they describe
  // lesson 3, until this puts back the copy kept for the selected row.
  if (const auto it = rowContexts_.constFind(selectedRow()); it != rowContexts_.constEnd()) it->toGlobals();
  takeLessonEvent();
  // Selecting the same lesson again keeps the exercise list and the learner's place in it.
  if (GLO.HeadNumber != exercisesOfLesson_) reloadExercises();
}

// Expects the chosen lesson in the record buffer and its values in the globals. BLexo depends on
// no title, but takeOpened may have switched it off for an empty list, so it is switched on again
// here.
void MNU_Storybook::takeLessonEvent() {
  auto& lesson = dictionary::dict(context()).VOHC;
  const LessonButtons b = lessonButtons(lesson);
  if (QPushButton* story = button("BStory")) story->setEnabled(b.story);
  if (QPushButton* dialogue = button("BDialogue")) dialogue->setEnabled(b.dialogue);
  if (QPushButton* pictureBook = button("BPictureBK")) pictureBook->setEnabled(b.pictureBook);
  if (QPushButton* notes = button("NewNote")) notes->setEnabled(b.notes);
  if (QPushButton* lexo = button("BLexo")) lexo->setEnabled(true);
  setLessonFiles();
  showLessonImage();
  showLesson();
}

// Copies the record buffer into the entries, so the buffer must hold the chosen lesson. The date
// is the one field that needs converting from its stored number.
void MNU_Storybook::showLesson() {
  auto& lesson = dictionary::dict(context()).VOHC;
  for (const LessonField& f : lessonFieldsShown) {
    QLineEdit* field = lessonFields_.value(QLatin1String(f.control));
    if (!field) continue;
    if (QLatin1String(f.field) == QLatin1String("VOHC:DATELESSON")) {
      const std::int64_t day = lesson.DATELESSON.toInt();
      // A day number of 0 or less counts as no date and leaves the entry empty.
      field->setText(day > 0 ? tables::shortDateOfDayNumber(day) : QString());
    } else {
      field->setText(lesson.field(QLatin1String(f.field)).str());
    }
    field->setCursorPosition(0);  // the start of a long title shows
  }
  if (about_) {
    about_->setPlainText(lesson.About.str());
    about_->setVisible(!lesson.About.isBlank());
  }
  if (homework_) {
    homework_->setPlainText(lesson.Homework.str());
    homework_->setVisible(!lesson.Homework.isBlank());
  }
  if (bookIs_) bookIs_->setText(GLO.BookIs);
  showLexoView();
}

// The record's display code picks the frame: R the portrait one, S the landscape one. Another
// code, or a blank file name, shows neither. A frame not in use is emptied as well as hidden, so
// the previous lesson's picture cannot turn up in it later.
void MNU_Storybook::showLessonImage() {
  auto& lesson = dictionary::dict(context()).VOHC;
  lessonImageFile_.clear();
  QLabel* shown = nullptr;
  if (!lesson.IMAGEMAIN.isBlank()) {
    if (lesson.IMAGEDISPLAY == QStringLiteral("R")) shown = imagePortrait_;
    else if (lesson.IMAGEDISPLAY == QStringLiteral("S")) shown = imageLandscape_;
  }
  for (QLabel* image : {imagePortrait_, imageLandscape_}) {
    if (!image) continue;
    if (image != shown) {
      image->clear();
      image->setProperty("file", QString());
      image->hide();
    }
  }
  if (!shown) {
    // Takes the place of a request still waiting from an earlier lesson, whose picture would
    // otherwise arrive after its frame was hidden.
    window::showPictureAfterFirstPaint(window(), nullptr, QString(), nullptr);  // none waits
    return;
  }
  // As with the video files, the stored name follows the drive letter directly and has to begin
  // with the colon.
  lessonImageFile_ = GLO.D_DataPath.str() + lesson.IMAGEMAIN.str();
  shown->setProperty("file", lessonImageFile_);
  // The opening lesson's picture follows the menu's first paint, so the menu answers the click
  // before the picture is decoded; its frame has a fixed size and shows at once, nothing moves.
  window::showPictureAfterFirstPaint(window(), shown, lessonImageFile_,
                                     [](QLabel* label, const QString& file) { label->setPixmap(common::loadPicture(file)); });
  shown->show();
}

void MNU_Storybook::showLexoView() {
  const QString view = GLO.LexoView.str();
  // setChecked sends toggled before it returns, so the flag is up while the handlers run and
  // takeLexoView is not reached. The rollback restores the former value on leaving.
  const QScopedValueRollback<bool> showing(showingView_, true);
  // Qt does not let the checked button of an exclusive group be unchecked directly; checking
  // another one does it. Going from P to V, this line leaves P on, and the next turns V on and P
  // off. A view other than these three therefore leaves the earlier button on.
  if (viewPhrase_) viewPhrase_->setChecked(view == QLatin1String("P"));
  if (viewVocab_) viewVocab_->setChecked(view == QLatin1String("V"));
  if (viewExample_) viewExample_->setChecked(view == QLatin1String("E"));
}

// Selects list A because setLessonFiles heeds the view only there. Choosing V thus binds the
// AllPhrases file at once, and choosing P goes back to the lesson's phrase file.
void MNU_Storybook::takeLexoView(const QString& view) {
  GLO.LexoView = view;
  GLO.LexolistSelect = "A";
  setLessonFiles();
}

// Notes the lesson number the list is filled for, which takeNewSelection and refreshWindow compare
// to avoid needless loads. It ends with the first exercise selected, or none if the list is empty.
void MNU_Storybook::reloadExercises() {
  exercisesOfLesson_ = GLO.HeadNumber;
  // Resetting the model can change the view's current row; the flag keeps that from selecting an
  // exercise while the rows are being replaced.
  fillingExercises_ = true;
  if (exerciseModel_) exerciseModel_->beginReset();
  // The rows change between beginReset and endReset, so the view never asks the model about rows
  // that are gone.
  exercises_->load();
  if (exerciseModel_) exerciseModel_->endReset();
  fillingExercises_ = false;
  selectExercise(exercises_->rows().empty() ? -1 : 0);
}

// Serves both the learner's click and the program's own choice, and keeps three things in step:
// the view's highlight, the record buffer and GLO.ExerciseNumber.
void MNU_Storybook::selectExercise(int index) {
  const int count = int(exercises_->rows().size());
  // Out-of-range positions are pulled in: with three exercises, 7 becomes 2 and -5 becomes -1,
  // which stands for no selection.
  selectedExercise_ = count == 0 ? -1 : std::clamp(index, -1, count - 1);
  if (exerciseView_) {
    // Moving the highlight sends currentRowChanged, which would call this method again from within
    // itself.
    fillingExercises_ = true;
    if (selectedExercise_ >= 0)
      exerciseView_->selectionModel()->setCurrentIndex(exerciseModel_->index(selectedExercise_, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
      exerciseView_->selectionModel()->clear();
    fillingExercises_ = false;
  }
  // A successful fetch also fills the record buffer that takeExerciseEvent reads. If nothing is
  // selected or the record cannot be read, the texts are emptied so that they do not describe
  // another exercise.
  if (selectedExercise_ < 0 || !exercises_->fetch(selectedExercise_)) {
    if (exerciseHeader_) exerciseHeader_->clear();
    if (exerciseTitle_) exerciseTitle_->clear();
    return;
  }
  GLO.ExerciseNumber = std::int16_t(dictionary::dict(context()).HEAD.NUMBER.toInt());
  takeExerciseEvent();
}

// Shows the exercise in the record buffer, so it must follow a successful fetch. The icon comes
// from the exercise's kind, not from a file named in the record.
void MNU_Storybook::takeExerciseEvent() {
  auto& exercise = dictionary::dict(context()).HEAD;
  exerciseIconFile_ = exerciseKindIcon(int(exercise.LESSONTYPE.toInt()));
  if (imageBasic_) {
    imageBasic_->setProperty("file", exerciseIconFile_);
    imageBasic_->setPixmap(common::loadPicture(exerciseIconFile_));
  }
  if (exerciseHeader_) exerciseHeader_->setText(exercise.HEADER.str());
  if (exerciseTitle_) exerciseTitle_->setText(exercise.TITLE.str());
}

// Prepares the globals, runs the activity on this window's context and brings the window up to
// date afterwards. The selection and view are set before setLessonFiles because the file names
// depend on them.
void MNU_Storybook::callActivity(const QString& procedure, const QString& wordList, bool viewPhrases) {
  if (!wordList.isEmpty() && selectedIndex() < 0) return;  // no lesson chosen, no lesson's files
  const Activity* activity = activityOf(procedure);
  if (!wordList.isEmpty()) {
    GLO.LexolistSelect = wordList;
    if (viewPhrases) GLO.LexoView = "P";
    setLessonFiles();
  }
  // Comes after setLessonFiles, so a file the activity names for itself is the one that stays
  // bound.
  if (activity && activity->bindFiles) activity->bindFiles();
  procedures::call(context(), procedure);
  // The activity may have changed the shared view; where the table gives a value, that one wins
  // before refreshWindow shows it.
  if (activity && activity->viewAfter) GLO.LexoView = activity->viewAfter;
  refreshWindow();
}

// Passes no context on, unlike callActivity, and leaves the word list and file globals untouched,
// so the started activity finds what the last selection set.
void MNU_Storybook::startActivity(const QString& procedure) {
  procedures::start(procedure);
  refreshWindow();
}

// Runs after an activity has been called or started, because either may have changed the shared
// lesson number or view.
void MNU_Storybook::refreshWindow() {
  // The globals are shared with every other window: the exercise list follows the lesson number
  // whoever set it last.
  if (GLO.HeadNumber != exercisesOfLesson_) reloadExercises();
  showLexoView();
}

void MNU_Storybook::doExercise() {
  // Only the highlighted exercise: with an empty list the buffer may still hold another lesson's.
  if (selectedExercise_ < 0 || !exercises_->fetch(selectedExercise_)) return;
  // The action holds its own copies of the names, so it stays valid even if the called activity,
  // which runs on the same context, moves the record buffer to another exercise.
  const ExerciseAction action = exerciseAction(dictionary::dict(context()).HEAD);
  switch (action.kind) {
    case ExerciseAction::Hybrid:
      // The called procedure gets no file argument, so the name has to be in its global before the
      // call; the drill below works the same way.
      GLO.F_Hybrid = action.file;
      procedures::call(context(), action.procedure);
      break;
    case ExerciseAction::Drill:
      GLO.F_StrukturUbung = action.file;
      procedures::call(context(), action.procedure);
      break;
    case ExerciseAction::Movie:
    case ExerciseAction::Slides:
      // The window is passed along with the program, and the outcome goes into this context's
      // error status. Closing is refused until the wait ends.
      external::runAndWait(action.program, action.file, window(), context().GlobalErrorStatus);
      break;
    case ExerciseAction::Nothing:
      break;
  }
  refreshWindow();
}

void registerMNU_Storybook() {
  // The name is tied to a factory that builds a separate menu, with its own exercise list and row
  // copies, for the context it is given.
  procedures::define(QLatin1String(MNU_Storybook::Procedure),
                     [](Context& context) { return std::make_unique<MNU_Storybook>(context); });
}

}  // namespace lexo::shell
