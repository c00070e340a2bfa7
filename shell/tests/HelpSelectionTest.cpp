// The help selection list over the translation table: its two orders and the colour it makes
// transparent, on a real window started as the hub's information button would start it.
#include "LogonDriver.h"
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/HELP_SelectionScreen.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoTree.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

class HelpSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    shell::registerShellProcedures();
    ASSERT_TRUE(demo::createDemoTree(tree.root(), nullptr));
    openIniManager(tree.path("LexoStudent2012_GOLD.INI"));
    shell::loadDriveSetup(ctx);
    GLO.UserDir = ":\\ZVQ_Main";
    shell::setTableFileNames();
    auto& d = dict(ctx);
    d.Relate.MultiMessage.Open();
    for (const char* text : {"Select", "about", "Close", "book"}) {
      d.Access.MultiMessage.primeRecord();
      d.SAYIT.MessageGetter = text;
      d.SAYIT.MESSAGE2 = text;
      ASSERT_EQ(d.Access.MultiMessage.insert(), tables::Status::Ok) << text;
    }
    d.Relate.MultiMessage.Close();
  }
  void TearDown() override { closeIniManager(); }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
};

QStringList listed(QWidget* w) {
  QStringList out;
  const QAbstractItemModel* m = w->findChild<QTableView*>("Browse")->model();
  for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, 0)).toString();
  return out;
}

QStringList colour(QWidget* w) {
  QStringList out;
  for (const char* name : {"Red", "Green", "Blue"}) out << w->findChild<QLineEdit*>(QLatin1String(name))->text();
  return out;
}

TEST_F(HelpSelection, ListsTheKeyTextsInFileOrOrKeyOrderAndKeepsRedTransparent) {
  ASSERT_NE(procedures::start(QLatin1String(shell::HELP_SelectionScreen::Procedure)), nullptr);
  QWidget* w = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (w = shownWindow("HELP_SelectionScreen")) != nullptr; }, 5000));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Select Options"));
  EXPECT_EQ(w->findChild<QTableView*>("Browse")->model()->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Message Getter"));
  for (const char* button : {"Insert", "Change", "Delete"}) {
    auto* b = w->findChild<QPushButton*>(QLatin1String(button));
    EXPECT_TRUE(!b || !b->isVisible()) << button;
  }

  // File order on the first tab; by key text, whatever the letter case, on the second.
  EXPECT_EQ(listed(w), (QStringList{"Select", "about", "Close", "book"}));
  auto* tabs = w->findChild<QTabBar*>("CurrentTab");
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("&1) by Game Number"));
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(listed(w), (QStringList{"about", "book", "Close", "Select"}));
  QTest::keyClicks(w->findChild<QLineEdit*>("Locator"), "c");
  EXPECT_EQ(w->findChild<QTableView*>("Browse")->currentIndex().row(), 2);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(listed(w), (QStringList{"Select", "about", "Close", "book"}));

  // Pure red from the opening on (set once the window's opening event has run), and back to it
  // on "Transparent" whatever was typed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !colour(w).front().isEmpty(); }, 5000));
  EXPECT_EQ(colour(w), (QStringList{"255", "0", "0"}));
  EXPECT_EQ(shell::transparentColorKey(w), QColor(255, 0, 0));
  const char* typed[] = {"0", "0", "255"};
  int i = 0;
  for (const char* name : {"Red", "Green", "Blue"}) {
    auto* e = w->findChild<QLineEdit*>(QLatin1String(name));
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QLatin1String(typed[i++]));
  }
  EXPECT_EQ(colour(w), (QStringList{"0", "0", "255"}));
  QTest::mouseClick(w->findChild<QPushButton*>("Button6"), Qt::LeftButton);
  EXPECT_EQ(colour(w), (QStringList{"255", "0", "0"}));
  EXPECT_EQ(shell::transparentColorKey(w), QColor(255, 0, 0));

  // "." and "Say" do nothing.
  for (const char* button : {"BRecord", "BSayStud"}) QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  EXPECT_TRUE(w->isVisible());

  auto* close = w->findChild<QPushButton*>("Close");
  EXPECT_EQ(close->text(), QStringLiteral("&Close Help"));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
