// The forms' OK / Cancel row in a real window: which button Enter and Escape press, with real
// key events, and where the row puts its buttons.
#include "TestSupport.h"
#include "platform/ini/IniManager.h"
#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"
#include "platform/window/WindowManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace lexo;

namespace {

// A form with an entry above the row made by the window layer.
class RowProbe : public WindowManager {
 public:
  RowProbe(Context& c, window::OkCancelLook look) : WindowManager(c, QStringLiteral("RowProbe")), look_(std::move(look)) {}
  // Names of the clicked buttons in click order. Tests compare the whole list, so a key that
  // pressed both buttons, or one button twice, would fail.
  QStringList pressed;
  // Filled by createWindow(), so the button pointers can be used only once the procedure has
  // started.
  window::OkCancel row;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    auto* layout = new QVBoxLayout(w);
    auto* entry = new QLineEdit(w);
    entry->setObjectName(QStringLiteral("Entry"));
    layout->addWidget(entry);
    row = window::addOkCancelRow(layout, w, look_);
    connect(row.ok, &QPushButton::clicked, this, [this] { pressed << QStringLiteral("ok"); });
    connect(row.cancel, &QPushButton::clicked, this, [this] { pressed << QStringLiteral("cancel"); });
    w->resize(400, 120);
    return w;
  }

 private:
  // Kept from construction because the row is built later, when createWindow() runs.
  window::OkCancelLook look_;
};

// Opens and closes the probe forms against an INI file in a temporary data tree. TearDown closes
// any form that a failed assertion left open before it closes the INI manager.
class FormButtons : public ::testing::Test {
 protected:
  void SetUp() override { openIniManager(tree.path("Test.INI")); }
  void TearDown() override {
    closeAll();
    closeIniManager();
  }
  // Asks every running procedure's window to close, then handles events for up to two seconds
  // until none is running. ASSERT_TRUE returns from this function only, so a caller goes on after
  // a timeout, with the failure recorded.
  void closeAll() {
    for (WindowManager* m : procedures::running())
      if (m->window()) m->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
  }
  // Defines the procedure again on each call so that its factory makes a form with this look. The
  // look is captured by copy because the factory is kept after the call. The static_cast holds
  // because the name was just bound to a RowProbe. The result is null when the start fails, so
  // callers check it first.
  RowProbe* open(const window::OkCancelLook& look) {
    procedures::define("RowProbe", [look](Context& c) { return std::make_unique<RowProbe>(c, look); });
    auto* probe = static_cast<RowProbe*>(procedures::start("RowProbe"));
    if (probe) {
      // The form has to be the active window for setFocus() to give a control the real keyboard
      // focus.
      probe->window()->activateWindow();
      QApplication::setActiveWindow(probe->window());
    }
    return probe;
  }
  test::DataTree tree;
};

// Changes only the object names of the explained look, so its captions and tooltip stay as they
// were; the second test's "renamed" case relies on that.
window::OkCancelLook renamed() {
  window::OkCancelLook look = window::explainedOkCancel();
  look.okName = QStringLiteral("SButtonOK");
  look.cancelName = QStringLiteral("SButtonCancel");
  return look;
}

// Neither named nor captioned "Cancel": only the row's declaration makes it the cancel button.
window::OkCancelLook reworded() {
  window::OkCancelLook look;
  look.cancelText = QStringLiteral("Do &Not Save");
  look.cancelName = QStringLiteral("NotSave");
  return look;
}

// Each case opens a fresh form, focuses one control, sends it one key and expects exactly one
// click. Enter in the entry reaches the default button, while Enter on a focused Cancel presses
// Cancel itself.
TEST_F(FormButtons, EnterPressesOkAndEscapeCancelWhateverTheLook) {
  struct Case {
    const char* look;
    window::OkCancelLook made;
    const char* focus;  // "Entry", "ok" or "cancel"
    Qt::Key key;
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter with
    // KeypadModifier, so the two are tried separately.
    Qt::KeyboardModifiers modifiers;
    const char* pressed;
  };
  const Case cases[] = {
      {"standard", {}, "Entry", Qt::Key_Return, Qt::NoModifier, "ok"},
      {"standard", {}, "Entry", Qt::Key_Enter, Qt::KeypadModifier, "ok"},
      {"standard", {}, "Entry", Qt::Key_Escape, Qt::NoModifier, "cancel"},
      {"standard", {}, "cancel", Qt::Key_Return, Qt::NoModifier, "cancel"},  // the focused button, not the default
      {"standard", {}, "ok", Qt::Key_Escape, Qt::NoModifier, "cancel"},
      {"explained", window::explainedOkCancel(), "Entry", Qt::Key_Escape, Qt::NoModifier, "cancel"},
      // Named otherwise, Cancel is still the declared cancel button.
      {"renamed", renamed(), "Entry", Qt::Key_Escape, Qt::NoModifier, "cancel"},
      {"renamed", renamed(), "Entry", Qt::Key_Return, Qt::NoModifier, "ok"},
      {"reworded", reworded(), "Entry", Qt::Key_Escape, Qt::NoModifier, "cancel"},
      {"no mnemonics", window::saveOrDropOkCancel(), "Entry", Qt::Key_Escape, Qt::NoModifier, "cancel"},
      {"no mnemonics", window::saveOrDropOkCancel(), "Entry", Qt::Key_Return, Qt::NoModifier, "ok"},
  };
  for (const Case& c : cases) {
    RowProbe* probe = open(c.made);
    ASSERT_NE(probe, nullptr);
    // Any name other than "ok" or "cancel" means the entry, found by the object name that
    // createWindow() gave it.
    QWidget* focus = QLatin1String(c.focus) == QLatin1String("ok")       ? probe->row.ok
                     : QLatin1String(c.focus) == QLatin1String("cancel") ? probe->row.cancel
                                                                         : probe->window()->findChild<QWidget*>("Entry");
    focus->setFocus();
    QTest::keyClick(focus, c.key, c.modifiers);
    EXPECT_EQ(probe->pressed, QStringList{QLatin1String(c.pressed)}) << c.look << " " << c.focus << " " << c.key;
    // Ends this form before the next case opens one under the same procedure name, so only one
    // probe is running at a time.
    closeAll();
  }
}

// Checks captions, names, tooltip, default button and tab order for each look, then compares the
// buttons' positions with each other, with the entry and with the window.
TEST_F(FormButtons, OkIsTheDefaultAndStandsBeforeCancelAtTheRowsRightEnd) {
  struct Case {
    const char* look;
    window::OkCancelLook made;
    const char* okText;
    const char* cancelText;
    const char* okName;
    const char* cancelName;
    const char* okTip;
  };
  const Case cases[] = {
      {"standard", {}, "&OK", "&Cancel", "OK", "Cancel", ""},
      {"explained", window::explainedOkCancel(), "&OK", "&Cancel", "OK", "Cancel", "Accept data and close the window"},
      {"renamed", renamed(), "&OK", "&Cancel", "SButtonOK", "SButtonCancel", "Accept data and close the window"},
      {"no mnemonics", window::saveOrDropOkCancel(), "OK", "Cancel", "OK", "Cancel", "Save and Exit"},
  };
  for (const Case& c : cases) {
    RowProbe* probe = open(c.made);
    ASSERT_NE(probe, nullptr);
    QPushButton* ok = probe->row.ok;
    QPushButton* cancel = probe->row.cancel;
    EXPECT_EQ(ok->text(), QLatin1String(c.okText)) << c.look;
    EXPECT_EQ(cancel->text(), QLatin1String(c.cancelText)) << c.look;
    EXPECT_EQ(ok->objectName(), QLatin1String(c.okName)) << c.look;
    EXPECT_EQ(cancel->objectName(), QLatin1String(c.cancelName)) << c.look;
    EXPECT_EQ(ok->toolTip(), QLatin1String(c.okTip)) << c.look;
    EXPECT_TRUE(ok->isDefault()) << c.look;
    EXPECT_FALSE(cancel->isDefault()) << c.look;
    EXPECT_EQ(ok->nextInFocusChain(), cancel) << c.look << ": Tab goes from OK to Cancel";
    // Side by side on one line, pushed to the right end by the row's stretch.
    const QRect okAt(ok->mapTo(probe->window(), QPoint(0, 0)), ok->size());
    // Both rectangles are mapped to window coordinates, because positions relative to different
    // parents could not be compared.
    const QRect cancelAt(cancel->mapTo(probe->window(), QPoint(0, 0)), cancel->size());
    EXPECT_EQ(okAt.top(), cancelAt.top()) << c.look;
    // QRect::right() is the last column inside the rectangle (left + width - 1), so a strict
    // comparison means that the buttons share no column.
    EXPECT_LT(okAt.right(), cancelAt.left()) << c.look;
    QWidget* entry = probe->window()->findChild<QWidget*>("Entry");
    // The entry fills the layout's width, so its last column marks the row's right end. The - 1
    // matches QRect::right(): an entry at x 10 and 380 wide ends at 389.
    EXPECT_EQ(cancelAt.right(), entry->mapTo(probe->window(), QPoint(entry->width() - 1, 0)).x()) << c.look;
    // At the requested width of 400, OK has to start beyond 200, which fails if the row is spread
    // out or aligned left.
    EXPECT_GT(okAt.left(), probe->window()->width() / 2) << c.look;
    closeAll();
  }
}

}  // namespace
