// The copy of a topic into the own notes on a real notes file: the stored record, the numbering
// after a delete, the duplicate rule, a clean record whatever the buffer held, and nothing stored
// when there is nothing to copy.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "common/CopyTopicToNotes.h"
#include "dictionary/Dictionary.h"
#include "platform/clock/ProgramClock.h"
#include "platform/tables/DayNumber.h"

#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::common;
using tables::Status;

namespace {

// Each test gets its own data tree, message box watcher and context, so notes stored by one test
// do not count in another.
class CopyTopicToNotesFile : public ::testing::Test {
 protected:
  // The user and language codes and the notes file name must be in GLO before a test copies
  // anything. The clock is driven to a fixed day so that NOTEDATE can be compared with an exact
  // value.
  void SetUp() override {
    test::beginBareSession();
    GLO.UserID = "7";
    GLO.LanguageHome = "2";
    GLO.LanguageLearn = "1";
    GLO.F_StudentNotes = "C:\\ZVQ_Main\\MyLexo\\STU7H2L1N.tps";
    ProgramClock::instance().drive(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
  }
  // The clock is one shared instance, so without the release the fixed time would carry over into
  // later tests.
  void TearDown() override { ProgramClock::instance().release(); }

  // The three blanks after the topic text are deliberate: the stored TOPICAZ is expected without
  // them, which shows that the copy trims.
  TopicToCopy topic(const char* header, const char* reference = "D") {
    return {QString::fromUtf8(header), QStringLiteral("Tell about ") + QString::fromUtf8(header) + QStringLiteral("   "),
            QString::fromLatin1(reference), 3, QStringLiteral("Im Park"), QStringLiteral("Deutsch")};
  }

  // The stored notes by number: number -> header.
  std::map<int, QString> stored() {
    // The map sorts by number, so the order in which the file is read does not matter. Two notes
    // with one number would collapse into a single element and make the comparison fail. The walk
    // overwrites the buffer d.VOTNS.
    std::map<int, QString> out;
    d.Relate.Lexo_Student_Notes.Open();
    d.Access.Lexo_Student_Notes.setOrder(nullptr);
    while (d.Access.Lexo_Student_Notes.next() == Status::Ok) out[int(d.VOTNS.NO.toInt())] = d.VOTNS.HEADER.str();
    d.Relate.Lexo_Student_Notes.Close();
    return out;
  }

  // The number goes into the key field before the fetch. The record found stays in d.VOTNS after
  // the file is closed, and the callers read it there.
  bool fetchNote(int number) {
    d.Relate.Lexo_Student_Notes.Open();
    d.VOTNS.NO = number;
    const bool ok = d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey) == Status::Ok;
    d.Relate.Lexo_Student_Notes.Close();
    return ok;
  }

  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  // Members are initialised in the order of declaration, so ctx must stand above d. The comma
  // expression runs DctInit before dict(ctx) hands out the reference.
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

TEST_F(CopyTopicToNotesFile, StoresACleanNoteDatedTodayFromWhateverTheBufferHeld) {
  // What an earlier note left in the buffer must not travel into the copy.
  d.VOTNS.NOTEDATE = 12345;
  d.VOTNS.MYMAILNOTE = "Dear teacher, an old mail";
  d.VOTNS.IMAGE = "\\LexoImag\\old.jpg";
  d.VOTNS.HAVEMAILED = 1;
  d.VOTNS.Memo = "old memo";

  const TopicCopyResult result = copyTopicToNotes(d, topic("Der Park"));
  EXPECT_EQ(result.outcome, TopicCopyOutcome::Copied);
  EXPECT_EQ(result.message, "Copy OK");
  EXPECT_EQ(GLO.Message2.str(), "Copy OK");
  EXPECT_EQ(result.number, 1);

  // Clearing the buffer makes the checks below see what the file holds, not what the copy left in
  // memory.
  d.VOTNS.clear();
  ASSERT_TRUE(fetchNote(1));
  EXPECT_EQ(d.VOTNS.HEADER.str(), "Der Park");
  EXPECT_EQ(d.VOTNS.TRANSFERHEADER.str(), "Der Park");
  EXPECT_EQ(d.VOTNS.TOPICAZ.str(), "Tell about Der Park");
  EXPECT_EQ(d.VOTNS.REFERENCE.str(), "D");
  EXPECT_EQ(d.VOTNS.SUBTHEMENO.toInt(), 3);
  EXPECT_EQ(d.VOTNS.TITLEHEADER.str(), "Im Park");
  EXPECT_EQ(d.VOTNS.LANGUAGEIS.str(), "Deutsch");
  EXPECT_EQ(d.VOTNS.NOTEDATE.toInt(), tables::dayNumber(QDate(2026, 3, 14)));
  EXPECT_EQ(d.VOTNS.MYMAILNOTE.str(), "");
  EXPECT_EQ(d.VOTNS.IMAGE.str(), "");
  EXPECT_EQ(d.VOTNS.HAVEMAILED.toInt(), 0);
  EXPECT_EQ(d.VOTNS.Memo.str(), "");
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(CopyTopicToNotesFile, DuplicateOnlyForTheSameReferenceAndHeader) {
  struct Case {
    const char* header;
    const char* reference;
    const char* message;
  } cases[] = {
      {"Der Park", "D", "Copy OK"},
      {"Der Park", "D", "Duplicate"},
      {"DER PARK", "D", "Duplicate"},  // letter case ignored, as the key does
      {"Der Park", "S", "Copy OK"},    // the story's topic of the same name is another note
      {"Der See", "D", "Copy OK"},
  };
  // The rows build on each other: the second is a duplicate only because the first was stored.
  // Three of the five are told as copied, hence the three notes at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " " + c.reference);
    EXPECT_EQ(copyTopicToNotes(d, topic(c.header, c.reference)).message, c.message);
  }
  EXPECT_EQ(stored().size(), 3u);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(CopyTopicToNotesFile, NumbersAboveTheHighestAfterADelete) {
  for (const char* h : {"Eins", "Zwei", "Drei"}) ASSERT_EQ(copyTopicToNotes(d, topic(h)).outcome, TopicCopyOutcome::Copied);
  // The learner deletes note 2: three notes less one is two, and a count + 1 would clash with 3.
  ASSERT_TRUE(fetchNote(2));
  // fetchNote closed the file again, so the note is fetched once more while it is open, to be the
  // current record for deleteRecord.
  d.Relate.Lexo_Student_Notes.Open();
  d.VOTNS.NO = 2;
  ASSERT_EQ(d.Access.Lexo_Student_Notes.fetch(d.VOTNS.NoKey), Status::Ok);
  ASSERT_EQ(d.Access.Lexo_Student_Notes.deleteRecord(), Status::Ok);
  d.Relate.Lexo_Student_Notes.Close();

  // Notes 1 and 3 remain, so the next number is 3 + 1 = 4, then 5. The gap at 2 stays empty.
  const TopicCopyResult first = copyTopicToNotes(d, topic("Vier"));
  EXPECT_EQ(first.message, "Copy OK");
  EXPECT_EQ(first.number, 4);
  EXPECT_EQ(copyTopicToNotes(d, topic("Fünf")).number, 5);
  EXPECT_EQ(stored(), (std::map<int, QString>{{1, "Eins"}, {3, "Drei"}, {4, "Vier"}, {5, "Fünf"}}));
}

TEST_F(CopyTopicToNotesFile, GoesToTheLearnersNotesWhateverTheLogonLeftInTheFileName) {
  // This name is replaced during the copy: afterwards GLO holds the name built with user 7, home
  // language 2 and learned language 1, and no file exists under the name set here.
  GLO.F_StudentNotes = "C:\\ZVQ_Main\\MyLexo\\7.not";
  EXPECT_EQ(copyTopicToNotes(d, topic("Der Park")).message, "Copy OK");
  EXPECT_FALSE(QFile::exists(tree.path("ZVQ_Main/MyLexo/7.not")));
  EXPECT_EQ(GLO.F_StudentNotes.str(), "C:\\ZVQ_Main\\MyLexo\\STU7H2L1N.tps");
  EXPECT_EQ(stored(), (std::map<int, QString>{{1, "Der Park"}}));
}

TEST_F(CopyTopicToNotesFile, NothingToCopyStoresNothing) {
  for (const char* blank : {"", "   "}) {
    // Text of blanks only counts as empty, and the outcome still reaches the learner through
    // GLO.Message2.
    const TopicCopyResult result = copyTopicToNotes(d, topic(blank));
    EXPECT_EQ(result.outcome, TopicCopyOutcome::NothingToCopy);
    EXPECT_NE(result.message, "Copy OK");
    EXPECT_EQ(GLO.Message2.str(), result.message);
  }
  EXPECT_TRUE(stored().empty());
}

TEST_F(CopyTopicToNotesFile, AFailedAddIsToldAsAFailure) {
  ASSERT_EQ(copyTopicToNotes(d, topic("Eins")).outcome, TopicCopyOutcome::Copied);
  // The notes file can no longer be written: the learner must not read "Copy OK" nor "Duplicate".
  test::WithoutPermissionOverride noOverride;
  const QString file = tree.path("ZVQ_Main/MyLexo/STU7H2L1N.tps");
  // The first copy must have created the file, otherwise there would be nothing to make read-only
  // and the second copy could succeed.
  ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
  QFile::setPermissions(file, QFile::ReadOwner);
  const TopicCopyResult result = copyTopicToNotes(d, topic("Zwei"));
  // Write permission comes back before the checks, so the tree is left writable whatever they
  // find.
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(result.outcome, TopicCopyOutcome::Failed);
  EXPECT_TRUE(result.message.startsWith("Copy failed")) << result.message.toStdString();
}

TEST_F(CopyTopicToNotesFile, PrimedNoteIsNumberedAndDated) {
  ASSERT_EQ(copyTopicToNotes(d, topic("Eins")).outcome, TopicCopyOutcome::Copied);
  d.Relate.Lexo_Student_Notes.Open();
  d.VOTNS.MYMAILNOTE = "left over";
  // Priming only prepares the buffer, with the file open; nothing is inserted here. One stored
  // note makes the new number 2, and the left-over mail text must be gone.
  primeNewOwnNote(d);
  EXPECT_EQ(d.VOTNS.NO.toInt(), 2);
  EXPECT_EQ(d.VOTNS.NOTEDATE.toInt(), tables::dayNumber(QDate(2026, 3, 14)));
  EXPECT_EQ(d.VOTNS.MYMAILNOTE.str(), "");
  d.Relate.Lexo_Student_Notes.Close();
}

}  // namespace
