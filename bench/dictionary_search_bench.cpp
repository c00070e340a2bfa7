// Speed of the dictionary search in a dictionary of 200,000 entries with its index: a word with
// dictionary entries, a word found in the index only and a word found nowhere, through
// DictionarySearch against hand-written SQLite doing the same work.
//
// What must stay true: both sides return the same rows in the same order.  The raw side runs
// one indexed query on the index file (the typed word's folded key, first line) and, when a line
// is found, one indexed query on the dictionary (the core word's folded key, the exact word, in
// file order) reading the columns of the three languages the rows show.  Layer and raw runs
// alternate run by run; medians are compared, and the layer's median must stay under 16 ms.
//
//   dictionary_search_bench [RUNS]      (default 9)
//   DICTIONARY_SEARCH_BENCH_TREE=DIR     keeps the written tree in DIR for the next run
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "tools/demo/DemoCourse.h"
#include "tools/demo/DemoTree.h"
#include "common/DictionarySearch.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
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

constexpr int Entries = 200000;
constexpr int SearchesPerRun = 50;
constexpr double Goal = 1.5;
constexpr double AbsoluteGoalMs = 16.0;

struct Search {
  const char* name;
  const char* word;
  int language;  // the searched language; the other is 1 or 2, the third 3
};

const Search searches[] = {{"found", "Bank", 1}, {"index-only", "unicorn", 2}, {"nowhere", "dragon", 2}};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

class Raw {
 public:
  ~Raw() {
    sqlite3_finalize(index_);
    for (sqlite3_stmt* s : entries_) sqlite3_finalize(s);
    sqlite3_close(indexDb_);
    sqlite3_close(dicDb_);
  }
  bool open(const QString& indexFile, const QString& dicFile) {
    return sqlite3_open_v2(indexFile.toUtf8().constData(), &indexDb_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
           sqlite3_open_v2(dicFile.toUtf8().constData(), &dicDb_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  }
  // The rows' words in column A, as the layer gives them.
  std::vector<std::string> run(const Search& s) {
    std::vector<std::string> rows;
    const int n = s.language, b = n == 1 ? 2 : 1, c = 3;
    sqlite3_stmt*& idx = index_;
    if (!idx || indexLanguage_ != n) {
      sqlite3_finalize(idx);
      const std::string sql = "SELECT COREWORD" + std::to_string(n) + ",WORD" + std::to_string(n) + ",WORD" + std::to_string(b) +
                              ",WORDTYPE,IMAGENAME FROM records WHERE f_WORD" + std::to_string(n) + "=?1 AND NOT (f_WORD" +
                              std::to_string(n) + "='') ORDER BY f_WORD" + std::to_string(n) + ",rid LIMIT 1";
      sqlite3_prepare_v2(indexDb_, sql.c_str(), -1, &idx, nullptr);
      indexLanguage_ = n;
    }
    const QByteArray key = text::folded(QString::fromUtf8(s.word)).toUtf8();
    sqlite3_bind_text(idx, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(idx) != SQLITE_ROW) {
      sqlite3_reset(idx);
      return rows;
    }
    const std::string core = reinterpret_cast<const char*>(sqlite3_column_text(idx, 0));
    const std::string indexWord = reinterpret_cast<const char*>(sqlite3_column_text(idx, 1));
    sqlite3_reset(idx);
    sqlite3_stmt*& dic = entries_[size_t(n)];
    if (!dic) {
      std::string columns = "WORDNO,WORDTYPE,IMAGENAME,IMAGENAMEX,ISALIVE";
      for (int l : {n, b, c})
        for (const char* f : {"LANG", "WORDTYPE", "WORDTYPEX", "GRAMMARBRACKET", "INFO", "SYNONYMS"})
          columns += std::string(",") + f + std::to_string(l);
      for (int l : {n, b, c})
        for (const char* f : {"A", "B", "C", "D"}) columns += ",GRAMMAR" + std::to_string(l) + f;
      const std::string sql = "SELECT " + columns + " FROM records WHERE f_LANG" + std::to_string(n) + "=?1 AND NOT (f_LANG" +
                              std::to_string(n) + "='') AND LANG" + std::to_string(n) + "=?2 ORDER BY rid";
      sqlite3_prepare_v2(dicDb_, sql.c_str(), -1, &dic, nullptr);
    }
    const QByteArray coreKey = text::folded(QString::fromStdString(core)).toUtf8();
    sqlite3_bind_text(dic, 1, coreKey.constData(), int(coreKey.size()), SQLITE_STATIC);
    sqlite3_bind_text(dic, 2, core.c_str(), int(core.size()), SQLITE_STATIC);
    while (sqlite3_step(dic) == SQLITE_ROW) {
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(dic, 5)));
      if (sqlite3_column_int(dic, 4) == 1) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(dic, 24)));
    }
    sqlite3_reset(dic);
    if (rows.empty()) rows.push_back(indexWord);
    return rows;
  }

 private:
  sqlite3* indexDb_ = nullptr;
  sqlite3* dicDb_ = nullptr;
  sqlite3_stmt* index_ = nullptr;
  int indexLanguage_ = 0;
  std::vector<sqlite3_stmt*> entries_ = std::vector<sqlite3_stmt*>(9, nullptr);
};

std::vector<std::string> layerRun(common::DictionarySearch& search, const Search& s) {
  const QString a = QString::number(s.language), b = s.language == 1 ? QStringLiteral("2") : QStringLiteral("1");
  const common::DictionarySearchResult r = search.run({QString::fromUtf8(s.word), a, b, QStringLiteral("3")});
  std::vector<std::string> rows;
  for (const auto& row : r.rows) rows.push_back(row.column[0].word.toStdString());
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // no window is shown
  QGuiApplication app(argc, argv);  // the demo tree draws its pictures with fonts
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  QTemporaryDir temporary(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lexo-bench-XXXXXX")
                                                                   : QDir::tempPath() + QStringLiteral("/lexo-bench-XXXXXX"));
  // DICTIONARY_SEARCH_BENCH_TREE names a folder that keeps the tree between runs (written once).
  const QString kept = qEnvironmentVariable("DICTIONARY_SEARCH_BENCH_TREE");
  struct {
    QString path() const { return folder; }
    QString folder;
  } dir{kept.isEmpty() ? temporary.path() : kept};
  if (kept.isEmpty() || !QFile::exists(dir.path() + QStringLiteral("/ZVQ_Main/LexoMain/TestDic.tps"))) {
    demo::CourseOptions options;
    options.sounds = false;
    options.dictionaryEntries = Entries;
    QString error;
    std::printf("writing a demo tree with a dictionary of %d entries...\n", Entries);
    if (!demo::createDemoTree(dir.path(), options, &error)) {
      std::fprintf(stderr, "dictionary_search_bench: %s\n", qPrintable(error));
      return 1;
    }
  }
  registerTables();
  Context& ctx = Context::mainContext();
  DctInit(ctx);
  paths::setDriveFolder(QLatin1Char('C'), dir.path());
  GLO.F_DictioIndex = "C:\\ZVQ_Main\\LexoMain\\DicIndx.tps";
  GLO.F_DictionaryA = "C:\\ZVQ_Main\\LexoMain\\TestDic.tps";
  auto& d = dict(ctx);
  // The window holds both tables open while it lives.
  d.Relate.DictioIndex.Open();
  d.Relate.DictionaryA.Open();
  common::DictionarySearch search(d);
  Raw raw;
  if (!raw.open(paths::resolve(GLO.F_DictioIndex.str()).localPath, paths::resolve(GLO.F_DictionaryA.str()).localPath)) {
    std::fprintf(stderr, "dictionary_search_bench: the raw side cannot open the files\n");
    return 1;
  }
  int failures = 0;
  for (const Search& s : searches) {
    const auto layerRows = layerRun(search, s), rawRows = raw.run(s);
    std::printf("%s (\"%s\"): %zu rows\n", s.name, s.word, layerRows.size());
    if (layerRows != rawRows && !(layerRows.empty() && rawRows.empty())) {
      std::fprintf(stderr, "dictionary_search_bench: %s: the two sides give different rows\n", s.name);
      ++failures;
    }
    std::vector<double> layerMs, rawMs;
    for (int run = 0; run < runs; ++run) {
      auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < SearchesPerRun; ++i) layerRun(search, s);
      auto t1 = std::chrono::steady_clock::now();
      for (int i = 0; i < SearchesPerRun; ++i) raw.run(s);
      auto t2 = std::chrono::steady_clock::now();
      layerMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / SearchesPerRun);
      rawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() / SearchesPerRun);
    }
    const double l = median(layerMs), r = median(rawMs);
    std::printf("  layer %.3f ms, raw %.3f ms per search (absolute goal %.0f ms)\n", l, r, AbsoluteGoalMs);
    std::printf("search-%s: layer/raw = %.2f (goal %.1f)\n", s.name, l / r, Goal);
  }
  d.Relate.DictionaryA.Close();
  d.Relate.DictioIndex.Close();
  return failures == 0 ? 0 : 1;
}
