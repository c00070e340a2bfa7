// The focus and keys check on small windows that each show one fault (or none): the check finds
// what a learner with a keyboard would meet, and nothing in a window that keeps the promises.
#include "contract/WindowContract.h"
#include "platform/window/SharedMnemonics.h"
#include "platform/window/WindowKeys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lexo {
namespace {

struct Case {
  const char* name;
  std::function<void(QWidget*)> build;  // fills the window, gives the focus
  const char* fault;                     // a part of the one fault expected; empty for none
};

// The window must have its layout already, as the field goes to the end of it. The order of calls
// therefore gives both the Tab order and the order from top to bottom.
QLineEdit* entry(QWidget* window, const char* name) {
  auto* e = new QLineEdit(window);
  e->setObjectName(QLatin1String(name));
  window->layout()->addWidget(e);
  return e;
}

QPushButton* button(QWidget* window, const char* caption) {
  auto* b = new QPushButton(QLatin1String(caption), window);
  window->layout()->addWidget(b);
  return b;
}

TEST(WindowContractKeys, FindsEachFocusAndKeyFaultAndNothingInAWindowThatKeepsThem) {
  window::installSharedMnemonics();  // as the program's first window does
  const Case cases[] = {
      {"focus in the first entry, frame shown", [](QWidget* w) { entry(w, "First")->setFocus(); }, ""},
      {"focus on a button beside an entry",
       [](QWidget* w) {
         entry(w, "Name");
         // The entry comes first on the Tab path, so a focus on the button passes over a field the
         // learner could type into.
         button(w, "Go")->setFocus();
       },
       "not on the first input"},
      {"focus on a read-only field",
       [](QWidget* w) {
         QLineEdit* shown = entry(w, "Shown");
         shown->setReadOnly(true);
         shown->setFocusPolicy(Qt::ClickFocus);  // off the Tab path, given the focus by the window
         shown->setFocus();
       },
       "the focus starts on the read-only"},
      {"focus on the tab bar",
       [](QWidget* w) {
         auto* tabs = new QTabWidget(w);
         w->layout()->addWidget(tabs);
         // The page needs its layout before entry() adds to it. It has no parent until addTab
         // takes it over.
         auto* page = new QWidget;
         page->setLayout(new QVBoxLayout);
         entry(page, "OnPage");
         tabs->addTab(page, QStringLiteral("Page"));
         tabs->tabBar()->setFocus();
       },
       "the focus starts on the tab bar"},
      {"no input, focus on the default button",
       [](QWidget* w) {
         button(w, "Other");
         QPushButton* ok = button(w, "OK");
         // OK is made after Other, so this case shows that the default button counts when there is
         // no input, not the first button on the Tab path.
         window::setButtonRole(ok, window::ButtonRole::Default);
         ok->setFocus();
       },
       ""},
      {"no input, focus beside the default button",
       [](QWidget* w) {
         QPushButton* other = button(w, "Other");
         window::setButtonRole(button(w, "OK"), window::ButtonRole::Default);
         other->setFocus();
       },
       "not on the default button"},
      {"no focus frame",
       [](QWidget* w) {
         entry(w, "First")->setFocus();
         w->setAttribute(Qt::WA_KeyboardFocusChange, false);
       },
       "shows no focus frame"},
      {"a tool bar's button Tab never reaches",
       [](QWidget* w) {
         entry(w, "First")->setFocus();
         auto* bar = new QToolBar(w);
         w->layout()->addWidget(bar);
         // The tool bar makes a QToolButton for the action and gives it no focus policy, which is
         // why Tab passes it by.
         bar->addAction(QStringLiteral("Translate"));
       },
       "Tab never reaches QToolButton \"Translate\""},
      {"a read-only field on the Tab path",
       [](QWidget* w) {
         entry(w, "First")->setFocus();
         // Read-only alone does not change the focus policy, so Tab still stops here.
         entry(w, "Shown")->setReadOnly(true);
       },
       "Tab stops at the read-only QLineEdit (Shown)"},
      {"Tab against reading order",
       [](QWidget* w) {
         // Made bottom first (Tab follows the making), laid out top first.
         auto* bottom = new QLineEdit(w);
         // entry() would lay the field out at once, so this one is built by hand: made as Bottom,
         // Top but shown as Top, Bottom.
         bottom->setObjectName(QStringLiteral("Bottom"));
         entry(w, "Top");
         w->layout()->addWidget(bottom);
         bottom->setFocus();
       },
       "Tab goes from QLineEdit (Bottom) back to QLineEdit (Top)"},
      {"a label's letter for a hidden entry",
       [](QWidget* w) {
         entry(w, "First")->setFocus();
         auto* label = new QLabel(QStringLiteral("&Word:"), w);
         w->layout()->addWidget(label);
         QLineEdit* hidden = entry(w, "Hidden");
         // Only the entry is hidden. Its label stays in view and still offers the letter W.
         hidden->hide();
         label->setBuddy(hidden);
       },
       "labels a hidden control"},
      {"a label's letter reaches its entry, a shared letter only moves the focus",
       [](QWidget* w) {
         QLineEdit* first = entry(w, "First");
         auto* label = new QLabel(QStringLiteral("&Word:"), w);
         w->layout()->addWidget(label);
         label->setBuddy(entry(w, "Word"));
         // Both captions claim Alt+C, and one of the buttons is disabled. No fault is expected,
         // and the test after the check demands that neither button was pressed.
         button(w, "&Change")->setEnabled(false);
         button(w, "&Close");
         first->setFocus();
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = std::make_unique<QWidget>();
    window->setLayout(new QVBoxLayout);
    // The case asks for the focus before the window shows. Qt remembers the request and grants it
    // when the window becomes active.
    c.build(window.get());
    // The window layer marks a shown window so; a case takes the mark away after the show.
    window->show();
    // The case is recognised by its text, so the two spellings must stay the same. Otherwise the
    // mark would be set again and the expected fault would not appear.
    const bool unmarked = QLatin1String(c.name) == QLatin1String("no focus frame");
    window->setAttribute(Qt::WA_KeyboardFocusChange, !unmarked);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    bool pressed = false;
    // The pressed signal comes as soon as a button goes down, so a press that is never released is
    // noticed too.
    for (QPushButton* b : window->findChildren<QPushButton*>()) QObject::connect(b, &QPushButton::pressed, [&pressed] { pressed = true; });
    const test::contract::Faults faults = test::contract::focusAndKeyFaults(window.get());
    QStringList found;
    for (const auto& f : faults) found << f.rule + QStringLiteral(": ") + f.what;
    if (!*c.fault) {
      EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    } else {
      // The count is asserted because front() needs an entry. A wrong count ends the whole test,
      // so the cases after it do not run.
      ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(found.front().contains(QLatin1String(c.fault))) << found.front().toStdString();
    }
    EXPECT_FALSE(pressed) << "the check pressed a button";
  }
}

}  // namespace
}  // namespace lexo
