// Speed of the dictionary search in a dictionary of 200,000 entries with its index: a word with
// dictionary entries, a word found in the index only and a word found nowhere, through
// DictionarySearch against hand-written SQLite doing the same work.
//
// What must stay true: both sides return the same rows in the same order, as the same row values
// (every column the result rows show, the alternative row of an entry with ISALIVE 1, the
// index-only row).  The raw side runs one indexed query on the index file (the typed word's
// folded key, first line) and, when a line is found, one indexed query on the dictionary (the
// core word's folded key, the exact word, in file order) reading the columns of the three
// languages the rows show; its statements are prepared once and reused.  Both sides' query
// plans are printed.  Layer and raw runs alternate run by run (the first side changing); medians
// are compared, and the layer's median must stay under 16 ms.
//
//   dictionary_search_bench [RUNS [PAIR]]   (default 9 runs; PAIR: found, index-only or nowhere only)
//   DICTIONARY_SEARCH_BENCH_TREE=DIR     keeps the written tree in DIR for the next run
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/StoredTable.h"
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
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <set>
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

// Prints the query plan of a statement once, under the side that prepared it.
std::set<std::string> printedPlans;
void printPlan(const char* side, sqlite3* db, const char* sql) {
  const std::string text(sql);
  if (text.rfind("SELECT", 0) != 0) return;
  // The long column lists say nothing about the plan.
  const size_t from = text.find(" FROM ");
  const std::string shown = from != std::string::npos && from > 60 ? "SELECT <columns>" + text.substr(from) : text;
  if (!printedPlans.insert(std::string(side) + shown).second) return;
  std::printf("  %-5s %s\n", side, shown.c_str());
  sqlite3_stmt* plan = nullptr;
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + text).c_str(), -1, &plan, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(plan) == SQLITE_ROW)
    std::printf("          plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
  sqlite3_finalize(plan);
}

// Hand-written SQLite giving the rows the search gives: the index line of the typed word, then
// the entries of its core word in file order with every column the rows show, made into the
// same row values (the window shows QStrings).  Statements are prepared once per language
// combination and reused; the connections are opened without a mutex, as the tables' are.  (One
// statement joining the attached index to the dictionary was tried: slower, as its order needs
// a sort.)
class Raw {
 public:
  ~Raw() {
    for (sqlite3_stmt* s : index_) sqlite3_finalize(s);
    for (sqlite3_stmt* s : entries_) sqlite3_finalize(s);
    sqlite3_close(indexDb_);
    sqlite3_close(dicDb_);
  }
  bool open(const QString& indexFile, const QString& dicFile) {
    return sqlite3_open_v2(indexFile.toUtf8().constData(), &indexDb_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
           sqlite3_open_v2(dicFile.toUtf8().constData(), &dicDb_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
  }

  std::vector<common::DictionaryRow> run(const Search& s) {
    std::vector<common::DictionaryRow> rows;
    const int n = s.language, b = n == 1 ? 2 : 1, c = 3;
    sqlite3_stmt* idx = indexStatement(n, b);
    const QByteArray key = text::folded(QString::fromUtf8(s.word)).toUtf8();
    sqlite3_bind_text(idx, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(idx) != SQLITE_ROW) {
      sqlite3_reset(idx);
      return rows;
    }
    // COREWORDn, WORDn, WORDTYPEn, WORDTYPE, IMAGENAME, WORDb, WORDTYPEb
    const auto* coreText = reinterpret_cast<const char*>(sqlite3_column_text(idx, 0));
    const std::string core(coreText, size_t(sqlite3_column_bytes(idx, 0)));
    if (!core.empty()) {
      sqlite3_stmt* dic = entryStatement(n, b, c);
      const QByteArray coreKey = text::folded(QString::fromStdString(core)).toUtf8();
      sqlite3_bind_text(dic, 1, coreKey.constData(), int(coreKey.size()), SQLITE_STATIC);
      sqlite3_bind_text(dic, 2, core.data(), int(core.size()), SQLITE_STATIC);
      while (sqlite3_step(dic) == SQLITE_ROW) {
        // WORDNO, WORDTYPE, IMAGENAME, IMAGENAMEX, ISALIVE, then per language from column 5 on:
        // LANG, WORDTYPE, WORDTYPEX, GRAMMARBRACKET, INFO, SYNONYMS, GRAMMAR A to D.
        common::DictionaryRow row;
        row.wordType = textAt(dic, 1);
        row.pictureName = textAt(dic, 2);
        row.wordNumber = sqlite3_column_int(dic, 0);
        const int languages[3] = {n, b, c};
        for (int k = 0; k < 3; ++k) {
          const int at = 5 + 10 * k;
          common::DictionaryColumn& col = row.column[size_t(k)];
          col.wordType = QLatin1Char('(') + textAt(dic, at + 1) + QLatin1Char(')');
          col.word = text::truncated(textAt(dic, at), 25);
          col.grammarBracket = textAt(dic, at + 3);
          col.grammar = textAt(dic, at + 6) + QLatin1Char('/') + textAt(dic, at + 7) + QLatin1Char('/') +
                        textAt(dic, at + 8) + QLatin1Char('/') + textAt(dic, at + 9);
          col.info = languages[k] == 7 ? text::clipped(text::truncated(textAt(dic, at + 4), 60)) : textAt(dic, at + 4);
          col.synonyms = textAt(dic, at + 5);
        }
        rows.push_back(row);
        if (sqlite3_column_int(dic, 4) == 1) {
          common::DictionaryRow alt = row;
          for (int k = 0; k < 3; ++k) {
            const int at = 5 + 10 * k;
            common::DictionaryColumn& col = alt.column[size_t(k)];
            col.wordType = QLatin1Char('(') + textAt(dic, at + 2) + QLatin1Char(')');
            col.word = text::truncated(textAt(dic, at + 7), 25);
            col.grammar = textAt(dic, at + 8) + QLatin1Char('/') + col.word + QLatin1Char('/') + textAt(dic, at + 6);
          }
          alt.pictureName = textAt(dic, 3);
          rows.push_back(std::move(alt));
        }
      }
      sqlite3_reset(dic);
    }
    if (rows.empty()) {
      // The index-only row.
      common::DictionaryRow row;
      row.wordType = textAt(idx, 3);
      row.pictureName = textAt(idx, 4);
      row.column[0].wordType = QLatin1Char('(') + textAt(idx, 2) + QLatin1Char(')');
      row.column[0].word = text::truncated(textAt(idx, 1), 25);
      row.column[1].word = text::truncated(textAt(idx, 5), 25);
      row.column[1].wordType = QLatin1Char('(') + textAt(idx, 6) + QLatin1Char(')');
      rows.push_back(std::move(row));
    }
    sqlite3_reset(idx);
    return rows;
  }

 private:
  static QString textAt(sqlite3_stmt* s, int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return QString::fromUtf8(t, sqlite3_column_bytes(s, column));
  }
  static std::string number(int n) { return std::to_string(n); }

  sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "dictionary_search_bench: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    printPlan("raw", db, sql.c_str());
    return s;
  }

  sqlite3_stmt* indexStatement(int n, int b) {
    sqlite3_stmt*& s = index_[size_t(n * 9 + b)];
    if (!s) {
      const std::string w = "f_WORD" + number(n);
      s = prepare(indexDb_, "SELECT COREWORD" + number(n) + ",WORD" + number(n) + ",WORDTYPE" + number(n) +
                                ",WORDTYPE,IMAGENAME,WORD" + number(b) + ",WORDTYPE" + number(b) + " FROM records WHERE " + w +
                                "=?1 AND NOT (" + w + "='') ORDER BY rid LIMIT 1");
    }
    return s;
  }

  sqlite3_stmt* entryStatement(int n, int b, int c) {
    sqlite3_stmt*& s = entries_[size_t((n * 9 + b) * 9 + c)];
    if (!s) {
      std::string columns = "WORDNO,WORDTYPE,IMAGENAME,IMAGENAMEX,ISALIVE";
      for (int l : {n, b, c}) {
        const std::string x = number(l);
        columns += ",LANG" + x + ",WORDTYPE" + x + ",WORDTYPEX" + x + ",GRAMMARBRACKET" + x + (l == 7 ? ",Info7" : ",INFO" + x) +
                   ",SYNONYMS" + x;
        for (const char* f : {"A", "B", "C", "D"}) columns += ",GRAMMAR" + x + f;
      }
      const std::string lang = "LANG" + number(n);
      s = prepare(dicDb_, "SELECT " + columns + " FROM records WHERE f_" + lang + "=?1 AND NOT (f_" + lang + "='') AND " + lang +
                              "=?2 ORDER BY rid");
    }
    return s;
  }

  sqlite3* indexDb_ = nullptr;
  sqlite3* dicDb_ = nullptr;
  std::vector<sqlite3_stmt*> index_ = std::vector<sqlite3_stmt*>(81, nullptr);
  std::vector<sqlite3_stmt*> entries_ = std::vector<sqlite3_stmt*>(729, nullptr);
};

std::vector<common::DictionaryRow> layerRun(common::DictionarySearch& search, const Search& s) {
  const QString a = QString::number(s.language), b = s.language == 1 ? QStringLiteral("2") : QStringLiteral("1");
  return search.run({QString::fromUtf8(s.word), a, b, QStringLiteral("3")}).rows;
}

// The timed runs, apart so that a profile can count them alone (callgrind --toggle-collect).
__attribute__((noinline)) void layerSearches(common::DictionarySearch& search, const Search& s) {
  for (int i = 0; i < SearchesPerRun; ++i) layerRun(search, s);
}
__attribute__((noinline)) void rawSearches(Raw& raw, const Search& s) {
  for (int i = 0; i < SearchesPerRun; ++i) raw.run(s);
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
  tables::StoredTable::statementObserver = [](sqlite3* db, const char* sql) { printPlan("layer", db, sql); };
  Raw raw;
  if (!raw.open(paths::resolve(GLO.F_DictioIndex.str()).localPath, paths::resolve(GLO.F_DictionaryA.str()).localPath)) {
    std::fprintf(stderr, "dictionary_search_bench: the raw side cannot open the files\n");
    return 1;
  }
  const char* only = argc > 2 ? argv[2] : nullptr;  // one pair only (for a profile)
  int failures = 0;
  for (const Search& s : searches) {
    if (only && std::strcmp(only, s.name) != 0) continue;
    const auto layerRows = layerRun(search, s), rawRows = raw.run(s);
    std::printf("%s (\"%s\"): %zu rows\n", s.name, s.word, layerRows.size());
    if (layerRows != rawRows) {
      std::fprintf(stderr, "dictionary_search_bench: %s: the two sides give different rows\n", s.name);
      for (const auto* side : {&layerRows, &rawRows})
        for (const common::DictionaryRow& row : *side) {
          std::fprintf(stderr, "  %s %d %s |", side == &layerRows ? "layer" : "raw  ", row.wordNumber, qPrintable(row.wordType));
          for (const common::DictionaryColumn& col : row.column)
            std::fprintf(stderr, " %s %s [%s] %s {%s} <%s> |", qPrintable(col.word), qPrintable(col.wordType),
                         qPrintable(col.grammarBracket), qPrintable(col.grammar), qPrintable(col.info), qPrintable(col.synonyms));
          std::fprintf(stderr, " %s\n", qPrintable(row.pictureName));
        }
      ++failures;
    }
    std::vector<double> layerMs, rawMs;
    for (int run = 0; run < runs; ++run) {
      // The side that goes first changes run by run.
      for (int side = 0; side < 2; ++side) {
        const bool layerSide = (side == 0) == (run % 2 == 0);
        const auto t0 = std::chrono::steady_clock::now();
        if (layerSide) layerSearches(search, s);
        else rawSearches(raw, s);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / SearchesPerRun;
        (layerSide ? layerMs : rawMs).push_back(ms);
      }
    }
    const double l = median(layerMs), r = median(rawMs);
    std::printf("  layer %.3f ms, raw %.3f ms per search (absolute goal %.0f ms)\n", l, r, AbsoluteGoalMs);
    std::printf("search-%s: layer/raw = %.2f (goal %.1f)\n", s.name, l / r, Goal);
  }
  d.Relate.DictionaryA.Close();
  d.Relate.DictioIndex.Close();
  return failures == 0 ? 0 : 1;
}
