// Speed of the own-vocabulary window's reload with 10,000 own words: "All" of the filter clicked
// on the real window (offscreen, on a demo tree, the learner logged on) until the list and the
// count beside it are painted, against the same work done by hand: one statement for the first
// page of the list in the same order, one for the count, the rows put into a plain Qt table of
// the list's size with a plain line edit for the count, and both painted.
//
// What must stay true, so that no figure flatters the layer: both sides read the same file, the
// same columns, in the same key order (the raw statement uses the key's own index), and show the
// same count; the raw side reads one page of rows (what a list window reads at a time, or fewer
// when the window's list holds fewer), never more than the window's list holds; the raw side uses
// prepared statements and a QTableWidget made by hand, as a careful programmer would; the raw
// side counts the records on each reload because the window does (its filter asks the file for
// its count with every click: My_Own_Vocab::setFilter), and it processes no events inside its
// timed part (in this process that would run the real window's work too): its table is laid out
// and painted directly.  The window
// side is timed from the click to the list painted (the click's own handling, the count and the
// selected word's panel included).  Runs alternate; medians are compared.  The click on "Own",
// which counts the words of one source, is shown too, for reading the figures.
//
//   own_vocab_bench [RUNS] [--grab FILE] [--words N]
//       (default 15 runs, 10,000 words; --grab saves the window as first shown, to compare looks)
#include "DemoSession.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoTree.h"
#include "vocabulary/My_Own_Vocab.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace lexo;
using namespace lexo::dictionary;

constexpr int Words = 10000;
constexpr double Goal = 1.5;
constexpr int Columns = 13;  // the list's shown columns

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int fail(const char* why) {
  std::fprintf(stderr, "own_vocab_bench: %s\n", why);
  return 1;
}

// The bare side: the page and the count by hand, into a plain table and line edit.
void rawReload(sqlite3_stmt* page, sqlite3_stmt* count, int rows, QTableWidget& table, QLineEdit& shown) {
  const QSignalBlocker quiet(&table);
  table.setCurrentCell(-1, -1);
  table.setRowCount(0);
  sqlite3_reset(page);
  sqlite3_bind_int(page, 1, rows);
  int row = 0;
  while (sqlite3_step(page) == SQLITE_ROW) {
    table.setRowCount(row + 1);
    for (int c = 0; c < Columns; ++c) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(page, c));
      table.setItem(row, c, new QTableWidgetItem(QString::fromUtf8(t ? t : "").trimmed()));
    }
    ++row;
  }
  sqlite3_reset(count);
  shown.setText(QString::number(sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0));
  if (row > 0) table.setCurrentCell(0, 0);
}

// What either side left to do is done before the other's clock runs.
void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

// The two sides' timed steps, as functions of their own, so an instruction count can take each
// alone (valgrind --tool=callgrind --toggle-collect='*clickAndPaint*' or '*rawAndPaint*').
struct WindowSide {
  QTableView* list = nullptr;
  QLineEdit* count = nullptr;
};

[[gnu::noinline]] double clickAndPaint(const WindowSide& side, QRadioButton* button) {
  settle();
  const auto t0 = std::chrono::steady_clock::now();
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  side.list->repaint();
  side.count->repaint();
  return since(t0);
}

// The same for "Own", kept apart so that it stays out of the reload's instruction count (its
// paints in the other order, so that the compiler cannot fold the two into one).
[[gnu::noinline]] double ownClickAndPaint(const WindowSide& side, QRadioButton* button) {
  settle();
  const auto t0 = std::chrono::steady_clock::now();
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  side.count->repaint();
  side.list->repaint();
  return since(t0);
}

[[gnu::noinline]] double rawAndPaint(sqlite3_stmt* page, sqlite3_stmt* count, int rows, QTableWidget& table, QLineEdit& shown) {
  settle();
  const auto t0 = std::chrono::steady_clock::now();
  rawReload(page, count, rows, table, shown);
  // What painting the plain table needs and nothing more: its rows laid out, then painted.  No
  // event processing: in this process it would run the real window's work too.
  table.doItemsLayout();
  table.repaint();
  shown.repaint();
  return since(t0);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 15;
  int words = Words;
  QString grabFile;
  for (int i = 1; i < argc; ++i) {
    const QByteArray a = argv[i];
    if (a == "--grab" && i + 1 < argc) grabFile = QString::fromLocal8Bit(argv[++i]);
    else if (a == "--words" && i + 1 < argc) words = std::max(0, std::atoi(argv[++i]));
    else runs = std::max(1, std::atoi(argv[i]));
  }
  QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lexo-bench-XXXXXX")
                                                             : QDir::tempPath() + QStringLiteral("/lexo-bench-XXXXXX"));
  if (!dir.isValid()) return fail("no temporary folder");
  const QString root = dir.path();
  // The learner's program on a demo tree, logged on, the languages chosen.
  if (!bench::beginDemoSession(root)) return fail("the demo tree could not be made");
  Context& ctx = Context::mainContext();
  GLO.HeadNumber = 1;
  GLO.F_LexoOwn = lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);

  // The learner's own words, of every source, beside the demo's.
  auto& d = dict(ctx);
  d.Relate.Lexo_Own.Open();
  auto& own = d.Access.Lexo_Own;
  own.beginTransaction();
  const char* const sources[] = {"O", "D", "F", "T", "U"};
  for (int i = 0; i < words; ++i) {
    own.primeRecord();
    d.VMEIN.ExerciseNO = i % 250 + 1;
    d.VMEIN.HEADERNO = i % 40 + 1;
    d.VMEIN.Sentence1 = QStringLiteral("home word %1").arg(i, 5, 10, QLatin1Char('0'));
    d.VMEIN.Sentence2 = QStringLiteral("Lernwort %1").arg(i, 5, 10, QLatin1Char('0'));
    d.VMEIN.WORDTYPE = "NOU";
    d.VMEIN.Filter = sources[i % 5];
    d.VMEIN.FROM = "own";
    d.VMEIN.LANA = "2";
    d.VMEIN.LANB = "1";
    d.VMEIN.IMAGENAME = QStringLiteral("pic%1").arg(i);
    own.tryInsertDirect();
  }
  own.commit();
  const std::int64_t records = own.records();
  d.Relate.Lexo_Own.Close();

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(qPrintable(paths::resolve(GLO.F_LexoOwn.str()).localPath), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    return fail("the raw side cannot open the file");
  sqlite3_stmt* page = nullptr;
  sqlite3_stmt* count = nullptr;
  // The list's first order is by the word's number, ties in file order: the key's index serves it.
  if (sqlite3_prepare_v2(db,
                         "SELECT ExerciseNO,Sentence1,Sentence2,WORDTYPE,DICTNUMBER,Filter,\"FROM\",DIRECT,LANA,LANB,"
                         "IMAGE,HEADERNO,IMAGENAME FROM records ORDER BY ExerciseNO,rid LIMIT ?",
                         -1, &page, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM records", -1, &count, nullptr) != SQLITE_OK)
    return fail(sqlite3_errmsg(db));

  // The real window, as the lesson menu starts it.
  if (!procedures::start(QLatin1String(vocabulary::My_Own_Vocab::Procedure))) return fail("the window did not start");
  QWidget* w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->objectName() == QLatin1String(vocabulary::My_Own_Vocab::Procedure)) w = top;
  if (!w || !QTest::qWaitForWindowExposed(w)) return fail("the window is not on screen");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  if (!grabFile.isEmpty() && !w->grab().save(grabFile)) return fail("the window's grab could not be saved");
  auto* all = w->findChild<QRadioButton*>(QStringLiteral("LexoFilter:A"));
  auto* ownOnly = w->findChild<QRadioButton*>(QStringLiteral("LexoFilter:O"));
  auto* list = w->findChild<QTableView*>(QStringLiteral("BrowseLexo"));
  auto* shownCount = w->findChild<QLineEdit*>(QStringLiteral("CountRecords"));
  if (!all || !ownOnly || !list || !shownCount) return fail("the window's controls were not found");

  // The bare side: a window of its own with the list's size and a line edit for the count.
  QWidget plainWindow;
  auto* plainLayout = new QVBoxLayout(&plainWindow);
  auto* plainCount = new QLineEdit(&plainWindow);
  plainCount->setReadOnly(true);
  auto* plain = new QTableWidget(0, Columns, &plainWindow);
  plain->verticalHeader()->hide();
  plain->setEditTriggers(QAbstractItemView::NoEditTriggers);
  plain->setSelectionBehavior(QAbstractItemView::SelectRows);
  plainLayout->addWidget(plainCount);
  plainLayout->addWidget(plain);
  plainWindow.show();
  if (!QTest::qWaitForWindowExposed(&plainWindow)) return fail("the bare table is not on screen");

  const WindowSide side{list, shownCount};
  auto click = [&](QRadioButton* button) { return clickAndPaint(side, button); };
  auto pressRaw = [&](int rows) { return rawAndPaint(page, count, rows, *plain, *plainCount); };
  // One click of each before the clock runs (through the untimed step, so that an instruction
  // count of the timed ones leaves the first paint out); then the bare table holds what the list
  // holds.
  ownClickAndPaint(side, all);
  const int held = list->model()->rowCount();
  const int rawRows = std::min(held, BrowseList::WindowPageRows);
  if (shownCount->text().toLongLong() != records) return fail("the window's count is not the file's");
  plainWindow.resize(list->size().width(), list->size().height() + plainCount->height());
  QApplication::processEvents();
  rawReload(page, count, rawRows, *plain, *plainCount);
  settle();
  if (plainCount->text() != shownCount->text() || plain->rowCount() != rawRows) return fail("the two sides show different things");

  std::vector<double> layerMs, rawMs, ownMs;
  for (int run = 0; run < runs; ++run) {
    const bool layerFirst = run % 2 == 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == layerFirst;
      (layer ? layerMs : rawMs).push_back(layer ? click(all) : pressRaw(rawRows));
    }
    ownMs.push_back(ownClickAndPaint(side, ownOnly));
  }
  if (shownCount->text().toInt() == 0) return fail("the window lost its words");
  sqlite3_finalize(page);
  sqlite3_finalize(count);
  sqlite3_close(db);
  w->close();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  procedures::endAll();
  closeIniManager();

  const double l = median(layerMs), r = median(rawMs);
  std::printf("  %lld own words, %d rows in the list after the click, %d read by hand\n", static_cast<long long>(records), held,
              rawRows);
  std::printf("  window %.2f ms, raw %.2f ms per reload; \"Own\" clicked (the words of one source counted): %.2f ms\n", l, r,
              median(ownMs));
  std::printf("own-vocab-reload-%d: layer/raw = %.2f (goal %.1f)\n", words, l / r, Goal);
  return 0;
}
