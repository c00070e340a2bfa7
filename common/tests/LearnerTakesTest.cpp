// Learners on one data tree keep their takes apart, find their own again, and still hear a take
// made before takes were kept per learner.
#include "TestSupport.h"

#include "dictionary/Globals.h"
#include "common/LearnerTakes.h"

#include <QDir>
#include <gtest/gtest.h>

namespace lexo::common {
namespace {

using dictionary::GLO;

// Checks how a take's built name under MyLexo is turned into a name in a folder named after the
// user ID, and which of the two is then played. The first test passes root and ID as arguments and
// compares strings only. The second goes through GLO and real files in a temporary tree, so its
// fixture must set the globals before any lookup and put them back afterwards.
TEST(LearnerTakes, ATakeUnderTheLearnerFolderGoesIntoTheLearnersOwnFolder) {
  const QString root = QStringLiteral("C:\\ZVQ_Main");
  struct Case {
    const char* what;
    QString built;
    QString userId;
    QString recordedInto;
  };
  // The ID must end up as exactly one folder level: "7      " loses its blanks and gives "7", ".."
  // gives "__" and "a\b" gives "a_b". An empty ID adds no level. The folder matches in any letter
  // case, but the result takes the root's spelling. Names not directly in the root's MyLexo come
  // back unchanged.
  const Case cases[] = {
      {"a dialogue line's part", "C:\\ZVQ_Main\\MyLexo\\D1AA1.wav", "7", "C:\\ZVQ_Main\\MyLexo\\7\\D1AA1.wav"},
      {"a trainer word", "C:\\ZVQ_Main\\MyLexo\\VHaus1V.wav", "12", "C:\\ZVQ_Main\\MyLexo\\12\\VHaus1V.wav"},
      {"an own word with a blank in it", "C:\\ZVQ_Main\\MyLexo\\guten Tag2.wav", "7", "C:\\ZVQ_Main\\MyLexo\\7\\guten Tag2.wav"},
      {"letter case of the folder", "c:\\zvq_main\\mylexo\\Snd1XS2.wav", "7", "C:\\ZVQ_Main\\MyLexo\\7\\Snd1XS2.wav"},
      {"the user ID's trailing blanks", "C:\\ZVQ_Main\\MyLexo\\D1AA1.wav", "7      ", "C:\\ZVQ_Main\\MyLexo\\7\\D1AA1.wav"},
      {"a user ID that would leave the folder", "C:\\ZVQ_Main\\MyLexo\\D1AA1.wav", "..", "C:\\ZVQ_Main\\MyLexo\\__\\D1AA1.wav"},
      {"a user ID with a separator", "C:\\ZVQ_Main\\MyLexo\\D1AA1.wav", "a\\b", "C:\\ZVQ_Main\\MyLexo\\a_b\\D1AA1.wav"},
      {"no learner logged on", "C:\\ZVQ_Main\\MyLexo\\D1AA1.wav", "", "C:\\ZVQ_Main\\MyLexo\\D1AA1.wav"},
      {"a course sound", "C:\\ZVQ_Main\\LexoBook\\D1AA1.wav", "7", "C:\\ZVQ_Main\\LexoBook\\D1AA1.wav"},
      {"a learner's own folder already", "C:\\ZVQ_Main\\MyLexo\\7\\D1AA1.wav", "7", "C:\\ZVQ_Main\\MyLexo\\7\\D1AA1.wav"},
      {"another learner folder's name further in", "C:\\ZVQ_Main\\LexoBook\\MyLexo\\x.wav", "7", "C:\\ZVQ_Main\\LexoBook\\MyLexo\\x.wav"},
      {"another drive's tree", "D:\\ZVQ_Main\\MyLexo\\D1AA1.wav", "7", "D:\\ZVQ_Main\\MyLexo\\D1AA1.wav"},
      {"the folder itself", "C:\\ZVQ_Main\\MyLexo\\", "7", "C:\\ZVQ_Main\\MyLexo\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ownTakeFileOf(c.built, root, c.userId), c.recordedInto) << c.what;
}

class LearnerTakesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the first change, because TearDown writes it back even when the ASSERT below
    // fails.
    saved_ = GLO;
    // Drive and folder join to "C:\ZVQ_Main", the start of the names used in the test.
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.UserID = "7";
    ASSERT_TRUE(QDir().mkpath(tree.path("ZVQ_Main/MyLexo/7")));
  }
  void TearDown() override { GLO = saved_; }
  // The folder must exist already, as QFile creates none. Four bytes are enough, since the test
  // looks at names and existence, not at sound.
  void put(const QString& relative) {
    QFile f(tree.path(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
  }
  test::DataTree tree;

 private:
  dictionary::Globals saved_;
};

TEST_F(LearnerTakesOnDisk, TheLearnersOwnTakePlaysElseOneFromBefore) {
  const QString built = QStringLiteral("C:\\ZVQ_Main\\MyLexo\\D1AA1.wav");
  const QString own = QStringLiteral("C:\\ZVQ_Main\\MyLexo\\7\\D1AA1.wav");
  struct Case {
    const char* what;
    bool ownThere;
    bool sharedThere;
    bool otherLearnersThere;
    QString played;
    bool exists;
  };
  // The own take wins over the shared one, and the shared one plays only when there is no own
  // take. With neither, the own name comes back although no such file exists, and another
  // learner's take changes nothing.
  const Case cases[] = {
      {"only his own", true, false, false, own, true},
      {"his own and one from before", true, true, false, own, true},
      {"only one from before", false, true, false, built, true},
      {"another learner's only", false, false, true, own, false},
      {"none", false, false, false, own, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the files of the row before, which would otherwise count as present in this one.
    QDir(tree.path("ZVQ_Main/MyLexo")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(tree.path("ZVQ_Main/MyLexo/7")));
    ASSERT_TRUE(QDir().mkpath(tree.path("ZVQ_Main/MyLexo/8")));
    if (c.ownThere) put("ZVQ_Main/MyLexo/7/D1AA1.wav");
    if (c.sharedThere) put("ZVQ_Main/MyLexo/D1AA1.wav");
    if (c.otherLearnersThere) put("ZVQ_Main/MyLexo/8/D1AA1.wav");
    EXPECT_EQ(takeToPlay(built), c.played);
    EXPECT_EQ(takeExists(built), c.exists);
    EXPECT_EQ(ownTakeFile(built), own) << "recording always writes his own";
  }
  // A course sound is played as built.
  const QString course = QStringLiteral("C:\\ZVQ_Main\\LexoBook\\D1AA1.wav");
  // No such file was made, so the name comes back without a look for a take, although a learner is
  // logged on.
  EXPECT_EQ(takeToPlay(course), course);
}

}  // namespace
}  // namespace lexo::common
