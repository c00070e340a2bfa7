// Speed of building a flash-card round's word list: 500 words of one lesson through the media
// filter of "Random Show" (both texts, the picture and both sounds listed), with the folders'
// directory listing, against a bare directory listing plus a raw read of the same table.
//
// What must stay true, so that no figure flatters the layer: both sides list the same three
// patterns of the same folders, read every row of the same file in file order, take the same
// columns (the eight languages, the picture name, type, numbers, the learn and home notes and
// examples), keep the same words (both texts, picture and both sounds listed, letter case
// ignored, a learn word once) and sort the shown list by the learn word; the raw side uses one
// statement and a hash set, as a careful programmer would.  Runs alternate; medians are
// compared, and the layer's median must stay under a frame (16 ms).
//
//   flash_list_bench [RUNS]      (default 15)
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "vocabulary/FlashPractice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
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
constexpr int Lesson = 5;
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

// The bare side: the listing with QDir, one statement over the file, the same filter.
size_t rawBuild(sqlite3_stmt* read, const QString& folder, std::vector<RawEntry>& entries, std::vector<RawRow>& rows) {
  entries.clear();
  rows.clear();
  QSet<QString> listed;
  const QDir dir(folder);
  for (const char* pattern : {"*2.wav", "*1.wav", "*.JPG"})
    for (const QString& name : dir.entryList({QLatin1String(pattern)}, QDir::Files)) listed.insert(name.toLower());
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lexo-bench-XXXXXX")
                                                             : QDir::tempPath() + QStringLiteral("/lexo-bench-XXXXXX"));
  for (const char* folder : {"ZVQ_Main/LexoMain", "ZVQ_Main/LexoPhrase"}) QDir(dir.path()).mkpath(QLatin1String(folder));
  paths::setDriveFolder(QLatin1Char('C'), dir.path());
  registerTables();
  Context& ctx = Context::mainContext();
  DctInit(ctx);
  GLO.D_DataPath = "C";
  GLO.UserDir = ":\\ZVQ_Main";
  GLO.F_PhraseFile = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA%1.tps").arg(Lesson);
  GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile;

  // The lesson's words (and another lesson's, which both sides skip), and their media.
  auto& d = dict(ctx);
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.beginTransaction();
  const QString phrases = dir.path() + QStringLiteral("/ZVQ_Main/LexoPhrase/");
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
  s.view = "P";
  s.style = 7;
  s.learn = "1";
  s.home = "2";
  s.lesson = Lesson;
  s.userDir = ":\\ZVQ_Main";
  s.drive = "C";
  s.phraseFile = GLO.F_PhraseFile.str();

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(qPrintable(paths::resolve(GLO.F_PhraseFile.str()).localPath), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    std::fprintf(stderr, "flash_list_bench: the raw side cannot open the file\n");
    return 1;
  }
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT VOCABNO,HeaderNO,StoryDiaLexo,WORDTYPE,\"SELECT\",IMAGENAME,SENTENCE1,SENTENCE2,SENTENCE3,"
                     "SENTENCE4,SENTENCE5,SENTENCE6,SENTENCE7,SENTENCE8,WHATABOUT1,WHATABOUT2,BubbleExample1,"
                     "BubbleExample2 FROM records ORDER BY rid",
                     -1, &read, nullptr);
  const QString folder = phrases;
  std::vector<RawEntry> entries;
  std::vector<RawRow> rows;
  const size_t layerWords = vocabulary::buildPracticeList(ctx, vocabulary::Exercise::FlashCards, s).practice.size();
  const size_t rawWords = rawBuild(read, folder, entries, rows);
  std::printf("words kept: layer %zu, raw %zu of %d\n", layerWords, rawWords, Words);
  if (layerWords != rawWords) {
    std::fprintf(stderr, "flash_list_bench: the two sides keep different words\n");
    return 1;
  }
  std::vector<double> layerMs, rawMs;
  for (int run = 0; run < runs; ++run) {
    const bool layerFirst = run % 2 == 0;
    for (int side = 0; side < 2; ++side) {
      const bool layer = (side == 0) == layerFirst;
      const auto t0 = std::chrono::steady_clock::now();
      if (layer) vocabulary::buildPracticeList(ctx, vocabulary::Exercise::FlashCards, s);
      else rawBuild(read, folder, entries, rows);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      (layer ? layerMs : rawMs).push_back(ms);
    }
  }
  sqlite3_finalize(read);
  sqlite3_close(db);
  const double l = median(layerMs), r = median(rawMs);
  std::printf("  layer %.2f ms, raw %.2f ms per list of %d words (absolute goal %.0f ms: %s)\n", l, r, Words, FrameMs,
              l < FrameMs ? "met" : "MISSED");
  std::printf("flash-list-500: layer/raw = %.2f (goal %.1f)\n", l / r, Goal);
  return 0;
}
