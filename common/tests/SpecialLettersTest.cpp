// Special letters by alert keys on the demo tree's special-letter table: real key presses on real
// entries of real windows, the letter typed at the caret, a key without a row beeping and typing
// nothing, an inactive row still typing, and the keys leaving other controls and windows alone.
#include "DemoTrees.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Beep.h"
#include "shell/Main.h"
#include "common/SpecialLetters.h"
#include "platform/window/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

// A window that takes typed answers as the trainer does: two answer entries, a locator entry that
// is not one, and a "&Close" button whose mnemonic is Alt+C (an alert key).
class TypingWindow : public WindowManager {
 public:
  explicit TypingWindow(Context& context) : WindowManager(context, QStringLiteral("TypingWindow")) {}

  // The object name given in createWindow() is the link here, so only 1 and 2 find an entry; any
  // other number gives null.
  QLineEdit* answer(int n) const { return window()->findChild<QLineEdit*>(QStringLiteral("SHOWS%1").arg(n)); }
  QLineEdit* locator() const { return window()->findChild<QLineEdit*>(QStringLiteral("Locator")); }
  // Null until createWindow() has installed the keys, so a test may use it only after open().
  AlertKeys* keys = nullptr;
  int closeClicks = 0;

 protected:
  void openTables() override { addTable(dict(context()).Relate.Askews); }
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    auto* layout = new QVBoxLayout(w);
    for (int n = 1; n <= 2; ++n) {
      auto* e = new QLineEdit(w);
      e->setObjectName(QStringLiteral("SHOWS%1").arg(n));
      layout->addWidget(e);
    }
    auto* locator = new QLineEdit(w);
    locator->setObjectName(QStringLiteral("Locator"));
    layout->addWidget(locator);
    auto* close = new QPushButton(QStringLiteral("&Close"), w);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] { ++closeClicks; });
    // The predicate decides by object name which controls get letters: SHOWS1 and SHOWS2 pass,
    // Locator and the button do not. Renaming the entries would break both this test and the
    // lookup in answer().
    keys = common::installSpecialLetterKeys(context(), w, [](const QWidget* c) {
      return c->objectName().startsWith(QLatin1String("SHOWS"));
    });
    return w;
  }
};

// Gives each test its own copied demo tree with two extra rows in the letter table. The rows are
// written through ctx and the table is closed again before a test opens its windows, so a window
// finds them in the file even when it runs on another context.
class SpecialLetters : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    ASSERT_TRUE(copyDemoTree(tree.root()));
    openIniManager(tree.path("LexoStudent2012_GOLD.INI"));
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    shell::setTableFileNames();
    // Two rows of the course's own: an inactive one on F12, and one on a key outside the ranges.
    auto& d = dict(ctx);
    d.Relate.Askews.Open();
    addRow(d, u"ø", "F12", 123, 0);
    addRow(d, u"ł", "Shift+F2", 369, 1);
    d.Relate.Askews.Close();
  }
  void TearDown() override { closeIniManager(); }

  // Adds one row through the record buffer: the record is primed first, then the fields are
  // filled, then the buffer is inserted. The table must already be open.
  static void addRow(Dictionary& d, const char16_t* letter, const char* combination, int code, int active) {
    d.Access.Askews.primeRecord();
    d.HIL.LETTER = QString::fromUtf16(letter);
    d.HIL.COMBICODE = combination;
    d.HIL.KBKEYCODE = QString::number(code);
    // Only the low byte of the letter fits here: ø (U+00F8) gives 248, but ł (U+0142) gives 0x42,
    // which is 66, the code of a plain B. The full letter is therefore kept in LETTER alone.
    d.HIL.ASCIIKEYCODE = int(QString::fromUtf16(letter).at(0).unicode() & 0xFF);
    d.HIL.Active = active;
    // A failed ASSERT leaves only addRow(), not SetUp(), which goes on with its next statement.
    ASSERT_EQ(d.Access.Askews.insertDirect(), tables::Status::Ok);
  }

  // Opens a typing window on its own context, shown and active.
  std::unique_ptr<TypingWindow> open(Context& context) {
    auto w = std::make_unique<TypingWindow>(context);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(w->runStarted());
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
    // Key focus and window shortcuts depend on the active window, so the tests wait for the
    // activation before they send any key.
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
    return w;
  }

  // The window is activated before the entry gets the focus, because setFocus() on an entry of an
  // inactive window takes effect only once that window becomes active. This matters most when two
  // windows are open.
  static void focus(QWidget* window, QLineEdit* entry) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    entry->setFocus();
  }

  DataTree tree;
  Context ctx;
};

struct KeyCase {
  const char* what;
  QString text;  // the entry before the key
  // Counts the characters before the caret: 4 in "Strae" puts it between "Stra" and "e", so a
  // typed ß gives "Straße".
  int caret;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString expected;
  // The beeps this one key press adds, not a running total.
  int beeps;
};

TEST_F(SpecialLetters, AnAlertKeyTypesItsLetterAtTheCaretAndAKeyWithoutARowBeeps) {
  // Three outcomes without a typed special letter are kept apart: an alert key with no row beeps,
  // Shift+F2 has a row but is no alert key and so neither types nor beeps, and a plain E reaches
  // the entry as ordinary typing.
  const KeyCase cases[] = {
      {"Alt+E after caf", "caf", 3, Qt::Key_E, Qt::AltModifier, QString::fromUtf8("café"), 0},
      {"Alt+S inside a word", "Strae", 4, Qt::Key_S, Qt::AltModifier, QString::fromUtf8("Straße"), 0},
      {"Shift+Alt+A at the start", "pfel", 0, Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier, QString::fromUtf8("Äpfel"), 0},
      {"Ctrl+Alt+E", "tr", 2, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QString::fromUtf8("trè"), 0},
      {"F2", "", 0, Qt::Key_F2, Qt::NoModifier, QString::fromUtf8("â"), 0},
      {"Alt+F2", "", 0, Qt::Key_F2, Qt::AltModifier, QString::fromUtf8("á"), 0},
      {"Alt+C, not the Close mnemonic", "gar", 3, Qt::Key_C, Qt::AltModifier, QString::fromUtf8("garç"), 0},
      {"F12 on an inactive row", "n", 1, Qt::Key_F12, Qt::NoModifier, QString::fromUtf8("nø"), 0},
      {"Alt+Q without a row", "caf", 3, Qt::Key_Q, Qt::AltModifier, "caf", 1},
      {"Ctrl+Alt+Z without a row", "caf", 1, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, "caf", 1},
      {"Shift+F2 listed outside the ranges", "caf", 3, Qt::Key_F2, Qt::ShiftModifier, "caf", 0},
      {"an ordinary key", "caf", 3, Qt::Key_E, Qt::NoModifier, "cafe", 0},
  };
  auto w = open(ctx);
  QLineEdit* entry = w->answer(2);
  focus(w->window(), entry);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    entry->setText(c.text);
    // Must follow setText(), which moves the caret to the end of the text.
    entry->setCursorPosition(c.caret);
    const int beeps = beepCount();
    QTest::keyClick(entry, c.key, c.modifiers);
    EXPECT_EQ(entry->text(), c.expected);
    EXPECT_EQ(beepCount() - beeps, c.beeps);
  }
  // The Alt+C case would have clicked the button if the mnemonic had won over the letter.
  EXPECT_EQ(w->closeClicks, 0);
  EXPECT_TRUE(w->window()->isVisible());
  w->post();
}

TEST_F(SpecialLetters, ASelectionIsReplacedAndTheOtherControlsGetNothing) {
  auto w = open(ctx);
  QLineEdit* entry = w->answer(1);
  focus(w->window(), entry);
  entry->setText("cafe");
  // Selects the one character "e" at position 3. Were the selection not replaced, the text would
  // end as "cafeé".
  entry->setSelection(3, 1);
  QTest::keyClick(entry, Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(entry->text(), QString::fromUtf8("café"));

  // The focus outside the answer entries: the key is taken, nothing typed and no beep.
  QLineEdit* locator = w->locator();
  focus(w->window(), locator);
  locator->setText("caf");
  const int beeps = beepCount();
  // One key with a row and one without: in an answer entry the first would type é and the second
  // would beep, so both effects are shown to be absent here.
  QTest::keyClick(locator, Qt::Key_E, Qt::AltModifier);
  QTest::keyClick(locator, Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(locator->text(), "caf");
  EXPECT_EQ(beepCount(), beeps);
  w->post();
}

TEST_F(SpecialLetters, F1ActsAsF12WhenTheWindowSaysSo) {
  auto w = open(ctx);
  QLineEdit* entry = w->answer(1);
  focus(w->window(), entry);
  QTest::keyClick(entry, Qt::Key_F1);
  EXPECT_EQ(entry->text(), "");
  // From now on F1 is looked up as F12 and so finds the inactive ø row added in SetUp(). The press
  // before this line typed nothing, so the single ø comes from the alias.
  w->keys->addAlias(common::F1KeyCode, common::F12KeyCode);
  QTest::keyClick(entry, Qt::Key_F1);
  EXPECT_EQ(entry->text(), QString::fromUtf8("ø"));
  w->post();
}

// Counts the key presses that reach the window itself (a key its controls let through); the
// modifier keys pressed on their own before a combination are not counted.
class WindowKeyCount : public QObject {
 public:
  int presses = 0;

 protected:
  // Returns false on every path, so counting never takes an event away from the window. Qt also
  // sends a ShortcutOverride event ahead of a key press; the type check keeps it from being
  // counted as a second press.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Alt && key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Meta) ++presses;
    return false;
  }
};

TEST_F(SpecialLetters, TheFilterLetsDeclaredKeysAndExplicitShortcutsThroughButNotMnemonics) {
  // The three places a key can end up. Each case is checked against all three, so a key that is
  // both typed and passed on fails as well.
  enum class Goes { Letter, Shortcut, Window };
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Goes goes;
  };
  // A shortcut holds back the letter only if it is enabled and matches the whole combination: F6
  // is bound but disabled, and Alt+F5 differs from F5 by its modifier, so both stay with the
  // special letters.
  const Case cases[] = {
      {"F2, a special letter", Qt::Key_F2, Qt::NoModifier, Goes::Letter},
      {"F5, bound to a shortcut of the window", Qt::Key_F5, Qt::NoModifier, Goes::Shortcut},
      {"Alt+R, bound to an action's shortcut", Qt::Key_R, Qt::AltModifier, Goes::Shortcut},
      {"F7, declared by the window", Qt::Key_F7, Qt::NoModifier, Goes::Window},
      {"Alt+C, only a caption's mnemonic", Qt::Key_C, Qt::AltModifier, Goes::Letter},
      {"F6, bound to a disabled shortcut", Qt::Key_F6, Qt::NoModifier, Goes::Letter},
      {"Alt+F5, not the shortcut's key", Qt::Key_F5, Qt::AltModifier, Goes::Letter},
  };
  auto w = open(ctx);
  QWidget* window = w->window();
  int shortcutHits = 0;
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), window);
  // The object name is what the list of taken keys shows for this shortcut, as "F5: shortcut
  // Replay".
  f5->setObjectName(QStringLiteral("Replay"));
  QObject::connect(f5, &QShortcut::activated, [&shortcutHits] { ++shortcutHits; });
  auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), window);
  f6->setEnabled(false);
  auto* altR = new QAction(QStringLiteral("&Repeat"), window);
  altR->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
  // An action's shortcut works only once the action belongs to a widget. Its caption appears in
  // the list of taken keys without the ampersand, as "Repeat".
  window->addAction(altR);
  QObject::connect(altR, &QAction::triggered, [&shortcutHits] { ++shortcutHits; });
  // Declaring F7 binds no handler to it; the press is expected to arrive at the window as a normal
  // key event, which the counter below sees.
  window::declareKey(window, QKeySequence(Qt::Key_F7), QStringLiteral("prints the page"));
  WindowKeyCount reached;
  window->installEventFilter(&reached);

  QLineEdit* entry = w->answer(1);
  focus(window, entry);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    entry->setText("caf");
    const int beeps = beepCount(), hits = shortcutHits, presses = reached.presses;
    QTest::keyClick(entry, c.key, c.modifiers);
    // Either sign is enough: a key with a row changes the text, one without a row beeps. The F6
    // and Alt+F5 cases thus hold whether or not the table has a row for them.
    const bool filterTookIt = entry->text() != "caf" || beepCount() != beeps;
    EXPECT_EQ(filterTookIt, c.goes == Goes::Letter);
    EXPECT_EQ(shortcutHits - hits, c.goes == Goes::Shortcut ? 1 : 0);
    EXPECT_EQ(reached.presses - presses, c.goes == Goes::Window ? 1 : 0);
  }
  EXPECT_EQ(w->closeClicks, 0);

  // The one list of what the window takes names each kind.
  const QStringList taken = window::keysTaken(window);
  // Compares only the start of each line, so any further text after it does not matter.
  const auto lists = [&](const QString& start) {
    return std::any_of(taken.begin(), taken.end(), [&](const QString& line) { return line.startsWith(start); });
  };
  EXPECT_TRUE(lists(QStringLiteral("F2-F12, Alt+A-Z"))) << taken.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lists(QStringLiteral("F5: shortcut Replay")));
  EXPECT_TRUE(lists(QStringLiteral("Alt+R: shortcut Repeat")));
  EXPECT_TRUE(lists(QStringLiteral("F7: prints the page")));
  window->removeEventFilter(&reached);
  w->post();
}

TEST_F(SpecialLetters, TheListShowsOnlyActiveRowsInFileOrder) {
  auto& d = dict(ctx);
  d.Relate.Askews.Open();
  // Read between Open() and Close(), since the test has no window that would open the table for
  // it.
  const auto letters = common::activeSpecialLetters(ctx);
  d.Relate.Askews.Close();
  // Stops the test on an empty list, where front() and back() would be undefined.
  ASSERT_FALSE(letters.empty());
  EXPECT_EQ(letters.front().letter, QString::fromUtf8("ä"));
  EXPECT_EQ(letters.front().combiCode, "Alt+A");
  EXPECT_EQ(letters.front().kbKeyCode, "1089");
  // SetUp() added ø and then ł after the demo rows. With the inactive ø left out, ł must come
  // last; it is listed although its key, Shift+F2, types nothing.
  EXPECT_EQ(letters.back().letter, QString::fromUtf8("ł"));
  for (const auto& l : letters) {
    EXPECT_NE(l.letter, QString::fromUtf8("ø")) << "an inactive row is not listed";
    EXPECT_EQ(l.active, 1);
  }
}

// Every window that installs the keys has its own: each types into its own entries with its own
// context's table, and a closed window's keys are gone with it.
TEST_F(SpecialLetters, EveryWindowHasItsOwnKeys) {
  // Declared before the windows, so it is destroyed after the window that holds a reference to it.
  Context other;
  auto first = open(ctx);
  auto second = open(other);
  focus(second->window(), second->answer(1));
  QTest::keyClick(second->answer(1), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(second->answer(1)->text(), QString::fromUtf8("ñ"));
  EXPECT_EQ(first->answer(1)->text(), "");

  // The second window has to be fully ended before the first is tried again, so that the next key
  // press shows the first window's keys surviving the other's removal.
  EXPECT_TRUE(closeAndWaitEnded(*second));
  focus(first->window(), first->answer(1));
  QTest::keyClick(first->answer(1), Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(first->answer(1)->text(), QString::fromUtf8("ü"));
  first->post();
}

}  // namespace
