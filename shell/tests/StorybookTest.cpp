// The lesson menu on the demo tree: the lesson context each row keeps, the lesson's and the
// learner's files bound for the activities, the buttons the lesson's titles allow, the activities
// called or started by name, and the chosen exercise with the video and slide programs.
#include "LearnerSession.h"
#include "LogonDriver.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "platform/window/ScreenFit.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/process/ExternalProgram.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/MNU_Storybook.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoCourse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <optional>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

// The front of the bound file names while the data drive is C. The StorybookFiles test sets drive
// D and spells its names out.
const QString Root = QStringLiteral("C:\\ZVQ_Main");

class Storybook : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the frame and the selection screen have set when "Talk" calls the menu.
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::BookSelected));
  }
  void TearDown() override { endLearnerSession(); }

  // Rewrites the lesson copy of one lesson of the book (as "&Select" leaves it for other texts).
  void changeLesson(int lesson, const std::function<void(Lexo_BookLessonRecord&)>& change) {
    auto& d = dict(ctx);
    d.Relate.Lexo_BookLesson.Open();
    d.Access.Lexo_BookLesson.setOrder(nullptr);
    // Without this flag a lesson number that is not in the book would change nothing, and the test
    // would run on with the demo's own texts.
    bool found = false;
    while (d.Access.Lexo_BookLesson.next() == tables::Status::Ok) {
      // Both numbers have to match, as the file may hold the same lesson number for another book.
      if (d.VOHC.BookNo.toInt() != GLO.BookNo || d.VOHC.SUBTHEMENUMBER.toInt() != lesson) continue;
      change(d.VOHC);
      ASSERT_EQ(d.Access.Lexo_BookLesson.updateDirect(), tables::Status::Ok);
      found = true;
      break;
    }
    d.Relate.Lexo_BookLesson.Close();
    ASSERT_TRUE(found) << "lesson " << lesson;
  }

  void addExercise(int number, const char* type, int kind, const std::function<void(ExerciseMasterHeaderRecord&)>& fill) {
    auto& d = dict(ctx);
    d.Relate.ExerciseMasterHeader.Open();
    d.Access.ExerciseMasterHeader.primeRecord();
    d.HEAD.NUMBER = number;
    d.HEAD.LanguageLearn = "1";
    d.HEAD.TYPE = type;
    d.HEAD.LESSONTYPE = kind;
    d.HEAD.StoryNumber = 1;
    d.HEAD.HEADER = QStringLiteral("Exercise %1").arg(number);
    d.HEAD.TITLE = QStringLiteral("Kind %1").arg(kind);
    // Runs after the defaults, so a test may add to them or replace them. The defaults file the
    // exercise under lesson 1 and learn language 1.
    fill(d.HEAD);
    ASSERT_EQ(d.Access.ExerciseMasterHeader.insertDirect(), tables::Status::Ok);
    d.Relate.ExerciseMasterHeader.Close();
  }

  // Calls the menu as the "Talk" door does and plays the steps on its window, then closes it.
  void runMenu(const std::function<void(QWidget*)>& steps) {
    // The steps run while the menu is open, and the call returns after it has closed. What a test
    // wants to check afterwards has to be copied out inside the steps.
    callAndDrive(ctx, QStringLiteral("MNU_Storybook"), steps, {.closeAfter = true});
  }

  static QTableView* lessons(QWidget* menu) { return menu->findChild<QTableView*>("Browse"); }
  static QTableView* exerciseList(QWidget* menu) { return menu->findChild<QTableView*>("List"); }
  static QPushButton* button(QWidget* menu, const char* name) { return menu->findChild<QPushButton*>(name); }

  // Clicks the row of a list whose column shows text.
  static void clickRow(QTableView* view, int column, const QString& text) {
    // Looks for the text and not for a row number, so it finds the same lesson in either sort
    // order. The first match is clicked; no match counts as a failure, but the test goes on.
    for (int r = 0; r < view->model()->rowCount(); ++r)
      if (view->model()->index(r, column).data().toString() == text) {
        test::clickRow(view, r);
        return;
      }
    ADD_FAILURE() << "no row shows " << text.toStdString();
  }
  static void chooseLesson(QWidget* menu, int lesson) { clickRow(lessons(menu), 1, QString::number(lesson)); }
  // The exercise's number is an internal column, no column of the view: the rows are clicked in
  // turn until the chosen exercise is that one.
  static void chooseExercise(QWidget* menu, int number) {
    QTableView* view = exerciseList(menu);
    // A click on a row sets GLO.ExerciseNumber, which is how the row is recognised. The rows above
    // the wanted one are chosen on the way, and the wanted one is the last clicked.
    for (int r = 0; r < view->model()->rowCount(); ++r) {
      test::clickRow(view, r);
      if (GLO.ExerciseNumber == number) return;
    }
    ADD_FAILURE() << "no row is exercise " << number;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
};

TEST(StorybookFiles, LessonFilesByWordListAndView) {
  resetGlobals();
  GLO.D_DataPath = "D";
  GLO.UserDir = ":\\ZVQ_Main";
  // The numbers come back in the file names: lesson 12 in PHRA12, ST12 and DI12, and together with
  // learn language 4 in T12N4.NOT.
  GLO.LanguageLearn = "4";
  GLO.HeadNumber = 12;
  // D, S and P each have their own question file, COD, COS and COP; T, A and L leave that name
  // alone. For A the view picks the word list: V takes VocAll, P and E take PHRA12, and X changes
  // nothing. T takes PHRA12 even with view V.
  struct Case {
    const char* select;
    const char* view;
    const char* wordList;       // GLO.F_LEXOUNLIMITED afterwards
    const char* comprehension;  // GLO.F_StorybookComprehension afterwards
  } cases[] = {
      {"D", "P", "D:\\ZVQ_Main\\LexoMain\\PHRA12.tps", "D:\\ZVQ_Main\\LexoMain\\COD12.tps"},
      {"S", "P", "D:\\ZVQ_Main\\LexoMain\\PHRA12.tps", "D:\\ZVQ_Main\\LexoMain\\COS12.tps"},
      {"P", "P", "D:\\ZVQ_Main\\LexoMain\\VocPic.tps", "D:\\ZVQ_Main\\LexoMain\\COP12.tps"},
      {"T", "V", "D:\\ZVQ_Main\\LexoMain\\PHRA12.tps", "before"},
      {"A", "V", "D:\\ZVQ_Main\\LexoMain\\VocAll.tps", "before"},
      {"A", "P", "D:\\ZVQ_Main\\LexoMain\\PHRA12.tps", "before"},
      {"A", "E", "D:\\ZVQ_Main\\LexoMain\\PHRA12.tps", "before"},
      {"A", "X", "before", "before"},
      {"L", "P", "before", "before"},
  };
  for (const Case& c : cases) {
    GLO.LexolistSelect = c.select;
    GLO.LexoView = c.view;
    // "before" marks a name that the call did not touch. It is set anew for each case, so a name
    // bound by the previous case cannot pass for this one's.
    GLO.F_LEXOUNLIMITED = "before";
    GLO.F_StorybookComprehension = "before";
    shell::setLessonFiles();
    SCOPED_TRACE(std::string(c.select) + c.view);
    EXPECT_EQ(QString(GLO.F_LEXOUNLIMITED), QLatin1String(c.wordList));
    EXPECT_EQ(QString(GLO.F_StorybookComprehension), QLatin1String(c.comprehension));
    // These four names are the same for every case, even for "L", which binds neither a word list
    // nor questions.
    EXPECT_EQ(QString(GLO.F_StoryBook), QStringLiteral("D:\\ZVQ_Main\\LexoMain\\ST12.tps"));
    EXPECT_EQ(QString(GLO.F_Dialogues), QStringLiteral("D:\\ZVQ_Main\\LexoMain\\DI12.tps"));
    EXPECT_EQ(QString(GLO.F_TeacherNotes), QStringLiteral("D:\\ZVQ_Main\\LexoBook\\T12N4.NOT"));
    EXPECT_EQ(QString(GLO.F_ExerciseMasterHeader), QStringLiteral("D:\\ZVQ_Main\\LexoMain\\EXHead.tps"));
  }
}

TEST_F(Storybook, ChosenLessonBindsTheLessonsAndTheLearnersFiles) {
  // A place kept from an earlier run, without a size: the window's Kill writes its size.
  INIMgr().savePlacement("MNU_Storybook", WindowPlacement{false, false, 40, 50, 0, 0});
  // The values are copied while the activity runs, because the steps choose lesson 1 afterwards
  // and the globals change again.
  struct Seen {
    int lessonInBuffer = 0;
    int head = 0, story = 0;
    QString storyTitle, lexoOwn, studentNotes, dialogues, words, questions, select, view;
    QString dialogueFile;
    std::int64_t dialogueLines = 0, phrases = 0;
  } seen;
  // Takes the place of the dialogue reader and runs where the menu would call it, so it finds the
  // globals and the record buffer just as the real activity would.
  ScopedStandIn reader(QStringLiteral("StudentDialogueRead"), [&](Context& c) {
    auto& d = dict(c);
    seen.lessonInBuffer = int(d.VOHC.SUBTHEMENUMBER.toInt());
    seen.head = GLO.HeadNumber;
    seen.story = GLO.StoryNumber;
    seen.storyTitle = GLO.StoryTitle.clipped();
    seen.lexoOwn = GLO.F_LexoOwn;
    seen.studentNotes = GLO.F_StudentNotes;
    seen.dialogues = GLO.F_Dialogues;
    seen.words = GLO.F_LEXOUNLIMITED;
    seen.questions = GLO.F_StorybookComprehension;
    seen.select = GLO.LexolistSelect.str();
    seen.view = GLO.LexoView.str();
    // What the reader opens, on those names.
    d.Relate.Dialogues.Open();
    seen.dialogueLines = d.Access.Dialogues.records();
    // Read while the file is open, to tell which file on disk the bound name led to.
    seen.dialogueFile = d.Access.Dialogues.fileName();
    d.Relate.Dialogues.Close();
    d.Relate.Lexo_Unlimited.Open();
    seen.phrases = d.Access.Lexo_Unlimited.records();
    d.Relate.Lexo_Unlimited.Close();
    // The learner's own two files are opened to have them created under the names the menu bound.
    // Their presence on disk is checked at the end.
    d.Relate.Lexo_Own.Open();
    d.Access.Lexo_Own.records();
    d.Relate.Lexo_Own.Close();
    d.Relate.Lexo_Student_Notes.Open();
    d.Access.Lexo_Student_Notes.records();
    d.Relate.Lexo_Student_Notes.Close();
  });

  int headAfterLoad = 0;
  int headAfterFirst = 0;
  runMenu([&](QWidget* menu) {
    ASSERT_EQ(lessons(menu)->model()->rowCount(), 3);
    // Rows of every lesson were loaded after the first was highlighted.
    headAfterLoad = GLO.HeadNumber;
    // Lesson 2 is not the row highlighted at the start, so the values seen by the reader must come
    // from this click and not from the opening.
    chooseLesson(menu, 2);
    click(menu, "BDialogue");
    chooseLesson(menu, 1);
    headAfterFirst = GLO.HeadNumber;
  });

  EXPECT_EQ(headAfterLoad, 1) << "the highlighted first row's context, not the last row loaded";
  EXPECT_EQ(headAfterFirst, 1);
  EXPECT_EQ(seen.lessonInBuffer, 2) << "a called activity sees the menu's lesson record";
  EXPECT_EQ(seen.head, 2);
  EXPECT_EQ(seen.story, 2);
  EXPECT_FALSE(seen.storyTitle.isEmpty());
  // The name is put together from learner 7, home language 2 and learn language 1. Learner 17 with
  // home 1 and learn 2 gives STU17H1L2V in the next test.
  EXPECT_EQ(seen.lexoOwn, Root + "\\MyLexo\\STU7H2L1V.tps");
  EXPECT_EQ(seen.studentNotes, Root + "\\MyLexo\\STU7H2L1N.tps");
  EXPECT_EQ(seen.dialogues, Root + "\\LexoMain\\DI2.tps");
  EXPECT_EQ(seen.words, Root + "\\LexoMain\\PHRA2.tps");
  EXPECT_EQ(seen.questions, Root + "\\LexoMain\\COD2.tps");
  EXPECT_EQ(seen.select, "D");
  EXPECT_EQ(seen.view, "P");
  // The lesson's own files are the demo course's, read with their records.
  EXPECT_TRUE(seen.dialogueFile.endsWith("/ZVQ_Main/LexoMain/DI2.tps")) << seen.dialogueFile.toStdString();
  EXPECT_GT(seen.dialogueLines, 0);
  EXPECT_GT(seen.phrases, 0);
  // The learner's own files were created where the menu named them.
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/STU7H2L1V.tps")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/MyLexo/STU7H2L1N.tps")));
  EXPECT_TRUE(boxes.shown().empty());
  const auto kept = INIMgr().fetchPlacement("MNU_Storybook");
  // Fatal on purpose: the next line reads through the optional, which must not be empty.
  ASSERT_TRUE(kept.has_value());
  EXPECT_GT(kept->width, 0) << "the menu's Kill kept its size";
}

TEST_F(Storybook, RowContextSurvivesTheOrderAndOtherLearners) {
  // The learner and both languages are changed after the session was set up and before the menu
  // opens, so the file name expected below shows that the menu reads them when a row is chosen.
  GLO.UserID = "17";
  GLO.LanguageHome = "1";
  GLO.LanguageLearn = "2";
  // The copy "&Select" makes for learn 2: the demo's lesson 3 titled so that it sorts first.
  changeLesson(3, [](Lexo_BookLessonRecord& r) { r.LESSONHEADER = "Aaa / Aaa"; });
  // The three headers turn the order round: sorted by header the lessons come as 3, 2, 1. Neither
  // sort order can then be taken for the other.
  changeLesson(2, [](Lexo_BookLessonRecord& r) { r.LESSONHEADER = "Mmm / Mmm"; });
  changeLesson(1, [](Lexo_BookLessonRecord& r) { r.LESSONHEADER = "Zzz / Zzz"; });
  QStringList alphaOrder;
  int headChosen = 0;
  QString ownChosen;
  QString titleChosen;
  runMenu([&](QWidget* menu) {
    QTabBar* tabs = menu->findChild<QTabBar*>("CurrentTab");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "By Lesson");
    clickTab(tabs, 1);
    for (int r = 0; r < lessons(menu)->model()->rowCount(); ++r)
      alphaOrder << lessons(menu)->model()->index(r, 1).data().toString();
    chooseLesson(menu, 2);
    // Lesson 2 is the middle row in both orders. One step up leads to lesson 3 here, while in
    // lesson order it would lead to lesson 1, so the row's context has to follow the order shown.
    QTest::keyClick(lessons(menu), Qt::Key_Up);
    headChosen = GLO.HeadNumber;
    ownChosen = GLO.F_LexoOwn;
    titleChosen = GLO.StoryTitle.clipped();
  });
  EXPECT_EQ(alphaOrder, QStringList({"3", "2", "1"}));
  EXPECT_EQ(headChosen, 3);
  EXPECT_EQ(titleChosen, "Aaa / Aaa");
  EXPECT_EQ(ownChosen, Root + "\\MyLexo\\STU17H1L2V.tps");
}

TEST_F(Storybook, ButtonsFollowTheLessonsTitles) {
  // Lesson 2 has no story, dialogue or picture book in either language and no homework;
  // lesson 3 only lacks the picture book's title altogether.
  changeLesson(2, [](Lexo_BookLessonRecord& r) {
    // " /" is what the copy writes for a title missing in both languages. It is not an empty
    // string, so the menu has to recognise it as no title.
    r.STORYTITLE = " /";
    r.DIALOGUETITLE = " /";
    r.PICTURETITLE = " /";
    r.HOMEWORKTITLE = "";
    r.About = "";
    r.Homework = "";
  });
  // An empty picture title has to shut the button just as " /" does in lesson 2.
  changeLesson(3, [](Lexo_BookLessonRecord& r) { r.PICTURETITLE = ""; });
  // Lesson 2 comes first and last. Its buttons have to open again when lesson 1 is chosen and shut
  // once more on the way back, so no state may stick from the lesson before.
  struct Expected {
    int lesson;
    bool story, dialogue, pictureBook, notes, memos;
  } expected[] = {
      {2, false, false, false, false, false},
      {1, true, true, true, true, true},
      {3, true, true, false, true, true},
      {2, false, false, false, false, false},
  };
  runMenu([&](QWidget* menu) {
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.lesson);
      chooseLesson(menu, e.lesson);
      EXPECT_EQ(button(menu, "BStory")->isEnabled(), e.story);
      EXPECT_EQ(button(menu, "BDialogue")->isEnabled(), e.dialogue);
      EXPECT_EQ(button(menu, "BPictureBK")->isEnabled(), e.pictureBook);
      EXPECT_EQ(button(menu, "NewNote")->isEnabled(), e.notes);
      EXPECT_EQ(menu->findChild<QPlainTextEdit*>("VOHC:About")->isVisible(), e.memos);
      EXPECT_EQ(menu->findChild<QPlainTextEdit*>("VOHC:Homework")->isVisible(), e.memos);
      // These buttons do not depend on the lesson's titles and stay open even for lesson 2, which
      // has none. BProverbs is shut for each of the lessons.
      for (const char* always : {"BLexo", "BFlashcard", "BTest", "BooBoo", "BNotes", "BMyLexo", "BMyNotes"})
        EXPECT_TRUE(button(menu, always)->isEnabled()) << always;
      EXPECT_FALSE(button(menu, "BProverbs")->isEnabled());
    }
  });
}

// On a fresh tree "Talk" opens centred; Tab leaves the lesson list for the next control and
// leaves the chosen lesson as it was.
TEST_F(Storybook, OpensCentredAndTabLeavesTheLessonList) {
  runMenu([&](QWidget* menu) {
    // The available area leaves out what the desktop reserves, such as a task bar, so the centre
    // may differ from that of the whole screen.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The distance is across plus down, in pixels. Two pixels off each way still pass, which
    // leaves room for halves lost in rounding.
    EXPECT_LE((test::centreWithFrame(menu) - screenCentre).manhattanLength(), 4)
        << "centred on " << screenCentre.x() << "," << screenCentre.y() << ": " << menu->geometry().x() << "," << menu->geometry().y() << " " << menu->width() << "x" << menu->height();
    chooseLesson(menu, 2);
    QTableView* list = lessons(menu);
    list->setFocus();
    const int row = list->currentIndex().row();
    ASSERT_EQ(menu->focusWidget(), list);
    // A table view can use Tab to step from cell to cell. Each press goes to the widget that has
    // the focus at that moment, so a list that kept the key would still have the focus after three
    // of them.
    for (int i = 0; i < 3; ++i) QTest::keyClick(menu->focusWidget(), Qt::Key_Tab);
    EXPECT_NE(menu->focusWidget(), list) << "Tab walked within the list";
    EXPECT_EQ(list->currentIndex().row(), row) << "the lesson did not change";
    EXPECT_EQ(GLO.HeadNumber, 2);
  });
}

TEST_F(Storybook, LessonPictureByItsDisplay) {
  // "R" moves the picture from LessonImageL to LessonImageP. Lesson 3 has no picture name at all,
  // so both labels have to be hidden.
  changeLesson(2, [](Lexo_BookLessonRecord& r) { r.IMAGEDISPLAY = "R"; });
  changeLesson(3, [](Lexo_BookLessonRecord& r) { r.IMAGEMAIN = ""; });
  struct Expected {
    int lesson;
    const char* shown;  // nullptr: neither
  } expected[] = {{1, "LessonImageL"}, {2, "LessonImageP"}, {3, nullptr}};
  runMenu([&](QWidget* menu) {
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.lesson);
      chooseLesson(menu, e.lesson);
      for (const char* name : {"LessonImageL", "LessonImageP"}) {
        auto* image = menu->findChild<QLabel*>(name);
        // The null test comes first, since lesson 3 has no name to compare. For lesson 2 this
        // gives false for LessonImageL and true for LessonImageP.
        const bool shown = e.shown && QLatin1String(e.shown) == QLatin1String(name);
        EXPECT_EQ(image->isVisible(), shown) << name;
        if (!shown) continue;
        EXPECT_EQ(image->property("file").toString(), QStringLiteral("C:\\ZVQ_Main\\LexoImag\\Lesson%1.jpg").arg(e.lesson));
        EXPECT_FALSE(image->pixmap().isNull()) << "the demo's picture is shown";
      }
    }
  });
}

// One menu goes through the cases in order, and the order counts: LexoViewV switches the word list
// to VocAll, BLexo keeps it, and LexoViewP brings PHRA1 back. The two views have no procedure, as
// they call nothing.
TEST_F(Storybook, EveryActivityIsCalledOrStartedByNameWithItsFiles) {
  struct Case {
    const char* button;
    const char* procedure;
    const char* select;  // GLO.LexolistSelect afterwards
    const char* global;  // a file name the activity needs, and its value
    const char* value;
  } cases[] = {
      {"BStory", "StudentStoryRead", "S", "GLO:F_StorybookComprehension", "\\LexoMain\\COS1.tps"},
      {"BPictureBK", "StudentLexoPictureBook", "P", "GLO:F_LEXOUNLIMITED", "\\LexoMain\\VocPic.tps"},
      {"LexoViewV", nullptr, "A", "GLO:F_LEXOUNLIMITED", "\\LexoMain\\VocAll.tps"},
      {"BLexo", "LexoTutor_Student_New", "A", "GLO:F_LEXOUNLIMITED", "\\LexoMain\\VocAll.tps"},
      {"LexoViewP", nullptr, "A", "GLO:F_LEXOUNLIMITED", "\\LexoMain\\PHRA1.tps"},
      {"NewNote", "LessonThemeNotes", "T", "GLO:F_TeacherNotes", "\\LexoBook\\T1N1.NOT"},
      {"BooBoo", "Make_MultiChoiceExercise", "T", "GLO:F_ExerciseMultiChoice_Lexo", "\\LexoMain\\BooBoo1.tps"},
      {"BFlashcard", "FlashCardsViewLexo", "T", "GLO:F_LexoOwn", "\\MyLexo\\STU7H2L1V.tps"},
      {"BTest", "Do_Test_New", "T", "GLO:F_PhraseFile", "\\LexoMain\\PHRA1.tps"},
      {"BMyLexo", "My_Own_Vocab", "T", "GLO:F_LexoOwn", "\\MyLexo\\STU7H2L1V.tps"},
      {"BMyNotes", "My_Own_Notes", "T", "GLO:F_StudentNotes", "\\MyLexo\\STU7H2L1N.tps"},
  };
  runMenu([&](QWidget* menu) {
    chooseLesson(menu, 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.button);
      // The boxes of the whole test are kept in one list, so each case checks only that its own
      // click has added none.
      const size_t before = boxes.shown().size();
      QWidget* control = menu->findChild<QWidget*>(c.button);
      ASSERT_TRUE(control);
      // The activity stands in for itself (built or not), so only the call by name is seen.
      std::optional<test::ScopedStandIn> activity;
      if (c.procedure) activity.emplace(QLatin1String(c.procedure), [](Context&) {}, test::ScopedStandIn::NoWindow);
      // A radio button answers only on its mark and its text, not on the empty space behind them.
      // The click is therefore placed near the left edge, at half the height.
      QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
      EXPECT_EQ(boxes.shown().size(), before);
      if (activity) { EXPECT_EQ(activity->runs(), 1) << c.procedure; }
      EXPECT_EQ(GLO.LexolistSelect.str(), QLatin1String(c.select));
      // The name is looked up by its text, so one table can check a different global for each
      // button.
      EXPECT_EQ(GLO.fileNameValue(QLatin1String(c.global)), Root + QLatin1String(c.value));
    }
    // The view chosen with the keys works as a click does.
    auto* phrase = menu->findChild<QRadioButton*>("LexoViewP");
    EXPECT_TRUE(phrase->isChecked());
    // The list was "A" after the earlier click on a view and "T" after the later buttons. Setting
    // "D" makes the "A" below the work of the key alone.
    GLO.LexolistSelect = "D";
    menu->activateWindow();
    // A key press reaches the button as the learner's would only if its window is the active one
    // and the button has the focus.
    QApplication::setActiveWindow(menu);
    phrase->setFocus();
    QTest::keyClick(phrase, Qt::Key_Right);
    EXPECT_TRUE(menu->findChild<QRadioButton*>("LexoViewV")->isChecked());
    EXPECT_EQ(GLO.LexolistSelect.str(), "A");
    EXPECT_EQ(QString(GLO.F_LEXOUNLIMITED), Root + "\\LexoMain\\VocAll.tps");
  });
}

class StorybookExercises : public Storybook {
 protected:
  void SetUp() override {
    Storybook::SetUp();
    // Begins with a colon and no drive, which is taken from the data drive. The blank and the
    // semicolon have to reach the player within one single argument.
    addExercise(191, "P", 5, [](ExerciseMasterHeaderRecord& r) { r.VIDEOFILE = ":\\ZVQ_Main\\LexoVideo\\Film one;touch x.avi"; });
    // This name brings its own drive, together with a quote and $( ), which a shell would act on.
    addExercise(192, "P", 6, [](ExerciseMasterHeaderRecord& r) { r.PPOINTFILE = "C:\\ZVQ_Main\\LexoSlides\\It's $(show).ppt"; });
    // Kind 9 with neither a video nor a slide file: "DO" is expected to do nothing for it.
    addExercise(193, "P", 9, [](ExerciseMasterHeaderRecord&) {});
    // The name climbs out of the data folder, so it has to be refused before a program is started.
    addExercise(194, "P", 5, [](ExerciseMasterHeaderRecord& r) { r.VIDEOFILE = ":\\ZVQ_Main\\..\\..\\etc\\passwd"; });
    // A program that notes its arguments, takes a moment, and then says it has ended.
    runner = tree.path("runner.sh");
    QFile script(runner);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Writes the number of arguments and then one argument a line into a ".part" file, and renames
    // it only after the pause. Finding runner.out when "DO" has returned thus shows that it waited
    // for the program to end.
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/runner.out\"\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\"\n"
                 "sleep 0.4\n"
                 "mv \"$out.part\" \"$out\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Both program links get the same runner, so the video and the slide exercise leave their
    // notes in the same way.
    GLO.MovieRunner = runner;
    GLO.ProgramRunner = runner;
  }
  // What the runner noted, beside itself (a copy may run from another folder).
  QStringList runnerOutput() {
    for (const char* name : {"runner.out", "Video Tools/runner.out"}) {
      QFile out(tree.path(QLatin1String(name)));
      if (!out.open(QIODevice::ReadOnly)) continue;
      QStringList lines = QString::fromUtf8(out.readAll()).split('\n');
      // The script ends its last line with a line break, so splitting gives an empty entry too
      // many: "1", the film and "" become "1" and the film.
      if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
      // Removed once read, so that the next call reports a new run only and gives an empty list if
      // nothing ran.
      out.remove();
      return lines;
    }
    return {};
  }
  QString runner;
};

TEST_F(StorybookExercises, DoRunsTheProgramWithTheMappedFileAndWaits) {
  // The same runner under a folder with a blank, linked without quotes.
  ASSERT_TRUE(QDir().mkpath(tree.path("Video Tools")));
  const QString blankRunner = tree.path("Video Tools/runner.sh");
  ASSERT_TRUE(QFile::copy(runner, blankRunner));
  const QString film = tree.path("ZVQ_Main/LexoVideo/Film one;touch x.avi");
  // The film and the slides have to exist, because "DO" does not hand a missing file to the
  // program.
  for (const QString& file : {film, tree.path("ZVQ_Main/LexoSlides/It's $(show).ppt")}) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  }
  // The stored line is split with quotes respected and the file comes last: --title "two words" ;x
  // $(y) gives four arguments and the film is the fifth. A runner path with a blank works both
  // unquoted, when it stands alone, and quoted with an argument behind it.
  struct Case {
    int exercise;
    QString commandLine;  // as the links store it
    QStringList arguments;  // what the program gets: the stored ones, then the file
  } cases[] = {
      {191, runner, {film}},
      {192, runner, {tree.path("ZVQ_Main/LexoSlides/It's $(show).ppt")}},
      {191, runner + " --fullscreen", {"--fullscreen", film}},
      {191, runner + " --title \"two words\" ;x $(y)", {"--title", "two words", ";x", "$(y)", film}},
      {191, blankRunner, {film}},
      {191, "\"" + blankRunner + "\" -f", {"-f", film}},
  };
  runMenu([&](QWidget* menu) {
    chooseLesson(menu, 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.commandLine.toStdString());
      GLO.MovieRunner = c.commandLine;
      GLO.ProgramRunner = c.commandLine;
      chooseExercise(menu, c.exercise);
      // While the program runs, the event loop goes on (other windows work) and only the menu
      // waits.
      int ticks = 0;
      bool menuWaited = true;
      QTimer tick;
      // The timer fires only if events are handled while "DO" waits. Each tick has to find the
      // menu shut and the wait going on; a single tick that does not makes menuWaited false for
      // good.
      QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        menuWaited = menuWaited && !menu->isEnabled() && lexo::external::isWaiting();
      });
      tick.start(20);
      click(menu, "BNotes");
      // Stopped before the checks, so no tick can come after the menu is open again and spoil
      // menuWaited.
      tick.stop();
      // The program takes about 0.4 seconds, room for some twenty ticks of 20 ms. Asking for more
      // than three leaves a slow machine plenty of time.
      EXPECT_GT(ticks, 3);
      EXPECT_TRUE(menuWaited);
      EXPECT_TRUE(menu->isEnabled());
      // The first line is the argument count. A name torn apart at a blank would therefore show in
      // the number as well as in the lines.
      EXPECT_EQ(runnerOutput(), QStringList{QString::number(c.arguments.size())} + c.arguments)
          << "the program had ended when DO returned";
    }
  });
  EXPECT_TRUE(boxes.shown().empty());
  // No part of a stored name ever runs as a command.
  for (const QString& where : {tree.path("x.avi"), tree.path("ZVQ_Main/LexoVideo/x.avi"), QDir::current().filePath("x.avi")})
    EXPECT_FALSE(QFile::exists(where)) << where.toStdString();
}

// "DO" on a film that is not there names it to the learner instead of handing it to the player;
// the highlight stays on that exercise either way.
TEST_F(StorybookExercises, DoOnAMissingFilmNamesItAndRunsNothing) {
  const QString film = tree.path("ZVQ_Main/LexoVideo/Film one;touch x.avi");
  int filmRow = -1;
  std::vector<int> rowsAfter, numbersAfter;
  runMenu([&](QWidget* menu) {
    chooseLesson(menu, 1);
    chooseExercise(menu, 191);
    QTableView* list = exerciseList(menu);
    filmRow = list->currentIndex().row();
    QWidget* doButton = button(menu, "BNotes");
    doButton->setFocus();
    // The same button is pressed twice on the same exercise, first with the film missing and then
    // with the file made, so only the file's presence differs.
    for (bool present : {false, true}) {
      if (present) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(film).path()));
        QFile made(film);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
      }
      // Pressed by key so that the focus stays on the button and nothing but "DO" itself could
      // move the highlight in the list.
      QTest::keyClick(doButton, Qt::Key_Space);
      rowsAfter.push_back(list->currentIndex().row());
      numbersAfter.push_back(GLO.ExerciseNumber);
    }
  });
  // In the first row the check would prove little, because a list thrown back to its start would
  // look the same as one that kept its place.
  EXPECT_GT(filmRow, 0) << "the film is not the list's first exercise";
  EXPECT_EQ(rowsAfter, (std::vector<int>{filmRow, filmRow})) << "the highlight stays";
  EXPECT_EQ(numbersAfter, (std::vector<int>{191, 191}));
  EXPECT_EQ(runnerOutput(), (QStringList{"1", film})) << "the player ran once, for the film that is there";
  const auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 1u);
  // The learner is told the film's path on disk, and the player is not mentioned since it was
  // never at fault.
  EXPECT_TRUE(shown[0].text.contains(film)) << shown[0].text.toStdString();
  EXPECT_FALSE(shown[0].text.contains(runner)) << shown[0].text.toStdString();
}

TEST_F(StorybookExercises, DoRunsNothingWithoutAProgramOrOutsideTheData) {
  const QString film = tree.path("ZVQ_Main/LexoVideo/Film one;touch x.avi");
  // The film is really there, so none of the three messages below can be about a missing file.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(film).path()));
  QFile made(film);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  // Three attempts follow, and the boxes are expected in the same order: no program set, a path
  // outside the data, and a program that cannot be started.
  GLO.MovieRunner = "";
  GLO.D_DataPath = "D";  // the video's drive is the data drive
  runMenu([&](QWidget* menu) {
    chooseLesson(menu, 1);
    chooseExercise(menu, 191);
    click(menu, "BNotes");
    chooseExercise(menu, 194);
    // A working runner is set for the second attempt, so its refusal must come from the file name.
    // The empty output at the end shows that the runner was not started.
    GLO.MovieRunner = runner;
    click(menu, "BNotes");
    // There is no file of this name, so the third attempt gets past both earlier checks and fails
    // at the start of the program.
    GLO.MovieRunner = tree.path("no-such-player");
    chooseExercise(menu, 191);
    click(menu, "BNotes");
    EXPECT_TRUE(menu->isEnabled());
  });
  EXPECT_TRUE(runnerOutput().isEmpty());
  const auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].id, msg::NoExternalProgram);
  EXPECT_TRUE(shown[0].text.contains(film)) << shown[0].text.toStdString();
  EXPECT_EQ(shown[1].id, msg::PathRefused);
  EXPECT_EQ(shown[2].id, msg::ExternalProgramFailed);
  EXPECT_FALSE(shown[2].text.contains(QLatin1String("no-such-player")) || shown[2].text.contains(QLatin1String("execve")))
      << "the player's path or the system's words: " << shown[2].text.toStdString();
}

TEST_F(StorybookExercises, DoByTheExercisesTypeAndKind) {
  runMenu([&](QWidget* menu) {
    chooseLesson(menu, 1);
    // The demo's hybrid exercise and structure drill of lesson 1 in Deutsch.
    struct Case {
      int exercise;
      const char* icon;
      const char* procedure;  // nullptr: DO does nothing
      const char* global;
      const char* file;
    } cases[] = {
        {111, "basic.ico", "Hybrido_Stu", "GLO:F_Hybrid", "C:\\ZVQ_Main\\LexoMain\\Hyb1L1.tps"},
        {112, "Struktur.ico", "StrukturUbungenStudent", "GLO:F_StrukturUbung", "C:\\ZVQ_Main\\LexoMain\\Drill1L1.tps"},
        {193, "bookx.ico", nullptr, nullptr, nullptr},
        {191, "Video.ico", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.exercise);
      chooseExercise(menu, c.exercise);
      EXPECT_EQ(GLO.ExerciseNumber, c.exercise);
      EXPECT_EQ(menu->findChild<QLabel*>("ImageBasic")->property("file").toString(),
                QStringLiteral("C:\\ZVQ_Main\\Icons\\") + QLatin1String(c.icon));
      // Leaves the loop and not just this pass, so exercise 191 has to stay the last entry of the
      // table.
      if (c.exercise == 191) break;  // only its icon here
      const size_t before = boxes.shown().size();
      click(menu, "BNotes");
      const auto shown = boxes.shown();
      if (!c.procedure) {
        // Kind 9 is passed over in silence: no box comes up, and the loop goes on to the next
        // exercise.
        EXPECT_EQ(shown.size(), before);
        continue;
      }
      ASSERT_EQ(shown.size(), before + 1);
      // Relies on neither procedure being defined in this test program. The message then proves
      // which name "DO" called, and the file name has been bound all the same.
      EXPECT_EQ(shown.back().text, QStringLiteral("The Procedure %1 has not been defined.").arg(c.procedure));
      EXPECT_EQ(GLO.fileNameValue(QLatin1String(c.global)), QLatin1String(c.file));
    }
    // Another lesson lists its own exercises only.
    chooseLesson(menu, 2);
    QAbstractItemModel* list = exerciseList(menu)->model();
    ASSERT_EQ(list->rowCount(), 2);
    for (int r = 0; r < list->rowCount(); ++r) {
      test::clickRow(exerciseList(menu), r);
      // Whole division by 10 accepts 210 to 219. The exercises of lesson 1, such as 111 or 191,
      // would fail.
      EXPECT_EQ(GLO.ExerciseNumber / 10, 21) << r;
    }
  });
  EXPECT_TRUE(runnerOutput().isEmpty());
}

// The table's filling itself is seen from an empty table, as a tree without the demo's
// translations has it.
TEST_F(Storybook, CaptionsByTheProgramLanguageAndTheTableFillsItself) {
  test::emptyMessageTable(ctx);
  // As the selection screen leaves the translation values behind its last door caption.
  GLO.MessageType = "";
  // The menu's first text, "Exercises / Video / Tutorial", has no field name of its own and is
  // stored with the one left here. That is why the first entry below expects "?BGame".
  GLO.MessageField = "?BGame";
  struct Caption {
    const char* control;
    const char* text;
  } const ownWording[] = {{"BDialogue", "Dialogue"}, {"BStory", "Story"},     {"BPictureBK", "PictureBk"},
                          {"BLexo", "Lexo"},         {"NewNote", "Notes"},    {"BNotes", "Do"},
                          {"BMyLexo", "MyVocab"},    {"BMyNotes", "MyNotes"}, {"BFlashcard", "Flashcard"},
                          {"BTest", "Test"},         {"BooBoo", "BooBoo"},    {"BProverbs", "Proverbs"}};
  runMenu([&](QWidget* menu) {
    for (const Caption& c : ownWording) EXPECT_EQ(button(menu, c.control)->text(), QLatin1String(c.text)) << c.control;
    EXPECT_EQ(menu->findChild<QLabel*>("LOC:AboutAddons")->text(), QStringLiteral("Exercises / Video / Tutorial"));
    EXPECT_TRUE(menu->findChild<QPlainTextEdit*>("VOHC:About")->toolTip().isEmpty()) << "replaced by the blank tip";
    EXPECT_TRUE(button(menu, "BTest")->toolTip().isEmpty());
    // BooBoo and BProverbs show their wording but get no entry in the table, and BooBoo keeps its
    // built-in tool tip where the translated controls have theirs replaced by a blank one.
    EXPECT_EQ(button(menu, "BooBoo")->toolTip(), QStringLiteral("Common Errors in the selected language."));
  });

  auto& d = dict(ctx);
  d.Relate.MultiMessage.Open();
  const struct {
    const char* key;
    const char* type;
    const char* field;
  } entries[] = {{"Exercises / Video / Tutorial", "B", "?BGame"},
                 {"Dialogue", "B", "?BDialogue"},
                 {"Story", "B", "?BStory"},
                 {"PictureBk", "B", "?BPictureBK"},
                 {"Lexo", "B", "?BLexo"},
                 {"Notes", "B", "?NewNote"},
                 {"Do", "B", "?BNotes"},
                 {"MyVocab", "B", "?BMyLexo"},
                 {"MyNotes", "B", "?BMyNotes"},
                 {"AboutLesson", "F", "?VOHC:About"},
                 {"Homework", "F", "?VOHC:Homework"},
                 {"LessonBrowse", "F", "?Browse:1"},
                 {"Flashcard", "B", "?BFlashcard"},
                 {"Test", "B", "?BTest"}};
  for (const auto& e : entries) {
    d.SAYIT.MessageGetter = e.key;
    ASSERT_EQ(d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY), tables::Status::Ok) << e.key;
    EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QStringLiteral("StudentStory")) << e.key;
    EXPECT_EQ(d.SAYIT.MessageType.str(), QLatin1String(e.type)) << e.key;
    EXPECT_EQ(d.SAYIT.MessageField.str(), QLatin1String(e.field)) << e.key;
  }
  // Every key in the list was found, so an equal count means that the menu added nothing beyond
  // them.
  EXPECT_EQ(d.Access.MultiMessage.records(), int(std::size(entries)));
  d.SAYIT.MessageGetter = "Do";
  ASSERT_EQ(d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY), tables::Status::Ok);
  // The trailing blanks must not reach the button, which is expected to read "Machen".
  d.SAYIT.MESSAGE1 = "Machen  ";
  d.SAYIT.ToolTip1 = "Die markierte Übung";
  ASSERT_EQ(d.Access.MultiMessage.updateDirect(), tables::Status::Ok);
  d.SAYIT.MessageGetter = "AboutLesson";
  ASSERT_EQ(d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY), tables::Status::Ok);
  // Given a text on purpose: this entry belongs to a field and not to a button, so only its tool
  // tip may be used. The text must not end up in the lesson's own About.
  d.SAYIT.MESSAGE1 = "Worum geht es?";
  d.SAYIT.ToolTip1 = "Worum es in dieser Lektion geht";
  ASSERT_EQ(d.Access.MultiMessage.updateDirect(), tables::Status::Ok);
  d.Relate.MultiMessage.Close();

  // Set while no menu is open, so the next one has to take its captions from column 1 as it opens.
  GLO.ProgLanguage = "1";
  runMenu([&](QWidget* menu) {
    EXPECT_EQ(button(menu, "BNotes")->text(), QStringLiteral("Machen"));
    EXPECT_EQ(button(menu, "BNotes")->toolTip(), QStringLiteral("Die markierte Übung"));
    EXPECT_EQ(button(menu, "BTest")->text(), QStringLiteral("Test")) << "a blank column shows the key text";
    EXPECT_EQ(menu->findChild<QPlainTextEdit*>("VOHC:About")->toolTip(), QStringLiteral("Worum es in dieser Lektion geht"));
    EXPECT_NE(menu->findChild<QPlainTextEdit*>("VOHC:About")->toPlainText(), QStringLiteral("Worum geht es?"))
        << "a field gets only its tool tip";
  });
  // Column 2 is still blank, so the button returns to the key text and does not keep "Machen".
  GLO.ProgLanguage = "2";
  runMenu([&](QWidget* menu) { EXPECT_EQ(button(menu, "BNotes")->text(), QStringLiteral("Do")); });
}

}  // namespace
