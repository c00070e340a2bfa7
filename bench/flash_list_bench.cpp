// Speed of the flash cards' word list: 500 words of one lesson through the media filter of
// "Random Show" (both texts, the picture and both sounds listed), "Build && View" pressed on the
// real window (offscreen, on a demo tree) until the list is painted, against a bare directory
// listing plus a raw read of the same table, its rows put into a plain Qt table of the same size
// and painted.
//
// What must stay true, so that no figure flatters the layer: both sides list the same folder once,
// read every row of the same file in file order, take the same columns (the eight languages, the
// picture name, type, numbers, the learn and home notes and examples), keep the same words (both
// texts, picture and both sounds listed, letter case ignored, a learn word once), sort the shown
// list by the learn word, put the two words of each row into a two-column table and paint it; the
// raw side uses one statement, a hash set and a QTableWidget made by hand, as a careful programmer
// would.  The window side is timed from the click to the list painted (the click's own handling,
// the counters and the first row's notes included).  Runs alternate; medians are compared, and
// the window's median must stay under a frame (16 ms).  The list built without a window is shown
// too, for reading the figures.
//
//   flash_list_bench [RUNS]      (default 15)
#include "DemoSession.h"
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoTree.h"
#include "vocabulary/FlashCardsViewLexo.h"
#include "vocabulary/FlashPractice.h"
#include "vocabulary/VocabularyProcedures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace lexo;
using namespace lexo::dictionary;

constexpr int Words = 500;
constexpr int Lesson = 57;  // a lesson of its own on the demo tree
constexpr double Goal = 1.5;
constexpr double FrameMs = 16.0;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

QString german(int i) { return QStringLiteral("Wort %1").arg(i); }
QString english(int i) { return QStringLiteral("word %1").arg(i); }

bool touch(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly);
}

struct RawEntry {
  std::string column[8];
  std::string picture, type;
  int number = 0, lesson = 0, select = 0;
};
struct RawRow {
  std::string learn, home, learnNote, homeNote, learnExample, homeExample;
  std::string learnSound, pictureFile;  // the shown row's sound and picture paths
};

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The bare side: the folder listed once with QDir, one statement over the file, the same filter.
size_t rawBuild(sqlite3_stmt* read, const QString& folder, std::vector<RawEntry>& entries, std::vector<RawRow>& rows) {
  entries.clear();
  rows.clear();
  QSet<QString> listed;
  const QDir dir(folder);
  // The three patterns are plain endings: compared by hand rather than through wildcards.
  for (const QString& name : dir.entryList(QDir::Files, QDir::NoSort))
    if (name.endsWith(QLatin1String("2.wav"), Qt::CaseInsensitive) || name.endsWith(QLatin1String("1.wav"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".JPG"), Qt::CaseInsensitive))
      listed.insert(name.toLower());
  QSet<QString> learnWords;
  sqlite3_reset(read);
  auto text = [read](int c) {
    const unsigned char* t = sqlite3_column_text(read, c);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  while (sqlite3_step(read) == SQLITE_ROW) {
    if (sqlite3_column_int(read, 1) != Lesson) continue;
    RawEntry e;
    for (int l = 0; l < 8; ++l) e.column[l] = text(6 + l);
    const std::string& learn = e.column[0];
    const std::string& home = e.column[1];
    if (learn.empty() || home.empty()) continue;
    const std::string image = text(5);
    if (image.empty() || !listed.contains(QString::fromStdString(lower(image + ".JPG")))) continue;
    if (!listed.contains(QString::fromStdString(lower(learn + "1.wav")))) continue;
    if (!listed.contains(QString::fromStdString(lower(home + "2.wav")))) continue;
    const QString key = QString::fromStdString(learn);
    if (learnWords.contains(key)) continue;
    learnWords.insert(key);
    e.number = sqlite3_column_int(read, 0);
    e.lesson = sqlite3_column_int(read, 1);
    e.type = text(3);
    e.select = sqlite3_column_int(read, 4);
    e.picture = ":\\ZVQ_Main\\LexoPhrase\\" + image + ".jpg";
    rows.push_back({learn, home, text(14), text(15), text(16), text(17), "C:\\ZVQ_Main\\LexoPhrase\\" + learn + "1.wav",
                    "C" + e.picture});
    entries.push_back(std::move(e));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const RawRow& a, const RawRow& b) { return a.learn < b.learn; });
  return entries.size();
}

// The bare side's list: the rows' two words in a plain two-column table, the first row current.
void rawFill(QTableWidget& table, const std::vector<RawRow>& rows) {
  // Quiet while the rows change, and no current cell to follow them.
  const QSignalBlocker quiet(&table);
  table.setCurrentCell(-1, -1);
  table.setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    table.setItem(i, 0, new QTableWidgetItem(QString::fromStdString(rows[size_t(i)].learn)));
    table.setItem(i, 1, new QTableWidgetItem(QString::fromStdString(rows[size_t(i)].home)));
  }
  if (!rows.empty()) table.setCurrentCell(0, 0);
}

double since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

int fail(const char* why) {
  std::fprintf(stderr, "flash_list_bench: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lexo-bench-XXXXXX")
                                                             : QDir::tempPath() + QStringLiteral("/lexo-bench-XXXXXX"));
  if (!dir.isValid()) return fail("no temporary folder");
  const QString root = dir.path();
  // The learner's program on a demo tree, logged on, the book and the lesson chosen.
  if (!bench::beginDemoSession(root)) return fail("the demo tree could not be made");
  Context& ctx = Context::mainContext();
  GLO.BookIs = "Demo Book";
  GLO.F_ExerciseMasterHeader = exerciseHeaderFileName();
  GLO.HeadNumber = std::int16_t(Lesson);
  GLO.F_PhraseFile = wordListFileName(WordListFile::LessonPhrases, Lesson);
  GLO.F_VocabFile = wordListFileName(WordListFile::PictureVocabulary);
  GLO.F_LexoOwn = lexoOwnFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
  GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile;

  // The lesson's words (and another lesson's, which both sides skip), and their media.
  auto& d = dict(ctx);
  QFile::remove(paths::resolve(GLO.F_PhraseFile.str()).localPath);
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.beginTransaction();
  const QString phrases =
      paths::resolve(GLO.UserDir.clipped().prepend(QLatin1Char('C')) + QStringLiteral("\\LexoPhrase")).localPath + QLatin1Char('/');
  QDir().mkpath(phrases);
  for (int i = 1; i <= Words + 100; ++i) {
    d.Access.Lexo_Unlimited.primeRecord();
    d.VOU.VOCABNO = (i - 1) % 250 + 1;
    d.VOU.HeaderNO = i <= Words ? Lesson : Lesson + 1;
    d.VOU.StoryDiaLexo = "D";
    d.VOU.WORDTYPE = "NOU";
    d.VOU.SENTENCE1 = german(i);
    d.VOU.SENTENCE2 = english(i);
    d.VOU.SENTENCE3 = QStringLiteral("mot %1").arg(i);
    d.VOU.WHATABOUT1 = QStringLiteral("Lektion: Nomen");
    d.VOU.WHATABOUT2 = QStringLiteral("Lesson: noun");
    d.VOU.BubbleExample1 = QStringLiteral("Ein Satz mit dem Wort %1.").arg(i);
    d.VOU.BubbleExample2 = QStringLiteral("A sentence with word %1.").arg(i);
    d.VOU.IMAGENAME = QStringLiteral("pic%1").arg(i);
    d.VOU.SELECT = 1;
    d.Access.Lexo_Unlimited.tryInsertDirect();
    // One word in ten lacks its picture, one in ten its home sound.
    if (i % 10 != 3) touch(phrases + QStringLiteral("pic%1.jpg").arg(i));
    touch(phrases + german(i) + QStringLiteral("1.wav"));
    if (i % 10 != 7) touch(phrases + english(i) + QStringLiteral("2.wav"));
  }
  d.Access.Lexo_Unlimited.commit();
  d.Relate.Lexo_Unlimited.Close();

  vocabulary::BuildSettings s;
  s.source = "A";
  s.view = GLO.LexoView.clipped();
  s.style = 7;
  s.learn = "1";
  s.home = "2";
  s.lesson = Lesson;
  s.userDir = ":\\ZVQ_Main";
  s.drive = GLO.D_DataPath.clipped();
  s.phraseFile = GLO.F_PhraseFile.str();

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(qPrintable(paths::resolve(GLO.F_PhraseFile.str()).localPath), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK)
    return fail("the raw side cannot open the file");
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT VOCABNO,HeaderNO,StoryDiaLexo,WORDTYPE,\"SELECT\",IMAGENAME,SENTENCE1,SENTENCE2,SENTENCE3,"
                     "SENTENCE4,SENTENCE5,SENTENCE6,SENTENCE7,SENTENCE8,WHATABOUT1,WHATABOUT2,BubbleExample1,"
                     "BubbleExample2 FROM records ORDER BY rid",
                     -1, &read, nullptr);
  std::vector<RawEntry> entries;
  std::vector<RawRow> rows;
  const size_t layerWords = vocabulary::buildPracticeList(ctx, vocabulary::Exercise::FlashCards, s).practice.size();
  const size_t rawWords = rawBuild(read, phrases, entries, rows);
  std::printf("words kept: layer %zu, raw %zu of %d\n", layerWords, rawWords, Words);
  if (layerWords != rawWords || rawWords == 0) return fail("the two sides keep different words");

  // The real window, as the lesson menu starts it, "Random Show" chosen with the mouse.
  if (!procedures::start(QLatin1String(vocabulary::FlashCardsViewLexo::Procedure))) return fail("the flash cards did not start");
  QWidget* w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->findChild<QPushButton*>(QStringLiteral("PLAYGAMEMAKE"))) w = top;
  if (!w || !QTest::qWaitForWindowExposed(w)) return fail("the flash cards' window is not on screen");
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  auto* random = w->findChild<QRadioButton*>(QStringLiteral("PLAYOPTION=7"));
  auto* make = w->findChild<QPushButton*>(QStringLiteral("PLAYGAMEMAKE"));
  if (!random || !make) return fail("the window's controls were not found");
  // The word list is made by the first build that finds words: it is looked up after that one.
  QTableWidget* list = nullptr;
  QTest::mouseClick(random, Qt::LeftButton);
  QApplication::processEvents();

  // The bare side's table: a window of its own, the list's size.
  QWidget plainWindow;
  QTableWidget plain(&plainWindow);
  plain.setColumnCount(2);
  plain.setHorizontalHeaderLabels({QStringLiteral("Learn Language"), QStringLiteral("Home Language")});
  plain.verticalHeader()->hide();
  plain.setEditTriggers(QAbstractItemView::NoEditTriggers);
  plain.setSelectionBehavior(QAbstractItemView::SelectRows);
  plainWindow.show();
  if (!QTest::qWaitForWindowExposed(&plainWindow)) return fail("the bare table is not on screen");

  auto pressWindow = [&] {
    QApplication::processEvents();
    const auto t0 = std::chrono::steady_clock::now();
    QTest::mouseClick(make, Qt::LeftButton);
    QApplication::processEvents();
    if (!list) list = w->findChild<QTableWidget*>(QStringLiteral("LIST1"));
    if (list) list->repaint();
    return since(t0);
  };
  auto pressRaw = [&] {
    QApplication::processEvents();
    const auto t0 = std::chrono::steady_clock::now();
    rawBuild(read, phrases, entries, rows);
    rawFill(plain, rows);
    QApplication::processEvents();
    plain.repaint();
    return since(t0);
  };
  // One press of each before the clock runs; then the table matches the list shown.
  pressWindow();
  if (!list) return fail("the window's list was not made");
  if (list->rowCount() != int(layerWords) || !list->isVisible()) return fail("the window's list was not shown filled");
  plainWindow.resize(list->size());
  plain.resize(list->size());
  QApplication::processEvents();
  pressRaw();

  std::vector<double> layerMs, rawMs, aloneMs;
  for (int run = 0; run < runs; ++run) {
    const bool layerFirst = run % 2 == 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == layerFirst;
      (layer ? layerMs : rawMs).push_back(layer ? pressWindow() : pressRaw());
    }
    const auto t0 = std::chrono::steady_clock::now();
    vocabulary::buildPracticeList(ctx, vocabulary::Exercise::FlashCards, s);
    aloneMs.push_back(since(t0));
  }
  if (list->rowCount() != int(layerWords)) return fail("the window's list lost its words");
  sqlite3_finalize(read);
  sqlite3_close(db);
  w->close();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  procedures::endAll();
  closeIniManager();

  const double l = median(layerMs), r = median(rawMs);
  std::printf("  the list built without a window: %.2f ms\n", median(aloneMs));
  std::printf("  window %.2f ms, raw %.2f ms per list of %d words, painted (absolute goal %.0f ms: %s)\n", l, r, Words,
              FrameMs, l < FrameMs ? "met" : "MISSED");
  std::printf("flash-list-500: layer/raw = %.2f (goal %.1f)\n", l / r, Goal);
  return 0;
}
