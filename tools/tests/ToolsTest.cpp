// The command-line tools as people run them: the real lexo-demo-tree and lexo-table processes on
// real folders and table files.  The demo tree must be complete, sealed where it must be, and
// stable under a second run; the inspector must read every table the programs write, the sealed
// register included, and must never change or create a file it is asked about.
#include "DemoTrees.h"
#include "TestSupport.h"

#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/process/ProgramModule.h"
#include "platform/tables/Crypto.h"
#include "tools/demo/DemoMessages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;

namespace {

// The folder is fixed when the tests are built, so the tools that run are the ones found there and
// not others on the search path.
const QString kBinDir = QStringLiteral(LEXO_BIN_DIR);

const QStringList kDataFolders = {"LexoMain", "MyLexo",  "LexoBook", "LexoSays", "LexoImag",  "LexoPhrase",
                                  "Lexowave", "LexoData", "StuData", "Icons",    "LexoHelp", "LexoTrans"};

// The table files of the demo tree, relative to its folder.
const QString kPathSetup = QStringLiteral("ProgPath.cfg");
const QString kRegister = QStringLiteral("ZVQ_Main/UStu.dat");
const QString kMasterFiles = QStringLiteral("ZVQ_Main/WaloMain.fil");
const QString kMessages = QStringLiteral("ZVQ_Main/LexoMain/MultiMes.tps");
// snapshot() and the checks for existing files go through this list, so a table added here is
// covered by them. The names also serve as keys in the snapshots.
const QStringList kTableFiles = {kPathSetup, kRegister, kMasterFiles, kMessages};

// An exitCode of -1 means that the tool was not there or did not end normally; err then holds a
// text from runTool, not from the tool.
struct ToolRun {
  int exitCode = -1;
  QString out;  // decoded as UTF-8
  QString err;
};

// Runs one tool to its end and collects both outputs. A wait of 120 s bounds it, so a tool that
// hangs makes one test fail instead of stopping the whole run.
ToolRun runTool(const QString& tool, const QStringList& args, const QString& workingDir = {},
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  ToolRun run;
  const QString program = kBinDir + QLatin1Char('/') + tool;
  if (!QFileInfo(program).isExecutable()) {
    run.err = program + QStringLiteral(" is not built");
    return run;
  }
  QProcess p;
  p.setProcessEnvironment(env);
  if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
  p.start(program, args);
  // waitForFinished() is also false when the start failed, and a crash ends with a status other
  // than NormalExit. The second wait lets the killed process end before QProcess is destroyed.
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
    p.kill();
    p.waitForFinished();
    run.err = QStringLiteral("%1 did not finish normally").arg(tool);
    return run;
  }
  run.exitCode = p.exitCode();
  run.out = QString::fromUtf8(p.readAllStandardOutput());
  run.err = QString::fromUtf8(p.readAllStandardError());
  return run;
}

// A missing or unreadable file gives the same empty result as an empty one. Tests that must tell
// these apart check for existence as well.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two snapshots are equal when the contents are equal; a file rewritten with the same bytes does
// not show. A missing file is entered with empty bytes.
QHash<QString, QByteArray> snapshot(const QString& root) {
  QHash<QString, QByteArray> bytes;
  for (const QString& f : kTableFiles) bytes.insert(f, readBytes(root + QLatin1Char('/') + f));
  return bytes;
}

// The "Name: value" lines of an info report (key lines are indented and left out).
QHash<QString, QString> infoValues(const QString& report) {
  QHash<QString, QString> values;
  for (const QString& line : report.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1Char(' ')) || !line.contains(QLatin1Char(':'))) continue;
    // The split is at the first colon, so a value may hold colons of its own. "Version in file:
    // 34" gives the name "Version in file" and the value "34".
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    values.insert(line.left(colon), line.mid(colon + 1).trimmed());
  }
  return values;
}

// The records of a dump: one list of lines per block, without the block's heading.
std::vector<QStringList> dumpBlocks(const QString& dump) {
  std::vector<QStringList> blocks;
  for (const QString& line : dump.split(QLatin1Char('\n'))) {
    // A heading opens a new block even if no line follows it, so the number of blocks is the
    // number of headings as long as the dump begins with one. Empty lines are skipped.
    if (line.startsWith(QLatin1String("# record "))) {
      blocks.emplace_back();
    } else if (!line.isEmpty()) {
      if (blocks.empty()) blocks.emplace_back();  // a line before any heading shows up as its own block
      blocks.back() << line;
    }
  }
  return blocks;
}

// The whole line must be equal, so "REGN:STATUS = 1" does not find "REGN:STATUS = 10". The pointer
// leads into blocks and is good only while that vector lives unchanged.
const QStringList* blockWith(const std::vector<QStringList>& blocks, const QString& line) {
  for (const QStringList& b : blocks)
    if (b.contains(line)) return &b;
  return nullptr;
}

// A failed run, a missing "Records" line and a value that is no number all give -1. No real count
// can be that, so a comparison with the expected number fails.
std::int64_t recordCount(const QString& file) {
  const ToolRun r = runTool("lexo-table", {"info", file});
  if (r.exitCode != 0) return -1;
  bool ok = false;
  const std::int64_t n = infoValues(r.out).value("Records").toLongLong(&ok);
  return ok ? n : -1;
}

// A database file from SQL, for files the programs did not write.
void writeSqlite(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  // The message is copied before SQLite's own is freed, and the database is closed before the
  // ASSERT below, which leaves the function at once when it fails. On success message stays null.
  const QString text = QString::fromUtf8(message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text.toStdString();
}

// ---------------------------------------------------------------------------------------------

TEST(DemoTree, WritesEveryFolderAndTableAsTheProgramReadsThem) {
  test::DataTree tree;  // drive C of this test process is the tree, as for the program started there
  test::MessageBoxWatcher boxes;
  // Drive C set elsewhere in the environment must not pull the tree away from the folder given.
  QTemporaryDir decoy;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LEXO_DRIVE_C", decoy.path());
  // The date is taken on both sides of the run. If midnight passes while the tool works, the
  // arrival date may be either day and the check still holds.
  const QDate before = QDate::currentDate();
  const ToolRun r = runTool("lexo-demo-tree", {"--no-sounds", tree.root()}, {}, env);
  const QDate after = QDate::currentDate();
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QDir(decoy.path()).isEmpty()) << "nothing is written to the drive the environment names";

  for (const QString& folder : kDataFolders) EXPECT_TRUE(QFileInfo(tree.path("ZVQ_Main/" + folder)).isDir()) << folder.toStdString();
  for (const QString& file : kTableFiles) EXPECT_TRUE(QFileInfo(tree.path(file)).isFile()) << file.toStdString();

  // The register is sealed: neither the password nor any name or address is readable on disk.
  const QByteArray stored = readBytes(tree.path(kRegister));
  EXPECT_TRUE(tables::crypto::looksSealed(stored));
  // This searches the raw bytes of the file, so it would find a text stored in plain form at
  // whatever place it stood.
  for (const char* plain : {"abc123", "Demo", "Anna", "example.org"})
    EXPECT_FALSE(stored.contains(plain)) << plain << " is readable in the register file";

  // Read back in this process through the dictionary, as the program will.
  dictionary::resetGlobals();
  Context ctx;
  // DctInit must come before dict(), and the three file names must be set before the tables are
  // opened, since Open() takes the file from them.
  dictionary::DctInit(ctx);
  auto& d = dictionary::dict(ctx);
  dictionary::GLO.F_RegistrationNeu = "C:\\ZVQ_Main\\UStu.dat";
  dictionary::GLO.F_MasterFiles = "C:\\ZVQ_Main\\WaloMain.fil";
  dictionary::GLO.F_MultiMessage = "C:\\ZVQ_Main\\LexoMain\\MultiMes.tps";

  d.Relate.RegistrationNeu.Open();
  // The record is found through its key: the number is put in the key field and fetch() fills the
  // rest of the record.
  d.RegN.RegNumber = 7;
  ASSERT_EQ(d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER), tables::Status::Ok);
  EXPECT_EQ(d.RegN.PASSWORD.str(), "abc123");
  EXPECT_FALSE(d.RegN.FIRSTNAMESTUDENT.isBlank());
  EXPECT_FALSE(d.RegN.SURNAMESTUDENT.isBlank());
  EXPECT_EQ(d.RegN.STATUS.toInt(), 1);
  EXPECT_EQ(d.RegN.LANGUAGEHOME.str(), "2");
  EXPECT_EQ(d.RegN.LANGUAGELEARN.str(), "1");
  EXPECT_EQ(d.RegN.THIRDLANGUAGE.str(), "3");
  EXPECT_EQ(d.RegN.ONLYSELECTED.toInt(), 0);
  EXPECT_EQ(d.RegN.DEFAULTBOOKNO.toInt(), 1);
  EXPECT_TRUE(d.RegN.EMAIL.str().endsWith("@example.org")) << d.RegN.EMAIL.str().toStdString();
  // Day 4 is 1 January 1801 in the data tree's count.
  const QDate arrived = QDate(1801, 1, 1).addDays(d.RegN.DATEARRIVED.toInt() - 4);
  // A stored 4 gives 1 January 1801 and a stored 5 the day after, hence the 4 taken off before the
  // days are added.
  EXPECT_TRUE(arrived == before || arrived == after) << arrived.toString(Qt::ISODate).toStdString();

  int archivedWithPassword = 0;
  int otherActiveWithEmail = 0;
  // The fetch above used a key; this begins a walk over the whole table without one. The loop ends
  // at the first status other than Ok.
  d.Access.RegistrationNeu.setOrder(nullptr);
  while (d.Access.RegistrationNeu.next() == tables::Status::Ok) {
    if (d.RegN.STATUS == 0 && !d.RegN.PASSWORD.isBlank()) ++archivedWithPassword;
    // Learner 7 is left out because the address of that record was checked above. What is wanted
    // here is a second active learner with one.
    if (d.RegN.STATUS == 1 && d.RegN.RegNumber.toInt() != 7 && d.RegN.EMAIL.str().contains('@')) ++otherActiveWithEmail;
  }
  EXPECT_GE(archivedWithPassword, 1);
  EXPECT_GE(otherActiveWithEmail, 1);
  d.Relate.RegistrationNeu.Close();

  d.Relate.PathSetup.Open();
  EXPECT_EQ(d.Access.PathSetup.records(), 1);
  d.Pat.PathCounter = 1;
  ASSERT_EQ(d.Access.PathSetup.fetch(d.Pat.PathCounterLimit), tables::Status::Ok);
  // The fields are reached by their labels, so a wrong drive is reported with the name of its
  // field.
  for (const char* drive : {"PAT:MASTERDRIVE", "PAT:DATAPATH", "PAT:PHOTOLIBRARY", "PAT:MAKEDISK", "PAT:MYDISK",
                            "PAT:TESTDATA", "PAT:GAMEPATH", "PAT:HELPPATH"})
    EXPECT_EQ(d.Pat.field(drive).str(), "C") << drive;
  d.Relate.PathSetup.Close();

  d.Relate.MasterFiles.Open();
  QStringList programs;
  for (const char* global : {"GLO:MovieRunner", "GLO:ProgramRunner"}) {
    // Both links must be absolute paths, and they must differ, so one program entered twice would
    // not pass.
    d.MAF.GlobalName = global;
    ASSERT_EQ(d.Access.MasterFiles.fetch(d.MAF.GlobalNameKey), tables::Status::Ok) << global;
    EXPECT_TRUE(d.MAF.FILENAME.str().startsWith('/')) << d.MAF.FILENAME.str().toStdString();
    programs << d.MAF.FILENAME.str();
  }
  EXPECT_NE(programs[0], programs[1]);
  d.Relate.MasterFiles.Close();

  // The demo's translated texts, one entry each.
  d.Relate.MultiMessage.Open();
  EXPECT_EQ(d.Access.MultiMessage.records(), qint64(demo::demoMessages().size()));
  d.Relate.MultiMessage.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

TEST(DemoTree, SecondRunCompletesTheTreeAndDuplicatesNothing) {
  QTemporaryDir work;
  const QString root = work.filePath("Demo");
  // A relative folder is taken from where the tool is started.
  ASSERT_EQ(runTool("lexo-demo-tree", {"--no-sounds", "Demo"}, work.path()).exitCode, 0);
  // The same numbers must hold after both runs. If the second run added its rows again, the
  // register would have 6 records instead of 3.
  const QHash<QString, std::int64_t> expected{{kPathSetup, 1}, {kRegister, 3}, {kMasterFiles, 2}, {kMessages, std::int64_t(demo::demoMessages().size())}};
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(recordCount(root + "/" + it.key()), it.value()) << it.key().toStdString();
  const QHash<QString, QByteArray> first = snapshot(root);

  // Take away one table and one folder: the second run puts them back and leaves the rest alone.
  ASSERT_TRUE(QFile::remove(root + "/" + kMasterFiles));
  ASSERT_TRUE(QDir(root + "/ZVQ_Main/LexoHelp").removeRecursively());
  // This run gets the absolute path, the first one got the relative name; both mean the same
  // folder.
  const ToolRun again = runTool("lexo-demo-tree", {"--no-sounds", root});
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(recordCount(root + "/" + it.key()), it.value()) << it.key().toStdString();
  EXPECT_TRUE(QFileInfo(root + "/ZVQ_Main/LexoHelp").isDir());
  const QHash<QString, QByteArray> second = snapshot(root);
  // The table of links is not compared, as it was removed and written anew. For that file the
  // record count above is the check.
  for (const QString& file : {kPathSetup, kRegister, kMessages})
    EXPECT_EQ(second.value(file), first.value(file)) << file.toStdString() << " was rewritten by the second run";

  const ToolRun dump = runTool("lexo-table", {"dump", root + "/" + kRegister});
  // The line end belongs to the text searched for, so a number such as 70 is not counted as 7.
  EXPECT_EQ(dump.out.count("RegN:RegNumber = 7\n"), 1);
}

TEST(DemoTree, RefusesAFolderItCannotCreate) {
  QTemporaryDir work;
  // A plain file stands where a parent folder would have to be. Creating a folder below it fails
  // whatever rights the user has, so the test does not depend on permissions.
  const QString blocker = work.filePath("plain-file");
  QFile f(blocker);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a folder");
  f.close();
  const QString wanted = blocker + "/tree";

  const ToolRun r = runTool("lexo-demo-tree", {"--no-sounds", wanted});
  EXPECT_NE(r.exitCode, 0);
  // A result of -1 would come from runTool and not from the tool. Without this line a tool that
  // crashed or was not built would pass as one that refused.
  EXPECT_NE(r.exitCode, -1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(wanted)) << r.err.toStdString();
  EXPECT_TRUE(QFileInfo(blocker).isFile());

  // Without a folder the tool ends with 64 and its usage text, the same code the inspector gives
  // for an unknown command.
  const ToolRun usage = runTool("lexo-demo-tree", {});
  EXPECT_EQ(usage.exitCode, 64);
  EXPECT_TRUE(usage.err.contains("usage:"));
}

// ---------------------------------------------------------------------------------------------

// A copy of the quiet demo tree (the generator's tree without sounds, as "--no-sounds" writes
// it), for the tests that read its files.
class TableInspector : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this function, so the callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE; otherwise they would go on without a tree.
  void makeDemoTree() {
    ASSERT_TRUE(work_.isValid());
    ASSERT_TRUE(test::copyDemoTree(root()));
  }
  QString root() const { return work_.filePath("tree"); }
  QString file(const QString& relative) const { return root() + QLatin1Char('/') + relative; }

  QTemporaryDir work_;
};

TEST_F(TableInspector, InfoDescribesEveryDemoTableWithoutChangingIt) {
  ASSERT_NO_FATAL_FAILURE(makeDemoTree());
  // One version serves two checks, the one stored in the file and the one declared. Label, version
  // and key count are written out here, so a change to a table's declaration must be followed in
  // the cases.
  struct Case {
    QString file;
    QString label, prefix, sealed, version;
    qsizetype keys;
    int records;
    QString keyLine;
  };
  const Case cases[] = {
      {kPathSetup, "PathSetup", "Pat", "no", "0", 1, 1,
       "  Pat:PathCounterLimit (Pat:PathCounter) UNIQUE NOCASE OPT PRIMARY AUTONUMBER"},
      {kRegister, "RegistrationNeu", "RegN", "yes", "34", 3, 3,
       "  RegN:SurnameKey (REGN:SURNAMESTUDENT, REGN:FIRSTNAMESTUDENT) DUP NOCASE"},
      {kMasterFiles, "MasterFiles", "MAF", "no", "3", 2, 2, "  MAF:Filename_Key (MAF:FILENAME) UNIQUE NOCASE OPT"},
      {kMessages, "MultiMessage", "SAYIT", "no", "9", 3, int(demo::demoMessages().size()),
       "  SAYIT:MESSAGEKEY (SAYIT:MessageGetter) UNIQUE NOCASE OPT description \"by Message\""},
  };
  const QHash<QString, QByteArray> before = snapshot(root());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const ToolRun r = runTool("lexo-table", {"info", file(c.file)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto v = infoValues(r.out);
    // The field count and the record size are taken from the declaration and not from fixed
    // numbers, so a new field needs no change here.
    const tables::TableDecl* decl = dictionary::declOf(c.label);
    ASSERT_NE(decl, nullptr);
    EXPECT_EQ(v.value("File"), QFileInfo(file(c.file)).absoluteFilePath());
    EXPECT_EQ(v.value("Label"), c.label);
    EXPECT_EQ(v.value("Prefix"), c.prefix);
    EXPECT_EQ(v.value("Sealed"), c.sealed);
    EXPECT_EQ(v.value("Version in file"), c.version);
    EXPECT_EQ(v.value("Declared version"), c.version);
    EXPECT_EQ(v.value("Keys").toLongLong(), c.keys);
    EXPECT_EQ(v.value("Fields").toULongLong(), decl->fields.size());
    EXPECT_EQ(v.value("Record size"), QStringLiteral("%1 bytes").arg(decl->recordSize()));
    EXPECT_EQ(v.value("Records").toInt(), c.records);
    // The line end is part of the comparison. A key with one more attribute at the end of its line
    // would not match.
    EXPECT_TRUE(r.out.contains(c.keyLine + "\n")) << r.out.toStdString();
  }
  // The sealed register: the numbered key is named with every attribute.
  const ToolRun reg = runTool("lexo-table", {"info", file(kRegister)});
  EXPECT_TRUE(reg.out.contains(
      "  REGN:REGISMASTER (RegN:RegNumber) UNIQUE NOCASE PRIMARY AUTONUMBER description \"Student Number at School\"\n"))
      << reg.out.toStdString();
  // The results of these dumps are not looked at. They run so that the snapshot below covers both
  // commands on each table.
  for (const QString& f : kTableFiles) runTool("lexo-table", {"dump", file(f)});
  EXPECT_EQ(snapshot(root()), before) << "info and dump wrote to a file they only read";
}

TEST_F(TableInspector, DumpShowsEveryRecordInFileOrder) {
  ASSERT_NO_FATAL_FAILURE(makeDemoTree());
  // Started elsewhere with a relative name: the file is found from where the tool runs.
  const ToolRun reg = runTool("lexo-table", {"dump", kRegister}, root());
  ASSERT_EQ(reg.exitCode, 0) << reg.err.toStdString();
  const auto blocks = dumpBlocks(reg.out);
  ASSERT_EQ(blocks.size(), 3u) << reg.out.toStdString();
  const tables::TableDecl* decl = dictionary::declOf("RegistrationNeu");
  // The dump is expected to list the fields in declared order with the memos after them, so the
  // names are gathered in that order.
  QStringList names;
  for (const auto& f : decl->fields) names << f.name;
  for (const auto& m : decl->memos) names << m.name;
  for (const QStringList& block : blocks) {
    // This has to be an ASSERT: the loop below reads block[i] for each name and would run past the
    // end of a shorter block.
    ASSERT_EQ(block.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) EXPECT_TRUE(block[i].startsWith(names[i] + " = ")) << block[i].toStdString();
  }
  const QStringList* demo = blockWith(blocks, "RegN:RegNumber = 7");
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(demo->contains("REGN:PASSWORD = \"abc123\""));
  EXPECT_TRUE(demo->contains("REGN:STATUS = 1"));
  EXPECT_TRUE(demo->contains("REGN:LANGUAGEHOME = \"2\""));
  // Texts are quoted and numbers are not. An empty memo still has its line, with nothing between
  // the quotes, which keeps the lines of a block in step with the names.
  EXPECT_TRUE(demo->contains("RegN:RegDetail = \"\""));
  EXPECT_NE(blockWith(blocks, "REGN:STATUS = 0"), nullptr) << "the archived learner";

  const ToolRun paths = runTool("lexo-table", {"dump", file(kPathSetup)});
  ASSERT_EQ(paths.exitCode, 0) << paths.err.toStdString();
  const auto pathBlocks = dumpBlocks(paths.out);
  ASSERT_EQ(pathBlocks.size(), 1u);
  EXPECT_TRUE(pathBlocks[0].contains("Pat:PathCounter = 1"));
  EXPECT_TRUE(pathBlocks[0].contains("PAT:MASTERDRIVE = \"C\""));
  EXPECT_TRUE(pathBlocks[0].contains("PAT:BOOT_SWITCH_10 = 0"));

  const ToolRun links = runTool("lexo-table", {"dump", file(kMasterFiles)});
  ASSERT_EQ(links.exitCode, 0) << links.err.toStdString();
  const auto linkBlocks = dumpBlocks(links.out);
  ASSERT_EQ(linkBlocks.size(), 2u);
  // value(0) gives an empty text for an empty block, so a dump without lines fails the comparison
  // instead of reading out of range.
  EXPECT_EQ(linkBlocks[0].value(0), "MAF:GlobalName = \"GLO:MovieRunner\"");
  EXPECT_EQ(linkBlocks[1].value(0), "MAF:GlobalName = \"GLO:ProgramRunner\"");

  // The demo's message table: one block per row it was given.
  const ToolRun messages = runTool("lexo-table", {"dump", file(kMessages)});
  EXPECT_EQ(messages.exitCode, 0) << messages.err.toStdString();
  EXPECT_EQ(dumpBlocks(messages.out).size(), demo::demoMessages().size());
}

TEST_F(TableInspector, DumpQuotesTextsOnOneLineInUtf8) {
  // A links file under a name of its own, written through the dictionary.
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  dictionary::resetGlobals();
  Context ctx;
  dictionary::DctInit(ctx);
  auto& d = dictionary::dict(ctx);
  // Drive C is the root of this test's tree, so the tool finds the same file as tree.path("Links
  // über.fil"). The umlaut puts a name beyond ASCII to the test as well.
  dictionary::GLO.F_MasterFiles = "C:\\Links über.fil";
  d.Relate.MasterFiles.Open();
  d.Access.MasterFiles.primeRecord();
  // The last character lies beyond the 16-bit range: two units in a QString and four bytes in
  // UTF-8. It must come out whole.
  d.MAF.GlobalName = QStringLiteral("GLO:Größe ✓ 𝄞");
  d.MAF.FILENAME = "C:\\Program \"x\"\\run.exe";
  d.MAF.Detail = "line one\nline two\ttab\x01";
  ASSERT_EQ(d.Access.MasterFiles.insert(), tables::Status::Ok);
  d.Relate.MasterFiles.Close();
  ASSERT_TRUE(boxes.ids().empty());

  const ToolRun r = runTool("lexo-table", {"dump", tree.path("Links über.fil")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The backslashes are doubled once more for C++. What the tool prints for the path is
  // "C:\\Program \"x\"\\run.exe", and the byte 1 appears as \x01.
  const QStringList expected = {
      QStringLiteral("MAF:GlobalName = \"GLO:Größe ✓ 𝄞\""),
      QStringLiteral("MAF:FILENAME = \"C:\\\\Program \\\"x\\\"\\\\run.exe\""),
      QStringLiteral("MAF:Detail = \"line one\\nline two\\ttab\\x01\""),
  };
  const auto blocks = dumpBlocks(r.out);
  ASSERT_EQ(blocks.size(), 1u) << r.out.toStdString();
  EXPECT_EQ(blocks[0], expected);
}

TEST_F(TableInspector, RefusesWhatItCannotReadAndTouchesNothing) {
  ASSERT_NO_FATAL_FAILURE(makeDemoTree());
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QString file;
    std::function<void(const QString&)> make;  // nothing: the file does not exist
    QStringList args;                          // before the file name
    int exitCode;
    QString says;
  };
  // Read before the cases are built, because two of the makers hold it by reference and use it
  // when the loop calls them.
  const QByteArray registerBytes = readBytes(file(kRegister));
  // The codes tell the reasons apart: 1 for a file that cannot be read as it stands, 2 for a label
  // that has no declaration, and 64 for a command the tool does not know.
  const Case cases[] = {
      {"missing file", dir.filePath("UStu.dat"), {}, {"info"}, 1, "no such file"},
      {"missing file, dump", dir.filePath("WaloMain.fil"), {}, {"dump"}, 1, "no such file"},
      {"missing folder", dir.filePath("NoFolder/UStu.dat"), {}, {"dump"}, 1, "no such file"},
      {"text file", dir.filePath("notes.dat"),
       [](const QString& p) {
         QFile f(p);
         f.open(QIODevice::WriteOnly);
         f.write("hello\n");
       },
       {"info"}, 1, "not a table file"},
      {"database without meta table", dir.filePath("other.db"),
       [](const QString& p) { writeSqlite(p, "CREATE TABLE t(x); INSERT INTO t VALUES(1);"); }, {"dump"}, 1,
       "not a table file"},
      {"meta table without records", dir.filePath("half.fil"),
       [](const QString& p) {
         // The label here is a declared one, so the refusal must come from the missing records
         // table and not from the name.
         writeSqlite(p, "CREATE TABLE lexo_meta(name TEXT PRIMARY KEY, value TEXT);"
                        "INSERT INTO lexo_meta VALUES('label','MasterFiles'),('version','3');");
       },
       {"info"}, 1, "not a table file"},
      {"label without a declaration", dir.filePath("Dialog.tps"),
       [](const QString& p) {
         writeSqlite(p, "CREATE TABLE records(rid INTEGER PRIMARY KEY);"
                        "CREATE TABLE lexo_meta(name TEXT PRIMARY KEY, value TEXT);"
                        "INSERT INTO lexo_meta VALUES('label','NoSuchTable'),('version','14');");
       },
       {"info"}, 2, "NoSuchTable"},
      {"unknown label", dir.filePath("Mystery.tps"),
       [](const QString& p) {
         writeSqlite(p, "CREATE TABLE records(rid INTEGER PRIMARY KEY);"
                        "CREATE TABLE lexo_meta(name TEXT PRIMARY KEY, value TEXT);"
                        "INSERT INTO lexo_meta VALUES('label','NoSuchTable'),('version','1');");
       },
       {"dump"}, 2, "NoSuchTable"},
      {"drive set-up under another name", dir.filePath("Copy.cfg"),
       [&](const QString& p) { QFile::copy(file(kPathSetup), p); }, {"info"}, 1, "ProgPath.cfg"},
      {"sealed under another password", dir.filePath("Foreign.dat"),
       [&](const QString& p) {
         QFile f(p);
         f.open(QIODevice::WriteOnly);
         // The bytes sealed here are the register as it lies on disk, sealed already. What is
         // inside does not matter, since the tool should stop at the password.
         f.write(tables::crypto::seal(registerBytes, "not-the-owner").value());
       },
       {"dump"}, 1, "another password"},
      {"damaged register", dir.filePath("Damaged.dat"),
       [&](const QString& p) {
         QByteArray damaged = registerBytes;
         // The XOR flips one bit, so the byte surely changes while the file keeps its length. The
         // tool must call this damage and not another password.
         damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 0x20);
         QFile f(p);
         f.open(QIODevice::WriteOnly);
         f.write(damaged);
       },
       {"dump"}, 1, "damaged"},
      {"a write interrupted by a kill", dir.filePath("Hot/WaloMain.fil"),
       [&](const QString& p) {
         // Copied in the middle of a write, as a killed writer leaves it: the file with its
         // journal, and nobody holding it.
         QDir().mkpath(QFileInfo(p).absolutePath());
         const QString source = dir.filePath("Writer.fil");
         QFile::copy(file(kMasterFiles), source);
         sqlite3* db = nullptr;
         sqlite3_open(QFile::encodeName(source).constData(), &db);
         // With room for one page in the cache, SQLite has to write changed pages to the file
         // before the commit. The 4000 characters put in each row make the pages overflow, so file
         // and journal both hold a half-done write when they are copied.
         sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE records SET Detail=printf('%.4000c','x');", nullptr, nullptr, nullptr);
         QFile::copy(source, p);
         QFile::copy(source + "-journal", p + "-journal");
         // The rollback restores only Writer.fil. The copy keeps its journal and has no connection
         // open on it, which is how SQLite recognises a journal left behind.
         sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       {"dump"}, 1, "a write was interrupted; the program rolls it back on next open"},
      {"unknown command", file(kMasterFiles), nullptr, {"list"}, 64, "usage:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is made before its state is noted, so the comparison after the run shows only what
    // the tool did.
    if (c.make) c.make(c.file);
    const bool existed = QFileInfo::exists(c.file);
    const QByteArray before = readBytes(c.file);
    const ToolRun r = runTool("lexo-table", c.args + QStringList{c.file});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    // The reason belongs on the error output. Nothing may be printed as if it were part of a
    // report or a dump.
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(QFileInfo::exists(c.file), existed);
    EXPECT_EQ(readBytes(c.file), before);
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("NoFolder"))) << "no folder is made for a missing file";
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("Hot/WaloMain.fil-journal"))) << "the journal is left for the program";
}

// The cipher is a module beside the tool: a tool without it says so, instead of calling the
// register foreign or damaged, and leaves the file alone.
TEST_F(TableInspector, ARegisterCannotBeReadWithoutTheEncryptionModule) {
  ASSERT_NO_FATAL_FAILURE(makeDemoTree());
  QTemporaryDir alone;
  const QString tool = alone.filePath("lexo-table");
  // Only the program is copied, so the module is not beside it. QFile::copy takes the permissions
  // along, and the copy can be started.
  ASSERT_TRUE(QFile::copy(kBinDir + "/lexo-table", tool));
  const QByteArray before = readBytes(file(kRegister));
  QProcess p;
  // runTool starts programs from the build folder only, so this copy is started by hand.
  p.start(tool, {"dump", file(kRegister)});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
  EXPECT_TRUE(err.contains("the encryption module could not be loaded")) << err.toStdString();
  // The module's file and both folders it was looked for in, so a person can put it right.
  const QStringList here = programModuleFolders();
  ASSERT_EQ(here.size(), 2);
  // The step from the first folder to the second is measured for this process and then applied to
  // the copy's folder. With /b/bin and /b/lib the step is ../lib, and from /tmp/t it leads to
  // /tmp/lib.
  const QString installed = QDir::cleanPath(alone.path() + "/" + QDir(here[0]).relativeFilePath(here[1]));
  for (const QString& named : {QStringLiteral("lexo_crypto.so"), alone.path() + " and", installed})
    EXPECT_TRUE(err.contains(named)) << named.toStdString() << " in: " << err.toStdString();
  EXPECT_FALSE(err.contains("password")) << err.toStdString();
  EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
  EXPECT_EQ(readBytes(file(kRegister)), before);
}

// A file another program is writing is named as locked, after a short wait, and left alone.
TEST_F(TableInspector, ALockedFileIsNamedAsLocked) {
  ASSERT_NO_FATAL_FAILURE(makeDemoTree());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(file(kMasterFiles)).constData(), &other), SQLITE_OK);
  // The exclusive transaction stays open while the tool runs, with a change not yet committed, so
  // the tool can neither read the table nor show the text "held".
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE records SET Detail='held';", nullptr, nullptr, nullptr), SQLITE_OK);
  const ToolRun r = runTool("lexo-table", {"dump", file(kMasterFiles)});
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("locked by another user")) << r.err.toStdString();
  // The first read of a locked file fails just as that of a foreign file does, so the tool must go
  // by the kind of error.
  EXPECT_FALSE(r.err.contains("not a table file")) << r.err.toStdString();
  // The writer must still be able to commit, which shows that the tool's attempt did not get in
  // its way.
  EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
}

}  // namespace
