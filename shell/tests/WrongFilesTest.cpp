// Wrong files put into the demo tree, met on the learner's road: a database of another program,
// another table's file, an empty or missing lesson list.  The program names the file and ends
// with its message (never by a signal), leaves the file as it was, and makes no file for a
// lesson nobody chose.
#include "LogonDriver.h"
#include "DemoTrees.h"
#include "TestSupport.h"
#include "books/BookProcedures.h"
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/Procedures.h"
#include "shell/Main.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "shell/ShellProcedures.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QPushButton>
#include <QRegularExpression>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

QByteArray digestOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The demo tree in a folder the death test's child finds again through the environment.
QString deathFolder(const char* variable, const char* name) {
  const QString folder = qEnvironmentVariableIsSet(variable)
                             ? qEnvironmentVariable(variable)
                             : QDir::temp().filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(QCoreApplication::applicationPid()));
  qputenv(variable, folder.toLocal8Bit());
  return folder;
}

// Runs the program as a learner does, up to "&Select" on the selection screen: logon as the
// demo learner, then the hub, where the learner reaches for the book list (it is read then).
// Every message goes to standard error, as the test reads it.
void runToSelect(const QString& folder) {
  paths::setStartFolder(folder);
  GlobalErrors().setPresenter([](const ShownMessage& m) {
    std::fprintf(stderr, "message %d: %s: %s\n", m.id, qPrintable(m.title), qPrintable(m.text));
  });
  installContextHooks();
  resetGlobals();
  shell::registerShellProcedures();
  books::registerBookProcedures();
  Learner learner;
  learner.logOnAsDemo();
  const std::function<void(QWidget*)> inHub = [&](QWidget*) {
    QWidget* hub = shownWindow("SelectionScreen");
    if (auto* books = hub->findChild<QComboBox*>("MAIC:BookNo")) {
      books->setFocus();
      QTest::keyClick(books, Qt::Key_Down);
    }
    if (auto* select = hub->findChild<QPushButton*>("Close")) QTest::mouseClick(select, Qt::LeftButton);
    hub->close();
    QTimer::singleShot(50, [] {
      if (QWidget* frame = shownWindow("Main")) frame->close();
    });
  };
  whenShown("Main", inHub, [](QWidget*) { return shownWindow("SelectionScreen") != nullptr; });
  // A fatal message closes the windows and the run returns its code, which main() returns.
  const int code = common::runProgram(student::program(), [] {
    Context& first = Context::mainContext();
    first.GlobalResponse = procedures::call(first, QStringLiteral("Main"));
  });
  std::fprintf(stderr, "the road ended\n");
  std::exit(code);
}

TEST(WrongFilesDeath, AnotherTablesFileAsTheBookListEndsWithItsMessageAndStaysAsItWas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString folder = deathFolder("LEXO_WRONG_BOOKS_DIR", "lexo-wrong-books");
  const QString books = folder + "/ZVQ_Main/LexoMain/BookTit.tps";
  if (!qEnvironmentVariableIsSet("GTEST_DEATH_TEST_CHILD_MARK")) {
    QDir(folder).removeRecursively();
    ASSERT_TRUE(copyDemoTree(folder));
    QFile::remove(books);
    ASSERT_TRUE(QFile::copy(folder + "/ZVQ_Main/LexoMain/LexoHead.tps", books));
    qputenv("GTEST_DEATH_TEST_CHILD_MARK", "1");
  }
  const QByteArray before = digestOf(books);
  EXPECT_EXIT(runToSelect(folder), ::testing::ExitedWithCode(ErrorManager::FatalExitCode),
              "message 26: File Access Error: File .*BookTit.tps could not be opened.  Error: it holds the table "
              "Lexo_SubTheme, not Lexo_BookTitle.");
  EXPECT_EQ(digestOf(books), before) << "the refused file is never written";
  qunsetenv("GTEST_DEATH_TEST_CHILD_MARK");
  QDir(folder).removeRecursively();
  qunsetenv("LEXO_WRONG_BOOKS_DIR");
}

TEST(WrongFilesDeath, AForeignDatabaseAsTheDriveSetupIsRefusedAtStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString folder = deathFolder("LEXO_WRONG_SETUP_DIR", "lexo-wrong-setup");
  const QString setup = folder + "/ProgPath.cfg";
  if (!qEnvironmentVariableIsSet("GTEST_DEATH_TEST_CHILD_MARK")) {
    QDir(folder).removeRecursively();
    ASSERT_TRUE(copyDemoTree(folder));
    QFile::remove(setup);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(setup).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('mine');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    qputenv("GTEST_DEATH_TEST_CHILD_MARK", "1");
  }
  const QByteArray before = digestOf(setup);
  EXPECT_EXIT(runToSelect(folder), ::testing::ExitedWithCode(ErrorManager::FatalExitCode),
              "message 26: File Access Error: File ProgPath.cfg could not be opened.  Error: it is a database of "
              "another program, not a table file of the programs.");
  EXPECT_EQ(digestOf(setup), before);
  qunsetenv("GTEST_DEATH_TEST_CHILD_MARK");
  QDir(folder).removeRecursively();
  qunsetenv("LEXO_WRONG_SETUP_DIR");
}

// With no lesson in the book list, going on through "&Select" and the
// "Talk" door chooses no lesson, so no lesson's files are made.
class NoLessons : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    shell::registerShellProcedures();
    books::registerBookProcedures();
    vocabulary::registerVocabularyProcedures();
    ASSERT_TRUE(copyDemoTree(tree.root()));
    shell::Pass_Logon::endProgram = recordEnd;
  }
  void TearDown() override { DctKill(Context::mainContext()); }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
};

TEST_F(NoLessons, AnEmptyLessonListChoosesNoLessonAndMakesNoLessonFile) {
  const QString lessons = tree.path("ZVQ_Main/LexoMain/BookLes.tps");
  QFile::remove(lessons);
  {
    QFile f(lessons);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  Learner learner;
  learner.logOnAsDemo();
  bool menuSeen = false;
  QStringList pressed;
  const std::function<void(QWidget*)> inMenu = [&](QWidget*) {
    QWidget* menu = shownWindow("MNU_Storybook");
    menuSeen = true;
    // Every door of the menu the learner can press; each window it opens is closed again.
    for (const char* b : {"BDialogue", "BStory", "BPictureBK", "BLexo", "NewNote"}) {
      auto* button = menu->findChild<QPushButton*>(b);
      if (!button || !button->isEnabled()) continue;
      pressed << QLatin1String(b);
      QTimer::singleShot(300, [menu] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible() && w != menu && w->objectName() != QLatin1String("Main") &&
              w->objectName() != QLatin1String("SelectionScreen"))
            w->close();
      });
      QTest::mouseClick(button, Qt::LeftButton);
    }
    menu->close();
  };
  const std::function<void(QWidget*)> inHub = [&](QWidget*) {
    QWidget* hub = shownWindow("SelectionScreen");
    for (const char* language : {"GLO:LanguageHome_2", "GLO:LanguageLearn_1"})
      if (auto* b = hub->findChild<QWidget*>(language)) QTest::mouseClick(b, Qt::LeftButton);
    if (auto* books = hub->findChild<QComboBox*>("MAIC:BookNo")) {
      hub->activateWindow();
      QApplication::setActiveWindow(hub);
      books->setFocus();
      QTest::keyClick(books, Qt::Key_Down);
    }
    QTest::mouseClick(hub->findChild<QPushButton*>("Close"), Qt::LeftButton);
    whenShown("MNU_Storybook", inMenu);
    if (auto* talk = hub->findChild<QPushButton*>("BStoryBook"); talk && talk->isEnabled()) QTest::mouseClick(talk, Qt::LeftButton);
    hub->close();
    QTimer::singleShot(50, [] {
      if (QWidget* frame = shownWindow("Main")) frame->close();
    });
  };
  // Whatever goes wrong, the windows close in the end.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    for (const char* name : {"StudentDialogueRead", "MNU_Storybook", "SelectionScreen", "Main"})
      if (QWidget* w = shownWindow(name)) w->close();
  });
  guard.start(20000);
  whenShown("Main", inHub, [](QWidget*) { return shownWindow("SelectionScreen") != nullptr; });
  common::runProgram(student::program(), [] {
    Context& first = Context::mainContext();
    first.GlobalResponse = procedures::call(first, QStringLiteral("Main"));
  });
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
  QStringList made;
  for (QDirIterator it(tree.path("ZVQ_Main"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString name = QFileInfo(it.next()).fileName();
    if (name.contains(QRegularExpression(QStringLiteral("^[A-Za-z]+0(L\\d+)?\\.tps$")))) made << name;
  }
  EXPECT_TRUE(made.isEmpty()) << qPrintable(made.join(' ') + " after " + pressed.join(' '));
  EXPECT_TRUE(menuSeen) << "the lesson menu opened";
  for (const ShownMessage& m : boxes.shown()) ADD_FAILURE() << m.id << " " << qPrintable(m.text);
}

}  // namespace
