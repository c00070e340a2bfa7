// The tool's windows on real exchange files: the frame, the header browse, the three translation
// windows and their forms, driven by clicks and typing, and the files read back afterwards.
#include "TestSupport.h"
#include "TranslatorSession.h"
#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"
#include "platform/window/ScreenFit.h"
#include "WindowDriving.h"
#include "translater/Build.h"
#include "translater/Dictio.h"
#include "translater/Dictionary.h"
#include "translater/ExchangeForm.h"
#include "translater/Main.h"
#include "translater/PicturePanel.h"
#include "translater/Globals.h"
#include "translater/PreviewDiaImport.h"
#include "translater/PreviewLexoImport.h"
#include "translater/PreviewStoryImport.h"
#include "translater/ProgramStart.h"
#include "translater/RecordSound.h"
#include "translater/TranslaterDo.h"
#include "translater/TranslaterProcedures.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace lexo;
using namespace lexo::translater;
using tables::Status;
using test::child;
using test::click;
using test::typeInto;
using test::answerNextBox;
using test::whenShown;

namespace {

// Rows and columns count from 0 in the order shown at the moment, so row 0 is the first line of
// the current sort and not record 1.
QString listText(QTableView* view, int row, int column) {
  return view->model()->index(row, column).data().toString();
}

// A small exchange packet written through the tool's own managers.
struct Packet {
  // The three rows are chosen for their differences. The names sort as 2, 1, 3 when case is
  // ignored, row 2 has no story file, row 3 has no vocabulary file, and the letter "Z" of row 3
  // lies outside the known languages.
  static void header(Dictionary& d) {
    struct Row {
      int number;
      const char* combi;
      const char* story;
      const char* dialogue;
      const char* lexo;
      const char* display;
      const char* translatorIs;
    } rows[] = {{1, "b topic", "STX1.tps", "DIX1.tps", "VOX1.tps", "S", "C"},
                {2, "A topic", "", "DiX2.Tps", "VOX2.tps", "R", "D"},
                {3, "c topic", "STX3.tps", "DIX3.tps", "", "S", "Z"}};
    d.Relate.TranslateHeader.Open();
    for (const Row& r : rows) {
      d.Access.TranslateHeader.primeRecord();
      d.TRA.Number = r.number;
      d.TRA.CombiName = r.combi;
      d.TRA.StoryFile = r.story;
      d.TRA.DialogueFile = r.dialogue;
      d.TRA.LexoFile = r.lexo;
      d.TRA.ImageDisplay = r.display;
      d.TRA.TranslatorIs = r.translatorIs;
      d.TRA.StoryTitleA = QStringLiteral("Titel %1").arg(r.number);
      // An ASSERT needs a function returning void and leaves just this helper. The test itself
      // goes on and then fails on the rows that it misses.
      ASSERT_EQ(d.Access.TranslateHeader.insert(), Status::Ok);
    }
    d.Relate.TranslateHeader.Close();
  }
  // Two lines, numbered 1 and 2 by the table: the first without a teacher and with both speakers,
  // the second with a teacher and only the second speaker. The translations stay blank, so a test
  // can tell what a form has written.
  static void dialogue(Dictionary& d) {
    d.Relate.DialoguesX.Open();
    struct Line {
      int teacherOn;
      const char* showPerson;
    } lines[] = {{0, "B"}, {1, "S"}};
    for (const Line& l : lines) {
      d.Access.DialoguesX.primeRecord();
      d.DIAX.Person1 = "Anna";
      d.DIAX.Person2 = "Tom";
      d.DIAX.TeacherOn = l.teacherOn;
      d.DIAX.ShowPerson = l.showPerson;
      // The frame letter has a rule but no start value in this table, so the insert would be
      // refused without it.
      d.DIAX.ImageDisplay = "S";
      d.DIAX.TeacherA = "Lehrer";
      d.DIAX.TeacherB = "Teacher";
      d.DIAX.StoryA1 = "Hallo Tom!";
      d.DIAX.StoryB1 = "Hello Tom!";
      d.DIAX.StoryA2 = "Danke.";
      d.DIAX.StoryB2 = "Thank you.";
      // The translation form must carry this memo through a save untouched. Having a text in it
      // makes a loss visible when the stored values are compared.
      d.DIAX.VisioComment = "carried";
      d.DIAX.TranslatorIs = "C";
      ASSERT_EQ(d.Access.DialoguesX.insert(), Status::Ok);
    }
    d.Relate.DialoguesX.Close();
  }
  // Both pages have a text and an introduction but no translation. The page number is left to
  // primeRecord, which gives 1 and 2, the same numbers as in the texts.
  static void story(Dictionary& d) {
    d.Relate.StoryBookX.Open();
    for (int page = 1; page <= 2; ++page) {
      d.Access.StoryBookX.primeRecord();
      d.STOX.ImageDisplay = "R";
      d.STOX.StoryA = QStringLiteral("Seite %1").arg(page);
      d.STOX.StoryB = QStringLiteral("Page %1").arg(page);
      d.STOX.TeacherA = "Einleitung";
      d.STOX.VisioComment = "carried";
      ASSERT_EQ(d.Access.StoryBookX.insert(), Status::Ok);
    }
    d.Relate.StoryBookX.Close();
  }
  // The words get the numbers 1 to 3 in this order. SentenceTrans stays blank, which the test of a
  // blank translation relies on, and the recording tests fill it for word 1 themselves.
  static void vocabulary(Dictionary& d) {
    d.Relate.Lexo_UnlimitedX.Open();
    const char* words[][2] = {{"das Haus", "the house"}, {"der Garten", "the garden"}, {"die Tür", "the door"}};
    for (auto& w : words) {
      d.Access.Lexo_UnlimitedX.primeRecord();
      d.VOUX.HeaderNo = 5;
      d.VOUX.Sentence1 = w[0];
      d.VOUX.Sentence2 = w[1];
      d.VOUX.Fig1 = 1;
      d.VOUX.CoreWord1 = "carried";
      d.VOUX.TranslatorIs = "C";
      ASSERT_EQ(d.Access.Lexo_UnlimitedX.insert(), Status::Ok);
    }
    d.Relate.Lexo_UnlimitedX.Close();
  }
};

// Every stored value of the record at `row` of a file, read through a manager of its own.
std::vector<QString> storedValues(const tables::TableDecl& decl, const QString& file, std::int64_t row) {
  tables::Record buffer(decl);
  ErrorStatus status;
  // The manager works on the buffer and the status declared above it, so it must be the last of
  // the three, to be destroyed first. The file name is captured by value.
  tables::FileManager manager(decl, buffer, status, [file] { return file; });
  manager.open();
  std::vector<QString> out;
  if (manager.fetchRow(row) == Status::Ok)
    for (int s = 0; s < decl.slotCount(); ++s) out.push_back(buffer.slotText(s));
  manager.close();
  return out;
}

// Which stored values differ between two reads, by field or memo name.
QStringList changedNames(const tables::TableDecl& decl, const std::vector<QString>& before, const std::vector<QString>& after) {
  // The names come out in slot order, not in the order in which a test typed the values. The
  // comparison stops at the shorter of the two reads.
  QStringList names;
  for (int s = 0; s < decl.slotCount() && size_t(s) < before.size() && size_t(s) < after.size(); ++s)
    if (before[size_t(s)] != after[size_t(s)]) {
      // A memo has a slot but no field declaration, so fieldOfSlot gives null for it. It gets a
      // placeholder with its slot number, which the loop over the memos then replaces with its
      // name.
      const tables::FieldDecl* f = decl.fieldOfSlot(s);
      names << (f ? f->name : QStringLiteral("memo slot %1").arg(s));
    }
  for (const tables::MemoDecl& m : decl.memos) names.replaceInStrings(QStringLiteral("memo slot %1").arg(m.slot), m.name);
  return names;
}

// The fixture writes a fresh packet of exchange files for each test, before any window opens.
// Windows are then started by name through the procedures registry, and the teardown closes
// whatever a test left open, even one that ended early on an ASSERT.
class TranslaterWindows : public ::testing::Test {
 protected:
  // Procedures are found by name, so they must be registered before the first start. The derived
  // recording suite inherits this and runs it again in the same process, so registering twice has
  // to be harmless.
  static void SetUpTestSuite() { registerTranslaterProcedures(); }

  void SetUp() override {
    // The 5 is the sub-theme's number: it appears in the names DIX5.tps, STX5.tps and VOX5.tps and
    // in sound names such as XD5CA1. The session must come first, since the packet is written to
    // the files that its globals name.
    test::beginTranslatorSession(5);
    // This context lives only as long as the setup, so no window under test shares a buffer or an
    // open table with the packet's writer.
    Context scratch;
    Dictionary& d = dict(scratch);
    Packet::header(d);
    Packet::dialogue(d);
    Packet::story(d);
    Packet::vocabulary(d);
  }

  void TearDown() override {
    // A running take is finished before its window closes, so a test that fails in the middle of a
    // recording does not hand it on to the next one.
    finishRecording();
    for (WindowManager* w : procedures::running())
      if (w->window()) w->window()->close();
    // Lets the queued work of the closing windows run while the folder tree still exists. The
    // fixture's members are destroyed after this function.
    QApplication::processEvents();
  }

  // Gives null both when nothing was started and when the window is of another type than the one
  // asked for, so each caller checks the pointer before using it.
  template <typename T>
  T* start(const char* name) {
    WindowManager* w = procedures::start(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return dynamic_cast<T*>(w);
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
};

}  // namespace

TEST_F(TranslaterWindows, TheFrameChoosesLanguageAndDriveAndOpensTheirHeaderFile) {
  // Drops the language and drive that the session had set, so the frame is seen in its initial
  // state: language A and drive E.
  resetGlobals();
  QString opened[2];
  QString shownLanguage;
  bool dictionaryWindow = false;
  QChar dictionaryDrive;
  Context& first = Context::mainContext();
  // The handler has to be registered before the frame is called, because the call at the end of
  // the test returns only when the frame closes. Everything in between runs from inside that call.
  whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Translater"));
    EXPECT_FALSE(child<QRadioButton>(frame, QStringLiteral("LanguageA"))->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(frame, QStringLiteral("LanguageB"))->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(frame, QStringLiteral("LanguageA"))->isChecked()) << "A stays in force until chosen";
    EXPECT_EQ(child<QLabel>(frame, QStringLiteral("GLO:TranslaterLan"))->text(), QStringLiteral("Deutsch"));
    EXPECT_TRUE(child<QRadioButton>(frame, QStringLiteral("DriveE"))->isChecked());
    click(frame, QStringLiteral("LanguageC"));
    shownLanguage = child<QLabel>(frame, QStringLiteral("GLO:TranslaterLan"))->text();
    QAction* translate = frame->findChild<QAction*>(QStringLiteral("BTranslate"));
    // The same pattern, one level deeper: the trigger that opens the browse does not return until
    // the browse is closed, so its handler is set first. The global is read while the browse is
    // open, which is when it names the file in use.
    whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* browse) {
      opened[0] = GLO.F_TransData;
      browse->close();
      // The browse is closed before the drive changes, since the frame builds the header file's
      // name when "Translate" is chosen. The second opening must then give H: with the letter C
      // still in force.
      click(frame, QStringLiteral("DriveH"));
      whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* again) {
        opened[1] = GLO.F_TransData;
        again->close();
        // "Dictionary" starts the list of dictionary exchange files, on the drive chosen now.
        frame->findChild<QAction*>(QStringLiteral("BTranslateDic"))->trigger();
        QWidget* list = test::shownWindow(QStringLiteral("Dictio"));
        dictionaryWindow = list != nullptr;
        // The drive is a member of the list's window manager and not of its widget, so the manager
        // is looked up among the running ones by its type.
        for (WindowManager* running : procedures::running())
          if (auto* dictio = dynamic_cast<Dictio*>(running)) dictionaryDrive = dictio->drive();
        frame->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
      });
      translate->trigger();
    });
    translate->trigger();
  });
  procedures::call(first, QStringLiteral("Main"));
  EXPECT_EQ(shownLanguage, QStringLiteral("French"));
  EXPECT_EQ(opened[0], QStringLiteral("E:\\LexoTrans\\TransdataC.tps"));
  EXPECT_EQ(opened[1], QStringLiteral("H:\\LexoTrans\\TransdataC.tps"));
  EXPECT_TRUE(dictionaryWindow);
  EXPECT_EQ(dictionaryDrive, QLatin1Char('H'));
  // A menu item whose procedure was not registered would show this message instead of opening a
  // window.
  EXPECT_FALSE(boxes.sawId(msg::ProcedureNotDefined));
  EXPECT_EQ(GLO.F_Lexo_WordType.str(), QStringLiteral("C:\\ZVQ_Main\\\\LexoMain\\WordType.tps"));
}

// The "Window" menu places every open window of the tool, the header browse the frame called
// among them, inside the frame's client area with room for its title bar; a place an arrangement
// gave is never remembered as the window's own.
TEST_F(TranslaterWindows, TileAndCascadeKeepEveryWindowsFrameInsideTheClientArea) {
  // A placement saved before the frame opens stands for the translator's own choice. After the
  // tiling it must come back as the same 30, 60, 640 and 420.
  WindowPlacement earlier;
  earlier.x = 30;
  earlier.y = 60;
  earlier.width = 640;
  earlier.height = 420;
  INIMgr().savePlacement(QStringLiteral("PreviewDiaImport"), earlier);
  // The call of the frame blocks until the frame closes. If a step inside fails to close it, the
  // watchdog ends the wait, and fired() turns that into a failure instead of a test that hangs.
  test::Watchdog watchdog(8000);
  bool arranged = false;
  whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    frame->setGeometry(20, 50, 760, 540);
    const QWidget* client = qobject_cast<QMainWindow*>(frame)->centralWidget();
    ASSERT_NE(procedures::start(QStringLiteral("PreviewDiaImport")), nullptr);
    ASSERT_NE(procedures::start(QStringLiteral("Dictio")), nullptr);
    whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* browse) {
      // The tool's windows are top-level windows with geometry in screen coordinates, so the
      // client area is mapped to the screen before the two are compared.
      const QRect area(client->mapToGlobal(QPoint(0, 0)), client->size());
      const std::vector<QWidget*> windows = {browse, test::shownWindow(QStringLiteral("PreviewDiaImport")),
                                             test::shownWindow(QStringLiteral("Dictio"))};
      for (QWidget* w : windows) ASSERT_NE(w, nullptr);
      // A widget's geometry() leaves out the title bar and borders. The allowance adds them, since
      // a window whose content fits could still have its title bar outside the area.
      auto frameOf = [](QWidget* w) { return w->geometry().marginsAdded(screenfit::frameAllowance()); };
      auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
      };
      // Tiling comes a second time because it must also work from a cascade, and because the
      // overlap check after the loop needs the windows tiled.
      for (const char* action : {"Tile", "Cascade", "Tile"}) {
        frame->findChild<QAction*>(QLatin1String(action))->trigger();
        QApplication::processEvents();
        for (QWidget* w : windows)
          EXPECT_TRUE(area.contains(frameOf(w)))
              << action << ": " << w->objectName().toStdString() << " at " << text(frameOf(w)) << " outside " << text(area);
      }
      // Tiled, no window covers another.
      for (size_t i = 0; i < windows.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(frameOf(windows[i]).intersects(frameOf(windows[j])));
      // Reached only when no ASSERT left the handler early. Those end the lambda and not the test,
      // so the flag is checked after the frame has closed.
      arranged = true;
      browse->close();
      frame->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    });
    frame->findChild<QAction*>(QStringLiteral("BTranslate"))->trigger();
  });
  procedures::call(Context::mainContext(), QStringLiteral("Main"));
  EXPECT_TRUE(arranged);
  EXPECT_FALSE(watchdog.fired());
  EXPECT_TRUE(procedures::running().empty()) << "the frame's end closes the started windows";
  const std::optional<WindowPlacement> kept = INIMgr().fetchPlacement(QStringLiteral("PreviewDiaImport"));
  ASSERT_TRUE(kept.has_value());
  // Closing a window normally saves its place. This one was closed while tiled, so any other
  // rectangle here means that the arranged place was saved over the translator's own.
  EXPECT_EQ(QRect(kept->x, kept->y, kept->width, kept->height), QRect(30, 60, 640, 420)) << "the tiled place is not kept";
}

// The frame's close box, while the header browse it called holds it, ends the tool as well: the
// browse closes first, then the frame, and every started window goes with it.
TEST_F(TranslaterWindows, TheFramesCloseBoxEndsTheToolWhileTheHeaderBrowseIsOpen) {
  test::Watchdog watchdog(8000);
  bool browseOpen = false;
  whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    // A started window runs beside the frame, unlike the browse, which the frame waits for. It is
    // there to show that closing the frame ends both kinds.
    ASSERT_NE(procedures::start(QStringLiteral("PreviewStoryImport")), nullptr);
    whenShown(QStringLiteral("TranslaterDo"), [&](QWidget*) {
      browseOpen = true;
      QCloseEvent close;  // as the window system delivers the close box's click
      // sendEvent delivers the event before it returns, so an event on the stack is enough.
      QApplication::sendEvent(frame->windowHandle(), &close);
    });
    frame->findChild<QAction*>(QStringLiteral("BTranslate"))->trigger();
  });
  procedures::call(Context::mainContext(), QStringLiteral("Main"));
  EXPECT_TRUE(browseOpen);
  // Without this check a frame that ignored the event would still pass the others, because the
  // watchdog would have closed it in the end.
  EXPECT_FALSE(watchdog.fired()) << "the frame ignored its close box";
  EXPECT_TRUE(procedures::running().empty());
  EXPECT_EQ(test::shownWindow(QStringLiteral("TranslaterDo")), nullptr);
}

// The frame's menus while the header browse it called is open: a click on a menu title, as the
// window system delivers it, opens the menu, "Cascade" places the browse, and "Exit" ends the tool.
TEST_F(TranslaterWindows, TheFramesMenusWorkWhileTheHeaderBrowseIsOpen) {
  test::Watchdog watchdog(10000);
  bool cascaded = false, exitShown = false;
  whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* browse) {
      auto* bar = qobject_cast<QMainWindow*>(frame)->menuBar();
      // Opens the frame's menu of that title with a click on the frame's window, and clicks its item.
      auto choose = [&](const QString& title, const QString& itemName) {
        for (QAction* menuAction : bar->actions()) {
          if (menuAction->text() != title) continue;
          // The action's rectangle is relative to the menu bar while the click goes to the frame's
          // window, so the point is mapped from the one to the other.
          const QPoint at = bar->mapTo(frame, bar->actionGeometry(menuAction).center());
          QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, at);
          QMenu* menu = menuAction->menu();
          // The menu may need a few turns of the event loop to appear, so it is waited for, up to
          // one second. Clicking at once could miss it.
          if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) return false;
          // An action may belong to the menu or to the frame, so both are searched. The check
          // below then makes sure that it is an entry of this very menu, as the click needs its
          // rectangle there.
          QAction* item = menu->findChild<QAction*>(itemName);
          if (!item) item = frame->findChild<QAction*>(itemName);
          if (!item || !menu->actions().contains(item)) return false;
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
          return true;
        }
        return false;
      };
      // The property is read only if the menu item was really clicked. The frame sets it on a
      // window that it has placed, so it shows that the cascade reached the browse.
      cascaded = choose(QStringLiteral("&Window"), QStringLiteral("Cascade")) &&
                 browse->property(WindowManager::ArrangedProperty).toBool();
      exitShown = choose(QStringLiteral("&File"), QStringLiteral("Exit"));
      if (!exitShown) frame->close();  // else the watchdog ends a frame Exit left open
    });
    frame->findChild<QAction*>(QStringLiteral("BTranslate"))->trigger();
  });
  procedures::call(Context::mainContext(), QStringLiteral("Main"));
  EXPECT_TRUE(cascaded) << "Window > Cascade did nothing while the browse was open";
  EXPECT_TRUE(exitShown) << "File > Exit could not be chosen while the browse was open";
  EXPECT_EQ(test::shownWindow(QStringLiteral("TranslaterDo")), nullptr);
  EXPECT_EQ(test::shownWindow(QStringLiteral("Main")), nullptr);
  EXPECT_FALSE(watchdog.fired());
}

// The test first goes through the rows by clicks and compares the names, buttons and globals that
// each one sets. It then changes to the second tab, which must show the same rows by number.
TEST_F(TranslaterWindows, TheHeaderBrowseGivesEachRowItsFilesAndButtons) {
  bool checked = false;
  whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* w) {
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    // Sorted by name without regard to case: "A topic", "b topic", "c topic".
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(listText(view, 0, 0), QStringLiteral("2"));
    EXPECT_EQ(listText(view, 1, 0), QStringLiteral("1"));
    // The rows are listed in display order, so index 0 is header 2. A blank story name leaves the
    // bare folder as its file, and that is the case in which the story button must be off.
    struct Row {
      int index;
      const char* story;
      const char* dialogue;
      const char* lexo;
      bool storyOn, dialogueOn;
      const char* language;
      int head;
    } rows[] = {
        {0, "E:\\LexoTrans\\", "E:\\LexoTrans\\DiX2.Tps", "E:\\LexoTrans\\VOX2.tps", false, true, "Español", 2},
        {1, "E:\\LexoTrans\\STX1.tps", "E:\\LexoTrans\\DIX1.tps", "E:\\LexoTrans\\VOX1.tps", true, true, "French", 1},
        // A letter outside "A" to "H" keeps the name of the row shown before.
        {2, "E:\\LexoTrans\\STX3.tps", "E:\\LexoTrans\\DIX3.tps", "E:\\LexoTrans\\", true, true, "French", 3},
    };
    for (const Row& r : rows) {
      // Columns 13 to 15 hold the full exchange file names, built from the drive, the fixed folder
      // and the name stored in the row.
      EXPECT_EQ(listText(view, r.index, 13), QLatin1String(r.story)) << r.index;
      EXPECT_EQ(listText(view, r.index, 14), QLatin1String(r.dialogue)) << r.index;
      EXPECT_EQ(listText(view, r.index, 15), QLatin1String(r.lexo)) << r.index;
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r.index, 0)).center());
      EXPECT_EQ(child<QPushButton>(w, QStringLiteral("BStory"))->isEnabled(), r.storyOn) << r.index;
      EXPECT_EQ(child<QPushButton>(w, QStringLiteral("BDia"))->isEnabled(), r.dialogueOn) << r.index;
      // The vocabulary button stays on even for the row without a vocabulary file. Pressing it
      // there is answered with a message, which another test covers.
      EXPECT_TRUE(child<QPushButton>(w, QStringLiteral("BLexo"))->isEnabled());
      // The windows started from the browse find their file and sub-theme in these globals, so
      // they must follow the highlighted row at once.
      EXPECT_EQ(GLO.F_StorybookX.str(), QLatin1String(r.story));
      EXPECT_EQ(GLO.F_Dialoguesx.str(), QLatin1String(r.dialogue));
      EXPECT_EQ(GLO.HeadNumber, r.head);
      // The last row depends on the order of the clicks: its letter "Z" names no language, so the
      // label still shows "French" from the row clicked just before it.
      EXPECT_EQ(child<QLabel>(w, QStringLiteral("LOC:ShowLanguage"))->text(), QString::fromUtf8(r.language)) << r.index;
    }
    // Row 2 is rectangular, the others sideways.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    auto* tabs = child<QTabBar>(w, QStringLiteral("CurrentTab"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // The first column of the three rows read as one text: "123" means order by number, where the
    // name order would give "213".
    EXPECT_EQ(listText(view, 0, 0) + listText(view, 1, 0) + listText(view, 2, 0), QStringLiteral("123"));
    checked = true;
    w->close();
  });
  procedures::call(Context::mainContext(), QStringLiteral("TranslaterDo"));
  EXPECT_TRUE(checked);
}

TEST_F(TranslaterWindows, AStartedWindowKeepsTheDriveLetterAndSubThemeItOpenedWith) {
  // Drive F gets a folder of its own, so a file opened there by mistake could be told from one on
  // drive E.
  paths::setDriveFolder(QLatin1Char('F'), tree.path(QStringLiteral("elsewhere")));
  auto* dialogue = start<PreviewDiaImport>("PreviewDiaImport");
  ASSERT_NE(dialogue, nullptr);
  // The frame and the header browse move on before the window reads its file.
  GLO.D_DataPath = "F";
  GLO.Translater = "D";
  GLO.HeadNumber = 9;
  GLO.F_Dialoguesx = "F:\\LexoTrans\\DIX9.tps";
  // The refresh reads the list again after the globals have moved on. Two rows mean that the
  // window still reads DIX5 on drive E, as DIX9 on F does not exist.
  dialogue->refresh();
  EXPECT_EQ(dialogue->list().rows().size(), 2u) << "the file it was started with";
  dialogue->takePlay(QLatin1Char('A'));
  EXPECT_EQ(GLO.SoundFile.str(), QStringLiteral("E:\\LexoTrans\\XD5CA1.wav"));
  dialogue->setSpeed(QLatin1Char('S'));
  dialogue->selectIndex(1);
  dialogue->takePlay(QLatin1Char('T'));
  // The slow speed adds the "s", and the second line and the teacher's part give "T2". So the
  // line, the part and the speed follow the window while the drive, the letter and the head stay
  // fixed.
  EXPECT_EQ(GLO.SoundFile.str(), QStringLiteral("E:\\LexoTrans\\XD5CT2s.wav"));
  EXPECT_FALSE(QFile::exists(tree.path(QStringLiteral("elsewhere/LexoTrans/DIX9.tps"))));

  auto* vocabulary = start<PreviewLexoImport>("PreviewLexoImport");
  ASSERT_NE(vocabulary, nullptr);
  EXPECT_EQ(vocabulary->opening().drive, QLatin1Char('F')) << "a window opened now takes the new drive";
}

// The test moves between the two dialogue lines to see the parts change, then saves through the
// form and compares all stored values of the record, not just those that were typed.
TEST_F(TranslaterWindows, TheDialogueLineShowsItsOwnPartsAndItsFormSavesOnlyTheTranslations) {
  auto* preview = start<PreviewDiaImport>("PreviewDiaImport");
  ASSERT_NE(preview, nullptr);
  QWidget* w = preview->window();
  // isVisibleTo asks whether the control would show if its window did, so the answer depends on
  // the rule for the line and not on whether the window is on the screen yet.
  EXPECT_FALSE(preview->part(QLatin1Char('T')).record->isVisibleTo(w)) << "line 1 has no teacher part";
  EXPECT_TRUE(preview->part(QLatin1Char('B')).record->isVisibleTo(w));
  preview->selectIndex(1);
  EXPECT_TRUE(preview->part(QLatin1Char('T')).record->isVisibleTo(w));
  EXPECT_FALSE(preview->part(QLatin1Char('A')).record->isVisibleTo(w)) << "only the second speaker speaks";
  EXPECT_TRUE(preview->part(QLatin1Char('B')).play->isVisibleTo(w));

  preview->selectIndex(0);
  const QString file = QStringLiteral("E:\\LexoTrans\\DIX5.tps");
  const std::vector<QString> before = storedValues(DialoguesXTable(), file, 1);
  // "Change" waits for its form to close, so the handler that fills in the form is set before the
  // click. After the click the record has already been saved.
  whenShown(QStringLiteral("UpdateDiaImport"), [&](QWidget* form) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Change Detail"));
    EXPECT_FALSE(child<QWidget>(form, QStringLiteral("DIAX:TeacherTrans"))->isVisibleTo(form));
    typeInto(form, QStringLiteral("DIAX:StoryTrans1"), QStringLiteral("Bonjour Tom !"));
    typeInto(form, QStringLiteral("DIAX:StoryTrans2"), QStringLiteral("Merci."));
    click(form, QStringLiteral("OK"));
  });
  click(w, QStringLiteral("Change"));
  const std::vector<QString> after = storedValues(DialoguesXTable(), file, 1);
  // An exact list works both ways: a translation that was not saved and a carried field that was
  // altered would each make it differ.
  EXPECT_EQ(changedNames(DialoguesXTable(), before, after), (QStringList{"DIAX:StoryTrans1", "DIAX:StoryTrans2"}));
  EXPECT_EQ(after[size_t(DialoguesXTable().slotOf(QStringLiteral("DIAX:StoryTrans1")))], QStringLiteral("Bonjour Tom !"));
  EXPECT_TRUE(storedValues(DialoguesXTable(), file, 2) == storedValues(DialoguesXTable(), file, 2));

  // Cancel writes nothing.
  whenShown(QStringLiteral("UpdateDiaImport"), [&](QWidget* form) {
    typeInto(form, QStringLiteral("DIAX:StoryTrans1"), QStringLiteral("never"));
    click(form, QStringLiteral("Cancel"));
  });
  click(w, QStringLiteral("Change"));
  EXPECT_EQ(storedValues(DialoguesXTable(), file, 1), after);
}

// The dialogue and story windows hold all their controls at the width they are laid out with, in
// either build and in this system's fonts: nothing scrolls sideways, so the picture and the
// recording line at the right stay whole.
TEST_F(TranslaterWindows, TheTranslationWindowsHoldTheirControlsAtTheirLaidOutWidth) {
  // The widths are in dialog units, which depend on the font, so they are turned into pixels for
  // the window at hand before the comparison.
  struct Window {
    const char* name;
    int lite, full;
  } windows[] = {{"PreviewDiaImport", 683, 842}, {"PreviewStoryImport", 682, 849}};
  for (Build b : {Build::Lite, Build::Full}) {
    // The build has to be set before the window starts, because the window lays out its controls
    // for the build in force at that time.
    setBuild(b);
    for (const Window& k : windows) {
      SCOPED_TRACE(std::string(k.name) + (b == Build::Lite ? " in TranslaterLite" : " in Translater"));
      auto* preview = start<TranslationPreview>(k.name);
      ASSERT_NE(preview, nullptr);
      QWidget* w = preview->window();
      preview->selectIndex(1);  // the dialogue's second line shows the teacher's part too
      auto* scroller = qobject_cast<QScrollArea*>(screenfit::contentScroller(w));
      ASSERT_NE(scroller, nullptr);
      // A content whose minimum width exceeds the laid-out width would force a horizontal scroll
      // bar. The content widget inside the scroller is measured, since the scroller itself can
      // shrink below it.
      EXPECT_LE(scroller->widget()->minimumSizeHint().width(), dialogUnitsWide(w, bySize(k.lite, k.full)));
      // The window is closed and its events are run before the next round, so two windows laid out
      // for different builds are never open together.
      w->close();
      QApplication::processEvents();
    }
  }
}

TEST_F(TranslaterWindows, TheStoryAndVocabularyFormsSaveOnlyTheirFields) {
  for (Build b : {Build::Lite, Build::Full}) {
    setBuild(b);
    SCOPED_TRACE(b == Build::Lite ? "TranslaterLite" : "Translater");
    auto* story = start<PreviewStoryImport>("PreviewStoryImport");
    ASSERT_NE(story, nullptr);
    // The cast gives null for a QPlainTextEdit, as that class does not derive from QTextEdit. One
    // cast therefore tells the two kinds of box apart.
    const bool rich = qobject_cast<QTextEdit*>(child<QWidget>(story->window(), QStringLiteral("STOX:StoryTranslation"))) != nullptr;
    EXPECT_EQ(rich, b == Build::Lite) << "rich-text boxes in the Lite build, plain ones in the other";
    const QString storyFile = QStringLiteral("E:\\LexoTrans\\STX5.tps");
    // Read again in each round, because the first round has already stored its texts in the same
    // page.
    const std::vector<QString> before = storedValues(StoryBookXTable(), storyFile, 2);
    story->selectIndex(1);
    whenShown(QStringLiteral("UpdateStoryImport"), [&](QWidget* form) {
      // The two builds type different texts. With the same text the second round would change
      // nothing in the file, and the list of changed names would be empty.
      typeInto(form, QStringLiteral("STOX:StoryTranslation"), b == Build::Lite ? QStringLiteral("La page deux.") : QStringLiteral("Page deux."));
      typeInto(form, QStringLiteral("STOX:TeacherTranslation"), b == Build::Lite ? QStringLiteral("Introduction") : QStringLiteral("Intro"));
      click(form, QStringLiteral("OK"));
    });
    click(story->window(), QStringLiteral("Change"));
    EXPECT_EQ(changedNames(StoryBookXTable(), before, storedValues(StoryBookXTable(), storyFile, 2)),
              (QStringList{"STOX:StoryTranslation", "STOX:TeacherTranslation"}));
    story->window()->close();
    QApplication::processEvents();
  }

  auto* vocabulary = start<PreviewLexoImport>("PreviewLexoImport");
  ASSERT_NE(vocabulary, nullptr);
  const QString vocabularyFile = QStringLiteral("E:\\LexoTrans\\VOX5.tps");
  const std::vector<QString> before = storedValues(Lexo_UnlimitedXTable(), vocabularyFile, 3);
  auto* tabs = child<QTabBar>(vocabulary->window(), QStringLiteral("CurrentTab"));
  EXPECT_FALSE(tabs->isTabVisible(2)) << "the dictionary order cannot be chosen";
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  // In descending order the first row is word 3, so index 0 selected below is the record whose
  // values were read above as row 3.
  EXPECT_EQ(vocabulary->list().rows().front().texts.front(), QStringLiteral("3")) << "the second order is descending";
  vocabulary->selectIndex(0);
  whenShown(QStringLiteral("UpdateLexo_UnlimitedX"), [&](QWidget* form) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Change Student Detail"));
    typeInto(form, QStringLiteral("VOUX:SentenceTrans"), QStringLiteral("la porte"));
    typeInto(form, QStringLiteral("VOUX:WhatAboutTrans"), QStringLiteral("la maison"));
    typeInto(form, QStringLiteral("VOUX:WordTypeTrans"), QStringLiteral("NOU"));
    if (auto* box = child<QCheckBox>(form, QStringLiteral("VOUX:Fig3Trans"))) {
      // The box is ticked with the space bar, as a user at the keyboard would do it. It needs the
      // focus first, and since it starts unticked one press leaves it checked.
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Space);
    }
    EXPECT_TRUE(child<QCheckBox>(form, QStringLiteral("VOUX:Fig3Trans"))->isChecked());
    click(form, QStringLiteral("OK"));
  });
  click(vocabulary->window(), QStringLiteral("Change"));
  EXPECT_EQ(changedNames(Lexo_UnlimitedXTable(), before, storedValues(Lexo_UnlimitedXTable(), vocabularyFile, 3)),
            (QStringList{"VOUX:WhatAboutTrans", "VOUX:WordTypeTrans", "VOUX:Fig3Trans", "VOUX:SentenceTrans"}));
  // The sound name is built from the sentence just saved plus the language letter C. The window
  // must therefore have taken over the new row after the form closed.
  EXPECT_EQ(vocabulary->rowSoundName(), QStringLiteral("E:\\LexoTrans\\la porteC.wav")) << "the new sentence names the sound";
}

// Two windows on one record: the later save keeps what the other window wrote in other fields
// and asks only when the other changed the same translation.
TEST_F(TranslaterWindows, ASaveKeepsAnotherWindowsChangeAndAsksOnlyAboutTheSameField) {
  auto* preview = start<PreviewDiaImport>("PreviewDiaImport");
  ASSERT_NE(preview, nullptr);
  const QString file = QStringLiteral("E:\\LexoTrans\\DIX5.tps");
  // Stands for a second window, with a context and therefore buffers of its own. The file name is
  // pinned, so the write goes to this file whatever the globals say. The fetch before the update
  // loads the other fields, which would otherwise be overwritten with blanks.
  auto otherWindowWrites = [&](const QString& field, const QString& value) {
    Context other;
    Dictionary& d = dict(other);
    d.pinFileName(QStringLiteral("DialoguesX"), file);
    d.Relate.DialoguesX.Open();
    d.DIAX.Number = 1;
    ASSERT_EQ(d.Access.DialoguesX.fetch(d.DIAX.NO), Status::Ok);
    d.DIAX.field(field) = value;
    ASSERT_EQ(d.Access.DialoguesX.update(), Status::Ok);
    d.Relate.DialoguesX.Close();
  };
  // The cases build on each other: the text that the first one leaves in StoryTrans2 is still
  // expected after the second one, whose conflict concerns StoryTrans1 alone.
  const struct {
    const char* what;
    const char* typed;  // into DIAX:StoryTrans1
    const char* otherField;
    std::vector<int> told;
    const char* trans1;
    const char* trans2;
  } cases[] = {
      {"another field", "Bonjour", "DIAX:StoryTrans2", {}, "Bonjour", "from the other window"},
      {"the same field: told, and the second OK saves over it", "Salut", "DIAX:StoryTrans1", {msg::RecordChanged},
       "Salut", "from the other window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The watcher collects the boxes of the whole test, so only the ids added after this point
    // count for the case.
    const size_t before = boxes.ids().size();
    const auto toldSince = [&] {
      const std::vector<int> all = boxes.ids();
      return std::vector<int>(all.begin() + std::ptrdiff_t(before), all.end());
    };
    std::vector<int> told;
    bool stillOpen = false;
    whenShown(QStringLiteral("UpdateDiaImport"), [&](QWidget* form) {
      typeInto(form, QStringLiteral("DIAX:StoryTrans1"), QLatin1String(c.typed));
      // The other write comes after the form has read the record and before its OK. That is the
      // moment that matters: earlier, the form would have loaded the new value, and later, there
      // would be nothing to compare.
      otherWindowWrites(QLatin1String(c.otherField), QStringLiteral("from the other window"));
      click(form, QStringLiteral("OK"));
      told = toldSince();
      stillOpen = form->isVisible();
      // After the message the form stays open with the typed text. The second OK saves it without
      // asking again, which the count of messages below confirms.
      if (stillOpen) click(form, QStringLiteral("OK"));
    });
    click(preview->window(), QStringLiteral("Change"));
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(stillOpen, !c.told.empty());
    EXPECT_EQ(toldSince(), c.told) << "told once at most";
    const std::vector<QString> stored = storedValues(DialoguesXTable(), file, 1);
    EXPECT_EQ(stored[size_t(DialoguesXTable().slotOf(QStringLiteral("DIAX:StoryTrans1")))], QLatin1String(c.trans1));
    EXPECT_EQ(stored[size_t(DialoguesXTable().slotOf(QStringLiteral("DIAX:StoryTrans2")))], QLatin1String(c.trans2));
  }
}

TEST_F(TranslaterWindows, TheIndicatorFallsBackToDriveCThenToItsOwnDot) {
  paths::setDriveFolder(QLatin1Char('F'), tree.path(QStringLiteral("drivef")));
  // Both icon folders exist but are empty at first. The steps then add a picture to drive C and
  // later to drive F, so each call of showState has one more place that can answer.
  QDir().mkpath(tree.path(QStringLiteral("drivef/ZVQ_Main/Icons")));
  QDir().mkpath(tree.path(QStringLiteral("ZVQ_Main/Icons")));
  QImage dot(16, 16, QImage::Format_ARGB32);
  dot.fill(Qt::red);
  RecordIndicator indicator;
  indicator.showState(true, QLatin1Char('F'));
  EXPECT_TRUE(indicator.pictureFile().isEmpty()) << "no picture anywhere: the program's own dot";
  EXPECT_FALSE(indicator.pixmap().isNull());
  // The format is named because it would otherwise be chosen from the ".ico" suffix.
  ASSERT_TRUE(dot.save(tree.path(QStringLiteral("ZVQ_Main/Icons/Dot03.ico")), "PNG"));
  indicator.showState(true, QLatin1Char('F'));
  EXPECT_EQ(indicator.pictureFile(), tree.path(QStringLiteral("ZVQ_Main/Icons/Dot03.ico")));
  ASSERT_TRUE(dot.save(tree.path(QStringLiteral("drivef/ZVQ_Main/Icons/Dot03.ico")), "PNG"));
  indicator.showState(true, QLatin1Char('F'));
  // Both drives have the picture now, and the chosen drive F wins over C.
  EXPECT_EQ(indicator.pictureFile(), tree.path(QStringLiteral("drivef/ZVQ_Main/Icons/Dot03.ico")));
  indicator.showState(false, QLatin1Char('F'));
  // The resting state looks for another picture than Dot03, which exists on both drives by now.
  EXPECT_TRUE(indicator.pictureFile().isEmpty()) << "the resting picture is missing everywhere";
}

TEST_F(TranslaterWindows, EachBuildStartsWithItsOwnIniFile) {
  for (Build b : {Build::Lite, Build::Full}) {
    setBuild(b);
    startUp();
    // Moved by the translator, so its place is the frame's own and is kept.
    whenShown(QStringLiteral("Main"), [](QWidget* frame) {
      // The move must happen on a window that is really on the screen, so the exposure is awaited
      // first.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
      // The new geometry keeps the size and shifts the frame by 10 pixels both ways.
      frame->setGeometry(QRect(frame->geometry().topLeft() + QPoint(10, 10), frame->size()));
      frame->close();
    });
    procedures::call(Context::mainContext(), QStringLiteral("Main"));
    // Each build's run is shut down before the next one starts, so its settings go to its own
    // file. Both files are read after the loop, which shows that the second run did not replace
    // the first one's.
    shutDown();
  }
  dictionary::installContextHooks();  // the learner's tests in this run expect theirs
  for (const char* name : {"TranslaterLite.INI", "Translater.INI"}) {
    QFile ini(tree.path(QLatin1String(name)));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << name;
    EXPECT_TRUE(ini.readAll().contains("[Main]")) << name;
  }
}

// The tool's run ends as the learner's does: a fatal message raised while the frame and a preview
// are open closes them the ordinary way, and the run answers the fatal message's exit code (a
// closed frame answers 0), so the program's main returns what happened.
TEST_F(TranslaterWindows, TheRunAnswersTheCodeOfItsWayOut) {
  struct Case {
    const char* way;
    bool fatal;
    int code;
  };
  const Case cases[] = {
      {"the frame closed", false, 0},
      {"a fatal message with a preview open", true, ErrorManager::FatalExitCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    test::Watchdog watchdog(8000);
    // The handler is set before runProgram, which returns only once the frame has ended. In the
    // first case closing the frame is all that happens, and the answer is 0.
    whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
      if (!c.fatal) {
        frame->close();
        return;
      }
      ASSERT_NE(procedures::start(QStringLiteral("PreviewStoryImport")), nullptr);
      whenShown(QStringLiteral("PreviewStoryImport"), [](QWidget*) {
        // A copy of the main context's status, so the file name set for the message does not
        // change the status that the running windows use.
        ErrorStatus status = Context::mainContext().GlobalErrorStatus;
        status.file = QStringLiteral("TransdataC.tps");
        GlobalErrors().throwMessage(msg::FileAccessError, status);
      });
    });
    EXPECT_EQ(runProgram(), c.code);
    EXPECT_FALSE(watchdog.fired()) << "the run was left open";
    EXPECT_TRUE(procedures::running().empty());
    // The preview was never closed by the test, so it must have gone down with the frame.
    EXPECT_EQ(test::shownWindow(QStringLiteral("PreviewStoryImport")), nullptr);
  }
  dictionary::installContextHooks();  // the learner's tests in this run expect theirs
}

// A first start (no INI file) opens every window of the tool whole on the screen, and the frame,
// inside which the "Window" menu arranges them, as tall as the screen allows.
TEST_F(TranslaterWindows, AFirstStartOpensEveryWindowWholeOnTheScreen) {
  // The INI file does not exist yet, so no window finds a saved place and each must work out its
  // first one itself.
  openIniManager(tree.path(QStringLiteral("First.INI")));
  test::Watchdog watchdog(8000);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QStringList seen;
  auto wholeOnTheScreen = [&](QWidget* w) {
    ASSERT_NE(w, nullptr);
    seen << w->objectName();
    const QRect outer = w->geometry().marginsAdded(screenfit::frameAllowance());
    EXPECT_TRUE(area.contains(outer)) << w->objectName().toStdString() << " at " << outer.x() << "," << outer.y() << " "
                                      << outer.width() << "x" << outer.height();
  };
  const char* const started[] = {"PreviewDiaImport", "PreviewStoryImport", "PreviewLexoImport", "Dictio"};
  whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    wholeOnTheScreen(frame);
    // Four fifths of the height in whole numbers: a free screen height of 1000 asks for a frame
    // taller than 800.
    EXPECT_GT(frame->height(), area.height() * 4 / 5) << "the room the tool's windows are arranged in";
    for (const char* name : started) ASSERT_NE(procedures::start(QLatin1String(name)), nullptr) << name;
    whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* browse) {
      wholeOnTheScreen(browse);
      for (const char* name : started) wholeOnTheScreen(test::shownWindow(QLatin1String(name)));
      browse->close();
      frame->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    });
    frame->findChild<QAction*>(QStringLiteral("BTranslate"))->trigger();
  });
  procedures::call(Context::mainContext(), QStringLiteral("Main"));
  // The manager was opened by this test and not by the program's start, so the test has to close
  // it too.
  closeIniManager();
  // The frame, the browse and the four started windows make six. The count shows that the inner
  // handlers ran to their end, as a failed ASSERT would have left them early.
  EXPECT_EQ(seen.size(), 6) << seen.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(watchdog.fired());
}

// A take cut off by a kill stays in the exchange folder as a hidden temporary file: the tool
// removes those of the drive it starts on as it starts, and another drive's when it first opens a
// window on it; a take of its own, and one last written since the tool started, stay.
TEST_F(TranslaterWindows, StaleTemporaryTakesGoFromEachDriveTheToolUses) {
  // Drive F has to be a separate folder, so that its leftover file is not found by the clean-up of
  // drive E.
  QTemporaryDir otherDrive;
  paths::setDriveFolder(QLatin1Char('F'), otherDrive.path());
  auto put = [](const QString& path, const QDateTime& when) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
    f.close();
    // The file is closed and opened again before its time is set, since the bytes written at the
    // first close would otherwise move the time back to the present.
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  };
  const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
  const QString staleOnE = tree.path(QStringLiteral("LexoTrans/.recording-Ab12Cd.wav"));
  const QString takeOnE = tree.path(QStringLiteral("LexoTrans/XD5CA1.wav"));
  const QString newOnE = tree.path(QStringLiteral("LexoTrans/.recording-Zz98Yx.wav"));
  const QString staleOnF = otherDrive.path() + QStringLiteral("/LexoTrans/.recording-Qw34Er.wav");
  put(staleOnE, yesterday);
  put(takeOnE, yesterday);
  put(staleOnF, yesterday);
  test::Watchdog watchdog(8000);
  bool staleOnFStayedAtStart = false;
  // The frame is painted before the start drive's clean-up, which the frame does not need.
  std::optional<bool> staleOnEAtFirstPaint;
  test::PaintRecord paints;
  paints.onFirstPaint = [&](QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    // The painted object may be any child of the frame, so its window's name is checked. The value
    // is taken once, at the first such paint, and later paints leave it alone.
    if (w && w->window()->objectName() == QLatin1String("Main") && !staleOnEAtFirstPaint)
      staleOnEAtFirstPaint = QFile::exists(staleOnE);
  };
  qApp->installEventFilter(&paints);
  whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    // Shown is not yet painted (a slow run comes here first): the paint is waited for, as a learner would.
    EXPECT_TRUE(QTest::qWaitFor([&] { return staleOnEAtFirstPaint.has_value(); }, 4000)) << "the frame was never painted";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(staleOnE); }, 2000)) << "the start drive's";
    // Five seconds ahead puts the file after the tool's start beyond doubt, even on a file system
    // with coarse times. It has the name of a temporary take, so only its time can save it.
    put(newOnE, QDateTime::currentDateTime().addSecs(5));  // another tool's take, recording now
    // Read before drive F is chosen, because opening the dictionary list on it is what starts the
    // clean-up there.
    staleOnFStayedAtStart = QFile::exists(staleOnF);
    click(frame, QStringLiteral("DriveF"));
    frame->findChild<QAction*>(QStringLiteral("BTranslateDic"))->trigger();
    EXPECT_NE(test::shownWindow(QStringLiteral("Dictio")), nullptr);
    frame->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
  });
  procedures::call(Context::mainContext(), QStringLiteral("Main"));
  qApp->removeEventFilter(&paints);
  EXPECT_EQ(staleOnEAtFirstPaint, std::optional<bool>(true)) << "the clean-up ran before the frame was painted";
  EXPECT_FALSE(QFile::exists(staleOnE));
  EXPECT_TRUE(staleOnFStayedAtStart) << "another drive's waits until the tool opens it";
  EXPECT_FALSE(QFile::exists(staleOnF));
  EXPECT_TRUE(QFile::exists(takeOnE));
  EXPECT_TRUE(QFile::exists(newOnE));
  EXPECT_FALSE(watchdog.fired());
}

// A blank translated sentence names no sound: nothing is recorded and the translator is told.
TEST_F(TranslaterWindows, ABlankTranslationIsNeverRecorded) {
  auto* vocabulary = start<PreviewLexoImport>("PreviewLexoImport");
  ASSERT_NE(vocabulary, nullptr);
  QString told;
  // The box waits for an answer inside the click, so the answer is arranged before the click is
  // made.
  answerNextBox(QMessageBox::Ok, &told);
  click(vocabulary->window(), QStringLiteral("BRecord"));
  EXPECT_TRUE(told.contains(QStringLiteral("Type the translation first"))) << told.toStdString();
  EXPECT_FALSE(sound::isRecording());
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_FALSE(vocabulary->indicator()->showsRecording());
  // The name that would result if the blank sentence were simply joined to the language letter C.
  EXPECT_FALSE(QFile::exists(tree.path(QStringLiteral("LexoTrans/C.wav"))));
}

// The row's texts are painted once at the opening, and stay selectable with the mouse.
TEST_F(TranslaterWindows, TheVocabularyTextsPaintOnceAndCanBeSelected) {
  test::PaintRecord paints;
  // The filter is installed before the window starts, so the very first paint is counted, and it
  // is removed before the drag, whose repaints are of no interest here.
  qApp->installEventFilter(&paints);
  auto* vocabulary = start<PreviewLexoImport>("PreviewLexoImport");
  ASSERT_NE(vocabulary, nullptr);
  test::runQueuedEvents();
  qApp->removeEventFilter(&paints);
  auto* sentence = vocabulary->window()->findChild<QLabel*>(QStringLiteral("VOUX:Sentence1"));
  ASSERT_NE(sentence, nullptr);
  ASSERT_FALSE(sentence->text().isEmpty());
  EXPECT_EQ(paints.paints[sentence], 1) << "painted once, not again from inside its first paint";

  // The pointer reaches the text, then drags across it.
  test::dragAcross(sentence);
  EXPECT_TRUE(sentence->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(sentence->hasSelectedText());
}

// The recording tests need a word with a translation, since a blank one names no sound. The
// fixture gives word 1 the translation "la maison?", and the question mark is dropped from the
// sound name, which becomes "la maisonC.wav".
class TranslaterRecording : public TranslaterWindows {
 protected:
  void SetUp() override {
    TranslaterWindows::SetUp();
    // Without audio the tests are skipped, so their preparation is left out as well.
    if (!test::audioMissing().isEmpty()) return;
    Context scratch;
    Dictionary& d = dict(scratch);
    d.Relate.Lexo_UnlimitedX.Open();
    d.VOUX.VocabNo = 1;
    ASSERT_EQ(d.Access.Lexo_UnlimitedX.fetch(d.VOUX.NO), Status::Ok);
    d.VOUX.SentenceTrans = "la maison?";
    ASSERT_EQ(d.Access.Lexo_UnlimitedX.update(), Status::Ok);
    d.Relate.Lexo_UnlimitedX.Close();
  }
};

TEST_F(TranslaterRecording, ARecordPressStartsAndAnyRecordPressStopsIntoTheStartedName) {
  LEXO_NEEDS_AUDIO();
  auto* dialogue = start<PreviewDiaImport>("PreviewDiaImport");
  ASSERT_NE(dialogue, nullptr);
  click(dialogue->window(), QStringLiteral("BRecordS"));
  EXPECT_EQ(GLO.OnOffSwitch, 1);
  EXPECT_TRUE(dialogue->indicator()->showsRecording());
  EXPECT_EQ(dialogue->message(), QStringLiteral("Recording Anna"));
  ASSERT_TRUE(test::waitForRecorded(200));
  // The other speaker's button stops it; the file is the one the start named.
  click(dialogue->window(), QStringLiteral("BRecordS2"));
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_FALSE(dialogue->indicator()->showsRecording());
  EXPECT_TRUE(dialogue->message().isEmpty());
  EXPECT_GT(test::readWav(tree.path(QStringLiteral("LexoTrans/XD5CA1.wav"))).frames, 0);
  // The second press only ended the take. A file for part B would mean that it had also started a
  // new one or renamed the running one.
  EXPECT_FALSE(QFile::exists(tree.path(QStringLiteral("LexoTrans/XD5CB1.wav"))));

  // A press in another window stops a recording this window started.
  auto* vocabulary = start<PreviewLexoImport>("PreviewLexoImport");
  ASSERT_NE(vocabulary, nullptr);
  click(vocabulary->window(), QStringLiteral("BRecord"));
  ASSERT_TRUE(test::waitForRecorded(200));
  // There is one recording for the whole tool, so a press in the dialogue window ends the take
  // started in the vocabulary window, and the sound is stored under the vocabulary's name.
  click(dialogue->window(), QStringLiteral("BRecordS"));
  EXPECT_FALSE(sound::isRecording());
  EXPECT_TRUE(vocabulary->indicator()->showsRecording()) << "an indicator changes only on its own window's presses";
  EXPECT_GT(test::readWav(tree.path(QStringLiteral("LexoTrans/la maisonC.wav"))).frames, 0);
}

// A recording source taken away during a take (a microphone unplugged): the take is ended at
// once and told, the indicator of the window that started it at rest, the earlier take kept.
TEST_F(TranslaterRecording, ATakeWhoseMicrophoneIsUnpluggedIsToldAndKeepsTheEarlierTake) {
  LEXO_NEEDS_AUDIO();
  test::QuietSource microphone;
  ASSERT_TRUE(microphone.problem().isEmpty()) << microphone.problem().toStdString();
  const QString earlierTake = tree.path(QStringLiteral("LexoTrans/XD5CA1.wav"));
  // An earlier take with a known length is put in place first. Its frame count, compared at the
  // end, shows whether the broken take has replaced it.
  ASSERT_TRUE(test::writeToneWav(earlierTake, 400));
  const long long earlier = test::readWav(earlierTake).frames;
  auto* dialogue = start<PreviewDiaImport>("PreviewDiaImport");
  ASSERT_NE(dialogue, nullptr);
  click(dialogue->window(), QStringLiteral("BRecordS"));
  ASSERT_TRUE(test::waitForRecorded(200));
  ASSERT_FALSE(dialogue->message().isEmpty()) << "the take is shown as running";
  QString told;
  // The message comes from the event loop and not from a click, so its answer must be waiting
  // before the source is removed.
  answerNextBox(QMessageBox::Ok, &told, 1000);
  ASSERT_TRUE(microphone.remove());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 12000)) << "the translator is told at once";
  EXPECT_FALSE(sound::isRecording());
  EXPECT_EQ(GLO.OnOffSwitch, 0) << "the next press starts a take";
  EXPECT_FALSE(dialogue->indicator()->showsRecording());
  EXPECT_EQ(dialogue->message(), QString()) << "no take is shown as running";
  EXPECT_TRUE(told.startsWith(QLatin1String("The recording was not kept: the microphone"))) << told.toStdString();
  EXPECT_EQ(test::readWav(earlierTake).frames, earlier);
  // The names start with a dot, so the listing must ask for hidden files, or a leftover temporary
  // take would not be seen.
  EXPECT_TRUE(QDir(tree.path(QStringLiteral("LexoTrans"))).entryList({QStringLiteral(".recording-*")}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(TranslaterRecording, ARecordingStillRunningWhenTheFrameClosesIsFinished) {
  LEXO_NEEDS_AUDIO();
  const QString vocabularyFile = GLO.F_LexounlimitedX;
  bool recorded = false;
  whenShown(QStringLiteral("Main"), [&](QWidget* frame) {
    // The frame's start may change the globals, so the packet's vocabulary file is put back before
    // the window that reads it is started.
    GLO.F_LexounlimitedX = vocabularyFile;
    auto* vocabulary = dynamic_cast<PreviewLexoImport*>(procedures::start(QStringLiteral("PreviewLexoImport")));
    ASSERT_NE(vocabulary, nullptr);
    click(vocabulary->window(), QStringLiteral("BRecord"));
    recorded = test::waitForRecorded(200);
    // The frame is left while the take still runs. Nobody presses stop, so the file found below
    // must have been finished by the way out.
    frame->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
  });
  procedures::call(Context::mainContext(), QStringLiteral("Main"));
  // Checked first, because without a real take the lines below would say nothing about how it was
  // ended.
  ASSERT_TRUE(recorded);
  EXPECT_FALSE(sound::isRecording());
  EXPECT_EQ(GLO.OnOffSwitch, 0);
  EXPECT_GT(test::readWav(tree.path(QStringLiteral("LexoTrans/la maisonC.wav"))).frames, 0);
}

// The opening row's picture follows the window's first paint: once the window is filled it is in
// the frame its letter names, and a row highlighted then shows its own in its own frame.
TEST_F(TranslaterWindows, TheHeaderBrowseShowsEachRowsPictureInItsFrame) {
  // A file of its own, so the list holds just the two rows written here and their order is known.
  GLO.F_TransData = "E:\\LexoTrans\\TransdataD.tps";
  const struct {
    int number;
    const char* combi;
    const char* file;
    const char* display;
    QRgb colour;
  } rows[] = {{21, "a picture", "Red.png", "R", qRgb(200, 0, 0)}, {22, "b picture", "Blue.png", "S", qRgb(0, 0, 200)}};
  {
    Context scratch;
    Dictionary& d = dict(scratch);
    d.Relate.TranslateHeader.Open();
    for (const auto& r : rows) {
      const QString name = QStringLiteral(":\\ZVQ_Main\\LexoImag\\") + QLatin1String(r.file);
      // The stored name starts with the colon and has no drive letter. The letter C is added here
      // to find the local place where the picture must lie.
      const paths::Resolved file = paths::resolve(QStringLiteral("C") + name);
      ASSERT_TRUE(file.ok());
      ASSERT_TRUE(QDir().mkpath(QFileInfo(file.localPath).path()));
      QImage picture(64, 48, QImage::Format_RGB32);
      picture.fill(r.colour);
      ASSERT_TRUE(picture.save(file.localPath));
      d.Access.TranslateHeader.primeRecord();
      d.TRA.Number = r.number;
      d.TRA.CombiName = r.combi;
      d.TRA.ImageMain = name;
      d.TRA.ImageDisplay = r.display;
      ASSERT_EQ(d.Access.TranslateHeader.tryInsertDirect(), Status::Ok);
    }
    d.Relate.TranslateHeader.Close();
  }
  bool checked = false;
  whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* w) {
    // Filling is normally left until after the first paint. Doing it now makes the opening row's
    // picture available without waiting.
    window::fillNow(w);
    auto* rectangular = child<QLabel>(w, QStringLiteral("Rectangular"));
    auto* sideways = child<QLabel>(w, QStringLiteral("Sideways"));
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    const std::pair<QLabel*, QLabel*> frames[] = {{rectangular, sideways}, {sideways, rectangular}};
    for (int row = 0; row < 2; ++row) {
      // The first row is not clicked, since the browse must show its picture by itself when it
      // opens.
      if (row > 0) QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
      const auto [shown, other] = frames[row];
      EXPECT_TRUE(shown->isVisibleTo(w)) << row;
      EXPECT_FALSE(other->isVisibleTo(w)) << row;
      const QImage picture = shown->pixmap().toImage();
      EXPECT_FALSE(picture.isNull()) << row;
      if (!picture.isNull()) {
        // One flat colour saved as PNG, which loses nothing, comes through the scaling unchanged,
        // so the middle pixel can be compared exactly.
        EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2), rows[row].colour) << row;
      }
    }
    checked = true;
    w->close();
  });
  procedures::call(Context::mainContext(), QStringLiteral("TranslaterDo"));
  EXPECT_TRUE(checked);
}

// A prepared header row may carry a blank frame letter; the browse shows it as "S" and the title
// form saves the row with that letter, without taking the browse's own fix for another window's
// change.
TEST_F(TranslaterWindows, AHeaderRowWithABlankFrameLetterSavesItsTitles) {
  GLO.F_TransData = "E:\\LexoTrans\\TransdataD.tps";
  {
    Context scratch;
    Dictionary& d = dict(scratch);
    d.Relate.TranslateHeader.Open();
    d.Access.TranslateHeader.primeRecord();
    d.TRA.Number = 12;
    d.TRA.CombiName = "school days";
    d.TRA.ImageMain = ":\\ZVQ_Main\\LexoImag\\Lesson2.jpg";
    d.TRA.ImageDisplay = "";
    // The ordinary insert would refuse the blank letter by the rule, so the row is stored with the
    // direct insert, as a prepared file could carry it.
    ASSERT_EQ(d.Access.TranslateHeader.tryInsertDirect(), Status::Ok);
    d.Relate.TranslateHeader.Close();
  }
  bool asked = false;
  whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* w) {
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("Sideways"))->isVisibleTo(w)) << "a blank letter shows sideways";
    whenShown(QStringLiteral("UpdateTranslateHeader"), [&](QWidget* form) {
      typeInto(form, QStringLiteral("TRA:DialogueTitleTrans"), QStringLiteral("Au marche"));
      // A question the save would ask waits in its own loop: it is noted and turned down there.
      QTimer watch;
      // The timer runs inside the loop of a question box, where the test's own code is held up in
      // the click. Rejecting the box there lets the click return, and the flag keeps the fact for
      // the check at the end.
      QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
            asked = true;
            box->reject();
          }
      });
      watch.start(10);
      click(form, QStringLiteral("OK"));
      if (form->isVisible()) {
        ADD_FAILURE() << "the form did not save";
        // The form is cancelled after the failure is noted, because otherwise the "Change" click
        // below would never return.
        click(form, QStringLiteral("Cancel"));
      }
    });
    click(w, QStringLiteral("Change"));
    w->close();
  });
  procedures::call(Context::mainContext(), QStringLiteral("TranslaterDo"));
  EXPECT_FALSE(asked) << "nothing else changed the row";
  EXPECT_TRUE(boxes.shown().empty());
  const std::vector<QString> row = storedValues(TranslateHeaderTable(), GLO.F_TransData, 1);
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(row[size_t(TranslateHeaderTable().slotOf(QStringLiteral("TRA:DialogueTitleTrans")))], QStringLiteral("Au marche"));
  // The letter that the browse put in for display is now stored with the titles, so the row passes
  // the frame letter's rule.
  EXPECT_EQ(row[size_t(TranslateHeaderTable().slotOf(QStringLiteral("TRA:ImageDisplay")))], QStringLiteral("S"));
}

TEST_F(TranslaterWindows, AnEmptyHeaderFileOrARowWithoutAVocabularyFileOpensNoWindow) {
  // No header file exists under this letter, so opening the browse has to create an empty one.
  GLO.F_TransData = "E:\\LexoTrans\\TransdataH.tps";
  QString told;
  whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* w) {
    EXPECT_EQ(child<QTableView>(w, QStringLiteral("Browse"))->model()->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("BStory"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("BDia"))->isEnabled());
    // With no row to highlight, the three names must be blank. Names left from an earlier row
    // would let a window open on the wrong file.
    EXPECT_TRUE(GLO.F_StorybookX.isBlank() && GLO.F_Dialoguesx.isBlank() && GLO.F_LexounlimitedX.isBlank());
    answerNextBox(QMessageBox::Ok, &told);
    click(w, QStringLiteral("BLexo"));
    w->close();
  });
  procedures::call(Context::mainContext(), QStringLiteral("TranslaterDo"));
  EXPECT_EQ(told, QString::fromLatin1(NoExchangeFileText));
  EXPECT_TRUE(QFile::exists(tree.path(QStringLiteral("LexoTrans/TransdataH.tps")))) << "a missing header file is created";
  EXPECT_TRUE(procedures::running().empty()) << "no vocabulary window on the bare folder";

  // Row 3 of the packet names no vocabulary file.
  GLO.F_TransData = "E:\\LexoTrans\\TransdataC.tps";
  told.clear();
  whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* w) {
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    // Index 2 is the last row by name, which is header 3.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    answerNextBox(QMessageBox::Ok, &told);
    click(w, QStringLiteral("BLexo"));
    w->close();
  });
  procedures::call(Context::mainContext(), QStringLiteral("TranslaterDo"));
  EXPECT_EQ(told, QString::fromLatin1(NoExchangeFileText));
  EXPECT_TRUE(procedures::running().empty());
}

TEST_F(TranslaterWindows, AStartedWindowLeavesTheHeaderListUnreadAndItsRowInTheGlobals) {
  bool checked = false;
  whenShown(QStringLiteral("TranslaterDo"), [&](QWidget* w) {
    auto* view = child<QTableView>(w, QStringLiteral("Browse"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
    // The spy is set after the click on the row, so it counts only what the start of the story
    // window does to the list.
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    click(w, QStringLiteral("BStory"));
    ASSERT_FALSE(procedures::running().empty());
    // The window started last stands at the end of the running ones, so this is the story window
    // just opened.
    QWidget* story = procedures::running().back()->window();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->objectName(), QStringLiteral("PreviewStoryImport"));
    // Nothing of the header browse waits for the new window's paint, and its list, which the
    // start changed nowhere, is neither read nor painted again.
    EXPECT_FALSE(window::fillPending(story));
    // Runs whatever the start may have queued, so that a delayed reading of the list would be
    // counted as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(GLO.F_StorybookX.str(), QStringLiteral("E:\\LexoTrans\\STX1.tps"));
    EXPECT_EQ(GLO.HeadNumber, 1);
    checked = true;
    story->close();
    w->close();
  });
  procedures::call(Context::mainContext(), QStringLiteral("TranslaterDo"));
  EXPECT_TRUE(checked);
}

// A frame shows its picture stretched to its size as it did when the label stretched it at each
// paint, and a picture shown again (the header row read again when a window starts) leaves the
// label as it is: neither decoded, scaled nor painted again.
TEST(TranslaterPictures, AFrameShowsItsPictureScaledOnceAndKeepsItWhileTheFileStaysTheSame) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("Lesson.png"));
  // The pixels vary in both directions, so another scaling method, or a picture scaled twice,
  // would give a different result. A flat colour would hide that.
  QImage big(400, 300, QImage::Format_RGB32);
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) big.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  ASSERT_TRUE(big.save(file));

  QWidget parent;
  QLabel* frame = makePicture(&parent, QStringLiteral("Rectangular"), QSize(120, 100));
  showPictureFile(frame, file);
  ASSERT_FALSE(frame->pixmap().isNull());
  EXPECT_EQ(frame->pixmap().size(), QSize(120, 100));
  // What the label drew when it stretched the picture itself.
  const QImage stretched = QPixmap(file).toImage().scaled(QSize(120, 100), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // A pixmap may store its pixels in another format than the image, and QImage compares formats
  // too, so one side is converted first.
  EXPECT_EQ(frame->pixmap().toImage().convertToFormat(stretched.format()), stretched);

  // The cache key changes when a pixmap's content is set anew, so an equal key shows that the
  // label's picture was not replaced, even by an identical one.
  const qint64 shown = frame->pixmap().cacheKey();
  showPictureFile(frame, file);
  EXPECT_EQ(frame->pixmap().cacheKey(), shown) << "the same file, the same picture";

  // Another file in its place is read anew; no file empties the frame.
  QImage other(200, 100, QImage::Format_RGB32);
  other.fill(Qt::darkGreen);
  ASSERT_TRUE(other.save(file));
  // The path is the same and only the file behind it has changed, so the name alone cannot decide
  // whether the shown picture is still right.
  showPictureFile(frame, file);
  EXPECT_NE(frame->pixmap().cacheKey(), shown);
  EXPECT_EQ(frame->pixmap().toImage().pixel(60, 50), QColor(Qt::darkGreen).rgb());
  showPictureFile(frame, folder.filePath(QStringLiteral("Missing.png")));
  EXPECT_TRUE(frame->pixmap().isNull());
}
