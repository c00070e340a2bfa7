// Opening a table file and reading it in batches: the statements made once per declaration serve
// every file and every connection of that declaration, a file of another layout gets its own,
// and a read in key order leaves the file free for other writers between its calls.
#include "TestSupport.h"
#include "platform/tables/FileManager.h"
#include "platform/text/Text.h"

#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <sqlite3.h>
#include <utility>
#include <vector>

using namespace lexo;
using namespace lexo::tables;
using namespace lexo::tables::type;

namespace {

TableDecl wordsDecl(bool withNote) {
  TableDecl t;
  t.label = "Words";
  t.prefix = "WRD";
  t.version = 2;
  t.fields = {{"WRD:Number", LONG}, {"WRD:Word", CSTRING(12)}};
  if (withNote) t.fields.push_back({"WRD:Note", STRING(20)});
  t.keys = {KeyDecl{.name = "WRD:WordKey", .components = {{"WRD:Word"}}, .unique = false, .nocase = true},
            KeyDecl{.name = "WRD:NumberKey", .components = {{"WRD:Number"}}, .unique = false}};
  t.finish();
  return t;
}

// A manager on a declaration it does not own: several of them share one.
struct Use {
  Use(const TableDecl& decl, const QString& file) : buffer(decl), manager(decl, buffer, status, [file] { return file; }) {}
  Record buffer;
  ErrorStatus status;
  FileManager manager;
  FieldRef f(const char* name) { return buffer.field(QString::fromUtf8(name)); }
  Status add(int number, const QString& word) {
    manager.primeRecord();
    f("WRD:Number") = number;
    f("WRD:Word") = word;
    return manager.tryInsert();
  }
  std::vector<QString> wordsInOrder(const char* key) {
    std::vector<QString> words;
    manager.setOrder(buffer.decl().keyOf(QString::fromUtf8(key)));
    while (manager.next() == Status::Ok) words.push_back(f("WRD:Word").str());
    return words;
  }
};

class TableOpenAndBatch : public ::testing::Test {
 protected:
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
};

}  // namespace

TEST_F(TableOpenAndBatch, OneDeclarationsStatementsServeEveryConnectionAndAFileOfAnotherLayoutGetsItsOwn) {
  const TableDecl decl = wordsDecl(true);
  Use reader(decl, "Words.tps");
  Use writer(decl, "Words.tps");
  reader.manager.open();  // a new file, only read: no write statement is made for it
  EXPECT_TRUE(reader.wordsInOrder("WRD:WordKey").empty());
  writer.manager.open();
  ASSERT_EQ(writer.add(1, "beta"), Status::Ok);
  ASSERT_EQ(reader.add(2, "alpha"), Status::Ok);  // the statements the writer's open made, on another connection
  reader.manager.close();
  reader.manager.open();
  reader.f("WRD:Word") = "BETA";
  ASSERT_EQ(reader.manager.fetch("WRD:WordKey"), Status::Ok);
  reader.f("WRD:Note") = "changed";
  ASSERT_EQ(reader.manager.update(), Status::Ok);
  EXPECT_EQ(writer.wordsInOrder("WRD:WordKey"), (std::vector<QString>{"alpha", "beta"}));
  writer.f("WRD:Word") = "beta";
  ASSERT_EQ(writer.manager.fetch("WRD:WordKey"), Status::Ok);
  EXPECT_EQ(writer.f("WRD:Note").str(), QStringLiteral("changed"));

  // A file of an older layout (no note) under another name, through the same declaration: it
  // gains the column, and the file of the declaration's own layout is written as before.
  {
    const TableDecl older = wordsDecl(false);
    Use old(older, "Older.tps");
    old.manager.open();
    ASSERT_EQ(old.add(7, "gamma"), Status::Ok);
    old.manager.close();
  }
  Use converted(decl, "Older.tps");
  converted.manager.open();
  converted.f("WRD:Word") = "gamma";
  ASSERT_EQ(converted.manager.fetch("WRD:WordKey"), Status::Ok);
  EXPECT_TRUE(converted.f("WRD:Note").isBlank());
  converted.f("WRD:Note") = "added";
  ASSERT_EQ(converted.manager.update(), Status::Ok);
  ASSERT_EQ(converted.add(8, "delta"), Status::Ok);
  EXPECT_EQ(converted.wordsInOrder("WRD:WordKey"), (std::vector<QString>{"delta", "gamma"}));
  ASSERT_EQ(writer.add(3, "gamma"), Status::Ok);
  EXPECT_EQ(writer.wordsInOrder("WRD:WordKey"), (std::vector<QString>{"alpha", "beta", "gamma"}));
  converted.manager.close();
  reader.manager.close();
  writer.manager.close();
}

// A file that has a column this layout does not know (a newer program's) is read and written
// through its own statements, and the unknown column keeps its value.
TEST_F(TableOpenAndBatch, AFileWithAnExtraColumnKeepsItThroughReadsAndWrites) {
  const TableDecl decl = wordsDecl(true);
  QString path;
  {
    Use first(decl, "Words.tps");
    first.manager.open();
    ASSERT_EQ(first.add(1, "alpha"), Status::Ok);
    path = first.manager.fileName();
    first.manager.close();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE records ADD COLUMN \"Later\" TEXT NOT NULL DEFAULT 'kept'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  Use t(decl, "Words.tps");
  t.manager.open();
  t.f("WRD:Word") = "alpha";
  ASSERT_EQ(t.manager.fetch("WRD:WordKey"), Status::Ok);
  t.f("WRD:Note") = "noted";
  ASSERT_EQ(t.manager.update(), Status::Ok);
  ASSERT_EQ(t.add(2, "beta"), Status::Ok);
  t.manager.close();

  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT \"Word\", \"Note\", \"Later\" FROM records ORDER BY rid", -1, &stmt, nullptr), SQLITE_OK);
  std::vector<std::vector<QString>> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::vector<QString> row;
    for (int c = 0; c < 3; ++c) row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
    rows.push_back(row);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::vector<QString>>{{"alpha", "noted", "kept"}, {"beta", "", "kept"}}));
}

// A read in key order goes on from a position in several ranges per batch; between two calls
// the file is free: another program writes and commits at once, without waiting, and the read
// goes on in order with what it wrote.
TEST_F(TableOpenAndBatch, AReadInKeyOrderHoldsNoLockBetweenCallsAndSeesOtherWriters) {
  const TableDecl decl = wordsDecl(true);
  Use t(decl, "Words.tps");
  t.manager.open();
  const int count = 400;  // several batches, with runs of equal words across their ends
  ASSERT_TRUE(t.manager.beginTransaction());
  for (int i = 0; i < count; ++i) ASSERT_EQ(t.add(i, QStringLiteral("w%1").arg(i / 7, 3, 10, QLatin1Char('0'))), Status::Ok);
  ASSERT_TRUE(t.manager.commit());
  const QString path = t.manager.fileName();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 0);

  t.manager.setReadColumns({decl.slotOf("WRD:Word"), decl.slotOf("WRD:Number"), decl.slotOf("WRD:Note")});
  t.manager.setOrder(decl.keyOf("WRD:WordKey"));
  std::vector<std::pair<QString, int>> seen;
  int changedSeen = 0;
  while (t.manager.next() == Status::Ok) {
    seen.emplace_back(t.f("WRD:Word").str(), int(t.f("WRD:Number").toInt()));
    if (t.f("WRD:Note").str() == QLatin1String("later")) ++changedSeen;
    if (seen.size() % 9 == 0) {
      // A record ahead of the reader (the last of all) is changed and committed right now.
      const int rc = sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE records SET \"Note\"='later' WHERE rid=(SELECT MAX(rid) FROM records); COMMIT",
                                  nullptr, nullptr, nullptr);
      ASSERT_EQ(rc, SQLITE_OK) << "after " << seen.size() << " records: " << sqlite3_errmsg(other);
    }
  }
  sqlite3_close(other);
  ASSERT_EQ(seen.size(), size_t(count));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].second, int(i)) << "record " << i << " out of order";
    EXPECT_EQ(seen[i].first, QStringLiteral("w%1").arg(int(i) / 7, 3, 10, QLatin1Char('0')));
  }
  EXPECT_EQ(changedSeen, 1);  // the last record, read after the writes
  t.manager.close();
}

// Two columns that differ only in letter case are a declaration error, found when the columns
// are first named (a DIM field's elements are named with their number).
TEST(TableOpenAndBatchDeath, ColumnsThatDifferOnlyInLetterCaseStopTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::vector<FieldDecl> fields;
    const char* clash;  // empty: no clash
  };
  const std::vector<Case> cases = {
      {{{"AA:Word", STRING(5)}, {"AA:WORD", SHORT}}, "AA:WORD declared twice"},
      {{{"AA:Count", SHORT, 2}, {"AA:count_2", SHORT}}, "column clash on count_2"},
      {{{"AA:Re-Do", SHORT}, {"AA:re_do", SHORT}}, "column clash on re_do"},
      {{{"AA:Word", STRING(5)}, {"AA:Words", SHORT}, {"AA:Count", SHORT, 3}, {"AA:Count_4", SHORT}}, ""},
  };
  for (const Case& c : cases) {
    auto columns = [&] {
      TableDecl t;
      t.label = "Clash";
      t.prefix = "AA";
      t.fields = c.fields;
      t.finish();
      return t.columnOf(0);
    };
    if (*c.clash) EXPECT_DEATH(columns(), c.clash);
    else EXPECT_FALSE(columns().isEmpty());
  }
}

// A stored text is decoded into the buffer exactly as QString::fromUtf8 reads it, whatever its
// length (the fast ASCII runs and their ends), where a wider character or a malformed byte
// falls, and whatever the buffer's text held before (shorter, longer, or shared with a copy).
TEST(StoredTextDecoding, GivesWhatQtReadsAtEveryLengthAndPlace) {
  const QByteArray odd[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\xFF", "\xED\xA0\x80", "\xC0\xAF"};
  std::vector<QByteArray> texts = {QByteArray(), QByteArray(""), QByteArray("\xEF\xBB\xBF" "abc")};
  for (int n = 1; n <= 48; ++n) {
    QByteArray ascii(n, 'a');
    for (int i = 0; i < n; ++i) ascii[i] = char('a' + i % 26);
    texts.push_back(ascii);
    for (const QByteArray& o : odd)
      for (int at : {0, n / 2, n - 1, n}) texts.push_back(ascii.left(at) + o + ascii.mid(at));
  }
  QString kept = QStringLiteral("kept");
  for (const QString& before : {QString(), QString(3, QLatin1Char('z')), QString(200, QLatin1Char('z')), kept}) {
    for (const bool shared : {false, true}) {
      QString to = before;
      if (!shared) to.detach();  // its own storage, written over in place
      for (const QByteArray& t : texts) {
        const QString copy = to;  // a reader's copy of the old value stays as it was
        const QString copyWas = QString(copy.constData(), copy.size());
        if (!shared) to.detach();  // then written over in place where it has room
        decodeUtf8Text(t.isNull() ? nullptr : t.constData(), int(t.size()), to);
        const QString want = t.isNull() ? QString() : QString::fromUtf8(t);
        ASSERT_EQ(to, want) << t.toHex().constData() << " over " << before.size() << " units";
        ASSERT_EQ(to.isNull(), want.isNull()) << t.toHex().constData();
        ASSERT_EQ(copy, copyWas);
      }
    }
  }
}
