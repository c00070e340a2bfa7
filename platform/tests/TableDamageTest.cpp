// The table layer on damaged, foreign and held files built by the test itself: a read always
// ends, with the data or with a message; a repair is tried once; a refused file keeps its bytes.
#include "TableUnderTest.h"
#include "TestSupport.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/FileManager.h"
#include "platform/tables/LockWait.h"
#include "platform/window/LockWaitNotice.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QApplication>
#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

using namespace lexo;
using namespace lexo::tables;
using namespace lexo::tables::type;

namespace {

TableDecl damageWordsDecl(bool withKey, const char* label = "Words", int version = 2) {
  TableDecl t;
  t.label = label;
  t.prefix = "WRD";
  t.version = version;
  t.fields = {{"WRD:Number", LONG}, {"WRD:Word", STRING(20)}};
  t.memos = {{"WRD:Note", 400}};
  if (withKey) t.keys = {KeyDecl{.name = "WRD:WordKey", .components = {{"WRD:Word"}}, .unique = false, .nocase = true}};
  t.finish();
  return t;
}

using Table = test::TableUnderTest;

// Fatal messages are noted instead of ending the test run.
class TableDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalErrors().setFatalEnd([this](int) { ++fatalEnds; });
  }
  void TearDown() override { GlobalErrors().setFatalEnd(nullptr); }

  // A file of n records, each with a note long enough to spread them over many pages.
  void build(const TableDecl& decl, int n) {
    Table t(decl, "Words.tps");
    t.manager.open();
    ASSERT_TRUE(t.manager.beginTransaction());
    for (int i = 1; i <= n; ++i) {
      t.manager.primeRecord();
      t.buffer.field("WRD:Number") = std::int64_t(i);
      // Word order is the reverse of file order, so a key read and a file read differ.
      t.buffer.field("WRD:Word") = QStringLiteral("w%1").arg(10000 - i);
      t.buffer.field("WRD:Note") = QString(300, QLatin1Char('a' + i % 26));
      ASSERT_EQ(t.manager.insert(), Status::Ok);
    }
    ASSERT_TRUE(t.manager.commit());
    t.manager.close();
  }

  QString file() const { return tree.path("Words.tps"); }

  // Reads the whole table in the given order, giving up after far more steps than rows.
  struct ReadOutcome {
    std::vector<std::int64_t> numbers;
    Status last = Status::Ok;
    int steps = 0;
  };
  ReadOutcome readAll(const TableDecl& decl, bool byKey, int limit) {
    Table t(decl, "Words.tps");
    t.manager.open();
    t.manager.setOrder(byKey ? &t.decl.keys.front() : nullptr);
    ReadOutcome out;
    while (out.steps++ < limit) {
      out.last = t.manager.next();
      if (out.last != Status::Ok) break;
      out.numbers.push_back(t.buffer.field("WRD:Number").toInt());
    }
    t.manager.close();
    return out;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  int fatalEnds = 0;
};

struct Page {
  int size = 0;
  QByteArray bytes;  // the whole file
};

Page readFile(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  Page p;
  p.bytes = f.readAll();
  p.size = (quint8(p.bytes[16]) << 8) | quint8(p.bytes[17]);
  if (p.size == 1) p.size = 65536;
  return p;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

int rootPageOf(const QString& path, const char* name) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name=?", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
  const int root = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return root;
}

// The child pages of a table's interior root page, left to right.
std::vector<int> childrenOf(const Page& p, int root) {
  const auto* page = reinterpret_cast<const quint8*>(p.bytes.constData()) + qsizetype(root - 1) * p.size;
  const int header = root == 1 ? 100 : 0;
  std::vector<int> children;
  if (page[header] != 0x05) return children;
  const int cells = (page[header + 3] << 8) | page[header + 4];
  for (int i = 0; i < cells; ++i) {
    const int at = (page[header + 12 + 2 * i] << 8) | page[header + 13 + 2 * i];
    children.push_back(int((quint32(page[at]) << 24) | (quint32(page[at + 1]) << 16) | (quint32(page[at + 2]) << 8) | page[at + 3]));
  }
  const quint8* right = page + header + 8;
  children.push_back(int((quint32(right[0]) << 24) | (quint32(right[1]) << 16) | (quint32(right[2]) << 8) | right[3]));
  return children;
}

// Pages of the records swapped, as a damaged disk or copy leaves them: the rows come back out of
// order, and a read that goes on after its last row would meet the same rows again and again.
TEST_F(TableDamage, RowsOutOfOrderEndTheReadWithAMessageAfterOneRepair) {
  const TableDecl decl = damageWordsDecl(false);
  build(decl, 120);
  Page p = readFile(file());
  const std::vector<int> leaves = childrenOf(p, rootPageOf(file(), "records"));
  ASSERT_GE(leaves.size(), 4u);
  const int a = leaves[0];
  const int b = leaves[leaves.size() - 2];
  const QByteArray first = p.bytes.mid(qsizetype(a - 1) * p.size, p.size);
  p.bytes.replace(qsizetype(a - 1) * p.size, p.size, p.bytes.mid(qsizetype(b - 1) * p.size, p.size));
  p.bytes.replace(qsizetype(b - 1) * p.size, p.size, first);
  writeFile(file(), p.bytes);

  const ReadOutcome out = readAll(decl, false, 2000);
  EXPECT_LT(out.steps, 2000) << "the read ends";
  EXPECT_EQ(out.last, Status::Failed);
  EXPECT_EQ(boxes.ids(), (std::vector<int>{lexo::msg::InvalidKey, lexo::msg::ReadFailed}));
  if (!boxes.shown().empty()) {
    EXPECT_TRUE(boxes.shown().back().text.contains(QStringLiteral("damaged")));
  }
  for (size_t i = 1; i < out.numbers.size(); ++i) EXPECT_LT(out.numbers[i - 1], out.numbers[i]) << "what was read is in order";
  EXPECT_EQ(fatalEnds, 0);
}

// An index whose entries belong to another column: the first read by it meets the disorder,
// rebuilds the keys once, and then reads every row in key order.
TEST_F(TableDamage, AnIndexOutOfOrderIsRebuiltOnceAndTheReadGivesTheData) {
  const TableDecl decl = damageWordsDecl(true);
  build(decl, 150);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name='key_WRD_WordKey'", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  const QByteArray wanted = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  // Built over the numbers, declared over the words.
  const QByteArray numbers = QByteArray(wanted).replace("\"f_Word\"", "\"Number\"");
  ASSERT_NE(numbers, wanted) << wanted.constData();
  ASSERT_EQ(sqlite3_exec(db, ("DROP INDEX key_WRD_WordKey;" + numbers).constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql=? WHERE name='key_WRD_WordKey'", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, wanted.constData(), -1, SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  const ReadOutcome out = readAll(decl, true, 2000);
  EXPECT_EQ(out.last, Status::EndOfFile);
  EXPECT_EQ(boxes.ids(), std::vector<int>{lexo::msg::InvalidKey});
  ASSERT_EQ(out.numbers.size(), 150u);
  for (size_t i = 0; i < out.numbers.size(); ++i) EXPECT_EQ(out.numbers[i], std::int64_t(150 - i)) << "word order";
}

// A damaged record page of a table without keys: rebuilding the keys cannot help, so the read
// rebuilds once and then fails, instead of rebuilding for ever.
TEST_F(TableDamage, ADamagedPageIsRepairedOnceThenTheReadFails) {
  const TableDecl decl = damageWordsDecl(false);
  build(decl, 120);
  Page p = readFile(file());
  const std::vector<int> leaves = childrenOf(p, rootPageOf(file(), "records"));
  ASSERT_GE(leaves.size(), 2u);
  // The first leaf's cell pointers point past the page.
  const qsizetype at = qsizetype(leaves[0] - 1) * p.size;
  for (int i = 8; i < 8 + 40; ++i) p.bytes[at + i] = char(0xFF);
  writeFile(file(), p.bytes);

  const ReadOutcome out = readAll(decl, false, 2000);
  const std::vector<int> ids = boxes.ids();
  EXPECT_EQ(out.last, Status::Failed) << out.numbers.size();
  EXPECT_LE(std::count(ids.begin(), ids.end(), int(lexo::msg::InvalidKey)), 1);
  EXPECT_LT(ids.size(), 4u);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.back(), lexo::msg::ReadFailed);
  // Said in the learner's words: the storage engine's own ("database disk image is malformed")
  // goes to the log.
  const QString told = boxes.shown().back().text;
  EXPECT_TRUE(told.contains(QLatin1String("Error: the file is damaged"))) << told.toStdString();
  for (const char* engine : {"malformed", "database", "sqlite", "no such", "records table"})
    EXPECT_FALSE(told.contains(QLatin1String(engine), Qt::CaseInsensitive)) << engine << " in: " << told.toStdString();
}

// The program's own lock wait, watched turn by turn (the presenter the window layer installed,
// wrapped): a test acts at a turn of the wait instead of at a time, and learns whether the wait
// ended at the learner's word (a turn answered "stop") or ran out (no turn said so).
class WaitTurns {
 public:
  explicit WaitTurns(std::function<void(int turn)> atTurn) : outer_(lockWaitPresenter()) {
    LockWaitPresenter watched = outer_;
    watched.waiting = [this, atTurn = std::move(atTurn)](const QString& file, int elapsedMs, int limitMs) {
      const bool goOn = outer_.waiting(file, elapsedMs, limitMs);
      if (!goOn) stopped_ = true;
      ++turns_;
      if (goOn && atTurn) atTurn(turns_);
      return goOn;
    };
    setLockWaitPresenter(watched);
  }
  ~WaitTurns() { setLockWaitPresenter(outer_); }
  WaitTurns(const WaitTurns&) = delete;
  WaitTurns& operator=(const WaitTurns&) = delete;

  int turns() const { return turns_; }
  bool stoppedByLearner() const { return stopped_; }

 private:
  LockWaitPresenter outer_;
  int turns_ = 0;
  bool stopped_ = false;
};

// The lock-wait notice, when it shows.
QProgressDialog* shownNotice() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* notice = qobject_cast<QProgressDialog*>(w); notice && notice->isVisible() && notice->objectName() == "LockWaitNotice")
      return notice;
  return nullptr;
}

void cancelNotice(QProgressDialog* notice) {
  for (QPushButton* b : notice->findChildren<QPushButton*>()) QTest::mouseClick(b, Qt::LeftButton);
}

// Another program holds the file: the wait keeps the program's events going, shows a notice that
// names the file, and ends when the learner cancels it or when the holder lets go.
TEST_F(TableDamage, ALockWaitKeepsWindowsPaintedNamesTheFileAndCanBeCancelled) {
  window::installLockWaitNotice();
  FileManager::setLockWaitMilliseconds(8000);
  const TableDecl decl = damageWordsDecl(true);
  build(decl, 1);
  Table t(decl, "Words.tps");
  t.manager.open();
  ASSERT_EQ(t.manager.records(), 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE records SET Note='held';", nullptr, nullptr, nullptr), SQLITE_OK);

  // A timer of the program ticks all through the wait: its ticks are counted at each turn.
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(0);
  std::vector<int> ticksAtTurns;
  QString noticeText;
  {
    // The learner cancels the notice as soon as it shows; the wait is longer than any test.
    WaitTurns turns([&](int) {
      ticksAtTurns.push_back(ticks);
      if (QProgressDialog* notice = shownNotice(); notice && noticeText.isEmpty()) {
        noticeText = notice->labelText();
        cancelNotice(notice);
      }
    });
    t.manager.primeRecord();
    t.buffer.field("WRD:Word") = "new";
    EXPECT_EQ(t.manager.insert(), Status::Locked);
    EXPECT_TRUE(turns.stoppedByLearner()) << "cancelled, not waited out";
  }
  // Events ran in every turn of the wait, not once.
  ASSERT_GE(ticksAtTurns.size(), 3u);
  for (size_t n = 1; n < ticksAtTurns.size(); ++n)
    EXPECT_GT(ticksAtTurns[n], ticksAtTurns[n - 1]) << "the program's events ran in turn " << n;
  EXPECT_TRUE(noticeText.contains(QStringLiteral("Words.tps"))) << qPrintable(noticeText);
  EXPECT_EQ(boxes.ids(), std::vector<int>{lexo::msg::InsertFailed});

  // The holder lets go while the program waits: the write goes through.  Meanwhile a timer of
  // the same window reads the same table: it fails at once and leaves the waiting record alone.
  Status meanwhile = Status::Ok;
  {
    WaitTurns turns([&](int turn) {
      if (turn == 1) QTimer::singleShot(0, [&] { meanwhile = t.manager.fetchRow(1); });
      if (turn == 2) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    t.manager.primeRecord();
    t.buffer.field("WRD:Word") = "second";
    // Written when the holder let go (a wait run out fails it as locked).
    EXPECT_EQ(t.manager.insert(), Status::Ok);
    EXPECT_GE(turns.turns(), 2) << "the write waited for the holder";
  }
  EXPECT_EQ(meanwhile, Status::Failed);
  t.buffer.field("WRD:Word") = "second";
  EXPECT_EQ(t.manager.fetch(t.decl.keys.front()), Status::Ok) << "the record written is the one that waited";
  sqlite3_close(other);
  t.manager.close();
  FileManager::setLockWaitMilliseconds(10000);
  EXPECT_TRUE(QTest::qWaitFor([] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "LockWaitNotice") return false;
    return true;
  }, 1000)) << "the notice goes with the wait";
}

// A lock that does not clear: whether the learner cancels the notice or the wait runs out, only
// the action that needed the file is refused, with its message; the program goes on and the
// same table works again once the holder lets go.
TEST_F(TableDamage, ALockHeldPastTheWaitRefusesTheActionAndTheProgramGoesOn) {
  window::installLockWaitNotice();
  const TableDecl decl = damageWordsDecl(true);
  build(decl, 1);
  struct Case {
    const char* how;
    int waitMs;
    bool cancel;
  } cases[] = {{"cancelled", 8000, true}, {"waited out", 1500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    test::MessageBoxWatcher boxes;
    fatalEnds = 0;
    FileManager::setLockWaitMilliseconds(c.waitMs);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &other), SQLITE_OK);
    // Exclusive: not even reading is possible meanwhile.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE records SET Note='held';", nullptr, nullptr, nullptr), SQLITE_OK);
    bool noticeShown = false;
    Table t(decl, "Words.tps");
    {
      WaitTurns turns([&](int) {
        if (QProgressDialog* notice = shownNotice(); notice && !noticeShown) {
          noticeShown = true;
          if (c.cancel) cancelNotice(notice);
        }
      });
      t.manager.open();
      EXPECT_EQ(t.manager.records(), 0) << "nothing could be read";
      EXPECT_EQ(turns.stoppedByLearner(), c.cancel);
    }
    EXPECT_FALSE(t.manager.isPhysicallyOpen());
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(fatalEnds, 0) << "the program does not end over a lock";
    ASSERT_EQ(boxes.ids(), std::vector<int>{FileInUseMessage});
    EXPECT_EQ(boxes.shown()[0].level, LevelNotify);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("File In Use"));
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("Words.tps")));
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(t.manager.records(), 1) << "the next action works";
    EXPECT_EQ(boxes.ids().size(), 1u);
    t.manager.close();
  }
  FileManager::setLockWaitMilliseconds(10000);
}

}  // namespace
