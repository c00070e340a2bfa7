// The external-program link list and its form on the demo tree, driven with real clicks and
// keys: what the list shows in each order, what each request writes to the links file, the
// captions, the refusal of a command line that is already linked, and that the frame's
// globals only change when the links are read again at the next start.
#include "LearnerSession.h"
#include "LogonDriver.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "shell/Update_Default_FilesDirs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

constexpr const char* BrowseName = "Default_FileDirs";
constexpr const char* FormName = "Update_Default_FilesDirs";

struct Link {
  QString name;
  QString file;
  QString detail;
  bool operator==(const Link&) const = default;
};

void PrintTo(const Link& l, std::ostream* os) {
  *os << '{' << l.name.toStdString() << ", " << l.file.toStdString() << ", " << l.detail.toStdString() << '}';
}

class ProgramLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the frame does before anything can start the list.
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::ProgramStarted));
    shell::readExternalPrograms(ctx);
  }
  void TearDown() override { endLearnerSession(); }

  // The links file in file order.
  std::vector<Link> stored() {
    auto& d = dict(ctx);
    std::vector<Link> out;
    d.Relate.MasterFiles.Open();
    d.Access.MasterFiles.setOrder(nullptr);
    while (d.Access.MasterFiles.next() == tables::Status::Ok)
      out.push_back({d.MAF.GlobalName.str(), d.MAF.FILENAME.str(), d.MAF.Detail.str()});
    d.Relate.MasterFiles.Close();
    return out;
  }
  void add(const Link& link) {
    auto& d = dict(ctx);
    d.Relate.MasterFiles.Open();
    d.Access.MasterFiles.primeRecord();
    d.MAF.GlobalName = link.name;
    d.MAF.FILENAME = link.file;
    d.MAF.Detail = link.detail;
    EXPECT_EQ(d.Access.MasterFiles.insert(), tables::Status::Ok);
    d.Relate.MasterFiles.Close();
  }

  // Starts the list as the frame's button does and answers its window.
  QWidget* startList() {
    EXPECT_NE(procedures::start(QLatin1String(BrowseName)), nullptr);
    QWidget* w = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (w = shownWindow(BrowseName)) != nullptr; }, 5000));
    return w;
  }
  void closeList(QWidget* list) {
    click(list, "Close");
    EXPECT_TRUE(QTest::qWaitFor([] { return procedures::running().empty(); }, 5000));
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  Watchdog watchdog;
};

QStringList column(QWidget* list, int c) {
  QStringList out;
  const QAbstractItemModel* m = list->findChild<QTableView*>("Browse")->model();
  for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, c)).toString();
  return out;
}

// Clicks the row of the list that shows the command line.
void clickRow(QWidget* list, const QString& file) {
  const int row = int(column(list, 1).indexOf(file));
  ASSERT_GE(row, 0) << file.toStdString();
  test::clickRow(child<QTableView>(list, "Browse"), row, 1);
}

void clickTab(QWidget* list, int index) { test::clickTab(child<QTabBar>(list, "CurrentTab"), index); }

// Runs step on the form once its loop is running; the button press that opens it comes after.
void inForm(std::function<void(QWidget*)> step) { whenShown(FormName, std::move(step)); }

void typeFile(QWidget* form, const QString& text) { typeInto(form, "MAF:FileName", text); }

// ------------------------------------------------------------------------------------------------

TEST_F(ProgramLinks, ListsTheLinksInTheOrderOfTheChosenTab) {
  add({"GLO:MovieRunner", "/opt/player", "a second player"});
  add({"", "/bin/unnamed", ""});
  QWidget* list = startList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), QStringLiteral("External Resources"));
  const QAbstractItemModel* m = list->findChild<QTableView*>("Browse")->model();
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Global Name"));
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Filename"));

  // Name order: both records of one name are listed; the blank name is left out by the key.
  EXPECT_EQ(column(list, 0), (QStringList{"GLO:MovieRunner", "GLO:MovieRunner", "GLO:ProgramRunner"}));
  EXPECT_EQ(column(list, 1), (QStringList{"/usr/bin/xdg-open", "/opt/player", "/usr/bin/env"}));
  auto* note = list->findChild<QLabel*>("String1:8");
  EXPECT_EQ(note->text(), QStringLiteral("External Programs linked in: sound, media player, power point etc"));
  EXPECT_EQ(list->findChild<QLabel*>("String1:11")->text(), QStringLiteral("Default values: can be modified by user!"));
  EXPECT_TRUE(note->isVisible());

  // File order on the second tab, with the unnamed record; the notes belong to the first tab.
  clickTab(list, 1);
  EXPECT_EQ(column(list, 1), (QStringList{"/bin/unnamed", "/opt/player", "/usr/bin/env", "/usr/bin/xdg-open"}));
  EXPECT_FALSE(note->isVisible());
  // The locator follows the tab's key.
  QTest::keyClicks(list->findChild<QLineEdit*>("Locator"), "/usr/bin/x");
  EXPECT_EQ(list->findChild<QTableView*>("Browse")->currentIndex().row(), 3);
  clickTab(list, 0);
  EXPECT_EQ(column(list, 1).size(), 3);
  EXPECT_TRUE(note->isVisible());
  closeList(list);
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(ProgramLinks, InsertChangeAndDeleteThroughTheFormWriteTheFileForTheNextStart) {
  ASSERT_EQ(QString(GLO.MovieRunner), QStringLiteral("/usr/bin/xdg-open"));
  QWidget* list = startList();
  ASSERT_NE(list, nullptr);
  QStringList captions;

  // Insert: a blank form, the name only shown and left blank.
  inForm([&](QWidget* f) {
    captions << f->windowTitle();
    EXPECT_EQ(f->findChild<QLabel*>("MAF:GlobalName")->text(), QString());
    typeFile(f, "/opt/slides/show");
    typeInto(f->findChild<QPlainTextEdit*>("MAF:Detail"), "Slides");
    click(f, "OK");
  });
  click(list, "Insert:3");
  EXPECT_EQ(column(list, 1).size(), 2) << "a link without a name is not listed by name";
  clickTab(list, 1);
  EXPECT_TRUE(column(list, 1).contains("/opt/slides/show"));

  // Change the movie player's command line.
  clickRow(list, "/usr/bin/xdg-open");
  inForm([&](QWidget* f) {
    captions << f->windowTitle();
    EXPECT_EQ(f->findChild<QLineEdit*>("MAF:FileName")->text(), QStringLiteral("/usr/bin/xdg-open"));
    EXPECT_EQ(f->findChild<QLabel*>("MAF:GlobalName")->text(), QStringLiteral("GLO:MovieRunner"));
    typeFile(f, "/opt/movie");
    click(f, "OK");
  });
  click(list, "Change:3");

  // Delete the slide-show link.
  clickRow(list, "/usr/bin/env");
  inForm([&](QWidget* f) {
    captions << f->windowTitle();
    click(f, "OK");
  });
  click(list, "Delete:3");
  EXPECT_EQ(column(list, 1), (QStringList{"/opt/movie", "/opt/slides/show"}));
  closeList(list);

  EXPECT_EQ(captions, (QStringList{"Record Will Be Added  (New)", "Record Will Be Changed  (GLO:MovieRunner)",
                                   "  (GLO:ProgramRunner)"}));
  EXPECT_EQ(stored(), (std::vector<Link>{{"GLO:MovieRunner", "/opt/movie", "Plays a movie file with the desktop's own player."},
                                         {"", "/opt/slides/show", "Slides"}}));
  // The running program keeps what it read at start; the next start reads the new links, and the
  // unnamed one sets nothing.
  EXPECT_EQ(QString(GLO.MovieRunner), QStringLiteral("/usr/bin/xdg-open"));
  EXPECT_EQ(QString(GLO.ProgramRunner), QStringLiteral("/usr/bin/env"));
  GLO.MovieRunner = "";
  GLO.ProgramRunner = "";
  shell::readExternalPrograms(ctx);
  EXPECT_EQ(QString(GLO.MovieRunner), QStringLiteral("/opt/movie"));
  EXPECT_EQ(QString(GLO.ProgramRunner), QString());
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(ProgramLinks, ALinkedCommandLineIsRefusedAndTheFormStaysOpen) {
  const std::vector<Link> before = stored();
  QWidget* list = startList();
  ASSERT_NE(list, nullptr);
  struct Case {
    const char* button;
    const char* row;  // the record to change; none for an insert
    const char* duplicate;
  } cases[] = {{"Insert:3", nullptr, "/USR/BIN/ENV"}, {"Change:3", "/usr/bin/xdg-open", "/usr/bin/env"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (c.row) clickRow(list, c.row);
    bool stayedOpen = false;
    const size_t shownBefore = boxes.ids().size();
    inForm([&](QWidget* f) {
      typeFile(f, c.duplicate);  // the key ignores letter case
      click(f, "OK");
      stayedOpen = f->isVisible();
      QTimer::singleShot(0, [f] { click(f, "Cancel"); });
    });
    click(list, c.button);
    EXPECT_TRUE(stayedOpen);
    // ids() answers a copy: both ends must come from the same one.
    const std::vector<int> ids = boxes.ids();
    EXPECT_EQ(std::vector<int>(ids.begin() + long(shownBefore), ids.end()), std::vector<int>{15});
  }
  closeList(list);
  EXPECT_EQ(stored(), before);
}

// From the keyboard alone, as a learner without a mouse: Alt+I opens the form with the cursor in
// the command line, so what is typed is the link; Enter on a link with no command line is refused
// with a message and the form stays open (such a link would be left out of both of the list's
// orders, never to be seen or deleted again).
TEST_F(ProgramLinks, TheFormOpensInTheCommandLineAndALinkWithoutOneIsRefused) {
  const std::vector<Link> before = stored();
  QWidget* list = startList();
  ASSERT_NE(list, nullptr);
  const auto keys = [](QWidget* w, const QString& text) {
    for (QChar c : text) QTest::keyClick(w->windowHandle(), c.toLatin1());
  };
  // A mnemonic clicks its button a moment after the key (the button shows itself pressed).
  const auto altI = [&](const bool& formDone) {
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    QTest::keyClick(list->windowHandle(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return formDone; }, 5000));
  };

  QString focused;
  bool typed = false;
  inForm([&](QWidget* f) {
    focused = f->focusWidget() ? f->focusWidget()->objectName() : QString();
    keys(f, QStringLiteral("abc"));
    QTest::keyClick(f->windowHandle(), Qt::Key_Return);
    typed = true;
  });
  altI(typed);
  EXPECT_EQ(focused, QStringLiteral("MAF:FileName"));

  bool stayedOpen = false, refused = false;
  inForm([&](QWidget* f) {
    QTest::keyClick(f->windowHandle(), Qt::Key_Return);
    stayedOpen = f->isVisible();
    QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
    refused = true;
  });
  altI(refused);
  EXPECT_TRUE(stayedOpen);
  closeList(list);

  std::vector<Link> expected = before;
  expected.push_back({"", "abc", ""});
  EXPECT_EQ(stored(), expected);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown().front().id, shell::Update_Default_FilesDirs::NoFileMessage);
  EXPECT_EQ(boxes.shown().front().title, QStringLiteral("No File Given"));
}

// The command line's field keeps 99 characters: the entry takes no more, so nothing typed is
// lost without being seen.
TEST_F(ProgramLinks, TheEntryTakesNoMoreOfACommandLineThanTheFileKeeps) {
  QWidget* list = startList();
  ASSERT_NE(list, nullptr);
  const QString longLine = QStringLiteral("/opt/") + QString(100, QLatin1Char('x'));
  QString shown;
  inForm([&](QWidget* f) {
    typeFile(f, longLine);
    shown = f->findChild<QLineEdit*>("MAF:FileName")->text();
    click(f, "OK");
  });
  click(list, "Insert:3");
  closeList(list);
  EXPECT_EQ(shown, longLine.left(99));
  const std::vector<Link> links = stored();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links.back().file, shown);
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(ProgramLinks, ViewModeNeverCallsTheForm) {
  ctx.GlobalRequest = ViewRecord;
  bool formSeen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] { formSeen = formSeen || shownWindow(FormName); });
  poll.start(10);
  QTimer::singleShot(30, [&] {
    QWidget* list = shownWindow(BrowseName);
    ASSERT_NE(list, nullptr);
    for (const char* b : {"Insert:3", "Change:3", "Delete:3"}) EXPECT_FALSE(list->findChild<QPushButton*>(b)->isEnabled()) << b;
    auto* view = list->findChild<QTableView*>("Browse");
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    QTimer::singleShot(50, [list] { click(list, "Close"); });
  });
  EXPECT_EQ(procedures::call(ctx, QLatin1String(BrowseName)), RequestCancelled);
  EXPECT_FALSE(formSeen);
}

}  // namespace
