// What the keyboard reaches in every window: a tool bar's buttons on the Tab path, read-only
// fields off it only while read-only, and the focus frame in a dialog no procedure runs.
#include "platform/window/KeyboardReach.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace lexo {
namespace {

bool onTabPath(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

TEST(KeyboardReach, ToolBarButtonsJoinAndReadOnlyFieldsLeaveTheTabPathWhileReadOnly) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new QToolBar(&window);
  layout->addWidget(bar);
  QAction* translate = bar->addAction(QStringLiteral("Translate"));
  auto* shown = new QLineEdit(&window);
  shown->setReadOnly(true);
  auto* typed = new QLineEdit(&window);
  auto* text = new QPlainTextEdit(&window);
  text->setReadOnly(true);
  auto* locked = new QLineEdit(&window);
  locked->setFocusPolicy(Qt::NoFocus);  // the window's own choice stays
  locked->setReadOnly(true);
  for (QWidget* w : {static_cast<QWidget*>(shown), static_cast<QWidget*>(typed), static_cast<QWidget*>(text),
                     static_cast<QWidget*>(locked)})
    layout->addWidget(w);

  window::keepTabPath(&window);
  QWidget* button = bar->widgetForAction(translate);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(onTabPath(button)) << "the tool bar's button";
  EXPECT_FALSE(onTabPath(shown)) << "a read-only entry";
  EXPECT_FALSE(onTabPath(text)) << "a read-only text box";
  EXPECT_TRUE(onTabPath(typed)) << "an entry";
  EXPECT_TRUE(shown->focusPolicy() & Qt::ClickFocus) << "a click still selects its text";

  // A form unlocks and locks its fields as its mode changes.
  shown->setReadOnly(false);
  EXPECT_TRUE(onTabPath(shown)) << "unlocked";
  shown->setReadOnly(true);
  EXPECT_FALSE(onTabPath(shown)) << "locked again";
  locked->setReadOnly(false);
  EXPECT_EQ(locked->focusPolicy(), Qt::NoFocus) << "a field its window kept off the path";
}

TEST(KeyboardReach, AShownDialogShowsTheFocusFrameFromItsOpening) {
  window::installFocusFrames();
  QDialog dialog;
  auto* entry = new QLineEdit(&dialog);
  (new QVBoxLayout(&dialog))->addWidget(entry);
  EXPECT_FALSE(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(dialog.testAttribute(Qt::WA_KeyboardFocusChange));
}

}  // namespace
}  // namespace lexo
