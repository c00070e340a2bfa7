// Enter, Escape and the number pad's letter codes in a real window, with real key events.
#include "PrivateCompositor.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "platform/ini/IniManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundExit.h"
#include "platform/window/AltCodes.h"
#include "platform/window/Beep.h"
#include "platform/window/Procedures.h"
#include "platform/window/SharedMnemonics.h"
#include "platform/window/WindowKeys.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

using namespace lexo;
using test::shownWindow;

namespace {

// A window with an answer entry whose Enter checks it, a plain entry, a default "OK", another
// button and, when asked for, a "Cancel".
class KeyProbe : public WindowManager {
 public:
  KeyProbe(Context& c, bool withCancel) : WindowManager(c, QStringLiteral("KeyProbe")), withCancel_(withCancel) {}
  QStringList pressed;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    w->setObjectName(procedureName());
    auto* layout = new QVBoxLayout(w);
    auto* answer = new QLineEdit(w);
    answer->setObjectName(QStringLiteral("Answer"));
    window::setTakesEnter(answer);
    connect(answer, &QLineEdit::returnPressed, this, [this] { pressed << QStringLiteral("check"); });
    auto* plain = new QLineEdit(w);
    plain->setObjectName(QStringLiteral("Plain"));
    layout->addWidget(answer);
    layout->addWidget(plain);
    auto button = [&](const QString& name, const QString& text) {
      auto* b = new QPushButton(text, w);
      b->setObjectName(name);
      layout->addWidget(b);
      connect(b, &QPushButton::clicked, this, [this, name] { pressed << name; });
      return b;
    };
    button(QStringLiteral("OK"), QStringLiteral("&OK"))->setDefault(true);
    button(QStringLiteral("Other"), QStringLiteral("Other"));
    if (withCancel_) window::setButtonRole(button(QStringLiteral("Cancel"), QStringLiteral("&Cancel")), window::ButtonRole::Cancel);
    return w;
  }

 private:
  bool withCancel_;
};

class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override { openIniManager(tree.path("Test.INI")); }
  void TearDown() override {
    for (WindowManager* m : procedures::running())
      if (m->window()) m->window()->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
    closeIniManager();
  }
  KeyProbe* open(bool withCancel) {
    procedures::define("KeyProbe", [withCancel](Context& c) { return std::make_unique<KeyProbe>(c, withCancel); });
    auto* probe = static_cast<KeyProbe*>(procedures::start("KeyProbe"));
    if (probe) {
      probe->window()->activateWindow();
      QApplication::setActiveWindow(probe->window());
    }
    return probe;
  }
  test::DataTree tree;
};

TEST_F(WindowKeys, EnterPressesTheFocusedButtonElseTheDefaultButNeverBesideAnAnswerCheck) {
  struct Case {
    const char* focus;
    Qt::Key key;
    QStringList pressed;
  };
  const Case cases[] = {
      {"Plain", Qt::Key_Return, {"OK"}},
      {"Plain", Qt::Key_Enter, {"OK"}},  // the number pad's Enter
      {"Other", Qt::Key_Return, {"Other"}},
      {"OK", Qt::Key_Return, {"OK"}},
      {"Answer", Qt::Key_Return, {"check"}},
  };
  for (const Case& c : cases) {
    KeyProbe* probe = open(false);
    ASSERT_NE(probe, nullptr);
    QWidget* focus = probe->window()->findChild<QWidget*>(QLatin1String(c.focus));
    focus->setFocus();
    QTest::keyClick(focus, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(probe->pressed, c.pressed) << c.focus;
    probe->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
  }
}

TEST_F(WindowKeys, EnterOnADisabledDefaultPressesNothing) {
  KeyProbe* probe = open(false);
  ASSERT_NE(probe, nullptr);
  probe->window()->findChild<QPushButton*>("OK")->setEnabled(false);
  QLineEdit* plain = probe->window()->findChild<QLineEdit*>("Plain");
  plain->setFocus();
  QTest::keyClick(plain, Qt::Key_Return);
  EXPECT_TRUE(probe->pressed.isEmpty());
}

TEST_F(WindowKeys, EscapePressesCancelElseClosesTheWindow) {
  KeyProbe* withCancel = open(true);
  ASSERT_NE(withCancel, nullptr);
  QLineEdit* plain = withCancel->window()->findChild<QLineEdit*>("Plain");
  plain->setFocus();
  QTest::keyClick(plain, Qt::Key_Escape);
  EXPECT_EQ(withCancel->pressed, QStringList{"Cancel"});
  EXPECT_TRUE(withCancel->window()->isVisible()) << "the Cancel button decides";
  withCancel->window()->close();
  ASSERT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));

  KeyProbe* without = open(false);
  ASSERT_NE(without, nullptr);
  QLineEdit* answer = without->window()->findChild<QLineEdit*>("Answer");
  answer->setFocus();
  QTest::keyClick(answer, Qt::Key_Escape);
  EXPECT_TRUE(without->pressed.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000)) << "closed as by its close box";
}

// Enter or Escape whose press ended its window: X gives the release to the window that has the
// keyboard when the key comes up, and where the window manager has not yet given it to the window
// behind, no window of the program gets it.  The next press, in the window behind, acts (it once
// passed for a held key's repeat and did nothing, on openbox and xfwm4 alike).
TEST_F(WindowKeys, APressWhoseReleaseWentNowhereLeavesTheNextPressItsOwn) {
  struct Case {
    Qt::Key key;
    QStringList pressedInTheNext;  // what the next press does in the window behind
    bool closesTheNext;
  };
  const Case cases[] = {
      {Qt::Key_Escape, {}, true},
      {Qt::Key_Return, {QStringLiteral("OK")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    KeyProbe* ending = open(false);
    ASSERT_NE(ending, nullptr);
    ending->window()->findChild<QLineEdit*>("Plain")->setFocus();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    press.setTimestamp(quint64(7) << 40);
    QPointer<QWidget> endingWindow = ending->window();
    QApplication::sendEvent(endingWindow->windowHandle(), &press);
    if (endingWindow && endingWindow->isVisible()) endingWindow->close();  // after Enter, as "Logon!" ends the logon
    ASSERT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));

    KeyProbe* behind = open(false);
    ASSERT_NE(behind, nullptr);
    behind->window()->findChild<QLineEdit*>("Plain")->setFocus();
    test::pressKey(behind->window(), c.key);
    EXPECT_EQ(behind->pressed, c.pressedInTheNext);
    if (c.closesTheNext) {
      EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000)) << "the press was taken for a repeat";
    } else {
      behind->window()->close();
      ASSERT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
    }
  }
}

// The child half of the next test, on the Wayland compositor it was given: a window closes on the
// press of Escape (a form cancelled), and the release the compositor sends after is lost with it.
// The next Escape, in the window behind, is a press of its own: it presses that window's "Cancel".
TEST_F(WindowKeys, AReleaseLostWithItsWindowHoldsNoKeyDownChild) {
  if (qEnvironmentVariableIsEmpty("LEXO_LOST_RELEASE_CHILD"))
    GTEST_SKIP() << "runs only as the child of WindowKeysOnWayland.AReleaseLostWithItsWindowHoldsNoKeyDown";
  ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) << QGuiApplication::platformName().toStdString();
  KeyProbe* behind = open(true);
  ASSERT_NE(behind, nullptr);
  QPointer<QWidget> front = new QWidget;
  front->setWindowTitle(QStringLiteral("Front"));
  front->show();
  auto exposed = [](QWidget* w) { return w->windowHandle() && w->windowHandle()->isExposed(); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(behind->window()) && exposed(front); }, 20000));
  test::pressKeyReleaseLost(front, Qt::Key_Escape);
  delete front;
  behind->window()->findChild<QLineEdit*>("Plain")->setFocus();
  test::pressKey(behind->window(), Qt::Key_Escape);
  EXPECT_EQ(behind->pressed, QStringList{"Cancel"});
}

TEST(WindowKeysOnWayland, AReleaseLostWithItsWindowHoldsNoKeyDown) {
  test::PrivateCompositor compositor(QSize(1366, 768));
  QString why;
  ASSERT_TRUE(compositor.start(&why, true)) << why.toStdString();
  // Headless weston has no seat: the toolkit's Wayland input method would crash on the entry's
  // cursor, as scripts/test says for its desktops.
  QProcessEnvironment noInputMethod;
  noInputMethod.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("none"));
  const auto child = compositor.runChildTest(QStringLiteral("WindowKeys.AReleaseLostWithItsWindowHoldsNoKeyDownChild"),
                                             QStringLiteral("LEXO_LOST_RELEASE_CHILD"), 120000, noInputMethod);
  ASSERT_TRUE(child.ended) << "the child did not end";
  EXPECT_TRUE(child.passed) << child.output.toStdString() << compositor.log().toStdString();
}

// A window of buttons as a case lists them: each with its caption, its object name, its declared
// role, and whether it shows.
struct ButtonMade {
  const char* name;
  const char* text;
  window::ButtonRole role;
  bool shown = true;
  bool alsoDefault = false;
};

class RoleProbe : public WindowManager {
 public:
  RoleProbe(Context& c, std::vector<ButtonMade> buttons) : WindowManager(c, QStringLiteral("RoleProbe")), buttons_(std::move(buttons)) {}
  QStringList pressed;

 protected:
  QWidget* createWindow() override {
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    auto* plain = new QLineEdit(w);
    plain->setObjectName(QStringLiteral("Plain"));
    layout->addWidget(plain);
    for (const ButtonMade& made : buttons_) {
      auto* b = new QPushButton(QLatin1String(made.text), w);
      b->setObjectName(QLatin1String(made.name));
      if (made.alsoDefault) window::setButtonRole(b, window::ButtonRole::Default);
      window::setButtonRole(b, made.role);
      b->setVisible(made.shown);
      layout->addWidget(b);
      connect(b, &QPushButton::clicked, this, [this, name = QString::fromLatin1(made.name)] { pressed << name; });
    }
    return w;
  }

 private:
  std::vector<ButtonMade> buttons_;
};

TEST_F(WindowKeys, OnlyADeclaredRoleTakesEscapeOrEnterNeverACaptionOrName) {
  using R = window::ButtonRole;
  struct Case {
    const char* what;
    std::vector<ButtonMade> buttons;
    Qt::Key key;
    QStringList pressed;  // empty: nothing pressed
    bool closes;
  };
  const Case cases[] = {
      {"a button saying Cancel but not declared", {{"Cancel", "&Cancel", R::None}}, Qt::Key_Escape, {}, true},
      {"a button named Close but not declared", {{"Close", "Close", R::None}}, Qt::Key_Escape, {}, true},
      {"a declared cancel whatever it says", {{"Abort", "&Stop it", R::Cancel}}, Qt::Key_Escape, {"Abort"}, false},
      {"cancel before close, in any order", {{"Shut", "&Close", R::Close}, {"Drop", "Drop", R::Cancel}}, Qt::Key_Escape, {"Drop"}, false},
      {"a close that is the default too, by Escape", {{"Only", "&Close", R::Close, true, true}}, Qt::Key_Escape, {"Only"}, false},
      {"a close that is the default too, by Enter", {{"Only", "&Close", R::Close, true, true}}, Qt::Key_Return, {"Only"}, false},
      {"a hidden cancel is passed over", {{"Hidden", "Cancel", R::Cancel, false}, {"Shut", "Close", R::Close}}, Qt::Key_Escape, {"Shut"}, false},
      {"a declared default takes Enter", {{"Go", "Go", R::Default}, {"Drop", "Drop", R::Cancel}}, Qt::Key_Return, {"Go"}, false},
      {"a declared cancel never takes Enter", {{"Drop", "Drop", R::Cancel}}, Qt::Key_Return, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ButtonMade> buttons = c.buttons;
    procedures::define("RoleProbe", [buttons](Context& ctx) { return std::make_unique<RoleProbe>(ctx, buttons); });
    auto* probe = static_cast<RoleProbe*>(procedures::start("RoleProbe"));
    ASSERT_NE(probe, nullptr);
    probe->window()->activateWindow();
    QApplication::setActiveWindow(probe->window());
    QLineEdit* plain = probe->window()->findChild<QLineEdit*>(QStringLiteral("Plain"));
    plain->setFocus();
    const QPointer<QWidget> window = probe->window();
    const QStringList* pressed = &probe->pressed;
    QTest::keyClick(plain, c.key);
    if (c.closes) {
      EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000)) << "closed as by its close box";
      continue;
    }
    EXPECT_EQ(*pressed, c.pressed);
    ASSERT_TRUE(window && window->isVisible());
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 2000));
  }
}

// A caption's mnemonic that two shown controls of a window share presses neither, whether the
// other is enabled or not: each Alt press moves the focus on to the next enabled one.  One held
// alone, or beside a sharer on a hidden page, presses as before.
TEST(SharedMnemonics, ASharedLetterMovesTheFocusAndNeverPresses) {
  window::installSharedMnemonics();
  struct Control {
    const char* caption;
    bool enabled = true;
    bool shown = true;
    bool radio = false;
  };
  struct Case {
    const char* what;
    std::vector<Control> controls;
    Qt::Key key;
    QStringList pressed;        // after each of two presses, together
    const char* focusAfterOne;  // caption; null: not looked at
    const char* focusAfterTwo;
  };
  const Case cases[] = {
      {"a disabled &Change beside &Close", {{"&Change", false}, {"&Close"}}, Qt::Key_C, {}, "&Close", "&Close"},
      {"P&ortrait beside &OK", {{"P&ortrait", true, true, true}, {"&OK"}}, Qt::Key_O, {}, "P&ortrait", "&OK"},
      {"&Save alone", {{"&Save"}, {"&Close"}}, Qt::Key_S, {"&Save", "&Save"}, nullptr, nullptr},
      {"&Print beside one on a hidden page", {{"&Print", true, false}, {"&Print"}}, Qt::Key_P, {"&Print", "&Print"},
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* entry = new QLineEdit(&w);
    layout->addWidget(entry);
    QStringList pressed;
    std::vector<QAbstractButton*> buttons;
    for (const Control& control : c.controls) {
      QAbstractButton* b = control.radio ? static_cast<QAbstractButton*>(new QRadioButton(QLatin1String(control.caption), &w))
                                         : new QPushButton(QLatin1String(control.caption), &w);
      b->setEnabled(control.enabled);
      layout->addWidget(b);
      QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->text(); });
      buttons.push_back(b);
    }
    w.show();
    for (size_t n = 0; n < buttons.size(); ++n)
      if (!c.controls[n].shown) buttons[n]->hide();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    entry->setFocus();
    auto focused = [] {
      const auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      return b ? b->text() : QString();
    };
    // A press by mnemonic is an animated click: the button is down until it is clicked.
    auto settled = [&] {
      return QTest::qWaitFor([&] { return std::none_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isDown(); }); });
    };
    QTest::keyClick(&w, c.key, Qt::AltModifier);
    EXPECT_TRUE(settled());
    if (c.focusAfterOne) {
      EXPECT_EQ(focused(), QLatin1String(c.focusAfterOne));
    }
    QTest::keyClick(&w, c.key, Qt::AltModifier);
    EXPECT_TRUE(settled());
    if (c.focusAfterTwo) {
      EXPECT_EQ(focused(), QLatin1String(c.focusAfterTwo));
    }
    EXPECT_EQ(pressed, c.pressed);
    for (QAbstractButton* b : buttons) {
      if (auto* radio = qobject_cast<QRadioButton*>(b)) {
        EXPECT_FALSE(radio->isChecked());
      }
    }
  }
}

TEST(AltCodes, TheChartsCodesGiveItsLetters) {
  struct Case {
    int code;
    QChar letter;
  };
  const Case cases[] = {
      {132, QChar(u'ä')}, {142, QChar(u'Ä')}, {129, QChar(u'ü')}, {154, QChar(u'Ü')}, {148, QChar(u'ö')},
      {153, QChar(u'Ö')}, {147, QChar(u'ô')}, {136, QChar(u'ê')}, {137, QChar(u'ë')}, {139, QChar(u'ï')},
      {164, QChar(u'ñ')}, {165, QChar(u'Ñ')}, {168, QChar(u'¿')}, {160, QChar(u'á')}, {130, QChar(u'é')},
      {162, QChar(u'ó')}, {163, QChar(u'ú')}, {225, QChar(u'ß')}, {65, QChar(u'A')}, {0, QChar()},
      {31, QChar()},      {256, QChar()},     {1132, QChar()},
  };
  for (const Case& c : cases) EXPECT_EQ(window::altCodeLetter(c.code), c.letter) << c.code;
}

TEST(AltCodes, AltWithTheNumberPadTypesTheLetterIntoTheEntry) {
  window::installAltCodes();
  QWidget w;
  auto* entry = new QLineEdit(&w);
  entry->setMaxLength(3);
  w.show();
  entry->setFocus();
  // As the keyboard sends them: Alt goes down, the pad's keys go down and up, Alt comes up.
  auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent event(type, key, mods);
    QApplication::sendEvent(entry, &event);
  };
  auto typeCode = [&](std::initializer_list<Qt::Key> keys) {
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    for (Qt::Key k : keys) {
      send(QEvent::KeyPress, k, Qt::AltModifier | Qt::KeypadModifier);
      send(QEvent::KeyRelease, k, Qt::AltModifier | Qt::KeypadModifier);
    }
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  };
  typeCode({Qt::Key_1, Qt::Key_3, Qt::Key_2});
  EXPECT_EQ(entry->text(), QStringLiteral(u"ä"));
  // Num Lock off: the pad sends End, PageDown, Down for 1, 3, 2.
  typeCode({Qt::Key_End, Qt::Key_PageDown, Qt::Key_Down});
  EXPECT_EQ(entry->text(), QStringLiteral(u"ää"));
  typeCode({Qt::Key_2, Qt::Key_2, Qt::Key_5});
  EXPECT_EQ(entry->text(), QStringLiteral(u"ääß"));
  typeCode({Qt::Key_1, Qt::Key_3, Qt::Key_0});
  EXPECT_EQ(entry->text(), QStringLiteral(u"ääß")) << "the entry's length limit holds";
  entry->clear();
  QTest::keyClick(entry, Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(entry->text(), QStringLiteral("7")) << "without Alt the pad types its digits";
}

// The child half of the next test: writes the tone, arranges the end a sound connection arranges,
// names the tone's file and ends as the program does.
TEST(Beep, ToneChild) {
  if (qEnvironmentVariableIsEmpty("LEXO_BEEP_CHILD")) GTEST_SKIP() << "runs only as the child of Beep.ARunLeavesNoToneBehind";
  const QString tone = beepToneFile();
  ASSERT_FALSE(tone.isEmpty());
  sound::endBeforeTheSoundConnectionIsTornDown();
  std::printf("tone: %s\n", qPrintable(tone));
  std::fflush(stdout);
}

TEST(Beep, ARunLeavesNoToneBehind) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LEXO_BEEP_CHILD"), QStringLiteral("1"));
  env.insert(QStringLiteral("TMPDIR"), temp.path());
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Beep.ToneChild")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString said = QString::fromLocal8Bit(child.readAllStandardOutput());
  ASSERT_EQ(child.exitCode(), 0) << said.toStdString();
  const qsizetype at = said.indexOf(QLatin1String("tone: "));
  ASSERT_GE(at, 0) << said.toStdString();
  const QString tone = said.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed();
  EXPECT_TRUE(tone.startsWith(temp.path())) << tone.toStdString();
  EXPECT_FALSE(QFileInfo::exists(tone));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(tone).absolutePath())) << "the tone's folder is gone with the run";
}

TEST(Beep, ABeepIsATonePlayedThroughTheSoundDeviceAndCounted) {
  LEXO_NEEDS_AUDIO();
  sound::stopPlaying();
  const int before = beepCount();
  beep();
  EXPECT_EQ(beepCount(), before + 1);
  EXPECT_EQ(sound::lastPlayed(), beepToneFile());
}

}  // namespace
