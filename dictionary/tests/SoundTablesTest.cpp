// The sound-practice tables through the per-context dictionary: layouts against the stored
// record images, keys as declared, the per-language file names and their creation when missing,
// what a primed record holds, and the orders the sound exercises read the sentences in.
#include "TestSupport.h"
#include "dictionary/Dictionary.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

namespace {

struct FieldProbe {
  const char* name;
  int offset;
  const char* type;
};

// A table as its declaration must read: the record image, probes spread over it and every key
// in order ("components | attributes").
struct TableCase {
  const tables::TableDecl& decl;
  const char* fileNameGlobal;
  int bytes;
  int fields;
  int memos;
  std::vector<FieldProbe> probes;
  std::vector<std::pair<const char*, const char*>> keys;
};

QString keyText(const tables::KeyDecl& k) {
  QStringList components;
  for (const tables::KeyComponent& c : k.components) components << (c.descending ? "-" : "+") + c.field;
  QStringList attributes{k.unique ? "unique" : "DUP"};
  if (k.optional) attributes << "OPT";
  if (k.nocase) attributes << "NOCASE";
  if (k.primary) attributes << "PRIMARY";
  if (k.autoNumber) attributes << "auto-numbered";
  if (!k.description.isEmpty()) attributes << "registered as \"" + k.description + "\"";
  return components.join(' ') + " | " + attributes.join(", ");
}

void checkTable(const TableCase& c) {
  SCOPED_TRACE(qPrintable(c.decl.label));
  EXPECT_EQ(c.decl.fileNameGlobal, QLatin1String(c.fileNameGlobal));
  EXPECT_EQ(c.decl.recordSize(), c.bytes);
  EXPECT_EQ(int(c.decl.fields.size()), c.fields);
  EXPECT_EQ(int(c.decl.memos.size()), c.memos);
  for (const FieldProbe& p : c.probes) {
    const tables::FieldDecl* f = c.decl.fieldOf(QLatin1String(p.name));
    ASSERT_NE(f, nullptr) << p.name;
    EXPECT_EQ(f->name, QLatin1String(p.name)) << "the stored spelling is kept";
    EXPECT_EQ(f->offset, p.offset) << p.name;
    EXPECT_EQ(f->type.spelling(), QLatin1String(p.type)) << p.name;
  }
  ASSERT_EQ(c.decl.keys.size(), c.keys.size());
  for (size_t i = 0; i < c.keys.size(); ++i) {
    EXPECT_EQ(c.decl.keys[i].name, QLatin1String(c.keys[i].first));
    EXPECT_EQ(keyText(c.decl.keys[i]), QLatin1String(c.keys[i].second)) << c.keys[i].first;
  }
  EXPECT_TRUE(c.decl.rules.empty()) << "the sound tables have no rules";
}

class SoundTables : public ::testing::Test {
 protected:
  void SetUp() override {
    installContextHooks();
    resetGlobals();
    GLO.D_DataPath = "C";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.LanguageLearn = "5";
    GLO.F_LexoSoundPractise = soundPractiseFileName(GLO.LanguageLearn);
    GLO.F_LexoSoundLearn = soundLearnFileName(GLO.LanguageLearn);
  }
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context ctx;
  Dictionary& d = (DctInit(ctx), dict(ctx));
};

TEST_F(SoundTables, DeclarationsMatchTheStoredFiles) {
  const TableCase cases[] = {
      {LexoSoundPractiseTable(),
       "GLO:F_LexoSoundPractise",
       4934,
       21,
       1,
       {{"VOCS:NO", 0, "SHORT"},
        {"VOCS:SOUNDIS", 2, "STRING(10)"},
        {"VOCS:SOUNDEXAMPLE", 32, "STRING(100)"},
        {"VOCS:SOUNDEXAMPLELAN8", 832, "STRING(100)"},
        {"VOCS:TEACHER1", 932, "CSTRING(500)"},
        {"VOCS:TEACHER8", 4432, "CSTRING(500)"},
        {"VOCS:LESSONIS", 4932, "SHORT"}},
       {{"VOCS:NOKEY", "+VOCS:NO | unique, OPT, NOCASE, auto-numbered, registered as \"by Number\""},
        {"VOCS:LessonKey", "+VOCS:LESSONIS | DUP, OPT, NOCASE"},
        {"VOCS:SOUNDKEY", "+VOCS:SOUNDIS | DUP, OPT, NOCASE, registered as \"by Sound\""}}},
      {LexoSoundLearnTable(),
       "GLO:F_LexoSoundLearn",
       746,
       14,
       0,
       {{"VOCL:NO", 0, "SHORT"},
        {"VOCL:RefNO", 2, "SHORT"},
        {"VOCL:CORRECTANSWERNO", 4, "BYTE"},
        {"VOCL:LEARNEXAMPLE", 5, "STRING(80)"},
        {"VOCL:ONSWITCH", 85, "BYTE"},
        {"VOCL:TRANSLATEEXAMPLE1", 86, "STRING(80)"},
        {"VOCL:SOUNDSHOW", 726, "STRING(20)"}},
       {{"VOCL:NoKey", "+VOCL:NO | unique, OPT, NOCASE, auto-numbered"},
        {"VOCL:RefKey", "+VOCL:RefNO | DUP, OPT, NOCASE"},
        {"VOCL:AlphaKey", "+VOCL:LEARNEXAMPLE | DUP, OPT, NOCASE"}}},
  };
  for (const TableCase& c : cases) checkTable(c);
  const tables::MemoDecl* comment = LexoSoundPractiseTable().memoOf("VOCS:Comment");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->size, 1000);
}

TEST_F(SoundTables, EachLearnLanguageHasItsOwnPairOfFilesCreatedWhenMissing) {
  EXPECT_EQ(soundPractiseFileName("5"), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SS.5"));
  EXPECT_EQ(soundLearnFileName("5"), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SSM.5"));
  EXPECT_EQ(soundPractiseFileName("2"), QStringLiteral("C:\\ZVQ_Main\\LexoMain\\SS.2"));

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
  d.Relate.LexoSoundLearn.Open();
  d.Access.LexoSoundLearn.primeRecord();
  EXPECT_EQ(d.VOCL.ONSWITCH.toInt(), 1);
  EXPECT_EQ(d.VOCL.NO.toInt(), 1);
  d.Relate.LexoSoundLearn.Close();

  d.Relate.LexoSoundPractise.Open();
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
    d.Access.LexoSoundLearn.primeRecord();
    d.VOCL.RefNO = sound;
    d.VOCL.LEARNEXAMPLE = text;
    ASSERT_EQ(d.Access.LexoSoundLearn.insert(), Status::Ok);
  }
  auto readIn = [&](const tables::KeyDecl& key) {
    QStringList seen;
    d.Access.LexoSoundLearn.setOrder(&key);
    while (d.Access.LexoSoundLearn.next() == Status::Ok)
      seen << QStringLiteral("%1:%2:%3")
                  .arg(d.VOCL.NO.toInt())
                  .arg(d.VOCL.RefNO.toInt())
                  .arg(d.VOCL.LEARNEXAMPLE.str());
    return seen;
  };
  EXPECT_EQ(readIn(d.VOCL.NoKey), QStringList({"1:2:über die Brücke", "2:1:Aber ja", "3:2:Müde Mühle"}));
  EXPECT_EQ(readIn(d.VOCL.RefKey), QStringList({"2:1:Aber ja", "1:2:über die Brücke", "3:2:Müde Mühle"}));
  EXPECT_EQ(readIn(d.VOCL.AlphaKey).first(), QStringLiteral("2:1:Aber ja")) << "letter case does not order";
  d.Relate.LexoSoundLearn.Close();
}

}  // namespace
