// The learner's road through the real windows of the program on the demo tree: the logon, the
// frame and its selection screen, "&Select" on the demo book and the "Talk" door to the lesson
// menu, all by key presses and mouse clicks.
#include "DemoTrees.h"
#include "LogonDriver.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "books/BookProcedures.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"
#include "shell/Main.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "common/ProgramStart.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoTree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

class LearnerRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    shell::registerShellProcedures();
    books::registerBookProcedures();
    ASSERT_TRUE(copyDemoTree(tree.root()));
    shell::Pass_Logon::endProgram = recordEnd;
  }
  void TearDown() override { DctKill(Context::mainContext()); }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  QStringList warnings;
  // The selection screen's warnings are clicked away and noted.
  PopupClicker warningClicker{QStringLiteral("ShowWarning"), [this](QWidget*) { warnings << GLO.Message1.clipped(); }};
};

TEST_F(LearnerRoad, DemoLearnerReachesTheLessonsOfTheDemoBook) {
  Learner learner;
  learner.logOnAsDemo();
  bool menuPlayed = false;
  bool hubPlayed = false;
  QString menuTitle;
  QStringList lessonsShown;
  QStringList headersShown;
  QStringList doorCaptions;
  QString dialogueTotal;

  // The lesson menu: its lessons, and the buttons a chosen lesson enables.
  const std::function<void(QWidget*)> inMenu = [&](QWidget*) {
    QWidget* menu = shownWindow("MNU_Storybook");
    menuTitle = menu->windowTitle();
    QTableView* lessons = child<QTableView>(menu, "Browse");
    if (lessons) {
      for (int r = 0; r < lessons->model()->rowCount(); ++r) lessonsShown << lessons->model()->index(r, 1).data().toString();
      for (int r = 0; r < lessons->model()->rowCount(); ++r) {
        SCOPED_TRACE(r);
        QTest::mouseClick(lessons->viewport(), Qt::LeftButton, {}, lessons->visualRect(lessons->model()->index(r, 0)).center());
        if (auto* header = child<QLineEdit>(menu, "VOHC:LessonHeader")) headersShown << header->text();
        EXPECT_EQ(GLO.HeadNumber, r + 1) << "the globals follow the chosen lesson";
        for (const char* b : {"BDialogue", "BStory", "BPictureBK", "NewNote", "BLexo", "BFlashcard", "BTest", "BNotes"}) {
          if (auto* button = child<QPushButton>(menu, b)) {
            EXPECT_TRUE(button->isEnabled()) << b;
          }
        }
      }
    }
    // The first lesson's dialogue opens from the menu with the lesson's lines.
    if (lessons && lessons->model()->rowCount() > 0) {
      QTest::mouseClick(lessons->viewport(), Qt::LeftButton, {}, lessons->visualRect(lessons->model()->index(0, 0)).center());
      QTimer::singleShot(0, [&] {
        QWidget* reader = nullptr;
        if (!QTest::qWaitFor([&] { return (reader = shownWindow("StudentDialogueRead")) != nullptr; }, 5000)) {
          ADD_FAILURE() << "the dialogue reader did not open";
          return;
        }
        if (auto* total = child<QLabel>(reader, "Total")) dialogueTotal = total->text();
        reader->close();
      });
      if (auto* dialogue = child<QPushButton>(menu, "BDialogue")) click(dialogue);
    }
    menuPlayed = true;
    menu->close();
  };

  // The selection screen: languages, the book, "&Select", then the "Talk" door.
  const std::function<void(QWidget*)> inHub = [&](QWidget*) {
    QWidget* hub = shownWindow("SelectionScreen");
    click(hub, "GLO:LanguageHome_2");
    click(hub, "GLO:LanguageLearn_1");
    if (auto* books = child<QComboBox>(hub, "MAIC:BookNo")) {
      books->setFocus();
      QTest::keyClick(books, Qt::Key_Down);
      EXPECT_EQ(books->currentIndex(), 0);
    }
    auto* select = child<QPushButton>(hub, "Close");
    EXPECT_EQ(select->text(), QStringLiteral("&Select"));
    EXPECT_TRUE(select->isEnabled());
    click(select);
    auto* talk = child<QPushButton>(hub, "BStoryBook");
    for (const char* door : {"BSound", "BStoryBook", "BStoryBookGrammar", "BGame"})
      if (auto* b = child<QPushButton>(hub, door)) {
        doorCaptions << b->text();
        EXPECT_TRUE(b->isEnabled()) << door;
      }
    // The door calls the menu and comes back here when it closes.
    whenShown("MNU_Storybook", inMenu);
    click(talk);
    hubPlayed = true;
    hub->close();
    QTimer::singleShot(50, [] {
      if (QWidget* frame = shownWindow("Main")) frame->close();
    });
  };
  // Whatever goes wrong, the windows close in the end.
  Watchdog guard(30000);
  whenShown("Main", inHub, [](QWidget*) { return shownWindow("SelectionScreen") != nullptr; });
  // As the program runs: its start-up, the frame on the first context, its shutdown.
  common::runProgram(student::program());

  EXPECT_TRUE(hubPlayed);
  EXPECT_TRUE(menuPlayed);
  EXPECT_TRUE(learner.warnings.isEmpty()) << qPrintable(learner.warnings.join(" | "));
  EXPECT_TRUE(warnings.isEmpty()) << qPrintable(warnings.join(" | "));
  EXPECT_TRUE(boxes.shown().empty()) << qPrintable(boxes.shown().front().text);
  EXPECT_EQ(doorCaptions, (QStringList{"Sound", "Talk", "Tutor", "Game"}));
  EXPECT_EQ(menuTitle, QStringLiteral("Talk"));
  EXPECT_EQ(lessonsShown, (QStringList{"1", "2", "3"}));
  EXPECT_EQ(headersShown, (QStringList{"Zu Hause / At home", "Essen und Einkaufen / Food and shopping",
                                       "Das Wetter / The weather"}))
      << "learn language first, then home";
  EXPECT_GE(dialogueTotal.toInt(), 6) << "the first lesson's dialogue, as the demo course has it";
  EXPECT_EQ(GLO.UserID.clipped(), QStringLiteral("7"));
  EXPECT_EQ(GLO.BookNo, demo::DemoBookNumber);
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));

  // The translation table filled itself on the way, each entry tagged by the window that asked;
  // the menu's first caption took the kind and control the selection screen's last one left.
  Context ctx;
  auto& d = dict(ctx);
  d.Relate.MultiMessage.Open();
  const struct {
    const char* key;
    const char* tag;
    const char* type;
    const char* field;
  } entries[] = {{"Talk", "StudentMain", "B", "?BStoryBook"},
                 {"Loading Database, please wait!", "StudentMain", "M", ""},
                 {"Exercises / Video / Tutorial", "StudentStory", "B", "?BGame"},
                 {"LessonBrowse", "StudentStory", "F", "?Browse:1"}};
  for (const auto& e : entries) {
    d.SAYIT.MessageGetter = e.key;
    ASSERT_EQ(d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY), tables::Status::Ok) << e.key;
    EXPECT_EQ(d.SAYIT.MESSAGEFROM.str(), QLatin1String(e.tag)) << e.key;
    EXPECT_EQ(d.SAYIT.MessageType.str(), QLatin1String(e.type)) << e.key;
    EXPECT_EQ(d.SAYIT.MessageField.str(), QLatin1String(e.field)) << e.key;
  }
  d.Relate.MultiMessage.Close();
}

}  // namespace
