// What the keyboard reaches in every window: a tool bar's buttons on the Tab path, read-only
// fields off it only while read-only, the focus frame in a dialog no procedure runs, and Tab in
// reading order whatever order the controls were made in.
#include "platform/window/KeyboardReach.h"
#include "platform/window/OpeningFocus.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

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

TEST(KeyboardReach, TabLeavesAListForTheNextControlAndKeepsItsRow) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* list = new QTableWidget(3, 2, &window);
  auto* next = new QPushButton(QStringLiteral("Next"), &window);
  layout->addWidget(list);
  layout->addWidget(next);
  window::keepTabPath(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  list->setFocus();
  list->setCurrentCell(0, 0);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), next);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(list->currentColumn(), 0);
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

// The names of the window's controls in the order Tab goes through them, from the first.
QStringList tabOrder(QWidget* window) {
  QStringList names;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus) && !names.contains(w->objectName()))
      names << w->objectName();
  return names;
}

template <class T>
T* made(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// A form whose closing button was made first, whose group of choices was made after the entry
// below it, and whose list stands tall at the left of a column of entries (each line a row).
struct MadeOutOfOrder {
  QWidget window;
  QGroupBox* choices;
  MadeOutOfOrder() {
    auto* grid = new QGridLayout(&window);
    auto* close = made<QPushButton>(&window, "close");
    auto* list = made<QListWidget>(&window, "list");
    auto* below = made<QLineEdit>(&window, "below");
    choices = made<QGroupBox>(&window, "choices");
    auto* inner = new QHBoxLayout(choices);
    auto* second = made<QPushButton>(choices, "second");  // made before the one left of it
    auto* first = made<QPushButton>(choices, "first");
    inner->addWidget(first);
    inner->addWidget(second);
    auto* top = made<QLineEdit>(&window, "top");
    auto* middle = made<QLineEdit>(&window, "middle");
    grid->addWidget(list, 0, 0, 3, 1);
    grid->addWidget(top, 0, 1);
    grid->addWidget(middle, 1, 1);
    grid->addWidget(choices, 2, 1);
    grid->addWidget(below, 3, 0, 1, 2);
    grid->addWidget(close, 4, 1);
  }
  void place() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window::placeInReadingOrder(&window);
  }
};

TEST(KeyboardReach, TabGoesInReadingOrderWithContainersAsBlocks) {
  MadeOutOfOrder form;
  form.place();
  EXPECT_EQ(tabOrder(&form.window).join(u' ').toStdString(), "list top middle first second below close");
}

TEST(KeyboardReach, ABlockThatKeepsItsOwnOrderIsLeftAsItsWindowChainedIt) {
  MadeOutOfOrder form;
  window::keepOwnTabOrder(form.choices);
  form.place();
  EXPECT_EQ(tabOrder(&form.window).join(u' ').toStdString(), "list top middle second first below close");
  EXPECT_EQ(window::ownTabOrderBlock(form.choices->findChild<QWidget*>(QStringLiteral("first"))), form.choices);
  EXPECT_EQ(window::ownTabOrderBlock(form.choices->parentWidget()->findChild<QWidget*>(QStringLiteral("top"))), nullptr);

  MadeOutOfOrder kept;
  window::keepOwnTabOrder(&kept.window);
  kept.place();
  EXPECT_EQ(tabOrder(&kept.window).join(u' ').toStdString(), "close list below second first top middle") << "a whole window";
}

TEST(KeyboardReach, APageNotShownIsReadInItsOwnPlace) {
  // The second page's controls follow the first page's, each page read on its own.
  QWidget window;
  auto* tabs = made<QTabWidget>(&window, "tabs");
  (new QVBoxLayout(&window))->addWidget(tabs);
  auto* one = new QWidget;
  auto* two = new QWidget;
  auto* twoLayout = new QVBoxLayout(two);
  auto* twoLower = made<QLineEdit>(two, "twoLower");
  auto* twoUpper = made<QLineEdit>(two, "twoUpper");
  twoLayout->addWidget(twoUpper);
  twoLayout->addWidget(twoLower);
  auto* oneLayout = new QVBoxLayout(one);
  auto* oneLower = made<QLineEdit>(one, "oneLower");
  auto* oneUpper = made<QLineEdit>(one, "oneUpper");
  oneLayout->addWidget(oneUpper);
  oneLayout->addWidget(oneLower);
  tabs->addTab(two, QStringLiteral("Two"));
  tabs->insertTab(0, one, QStringLiteral("One"));
  tabs->setCurrentIndex(0);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window::placeInReadingOrder(&window);
  QStringList order = tabOrder(&window);
  order.removeAll(QString());
  EXPECT_EQ(order.filter(QStringLiteral("one")).join(u' ') + u' ' + order.filter(QStringLiteral("two")).join(u' '),
            QStringLiteral("oneUpper oneLower twoUpper twoLower"));
  EXPECT_LT(order.indexOf(QStringLiteral("oneLower")), order.indexOf(QStringLiteral("twoUpper")));
}

// Where the focus starts: each case a window of controls top to bottom, "*" marking the window's
// own choice and "!" its default button; each case as a window of its own and as one shown inside
// an active frame whose own button holds the focus (the hub in the program's frame).
TEST(KeyboardReach, TheFocusStartsInTheFirstInputOrOnTheDefaultButton) {
  struct Case {
    const char* controls;  // button, entry, list, radio, checked (radio), readonly
    const char* starts;
  };
  const Case cases[] = {
      {"button:close entry:name", "name"},
      {"button:next list:words button:other", "words"},
      {"button:first button:ok! button:cancel", "ok"},
      {"button:first button:second", "first"},
      {"readonly:shown button:ok!", "ok"},
      {"radio:drive entry:name", "drive"},
      {"radio:home checked:learn entry:name", "learn"},
      {"button:next* entry:letter", "next"},
      {"readonly:shown* entry:name", "name"},
  };
  for (const bool inFrame : {false, true})
    for (const Case& c : cases) {
      const std::string where = std::string(c.controls) + (inFrame ? " (inside the frame)" : "");
      QWidget frame;
      auto* frameLayout = new QVBoxLayout(&frame);
      auto* exit = new QPushButton(QStringLiteral("Exit"), &frame);
      exit->setObjectName(QStringLiteral("exit"));
      frameLayout->addWidget(exit);
      if (inFrame) {
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame)) << where;
        ASSERT_EQ(QApplication::focusWidget(), exit) << where;
      }
      QWidget* window = inFrame ? new QWidget(&frame) : new QWidget;
      std::unique_ptr<QWidget> own(inFrame ? nullptr : window);
      auto* layout = new QVBoxLayout(window);
      for (const QString& item : QString::fromLatin1(c.controls).split(u' ')) {
        QString name = item.section(u':', 1);
        const bool chosen = name.endsWith(u'*'), isDefault = name.endsWith(u'!');
        name.remove(u'*').remove(u'!');
        const QString kind = item.section(u':', 0, 0);
        QWidget* w = nullptr;
        if (kind == u"button") {
          auto* b = new QPushButton(name, window);
          b->setDefault(isDefault);
          w = b;
        } else if (kind == u"list") w = new QListWidget(window);
        else if (kind == u"radio" || kind == u"checked") {
          auto* r = new QRadioButton(name, window);
          r->setChecked(kind == u"checked");
          w = r;
        }
        else w = new QLineEdit(window);
        if (kind == u"readonly") static_cast<QLineEdit*>(w)->setReadOnly(true);
        w->setObjectName(name);
        layout->addWidget(w);
        if (chosen) w->setFocus();
      }
      if (inFrame) frameLayout->addWidget(window);
      window->show();
      window::chooseOpeningFocus(window);  // as the window manager: once shown, before it is active
      ASSERT_TRUE(QTest::qWaitForWindowActive(window->window())) << where;
      ASSERT_NE(QApplication::focusWidget(), nullptr) << where;
      EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.starts) << where;
    }
}

}  // namespace
}  // namespace lexo
