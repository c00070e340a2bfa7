// The games' word list and comments on real table files: which rows each game takes per scope
// and view, the de-duplication, the draw without repetition, and the praise and blame picked.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "dictionary/Dictionary.h"
#include "games/GameWordList.h"
#include "platform/chance/RandomSource.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::games;

namespace {

// The phrase global and the vocabulary global both point at this one file, so a change of view
// changes the rule applied to the rows and not the rows themselves.
const char* const GameWordFile = "C:\\ZVQ_Main\\LexoMain\\GameWords.tps";
const char* const CommentFile = "C:\\ZVQ_Main\\LexoMain\\GameMesTest.tps";

// What differs from row to row. SetUp turns it into a full word row and derives the picture path
// from the home text, so row 1 gets a path ending in house.jpg.
struct Row {
  int number;
  int lesson;
  const char* learn;  // German, language "1"
  const char* home;   // English, language "2"
  int select;
};
// Lesson 1 has "Haus" twice (the second with another home text), lesson 2 repeats lesson 1's
// "Baum"; one word is not selected.
const Row rows[] = {
    {1, 1, "Haus", "house", 1}, {2, 1, "Baum", "tree", 1}, {3, 1, "Haus", "home", 1},
    {4, 2, "Auto", "car", 1},   {5, 2, "Baum", "tree", 1}, {6, 1, "Ziel", "goal", 0},
};

class GameWords : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper returns from that helper alone. The macro makes SetUp return
    // as well, so no rows are written into a session that did not start.
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::LanguagesChosen));
    GLO.LanguageLearn = "1";
    GLO.LanguageHome = "2";
    GLO.HeadNumber = 1;
    GLO.F_PhraseFile = GameWordFile;
    GLO.F_VocabFile = GameWordFile;
    std::vector<test::WordRow> words;
    for (const Row& r : rows)
      words.push_back({.number = r.number,
                       .lesson = r.lesson,
                       .learn = QString::fromUtf8(r.learn),
                       .home = QString::fromUtf8(r.home),
                       .select = r.select,
                       .image = QStringLiteral("\\ZVQ_Main\\LexoImag\\%1.jpg").arg(QString::fromUtf8(r.home))});
    ASSERT_NO_FATAL_FAILURE(test::writeWordRows(ctx, QLatin1String(GameWordFile), words));
    RandomSource::instance().seed(11);
  }
  void TearDown() override {
    // The random source is one shared instance, so the fixed seed would otherwise carry over into
    // the tests that run later.
    RandomSource::instance().seed(std::nullopt);
    test::endLearnerSession();
  }

  // Writes one comment row through the table's record buffer: prime the record, fill the SAYSO
  // fields, insert. It has to return void, because ASSERT_EQ leaves the function with a plain
  // return.
  void addComment(const QString& german, const QString& english, int positive, int negative, int active = 1) {
    auto& d = dict(ctx);
    GLO.F_GameMessage = CommentFile;
    d.Relate.GameMessage.Open();
    d.Access.GameMessage.primeRecord();
    d.SAYSO.MESSAGE1 = german;
    d.SAYSO.MESSAGE2 = english;
    d.SAYSO.POSITIVE = positive;
    d.SAYSO.NEGATIVE = negative;
    d.SAYSO.ACTIVE = active;
    ASSERT_EQ(d.Access.GameMessage.insertDirect(), tables::Status::Ok);
    d.Relate.GameMessage.Close();
  }

  // Keeps the list's order and its duplicates, so comparing the result checks both along with the
  // texts.
  static QStringList learnTexts(const GameWordList& list) {
    QStringList texts;
    for (const GameWord& w : list.words()) texts << GameWordList::learnText(w);
    return texts;
  }

  test::DataTree tree;
  Context ctx;
};

// Lesson 1 holds rows 1, 2, 3 and 6. Funnels drops the second "Haus" and takes the unselected
// "Ziel", giving Haus, Baum, Ziel. Snakes keeps both "Haus" and drops "Ziel", giving Haus, Baum,
// Haus.
TEST_F(GameWords, EachGameTakesTheRowsOfItsScopeViewAndDuplicateRule) {
  struct Case {
    const char* what;
    GameKind kind;
    const char* view;
    const char* scope;
    QStringList words;
  } cases[] = {
      {"picture vocabulary by lesson: lesson 1 only, first Haus kept", GameKind::Funnels, "V", "L", {"Haus", "Baum", "Ziel"}},
      {"picture vocabulary by book: every lesson, each learn text once", GameKind::Hangman, "V", "B", {"Haus", "Baum", "Auto", "Ziel"}},
      {"phrases by lesson: the whole file (it holds one lesson)", GameKind::Funnels, "P", "L", {"Haus", "Baum", "Auto", "Ziel"}},
      {"snakes keeps duplicates but only selected rows", GameKind::Snakes, "V", "L", {"Haus", "Baum", "Haus"}},
      {"snakes by book", GameKind::Snakes, "P", "W", {"Haus", "Baum", "Haus", "Auto", "Baum"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GLO.LexoView = c.view;
    GLO.LexolistSelect = c.scope;
    // Cleared so that the name left by the previous case cannot satisfy the check after
    // chooseGameWordFile.
    GLO.F_LEXOUNLIMITED = QString();
    chooseGameWordFile();
    EXPECT_EQ(GLO.F_LEXOUNLIMITED.str(), QString::fromLatin1(GameWordFile));
    GameWordList list(c.kind);
    list.load(ctx);
    EXPECT_EQ(learnTexts(list), c.words);
    EXPECT_EQ(list.loaded(), c.words.size());
    // The pair list: sorted by learn text, each once.
    QStringList pairs;
    for (const WordPair& p : list.pairs()) pairs << p.learn;
    // The set removes duplicates but has no order of its own, hence the sort. For snakes by book,
    // five words become the three pairs Auto, Baum, Haus.
    QStringList expected = QStringList(QSet<QString>(c.words.begin(), c.words.end()).values());
    expected.sort();
    EXPECT_EQ(pairs, expected);
  }
}

TEST_F(GameWords, TheFirstRowOfALearnTextGivesItsHomeTextAndTheEntryKeepsItsColumns) {
  GLO.LexoView = "V";
  GLO.LexolistSelect = "L";
  chooseGameWordFile();
  GameWordList list(GameKind::Funnels);
  list.load(ctx);
  // Fatal, because the lines below index into the pairs. Sorted they are Baum, Haus, Ziel, which
  // puts "Haus" at index 1.
  ASSERT_EQ(list.pairs().size(), 3u);
  EXPECT_EQ(list.pairs()[1].learn, QStringLiteral("Haus"));
  // Rows 1 and 3 share the learn text "Haus". The pair has to carry row 1's "house" and not row
  // 3's "home".
  EXPECT_EQ(list.pairs()[1].home, QStringLiteral("house"));
  const GameWord& haus = list.words().front();
  EXPECT_EQ(haus.wordNumber, 1);
  EXPECT_EQ(haus.lessonNumber, 1);
  EXPECT_EQ(haus.picture, QStringLiteral("\\ZVQ_Main\\LexoImag\\house.jpg"));
  EXPECT_TRUE(haus.text[8].isEmpty());
}

TEST_F(GameWords, AViewOtherThanPhrasesOrVocabularyLeavesTheWordFileAsItWas) {
  // The phrase file and the current file have different names, so the result shows whether the
  // view caused a switch. The same call under view "P" then does switch.
  GLO.F_PhraseFile = "C:\\ZVQ_Main\\LexoMain\\PHRA1.tps";
  GLO.F_LEXOUNLIMITED = "C:\\ZVQ_Main\\LexoMain\\Other.tps";
  GLO.LexoView = "E";
  chooseGameWordFile();
  EXPECT_EQ(GLO.F_LEXOUNLIMITED.str(), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\Other.tps"));
  GLO.LexoView = "P";
  chooseGameWordFile();
  EXPECT_EQ(GLO.F_LEXOUNLIMITED.str(), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA1.tps"));
}

TEST_F(GameWords, NoWordListChosenYetGivesAnEmptyListAndNoMessage) {
  // Created before the word file is chosen and the list loaded, so that a message box from either
  // step would be noted.
  test::MessageBoxWatcher boxes;
  GLO.LexoView = "P";
  GLO.F_PhraseFile = QString();
  GLO.F_LEXOUNLIMITED = QString();
  chooseGameWordFile();
  GameWordList list(GameKind::Funnels);
  list.load(ctx);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.loaded(), 0);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(GameWords, DrawingTakesEveryWordOnceUntilTheListIsReadAgain) {
  GLO.LexoView = "P";
  GLO.LexolistSelect = "B";
  chooseGameWordFile();
  GameWordList list(GameKind::Hangman);
  list.load(ctx);
  QStringList drawn;
  while (auto w = list.draw()) drawn << GameWordList::learnText(*w);
  // The six rows hold four different learn texts, and view "P" with scope "B" takes them all:
  // Haus, Baum, Auto, Ziel. The set check then proves that no text came twice.
  EXPECT_EQ(drawn.size(), 4);
  EXPECT_EQ(QSet<QString>(drawn.begin(), drawn.end()).size(), 4);
  EXPECT_EQ(list.left(), 0);
  EXPECT_FALSE(list.draw().has_value());
  EXPECT_EQ(list.loaded(), 4);  // the count at load stays for the all-right test
  list.load(ctx);
  EXPECT_EQ(list.left(), 4);
}

TEST_F(GameWords, CommentsFollowTheLearnLanguageAndAnEmptyListGivesNoCommentAndNoStop) {
  addComment(QStringLiteral("Gut!"), QStringLiteral("Good!"), 1, 0);
  addComment(QString(), QStringLiteral("Well done!"), 1, 0);  // blank in German: not taken for German
  addComment(QStringLiteral("Schade"), QStringLiteral("Pity"), 0, 1, 0);  // inactive
  test::MessageBoxWatcher boxes;
  GameComments comments;
  // The count covers the active rows, including the one blank in German, so it is 2 while the
  // German praise list has a single entry. The inactive row is not counted.
  EXPECT_EQ(comments.load(ctx), 2);
  EXPECT_EQ(comments.list(GameComments::List::Praise), std::vector<QString>{QStringLiteral("Gut!")});
  EXPECT_TRUE(comments.list(GameComments::List::Blame).empty());

  // Both lines start with old text, so the checks show that pick writes the comment into the first
  // line and blanks the second.
  GLO.Message1 = "old";
  GLO.Message2 = "old";
  EXPECT_EQ(comments.pick(ctx, GameComments::List::Praise), QStringLiteral("Gut!"));
  EXPECT_EQ(GLO.Message1.clipped(), QStringLiteral("Gut!"));
  EXPECT_TRUE(GLO.Message2.isBlank());

  // No active blame in the learn language: no comment, nothing shown, play goes on.
  EXPECT_EQ(comments.pick(ctx, GameComments::List::Blame), QString());
  // "Gut!" from the pick before must not stay in the line when there is no comment to give.
  EXPECT_TRUE(GLO.Message1.isBlank());
  EXPECT_TRUE(boxes.shown().empty());

  GLO.LanguageLearn = "2";
  EXPECT_EQ(comments.load(ctx), 2);
  EXPECT_EQ(comments.list(GameComments::List::Praise),
            (std::vector<QString>{QStringLiteral("Good!"), QStringLiteral("Well done!")}));

  // No comment text belongs to this language, so the count is 0, and the praise loaded for
  // language "2" must be gone too.
  GLO.LanguageLearn = "9";
  EXPECT_EQ(comments.load(ctx), 0);
  EXPECT_TRUE(comments.list(GameComments::List::Praise).empty());
}

}  // namespace
