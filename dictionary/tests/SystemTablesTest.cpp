// The shell's tables through the per-context dictionary: layouts, priming, keys, rules, the
// sealed student register, and the table registration list.
#include "TableDeclarationChecks.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/StoredTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// These tests name their files as full literal paths instead of using the name builders, so no
// data drive or user folder is set. The names are assigned after the base SetUp, whose reset would
// otherwise remove them.
class SystemTables : public test::DictionaryFixture {
 protected:
  void SetUp() override {
    DictionaryFixture::SetUp();
    GLO.F_RegistrationNeu = "C:\\ZVQ_Main\\UStu.dat";
    GLO.F_MasterFiles = "C:\\ZVQ_Main\\WaloMain.fil";
    GLO.F_MultiMessage = "C:\\ZVQ_Main\\LexoMain\\MultiMes.tps";
  }
};

// The last probe of a row also confirms the record size: STUDYCOURSE at 312 with 10 bytes ends at
// 322, and LASTUPDATE at 514 with 4 bytes ends at 518. Prefix, version and file-name global are
// left out of these rows, so expectLayout skips them.
TEST_F(SystemTables, LayoutsMatchTheStoredRecordImages) {
  // The last field of each record, and a few before it.
  const test::TableLayout cases[] = {
      {.decl = PathSetupTable(), .bytes = 20, .fields = 19, .memos = 0, .probes = {{"PAT:BOOT_SWITCH_10", 19, "BYTE"}}},
      {.decl = RegistrationNeuTable(), .bytes = 322, .fields = 36, .memos = 2,
       .probes = {{"REGN:TIMETOTALSHOURS", 279, "DECIMAL(15,2)"},
                  {"REGN:LANGUAGEHOME", 287, "STRING(1)"},
                  {"REGN:STUDYCOURSE", 312, "STRING(10)"}}},
      {.decl = MasterFilesTable(), .bytes = 140, .fields = 2, .memos = 1, .probes = {{"MAF:FILENAME", 40, "CSTRING(100)"}}},
      {.decl = MultiMessageTable(), .bytes = 518, .fields = 18, .memos = 8,
       .probes = {{"SAYIT:IMAGE", 413, "CSTRING(50)"}, {"SAYIT:LASTUPDATE", 514, "LONG"}}},
  };
  for (const test::TableLayout& c : cases) test::expectLayout(c);
}

TEST_F(SystemTables, RegistrationTakesPrefixAndVersionFromTheDeclarations) {
  const char* const order[] = {"MultiMessage", "Lexo_WordType", "NoSuchTable"};
  // The answer keeps the order of the request and has an entry even for an unknown name, whose
  // declaration is null. A caller has to test decl before using it.
  const auto list = registrationFor(order);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].prefix, QStringLiteral("SAYIT"));
  EXPECT_EQ(list[0].version, 9);
  EXPECT_EQ(list[1].decl, &Lexo_WordTypeTable()) << "the learner's layout, not the translator's older one";
  EXPECT_EQ(list[1].version, 27);
  EXPECT_EQ(list[2].decl, nullptr);
  // The result of this first call is ignored, because the tables may already have been registered
  // earlier in the same process. Only the repeated call has a certain answer.
  registerTables();
  EXPECT_FALSE(registerTables()) << "registration happens once per process";
}

TEST_F(SystemTables, PrimedDriveSetupAndItsCounterRule) {
  d.Relate.PathSetup.Open();
  d.Access.PathSetup.primeRecord();
  EXPECT_EQ(d.Pat.PathCounter.toInt(), 1);
  for (auto drive : {d.Pat.MASTERDRIVE, d.Pat.DATAPATH, d.Pat.PHOTOLIBRARY, d.Pat.MAKEDISK, d.Pat.MYDISK, d.Pat.TESTDATA, d.Pat.GAMEPATH})
    EXPECT_EQ(drive.str(), QStringLiteral("C"));
  EXPECT_EQ(d.Pat.HELPPATH.str(), QString()) << "the help drive has no initial value";
  EXPECT_TRUE(QFile::exists(tree.path("ProgPath.cfg"))) << "the constant name lies in the start folder";

  // The rule allows 0 to 1, so 2 is the first value above it. validateFieldServer reports the
  // failure in a message box, while tryValidateField further down gives its level without one.
  d.Pat.PathCounter = 2;
  EXPECT_EQ(d.Access.PathSetup.validateFieldServer(1, true), LevelNotify);
  ASSERT_FALSE(boxes.ids().empty());
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Range Error"));
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("The value of Pat:PathCounter must be in range 0 .. 1."));

  // Zero is the lower bound and passes the rule, so the record can be stored. The optional key
  // leaves out zero values, however, and the fetch below finds nothing although the record is in
  // the file.
  d.Pat.PathCounter = 0;
  EXPECT_EQ(d.Access.PathSetup.tryValidateField(1), LevelBenign);
  ASSERT_EQ(d.Access.PathSetup.tryInsert(), Status::Ok);
  d.Pat.clear();
  d.Pat.PathCounter = 0;
  EXPECT_EQ(d.Access.PathSetup.fetch(d.Pat.PathCounterLimit), Status::NotFound) << "counter 0 is out of the optional key";
  d.Relate.PathSetup.Close();
}

TEST_F(SystemTables, NewStudentIsActiveRestrictedAndNumbered) {
  d.Relate.RegistrationNeu.Open();
  d.Access.RegistrationNeu.primeRecord();
  d.RegN.SURNAMESTUDENT = "Yılmaz";
  ASSERT_EQ(d.Access.RegistrationNeu.insert(), Status::Ok);
  // Priming again after the first insert shows the next automatic number, 2. Setting it back to 1
  // then collides with the stored student, and insert reports the key by its description.
  d.Access.RegistrationNeu.primeRecord();
  EXPECT_EQ(d.RegN.STATUS.toInt(), 1);
  EXPECT_EQ(d.RegN.ONLYSELECTED.toInt(), 1);
  EXPECT_EQ(d.RegN.RegNumber.toInt(), 2);
  d.RegN.RegNumber = 1;
  EXPECT_EQ(d.Access.RegistrationNeu.insert(), Status::DuplicateKey);
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("Adding this record creates a duplicate entry for the key: Student Number at School"));
  d.Relate.RegistrationNeu.Close();
}

TEST_F(SystemTables, RegisterIsSealedAtRestAndReadBackUnderItsPassword) {
  d.Relate.RegistrationNeu.Open();
  d.Access.RegistrationNeu.primeRecord();
  d.RegN.RegNumber = 7;
  d.RegN.SURNAMESTUDENT = "Plaintextname";
  d.RegN.PASSWORD = "abc123";
  d.RegN.ConfidentialComment = "secret remark";
  ASSERT_EQ(d.Access.RegistrationNeu.insert(), Status::Ok);
  // The file is closed before its bytes are read, so the checks see the register as it rests on
  // disk and not while a table is using it.
  d.Relate.RegistrationNeu.Close();

  QFile file(tree.path("ZVQ_Main/UStu.dat"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray onDisk = file.readAll();
  EXPECT_FALSE(onDisk.contains("Plaintextname"));
  EXPECT_FALSE(onDisk.contains("abc123"));
  EXPECT_FALSE(onDisk.contains("SQLite format"));
  EXPECT_EQ(QDir(tree.path("ZVQ_Main")).entryList(QDir::Files), QStringList{"UStu.dat"}) << "no temporary file is left";

  // A second context has its own buffers, so the values compared here must come out of the sealed
  // file and cannot be left over from the insert.
  Context other;
  auto& o = dict(other);
  o.Relate.RegistrationNeu.Open();
  o.RegN.RegNumber = 7;
  ASSERT_EQ(o.Access.RegistrationNeu.fetch(o.RegN.REGISMASTER), Status::Ok);
  EXPECT_EQ(o.RegN.PASSWORD.str(), QStringLiteral("abc123"));
  EXPECT_EQ(o.RegN.ConfidentialComment.str(), QStringLiteral("secret remark"));
  o.RegN.PASSWORD = "xyz";
  ASSERT_EQ(o.Access.RegistrationNeu.update(), Status::Ok);
  o.Relate.RegistrationNeu.Close();

  // A context that had the register open sees the other's change on its next read.
  d.Relate.RegistrationNeu.Open();
  // The key field is set before fetch, which looks the record up by what the buffer holds. This
  // buffer last held the old password, so finding the new one proves a fresh read.
  d.RegN.RegNumber = 7;
  ASSERT_EQ(d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER), Status::Ok);
  EXPECT_EQ(d.RegN.PASSWORD.str(), QStringLiteral("xyz"));
  d.Relate.RegistrationNeu.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

// A register that is not sealed under the owner password ends the program with message 26, no crash.
TEST(SystemTablesDeath, ForeignRegisterFailsWithFileAccessError) {
  // In this style the child process runs the test program anew instead of continuing from a bare
  // fork, which keeps threads of the parent from disturbing it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The lambda runs inside the child process and builds its own data tree there, so the two cases
  // never share a file. One writes an ordinary SQLite database, the other a seal mark followed by
  // 200 filler bytes.
  auto openForeign = [](bool plainSqlite) {
    test::DataTree tree;
    test::MessageBoxWatcher boxes;
    QDir().mkpath(tree.path("ZVQ_Main"));
    if (plainSqlite) {
      sqlite3* db = nullptr;
      sqlite3_open(QFile::encodeName(tree.path("ZVQ_Main/UStu.dat")).constData(), &db);
      sqlite3_exec(db, "CREATE TABLE records(rid INTEGER PRIMARY KEY)", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    } else {
      QFile f(tree.path("ZVQ_Main/UStu.dat"));
      f.open(QIODevice::WriteOnly);
      f.write(QByteArray("LXSEAL01") + QByteArray(200, 'x'));
    }
    GLO.F_RegistrationNeu = "C:\\ZVQ_Main\\UStu.dat";
    Context ctx;
    auto& d = dict(ctx);
    d.Relate.RegistrationNeu.Open();
    // Counting the records forces an access to the contents in case opening alone did not end the
    // program.
    d.Access.RegistrationNeu.records();
    // Reached only if the program survived both calls. The text then appears in the failure
    // report, and exit ends the child with code 0.
    std::fprintf(stderr, "still running\n");
    std::exit(0);
  };
  // The empty pattern accepts whatever the child writes to the error stream, so the exit code
  // alone decides.
  EXPECT_EXIT(openForeign(true), ::testing::ExitedWithCode(ErrorManager::FatalExitCode), "");
  EXPECT_EXIT(openForeign(false), ::testing::ExitedWithCode(ErrorManager::FatalExitCode), "");
}

TEST_F(SystemTables, MasterFilesAndMultiMessageKeys) {
  d.Relate.MasterFiles.Open();
  // tryInsert is used so that a refused link comes back as a status the caller can compare.
  auto addLink = [&](const char* global, const char* file) {
    d.Access.MasterFiles.primeRecord();
    d.MAF.GlobalName = global;
    d.MAF.FILENAME = file;
    return d.Access.MasterFiles.tryInsert();
  };
  EXPECT_EQ(addLink("GLO:MovieRunner", "/usr/bin/player"), Status::Ok);
  EXPECT_EQ(addLink("GLO:MovieRunner", "/usr/bin/other"), Status::Ok) << "the global name may repeat";
  EXPECT_EQ(addLink("GLO:ProgramRunner", "/USR/BIN/PLAYER"), Status::DuplicateKey) << "the file name may not, in any case";
  EXPECT_EQ(addLink("GLO:ProgramRunner", ""), Status::Ok);
  EXPECT_EQ(addLink("GLO:ProgramRunner", ""), Status::Ok) << "blank file names are outside the key";
  d.Relate.MasterFiles.Close();

  d.Relate.MultiMessage.Open();
  d.Access.MultiMessage.primeRecord();
  EXPECT_EQ(d.SAYIT.MessageType.str(), QStringLiteral("M"));
  // The date changes from run to run, so only a lower limit is checked.
  EXPECT_GT(d.SAYIT.LASTUPDATE.toInt(), 80000) << "today's day number";
  d.SAYIT.MessageGetter = "Cancel";
  d.SAYIT.MESSAGE1 = "Abbrechen";
  ASSERT_EQ(d.Access.MultiMessage.insert(), Status::Ok);
  // Clearing the buffer makes sure MESSAGE1 is read from the file. The search text in capitals
  // finds the record stored as "Cancel" because letter case does not count in this key.
  d.SAYIT.clear();
  d.SAYIT.MessageGetter = "CANCEL";
  ASSERT_EQ(d.Access.MultiMessage.fetch(d.SAYIT.MESSAGEKEY), Status::Ok);
  EXPECT_EQ(d.SAYIT.MESSAGE1.str(), QStringLiteral("Abbrechen"));
  d.SAYIT.MessageType = "T";
  EXPECT_EQ(d.Access.MultiMessage.validateFieldServer(18, true), LevelNotify);
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of Message / Button / Field / Game must be in the list : 'Message','Button','Field','Game'."));
  // update applies the rules and refuses the value "T", while updateDirect writes the same buffer
  // without them.
  EXPECT_EQ(d.Access.MultiMessage.update(), Status::RuleFailed);
  EXPECT_EQ(d.Access.MultiMessage.updateDirect(), Status::Ok) << "the registering routines write \"T\" directly";
  d.Relate.MultiMessage.Close();
}

TEST_F(SystemTables, KillingOneContextsDictionaryLeavesOthersAlone) {
  Context other;
  // Checked before dict is called for this context, so it is the context hooks that must have
  // created the dictionary.
  ASSERT_NE(other.extension<Dictionary>(), nullptr) << "a new context has its managers from the start";
  auto& o = dict(other);
  o.Relate.MultiMessage.Open();
  EXPECT_EQ(o.Access.MultiMessage.records(), 0);
  // The reference d refers to the dictionary removed here and must not be used after this line;
  // the rest of the test works through ctx and o only.
  DctKill(ctx);
  EXPECT_EQ(ctx.extension<Dictionary>(), nullptr);
  EXPECT_TRUE(o.Access.MultiMessage.isPhysicallyOpen());
  o.Relate.MultiMessage.Close();
}

// The register as two learners change it at about the same time, each through his own context
// (as his own program has it): each change is made onto the register as it is then.
struct Learner {
  // Just the two fields that the tests below change from different sides, so that a lost change
  // shows up in one comparison.
  QString password;
  QString email;
  bool operator==(const Learner&) const = default;
};

// Reads through a context of its own, so the result comes from the file and not from a buffer of
// the test. A number that is not found gives "<missing>" as password, which makes the comparison
// fail readably.
Learner storedLearner(int number) {
  Context reader;
  auto& r = dict(reader);
  r.Relate.RegistrationNeu.Open();
  r.RegN.RegNumber = std::int64_t(number);
  const bool found = r.Access.RegistrationNeu.fetch(r.RegN.REGISMASTER) == Status::Ok;
  Learner l{found ? r.RegN.PASSWORD.str() : QStringLiteral("<missing>"), r.RegN.EMAIL.str()};
  r.Relate.RegistrationNeu.Close();
  return l;
}

// The given number replaces the one from priming, so it is set afterwards. A failed assertion
// leaves this helper only, and the calling test goes on.
void addLearner(Dictionary& d, int number) {
  d.Relate.RegistrationNeu.Open();
  d.Access.RegistrationNeu.primeRecord();
  d.RegN.RegNumber = std::int64_t(number);
  d.RegN.PASSWORD = "abc123";
  d.RegN.EMAIL = "anna@example.org";
  ASSERT_EQ(d.Access.RegistrationNeu.insert(), Status::Ok);
  d.Relate.RegistrationNeu.Close();
}

TEST_F(SystemTables, TwoContextsChangingOneLearnerEachKeepTheirChange) {
  addLearner(d, 7);
  addLearner(d, 12);
  Context one, two;
  auto& a = dict(one);
  auto& b = dict(two);
  for (Dictionary* x : {&a, &b}) {
    x->Relate.RegistrationNeu.Open();
    x->RegN.RegNumber = 7;
    ASSERT_EQ(x->Access.RegistrationNeu.fetch(x->RegN.REGISMASTER), Status::Ok);
  }
  // Both read the record before either wrote it.
  a.RegN.PASSWORD = "newpw1";
  ASSERT_EQ(a.Access.RegistrationNeu.update(), Status::Ok);
  // The buffer of b still holds the old password at this point. Its update may carry over the
  // e-mail alone; writing the whole buffer back would undo newpw1.
  b.RegN.EMAIL = "anna.new@example.org";
  ASSERT_EQ(b.Access.RegistrationNeu.update(), Status::Ok);
  EXPECT_EQ(b.RegN.PASSWORD.str(), QStringLiteral("newpw1")) << "the buffer holds the record as stored";
  // Another learner's record changed by the first context after the second read the file.
  a.RegN.RegNumber = 12;
  ASSERT_EQ(a.Access.RegistrationNeu.fetch(a.RegN.REGISMASTER), Status::Ok);
  a.RegN.EMAIL = "carla@example.org";
  ASSERT_EQ(a.Access.RegistrationNeu.update(), Status::Ok);
  b.RegN.PASSWORD = "newpw2";
  ASSERT_EQ(b.Access.RegistrationNeu.update(), Status::Ok);
  a.Relate.RegistrationNeu.Close();
  b.Relate.RegistrationNeu.Close();
  // For learner 7 the last password came from b, after newpw1 from a, and the e-mail from b's
  // first update.
  EXPECT_EQ(storedLearner(7), (Learner{"newpw2", "anna.new@example.org"}));
  EXPECT_EQ(storedLearner(12), (Learner{"abc123", "carla@example.org"}));
  EXPECT_TRUE(boxes.ids().empty());
  EXPECT_EQ(QDir(tree.path("ZVQ_Main")).entryList(QDir::Files), QStringList{"UStu.dat"}) << "no lock is left behind";
}

// Two programs: this one holds its write just before the new register replaces the old one
// while another program changes the e-mail of the same learner.  Both changes are kept.
TEST_F(SystemTables, TwoProgramsChangingTheRegisterBothKeepTheirChange) {
  // The learner is added before the hook is set, so this insert does not start the other program.
  addLearner(d, 7);
  QProcess other;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The variable tells the other program which folder to use and also switches its test on.
  env.insert("LEXO_REGISTER_WRITER", tree.root());
  other.setProcessEnvironment(env);
  // Error output passes straight through to this program's own, while standard output stays
  // readable for the checks at the end.
  other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  bool held = false;
  tables::StoredTable::beforeSealedReplace = [&] {
    // The hook acts on the first replacement only; a later one must not start the process a second
    // time.
    if (held) return;
    held = true;
    other.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SystemTablesWriter.ChangesTheEmail"});
    ASSERT_TRUE(other.waitForStarted());
    // Time enough for the other program to write, if it could write now.
    other.waitForFinished(3000);
  };
  d.Relate.RegistrationNeu.Open();
  d.RegN.RegNumber = 7;
  ASSERT_EQ(d.Access.RegistrationNeu.fetch(d.RegN.REGISMASTER), Status::Ok);
  d.RegN.PASSWORD = "mine55";
  const Status mine = d.Access.RegistrationNeu.update();
  // The hook refers to local variables of this test and must not outlive them. The status of the
  // update is therefore kept and checked afterwards.
  tables::StoredTable::beforeSealedReplace = nullptr;
  d.Relate.RegistrationNeu.Close();
  EXPECT_EQ(mine, Status::Ok);
  ASSERT_TRUE(held);
  if (other.state() != QProcess::NotRunning) {
    ASSERT_TRUE(other.waitForFinished(30000));
  }
  const QByteArray said = other.readAllStandardOutput();
  EXPECT_EQ(other.exitCode(), 0) << said.toStdString();
  // Exit code 0 is not enough, because a skipped test or a filter that matches nothing also ends
  // with it. The text proves that one test really ran and passed.
  EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << "the other program wrote: " << said.toStdString();
  EXPECT_EQ(storedLearner(7), (Learner{"mine55", "other@example.org"}));
}

// The other program of the test above.
TEST(SystemTablesWriter, ChangesTheEmail) {
  const QByteArray folder = qgetenv("LEXO_REGISTER_WRITER");
  // In an ordinary run the variable is not set and the test is skipped, so it never touches a
  // register by accident.
  if (folder.isEmpty()) GTEST_SKIP() << "runs only as the other program of SystemTables.TwoProgramsChangingTheRegisterBothKeepTheirChange";
  // Without the fixture the set-up is done by hand: hooks before the first context, and the reset
  // before the file name is assigned. The start folder and drive C both point to the folder of the
  // calling test.
  installContextHooks();
  resetGlobals();
  paths::setStartFolder(QString::fromLocal8Bit(folder));
  paths::setDriveFolder('C', QString::fromLocal8Bit(folder));
  GLO.F_RegistrationNeu = "C:\\ZVQ_Main\\UStu.dat";
  test::MessageBoxWatcher boxes;
  Context c;
  auto& o = dict(c);
  o.Relate.RegistrationNeu.Open();
  o.RegN.RegNumber = 7;
  ASSERT_EQ(o.Access.RegistrationNeu.fetch(o.RegN.REGISMASTER), Status::Ok);
  // Only the e-mail is changed, so the password set by the first program must still be there after
  // this update.
  o.RegN.EMAIL = "other@example.org";
  EXPECT_EQ(o.Access.RegistrationNeu.update(), Status::Ok);
  o.Relate.RegistrationNeu.Close();
  EXPECT_TRUE(boxes.ids().empty());
}

}  // namespace
