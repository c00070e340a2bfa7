// What the tests of the table groups share: a fresh dictionary on a temporary data tree, checks
// that read a table's declaration back (record image, fields, memos, keys, rules) against a row
// of expected values, and small helpers for trying rules and reading files on disk.
//
// Must stay true: a check fails whenever the declaration differs from what its row states, and
// names the table and the field, key or rule it failed on, so a table of cases points at the
// faulty row.  Keys and rules are compared as one line of text each, so every attribute of them
// is checked, including the ones a row does not think about.
#pragma once

#include "TestSupport.h"
#include "dictionary/Dictionary.h"

#include <QFile>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace lexo::test {

// One context's dictionary on a temporary data tree, with every message box answered and kept.
// A group's fixture calls SetUp first and then names the files its tables open.
class DictionaryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary::installContextHooks();
    dictionary::resetGlobals();
  }

  // The data drive and user folder that the file-name builders put in front of a name.
  static void useUserFolderOnDriveC() {
    dictionary::GLO.D_DataPath = "C";
    dictionary::GLO.UserDir = ":\\ZVQ_Main";
  }

  DataTree tree;
  MessageBoxWatcher boxes;
  Context ctx;
  dictionary::Dictionary& d = (dictionary::DctInit(ctx), dictionary::dict(ctx));
};

// A table's file open for one scope (created empty when missing), with a freshly primed record in
// the buffer, as a form has it when an insert starts.
class PrimedRecord {
 public:
  explicit PrimedRecord(tables::RelationManager& relate) : relate_(relate) {
    relate_.Open();
    relate_.file().primeRecord();
  }
  ~PrimedRecord() { relate_.Close(); }
  PrimedRecord(const PrimedRecord&) = delete;
  PrimedRecord& operator=(const PrimedRecord&) = delete;

 private:
  tables::RelationManager& relate_;
};

// ---------------------------------------------------------------------------------------------
// Declarations

// A field at its place in the stored record image: byte offset, type as declared, DIM count.
struct FieldProbe {
  const char* name;
  int offset;
  const char* type;  // "STRING(20)", "DECIMAL(7,2)" ...
  int dim = 1;
};

struct MemoProbe {
  const char* name;
  int size;
};

inline void expectField(const tables::TableDecl& decl, const FieldProbe& want) {
  const tables::FieldDecl* f = decl.fieldOf(QLatin1String(want.name));
  ASSERT_NE(f, nullptr) << want.name;
  EXPECT_EQ(f->name.toStdString(), want.name) << "the stored spelling is kept";
  EXPECT_EQ(f->offset, want.offset) << want.name;
  EXPECT_EQ(f->type.spelling().toStdString(), want.type) << want.name;
  EXPECT_EQ(f->dim, want.dim) << want.name;
}

inline void expectMemo(const tables::TableDecl& decl, const MemoProbe& want) {
  const tables::MemoDecl* m = decl.memoOf(QLatin1String(want.name));
  ASSERT_NE(m, nullptr) << want.name;
  EXPECT_EQ(m->name.toStdString(), want.name) << "memos are bound under their stored spelling";
  EXPECT_EQ(m->size, want.size) << want.name;
}

// A table's record image as the stored files hold it: its size, how many fields and memos it has,
// and probes spread over it.  The prefix, layout version and file-name global are checked where a
// row gives them.
struct TableLayout {
  const tables::TableDecl& decl;
  const char* prefix = nullptr;
  std::optional<int> version;
  const char* fileNameGlobal = nullptr;
  int bytes = 0;
  int fields = 0;
  int memos = 0;
  std::vector<FieldProbe> probes;
  std::vector<MemoProbe> memoSizes;
};

inline void expectLayout(const TableLayout& want) {
  const tables::TableDecl& decl = want.decl;
  SCOPED_TRACE(qPrintable(decl.label));
  if (want.prefix) {
    EXPECT_EQ(decl.prefix.toStdString(), want.prefix);
  }
  if (want.version) {
    EXPECT_EQ(decl.version, *want.version);
  }
  if (want.fileNameGlobal) {
    EXPECT_EQ(decl.fileNameGlobal.toStdString(), want.fileNameGlobal);
  }
  EXPECT_EQ(decl.recordSize(), want.bytes);
  EXPECT_EQ(int(decl.fields.size()), want.fields);
  EXPECT_EQ(int(decl.memos.size()), want.memos);
  for (const FieldProbe& p : want.probes) expectField(decl, p);
  for (const MemoProbe& m : want.memoSizes) expectMemo(decl, m);
}

// A key as one line: its components in order ("+" ascending, "-" descending), then its attributes,
// e.g. "+DIA:Number | unique, OPT, NOCASE, PRIMARY, auto-numbered".
inline QString keyText(const tables::KeyDecl& k) {
  QStringList components;
  for (const tables::KeyComponent& c : k.components) components << (c.descending ? "-" : "+") + c.field;
  QStringList attributes{k.unique ? "unique" : "DUP"};
  if (k.optional) attributes << "OPT";
  if (k.nocase) attributes << "NOCASE";
  if (k.primary) attributes << "PRIMARY";
  if (k.autoNumber) attributes << "auto-numbered";
  if (!k.description.isEmpty()) attributes << "registered as \"" + k.description + "\"";
  return components.join(' ') + " | " + attributes.join(", ");
}

struct KeyProbe {
  QString name;
  QString text;  // as keyText writes it
};

// One key, found by its name.
inline void expectKey(const tables::TableDecl& decl, const KeyProbe& want) {
  const tables::KeyDecl* key = decl.keyOf(want.name);
  ASSERT_NE(key, nullptr) << qPrintable(want.name);
  EXPECT_EQ(key->name.toStdString(), want.name.toStdString()) << "spelled as declared";
  EXPECT_EQ(keyText(*key).toStdString(), want.text.toStdString()) << qPrintable(want.name);
}

// Every key of a table, in the order it is declared and registered.
inline void expectKeys(const tables::TableDecl& decl, const std::vector<KeyProbe>& keys) {
  SCOPED_TRACE(qPrintable(decl.label));
  ASSERT_EQ(decl.keys.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(decl.keys[i].name.toStdString(), keys[i].name.toStdString()) << "keys keep their declared order";
    EXPECT_EQ(keyText(decl.keys[i]).toStdString(), keys[i].text.toStdString()) << qPrintable(keys[i].name);
    EXPECT_EQ(decl.keyOf(keys[i].name), &decl.keys[i]) << qPrintable(keys[i].name) << " is found by its name";
  }
}

// A rule as one line: "number field check | field text | rule text", the check being "low..high"
// for a range and the list for a list rule, e.g. "1 DIA:Number 1..250 | DIA:Number | 1 .. 250".
inline QString ruleText(const tables::RuleDecl& r) {
  const QString check = r.kind == tables::RuleKind::Range ? QStringLiteral("%1..%2").arg(r.low).arg(r.high) : r.list;
  return QStringLiteral("%1 %2 %3 | %4 | %5").arg(r.fieldNumber).arg(r.field, check, r.fieldText, r.ruleText);
}

// Every rule of a table, in declared order; each is also found by the field number the
// validation call names.
inline void expectRules(const tables::TableDecl& decl, const std::vector<QString>& rules) {
  SCOPED_TRACE(qPrintable(decl.label));
  ASSERT_EQ(decl.rules.size(), rules.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(ruleText(decl.rules[i]).toStdString(), rules[i].toStdString());
    EXPECT_EQ(decl.ruleForNumber(decl.rules[i].fieldNumber), &decl.rules[i])
        << "rule " << i + 1 << " is found by its field number";
  }
}

// A table whose every key and rule is listed with its layout.
struct TableDeclaration {
  TableLayout layout;
  std::vector<KeyProbe> keys;
  std::vector<QString> rules;
};

inline void expectDeclaration(const TableDeclaration& want) {
  expectLayout(want.layout);
  expectKeys(want.layout.decl, want.keys);
  expectRules(want.layout.decl, want.rules);
}

// ---------------------------------------------------------------------------------------------
// Records, rules and files

// Puts a text or a number into a field, as the value's own type says.
inline void assign(tables::FieldRef field, const QVariant& value) {
  if (value.typeId() == QMetaType::QString)
    field = value.toString();
  else
    field = value.toInt();
}

// One value tried against a rule without a message, and the level the rule must answer.
struct RuleTrial {
  tables::FileManager& manager;
  int number;
  const char* field;
  QVariant value;
  int level;
};

inline void expectTrial(const RuleTrial& trial) {
  assign(trial.manager.buffer().field(QLatin1String(trial.field)), trial.value);
  EXPECT_EQ(trial.manager.tryValidateField(trial.number), trial.level)
      << trial.field << " " << qPrintable(trial.value.toString());
}

// How many records a key holds, read in its order.
inline int recordsInKey(tables::FileManager& manager, const tables::KeyDecl& key) {
  manager.setOrder(&key);
  int n = 0;
  while (manager.next() == tables::Status::Ok) ++n;
  return n;
}

// A file name as a builder returns it, and as it must read.
struct BuiltName {
  QString built;
  const char* expected;
};

inline void expectNames(std::initializer_list<BuiltName> names) {
  for (const BuiltName& n : names) EXPECT_EQ(n.built.toStdString(), QString::fromLatin1(n.expected).toStdString());
}

// The layout version a table file on disk records; -1 when it cannot be read.
inline int storedVersion(const QString& localPath) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(QFile::encodeName(localPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM lexo_meta WHERE name='version'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return version;
}

}  // namespace lexo::test
