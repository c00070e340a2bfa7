// Speed of the table layer against hand-written SQLite statements on the same file layout.
//
// Owns the table benchmarks.  What must stay true: both sides do the same work per record, so
// the printed ratios measure only what the layer adds.  An insert binds every column, the
// shadow column of the case-blind key included; a read copies every column into the reader's
// own buffer; keyed reads visit the same keys in the same order (one seed) on the same file.
// The raw side's files are created by the layer, so both work on the identical schema.
#include "platform/paths/DataPaths.h"
#include "platform/tables/FileManager.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace lexo;
using namespace lexo::tables;

constexpr int RecordCount = 100'000;
constexpr int Repetitions = 5;
constexpr unsigned Seed = 20120;

// A register of people as the programs keep them: a numbered key, a case-blind name key, a few
// texts and numbers, and a note.
const TableDecl& benchTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("BenchPeople");
    t.prefix = QStringLiteral("Bch");
    t.version = 1;
    t.fields = {
        FieldDecl{.name = "Bch:Number", .type = type::DECIMAL(7, 0)},
        FieldDecl{.name = "Bch:Name", .type = type::STRING(40)},
        FieldDecl{.name = "Bch:FirstName", .type = type::STRING(30)},
        FieldDecl{.name = "Bch:Street", .type = type::STRING(40)},
        FieldDecl{.name = "Bch:Town", .type = type::STRING(30)},
        FieldDecl{.name = "Bch:Postcode", .type = type::STRING(10)},
        FieldDecl{.name = "Bch:Born", .type = type::LONG},
        FieldDecl{.name = "Bch:Points", .type = type::LONG},
        FieldDecl{.name = "Bch:Status", .type = type::BYTE},
        FieldDecl{.name = "Bch:Grade", .type = type::BYTE},
    };
    t.memos = {MemoDecl{.name = "Bch:Notes", .size = 200}};
    t.keys = {
        KeyDecl{.name = "Bch:NumberKey", .components = {{"Bch:Number"}}, .unique = true, .primary = true,
                .autoNumber = true},
        KeyDecl{.name = "Bch:NameKey", .components = {{"Bch:Name"}}, .unique = false, .nocase = true},
    };
    t.initialValues = {{"Bch:Status", 1}};
    t.rules = {
        RuleDecl{.fieldNumber = 9, .field = "Bch:Status", .kind = RuleKind::Range, .low = 1, .high = 5,
                 .fieldText = "Bch:Status", .ruleText = "1 .. 5"},
        RuleDecl{.fieldNumber = 10, .field = "Bch:Grade", .kind = RuleKind::Range, .low = 1, .high = 13,
                 .fieldText = "Bch:Grade", .ruleText = "1 .. 13"},
    };
    t.finish();
    return t;
  }();
  return decl;
}

// One generated person, as the layer's caller holds it (QString) and as a raw caller binds it
// (UTF-8, with the folded name of the shadow column computed ahead).
struct Person {
  std::int64_t number = 0;
  QString name, firstName, street, town, postcode, notes;
  std::int64_t born = 0, points = 0, status = 0, grade = 0;
  std::string nameUtf8, firstNameUtf8, streetUtf8, townUtf8, postcodeUtf8, notesUtf8, foldedNameUtf8;
};

const std::vector<Person>& people() {
  static const std::vector<Person> all = [] {
    static const char* surnames[] = {"Müller", "Schmidt", "van der Berg", "O'Neill", "Özdemir", "Nakamura",
                                     "Dubois", "Kowalski", "Smith", "García", "Jensen", "Rossi"};
    static const char* firstNames[] = {"Anna", "Jörg", "Chloé", "Liam", "Sofia", "Kenji", "Mia", "Noah"};
    static const char* towns[] = {"Zürich", "Basel", "Bern", "Luzern", "St. Gallen", "Lugano", "Genève"};
    static const char* streets[] = {"Bahnhofstrasse", "Hauptgasse", "Seeweg", "Rue du Lac", "Via Roma"};
    std::mt19937 rng(Seed);
    auto pick = [&](auto& list) { return QString::fromUtf8(list[rng() % std::size(list)]); };
    std::vector<Person> v(RecordCount);
    for (int i = 0; i < RecordCount; ++i) {
      Person& p = v[size_t(i)];
      p.number = i + 1;
      p.name = pick(surnames) + QString::number(rng() % 1000);
      p.firstName = pick(firstNames);
      p.street = pick(streets) + QLatin1Char(' ') + QString::number(1 + rng() % 200);
      p.town = pick(towns);
      p.postcode = QString::number(1000 + rng() % 9000);
      p.notes = QStringLiteral("Note %1: ").arg(i) + QString(int(rng() % 150), QLatin1Char('x'));
      p.born = 50000 + rng() % 30000;
      p.points = rng() % 100000;
      p.status = 1 + rng() % 5;
      p.grade = 1 + rng() % 13;
      p.nameUtf8 = p.name.toStdString();
      p.firstNameUtf8 = p.firstName.toStdString();
      p.streetUtf8 = p.street.toStdString();
      p.townUtf8 = p.town.toStdString();
      p.postcodeUtf8 = p.postcode.toStdString();
      p.notesUtf8 = p.notes.toStdString();
      p.foldedNameUtf8 = text::folded(p.name).toStdString();
    }
    return v;
  }();
  return all;
}

// The keys of the keyed reads, in one random order for both sides.
const std::vector<std::int64_t>& readOrder() {
  static const std::vector<std::int64_t> order = [] {
    std::vector<std::int64_t> v(RecordCount);
    for (int i = 0; i < RecordCount; ++i) v[size_t(i)] = i + 1;
    std::shuffle(v.begin(), v.end(), std::mt19937(Seed));
    return v;
  }();
  return order;
}

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

FileManager::NameProvider nameOf(const char* file) {
  return [name = QString::fromLatin1(file)] { return name; };
}

// A layer-side table: buffer, status and manager together, with field references bound once
// as generated record code binds them.
struct LayerTable {
  explicit LayerTable(const char* file)
      : record(benchTable()), manager(benchTable(), record, status, nameOf(file)) {
    manager.open();
  }
  Record record;
  ErrorStatus status;
  FileManager manager;
};

void fail(benchmark::State& state, const char* what) {
  state.SkipWithError(what);
}

// Fills `file` through the layer (the read benchmarks' data).
bool fillThroughLayer(const char* file) {
  LayerTable t(file);
  Record& r = t.record;
  FieldRef name = r.field("Bch:Name"), firstName = r.field("Bch:FirstName"), street = r.field("Bch:Street"),
           town = r.field("Bch:Town"), postcode = r.field("Bch:Postcode"), born = r.field("Bch:Born"),
           points = r.field("Bch:Points"), status = r.field("Bch:Status"), grade = r.field("Bch:Grade"),
           notes = r.field("Bch:Notes");
  if (!t.manager.beginTransaction()) return false;
  for (const Person& p : people()) {
    t.manager.primeRecord();
    name = p.name;
    firstName = p.firstName;
    street = p.street;
    town = p.town;
    postcode = p.postcode;
    born = p.born;
    points = p.points;
    status = p.status;
    grade = p.grade;
    notes = p.notes;
    if (t.manager.insert() != Status::Ok) return false;
  }
  return t.manager.commit();
}

// Makes an empty file of the bench layout through the layer.
void createEmpty(const char* file) {
  QFile::remove(folder().filePath(QString::fromLatin1(file)));
  LayerTable t(file);
  t.manager.records();  // the physical open creates the file
}

// ---- raw SQLite side ----

// What a hand-written reader keeps: the record image of the declaration, texts as UTF-8.
struct RawRecord {
  std::int64_t rid = 0;
  std::int64_t number = 0;
  char name[4 * 40 + 1];
  char firstName[4 * 30 + 1];
  char street[4 * 40 + 1];
  char town[4 * 30 + 1];
  char postcode[4 * 10 + 1];
  std::int64_t born = 0, points = 0, status = 0, grade = 0;
  char notes[4 * 200 + 1];
};

const char* const RawColumns =
    R"(rid,"Number","Name","FirstName","Street","Town","Postcode","Born","Points","Status","Grade","Notes")";

template <size_t N>
void copyText(char (&to)[N], sqlite3_stmt* stmt, int column) {
  const auto* t = sqlite3_column_text(stmt, column);
  const size_t n = std::min(size_t(sqlite3_column_bytes(stmt, column)), N - 1);
  if (t) std::memcpy(to, t, n);
  to[n] = 0;
}

void readRaw(sqlite3_stmt* stmt, RawRecord& r) {
  r.rid = sqlite3_column_int64(stmt, 0);
  r.number = sqlite3_column_int64(stmt, 1);
  copyText(r.name, stmt, 2);
  copyText(r.firstName, stmt, 3);
  copyText(r.street, stmt, 4);
  copyText(r.town, stmt, 5);
  copyText(r.postcode, stmt, 6);
  r.born = sqlite3_column_int64(stmt, 7);
  r.points = sqlite3_column_int64(stmt, 8);
  r.status = sqlite3_column_int64(stmt, 9);
  r.grade = sqlite3_column_int64(stmt, 10);
  copyText(r.notes, stmt, 11);
}

std::int64_t rawChecksum(const RawRecord& r) {
  return r.number + r.born + r.points + r.status + r.grade + std::int64_t(std::strlen(r.notes) > 0);
}

// The same sum over a layer buffer (slots in declaration order, the memo last).
std::int64_t layerChecksum(const Record& r) {
  return r.slot(0).integer + r.slot(6).integer + r.slot(7).integer + r.slot(8).integer + r.slot(9).integer +
         std::int64_t(!r.slot(10).text.isEmpty());
}

struct RawDb {
  explicit RawDb(const char* file) {
    const QByteArray path = QFile::encodeName(folder().filePath(QString::fromLatin1(file)));
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db);
      db = nullptr;
    }
  }
  ~RawDb() {
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (!db || sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
      return nullptr;
    statements.push_back(s);
    return s;
  }
  bool exec(const char* sql) { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  sqlite3* db = nullptr;
  std::vector<sqlite3_stmt*> statements;
};

void bindText(sqlite3_stmt* stmt, int index, const std::string& s) {
  sqlite3_bind_text(stmt, index, s.data(), int(s.size()), SQLITE_STATIC);
}

// ---- the benchmarks ----

constexpr const char* ReadFile = "bench_read.tps";

void layerKeyedRead(benchmark::State& state) {
  LayerTable t(ReadFile);
  const KeyDecl& key = *benchTable().keyOf("Bch:NumberKey");
  FieldRef number = t.record.field("Bch:Number");
  std::int64_t sum = 0;
  for (auto _ : state) {
    for (std::int64_t k : readOrder()) {
      number = k;
      if (t.manager.fetch(key) != Status::Ok) return fail(state, "a keyed read failed");
      sum += layerChecksum(t.record);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.counters["checksum"] = double(sum / state.iterations());
}

void rawKeyedRead(benchmark::State& state) {
  RawDb db(ReadFile);
  sqlite3_stmt* stmt = db.prepare(std::string("SELECT ") + RawColumns + R"( FROM records WHERE "Number"=?)");
  if (!stmt) return fail(state, "prepare failed");
  RawRecord r;
  std::int64_t sum = 0;
  for (auto _ : state) {
    for (std::int64_t k : readOrder()) {
      sqlite3_bind_int64(stmt, 1, k);
      if (sqlite3_step(stmt) != SQLITE_ROW) return fail(state, "a keyed read failed");
      readRaw(stmt, r);
      sqlite3_reset(stmt);
      sum += rawChecksum(r);
    }
  }
  benchmark::DoNotOptimize(sum);
  state.counters["checksum"] = double(sum / state.iterations());
}

void layerScan(benchmark::State& state) {
  LayerTable t(ReadFile);
  std::int64_t sum = 0;
  for (auto _ : state) {
    int n = 0;
    t.manager.setOrder(nullptr);
    Status s;
    while ((s = t.manager.next()) == Status::Ok) {
      sum += layerChecksum(t.record);
      ++n;
    }
    if (s != Status::EndOfFile || n != RecordCount) return fail(state, "the scan did not see every record");
  }
  benchmark::DoNotOptimize(sum);
  state.counters["checksum"] = double(sum / state.iterations());
}

void rawScan(benchmark::State& state) {
  RawDb db(ReadFile);
  sqlite3_stmt* stmt = db.prepare(std::string("SELECT ") + RawColumns + " FROM records ORDER BY rid");
  if (!stmt) return fail(state, "prepare failed");
  RawRecord r;
  std::int64_t sum = 0;
  for (auto _ : state) {
    int n = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      readRaw(stmt, r);
      sum += rawChecksum(r);
      ++n;
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE || n != RecordCount) return fail(state, "the scan did not see every record");
  }
  benchmark::DoNotOptimize(sum);
  state.counters["checksum"] = double(sum / state.iterations());
}

constexpr const char* LayerInsertFile = "bench_insert_layer.tps";
constexpr const char* RawInsertFile = "bench_insert_raw.tps";

void layerInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    createEmpty(LayerInsertFile);
    auto t = std::make_unique<LayerTable>(LayerInsertFile);
    t->manager.records();  // opened and its layout checked before the clock runs
    Record& r = t->record;
    FieldRef name = r.field("Bch:Name"), firstName = r.field("Bch:FirstName"), street = r.field("Bch:Street"),
             town = r.field("Bch:Town"), postcode = r.field("Bch:Postcode"), born = r.field("Bch:Born"),
             points = r.field("Bch:Points"), status = r.field("Bch:Status"), grade = r.field("Bch:Grade"),
             notes = r.field("Bch:Notes");
    state.ResumeTiming();
    if (!t->manager.beginTransaction()) return fail(state, "no transaction");
    for (const Person& p : people()) {
      t->manager.primeRecord();
      name = p.name;
      firstName = p.firstName;
      street = p.street;
      town = p.town;
      postcode = p.postcode;
      born = p.born;
      points = p.points;
      status = p.status;
      grade = p.grade;
      notes = p.notes;
      if (t->manager.insert() != Status::Ok) return fail(state, "an insert failed");
    }
    if (!t->manager.commit()) return fail(state, "the commit failed");
    state.PauseTiming();
    const bool complete = t->manager.records() == RecordCount;
    t.reset();
    state.ResumeTiming();
    if (!complete) return fail(state, "records are missing");
  }
}

void rawInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    createEmpty(RawInsertFile);
    auto db = std::make_unique<RawDb>(RawInsertFile);
    state.ResumeTiming();
    sqlite3_stmt* stmt = db->prepare(
        R"(INSERT INTO records("Number","Name","FirstName","Street","Town","Postcode","Born","Points","Status",)"
        R"("Grade","Notes","f_Name") VALUES(?,?,?,?,?,?,?,?,?,?,?,?))");
    if (!stmt) return fail(state, "prepare failed");
    if (!db->exec("BEGIN IMMEDIATE")) return fail(state, "no transaction");
    for (const Person& p : people()) {
      sqlite3_bind_int64(stmt, 1, p.number);
      bindText(stmt, 2, p.nameUtf8);
      bindText(stmt, 3, p.firstNameUtf8);
      bindText(stmt, 4, p.streetUtf8);
      bindText(stmt, 5, p.townUtf8);
      bindText(stmt, 6, p.postcodeUtf8);
      sqlite3_bind_int64(stmt, 7, p.born);
      sqlite3_bind_int64(stmt, 8, p.points);
      sqlite3_bind_int64(stmt, 9, p.status);
      sqlite3_bind_int64(stmt, 10, p.grade);
      bindText(stmt, 11, p.notesUtf8);
      bindText(stmt, 12, p.foldedNameUtf8);
      if (sqlite3_step(stmt) != SQLITE_DONE) return fail(state, "an insert failed");
      sqlite3_reset(stmt);
    }
    if (!db->exec("COMMIT")) return fail(state, "the commit failed");
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}

// Console output as usual (coloured only on a terminal), plus each benchmark's median real
// time kept for the ratios.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  CollectingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) failed = true;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> medians;
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!folder().isValid()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  paths::setStartFolder(folder().path());
  people();
  readOrder();
  if (!fillThroughLayer(ReadFile)) {
    std::fprintf(stderr, "the read file could not be filled\n");
    return 1;
  }

  struct Pair {
    const char* label;
    void (*layer)(benchmark::State&);
    void (*raw)(benchmark::State&);
  };
  const Pair pairs[] = {
      {"keyed-read", layerKeyedRead, rawKeyedRead},
      {"scan", layerScan, rawScan},
      {"insert", layerInsert, rawInsert},
  };
  for (const Pair& p : pairs) {
    for (auto [side, fn] : {std::pair{"layer", p.layer}, std::pair{"raw", p.raw}}) {
      benchmark::RegisterBenchmark((std::string(p.label) + "/" + side).c_str(), fn)
          ->Iterations(1)
          ->Repetitions(Repetitions)
          ->DisplayAggregatesOnly(true)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nmedian of %d runs of %d records, layer/raw (goal at most 1.30):\n", Repetitions, RecordCount);
  for (const Pair& p : pairs) {
    const double layer = reporter.medians[std::string(p.label) + "/layer"];
    const double raw = reporter.medians[std::string(p.label) + "/raw"];
    if (layer <= 0 || raw <= 0) continue;
    std::printf("ratio %-10s %.2f   (layer %.1f ms, raw %.1f ms)\n", p.label, layer / raw, layer, raw);
  }
  return reporter.failed ? 1 : 0;
}
