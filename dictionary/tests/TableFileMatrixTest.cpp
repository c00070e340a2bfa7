// Every table file the learner's program opens on its road, in every wrong shape a person or a
// broken disk can give it: each open ends with the data, a fallback the program knows, or the
// numbered message that names the file; no crash, no endless read; and the file's bytes stay as
// they were unless the table layer may create, upgrade or repair it.  Then one-byte flips over
// every demo table file, a bounded number in bounded time.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/FileManager.h"
#include "platform/tables/LockWait.h"
#include "platform/tables/StoredTable.h"
#include "tools/demo/DemoTree.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::tables;

namespace {

// The files of the road: start, logon, selection screen, "&Select", lesson menu, reader, trainer.
struct RoadFile {
  const char* label;
  const char* path;  // under the data drive
};
const RoadFile roadFiles[] = {
    {"PathSetup", "ProgPath.cfg"},
    {"MasterFiles", "ZVQ_Main/WaloMain.fil"},
    {"RegistrationNeu", "ZVQ_Main/UStu.dat"},
    {"MultiMessage", "ZVQ_Main/LexoMain/MultiMes.tps"},
    {"Lexo_BookTitle", "ZVQ_Main/LexoMain/BookTit.tps"},
    {"Lexo_BookLesson", "ZVQ_Main/LexoMain/BookLes.tps"},
    {"Lexo_SubTheme", "ZVQ_Main/LexoMain/LexoHead.tps"},
    {"ExerciseMasterHeader", "ZVQ_Main/LexoMain/EXHead.tps"},
    {"Dialogues", "ZVQ_Main/LexoMain/DI1.tps"},
    {"Lexo_Unlimited", "ZVQ_Main/LexoMain/PHRA1.tps"},
    {"DictioIndex", "ZVQ_Main/LexoMain/DicIndx.tps"},
    {"DictionaryA", "ZVQ_Main/LexoMain/TestDic.tps"},
    {"Askews", "ZVQ_Main/LexoMain/Askew.tps"},
    {"GamesConfigDefaults", "ZVQ_Main/LexoMain/GameDefl.tps"},
};

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// What an open and a whole read in file order came to.
struct Outcome {
  std::vector<int> ids;  // messages shown
  int fatalEnds = 0;
  Status last = Status::Ok;
  std::int64_t read = 0;
  bool ended = false;  // within the bound of steps
  bool readsData() const { return last == Status::EndOfFile && ended; }
};

class TableFileMatrix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    demo_ = new QTemporaryDir;
    ASSERT_TRUE(demo::createDemoTree(demo_->path(), demo::CourseOptions{.sounds = false}, nullptr));
  }
  static void TearDownTestSuite() {
    delete demo_;
    demo_ = nullptr;
  }
  void SetUp() override {
    GlobalErrors().setFatalEnd([this](int) { ++fatalEnds_; });
    FileManager::setLockWaitMilliseconds(200);
  }
  void TearDown() override {
    GlobalErrors().setFatalEnd(nullptr);
    FileManager::setLockWaitMilliseconds(10000);
  }

  static QString demoFile(const QString& relative) { return demo_->path() + QLatin1Char('/') + relative; }

  // Opens the file as its table through a context's manager and reads every record in file
  // order, at most `limit` steps.
  Outcome openAndRead(const TableDecl& decl, const QString& relative, int limit, bool byFirstKey = false) {
    test::MessageBoxWatcher boxes;
    fatalEnds_ = 0;
    const QString previous = decl.constantFileName.isEmpty() ? GLO.fileNameValue(decl.fileNameGlobal) : QString();
    if (decl.constantFileName.isEmpty()) {
      EXPECT_TRUE(GLO.setFileNameValue(decl.fileNameGlobal, QStringLiteral("C:\\") + QString(relative).replace('/', '\\')));
    }
    Outcome out;
    {
      Context ctx;
      DctInit(ctx);
      FileManager* access = dict(ctx).accessOf(decl.label);
      EXPECT_NE(access, nullptr);
      if (access) {
        access->open();
        access->setOrder(byFirstKey && !decl.keys.empty() ? &access->decl().keys.front() : nullptr);
        int steps = 0;
        for (; steps < limit; ++steps) {
          out.last = access->next();
          if (out.last != Status::Ok) break;
          ++out.read;
        }
        out.ended = steps < limit;
        access->close();
      }
      DctKill(ctx);
    }
    if (decl.constantFileName.isEmpty()) GLO.setFileNameValue(decl.fileNameGlobal, previous);
    out.ids = boxes.ids();
    out.fatalEnds = fatalEnds_;
    return out;
  }

  static QTemporaryDir* demo_;
  int fatalEnds_ = 0;
};
QTemporaryDir* TableFileMatrix::demo_ = nullptr;

enum class Expect {
  Created,       // no message; the file now holds an empty table
  Data,          // no message; every record read
  ReadOnlyData,  // message 2, then every record read
  Refused,       // message 26 naming the file, and the reason
  Message,       // ends with some message (damaged in a way the layer meets only on reading)
};

struct Variant {
  const char* name;
  // Makes the file (the demo file is at `path` already, `other` is another table's demo file).
  std::function<void(const QString& path, const QString& other)> make;
  Expect plain;
  Expect sealed;         // the student register
  const char* says;      // in the message text, for Refused
  bool mayChangeBytes;   // only when the layer may create, upgrade or repair the file
};

void setMode(const QString& path, QFile::Permissions p) { ASSERT_TRUE(QFile::setPermissions(path, p)); }

const Variant variants[] = {
    {"missing", [](const QString& p, const QString&) { QFile::remove(p); }, Expect::Created, Expect::Created, "", true},
    {"empty", [](const QString& p, const QString&) { writeBytes(p, {}); }, Expect::Created, Expect::Created, "", true},
    {"truncated",
     [](const QString& p, const QString&) {
       const QByteArray b = bytesOf(p);
       writeBytes(p, b.left(std::max<qsizetype>(b.size() / 2, 200)));
     },
     Expect::Message, Expect::Refused, "", false},
    {"random bytes",
     [](const QString& p, const QString&) {
       QByteArray b(8192, 0);
       QRandomGenerator gen(26);
       for (char& c : b) c = char(gen.bounded(256));
       writeBytes(p, b);
     },
     Expect::Refused, Expect::Refused, "", false},
    {"a database of another program",
     [](const QString& p, const QString&) {
       QFile::remove(p);
       sqlite3* db = nullptr;
       sqlite3_open(QFile::encodeName(p).constData(), &db);
       sqlite3_exec(db, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('mine');",
                    nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     Expect::Refused, Expect::Refused, "", false},
    {"another table's file",
     [](const QString& p, const QString& other) {
       QFile::remove(p);
       QFile::copy(other, p);
     },
     Expect::Refused, Expect::Refused, "", false},
    {"a newer layout version",
     [](const QString& p, const QString&) {
       sqlite3* db = nullptr;
       sqlite3_open(QFile::encodeName(p).constData(), &db);
       sqlite3_exec(db, "UPDATE lexo_meta SET value=CAST(value AS INTEGER)+100 WHERE name='version'", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     Expect::Data, Expect::Data, "", false},
    {"a newer layout without a column this one reads",
     [](const QString& p, const QString&) {
       sqlite3* db = nullptr;
       sqlite3_open(QFile::encodeName(p).constData(), &db);
       sqlite3_exec(db, "UPDATE lexo_meta SET value=CAST(value AS INTEGER)+100 WHERE name='version'", nullptr, nullptr, nullptr);
       // The last column of the records (never a key part in these tables' last place).
       sqlite3_stmt* stmt = nullptr;
       sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('records') WHERE name NOT LIKE 'f\\_%' ESCAPE '\\' AND name NOT LIKE 'c\\_%' ESCAPE '\\' ORDER BY cid DESC LIMIT 1", -1, &stmt, nullptr);
       QByteArray column;
       if (sqlite3_step(stmt) == SQLITE_ROW) column = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
       sqlite3_finalize(stmt);
       sqlite3_exec(db, ("ALTER TABLE records DROP COLUMN \"" + column + "\"").constData(), nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     Expect::Refused, Expect::Data, "cannot read", false},
    {"read-only", [](const QString& p, const QString&) { setMode(p, QFile::ReadOwner | QFile::ReadGroup); },
     Expect::ReadOnlyData, Expect::ReadOnlyData, "", false},
    {"a folder of that name",
     [](const QString& p, const QString&) {
       QFile::remove(p);
       QDir().mkpath(p);
     },
     Expect::Refused, Expect::Refused, "folder", false},
    {"no permission", [](const QString& p, const QString&) { setMode(p, {}); }, Expect::Refused, Expect::Refused, "", false},
};

bool sealedTable(const TableDecl& decl) { return !decl.ownerPassword.isEmpty(); }

TEST_F(TableFileMatrix, EveryRoadFileInEveryWrongShape) {
  test::WithoutPermissionOverride asAUser;
  for (const RoadFile& road : roadFiles) {
    const TableDecl* decl = declOf(QLatin1String(road.label));
    ASSERT_NE(decl, nullptr) << road.label;
    // Another table's file: the next one on the road.
    const RoadFile& other = &road == &roadFiles[std::size(roadFiles) - 1] ? roadFiles[0] : (&road)[1];
    for (const Variant& v : variants) {
      // A sealed image cannot be given a newer version or a missing column from outside.
      if (sealedTable(*decl) && QLatin1String(v.name).startsWith(QLatin1String("a newer"))) continue;
      SCOPED_TRACE(std::string(road.path) + ": " + v.name);
      test::DataTree tree;
      const QString path = tree.path(QLatin1String(road.path));
      QDir().mkpath(QFileInfo(path).absolutePath());
      ASSERT_TRUE(QFile::copy(demoFile(QLatin1String(road.path)), path));
      setMode(path, QFile::ReadOwner | QFile::WriteOwner);
      v.make(path, demoFile(QLatin1String(other.path)));
      const QByteArray before = bytesOf(path);
      const bool wasFolder = QFileInfo(path).isDir();

      const Outcome out = openAndRead(*decl, QLatin1String(road.path), 100000);
      const Expect expect = sealedTable(*decl) ? v.sealed : v.plain;
      const QString shown = out.ids.empty() ? QString() : GlobalErrors().history().back().text;
      EXPECT_TRUE(out.ended) << "the read ends";
      switch (expect) {
        case Expect::Created:
          EXPECT_TRUE(out.ids.empty()) << qPrintable(shown);
          EXPECT_EQ(out.last, Status::EndOfFile);
          EXPECT_GT(QFileInfo(path).size(), 0);
          break;
        case Expect::Data:
          EXPECT_TRUE(out.ids.empty()) << qPrintable(shown);
          EXPECT_EQ(out.last, Status::EndOfFile);
          break;
        case Expect::ReadOnlyData:
          EXPECT_EQ(out.ids, std::vector<int>{msg::AccessDenied});
          EXPECT_EQ(out.last, Status::EndOfFile);
          break;
        case Expect::Refused: {
          ASSERT_FALSE(out.ids.empty());
          EXPECT_EQ(out.ids.front(), msg::FileAccessError) << qPrintable(shown);
          const ShownMessage& m = GlobalErrors().history()[GlobalErrors().history().size() - out.ids.size()];
          EXPECT_TRUE(m.text.contains(QFileInfo(QLatin1String(road.path)).fileName())) << qPrintable(m.text);
          EXPECT_TRUE(m.text.contains(QLatin1String(v.says))) << qPrintable(m.text);
          EXPECT_NE(out.last, Status::Ok);
          break;
        }
        case Expect::Message:
          EXPECT_TRUE(!out.ids.empty() || out.readsData()) << "a message or the data";
          break;
      }
      const bool repaired = std::find(out.ids.begin(), out.ids.end(), int(msg::InvalidKey)) != out.ids.end();
      if (!v.mayChangeBytes && !repaired && !wasFolder) {
        EXPECT_EQ(bytesOf(path), before) << "the file was written";
      }
      if (wasFolder) {
        EXPECT_TRUE(QFileInfo(path).isDir());
      }
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
  }
}

// A file another program is writing: the program waits, settles for nothing it cannot read,
// and names the lock; the holder's work is left intact.  The register is read whole and is not
// held that way.
TEST_F(TableFileMatrix, AFileHeldByAnotherWriterIsNamedAsLocked) {
  for (const RoadFile& road : roadFiles) {
    const TableDecl* decl = declOf(QLatin1String(road.label));
    ASSERT_NE(decl, nullptr);
    if (sealedTable(*decl)) continue;
    SCOPED_TRACE(road.path);
    test::DataTree tree;
    const QString path = tree.path(QLatin1String(road.path));
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(QFile::copy(demoFile(QLatin1String(road.path)), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE lexo_meta SET value=value WHERE name='label';", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Outcome out = openAndRead(*decl, QLatin1String(road.path), 100000);
    ASSERT_FALSE(out.ids.empty());
    EXPECT_EQ(out.ids.back(), tables::FileInUseMessage);
    EXPECT_EQ(fatalEnds_, 0) << "a lock ends only what needed the file, never the program";
    EXPECT_TRUE(GlobalErrors().history().back().text.contains(QStringLiteral("locked"))) << qPrintable(GlobalErrors().history().back().text);
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
  }
}

// One-byte flips at seeded offsets over every table file of the demo tree: each open ends with
// the data or a message, within a bounded number of steps, read in file order and by key; a
// bounded count, and a minute at the most.
TEST_F(TableFileMatrix, OneByteFlipsOverEveryDemoTableFileEndWithTheDataOrAMessage) {
  struct Target {
    QString relative;
    const TableDecl* decl;
  };
  std::vector<Target> targets;
  for (QDirIterator it(demo_->path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString file = it.next();
    const QString relative = QDir(demo_->path()).relativeFilePath(file);
    const QByteArray head = bytesOf(file).left(16);
    const TableDecl* decl = nullptr;
    if (head.startsWith("LXSEAL01")) {
      decl = declOf(QStringLiteral("RegistrationNeu"));
    } else if (head.startsWith("SQLite format 3")) {
      sqlite3* db = nullptr;
      sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
      const StoredTable::Identity id = StoredTable::identify(db, QString());
      sqlite3_close(db);
      decl = declOf(id.label);
    }
    if (decl) targets.push_back({relative, decl});
  }
  ASSERT_GE(targets.size(), 30u) << "the demo tree's table files";

  QRandomGenerator random(27);
  QElapsedTimer clock;
  clock.start();
  // Kept small for every run; LEXO_FUZZ_FLIPS asks for a longer search by hand.
  const int flipsPerFile = qEnvironmentVariableIsSet("LEXO_FUZZ_FLIPS") ? qEnvironmentVariableIntValue("LEXO_FUZZ_FLIPS") : 6;
  const qint64 timeLimitMs = qEnvironmentVariableIsSet("LEXO_FUZZ_FLIPS") ? 600000 : 60000;
  int opens = 0;
  for (const Target& t : targets) {
    if (clock.elapsed() > timeLimitMs) break;  // bounded in time as in count
    const QByteArray original = bytesOf(demoFile(t.relative));
    for (int n = 0; n < flipsPerFile; ++n) {
      // Offsets spread over the whole file, the header page included.
      const qsizetype at = n == 0 ? qsizetype(random.bounded(100)) : qsizetype(random.bounded(int(original.size())));
      QByteArray damaged = original;
      damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
      SCOPED_TRACE(QStringLiteral("%1, byte %2").arg(t.relative).arg(at).toStdString());
      test::DataTree tree;
      const QString path = tree.path(t.relative);
      QDir().mkpath(QFileInfo(path).absolutePath());
      writeBytes(path, damaged);
      // In file order, and in the order of the first key (through its index).
      for (const bool byKey : {false, true}) {
        if (byKey) writeBytes(path, damaged);  // as damaged as before a repair
        const Outcome out = openAndRead(*t.decl, t.relative, 20000, byKey);
        ++opens;
        EXPECT_TRUE(out.ended) << "a read that does not end";
        EXPECT_TRUE(out.readsData() || !out.ids.empty()) << "ends with the data or a message, status " << int(out.last);
      }
    }
  }
  EXPECT_GE(opens, std::min<int>(int(targets.size()), flipsPerFile * int(targets.size())));
}

}  // namespace
