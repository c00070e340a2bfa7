// The don't-know list on real table files: one row per word however often it is saved, the
// second save's values kept, rows with select 0 kept but not read back, a missing list created,
// and a file that is no list (damaged, foreign) left as it is and skipped with a message.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "common/SaveDontKnow.h"
#include "dictionary/Dictionary.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::common;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

class SaveDontKnowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::beginBareSession();
    ASSERT_TRUE(QDir(tree.root()).mkpath(QStringLiteral("ZVQ_Main/MyLexo")));
    GLO.F_Lexo_StuDontKnow = QStringLiteral("C:\\ZVQ_Main\\MyLexo\\7.voc");
  }
  QString localFile() const { return tree.path(QStringLiteral("ZVQ_Main/MyLexo/7.voc")); }

  static PracticeEntry word(int lesson, int number, const QString& german, const QString& english) {
    PracticeEntry e;
    e.lessonNumber = lesson;
    e.wordNumber = number;
    e.column[0] = german;
    e.column[1] = english;
    e.wordType = QStringLiteral("NOU");
    e.select = 1;
    e.picture = QStringLiteral(":\\ZVQ_Main\\LexoImag\\") + english + QStringLiteral(".jpg");
    return e;
  }

  DataTree tree;
  Context ctx;
};

TEST_F(SaveDontKnowTest, MissingListIsCreatedAndAWordIsKeptOnce) {
  ASSERT_FALSE(QFile::exists(localFile()));
  DontKnowResult r = SaveDontKnow(ctx, word(3, 5, QStringLiteral("Haus"), QStringLiteral("house")));
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(r.rows, 1);
  EXPECT_TRUE(QFile::exists(localFile()));

  // Wrong three times more, the last time with another spelling: still one row, the last values.
  for (int i = 0; i < 2; ++i) SaveDontKnow(ctx, word(3, 5, QStringLiteral("Haus"), QStringLiteral("house")));
  r = SaveDontKnow(ctx, word(3, 5, QStringLiteral("Häuschen"), QStringLiteral("cottage")));
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(r.rows, 1);
  r = SaveDontKnow(ctx, word(3, 6, QStringLiteral("Baum"), QStringLiteral("tree")));
  EXPECT_EQ(r.rows, 2);

  const auto back = BuildDontKnowList(ctx);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].column[0], QStringLiteral("Häuschen"));
  EXPECT_EQ(back[0].column[1], QStringLiteral("cottage"));
  EXPECT_EQ(back[0].lessonNumber, 3);
  EXPECT_EQ(back[0].wordNumber, 5);
  EXPECT_EQ(back[0].wordType, QStringLiteral("NOU"));
  EXPECT_EQ(back[0].runningNumber, 1);
  EXPECT_EQ(back[1].column[0], QStringLiteral("Baum"));
  EXPECT_EQ(back[1].runningNumber, 2);
}

TEST_F(SaveDontKnowTest, LessonNumbersAboveAByteAndOwnWordsDoNotCollide) {
  // Lesson 257 is not lesson 1; own words (no numbers) are each kept.
  SaveDontKnow(ctx, word(1, 5, QStringLiteral("Haus"), QStringLiteral("house")));
  SaveDontKnow(ctx, word(257, 5, QStringLiteral("Maus"), QStringLiteral("mouse")));
  SaveDontKnow(ctx, word(0, 0, QStringLiteral("Hund"), QStringLiteral("dog")));
  DontKnowResult r = SaveDontKnow(ctx, word(0, 0, QStringLiteral("Katze"), QStringLiteral("cat")));
  EXPECT_EQ(r.rows, 4);
  // An own word answered wrongly again is still one row.
  r = SaveDontKnow(ctx, word(0, 0, QStringLiteral("Hund"), QStringLiteral("dog")));
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(r.rows, 4);
}

TEST_F(SaveDontKnowTest, RowsWithSelectZeroStayButAreNotReadBack) {
  PracticeEntry off = word(3, 7, QStringLiteral("Tür"), QStringLiteral("door"));
  off.select = 0;
  SaveDontKnow(ctx, off);
  SaveDontKnow(ctx, word(3, 8, QStringLiteral("Tisch"), QStringLiteral("table")));
  EXPECT_EQ(dontKnowRows(ctx), 2);
  const auto back = BuildDontKnowList(ctx);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].column[1], QStringLiteral("table"));
}

TEST_F(SaveDontKnowTest, AFileThatIsNoListIsKeptAndSkippedWithAMessage) {
  {
    QFile f(localFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("not a table file at all, a learner's list damaged on disk\n").repeated(40));
  }
  auto digest = [this] {
    QFile f(localFile());
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  };
  const QByteArray before = digest();
  int ends = 0;
  GlobalErrors().setFatalEnd([&ends](int) { ++ends; });
  MessageBoxWatcher boxes;
  const DontKnowResult r = SaveDontKnow(ctx, word(3, 5, QStringLiteral("Haus"), QStringLiteral("house")));
  EXPECT_FALSE(r.stored);
  EXPECT_TRUE(r.skipped);
  // Read back or counted, it is no list either, and nothing ends the program.
  EXPECT_TRUE(BuildDontKnowList(ctx).empty());
  EXPECT_EQ(dontKnowRows(ctx), 0);
  GlobalErrors().setFatalEnd(nullptr);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(boxes.ids(), (std::vector<int>{DontKnowSkippedMessage, DontKnowSkippedMessage}));
  EXPECT_EQ(digest(), before);
  EXPECT_TRUE(QFile::exists(localFile()));
}

}  // namespace
