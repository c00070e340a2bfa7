// The sound-practice tables through the per-context dictionary: layouts against the stored
// record images, keys as declared, the per-language file names and their creation when missing,
// what a primed record holds, and the orders the sound exercises read the sentences in.
#include "TableDeclarationChecks.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

// Both file-name globals are filled here, before a test body opens a table. The dictionary is a
// member of the base fixture, so it already exists when SetUp runs.
class SoundTables : public test::DictionaryFixture {
 protected:
  void SetUp() override {
    DictionaryFixture::SetUp();
    // The base SetUp comes first because it resets the globals, which would wipe these settings.
    // Drive "C" and folder ":\ZVQ_Main" join to C:\ZVQ_Main, the front of the names built next.
    useUserFolderOnDriveC();
    GLO.LanguageLearn = "5";
    GLO.F_LexoSoundPractise = soundPractiseFileName(GLO.LanguageLearn);
    GLO.F_LexoSoundLearn = soundLearnFileName(GLO.LanguageLearn);
  }
};

// Each table as its declaration must read: the record image, probes spread over it, every key in
// order, and no rules.
TEST_F(SoundTables, DeclarationsMatchTheStoredFiles) {
  // The figures can be checked by adding up. TEACHER1 starts at 932 and TEACHER8 seven texts of
  // 500 bytes later, at 4432; LESSONIS follows at 4932 and its two bytes give 4934, so the
  // 1000-byte memo is not counted in the record. In the second table eight translations of 80
  // bytes run from 86 to 726.
  const test::TableDeclaration cases[] = {
      {.layout = {.decl = LexoSoundPractiseTable(), .fileNameGlobal = "GLO:F_LexoSoundPractise",
                  .bytes = 4934, .fields = 21, .memos = 1,
                  .probes = {{"VOCS:NO", 0, "SHORT"},
                             {"VOCS:SOUNDIS", 2, "STRING(10)"},
                             {"VOCS:SOUNDEXAMPLE", 32, "STRING(100)"},
                             {"VOCS:SOUNDEXAMPLELAN8", 832, "STRING(100)"},
                             {"VOCS:TEACHER1", 932, "CSTRING(500)"},
                             {"VOCS:TEACHER8", 4432, "CSTRING(500)"},
                             {"VOCS:LESSONIS", 4932, "SHORT"}},
                  .memoSizes = {{"VOCS:Comment", 1000}}},
       .keys = {{"VOCS:NOKEY", "+VOCS:NO | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
                {"VOCS:LessonKey", "+VOCS:LESSONIS | DUP, OPT, NOCASE"},
                {"VOCS:SOUNDKEY", "+VOCS:SOUNDIS | DUP, OPT, NOCASE, registered as \"by Sound\""}},
       .rules = {}},
      {.layout = {.decl = LexoSoundLearnTable(), .fileNameGlobal = "GLO:F_LexoSoundLearn",
                  .bytes = 746, .fields = 14, .memos = 0,
                  .probes = {{"VOCL:NO", 0, "SHORT"},
                             {"VOCL:RefNO", 2, "SHORT"},
                             {"VOCL:CORRECTANSWERNO", 4, "BYTE"},
                             {"VOCL:LEARNEXAMPLE", 5, "STRING(80)"},
                             {"VOCL:ONSWITCH", 85, "BYTE"},
                             {"VOCL:TRANSLATEEXAMPLE1", 86, "STRING(80)"},
                             {"VOCL:SOUNDSHOW", 726, "STRING(20)"}}},
       .keys = {{"VOCL:NoKey", "+VOCL:NO | unique, OPT, NOCASE, auto-numbered"},
                {"VOCL:RefKey", "+VOCL:RefNO | DUP, OPT, NOCASE"},
                {"VOCL:AlphaKey", "+VOCL:LEARNEXAMPLE | DUP, OPT, NOCASE"}},
       .rules = {}},
  };
  // A fatal assertion inside the helpers returns from the helper only, so the second table is
  // still checked when the first one fails.
  for (const test::TableDeclaration& c : cases) test::expectDeclaration(c);
}

TEST_F(SoundTables, EachLearnLanguageHasItsOwnPairOfFilesCreatedWhenMissing) {
  EXPECT_EQ(soundPractiseFileName("5"), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SS.5"));
  EXPECT_EQ(soundLearnFileName("5"), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SSM.5"));
  EXPECT_EQ(soundPractiseFileName("2"), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SS.2"));

  // Neither file exists yet in the fresh data tree. A count of zero after Open shows that an empty
  // file was made, and the empty box list below shows that this happened without a message.
  d.Relate.LexoSoundPractise.Open();
  d.Relate.LexoSoundLearn.Open();
  EXPECT_EQ(d.Access.LexoSoundPractise.records(), 0);
  EXPECT_EQ(d.Access.LexoSoundLearn.records(), 0);
  d.Relate.LexoSoundLearn.Close();
  d.Relate.LexoSoundPractise.Close();
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/SS.5")));
  EXPECT_TRUE(QFile::exists(tree.path("ZVQ_Main/LexoMain/SSM.5")));
  EXPECT_FALSE(QFile::exists(tree.path("ZVQ_Main/LexoMain/SS.5.tps"))) << "the names carry no ending";
  EXPECT_TRUE(boxes.ids().empty());
}

TEST_F(SoundTables, PrimedRecords) {
  {
    // The helper opens and primes the file and closes it at the end of this block, so the buffer
    // is checked inside it.
    const test::PrimedRecord primed(d.Relate.LexoSoundLearn);
    EXPECT_EQ(d.VOCL.ONSWITCH.toInt(), 1);
    EXPECT_EQ(d.VOCL.NO.toInt(), 1);
  }

  d.Relate.LexoSoundPractise.Open();
  // The buffer is filled on purpose before priming: blanks afterwards then prove that primeRecord
  // clears old values, while NO still receives the first automatic number.
  d.VOCS.SOUNDIS = "ü";
  d.VOCS.LESSONIS = 3;
  d.Access.LexoSoundPractise.primeRecord();
  EXPECT_EQ(d.VOCS.NO.toInt(), 1);
  EXPECT_TRUE(d.VOCS.SOUNDIS.isBlank() && d.VOCS.LESSONIS.isBlank() && d.VOCS.TEACHER8.isBlank())
      << "a new sound record has no initial values";
  d.Relate.LexoSoundPractise.Close();
}

// The exercises read the sentences by number, alphabetically, or grouped by sound.
TEST_F(SoundTables, SentencesReadByNumberTextAndSound) {
  d.Relate.LexoSoundLearn.Open();
  const std::pair<int, const char*> sentences[] = {{2, "über die Brücke"}, {1, "Aber ja"}, {2, "Müde Mühle"}};
  for (const auto& [sound, text] : sentences) {
    // Priming must precede the assignments because it clears the buffer. It also hands out the
    // numbers 1, 2 and 3 in the order of insertion.
    d.Access.LexoSoundLearn.primeRecord();
    d.VOCL.RefNO = sound;
    d.VOCL.LEARNEXAMPLE = text;
    ASSERT_EQ(d.Access.LexoSoundLearn.insert(), Status::Ok);
  }
  auto readIn = [&](const tables::KeyDecl& key) {
    QStringList seen;
    // Choosing the order again for each reading starts it from the first record, so one lambda can
    // serve all three keys.
    d.Access.LexoSoundLearn.setOrder(&key);
    while (d.Access.LexoSoundLearn.next() == Status::Ok)
      seen << QStringLiteral("%1:%2:%3")
                  .arg(d.VOCL.NO.toInt())
                  .arg(d.VOCL.RefNO.toInt())
                  .arg(d.VOCL.LEARNEXAMPLE.str());
    return seen;
  };
  EXPECT_EQ(readIn(d.VOCL.NoKey), QStringList({"1:2:über die Brücke", "2:1:Aber ja", "3:2:Müde Mühle"}));
  // Sound 1 comes first although it was stored second; the two sentences of sound 2 follow in the
  // order of their numbers, 1 before 3.
  EXPECT_EQ(readIn(d.VOCL.RefKey), QStringList({"2:1:Aber ja", "1:2:über die Brücke", "3:2:Müde Mühle"}));
  EXPECT_EQ(readIn(d.VOCL.AlphaKey).first(), QStringLiteral("2:1:Aber ja")) << "letter case does not order";
  d.Relate.LexoSoundLearn.Close();
}

}  // namespace
