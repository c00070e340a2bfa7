// The selection screen on the demo tree: the language and book rules that open "&Select", the
// lesson rows that "&Select" writes, its failures, the doors, and the door captions translated
// through MultiMessage.
#include "LearnerSession.h"
#include "LogonDriver.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/tables/DayNumber.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/SelectionScreen.h"
#include "shell/ShellProcedures.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;
using tables::Status;

namespace {

// Each case sets the three globals, calls showLanguages() and compares both the returned flags and
// the two display names it leaves in GLO. "&Select" opens only for two different chosen languages
// plus a book. Home "2" with learn "2" warns, while two blanks are just as equal and do not.
TEST(SelectionScreenLanguages, SelectNeedsTwoDifferentLanguagesAndABook) {
  resetGlobals();
  shell::setFixedTexts();
  struct Case {
    const char* home;
    const char* learn;
    // 0 stands for no book picked. The pair "1"/"2" with book 0 keeps "&Select" shut without a
    // warning, and the same pair with book 1 opens it.
    int book;
    bool select;
    bool warning;
    const char* homeShow;
    const char* learnShow;
  } cases[] = {
      {"2", "2", 1, false, true, "English", "English"},
      {"1", "2", 0, false, false, "Deutsch", "English"},
      {"1", "2", 1, true, false, "Deutsch", "English"},
      {"", "", 1, false, false, "Home???", "Learn???"},
      {"", "4", 1, false, false, "Home???", "Español"},
      {"8", "", 1, false, false, "Hankukeo", "Learn???"},
  };
  for (const Case& c : cases) {
    // Home, learn and book are set again in every pass, so no case can pass on what the case
    // before left in the globals.
    GLO.LanguageHome = c.home;
    GLO.LanguageLearn = c.learn;
    GLO.BookNo = std::int16_t(c.book);
    const shell::LanguageCheck check = shell::showLanguages();
    const QString which = QStringLiteral("home %1 learn %2 book %3").arg(c.home, c.learn).arg(c.book);
    EXPECT_EQ(check.selectEnabled, c.select) << qPrintable(which);
    EXPECT_EQ(check.sameLanguages, c.warning) << qPrintable(which);
    EXPECT_EQ(GLO.LanguageHomeShow.str(), QString::fromUtf8(c.homeShow)) << qPrintable(which);
    EXPECT_EQ(GLO.LanguageLearnShow.str(), QString::fromUtf8(c.learnShow)) << qPrintable(which);
  }
  // The first call has to put "French" into the display name. Only then does the second call, with
  // "0", show that the old name is kept rather than blanked or replaced.
  GLO.LanguageThird = "3";
  shell::showLanguages();
  GLO.LanguageThird = "0";  // the "X" choice
  shell::showLanguages();
  EXPECT_EQ(GLO.LanguageThirdShow.str(), QStringLiteral("French")) << "X keeps the name shown before";
}

// The author decides whether there is a line at all: without one the result is empty, even with an
// artist and sounds given. With an author both slashes stay, so "Anna  " alone loses its trailing
// blanks and becomes "Anna / /".
TEST(SelectionScreenLessons, CompiledByJoinsAuthorArtistAndSounds) {
  struct Case {
    const char* author;
    const char* artist;
    const char* sounds;
    const char* result;
  } cases[] = {
      {"A", "", "S", "A / / S"},
      {"Anna", "Ben", "Carl", "Anna / Ben / Carl"},
      {"", "Ben", "Carl", ""},
      {"Anna  ", "", "", "Anna / /"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::compiledBy(c.author, c.artist, c.sounds), QString::fromUtf8(c.result));
}

// Learn language "4" takes the texts ending in D or 4, home language "1" those ending in A or 1.
// Title pairs are joined learn first, whereas the homework title and About carry the learn text
// only.
TEST(SelectionScreenLessons, TitlesReadLearnThenHomeAndACopyNeverGrows) {
  installContextHooks();
  resetGlobals();
  Context ctx;
  DctInit(ctx);
  auto& d = dict(ctx);
  GLO.LanguageLearn = "4";
  GLO.LanguageHome = "1";
  // The trailing blanks are there to be dropped before the separator is added: the result is "En
  // el mercado / Auf dem Markt", with a single blank before the slash.
  d.VOH.DIASUBTITLED = "En el mercado   ";
  d.VOH.DIASUBTITLEA = "Auf dem Markt";
  d.VOH.HOMEWORKTITLED = "Deberes";
  d.VOH.HOMEWORKTITLEA = "Hausaufgaben";
  d.VOH.About4 = "Sobre la lección";
  // An old title must not survive when the lesson has none in either language. It is replaced by "
  // /", the same value the lesson menu's tests use for a title that is missing.
  d.VOHC.STORYTITLE = "an old title";
  // The second pass copies onto a record that is already filled. If a field were appended to
  // instead of assigned, the texts would come out longer than in the first pass.
  for (int pass = 0; pass < 2; ++pass) {
    shell::copyLessonTexts(d);
    EXPECT_EQ(d.VOHC.DIASUBTITLE.str(), QStringLiteral("En el mercado / Auf dem Markt"));
    EXPECT_EQ(d.VOHC.STORYTITLE.str(), QStringLiteral(" /")) << "no story title in either language";
    EXPECT_EQ(d.VOHC.HOMEWORKTITLE.str(), QStringLiteral("Deberes")) << "no home part";
    EXPECT_EQ(d.VOHC.About.str(), QStringLiteral("Sobre la lección"));
  }
}

// Drives the window as the learner does; warning popups are clicked away and counted.
class SelectionScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper only leaves that helper. The macro passes it on, so SetUp
    // stops here and the test body does not run on a session that is half made.
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::ProgramStarted));
    // With program language 2 the doors show their key texts, such as "Talk". The caption test
    // switches to 1 and back to compare against this state.
    GLO.ProgLanguage = "2";
  }
  void TearDown() override {
    // The pointer is tested first because a test may never have opened the window, or may have
    // closed it itself and set screen back to null.
    if (screen && screen->window()) screen->window()->close();
    // Closing can leave work in the event queue, so the queue is run while the session still
    // exists and only then is the session ended.
    runQueuedEvents();
    endLearnerSession();
  }

  // Starts the screen by its procedure name and keeps its window in w, which child(), choose() and
  // press() all work on. A test therefore has to open the screen before it uses them.
  void open() {
    screen = procedures::start("SelectionScreen");
    ASSERT_NE(screen, nullptr);
    w = screen->window();
    QApplication::processEvents();
    // The book list is still unread after this call: TheBookListIsReadWhenFirstReachedFor goes
    // through open() and then expects a count of 0.
    window::fillNow(w);
  }
  template <class T = QWidget>
  T* child(const QString& name) {
    return test::child<T>(w, name);
  }
  // The radio buttons are named after their option and value, so "GLO:LanguageHome" with "2"
  // clicks "GLO:LanguageHome_2". The third language also has a value "X".
  void choose(const char* option, const char* value) {
    click(w, QStringLiteral("%1_%2").arg(QLatin1String(option), QLatin1String(value)));
  }
  // Moves down by key from wherever the list stands. A fresh list is at -1, so row 0 takes one key
  // press. The row has to exist, because the loop ends only when the index reaches it.
  void chooseBook(int row) {
    auto* list = child<QComboBox>("MAIC:BookNo");
    list->setFocus();
    while (list->currentIndex() < row) QTest::keyClick(list, Qt::Key_Down);
  }
  void press(const char* button) { click(w, QLatin1String(button)); }
  // The book list as the learner sees it once he has opened it.
  QComboBox* openedBookList() {
    auto* list = child<QComboBox>("MAIC:BookNo");
    // The rows are read when the learner first reaches for the list, so a count taken without
    // opening it would be 0. The popup is hidden again at once so that it does not stay in the way
    // of later clicks.
    list->showPopup();
    list->hidePopup();
    return list;
  }
  bool doorsEnabled() {
    // Two flags are kept because one could not tell "all shut" from "mixed". With three doors open
    // and one shut both end up false, and the expectation below fails.
    bool all = true, none = true;
    for (const char* b : {"BStoryBook", "BGame", "BSound", "BStoryBookGrammar"}) {
      const bool e = child<QPushButton>(QLatin1String(b))->isEnabled();
      all = all && e;
      none = none && !e;
    }
    EXPECT_TRUE(all || none) << "the four doors open and close together";
    return all;
  }
  // Learner 7 on the demo book, ready for "&Select".
  void readyToSelect(const char* home = "2", const char* learn = "1") {
    // Stops short of pressing "&Select", so a test can lock a file, change permissions or empty a
    // table first. The defaults are two different languages; the same one twice would raise the
    // warning.
    open();
    choose("GLO:LanguageHome", home);
    choose("GLO:LanguageLearn", learn);
    chooseBook(0);
  }

  // Every lesson record, by file order, with all its values.
  std::vector<std::vector<QString>> lessonRows() {
    auto& d = dict(ctx);
    std::vector<std::vector<QString>> rows;
    d.Relate.Lexo_BookLesson.Open();
    // Without an order the records come in file order. Two calls therefore line up row by row, and
    // index 0 here is the record that fetchRow(1) gives.
    d.Access.Lexo_BookLesson.setOrder(nullptr);
    while (d.Access.Lexo_BookLesson.next() == Status::Ok) {
      std::vector<QString> row;
      // Takes every slot of the record and not just the titles, so comparing two readings also
      // shows a change in a field that nobody thought to check.
      for (int s = 0; s < d.VOHC.decl().slotCount(); ++s) row.push_back(d.VOHC.slotText(s));
      rows.push_back(row);
    }
    d.Relate.Lexo_BookLesson.Close();
    return rows;
  }
  // Rewrites each lesson record of the book with stale texts and markers in the untouched
  // fields, and adds lessons of another book; returns nothing, the rows are read back after.
  void staleLessonsAndAnotherBook(int otherRecords) {
    auto& d = dict(ctx);
    d.Relate.Lexo_BookLesson.Open();
    auto& a = d.Access.Lexo_BookLesson;
    // File order matters here because the loop rewrites LESSONHEADER, by which lessons can also be
    // sorted. In such an order a changed record could move within the walk.
    a.setOrder(nullptr);
    while (a.next() == Status::Ok) {
      // These are fields the copy is expected to write. A "stale" found in one of them after
      // "&Select" means that the lesson was skipped or the field forgotten.
      for (const char* f : {"VOHC:LESSONHEADER", "VOHC:STORYTITLE", "VOHC:DIASUBTITLE", "VOHC:COMPILEDBY", "VOHC:About",
                            "VOHC:COMBINAME", "VOHC:SOUND"})
        d.VOHC.field(QLatin1String(f)) = "stale";
      // The next four values sit in fields that the copy has to leave alone. The expected list of
      // the "&Select" test looks for exactly these values afterwards.
      d.VOHC.ACTIVE = 1;
      d.VOHC.DATELESSON = 12345;
      d.VOHC.BOOKREFERENCESTORY = "ref story";
      d.VOHC.PicturebookTeacherComment = "kept comment";
      ASSERT_EQ(a.updateDirect(), Status::Ok);
    }
    for (int i = 0; i < otherRecords; ++i) {
      // The buffer still holds the last lesson rewritten above, so it is cleared first; otherwise
      // its markers would go into the other book's records.
      d.VOHC.clear();
      d.VOHC.NUMBER = 100 + i;
      d.VOHC.BookNo = 2;
      // Only the book number sets these records apart from the chosen book: their lesson number 1
      // does exist, so a load that forgot to compare BookNo would find titles for them and
      // overwrite them.
      d.VOHC.SUBTHEMENUMBER = 1;
      d.VOHC.LESSONHEADER = "of another book";
      ASSERT_EQ(a.insertDirect(), Status::Ok);
    }
    d.Relate.Lexo_BookLesson.Close();
  }

  // Members are destroyed in reverse order, so the data tree declared first outlives the context
  // and the watchers that follow it.
  DataTree tree;
  MessageBoxWatcher boxes;
  Context ctx;
  WindowManager* screen = nullptr;
  QWidget* w = nullptr;
  // Whether any door could be pressed while each warning showed.
  std::vector<bool> doorsWhileWarned;
  // Declared last because its callback fills doorsWhileWarned and reads the doors through w. It is
  // thus built after both and destroyed before them. The callback needs w to be set, so warnings
  // can only be handled once open() has run.
  PopupClicker warnings{QStringLiteral("ShowWarning"), [this](QWidget*) { doorsWhileWarned.push_back(doorsEnabled()); }};
};

// One window is led through its states, each step starting from what the step before left. The
// order of the choices is therefore part of the test: no book yet, ready, loaded, refused
// languages, ready again.
TEST_F(SelectionScreen, LanguagesAndBookOpenSelectAndChangesCloseTheDoors) {
  open();
  EXPECT_FALSE(child<QPushButton>("Close")->isEnabled()) << "nothing works at open but the choices";
  EXPECT_FALSE(doorsEnabled());
  EXPECT_EQ(openedBookList()->count(), 1) << "only the active book";
  EXPECT_EQ(child<QComboBox>("MAIC:BookNo")->currentIndex(), -1) << "no book until one is picked";
  const auto* bar = child<QProgressBar>("ProgressShow");
  // Qt draws a progress bar as busy when its minimum and maximum are both 0, so the range has to
  // be a real one even before anything is loaded.
  EXPECT_LT(bar->minimum(), bar->maximum()) << "an empty bar at open, not a busy one: nothing loads yet";
  EXPECT_TRUE(bar->text().isEmpty()) << "no figure before a load";
  // A screen reader reads each choice by the language of its row, not by its number.
  for (const char* group : {"GLO:LanguageHome", "GLO:LanguageLearn", "GLO:LanguageThird", "GLO:LanguageProg"})
    for (int n = 1; n <= 8; ++n)
      EXPECT_EQ(child<QRadioButton>(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(n))->accessibleName(),
                child<QLabel>(QStringLiteral("GLO:Lan%1").arg(n))->text())
          << group << " " << n;

  choose("GLO:LanguageHome", "2");
  choose("GLO:LanguageLearn", "2");
  EXPECT_EQ(warnings.clicked(), 1) << "home and learn the same";
  EXPECT_FALSE(child<QPushButton>("Close")->isEnabled());
  // Home 1 and learn 2 are a valid pair, so from here only the missing book keeps "&Select" shut.
  // Picking the book below is then the one change that opens it.
  choose("GLO:LanguageHome", "1");
  EXPECT_FALSE(child<QPushButton>("Close")->isEnabled()) << "no book yet";
  chooseBook(0);
  EXPECT_EQ(GLO.BookNo, 1);
  EXPECT_EQ(child<QLabel>("GLO:BookIs")->text(), GLO.BookIs.clipped());
  EXPECT_EQ(child<QLabel>("MAIC:LearnLevel")->text(), QStringLiteral("B"));
  EXPECT_TRUE(child<QPushButton>("Close")->isEnabled());
  EXPECT_EQ(GLO.LanguageHomeShow.str(), QStringLiteral("Deutsch"));
  EXPECT_EQ(GLO.LanguageLearnShow.str(), QStringLiteral("English"));

  press("Close");
  EXPECT_TRUE(doorsEnabled());
  EXPECT_FALSE(child<QPushButton>("Close")->isEnabled());
  EXPECT_TRUE(child<QLabel>("ArrowShow1")->isHidden());
  EXPECT_FALSE(child<QLabel>("BookTitleImage")->pixmap().isNull()) << "the book's picture after loading";
  // The button is called "X" but the stored value is "0", the same value for which showLanguages()
  // keeps the third language's old name.
  choose("GLO:LanguageThird", "X");
  EXPECT_EQ(GLO.LanguageThird.str(), QStringLiteral("0"));
  EXPECT_TRUE(doorsEnabled()) << "the third language leaves the doors as they are";
  // Home is 1, so this makes the pair equal again, now with the doors open. The doors have to shut
  // before the warning comes up, since the clicker looks at them while the popup is still showing.
  choose("GLO:LanguageLearn", "1");
  EXPECT_EQ(warnings.clicked(), 2);
  EXPECT_EQ(doorsWhileWarned, (std::vector<bool>{false, false})) << "no door opens on the refused languages";
  EXPECT_FALSE(doorsEnabled());
  EXPECT_FALSE(child<QPushButton>("Close")->isEnabled());
  // The languages are valid again, but the lesson rows were written for learn language 2.
  // "&Select" has to write them anew before a door may open.
  choose("GLO:LanguageLearn", "4");
  EXPECT_TRUE(child<QPushButton>("Close")->isEnabled());
  EXPECT_FALSE(doorsEnabled()) << "closed until the next \"&Select\"";
  EXPECT_FALSE(child<QPushButton>("BInfo")->isEnabled());
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SelectionScreen, SelectWritesTheBooksLessonsInTheChosenLanguagesAndNothingElse) {
  // 37 records of book 2 join the demo book's 3 lessons, which gives the 40 rows expected below.
  staleLessonsAndAnotherBook(37);
  // Read after the markers were written, so that "before" holds the stale texts and any row left
  // alone compares equal to it.
  const auto before = lessonRows();
  ASSERT_EQ(before.size(), 40u);
  readyToSelect("1", "4");  // home Deutsch, learn Español
  press("Close");
  ASSERT_TRUE(doorsEnabled());
  // The label counts the lessons written, 3, while the bar below counts the records read, 40. The
  // two are meant to differ as soon as the file holds another book.
  EXPECT_EQ(child<QLabel>("CountLessons")->text(), QStringLiteral("3"));
  EXPECT_EQ(child<QProgressBar>("ProgressShow")->maximum(), 40) << "the range counts every book's lessons";
  EXPECT_EQ(child<QProgressBar>("ProgressShow")->value(), 40);
  const auto after = lessonRows();
  ASSERT_EQ(after.size(), before.size());

  auto& d = dict(ctx);
  d.Relate.Lexo_SubTheme.Open();
  d.Relate.Lexo_BookLesson.Open();
  int lessonsSeen = 0;
  for (size_t row = 0; row < after.size(); ++row) {
    // Row numbers start at 1 and the vector at 0. Both follow file order, so this record and
    // after[row] are the same lesson.
    ASSERT_EQ(d.Access.Lexo_BookLesson.fetchRow(std::int64_t(row) + 1), Status::Ok);
    if (d.VOHC.BookNo.toInt() != 1) {
      EXPECT_EQ(after[row], before[row]) << "another book's lesson is not touched";
      continue;
    }
    ++lessonsSeen;
    // The key field is filled first and the record is then fetched by RefNO. The expected texts
    // below are read from this buffer, so they belong to the lesson just fetched.
    d.VOH.NUMBER = d.VOHC.SUBTHEMENUMBER.toInt();
    ASSERT_EQ(d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO), Status::Ok);
    auto clip = [&](const char* f) { return d.VOH.field(QLatin1String(f)).str(); };
    // Learn language 4 (D), home language 1 (A).
    const struct {
      const char* field;
      QString value;
    } expected[] = {
        {"VOHC:LESSONHEADER", clip("VOH:HEADERSTUSHOW4") + " / " + clip("VOH:HEADERSTUSHOW1")},
        {"VOHC:LESSONSUBHEADER", clip("VOH:SUBHEADERSTUSHOW4") + " / " + clip("VOH:SUBHEADERSTUSHOW1")},
        {"VOHC:STORYTITLE", clip("VOH:STORYTITLED") + " / " + clip("VOH:STORYTITLEA")},
        {"VOHC:DIALOGUETITLE", clip("VOH:DIALOGUETITLED") + " / " + clip("VOH:DIALOGUETITLEA")},
        {"VOHC:STORYSUBTITLE", clip("VOH:STORYSUBTITLED") + " / " + clip("VOH:STORYSUBTITLEA")},
        {"VOHC:DIASUBTITLE", clip("VOH:DIASUBTITLED") + " / " + clip("VOH:DIASUBTITLEA")},
        {"VOHC:PICTURETITLE", clip("VOH:PICTURETITLED") + " / " + clip("VOH:PICTURETITLEA")},
        {"VOHC:HOMEWORKTITLE", clip("VOH:HOMEWORKTITLED")},
        {"VOHC:About", clip("VOH:About4")},
        {"VOHC:Homework", clip("VOH:Homework4")},
        {"VOHC:StoryTeacherComment", clip("VOH:StoryTeacherCommentD")},
        {"VOHC:DialogueTeacherComment", clip("VOH:DialogueTeacherCommentD")},
        {"VOHC:COMBINAME", clip("VOH:COMBINAME")},
        {"VOHC:COMBISUBHEADER", clip("VOH:COMBISUBHEADER")},
        {"VOHC:COMPILEDBY", shell::compiledBy(clip("VOH:AUTHOR"), clip("VOH:ARTIST"), clip("VOH:SOUNDS"))},
        {"VOHC:IMAGEMAIN", clip("VOH:IMAGEMAIN")},
        {"VOHC:SOUND", clip("VOH:SOUND")},
        {"VOHC:LEARNLEVEL", clip("VOH:LEARNLEVEL")},
        {"VOHC:LASTUPDATE", clip("VOH:LASTUPDATE")},
        // Not touched: what the stale rows held.
        {"VOHC:ACTIVE", "1"},
        {"VOHC:DATELESSON", "12345"},
        {"VOHC:BOOKREFERENCESTORY", "ref story"},
        {"VOHC:PicturebookTeacherComment", "kept comment"},
    };
    for (const auto& e : expected)
      EXPECT_EQ(d.VOHC.field(QLatin1String(e.field)).str(), e.value) << e.field << " of lesson " << d.VOH.NUMBER.toInt();
    EXPECT_FALSE(d.VOHC.STORYTITLE.str().startsWith(QStringLiteral("stale")));
    // A title missing in both languages is written as " /", with no blank behind the slash.
    // Finding " / " therefore shows that there is a home text, and that the table above did not
    // merely compare empty titles.
    EXPECT_TRUE(d.VOHC.DIASUBTITLE.str().contains(QStringLiteral(" / ")));
  }
  d.Relate.Lexo_BookLesson.Close();
  d.Relate.Lexo_SubTheme.Close();
  EXPECT_EQ(lessonsSeen, 3);

  // "&Select" shuts itself after a load and a change of language opens it again. Going to 2 and
  // back to 1 gives a second load with the very same languages.
  choose("GLO:LanguageHome", "2");
  choose("GLO:LanguageHome", "1");
  press("Close");
  EXPECT_EQ(lessonRows(), after) << "a second \"&Select\" writes the same rows, never longer ones";
  EXPECT_TRUE(boxes.shown().empty());
}

// The lesson count follows the lessons written (at most once per frame, so a short load may
// paint only its last value), and never stays at 0.
TEST_F(SelectionScreen, TheLessonCountGrowsDuringTheLoad) {
  open();
  choose("GLO:LanguageHome", "2");
  choose("GLO:LanguageLearn", "1");
  auto* count = child<QLabel>("CountLessons");
  struct PaintWatch : QObject {
    QStringList seen;
    // The filter sees each paint before the label handles it and notes the text only when it
    // differs from the last one: paints of 0, 1, 1, 3 are kept as 0, 1, 3. It returns false so
    // that the label still gets painted.
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        // The cast holds because the filter is installed on the one label only.
        const QString text = static_cast<QLabel*>(o)->text();
        if (seen.isEmpty() || seen.last() != text) seen << text;
      }
      return false;
    }
  } watch;
  // A window that is not yet exposed gets no paint events, and the watch would then end up empty
  // whatever the load did.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  ASSERT_TRUE(count->isVisible());
  count->installEventFilter(&watch);
  chooseBook(0);
  press("Close");  // "&Select"
  QApplication::processEvents();  // the last value paints once the load is done
  count->removeEventFilter(&watch);
  ASSERT_FALSE(watch.seen.isEmpty());
  EXPECT_EQ(watch.seen.last(), QStringLiteral("3"));
  // Starts below 0 so that a first paint showing "0" passes. The comparison can be strict because
  // the filter has already folded repeated values into one.
  int previous = -1;
  for (const QString& shown : watch.seen) {
    EXPECT_GT(shown.toInt(), previous) << "the count only grows: " << watch.seen.join(u',').toStdString();
    previous = shown.toInt();
  }
}

// A load has to step over a lesson whose header record is missing and go on. Lesson 2 keeps its
// stale row, lessons 1 and 3 are written, the count says 2 and the doors still open.
TEST_F(SelectionScreen, ALessonWithoutItsHeaderKeepsItsRowAndTheOthersAreWritten) {
  // No other book is needed here; the stale texts alone make a written row differ from an
  // untouched one.
  staleLessonsAndAnotherBook(0);
  auto& d = dict(ctx);
  d.Relate.Lexo_SubTheme.Open();
  d.VOH.NUMBER = 2;
  ASSERT_EQ(d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO), Status::Ok);
  ASSERT_EQ(d.Access.Lexo_SubTheme.deleteRecord(), Status::Ok);
  d.Relate.Lexo_SubTheme.Close();
  const auto before = lessonRows();
  readyToSelect();
  press("Close");
  const auto after = lessonRows();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NE(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]) << "never the titles of the lesson before";
  EXPECT_NE(after[2], before[2]);
  EXPECT_EQ(child<QLabel>("CountLessons")->text(), QStringLiteral("2"));
  EXPECT_TRUE(doorsEnabled());
}

TEST_F(SelectionScreen, AFailedLoadIsReportedWritesNothingAndKeepsTheDoorsShut) {
  // The load below is bound to meet the lock, and the short wait lets it give up after 50 ms. The
  // value is set on the class, not on this screen, so it is put back to 10000 for the tests that
  // follow.
  tables::FileManager::setLockWaitMilliseconds(50);
  const QString lessonsFile = tree.path("ZVQ_Main/LexoMain/BookLes.tps");
  const auto before = lessonRows();
  readyToSelect();
  // Another program writes the lessons all the while.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(lessonsFile.toUtf8().constData(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once and still lets others read. The load can
  // thus read the lessons and fails only when it wants to write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  press("Close");
  // The lock is released and the wait restored before the first ASSERT, since a failing one would
  // leave the test and skip whatever came after it.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  tables::FileManager::setLockWaitMilliseconds(10000);
  ASSERT_EQ(boxes.shown().size(), 1u) << "the failure is reported once";
  EXPECT_EQ(boxes.shown()[0].id, msg::UpdateFailed);
  EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("locked"))) << qPrintable(boxes.shown()[0].text);
  EXPECT_FALSE(doorsEnabled());
  EXPECT_TRUE(child<QPushButton>("Close")->isEnabled()) << "the learner may try again";
  EXPECT_EQ(lessonRows(), before);

  // A window that merely holds the lessons open, half-way through reading them, is no obstacle.
  Context reader;
  // A second context has its own record buffers and its own place in the file. It stops after the
  // first record and stays open while the screen writes.
  auto& r = dict(reader);
  r.Relate.Lexo_BookLesson.Open();
  r.Access.Lexo_BookLesson.setOrder(nullptr);
  ASSERT_EQ(r.Access.Lexo_BookLesson.next(), Status::Ok);
  // The box from the locked attempt is still in the list, so the second attempt is judged by the
  // count not growing.
  const size_t shownBefore = boxes.shown().size();
  press("Close");
  EXPECT_TRUE(doorsEnabled());
  EXPECT_EQ(boxes.shown().size(), shownBefore);
  // The reader goes on from where it stood: writing the lessons under it has not ended its walk.
  EXPECT_EQ(r.Access.Lexo_BookLesson.next(), Status::Ok);
  r.Relate.Lexo_BookLesson.Close();
}

TEST_F(SelectionScreen, AReadOnlyLessonFileIsReportedAndKeepsTheDoorsShut) {
  // Kept to the end of the test: file modes alone do not stop a process that may override
  // permissions, such as one run by root, and the write would then succeed.
  WithoutPermissionOverride asAUser;
  const QString lessonsFile = tree.path("ZVQ_Main/LexoMain/BookLes.tps");
  const auto before = lessonRows();
  QFile::setPermissions(lessonsFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  readyToSelect();
  press("Close");
  // Made writable again before any assertion can leave the test, and before the rows are read
  // back.
  QFile::setPermissions(lessonsFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().id, msg::UpdateFailed);
  EXPECT_TRUE(boxes.shown().back().text.contains(QStringLiteral("read-only"))) << qPrintable(boxes.shown().back().text);
  EXPECT_FALSE(doorsEnabled());
  EXPECT_EQ(lessonRows(), before);
}

// The table's filling itself is seen from an empty table, as a tree without the demo's
// translations has it.
TEST_F(SelectionScreen, MultiMessageFillsItselfAndAFilledColumnChangesTheCaptions) {
  // The window is opened before the table is emptied, so the entries found later were added by
  // "&Select" and not by the opening.
  readyToSelect();
  test::emptyMessageTable(ctx);
  EXPECT_EQ(child<QPushButton>("BStoryBook")->text(), QStringLiteral("Talk")) << "untranslated until \"&Select\"";
  press("Close");
  auto& d = dict(ctx);
  d.Relate.MultiMessage.Open();
  const struct {
    // The key is the text itself. The four doors also store their control's name, while the
    // loading message belongs to no control and has a blank field.
    const char* key;
    const char* type;
    const char* field;
  } entries[] = {{"Loading Database, please wait!", "M", ""},
                 {"Sound", "B", "?BSound"},
                 {"Talk", "B", "?BStoryBook"},
                 {"Tutor", "B", "?BStoryBookGrammar"},
                 {"Game", "B", "?BGame"}};
  for (const auto& e : entries) {
    d.SAYIT.MessageGetter = e.key;
    ASSERT_EQ(d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY), Status::Ok) << e.key;
    EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("StudentMain"));
    EXPECT_EQ(d.SAYIT.MessageType.str(), QLatin1String(e.type)) << e.key;
    EXPECT_EQ(d.SAYIT.MessageField.str(), QLatin1String(e.field)) << e.key;
  }
  // All five keys were found above, so a count of 5 means that nothing else was added.
  EXPECT_EQ(d.Access.MultiMessage.records(), 5);
  d.SAYIT.MessageGetter = "Talk";
  ASSERT_EQ(d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY), Status::Ok);
  // Only "Talk" gets a text in column 1. "Sound" stays blank on purpose and shows below what a
  // missing translation falls back to.
  d.SAYIT.MESSAGE1 = "Sprechen";
  d.SAYIT.ToolTip1 = "Die Lektionen des Buches";
  ASSERT_EQ(d.Access.MultiMessage.updateDirect(), Status::Ok);
  d.Relate.MultiMessage.Close();

  choose("GLO:LanguageProg", "1");
  EXPECT_EQ(child<QPushButton>("BStoryBook")->text(), QStringLiteral("Sprechen"));
  EXPECT_EQ(child<QPushButton>("BStoryBook")->toolTip(), QStringLiteral("Die Lektionen des Buches"));
  EXPECT_EQ(child<QPushButton>("BSound")->text(), QStringLiteral("Sound")) << "a blank column shows the key text";
  EXPECT_TRUE(doorsEnabled()) << "the program language only retranslates";
  // Column 2 was never filled, so the door goes back to its key text. The tool tip has to become
  // empty as well and not keep the one from language 1.
  choose("GLO:LanguageProg", "2");
  EXPECT_EQ(child<QPushButton>("BStoryBook")->text(), QStringLiteral("Talk"));
  EXPECT_TRUE(child<QPushButton>("BStoryBook")->toolTip().isEmpty());
}

// The book list is read when the learner first reaches for it (the opening shows no book): a key
// reaching it, even before the first paint, finds it read, and so does its drop-down.
TEST_F(SelectionScreen, TheBookListIsReadWhenFirstReachedFor) {
  open();
  auto* unread = child<QComboBox>("MAIC:BookNo");
  EXPECT_EQ(unread->count(), 0) << "not read for the opening";
  EXPECT_EQ(qobject_cast<QTreeView*>(unread->view()), nullptr) << "nor its drop-down made";
  EXPECT_EQ(openedBookList()->count(), 1);
  w->close();
  runQueuedEvents();

  // Started directly and not through open(), so no events are handled between the start and the
  // key press. That is the case of a key arriving before the first paint.
  screen = procedures::start("SelectionScreen");
  ASSERT_NE(screen, nullptr);
  w = screen->window();
  auto* list = child<QComboBox>("MAIC:BookNo");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(GLO.BookNo, 1);
  // Its drop-down, made with the rows, shows the number, the title and the picture's name.
  auto* view = qobject_cast<QTreeView*>(list->view());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->model(), list->model());
  EXPECT_EQ(view->model()->columnCount(), 3);
  EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Book Title"));
}

TEST_F(SelectionScreen, TheBookListKeepsToTheActiveBooksAndTheOnlySelectedOne) {
  const struct {
    int onlySelected;
    int books;
  } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}};  // book 2 is not active; there is no book 3
  for (const auto& c : cases) {
    GLO.OnlySelected = std::uint8_t(c.onlySelected);
    open();
    EXPECT_EQ(openedBookList()->count(), c.books) << "only selected " << c.onlySelected;
    // Each value of OnlySelected needs a new window, so the old one is closed and its events are
    // run before the next pass opens another.
    w->close();
    runQueuedEvents();
  }
  // The last window was closed in the loop, so TearDown must not follow the pointer to it.
  screen = nullptr;
}

TEST_F(SelectionScreen, ABookWithoutLessonsLoadsNothingAndOpensTheDoorsAllTheSame) {
  const auto before = lessonRows();
  GLO.LanguageHome = "2";
  GLO.LanguageLearn = "1";
  GLO.BookNo = 5;
  // All three begin at -1, a value no call can report, so a callback that was never called cannot
  // look like a count of 0.
  int lastRead = -1, records = -1, lessons = -1;
  const shell::LessonLoad load = shell::loadBookLessons(ctx, [&](int read, int all, int loaded) {
    lastRead = read;
    records = all;
    lessons = loaded;
  });
  // A book without lessons is no failure. The three records of the demo book are read and counted,
  // none is loaded, and the result is still ok.
  EXPECT_TRUE(load.ok);
  EXPECT_EQ(load.countLessons, 0);
  EXPECT_EQ(records, 3);
  EXPECT_EQ(lastRead, 3) << "every record is counted on the progress bar";
  EXPECT_EQ(lessons, 0);
  EXPECT_EQ(lessonRows(), before);
}

TEST_F(SelectionScreen, TheLoadReportsEveryRecordReadAndEveryLessonLoaded) {
  staleLessonsAndAnotherBook(37);
  GLO.LanguageHome = "1";
  GLO.LanguageLearn = "4";
  GLO.BookNo = 1;
  std::vector<std::pair<int, int>> calls;  // (records read, lessons loaded)
  const shell::LessonLoad load = shell::loadBookLessons(ctx, [&](int read, int, int lessons) { calls.emplace_back(read, lessons); });
  ASSERT_TRUE(load.ok);
  // The book's three lessons come first: each is counted as soon as it is loaded.
  const std::vector<std::pair<int, int>> start = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}};
  // Checked first with a fatal assertion, because the next line builds an iterator that far into
  // the vector.
  ASSERT_GE(calls.size(), start.size());
  // A lesson of the book is reported twice, once read and once loaded: (1, 0) and then (1, 1). A
  // record of another book is reported only as read, so the fourth gives (4, 3).
  EXPECT_EQ(std::vector(calls.begin(), calls.begin() + std::ptrdiff_t(start.size())), start);
  EXPECT_EQ(calls.back(), std::pair(40, 3));
}

TEST(SelectionScreenProgress, PaintsAtMostOncePerFrameAndNotWithinTheFirst) {
  qint64 now = 0;
  shell::FramePacer pacer(50.0, [&] { return now; });  // 20 ms frames
  // The clock is a plain variable, so no test time passes. Nothing is due at 0 or 19; 20 is due
  // and starts the next frame, which leaves 39 too early and 41 due. The long gap to 500 gives one
  // paint, not several, and 505 is too soon again.
  struct Step {
    qint64 at;
    bool due;
  } steps[] = {{0, false}, {19, false}, {20, true}, {20, false}, {25, false}, {39, false}, {41, true}, {500, true}, {505, false}};
  for (const Step& s : steps) {
    now = s.at;
    EXPECT_EQ(pacer.due(), s.due) << "at " << s.at << " ms";
  }
  now = 1000;
  // Made at 1000, so its first frame is measured from there. A sixtieth of a second counts as 16
  // whole milliseconds: 1015 is too early and 1016 is due.
  shell::FramePacer unknownRate(0.0, [&] { return now; });  // a screen that tells no rate: 60 per second
  now = 1015;
  EXPECT_FALSE(unknownRate.due());
  now = 1016;
  EXPECT_TRUE(unknownRate.due());
}

TEST_F(SelectionScreen, ADoorWhoseWindowIsNotBuiltSaysSo) {
  // The test needs a door without a window behind it, so it is skipped where that procedure
  // exists.
  if (procedures::isDefined("MNU_SoundMake")) GTEST_SKIP() << "the sound menu is built";
  readyToSelect();
  press("Close");
  press("BSound");
  ASSERT_EQ(boxes.ids(), std::vector<int>{msg::ProcedureNotDefined});
  EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("MNU_SoundMake"))) << qPrintable(boxes.shown()[0].text);
  EXPECT_TRUE(doorsEnabled());
}

TEST_F(SelectionScreen, EachDoorBindsItsFilesAndCallsOrStartsItsProcedure) {
  // Each door's window is built elsewhere: its stand-in notes what it found and opens nothing.
  QStringList log;
  // The pointers keep the replaced procedures registered until the test ends. Each callback copies
  // its own name, because the loop variable changes, but shares the one log.
  std::vector<std::unique_ptr<ScopedStandIn>> doors;
  for (const char* name : {"MNU_Storybook", "MNU_SoundMake", "MNU_Grammar", "MNU_Storybook_Games"})
    doors.push_back(std::make_unique<ScopedStandIn>(
        QLatin1String(name), [&log, name](Context&) { log << QLatin1String(name) + QLatin1Char(' ') + GLO.F_ExerciseMasterHeader.clipped(); },
        ScopedStandIn::NoWindow));
  // Learn language 3 is the number found again in the file names below: WordTyp3, GramExe3, SS.3
  // and SSM.3.
  readyToSelect("2", "3");
  press("Close");
  // Grammar goes first because it binds the exercise header to a file of its own, GramExe3. The
  // doors pressed afterwards then show that each of them binds EXHead again.
  press("BStoryBookGrammar");
  EXPECT_EQ(QString(GLO.F_Lexo_WordType1), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\WordTyp3.tps"));
  EXPECT_EQ(GLO.WT_Filter.str(), QStringLiteral("ZZZ"));
  press("BStoryBook");
  press("BSound");
  EXPECT_EQ(QString(GLO.F_LexoSoundPractise), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SS.3"));
  EXPECT_EQ(QString(GLO.F_LexoSoundLearn), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SSM.3"));
  press("BGame");
  EXPECT_EQ(log, (QStringList{"MNU_Grammar C:\\ZVQ_Main\\LexoMain\\GramExe3.tps",
                              "MNU_Storybook C:\\ZVQ_Main\\LexoMain\\EXHead.tps",
                              "MNU_SoundMake C:\\ZVQ_Main\\LexoMain\\EXHead.tps",
                              "MNU_Storybook_Games C:\\ZVQ_Main\\LexoMain\\EXHead.tps"}));
  EXPECT_TRUE(doorsEnabled()) << "the doors stay open after their windows return";
}

}  // namespace
