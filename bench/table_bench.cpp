// Speed of the table layer against hand-written SQLite statements on the same files.
//
// Owns the table benchmarks.  What must stay true, so that no figure flatters the layer:
// - both sides do the same work: the same records, keys and look-ups in the same order (one
//   seed); every read copies every column into the reader's own record (the raw side keeps texts
//   as UTF-8 in a record image, the layer decodes them into its buffer); every insert binds every
//   column, the shadow column of the case-blind key included, and numbers the record as the
//   layer does (the highest number plus one, read through the key's index);
// - the positioned look-up is what a list window does when the learner types into its locator:
//   the window's own list (BrowseList, read in pages) positions on the typed name and reads the
//   page from there, keeping each row's id and column texts; the raw side runs one query for the
//   page (LIMIT a page) and keeps the same rows and texts;
// - the raw side uses the statements a careful programmer writes: one statement per scan, the
//   key's index for look-ups and ranges, the optional key's own condition so its partial index
//   serves; the query plan of every statement of both sides is printed (EXPLAIN QUERY PLAN);
// - layer and raw runs alternate run by run (which side goes first alternates too), so a busy
//   machine slows both alike; the median of the runs is compared;
// - every pair runs at 10,000, 100,000 and 1,000,000 records (the single inserts into tables of
//   10,000, 200,000 and 1,000,000), and the growth of each side from the smallest size to the
//   largest is compared as well.
// The files are written by the layer, so both sides work on the identical schema.
//
//   table_bench [--quick] [--only PAIR]...   (--quick: without the 1,000,000-record size)
#include "platform/paths/DataPaths.h"
#include "platform/tables/FileManager.h"
#include "platform/tables/StoredTable.h"
#include "platform/text/Text.h"
#include "platform/window/BrowseBase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace lexo;
using namespace lexo::tables;

constexpr unsigned Seed = 20120;
constexpr int PersonPool = 100'000;  // generated people, used in turn
constexpr int KeyedReads = 20'000;
constexpr int Positionings = 2'000;
constexpr int PageRows = BrowseList::WindowPageRows;  // a positioned look-up reads one page of a list window
constexpr int SingleInserts = 300;   // each one its own write, as a learner adds a record
constexpr double Goal = 1.30;
constexpr double GrowthGoal = 1.00;

// A register of people as the programs keep them: a numbered key, a case-blind name key, a few
// texts and numbers, and a note.  The second layout numbers an optional key, as most of the
// program's numbered keys are.
TableDecl makeDecl(bool optionalNumber) {
  TableDecl t;
  t.label = optionalNumber ? QStringLiteral("BenchPeopleOpt") : QStringLiteral("BenchPeople");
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
      KeyDecl{.name = "Bch:NumberKey", .components = {{"Bch:Number"}}, .unique = true, .optional = optionalNumber,
              .primary = true, .autoNumber = true},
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
}

const TableDecl& benchTable() {
  static const TableDecl decl = makeDecl(false);
  return decl;
}
const TableDecl& optionalTable() {
  static const TableDecl decl = makeDecl(true);
  return decl;
}

// One generated person, as the layer's caller holds it (QString) and as a raw caller binds it
// (UTF-8, with the folded name of the shadow column computed ahead).
struct Person {
  QString name, firstName, street, town, postcode, notes;
  std::int64_t born = 0, points = 0, status = 0, grade = 0;
  std::string nameUtf8, firstNameUtf8, streetUtf8, townUtf8, postcodeUtf8, notesUtf8, foldedNameUtf8;
};

const char* const Surnames[] = {"Müller", "Schmidt", "van der Berg", "O'Neill", "Özdemir", "Nakamura",
                                "Dubois", "Kowalski", "Smith", "García", "Jensen", "Rossi"};

const std::vector<Person>& people() {
  static const std::vector<Person> all = [] {
    static const char* firstNames[] = {"Anna", "Jörg", "Chloé", "Liam", "Sofia", "Kenji", "Mia", "Noah"};
    static const char* towns[] = {"Zürich", "Basel", "Bern", "Luzern", "St. Gallen", "Lugano", "Genève"};
    static const char* streets[] = {"Bahnhofstrasse", "Hauptgasse", "Seeweg", "Rue du Lac", "Via Roma"};
    std::mt19937 rng(Seed);
    auto pick = [&](auto& list) { return QString::fromUtf8(list[rng() % std::size(list)]); };
    std::vector<Person> v(PersonPool);
    for (int i = 0; i < PersonPool; ++i) {
      Person& p = v[size_t(i)];
      p.name = pick(Surnames) + QString::number(rng() % 10000);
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

const Person& personOf(std::int64_t i) { return people()[size_t(i % PersonPool)]; }

// In memory where the system offers it: the syncs of a commit cost both sides the same, and on a
// disk shared with other work they would only drown what the layer adds.
QTemporaryDir& folder() {
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lexo-bench-XXXXXX")
                                                                     : QDir::tempPath() + QStringLiteral("/lexo-bench-XXXXXX"));
  return dir;
}

std::string fileFor(const char* what, int size) { return std::string(what) + "_" + std::to_string(size) + ".tps"; }

// A layer-side table: buffer, status and manager together, with field references bound once
// as generated record code binds them.
struct LayerTable {
  LayerTable(const TableDecl& decl, const std::string& file)
      : record(decl), manager(decl, record, status, [name = QString::fromStdString(file)] { return name; }) {
    manager.open();
    name = record.field("Bch:Name");
    firstName = record.field("Bch:FirstName");
    street = record.field("Bch:Street");
    town = record.field("Bch:Town");
    postcode = record.field("Bch:Postcode");
    born = record.field("Bch:Born");
    points = record.field("Bch:Points");
    status_ = record.field("Bch:Status");
    grade = record.field("Bch:Grade");
    notes = record.field("Bch:Notes");
    number = record.field("Bch:Number");
  }
  void set(const Person& p) {
    name = p.name;
    firstName = p.firstName;
    street = p.street;
    town = p.town;
    postcode = p.postcode;
    born = p.born;
    points = p.points;
    status_ = p.status;
    grade = p.grade;
    notes = p.notes;
  }
  Record record;
  ErrorStatus status;
  FileManager manager;
  FieldRef name, firstName, street, town, postcode, born, points, status_, grade, notes, number;
};

// Fills a file through the layer with `count` people, numbered 1..count.
bool fill(const TableDecl& decl, const std::string& file, int count) {
  QFile::remove(folder().filePath(QString::fromStdString(file)));
  LayerTable t(decl, file);
  if (!t.manager.beginTransaction()) return false;
  for (int i = 0; i < count; ++i) {
    t.manager.primeRecord();
    t.set(personOf(i));
    if (t.manager.insert() != Status::Ok) return false;
  }
  return t.manager.commit();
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

const std::string RawColumns =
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

std::set<std::string> printedPlans;

// Prints the query plan of a statement once, under the side that prepared it.
void printPlan(const char* side, sqlite3* db, const char* sql) {
  std::string text(sql);
  if (text.rfind("SELECT", 0) != 0 && text.rfind("INSERT", 0) != 0) return;
  // The long column lists say nothing about the plan.
  const size_t from = text.find(" FROM ");
  std::string shown = text.rfind("SELECT", 0) == 0 && from != std::string::npos && from > 60 ? "SELECT <every column>" + text.substr(from) : text;
  if (shown.rfind("INSERT", 0) == 0) shown = shown.substr(0, std::min(shown.size(), size_t(40))) + "...";
  if (!printedPlans.insert(std::string(side) + shown).second) return;
  std::printf("  %-5s %s\n", side, shown.c_str());
  sqlite3_stmt* plan = nullptr;
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + text).c_str(), -1, &plan, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(plan) == SQLITE_ROW)
    std::printf("          plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
  sqlite3_finalize(plan);
}

struct RawDb {
  explicit RawDb(const std::string& file) {
    const QByteArray path = QFile::encodeName(folder().filePath(QString::fromStdString(file)));
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db);
      db = nullptr;
    }
    if (db) sqlite3_busy_timeout(db, 10000);
  }
  ~RawDb() {
    for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (!db || sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return nullptr;
    printPlan("raw", db, sql.c_str());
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

// Binds a person to the raw insert (number first, the folded name last).
void bindPerson(sqlite3_stmt* stmt, std::int64_t number, const Person& p) {
  sqlite3_bind_int64(stmt, 1, number);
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
}

const char* const RawInsert =
    R"(INSERT INTO records("Number","Name","FirstName","Street","Town","Postcode","Born","Points","Status",)"
    R"("Grade","Notes","f_Name") VALUES(?,?,?,?,?,?,?,?,?,?,?,?))";

// ---- the work of each pair; each answers a checksum, or -1 when something failed ----

using Clock = std::chrono::steady_clock;
// When the measured work began: the harness sets it before each run, and work with set-up that
// is not part of the pair (an empty file made) sets it again after that.
Clock::time_point workStart;

// The keys of the keyed reads and the names of the positioned look-ups, in one random order.
std::vector<std::int64_t> lookUpNumbers(int size) {
  std::mt19937 rng(Seed + 1);
  std::vector<std::int64_t> v(KeyedReads);
  for (auto& n : v) n = 1 + std::int64_t(rng() % unsigned(size));
  return v;
}

std::vector<QString> lookUpNames() {
  std::mt19937 rng(Seed + 2);
  std::vector<QString> v(Positionings);
  for (auto& n : v) n = QString::fromUtf8(Surnames[rng() % std::size(Surnames)]) + QString::number(rng() % 10000);
  return v;
}

std::int64_t layerKeyedRead(int size) {
  LayerTable t(benchTable(), fileFor("read", size));
  const KeyDecl& key = *benchTable().keyOf("Bch:NumberKey");
  std::int64_t sum = 0;
  for (std::int64_t k : lookUpNumbers(size)) {
    t.number = k;
    if (t.manager.fetch(key) != Status::Ok) return -1;
    sum += layerChecksum(t.record);
  }
  return sum;
}

std::int64_t rawKeyedRead(int size) {
  RawDb db(fileFor("read", size));
  sqlite3_stmt* stmt = db.prepare("SELECT " + RawColumns + R"( FROM records WHERE "Number"=?)");
  if (!stmt) return -1;
  RawRecord r;
  std::int64_t sum = 0;
  for (std::int64_t k : lookUpNumbers(size)) {
    sqlite3_bind_int64(stmt, 1, k);
    if (sqlite3_step(stmt) != SQLITE_ROW) return -1;
    readRaw(stmt, r);
    sqlite3_reset(stmt);
    sum += rawChecksum(r);
  }
  return sum;
}

std::int64_t layerScan(int size, const char* keyName) {
  LayerTable t(benchTable(), fileFor("read", size));
  t.manager.setOrder(keyName ? benchTable().keyOf(QString::fromLatin1(keyName)) : nullptr);
  std::int64_t sum = 0;
  int n = 0;
  Status s;
  while ((s = t.manager.next()) == Status::Ok) {
    sum += layerChecksum(t.record) * (1 + n % 7);  // the order counts in the sum
    ++n;
  }
  return s == Status::EndOfFile && n == size ? sum : -1;
}

std::int64_t rawScan(int size, const char* order) {
  RawDb db(fileFor("read", size));
  sqlite3_stmt* stmt = db.prepare("SELECT " + RawColumns + " FROM records ORDER BY " + order);
  if (!stmt) return -1;
  RawRecord r;
  std::int64_t sum = 0;
  int n = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    readRaw(stmt, r);
    sum += rawChecksum(r) * (1 + n % 7);
    ++n;
  }
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE && n == size ? sum : -1;
}

// A list window by the name key, located on a typed name: the window's own list reads the page
// from there and takes each row's column texts (name, first name, town).
std::int64_t pageChecksum(std::int64_t row, const QStringList& texts) {
  std::int64_t sum = row;
  for (const QString& t : texts) sum += t.size() + (t.isEmpty() ? 0 : t.front().unicode());
  return sum;
}

std::int64_t layerPositioned(int size) {
  LayerTable t(benchTable(), fileFor("read", size));
  BrowseList list(t.manager);
  list.setColumns({{"Bch:Name", "Name"}, {"Bch:FirstName", "First name"}, {"Bch:Town", "Town"}});
  list.setOrders({{"By name", "Bch:NameKey"}});
  list.setPageRows(PageRows);
  std::int64_t sum = 0;
  for (const QString& typed : lookUpNames()) {
    const int at = list.locate(typed);
    if (at < 0) return -1;
    // The page from the row found, as the view shows it: a list whose rows already held the row
    // found reads on only where they end before the page does.
    while (int(list.rows().size()) - at < PageRows && !list.atEnd()) list.append(list.pageAfter());
    const int end = std::min(int(list.rows().size()), at + PageRows);
    for (int i = at; i < end; ++i) sum += pageChecksum(list.rows()[size_t(i)].row, list.rows()[size_t(i)].texts);
  }
  return sum;
}

std::int64_t rawPositioned(int size) {
  RawDb db(fileFor("read", size));
  sqlite3_stmt* stmt = db.prepare("SELECT " + RawColumns + R"( FROM records WHERE "f_Name">=? ORDER BY "f_Name",rid LIMIT ?)");
  if (!stmt) return -1;
  RawRecord r;
  std::int64_t sum = 0;
  // The page a list view shows: each row's id and its column texts, kept until the next look-up.
  struct PageRow {
    std::int64_t row;
    QStringList texts;
  };
  std::vector<PageRow> page;
  for (const QString& typed : lookUpNames()) {
    // What was typed compares without trailing blanks and without letter case, as the key does.
    const QByteArray folded = text::folded(text::clipped(typed)).toUtf8();
    sqlite3_bind_text(stmt, 1, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, PageRows);
    page.clear();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      readRaw(stmt, r);
      page.push_back({r.rid, {QString::fromUtf8(r.name), QString::fromUtf8(r.firstName), QString::fromUtf8(r.town)}});
    }
    sqlite3_reset(stmt);
    if (page.empty()) return -1;  // every name typed lies within the list
    for (const PageRow& row : page) sum += pageChecksum(row.row, row.texts);
  }
  return sum;
}

// Many records added in one write transaction, into an empty file.
std::int64_t layerBulkInsert(int size) {
  const std::string file = fileFor("bulk_layer", size);
  QFile::remove(folder().filePath(QString::fromStdString(file)));
  LayerTable t(benchTable(), file);
  if (t.manager.records() != 0) return -1;  // the empty file made and opened
  workStart = Clock::now();
  if (!t.manager.beginTransaction()) return -1;
  for (int i = 0; i < size; ++i) {
    t.manager.primeRecord();
    t.set(personOf(i));
    if (t.manager.insert() != Status::Ok) return -1;
  }
  return t.manager.commit() ? size : -1;
}

std::int64_t rawBulkInsert(int size) {
  const std::string file = fileFor("bulk_raw", size);
  QFile::remove(folder().filePath(QString::fromStdString(file)));
  { LayerTable(benchTable(), file).manager.records(); }  // the layer makes the empty file
  RawDb db(file);
  sqlite3_stmt* insert = db.prepare(RawInsert);
  workStart = Clock::now();
  if (!insert || !db.exec("BEGIN IMMEDIATE")) return -1;
  // Nobody else writes inside the transaction: the numbers run on from the highest.
  sqlite3_stmt* highest = db.prepare(R"(SELECT MAX("Number") FROM records)");
  if (!highest || sqlite3_step(highest) != SQLITE_ROW) return -1;
  std::int64_t number = sqlite3_column_int64(highest, 0);
  sqlite3_reset(highest);
  for (int i = 0; i < size; ++i) {
    bindPerson(insert, ++number, personOf(i));
    if (sqlite3_step(insert) != SQLITE_DONE) return -1;
    sqlite3_reset(insert);
  }
  return db.exec("COMMIT") ? size : -1;
}

// Single records added one by one, each its own write, into a large file whose numbered key is
// optional (so the highest number comes from the key's partial index).
std::int64_t layerSingleInserts(int size) {
  LayerTable t(optionalTable(), fileFor("single_layer", size));
  for (int i = 0; i < SingleInserts; ++i) {
    t.manager.primeRecord();
    t.set(personOf(i));
    if (t.manager.insert() != Status::Ok) return -1;
  }
  return SingleInserts;
}

std::int64_t rawSingleInserts(int size) {
  RawDb db(fileFor("single_raw", size));
  sqlite3_stmt* highest = db.prepare(R"(SELECT MAX("Number") FROM records WHERE NOT ("Number"=0))");
  sqlite3_stmt* insert = db.prepare(RawInsert);
  if (!highest || !insert) return -1;
  for (int i = 0; i < SingleInserts; ++i) {
    if (sqlite3_step(highest) != SQLITE_ROW) return -1;
    const std::int64_t number = sqlite3_column_int64(highest, 0) + 1;
    sqlite3_reset(highest);
    bindPerson(insert, number, personOf(i));
    if (sqlite3_step(insert) != SQLITE_DONE) return -1;
    sqlite3_reset(insert);
  }
  return SingleInserts;
}

// ---- the harness ----

struct Pair {
  const char* name;
  std::function<std::int64_t(int)> layer, raw;
  std::vector<int> sizes;
  int goalSize;  // the size the goal is judged at
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double timed(const std::function<std::int64_t(int)>& work, int size, std::int64_t& checksum) {
  workStart = Clock::now();
  checksum = work(size);
  return std::chrono::duration<double, std::milli>(Clock::now() - workStart).count();
}

std::string sizeName(int size) {
  return size >= 1'000'000 ? std::to_string(size / 1'000'000) + "M" : std::to_string(size / 1000) + "k";
}

}  // namespace

// One side of one pair once, for an instruction profile (valgrind --tool=callgrind): only the
// file that pair reads is filled.
int profileOne(const std::string& pair, int size, const std::string& side);

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--profile") {
    if (!folder().isValid()) return 1;
    paths::setStartFolder(folder().path());
    return profileOne(argv[2], std::atoi(argv[3]), argv[4]);
  }
  bool quick = false;
  std::set<std::string> only;  // pairs named after --only (default every pair)
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") quick = true;
    else if (arg == "--only" && i + 1 < argc) only.insert(argv[++i]);
    else {
      std::fprintf(stderr, "usage: table_bench [--quick] [--only PAIR]...\n       table_bench --profile PAIR SIZE layer|raw\n");
      return 2;
    }
  }
  if (!folder().isValid()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  paths::setStartFolder(folder().path());
  const std::vector<int> readSizes = quick ? std::vector<int>{10'000, 100'000} : std::vector<int>{10'000, 100'000, 1'000'000};
  const std::vector<int> singleSizes = quick ? std::vector<int>{10'000, 200'000} : std::vector<int>{10'000, 200'000, 1'000'000};
  people();

  std::printf("filling the files through the layer ...\n");
  std::fflush(stdout);
  for (int size : readSizes)
    if (!fill(benchTable(), fileFor("read", size), size)) return std::fprintf(stderr, "the read file could not be filled\n"), 1;
  for (int size : only.empty() || only.count("single-insert-optional-key") ? singleSizes : std::vector<int>{})
    for (const char* side : {"single_layer", "single_raw"})
      if (!fill(optionalTable(), fileFor(side, size), size)) return std::fprintf(stderr, "a single-insert file could not be filled\n"), 1;

  std::printf("query plans (each statement as first prepared):\n");
  StoredTable::statementObserver = [](sqlite3* db, const char* sql) { printPlan("layer", db, sql); };

  const Pair allPairs[] = {
      {"keyed-read", layerKeyedRead, rawKeyedRead, readSizes, 100'000},
      {"file-order-scan", [](int n) { return layerScan(n, nullptr); }, [](int n) { return rawScan(n, "rid"); }, readSizes, 100'000},
      {"key-order-scan", [](int n) { return layerScan(n, "Bch:NameKey"); }, [](int n) { return rawScan(n, R"("f_Name",rid)"); },
       readSizes, 100'000},
      {"positioned-look-up", layerPositioned, rawPositioned, readSizes, 100'000},
      {"bulk-insert", layerBulkInsert, rawBulkInsert, readSizes, 100'000},
      {"single-insert-optional-key", layerSingleInserts, rawSingleInserts, singleSizes, 200'000},
  };

  std::vector<Pair> pairs;
  for (const Pair& p : allPairs)
    if (only.empty() || only.count(p.name)) pairs.push_back(p);
  struct Result {
    double layer, raw;
  };
  std::map<std::string, std::map<int, Result>> results;
  bool failed = false;
  for (const Pair& p : pairs) {
    for (int size : p.sizes) {
      // Nine runs below a million records: on a machine shared with other work the median of five
      // still moved by a tenth between rounds.
      const int runs = size >= 1'000'000 ? 3 : 9;
      std::vector<double> layer, raw;
      std::int64_t layerSum = 0, rawSum = 0;
      for (int run = 0; run < runs; ++run) {
        // Alternate which side goes first, so neither always meets a warm or a cold cache.
        const bool layerFirst = run % 2 == 0;
        for (int side = 0; side < 2; ++side) {
          if ((side == 0) == layerFirst) layer.push_back(timed(p.layer, size, layerSum));
          else raw.push_back(timed(p.raw, size, rawSum));
        }
        if (layerSum < 0 || rawSum < 0 || layerSum != rawSum) {
          std::fprintf(stderr, "%s at %d records: the sides disagree (layer %lld, raw %lld)\n", p.name, size,
                       static_cast<long long>(layerSum), static_cast<long long>(rawSum));
          failed = true;
        }
      }
      const Result r{median(layer), median(raw)};
      results[p.name][size] = r;
      std::printf("%-28s %5s records: layer %9.2f ms  raw %9.2f ms  layer/raw %.2f  (median of %d, interleaved)\n", p.name,
                  sizeName(size).c_str(), r.layer, r.raw, r.layer / r.raw, runs);
      std::fflush(stdout);
    }
  }

  std::printf("\ngrowth from the smallest to the largest size (time there / time at the smallest):\n");
  for (const Pair& p : pairs) {
    const Result& small = results[p.name][p.sizes.front()];
    const Result& large = results[p.name][p.sizes.back()];
    std::printf("%-28s %s -> %s: layer x%.1f  raw x%.1f\n", p.name, sizeName(p.sizes.front()).c_str(),
                sizeName(p.sizes.back()).c_str(), large.layer / small.layer, large.raw / small.raw);
  }
  std::printf("\n");
  for (const Pair& p : pairs) {
    const Result& at = results[p.name][p.goalSize];
    std::printf("%s@%s: layer/raw = %.2f (goal %.2f)\n", p.name, sizeName(p.goalSize).c_str(), at.layer / at.raw, Goal);
    const Result& small = results[p.name][p.sizes.front()];
    const Result& large = results[p.name][p.sizes.back()];
    std::printf("%s-growth-%s-%s: layer/raw = %.2f (goal %.2f)\n", p.name, sizeName(p.sizes.front()).c_str(),
                sizeName(p.sizes.back()).c_str(), (large.layer / small.layer) / (large.raw / small.raw), GrowthGoal);
  }
  return failed ? 1 : 0;
}

int profileOne(const std::string& pair, int size, const std::string& side) {
  people();
  const bool layer = side == "layer";
  if (pair == "single-insert-optional-key") {
    if (!fill(optionalTable(), fileFor(layer ? "single_layer" : "single_raw", size), size)) return 1;
  } else if (pair != "bulk-insert") {
    if (!fill(benchTable(), fileFor("read", size), size)) return 1;
  }
  const std::map<std::string, std::pair<std::function<std::int64_t(int)>, std::function<std::int64_t(int)>>> work = {
      {"keyed-read", {layerKeyedRead, rawKeyedRead}},
      {"file-order-scan", {[](int n) { return layerScan(n, nullptr); }, [](int n) { return rawScan(n, "rid"); }}},
      {"key-order-scan", {[](int n) { return layerScan(n, "Bch:NameKey"); }, [](int n) { return rawScan(n, R"("f_Name",rid)"); }}},
      {"positioned-look-up", {layerPositioned, rawPositioned}},
      {"bulk-insert", {layerBulkInsert, rawBulkInsert}},
      {"single-insert-optional-key", {layerSingleInserts, rawSingleInserts}},
  };
  const auto it = work.find(pair);
  if (it == work.end() || (!layer && side != "raw")) return 2;
  const std::int64_t sum = layer ? it->second.first(size) : it->second.second(size);
  std::printf("%s %s %d: checksum %lld\n", pair.c_str(), side.c_str(), size, static_cast<long long>(sum));
  return sum < 0 ? 1 : 0;
}
