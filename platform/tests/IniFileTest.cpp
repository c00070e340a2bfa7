// Tests of the settings file: values read back, every untouched line keeps its bytes and place,
// failed writes leave the old file whole, and other writers' edits are seen.  All on real files in
// a temporary folder.
#include "TestSupport.h"
#include "platform/ini/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Both the default of path() and the locked folder's file use this name, so the listing of that
// folder can be compared with exactly one expected entry.
const QString kIniName = QStringLiteral("LexoStudent2012_GOLD.INI");

// A file that cannot be opened reads as empty bytes, the same as an empty file. A test that must
// tell the two apart asks QFile::exists, or makes the file readable before comparing.
QByteArray readBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, and closes it on return, so the next reader finds all the bytes. A
// failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Cuts after each '\n' and keeps it, so a "\r\n" stays with its line and joining the pieces gives
// back the input. "a\nb" gives "a\n" and "b"; empty input gives an empty list.
QList<QByteArray> splitKeepingEndings(const QByteArray& bytes) {
  QList<QByteArray> out;
  qsizetype pos = 0;
  while (pos < bytes.size()) {
    const qsizetype nl = bytes.indexOf('\n', pos);
    // With no further '\n' the last piece runs to the end of the bytes, which also ends the loop.
    const qsizetype end = nl < 0 ? bytes.size() : nl + 1;
    out.append(bytes.mid(pos, end - pos));
    pos = end;
  }
  return out;
}

using lexo::test::WithoutPermissionOverride;

// The fixture has the same name as the class under test, so inside a test a plain IniFile means
// the fixture; the settings class must be written lexo::IniFile. Every test gets a new fixture
// object, and with it an empty folder of its own.
class IniFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  void TearDown() override {
    // Only prepareOldFile() sets m_folder, so the other tests skip this. The owner's rights must
    // be back before m_dir is destroyed, or the temporary folder could not be emptied. TearDown
    // also runs after a skip or a failed ASSERT in the test body.
    if (!m_folder.isEmpty())
      QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
  }
  // Only builds a name inside the temporary folder; nothing is created.
  QString path(const QString& name = kIniName) const { return m_dir.filePath(name); }

  // For the failed-write cases: an INI file alone in its own folder.
  void prepareOldFile() {
    m_folder = path("locked");
    m_file = m_folder + "/" + kIniName;
    ASSERT_TRUE(QDir().mkpath(m_folder));
    // The long comment line brings the file to 4019 bytes, well above the 1024-byte limit that the
    // part-way failure test sets, so rewriting it has to run into that limit.
    m_original = "; keep me\n[A]\nx=1\n" + QByteArray(4000, ';') + "\n";
    writeBytes(m_file, m_original);
  }
  // A failed write leaves the old file byte for byte, with nothing half-written beside it.
  void expectOldFileUntouched(const lexo::IniFile& ini) const {
    EXPECT_EQ(readBytes(m_file), m_original);
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would also be
    // found.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({kIniName}));
    // Asked of the same object whose write failed: its own copy must not hold on to the change
    // that never reached the disk.
    EXPECT_EQ(ini.fetch("A", "x"), "1");
  }

  QTemporaryDir m_dir;
  QString m_folder, m_file;
  QByteArray m_original;
};

TEST_F(IniFile, RoundTripsThroughAFreshObjectAndCreatesFileAndFolder) {
  // The "start" folder does not exist yet, so the first update has to create it as well as the
  // file.
  const QString file = path(QStringLiteral("start/") + kIniName);
  {
    lexo::IniFile ini(file);
    EXPECT_EQ(ini.path(), file);
    EXPECT_EQ(ini.fetch("A", "x", "none"), "none");
    EXPECT_TRUE(ini.sections().isEmpty());
    // Removing a key that is not there counts as success, even with no file at all.
    EXPECT_TRUE(ini.remove("A", "x"));
    EXPECT_FALSE(QFile::exists(file)) << "removing from a missing file must not create it";

    ASSERT_TRUE(ini.update("A", "x", "1"));
    ASSERT_TRUE(ini.update("A", "y", "hello"));
    ASSERT_TRUE(ini.update("B", "z", "-7"));
    EXPECT_EQ(ini.fetch("A", "y"), "hello");
  }
  EXPECT_EQ(readBytes(file), QByteArray("[A]\nx=1\ny=hello\n\n[B]\nz=-7\n"));

  // A second object has nothing in memory from the first, so these values can only come from the
  // disk.
  const lexo::IniFile again(file);
  EXPECT_EQ(again.fetch("A", "x"), "1");
  EXPECT_EQ(again.fetchInt("B", "z", 0), -7);
  EXPECT_EQ(again.fetchInt("A", "y", 5), 5) << "not a number";
  EXPECT_EQ(again.fetchInt("A", "missing", 42), 42);
  EXPECT_EQ(again.sections(), QStringList({"A", "B"}));
  EXPECT_EQ(again.keys("A"), QStringList({"x", "y"}));
  EXPECT_TRUE(again.keys("C").isEmpty());
}

// A hand-edited file with everything an editor might leave behind, including bytes that are not
// UTF-8 and a last line without a line ending.
const QByteArray kMessyFile =
    "; settings written by hand\n"       // 0
    "# another comment style\n"          // 1
    "stray=before any section\n"         // 2
    "\n"                                 // 3
    "[Window]\n"                         // 4
    "  XPos   =   100  \n"               // 5
    "YPos=20\n"                          // 6
    "; caf\xe9 is not UTF-8 here\n"      // 7
    "this line has no equals sign\n"     // 8
    "   \n"                              // 9
    "[Other]\n"                          // 10
    "XPos=7\n"                           // 11
    "\tTitle\t=\t\"quoted\"\t\n"         // 12
    "Last = end";                        // 13

// Each case writes the messy file afresh and changes one key, then compares line by line: the
// named line must equal the expected bytes, all the others their old bytes. XPos stands in two
// sections, so a search that ignored the section would change the wrong line.
TEST_F(IniFile, ChangingOneKeyRewritesOnlyItsLine) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    // Counted from zero, as in the notes beside kMessyFile.
    qsizetype line;
    QByteArray expected;
  };
  // What stands before the value is kept, blanks round the equals sign included, while blanks and
  // quotes round the old value go: "  XPos   =   100  " becomes "  XPos   =   250". The last case
  // must not gain a line ending.
  const Case cases[] = {
      {"Window", "XPos", "250", 5, "  XPos   =   250\n"},
      {"Other", "XPos", "8", 11, "XPos=8\n"},
      {"Other", "Title", "plain", 12, "\tTitle\t=\tplain\n"},
      {"Other", "Last", "done", 13, "Last = done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string(" in ") + c.section);
    writeBytes(path(), kMessyFile);
    lexo::IniFile ini(path());
    EXPECT_EQ(ini.fetch("Window", "XPos"), "100");
    EXPECT_EQ(ini.fetch("Other", "Title"), "quoted");
    ASSERT_TRUE(ini.update(c.section, c.key, c.value));

    const QList<QByteArray> before = splitKeepingEndings(kMessyFile);
    const QList<QByteArray> after = splitKeepingEndings(readBytes(path()));
    // Has to be fatal: the loop below indexes both lists by the length of the first.
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
      if (i == c.line)
        EXPECT_EQ(after[i], c.expected);
      else
        EXPECT_EQ(after[i], before[i]) << "line " << i;
    }
    EXPECT_EQ(lexo::IniFile(path()).fetch(c.section, c.key), c.value);
  }
}

TEST_F(IniFile, RemoveTakesOutOnlyTheKeysLine) {
  writeBytes(path(), kMessyFile);
  lexo::IniFile ini(path());
  // The names are given in another case than in the file, so removal is held to the same matching
  // as reading.
  ASSERT_TRUE(ini.remove("window", "ypos"));
  QList<QByteArray> expected = splitKeepingEndings(kMessyFile);
  expected.removeAt(6);
  EXPECT_EQ(readBytes(path()), expected.join());
  EXPECT_EQ(ini.fetch("Window", "YPos", "gone"), "gone");

  // With nothing to remove the call still succeeds, and the file keeps its bytes.
  EXPECT_TRUE(ini.remove("Window", "NeverThere"));
  EXPECT_EQ(readBytes(path()), expected.join());
}

TEST_F(IniFile, NamesMatchWithoutRegardToAsciiCase) {
  writeBytes(path(), "[Window]\nXPos=100\n[window]\nWidth=640\n");
  lexo::IniFile ini(path());
  struct Case {
    QString section, key, expected;
  };
  const Case cases[] = {
      {"Window", "XPos", "100"},
      {"window", "xpos", "100"},
      {"WINDOW", "XPOS", "100"},
      {"Window", "WIDTH", "640"},  // a repeated section counts as the same section
      // Only ASCII letters fold: a dotted capital I is not "i".
      {QStringLiteral("W\u0130NDOW"), "XPos", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.fetch(c.section, c.key), c.expected)
        << c.section.toStdString() << "/" << c.key.toStdString();

  // The repeated section is listed once, in the spelling that comes first, while its keys are
  // gathered from both places.
  EXPECT_EQ(ini.sections(), QStringList({"Window"}));
  EXPECT_EQ(ini.keys("WINDOW"), QStringList({"XPos", "Width"}));

  // The line keeps the file's own spelling: asked for "xpos", the update writes "XPos=5".
  ASSERT_TRUE(ini.update("WINDOW", "xpos", "5"));
  EXPECT_EQ(readBytes(path()), QByteArray("[Window]\nXPos=5\n[window]\nWidth=640\n"));
}

// Each case adds z=3 and compares the whole file. A new key goes straight after the section's last
// key, or after its header if it has none. A new section is set off by one blank line, unless the
// file is empty or already ends in one.
TEST_F(IniFile, PlacesNewKeysInTheirSectionAndNewSectionsAtTheEnd) {
  struct Case {
    const char* name;
    QByteArray before;
    const char* section;
    QByteArray after;
  };
  const Case cases[] = {
      {"after the last key, before trailing blank lines", "[A]\nx=1\n\n\n[B]\ny=2\n", "A",
       "[A]\nx=1\nz=3\n\n\n[B]\ny=2\n"},
      {"before a comment that leads the next section", "[A]\nx=1\n; about B\n[B]\n", "A",
       "[A]\nx=1\nz=3\n; about B\n[B]\n"},
      {"after a key that follows a comment", "[A]\nx=1\n; note\ny=2\n\n", "A",
       "[A]\nx=1\n; note\ny=2\nz=3\n\n"},
      {"right after the header of an empty section", "[A]\n\n[B]\ny=2\n", "a",
       "[A]\nz=3\n\n[B]\ny=2\n"},
      {"last line had no line ending", "[A]\nx=1", "A", "[A]\nx=1\nz=3\n"},
      {"new section after a blank line", "[A]\nx=1\n", "N", "[A]\nx=1\n\n[N]\nz=3\n"},
      {"new section, file already ends blank", "[A]\nx=1\n\n", "N", "[A]\nx=1\n\n[N]\nz=3\n"},
      {"new section, no final line ending", "[A]\nx=1", "N", "[A]\nx=1\n\n[N]\nz=3\n"},
      {"new section after a lone comment", "; hi\n", "N", "; hi\n\n[N]\nz=3\n"},
      {"new section in an empty file", "", "N", "[N]\nz=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(path(), c.before);
    lexo::IniFile ini(path());
    ASSERT_TRUE(ini.update(c.section, "z", "3"));
    EXPECT_EQ(readBytes(path()), c.after);
  }
}

// Added lines must take the file's own ending. The new key, the blank line before [C], its header
// and its key all end in "\r\n", as does the changed line.
TEST_F(IniFile, CrlfFileStaysCrlf) {
  writeBytes(path(), "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  lexo::IniFile ini(path());
  EXPECT_EQ(ini.fetch("B", "y"), "2") << "the carriage return is not part of the value";
  ASSERT_TRUE(ini.update("A", "x", "9"));
  ASSERT_TRUE(ini.update("A", "n", "new"));
  ASSERT_TRUE(ini.update("C", "k", "v"));
  EXPECT_EQ(readBytes(path()),
            QByteArray("[A]\r\nx=9\r\nn=new\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nk=v\r\n"));
}

// Reading trims blanks and drops a pair of quotes round a hand-written value, so padded or quoted
// values come back whole only if writing them allows for that.
TEST_F(IniFile, ValuesRoundTripExactly) {
  const QString values[] = {
      QStringLiteral("\u0130stanbul \u0131\u011f\u00fc\u015f\u00f6\u00e7"),  // Turkish letters
      QStringLiteral("\ud55c\uad6d\uc5b4 \ucc3d"),                               // Korean letters
      "",
      "  padded both sides  ",
      "\"already quoted\"",
      "\"",
      "a=b=c",
      "; not a comment",
      "tab\tinside",
  };
  const QString section = QStringLiteral("\u00d6\u011frenci");  // a Turkish section name too
  lexo::IniFile ini(path());
  for (qsizetype i = 0; i < qsizetype(std::size(values)); ++i)
    ASSERT_TRUE(ini.update(section, QStringLiteral("V%1").arg(i), values[i]));

  const lexo::IniFile fresh(path());
  for (qsizetype i = 0; i < qsizetype(std::size(values)); ++i)
    EXPECT_EQ(fresh.fetch(section, QStringLiteral("V%1").arg(i)), values[i]) << i;
  EXPECT_TRUE(readBytes(path()).contains(values[0].toUtf8())) << "stored as UTF-8";
  EXPECT_TRUE(readBytes(path()).contains(values[1].toUtf8())) << "stored as UTF-8";
}

TEST_F(IniFile, RefusesWhatCannotBeStoredOnOneLine) {
  struct Case {
    QString section, key, value;
  };
  // Each case would read back as something else: "k=v" would split at its first equals sign, a
  // line break would start another line, "A]" would close the header early, ";k" would turn into a
  // comment, and " k" would lose its blank.
  const Case cases[] = {
      {"A", "k=v", "1"},   {"A", "k", "two\nlines"}, {"A", "k", "cr\rinside"},
      {"A]", "k", "1"},    {"", "k", "1"},           {"A", "", "1"},
      {"A", ";k", "1"},    {"A", "[k]", "1"},        {"A", " k", "1"},
  };
  const QByteArray original = "[A]\nk=0\n";
  writeBytes(path(), original);
  lexo::IniFile ini(path());
  for (const Case& c : cases) {
    EXPECT_FALSE(ini.update(c.section, c.key, c.value))
        << c.section.toStdString() << "/" << c.key.toStdString();
    EXPECT_EQ(readBytes(path()), original);
  }
}

TEST_F(IniFile, FailedWriteInReadOnlyFolderLeavesOldFile) {
  prepareOldFile();
  lexo::IniFile ini(m_file);
  ASSERT_TRUE(QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  {
    WithoutPermissionOverride restricted;
    // Trying a real write shows whether the permissions bind this process at all; where they do
    // not, the updates below would succeed and the test would prove nothing.
    if (QFile probe(m_folder + "/probe"); probe.open(QIODevice::WriteOnly)) {
      probe.remove();
      GTEST_SKIP() << "this process can write into a read-only folder";
    }
    // Changing a key, adding one and removing one must each report the failure.
    EXPECT_FALSE(ini.update("A", "x", "2"));
    EXPECT_FALSE(ini.update("A", "new", "2"));
    EXPECT_FALSE(ini.remove("A", "x"));
  }
  expectOldFileUntouched(ini);
}

#if defined(__linux__)
TEST_F(IniFile, FailedWritePartWayLeavesOldFile) {
  prepareOldFile();
  lexo::IniFile ini(m_file);
  ASSERT_EQ(ini.fetch("A", "x"), "1");
  // A file size limit below the file's size makes the write fail after it has begun.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = ini.update("A", "x", "2");
  // The limit and the signal handler are put back before anything is checked, so a failure message
  // written to a file is not cut off by the limit; the result waits in a variable until then.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  expectOldFileUntouched(ini);
}
#endif

// A plain file stands where the folder should be, so the folder cannot be made; update must say so
// and leave that file alone.
TEST_F(IniFile, FolderThatIsAFileMakesUpdateFail) {
  writeBytes(path("blocker"), "not a folder");
  lexo::IniFile ini(path("blocker/") + kIniName);
  EXPECT_FALSE(ini.update("A", "x", "1"));
  EXPECT_EQ(readBytes(path("blocker")), QByteArray("not a folder"));
}

TEST_F(IniFile, UnreadableFileIsNeverReplaced) {
  const QByteArray original = "[A]\nx=1\n[B]\ny=2\n";
  writeBytes(path(), original);
  // Writing stays allowed and only reading is refused, so nothing but the class's own check keeps
  // it from taking the file for an empty one.
  ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::WriteOwner));
  {
    WithoutPermissionOverride restricted;
    if (QFile probe(path()); probe.open(QIODevice::ReadOnly)) {
      probe.close();
      ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
      GTEST_SKIP() << "this process can read a file without read permission";
    }
    lexo::IniFile ini(path());
    EXPECT_EQ(ini.fetch("A", "x", "default"), "default");
    EXPECT_FALSE(ini.update("A", "x", "9")) << "would replace the whole file with one value";
    EXPECT_FALSE(ini.remove("A", "x"));
  }
  // Reading must be allowed again first, since readBytes would give empty bytes for a file it
  // cannot open.
  ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  EXPECT_EQ(readBytes(path()), original);
}

TEST_F(IniFile, PlacementRoundTripsUnderTheProcedureName) {
  writeBytes(path(), "[Options]\nLanguage=tr\n");
  const lexo::WindowPlacement placed{true, false, 10, -20, 800, 600};
  {
    lexo::IniFile ini(path());
    EXPECT_FALSE(ini.fetchPlacement("frmStudent").has_value());
    ASSERT_TRUE(ini.savePlacement("frmStudent", placed));
  }
  EXPECT_EQ(readBytes(path()),
            QByteArray("[Options]\nLanguage=tr\n\n[frmStudent]\nMaximize=Yes\nMinimize=No\n"
                       "XPos=10\nYPos=-20\nWidth=800\nHeight=600\n"));

  lexo::IniFile ini(path());
  EXPECT_EQ(ini.fetchPlacement("FRMSTUDENT"), placed);

  const lexo::WindowPlacement moved{false, true, 11, 12, 300, 200};
  // A second save rewrites the six lines where they stand, adding neither a second section nor
  // repeated keys.
  ASSERT_TRUE(ini.savePlacement("frmStudent", moved));
  EXPECT_EQ(readBytes(path()),
            QByteArray("[Options]\nLanguage=tr\n\n[frmStudent]\nMaximize=No\nMinimize=Yes\n"
                       "XPos=11\nYPos=12\nWidth=300\nHeight=200\n"));
  EXPECT_EQ(lexo::IniFile(path()).fetchPlacement("frmStudent"), moved);
}

TEST_F(IniFile, PlacementWithoutXPosCountsAsNeverSaved) {
  writeBytes(path(), "[frmA]\nWidth=300\nHeight=200\n[frmB]\nxpos=5\n");
  const lexo::IniFile ini(path());
  // A width and a height alone are not enough; XPos decides whether a placement exists. In frmB
  // the lower-case "xpos" is enough.
  EXPECT_FALSE(ini.fetchPlacement("frmA").has_value());
  const auto b = ini.fetchPlacement("frmB");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(*b, (lexo::WindowPlacement{false, false, 5, 0, 0, 0})) << "missing keys read as zero";
}

TEST_F(IniFile, SeesAnotherWritersChanges) {
  writeBytes(path(), "[A]\nx=100\n");
  // One object lives through the whole test, so each fetch shows whether it noticed that its copy
  // had gone stale.
  lexo::IniFile ini(path());
  ASSERT_EQ(ini.fetch("A", "x"), "100");

  // Same size, written at once: only the timestamp can tell the difference.
  writeBytes(path(), "[A]\nx=200\n");
  EXPECT_EQ(ini.fetch("A", "x"), "200");

  // Same size and, as on a file system with coarse timestamps, the very same time: a file that
  // changed so recently must not be trusted by its stamp alone.
  namespace fs = std::filesystem;
  const fs::path fsPath(path().toStdU16String());
  const auto justNow = fs::last_write_time(fsPath);
  // Makes the object take its copy under the stamp that is put back after the next write; size and
  // time then match exactly, and only the file's recent change calls for another read.
  ASSERT_EQ(ini.fetch("A", "x"), "200");
  writeBytes(path(), "[A]\nx=250\n");
  fs::last_write_time(fsPath, justNow);
  EXPECT_EQ(ini.fetch("A", "x"), "250");

  // An older file replaced by another of the same size and an equally old (but different) time.
  fs::last_write_time(fsPath, fs::file_time_type::clock::now() - std::chrono::hours(2));
  // The copy is now tied to a stamp two hours old. The next one is an hour old, so neither is
  // recent and the differing time alone must cause the read.
  ASSERT_EQ(ini.fetch("A", "x"), "250");
  writeBytes(path(), "[A]\nx=300\n");
  fs::last_write_time(fsPath, fs::file_time_type::clock::now() - std::chrono::hours(1));
  EXPECT_EQ(ini.fetch("A", "x"), "300");

  // Our write starts from what the other writer left, not from our older copy.
  writeBytes(path(), "[A]\nx=300\ny=other\n");
  ASSERT_TRUE(ini.update("A", "z", "ours"));
  EXPECT_EQ(readBytes(path()), QByteArray("[A]\nx=300\ny=other\nz=ours\n"));

  ASSERT_TRUE(QFile::remove(path()));
  // A deleted file gives the default, not the last value read.
  EXPECT_EQ(ini.fetch("A", "x", "gone"), "gone");
}

// Four threads write 20 keys each through one object, every thread in its own section, with reads
// in between. An update that started from a stale copy would drop another thread's keys. Values
// are t * 100 + k, so thread 2's key 7 holds 207 and a mix-up between sections would show.
TEST_F(IniFile, SharedObjectKeepsEveryThreadsWrites) {
  lexo::IniFile ini(path());
  constexpr int kThreads = 4;
  constexpr int kKeys = 20;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing it; the shared
    // object is captured by reference and outlives the threads, which are joined below.
    threads.emplace_back([&ini, t] {
      const QString section = QStringLiteral("frm%1").arg(t);
      for (int k = 0; k < kKeys; ++k) {
        ini.update(section, QStringLiteral("K%1").arg(k), QString::number(t * 100 + k));
        ini.fetch(section, QStringLiteral("K0"));
      }
    });
  }
  for (std::thread& th : threads) th.join();

  // Read from disk by a new object, with -1 as the default, so a lost key shows up as a wrong
  // number.
  const lexo::IniFile fresh(path());
  for (int t = 0; t < kThreads; ++t)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(fresh.fetchInt(QStringLiteral("frm%1").arg(t), QStringLiteral("K%1").arg(k), -1),
                t * 100 + k);
}

}  // namespace
