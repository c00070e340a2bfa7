// The readers' part of the demo course: questions of every shape for the first lesson's dialogue
// and story, the topics of both kinds, a story page with a teacher part, and their sounds spoken
// under the names the readers play.
#include "DemoTrees.h"
#include "TestSupport.h"
#include "books/BookSoundNames.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "platform/context/Context.h"
#include "platform/paths/DataPaths.h"
#include "tools/demo/DemoReaders.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lexo;
using dictionary::GLO;
using tables::Status;

namespace {

class DemoReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary::installContextHooks();
    ASSERT_TRUE(test::copyDemoTree(tree_.root(), test::DemoTreeKind::Spoken));
    // The reset comes before the paths are set, so that it cannot undo them. Drive "C" and UserDir
    // together spell C:\ZVQ_Main, the prefix that spoken() uses too.
    dictionary::resetGlobals();
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.F_DiscussionTopics = "C:\\ZVQ_Main\\LexoMain\\DiscuTop.tps";
  }

  // A question row reduced to what the tests compare. Places 0 to 2 of wrongFilled stand for the
  // wrong answers 1 to 3.
  struct Shape {
    int number;
    bool active;
    std::array<bool, 3> wrongFilled;  // in German
  };

  // Picks the question file of one kind by setting its global name before Open, then walks the
  // rows until next() no longer gives Ok. No key is needed, as the callers ask only whether a
  // shape occurs, not where.
  std::vector<Shape> shapes(const QString& kind) {
    GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(kind, demo::ReadersDemoLesson);
    std::vector<Shape> out;
    d.Relate.StorybookComprehension.Open();
    d.Access.StorybookComprehension.setOrder(nullptr);
    while (d.Access.StorybookComprehension.next() == Status::Ok) {
      // This is an EXPECT because a GoogleTest ASSERT cannot be used in a function that returns a
      // value.
      EXPECT_FALSE(d.STC.AnswerCorrect[1].isBlank());
      out.push_back({int(d.STC.NUMBER.toInt()), d.STC.Active.toInt() == 1,
                     {!d.STC.AnswerDummy1[1].isBlank(), !d.STC.ANSWERDUMMY2[1].isBlank(), !d.STC.ANSWERDUMMY3[1].isBlank()}});
    }
    d.Relate.StorybookComprehension.Close();
    return out;
  }

  // The name must resolve and the file must be larger than 44 bytes, so a missing or an empty file
  // counts as not spoken.
  bool spoken(const QString& rest) {
    const paths::Resolved r = paths::resolve(QStringLiteral("C:\\ZVQ_Main") + rest);
    return r.ok() && QFileInfo(r.localPath).size() > 44;
  }

  test::DataTree tree_;
  test::MessageBoxWatcher boxes;
  Context ctx;
  // The comma expression runs DctInit before dict() is asked for the context's dictionary. It
  // needs ctx, which must therefore stay declared above it.
  dictionary::Dictionary& d = (dictionary::DctInit(ctx), dictionary::dict(ctx));
};

TEST_F(DemoReaders, QuestionsOfEveryShapeForTheDialogueAndTheStory) {
  for (const char* kind : {"D", "S"}) {
    SCOPED_TRACE(kind);
    const std::vector<Shape> all = shapes(QLatin1String(kind));
    // All three places must match exactly. A question with wrong answers 1 and 3 filled, for
    // example, satisfies none of the patterns asked for below.
    auto has = [&](bool active, std::array<bool, 3> wrong) {
      return std::any_of(all.begin(), all.end(), [&](const Shape& s) { return s.active == active && s.wrongFilled == wrong; });
    };
    EXPECT_TRUE(has(true, {true, true, true})) << "three wrong answers";
    EXPECT_TRUE(has(true, {false, false, false})) << "the correct answer only";
    EXPECT_TRUE(has(true, {true, true, false})) << "two wrong answers";
    EXPECT_TRUE(has(true, {false, true, false})) << "a blank wrong answer beside a filled one";
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Shape& s) { return !s.active; })) << "an inactive one";
  }
}

TEST_F(DemoReaders, TopicsOfBothKindsAndATeacherPartWithTheirSounds) {
  d.Relate.DiscussionTopics.Open();
  d.Access.DiscussionTopics.setOrder(nullptr);
  int dialogue = 0, story = 0;
  // Only topics of the demo lesson count. Reference "D" goes to dialogue and whatever else is
  // found goes to story.
  while (d.Access.DiscussionTopics.next() == Status::Ok)
    if (d.DIS.SUBTHEMENO.toInt() == demo::ReadersDemoLesson) ++(d.DIS.REFERENCE.str() == "D" ? dialogue : story);
  d.Relate.DiscussionTopics.Close();
  EXPECT_GE(dialogue, 2);
  EXPECT_GE(story, 2);

  GLO.F_StoryBook = dictionary::storyBookFileName(demo::ReadersDemoLesson);
  d.Relate.StoryBook.Open();
  // The key field is filled first, then fetch() looks the page up through the key. Page 2 has the
  // teacher part and page 1 has none.
  d.STO.Number = 2;
  ASSERT_EQ(d.Access.StoryBook.fetch(d.STO.NO), Status::Ok);
  EXPECT_EQ(d.STO.TEACHERON.toInt(), 1);
  EXPECT_FALSE(d.STO.TeacherA.isBlank());
  d.STO.Number = 1;
  ASSERT_EQ(d.Access.StoryBook.fetch(d.STO.NO), Status::Ok);
  EXPECT_EQ(d.STO.TEACHERON.toInt(), 0);
  d.Relate.StoryBook.Close();

  const int lesson = demo::ReadersDemoLesson;
  for (const QString& rest :
       {books::storyPageSound({}, lesson, u'A', 1, u'N'), books::storyPageSound({}, lesson, u'B', 3, u'S'),
        books::storyTeacherSound({}, lesson, u'A', 2, u'N'), books::storyTeacherSound({}, lesson, u'C', 2, u'S'),
        books::questionSound({}, u'D', u'D', lesson, "A", 3, u'V'), books::questionSound({}, u'D', u'D', lesson, "B", 5, u'U'),
        books::questionSound({}, u'S', u'S', lesson, "A", 1, u'Q'), books::questionSound({}, u'S', u'S', lesson, "C", 4, u'A')})
    EXPECT_TRUE(spoken(rest)) << rest.toStdString();
  // A blank answer has no sound.
  EXPECT_FALSE(spoken(books::questionSound({}, u'D', u'D', lesson, "A", 5, u'T')));
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
