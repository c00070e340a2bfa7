// The help selection list over the translation table: its two orders and the colour it makes
// transparent, on a real window started as the hub's information button would start it.
#include "LogonDriver.h"
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/HELP_SelectionScreen.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"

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
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::ProgramStarted));
    auto& d = dict(ctx);
    d.Relate.MultiMessage.Open();
    // The list is seen with just these entries, not the demo's translations.
    for (;;) {
      d.Access.MultiMessage.setOrder(nullptr);
      if (d.Access.MultiMessage.next() != tables::Status::Ok || d.Access.MultiMessage.deleteRecord() != tables::Status::Ok) break;
    }
    for (const char* text : {"Select", "about", "Close", "book"}) {
      d.Access.MultiMessage.primeRecord();
      d.SAYIT.MessageGetter = text;
      d.SAYIT.MESSAGE2 = text;
      ASSERT_EQ(d.Access.MultiMessage.insert(), tables::Status::Ok) << text;
    }
    d.Relate.MultiMessage.Close();
  }
  void TearDown() override { endLearnerSession(); }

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
  clickTab(tabs, 1);
  EXPECT_EQ(listed(w), (QStringList{"about", "book", "Close", "Select"}));
  QTest::keyClicks(w->findChild<QLineEdit*>("Locator"), "c");
  EXPECT_EQ(w->findChild<QTableView*>("Browse")->currentIndex().row(), 2);
  clickTab(tabs, 0);
  EXPECT_EQ(listed(w), (QStringList{"Select", "about", "Close", "book"}));

  // Pure red from the opening on (set once the window's opening event has run), and back to it
  // on "Transparent" whatever was typed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !colour(w).front().isEmpty(); }, 5000));
  EXPECT_EQ(colour(w), (QStringList{"255", "0", "0"}));
  EXPECT_EQ(shell::transparentColorKey(w), QColor(255, 0, 0));
  const char* typed[] = {"0", "0", "255"};
  int i = 0;
  for (const char* name : {"Red", "Green", "Blue"}) typeInto(w, QLatin1String(name), QLatin1String(typed[i++]));
  EXPECT_EQ(colour(w), (QStringList{"0", "0", "255"}));
  click(w, "Button6");
  EXPECT_EQ(colour(w), (QStringList{"255", "0", "0"}));
  EXPECT_EQ(shell::transparentColorKey(w), QColor(255, 0, 0));

  // "." and "Say" do nothing.
  for (const char* button : {"BRecord", "BSayStud"}) click(w, QLatin1String(button));
  EXPECT_TRUE(w->isVisible());

  auto* close = w->findChild<QPushButton*>("Close");
  EXPECT_EQ(close->text(), QStringLiteral("&Close Help"));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
