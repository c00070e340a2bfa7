// The rules of the flash cards and the test on a small word file of their own: which words a
// build keeps for each source and style (media listed or not, a learn word twice), own words in
// the columns of the chosen codes, the letters games, the answer check, the save into the own
// vocabulary, the flash game's lists and the test's passes with their carried seconds.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "common/OwnWordMedia.h"
#include "dictionary/Dictionary.h"
#include "platform/chance/RandomSource.h"
#include "vocabulary/Do_Test_New.h"
#include "vocabulary/FlashCardsViewLexo.h"
#include "vocabulary/FlashPractice.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::vocabulary;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

// The lesson every build in these tests asks for. The "Hund" row sits in the lesson after it, so
// that row must not turn up in any expected list.
constexpr int PracticeLesson = 7;

// One row of the word file. The source letter is what a build's source setting selects by. The
// picture is a bare file name without folder or extension, empty where the row has none.
struct Row {
  int number;
  int lesson;
  const char* source;
  const char* type;
  const char* german;
  const char* english;
  const char* picture;
};
// House has its picture and both sounds; a second row of "Haus"; the clock's picture is missing;
// "na ja" has only its German sound; "Baum" has no English word; "Hund" is another lesson's.
constexpr Row Rows[] = {
    {1, PracticeLesson, "D", "NOU", "Haus", "house", "HouseWithGarden"},
    {2, PracticeLesson, "S", "NOU", "Haus", "house", "HouseWithGarden"},
    {3, PracticeLesson, "D", "NOU", "Uhr", "clock", "Clock"},
    {4, PracticeLesson, "D", "ZZZ", "na ja", "oh well", ""},
    {5, PracticeLesson, "T", "NOU", "Baum", "", "Tree"},
    {6, PracticeLesson + 1, "D", "NOU", "Hund", "dog", "Dog"},
};

// Gives each test its own data tree and context, filled by SetUp. Tests that save or insert own
// words therefore start with the six rows above and nothing left by a neighbour. The context is
// declared after the tree, so it is destroyed first.
class FlashPractice : public ::testing::Test {
 protected:
  void SetUp() override {
    test::beginBareSession();
    // The language codes choose the word columns and also end the sound file names: "1" is German,
    // the learn language, and "2" is English, the home language.
    GLO.LanguageHome = "2";
    GLO.LanguageLearn = "1";
    GLO.UserID = "7";
    // The folders must exist before the picture and the sounds are written below, because saving
    // an image does not create missing directories.
    for (const char* folder : {"LexoMain", "LexoPhrase", "LexoImag", "LexoSays", "MyLexo"})
      ASSERT_TRUE(QDir(tree.root()).mkpath(QStringLiteral("ZVQ_Main/") + QLatin1String(folder)));
    // The names are set before the rows are written, since the phrase file is written under
    // F_PhraseFile and settings() later hands the same names to the build.
    GLO.F_PhraseFile = wordListFileName(WordListFile::LessonPhrases, PracticeLesson);
    GLO.F_VocabFile = wordListFileName(WordListFile::PictureVocabulary);
    GLO.F_LexoOwn = lexoOwnFileName("7", "2", "1");
    std::vector<test::WordRow> words;
    for (const Row& r : Rows)
      words.push_back({.number = r.number,
                       .lesson = r.lesson,
                       .learn = QString::fromUtf8(r.german),
                       .home = QString::fromUtf8(r.english),
                       .source = QLatin1String(r.source),
                       .type = QLatin1String(r.type),
                       .imageName = QLatin1String(r.picture)});
    // A fatal failure inside a helper only leaves that helper. The wrapper ends SetUp as well, so
    // no test runs on a half-written word file.
    ASSERT_NO_FATAL_FAILURE(test::writeWordRows(ctx, GLO.F_PhraseFile.str(), words));
    // The picture in other letter case than the name built from the row.
    QImage picture(8, 8, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(tree.path("ZVQ_Main/LexoPhrase/housewithgarden.jpg"), "JPG"));
    // Each sound is the word followed by its language code. "oh well2.wav" and all sounds for
    // "Baum" are absent on purpose. "Hund" and "dog" do have sounds, so missing sound cannot be
    // the reason their row is left out.
    for (const char* sound : {"Haus1.wav", "house2.wav", "Uhr1.wav", "clock2.wav", "na ja1.wav", "Hund1.wav", "dog2.wav"})
      ASSERT_TRUE(writeToneWav(tree.path(QStringLiteral("ZVQ_Main/LexoPhrase/") + QLatin1String(sound)), 50));
  }

  // Settings for a build over the fixture's files. Only source and style vary between callers;
  // tests on own words also set ownFilter on the returned copy.
  BuildSettings settings(const char* source, int style) const {
    BuildSettings s;
    s.source = QString::fromLatin1(source);
    s.style = style;
    s.learn = "1";
    s.home = "2";
    s.lesson = PracticeLesson;
    s.userDir = GLO.UserDir.clipped();
    s.drive = "C";
    s.phraseFile = GLO.F_PhraseFile.clipped();
    s.vocabFile = GLO.F_VocabFile.clipped();
    return s;
  }
  // Builds the list and returns just its learn words in list order, trimmed so that padding in the
  // column does not matter to the comparison.
  QStringList learnWords(Exercise exercise, const char* source, int style) {
    QStringList words;
    for (const PracticeEntry& e : buildPracticeList(ctx, exercise, settings(source, style)).practice)
      words << e.word("1").trimmed();
    return words;
  }

  DataTree tree;
  Context ctx;
};

TEST_F(FlashPractice, BuildKeepsTheWordsWhoseMediaTheStyleNeeds) {
  // The style numbers differ between the two exercises. Style 3 needs the picture on the flash
  // cards, which leaves "Haus", while in the test it needs the German sound, which also keeps
  // "Uhr" and "na ja". "Baum" has no English word, so it appears only under flash styles 6 and 8.
  struct Case {
    Exercise exercise;
    const char* source;
    int style;
    QStringList expected;
  } cases[] = {
      // Flash cards: "Haus" offered once whatever rows carry it.
      {Exercise::FlashCards, "A", 1, {"Haus", "Uhr", "na ja"}},
      {Exercise::FlashCards, "D", 1, {"Haus", "Uhr", "na ja"}},
      {Exercise::FlashCards, "S", 1, {"Haus"}},
      {Exercise::FlashCards, "T", 1, {}},
      {Exercise::FlashCards, "A", 3, {"Haus"}},             // the clock's picture is missing
      {Exercise::FlashCards, "A", 4, {"Haus", "Uhr", "na ja"}},
      {Exercise::FlashCards, "A", 5, {"Haus", "Uhr"}},      // no "oh well" sound
      {Exercise::FlashCards, "A", 6, {"Haus", "Uhr", "na ja", "Baum"}},
      {Exercise::FlashCards, "A", 7, {"Haus"}},
      {Exercise::FlashCards, "A", 8, {"Haus", "Uhr", "na ja", "Baum"}},
      // The test keeps every row.
      {Exercise::Test, "A", 1, {"Haus", "Haus", "Uhr", "na ja"}},
      {Exercise::Test, "A", 2, {"Haus", "Haus"}},
      {Exercise::Test, "A", 3, {"Haus", "Haus", "Uhr", "na ja"}},
      {Exercise::Test, "A", 4, {"Haus", "Haus", "Uhr"}},
      {Exercise::Test, "A", 5, {"Haus", "Haus"}},
      // The picture book's media live elsewhere: nothing of this lesson is listed there.
      {Exercise::Test, "P", 2, {}},
  };
  // Both lists are joined into one string, so a failure prints the whole expected and found order,
  // and the label names the exercise, source and style.
  for (const Case& c : cases) {
    EXPECT_EQ(learnWords(c.exercise, c.source, c.style).join(QLatin1Char('|')).toStdString(),
              c.expected.join(QLatin1Char('|')).toStdString())
        << (c.exercise == Exercise::Test ? "test " : "flash ") << c.source << " " << c.style;
  }
}

TEST_F(FlashPractice, PictureListedAndShownFromOneFolderAndKeptWhole) {
  // "Baum" is the lesson's only row of source "T", and no Tree.jpg was written, so the picture
  // style leaves nothing.
  const PracticeBuild build = buildPracticeList(ctx, Exercise::FlashCards, settings("T", 3));
  EXPECT_TRUE(build.practice.empty());
  const PracticeBuild found = buildPracticeList(ctx, Exercise::FlashCards, settings("D", 3));
  ASSERT_EQ(found.practice.size(), 1u);
  // The folder the build listed, and the whole path (41 characters, never cut at 34).
  EXPECT_EQ(found.practice[0].picture, QStringLiteral(":\\ZVQ_Main\\LexoPhrase\\HouseWithGarden.jpg"));
  ASSERT_EQ(found.words.size(), 1u);
  // The practice entry's path starts at the colon, while the word's file has the drive letter from
  // the settings in front. Both spell the name as the row does, though the file on disk is all
  // lower case.
  EXPECT_EQ(found.words[0].pictureFile, QStringLiteral("C:\\ZVQ_Main\\LexoPhrase\\HouseWithGarden.jpg"));
  EXPECT_EQ(found.words[0].learnSound, QStringLiteral("C:\\ZVQ_Main\\LexoPhrase\\Haus1.wav"));
}

TEST_F(FlashPractice, OwnWordsByFilterInTheColumnsOfTheChosenCodes) {
  auto& d = dict(ctx);
  d.Relate.Lexo_Own.Open();
  // The home word goes to Sentence1 and the learn word to Sentence2. The build has to bring them
  // back under codes "2" and "1", which is the reverse of their order here.
  struct Own {
    const char* home;
    const char* learn;
    const char* filter;
  } own[] = {{"cat", "Katze", "T"}, {"mouse", "Maus", "F"}, {"", "Vogel", "T"}};
  int n = 0;
  for (const Own& o : own) {
    // The insert takes no arguments: it stores what stands in the shared VMEIN record, so the
    // fields are filled between priming and inserting.
    d.Access.Lexo_Own.primeRecord();
    d.VMEIN.ExerciseNO = ++n;
    d.VMEIN.Sentence1 = o.home;
    d.VMEIN.Sentence2 = o.learn;
    d.VMEIN.Filter = o.filter;
    ASSERT_EQ(d.Access.Lexo_Own.tryInsert(), tables::Status::Ok);
  }
  d.Relate.Lexo_Own.Close();
  BuildSettings s = settings("O", 1);
  s.ownFilter = "T";
  const PracticeBuild tests = buildPracticeList(ctx, Exercise::Test, s);
  ASSERT_EQ(tests.practice.size(), 1u);  // "Vogel" has no home word for style 1
  EXPECT_EQ(tests.practice[0].word("1"), QStringLiteral("Katze"));
  EXPECT_EQ(tests.practice[0].word("2"), QStringLiteral("cat"));
  // Filter "A" also lets the "F" row through. Style 4 keeps all three words, although "Vogel" has
  // no home word and no sound was written for any of them.
  s.ownFilter = "A";
  s.style = 4;
  EXPECT_EQ(buildPracticeList(ctx, Exercise::Test, s).practice.size(), 3u);
}

// 255 is the most an 8-bit counter can hold; a count of 300 kept in one would come out as 44. The
// list size, the running number and the round length are each checked past that limit.
TEST_F(FlashPractice, MoreThan255OwnWordsAreAllPlayed) {
  auto& d = dict(ctx);
  d.Relate.Lexo_Own.Open();
  // One transaction covers all 300 inserts, and it is committed before the table is closed and the
  // build reads the words.
  d.Access.Lexo_Own.beginTransaction();
  for (int i = 1; i <= 300; ++i) {
    d.Access.Lexo_Own.primeRecord();
    d.VMEIN.ExerciseNO = i;
    d.VMEIN.Sentence1 = QStringLiteral("word %1").arg(i);
    d.VMEIN.Sentence2 = QStringLiteral("Wort %1").arg(i);
    d.VMEIN.Filter = "O";
    ASSERT_EQ(d.Access.Lexo_Own.tryInsertDirect(), tables::Status::Ok);  // a list grown past the form's limit
  }
  d.Access.Lexo_Own.commit();
  d.Relate.Lexo_Own.Close();
  const PracticeBuild build = buildPracticeList(ctx, Exercise::FlashCards, settings("O", 1));
  ASSERT_EQ(build.practice.size(), 300u);
  EXPECT_EQ(build.practice.back().runningNumber, 300);
  FlashGame game;
  game.setPractice(build.practice);
  // The 10 asked for does not limit an "R" round.
  EXPECT_EQ(game.wordsInRound("R", 10), 300);
}

TEST(FlashLetters, HiddenLettersAndScramble) {
  // The random source is one shared instance. A fixed seed makes the draws repeatable, and each
  // test that sets one clears it with nullopt at its end so later tests do not inherit it.
  RandomSource::instance().seed(7);
  // One- and two-letter words are hidden entirely, while "Haus" and "Fenster" keep one letter.
  // "das Haus   " is trimmed to eight characters first, and six of them become underscores.
  struct Case {
    const char* word;
    int hidden;
  } cases[] = {{"", 0}, {"a", 1}, {"ab", 2}, {"Haus", 3}, {"Fenster", 6}, {"das Haus   ", 6}};
  for (const Case& c : cases) {
    const QString shown = hideLetters(QString::fromUtf8(c.word));
    EXPECT_EQ(shown.count(QLatin1Char('_')), c.hidden) << c.word;
    EXPECT_EQ(shown.size(), QString::fromUtf8(c.word).trimmed().size()) << c.word;
  }
  EXPECT_EQ(hideLetters(QStringLiteral("a")), QStringLiteral("_"));
  for (const char* word : {"Schlafzimmer", "Küche", "x"}) {
    // Sorting both strings shows that the scramble keeps the same letters in the same numbers. It
    // does not demand a changed order, which "x" could never give.
    QString scrambled = scrambleLetters(QString::fromUtf8(word));
    QString original = QString::fromUtf8(word);
    std::sort(scrambled.begin(), scrambled.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(scrambled, original) << word;
  }
  // The same seed, the same draws.
  RandomSource::instance().seed(11);
  const QString first = scrambleLetters(QStringLiteral("Schlafzimmer"));
  RandomSource::instance().seed(11);
  EXPECT_EQ(scrambleLetters(QStringLiteral("Schlafzimmer")), first);
  RandomSource::instance().seed(std::nullopt);
}

TEST(FlashLetters, RandomShowDrawsEightTwiceAsOftenAndNeverSeven) {
  RandomSource::instance().seed(19);
  // Nine slots, so that the style number itself is the index; slot 0 is not checked.
  int drawn[9] = {};
  for (int i = 0; i < 8000; ++i) ++drawn[drawRandomFlashStyle()];
  EXPECT_EQ(drawn[7], 0);
  // Six styles with one share and style 8 with two make eight shares, so 8000 draws give about
  // 1000 for each single style and 2000 for style 8. The bounds leave room for chance around those
  // figures.
  for (int style = 1; style <= 6; ++style) {
    EXPECT_GT(drawn[style], 800) << style;
    EXPECT_LT(drawn[style], 1200) << style;
  }
  EXPECT_GT(drawn[8], 1700);
  EXPECT_LT(drawn[8], 2300);
  RandomSource::instance().seed(std::nullopt);
}

TEST(FlashLetters, AnswersCompareExactlyButForTrailingBlanks) {
  // "haus" shows that letter case counts, " Haus" that a leading blank is not forgiven, and "Hau"
  // that a matching beginning is not enough.
  struct Case {
    const char* typed;
    bool right;
  } cases[] = {{"Haus", true}, {"Haus   ", true}, {"haus", false}, {" Haus", false}, {"", false}, {"Hau", false}};
  for (const Case& c : cases) EXPECT_EQ(typedAnswerIsRight(QString::fromUtf8(c.typed), QStringLiteral("Haus")), c.right) << c.typed;
}

TEST_F(FlashPractice, SaveToMyVocabAddsOncePerPairAndNamesThePictureByTheFormsRule) {
  // Returns each message key unchanged, so the results can be compared with the key texts
  // themselves.
  const auto same = [](const QString& key) { return key; };
  const std::vector<OwnSaveRow> rows = {
      {"the house", "das Haus", ":\\ZVQ_Main\\LexoPhrase\\HouseWithGarden.jpg", "NOU", 0},
      {"the clock", "die Uhr", "C:\\ZVQ_Main\\LexoPhrase\\Clock.jpg", "NOU", 0},
      {"", "", ":\\ZVQ_Main\\LexoPhrase\\Nothing.jpg", "NOU", 0},  // never saved, never counted as saved
  };
  // The empty row counts in the total but adds no message: two rows saved out of three passed,
  // with two messages.
  OwnSaveResult first = saveToOwnVocabulary(ctx, Exercise::FlashCards, rows, same);
  EXPECT_EQ(first.summary, QStringLiteral("Added 2/3"));
  EXPECT_EQ(first.messages, QStringList({"Save to MyVocab!", "Save to MyVocab!"}));
  // The same pairs again insert nothing, and each reports a duplicate; the record count of 2
  // further down confirms it.
  OwnSaveResult again = saveToOwnVocabulary(ctx, Exercise::FlashCards, {rows[0], rows[1]}, same);
  EXPECT_EQ(again.summary, QStringLiteral("Added 0/2"));
  EXPECT_EQ(again.messages, QStringList({"Duplicate!", "Duplicate!"}));

  auto& d = dict(ctx);
  d.Relate.Lexo_Own.Open();
  // The two words are set before the fetch because the record is looked up by the pair.
  d.VMEIN.Sentence1 = "the house";
  d.VMEIN.Sentence2 = "das Haus";
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), tables::Status::Ok);
  // The image name is the file name without folder or extension, in lower case, while IMAGE keeps
  // the path exactly as passed.
  EXPECT_EQ(d.VMEIN.IMAGENAME.str(), QStringLiteral("housewithgarden"));
  EXPECT_EQ(d.VMEIN.IMAGE.str(), QStringLiteral(":\\ZVQ_Main\\LexoPhrase\\HouseWithGarden.jpg"));
  EXPECT_EQ(d.VMEIN.Filter.str(), QStringLiteral("F"));
  EXPECT_EQ(d.VMEIN.FROM.str(), QStringLiteral("Flashcards"));
  EXPECT_EQ(d.VMEIN.LANA.str(), QStringLiteral("2"));
  EXPECT_EQ(d.VMEIN.LANB.str(), QStringLiteral("1"));
  EXPECT_EQ(d.Access.Lexo_Own.records(), 2);
  d.Relate.Lexo_Own.Close();

  // The same save called for the test marks its row with filter "T" and origin "Test", where the
  // flash cards wrote "F" and "Flashcards". Those filters decide which own words a later build
  // picks up.
  const OwnSaveResult test = saveToOwnVocabulary(ctx, Exercise::Test, {{"the dog", "der Hund", "", "NOU", 0}}, same);
  EXPECT_EQ(test.summary, QStringLiteral("Added 1/1"));
  d.Relate.Lexo_Own.Open();
  d.VMEIN.Sentence1 = "the dog";
  d.VMEIN.Sentence2 = "der Hund";
  ASSERT_EQ(d.Access.Lexo_Own.fetch(d.VMEIN.LANKEY), tables::Status::Ok);
  EXPECT_EQ(d.VMEIN.Filter.str(), QStringLiteral("T"));
  EXPECT_EQ(d.VMEIN.FROM.str(), QStringLiteral("Test"));
  EXPECT_EQ(d.VMEIN.HEADERNO.toInt(), 3);
  d.Relate.Lexo_Own.Close();
}

// Builds an entry without a word file: German in the first column, English in the second, and the
// one number used as both word number and running number.
PracticeEntry entry(int number, const char* german, const char* english, const char* type = "NOU") {
  PracticeEntry e;
  e.wordNumber = number;
  e.runningNumber = number;
  e.column[0] = QString::fromUtf8(german);
  e.column[1] = QString::fromUtf8(english);
  e.wordType = QString::fromLatin1(type);
  return e;
}

TEST(FlashGameLists, RoundsAndRetryUseTheWholeWrongEntries) {
  FlashGame game;
  std::vector<PracticeEntry> many;
  for (int i = 1; i <= 300; ++i) many.push_back(entry(i, "Wort", "word"));
  game.setPractice(many);
  // A Rapidfire round plays every word, even past 255.
  EXPECT_EQ(game.wordsInRound("R", 10), 300);
  // A "Q" round takes the number asked for but never more than the list holds: 15 of 300 here, and
  // 3 when 10 are asked of three words below. An "S" round is a single word.
  EXPECT_EQ(game.wordsInRound("Q", 15), 15);
  EXPECT_EQ(game.wordsInRound("S", 15), 1);

  RandomSource::instance().seed(3);
  game.setPractice({entry(1, "Haus", "house"), entry(2, "Uhr", "clock"), entry(3, "Baum", "tree")});
  EXPECT_EQ(game.wordsInRound("Q", 10), 3);
  for (int i = 0; i < 3; ++i) {
    // The draw order is random, so the answer is judged by the word drawn and not by its turn.
    // "Uhr" is right and the other two wrong, whatever the order.
    const PracticeEntry* e = game.draw();
    ASSERT_NE(e, nullptr);
    const bool right = e->column[0] == QStringLiteral("Uhr");
    game.answered(right, e->column[0], e->column[1]);
  }
  EXPECT_EQ(game.draw(), nullptr);
  EXPECT_EQ(game.wordsOk, 1);
  EXPECT_EQ(game.wordsDone, 3);
  ASSERT_EQ(game.wrong().size(), 2u);
  // A rebuild ("ReStart") empties the done list; the wrong rows still hold their words.
  game.clear(false);
  // The practice list now holds only "Hund", so retry() can bring back "Haus" and "Baum" only from
  // the wrong entries themselves, not by looking their numbers up in the list.
  game.setPractice({entry(1, "Hund", "dog")});
  game.retry();
  ASSERT_EQ(game.practice().size(), 2u);
  QStringList words;
  for (const PracticeEntry& e : game.practice()) words << e.column[0];
  words.sort();
  EXPECT_EQ(words, QStringList({"Baum", "Haus"}));
  // The retried words had numbers 1 and 3 and are numbered afresh without a gap. The retry also
  // empties the wrong list, ready for the new round.
  EXPECT_EQ(game.practice()[0].runningNumber, 1);
  EXPECT_EQ(game.practice()[1].runningNumber, 2);
  EXPECT_TRUE(game.wrong().empty());
  RandomSource::instance().seed(std::nullopt);
}

TEST_F(FlashPractice, TestPassesCarrySecondsAndReverseTheSameWords) {
  dictionary::GamesConfigDefaultsRecord game;
  // With this switch on, a "ZZZ" word gets three times the answer time: 10 seconds become 30, and
  // 31 with the added second. The other words get 11.
  game.TRIPLEFLASH = 1;
  RandomSource::instance().seed(5);
  TestPasses passes;
  passes.begin({entry(1, "Haus", "house"), entry(2, "na ja", "oh well", "ZZZ"), entry(3, "Baum", "tree")}, 3, 1,
               settings("A", 1));
  // First pass: the learn word asked, the home word expected; answer time + carried + 1.
  auto w = passes.draw(game, 10);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->expected, w->homeWord);
  const int firstTime = w->wordType == QLatin1String("ZZZ") ? 31 : 11;
  EXPECT_EQ(passes.secondsFor(), firstTime);
  passes.answer(w->expected + QStringLiteral("  "), 4);  // right, 4 seconds left
  w = passes.draw(game, 10);
  // The 4 seconds left are added to the next word's time: 10 + 4 + 1 = 15, or 35 for the "ZZZ"
  // word.
  EXPECT_EQ(passes.secondsFor(), (w->wordType == QLatin1String("ZZZ") ? 30 : 10) + 4 + 1);
  passes.answer(QStringLiteral(" ") + w->expected, 0);  // a leading blank is wrong
  w = passes.draw(game, 10);
  // Only the seconds left from the last answer carry over. The earlier 4 are gone, so the time is
  // back to 11 or 31.
  EXPECT_EQ(passes.secondsFor(), (w->wordType == QLatin1String("ZZZ") ? 30 : 10) + 0 + 1);
  passes.answer(QString(), 0);  // timed out
  EXPECT_FALSE(passes.draw(game, 10));
  EXPECT_EQ(passes.firstRight().size(), 1u);
  EXPECT_EQ(passes.firstWrong().size(), 2u);

  // Reverse pass: the same three words, home word asked, no added second.
  passes.beginReverse();
  QStringList asked;
  for (int i = 0; i < 3; ++i) {
    w = passes.draw(game, 10);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->question, w->homeWord);
    EXPECT_EQ(w->expected, w->learnWord);
    EXPECT_EQ(passes.secondsFor(), w->wordType == QLatin1String("ZZZ") ? 30 : 10);
    asked << w->learnWord;
    // Only the first word drawn is answered correctly. Zero seconds left each time means nothing
    // is carried, so the plain 10 or 30 shows that the extra second is missing in this pass.
    passes.answer(i == 0 ? w->learnWord : QStringLiteral("falsch"), 0);
  }
  EXPECT_FALSE(passes.draw(game, 10));
  asked.sort();
  EXPECT_EQ(asked, QStringList({"Baum", "Haus", "na ja"}));
  EXPECT_EQ(passes.right().size(), 1u);
  ASSERT_EQ(passes.wrong().size(), 2u);
  EXPECT_EQ(passes.wrong()[0].answer, QStringLiteral("falsch"));
  RandomSource::instance().seed(std::nullopt);
}

}  // namespace
