// The tool's six tables on the shared table layer: their record images, keys and rules, the
// numbering of new lines, pages and words, the rules' messages, initial values, and the
// learner's word-type file opened in the tool's older layout.
#include "TestSupport.h"
#include "dictionary/GrammarTables.h"
#include "dictionary/tests/TableDeclarationChecks.h"
#include "translater/Dictionary.h"
#include "translater/TranslaterTables.h"
#include "translater/UpdateDictionaryTransDic.h"

#include <QCryptographicHash>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::translater;
using tables::Status;

namespace {

// An unreadable file gives an empty array, which cannot be mistaken for a SHA-256 digest of 32
// bytes. Hashing the whole content shows a change of a single byte, which a comparison of size,
// version or rows would miss.
QByteArray fileHash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The members are built before SetUp runs and destroyed in reverse order, so the context and its
// tables go before the folder tree that holds their files. The order of the declarations therefore
// matters.
class TranslaterTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because the names set below would otherwise be lost. The tables take
    // their file names from these globals, as the "GLO:F_..." column of the declarations shows, so
    // the names must stand before a table is opened.
    resetGlobals();
    GLO.F_Dialoguesx = "E:\\LexoTrans\\DIX5.tps";
    GLO.F_StorybookX = "E:\\LexoTrans\\STX5.tps";
    GLO.F_LexounlimitedX = "E:\\LexoTrans\\VOX5.tps";
    GLO.F_DictionaryX = "E:\\LexoTrans\\W1.tps";
    GLO.F_TransData = "E:\\LexoTrans\\TransdataC.tps";
    // The name holds two separators in a row before LexoMain, just as the frame sets it. The tests
    // below create the file under a name with a single separator, so they also show that both
    // spellings reach the same file.
    GLO.F_Lexo_WordType = "C:\\ZVQ_Main\\\\LexoMain\\WordType.tps";
  }
  // Drives C and E both resolve inside this tree: E:\LexoTrans\TransdataC.tps is found as
  // LexoTrans/TransdataC.tps, and the word-type file on C as ZVQ_Main/LexoMain/WordType.tps.
  test::DataTree tree;
  test::MessageBoxWatcher boxes;
  Context context;
  // A reference into the context above, so the context must be declared first. Records such as
  // d.VOUX are the buffers that the managers in d.Access fill and save, which is why the tests set
  // a field and then call insert() without passing a record.
  Dictionary& d = dict(context);
};

}  // namespace

TEST(TranslaterTableDeclarations, RecordImagesKeysAndRules) {
  using test::TableDeclaration;
  // The offsets pin the stored layout, since existing files are read by position. The last field
  // listed closes each record: DICX:LastUpdate starts at 2396 and a LONG takes 4 bytes, which
  // gives the 2400 of the record size. The number that starts a rule is the field's position, the
  // one validateFieldServer takes.
  const TableDeclaration tables[] = {
      {{TranslateHeaderTable(), "TRA", 4, "GLO:F_TransData", 801, 20, 0,
        {{"TRA:CombiName", 5, "CSTRING(120)"}, {"TRA:StoryFile", 605, "STRING(20)"}, {"TRA:ImageMain", 665, "CSTRING(100)"},
         {"TRA:ImageDisplay", 785, "STRING(1)"}, {"TRA:ToDoLanguage", 788, "STRING(12)"}, {"TRA:TranslatorIs", 800, "STRING(1)"}}},
       {{"TRA:Sortkey", "+TRA:CombiName | DUP, OPT, NOCASE"}, {"TRA:Num", "+TRA:Number | DUP, OPT, NOCASE"}},
       {"1 TRA:Number 1..9999 | Number of the Sub-Theme | 1 .. 9999",
        "16 TRA:ImageDisplay ]R[]S[ | TRA:ImageDisplay | 'Rectangular','Sideways'"}},
      {{DialoguesXTable(), "DIAX", 1, "GLO:F_Dialoguesx", 1625, 12, 7,
        {{"DIAX:TeacherTrans", 1042, "STRING(500)"}, {"DIAX:Image", 1542, "CSTRING(60)"}, {"DIAX:TranslatorIs", 1624, "STRING(1)"}},
        {{"DIAX:StoryTrans1", 1000}, {"DIAX:VisioComment", 500}}},
       {{"DIAX:NO", "+DIAX:Number | unique, OPT, NOCASE, PRIMARY, auto-numbered"}},
       {"1 DIAX:Number 1..250 | DIAX:Number | 1 .. 250", "17 DIAX:ShowPerson ]B[]F[]S[ | DIAX:ShowPerson | 'Both','First','Second'",
        "18 DIAX:ImageDisplay ]R[]S[ | DIAX:ImageDisplay | 'Rectangular','Sideways'"}},
      {{StoryBookXTable(), "STOX", 2, "GLO:F_StorybookX", 84, 6, 7,
        {{"STOX:Image", 2, "CSTRING(60)"}, {"STOX:ImageDisplay", 82, "STRING(1)"}, {"STOX:TranslatorIs", 83, "STRING(1)"}},
        {{"STOX:StoryTranslation", 5000}, {"STOX:TeacherTranslation", 500}}},
       {{"STOX:NO", "+STOX:Number | unique, OPT, NOCASE, PRIMARY, auto-numbered"}},
       {"1 STOX:Number 1..250 | STOX:Number | 1 .. 250", "12 STOX:ImageDisplay ]R[]S[ | STOX:ImageDisplay | 'Rectangular','Sideways'"}},
      {{Lexo_UnlimitedXTable(), "VOUX", 2, "GLO:F_LexounlimitedX", 768, 37, 0,
        {{"VOUX:IndexLine1", 13, "STRING(80)"}, {"VOUX:WordType", 403, "STRING(3)"}, {"VOUX:Sentence1", 418, "STRING(40)"},
         {"VOUX:SentenceTrans", 498, "STRING(40)"}, {"VOUX:Image", 690, "STRING(50)"}, {"VOUX:LastUpdate", 763, "LONG"},
         {"VOUX:TranslatorIs", 767, "STRING(1)"}}},
       {{"VOUX:NO", "+VOUX:VocabNo | DUP, OPT, NOCASE, auto-numbered"},
        {"VOUX:VocabNOD", "-VOUX:VocabNo | DUP, OPT, NOCASE"},
        {"VOUX:GrabWordKey", "+VOUX:DictNumber +VOUX:FieldInMain | DUP, OPT, NOCASE"}},
       {"1 VOUX:VocabNo 1..250 | Vocab ListNumber : used in Picturebook for user numbering | 1 .. 250"}},
      {{DictionaryXTable(), "DICX", 6, "GLO:F_DictionaryX", 2400, 79, 0,
        {{"DICX:Lang1", 8, "STRING(25)"}, {"DICX:CanDo1", 618, "STRING(100)"}, {"DICX:WordType2", 718, "STRING(3)"},
         {"DICX:CanDo2", 1331, "STRING(100)"}, {"DICX:LangTrans", 1431, "STRING(25)"}, {"DICX:HeadA", 1662, "STRING(20)"},
         {"DICX:InfoTrans", 1822, "STRING(60)"}, {"DICX:ImageName", 2307, "STRING(20)"}, {"DICX:IsType", 2381, "STRING(1)"},
         {"DICX:Language", 2395, "STRING(1)"}, {"DICX:LastUpdate", 2396, "LONG"}}},
       {{"DICX:Number", "+DICX:WordNo | unique, OPT, NOCASE"},
        {"DICX:Lan1", "+DICX:Lang1 | DUP, OPT, NOCASE"},
        {"DICX:Lan2", "+DICX:Lang2 | DUP, OPT, NOCASE"},
        {"DICX:Trans", "+DICX:LangTrans | DUP, OPT, NOCASE"}},
       {"75 DICX:IsType ]X[]B[]J[]M[]E[]A[]P[]N[]A[ | Type of Item: business, job, product, element, abstract, animal, plant N/A | "
        "'None','Business','Job','Manufactured','Element','Animal','Plant','Natural Product','Abstract'"}},
  };
  for (const TableDeclaration& t : tables) test::expectDeclaration(t);
  // The sixth table is declared with the dictionary's tables, so its record size and version are
  // pinned here by themselves.
  EXPECT_EQ(dictionary::Lexo_WordTypeV26Table().recordSize(), 5664);
  EXPECT_EQ(dictionary::Lexo_WordTypeV26Table().version, 26);

  // Joining the entries into one text checks their order as well as their content. They stand in
  // the order of their prefixes, with VOUX before VOW.
  const std::vector<Registration>& order = registrationList();
  QStringList labels;
  for (const Registration& r : order) labels << QStringLiteral("%1 %2 %3").arg(r.prefix, r.label).arg(r.version);
  EXPECT_EQ(labels.join(QStringLiteral(", ")),
            QStringLiteral("DIAX DialoguesX 1, DICX DictionaryX 6, STOX StoryBookX 2, TRA TranslateHeader 4, "
                           "VOUX Lexo_UnlimitedX 2, VOW Lexo_WordType 26"));
}

TEST_F(TranslaterTables, NewLinesPagesAndWordsAreNumberedAfterTheHighest) {
  struct Case {
    tables::RelationManager& relate;
    const char* numberField;
  } cases[] = {{d.Relate.DialoguesX, "DIAX:Number"}, {d.Relate.StoryBookX, "STOX:Number"},
               {d.Relate.Lexo_UnlimitedX, "VOUX:VocabNo"}};
  // Each file goes through the same steps: the first number in an empty file is 1, a record is
  // stored under 7, and the next one prepared gets 8. Counting the rows instead would give 2, so
  // the jump to 7 tells the two ways apart.
  for (const Case& k : cases) {
    tables::FileManager& file = k.relate.file();
    k.relate.Open();
    file.primeRecord();
    EXPECT_EQ(file.buffer().field(QLatin1String(k.numberField)).toInt(), 1) << k.numberField << " in an empty file";
    file.buffer().field(QLatin1String(k.numberField)) = 7;
    // The frame letter has a rule and no start value: a prepared record carries one.
    if (const tables::FieldDecl* frame = file.decl().fieldOf(file.decl().prefix + QStringLiteral(":ImageDisplay")))
      file.buffer().field(frame->name) = "S";
    // The record must really be stored, or the next primeRecord would find no highest number to
    // count from. Hence ASSERT, which ends the test here.
    ASSERT_EQ(file.insert(), Status::Ok) << k.numberField;
    file.primeRecord();
    EXPECT_EQ(file.buffer().field(QLatin1String(k.numberField)).toInt(), 8) << k.numberField << " one above the highest";
    k.relate.Close();
  }
}

TEST_F(TranslaterTables, NewRecordsStartWithTheirInitialValuesAndRulesRefuseWithTheirMessages) {
  d.Relate.Lexo_UnlimitedX.Open();
  d.Access.Lexo_UnlimitedX.primeRecord();
  EXPECT_EQ(d.VOUX.WordType.str(), QStringLiteral("ZZZ"));
  EXPECT_EQ(d.VOUX.WordTypeTrans.str(), QStringLiteral("ZZZ"));
  EXPECT_EQ(d.VOUX.SkippieOn.toInt(), 1);
  // The two values lie just outside the range 1..250, one at each end.
  for (int number : {0, 251}) {
    d.VOUX.VocabNo = number;
    EXPECT_EQ(d.Access.Lexo_UnlimitedX.insert(), Status::RuleFailed) << number;
  }
  // The check is asked for directly, by the field's position 1, while the buffer still holds the
  // refused 251. The box it shows is then the newest one in the watcher's list.
  d.Access.Lexo_UnlimitedX.validateFieldServer(1, true);
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Range Error"));
  // The message is put together from the rule's own texts: its description, here a long one, and
  // its range "1 .. 250". The frame letter's rule further down has the field name as its
  // description, so that name appears in its message.
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of Vocab ListNumber : used in Picturebook for user numbering must be in range 1 .. 250."));
  d.Relate.Lexo_UnlimitedX.Close();

  d.Relate.DictionaryX.Open();
  d.Access.DictionaryX.primeRecord();
  EXPECT_EQ(d.DICX.IsType.str(), QStringLiteral("N"));
  EXPECT_EQ(d.DICX.SoundReal.str(), QStringLiteral("0"));
  // The word number has a unique key and is not numbered by the table, so the test gives each
  // record its own. IsType starts as "N", which is in the list of kinds, so the record passes
  // without further input.
  d.DICX.WordNo = 1;
  EXPECT_EQ(d.Access.DictionaryX.insert(), Status::Ok) << "a new record saves as it starts";
  d.Access.DictionaryX.primeRecord();
  d.DICX.WordNo = 2;
  d.DICX.IsType = "";
  EXPECT_EQ(d.Access.DictionaryX.insert(), Status::RuleFailed) << "a blank kind fails the list";
  // The refused record stays in the buffer with its number 2, so correcting the one field is
  // enough and no new primeRecord is needed.
  d.DICX.IsType = "A";
  EXPECT_EQ(d.Access.DictionaryX.insert(), Status::Ok);
  d.Relate.DictionaryX.Close();

  d.Relate.TranslateHeader.Open();
  d.Access.TranslateHeader.primeRecord();
  EXPECT_EQ(d.TRA.ImageDisplay.str(), QStringLiteral("S"));
  // A number within 1..9999 keeps the first rule satisfied, so the refusal can only come from the
  // blank frame letter, which is neither "R" nor "S".
  d.TRA.Number = 3;
  d.TRA.ImageDisplay = "";
  EXPECT_EQ(d.Access.TranslateHeader.insert(), Status::RuleFailed);
  d.Access.TranslateHeader.validateFieldServer(16, true);
  EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Value Error"));
  EXPECT_EQ(boxes.shown().back().text,
            QStringLiteral("The value of TRA:ImageDisplay must be in the list : 'Rectangular','Sideways'."));
  d.Relate.TranslateHeader.Close();
  EXPECT_TRUE(QFile::exists(tree.path(QStringLiteral("LexoTrans/TransdataC.tps")))) << "a missing file is created";
}

// The learner's program owns the word-type file (version 27, one more field).  The tool reads
// it in its version-26 layout and never converts or writes it.
TEST_F(TranslaterTables, TheLearnersWordTypeFileIsReadInTheOlderLayoutAndLeftUnchanged) {
  const QString local = tree.path(QStringLiteral("ZVQ_Main/LexoMain/WordType.tps"));
  {
    // The block ends before the tool opens the file, so the learner's manager, its record and its
    // status are gone by then. The table used here is the version 27 declaration, not the tool's
    // older one.
    dictionary::Lexo_WordTypeRecord learner;
    ErrorStatus status;
    tables::FileManager file(dictionary::Lexo_WordTypeTable(), learner, status,
                             [] { return QStringLiteral("C:\\ZVQ_Main\\LexoMain\\WordType.tps"); });
    file.open();
    // The codes are stored out of alphabetical order, so the sorted list read further down proves
    // that the key was followed and not the order of the rows.
    for (const char* code : {"NOU", "VER", "ADJ"}) {
      file.primeRecord();
      learner.REFERENCE = code;
      learner.WORDSAY1 = QStringLiteral("%1 name").arg(QLatin1String(code));
      ASSERT_EQ(file.insert(), Status::Ok);
    }
    file.close();
  }
  ASSERT_EQ(test::storedVersion(local), 27);
  // Taken after the learner's manager has closed the file, so nothing that it still had to write
  // can change the bytes between the two hashes.
  const QByteArray before = fileHash(local);

  d.Relate.Lexo_WordType.Open();
  EXPECT_EQ(d.Access.Lexo_WordType.records(), 3);
  EXPECT_TRUE(d.Access.Lexo_WordType.isReadOnly());
  QStringList codes;
  // With the order set to the key on REFERENCE, next() walks the rows by code until it answers
  // something other than Ok, which ends the loop after "VER".
  d.Access.Lexo_WordType.setOrder(&d.VOW.RefKey);
  while (d.Access.Lexo_WordType.next() == Status::Ok) codes << d.VOW.REFERENCE.str();
  EXPECT_EQ(codes, (QStringList{"ADJ", "NOU", "VER"}));
  // The insert is tried on purpose: the status must be a refusal, and the hash below must show
  // that the attempt left no trace in the file.
  d.Access.Lexo_WordType.primeRecord();
  d.VOW.REFERENCE = "PRE";
  EXPECT_NE(d.Access.Lexo_WordType.tryInsert(), Status::Ok) << "the tool never writes the learner's file";
  d.Relate.Lexo_WordType.Close();

  EXPECT_EQ(test::storedVersion(local), 27) << "never converted down";
  EXPECT_EQ(fileHash(local), before) << "the file is left exactly as it was";
  EXPECT_TRUE(boxes.shown().empty()) << "reading only was asked: nothing to report";
}

// The word-type list the dictionary form offers is read once while the learner's file stays as it
// was: each step changes the file one way and the next read must show the change.  The file's
// time is set back where a step must not be excused by the two seconds a fresh file is not kept.
TEST_F(TranslaterTables, TheFormsWordTypesFollowEveryChangeToTheLearnersFile) {
  const QString name = QStringLiteral("C:\\ZVQ_Main\\LexoMain\\WordType.tps");
  const QString local = tree.path(QStringLiteral("ZVQ_Main/LexoMain/WordType.tps"));
  // Opening creates the file when it is missing and keeps its rows when it is there, so a call
  // adds rows: "ADJ" written after "NOU" and "VER" makes three. The ASSERTs leave only this
  // lambda, not the test.
  auto write = [&](std::initializer_list<const char*> codes) {
    dictionary::Lexo_WordTypeRecord learner;
    ErrorStatus status;
    tables::FileManager file(dictionary::Lexo_WordTypeTable(), learner, status, [name] { return name; });
    ASSERT_EQ(file.open(), 0);
    for (const char* code : codes) {
      file.primeRecord();
      learner.REFERENCE = code;
      ASSERT_EQ(file.insert(), Status::Ok);
    }
    file.close();
  };
  // Puts the file's change time back, as if it had been still for long (a minute more each time).
  time_t moment = 1'600'000'000;
  auto settle = [&] {
    // Each call gives a later time than the one before, first 1600000060, then 1600000120 and so
    // on. A replaced file therefore never carries the time of the one whose codes were kept.
    moment += 60;
    const timespec times[2] = {{moment, 0}, {moment, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(local).constData(), times, 0), 0);
  };
  EXPECT_TRUE(wordTypeCodes(name).isEmpty()) << "no file: no word types";
  write({"NOU", "VER"});
  settle();
  EXPECT_EQ(wordTypeCodes(name), (QStringList{"NOU", "VER"}));
  EXPECT_EQ(wordTypeCodes(name), (QStringList{"NOU", "VER"})) << "read again from what was kept";
  // No settling follows this write: the file's time jumps from the one set back to the present,
  // and the read straight after it must already show the new row. The new code comes last, so the
  // list keeps the order of the rows and is not sorted.
  write({"ADJ"});
  EXPECT_EQ(wordTypeCodes(name), (QStringList{"NOU", "VER", "ADJ"})) << "a row added";
  settle();
  EXPECT_EQ(wordTypeCodes(name), (QStringList{"NOU", "VER", "ADJ"}));
  // Another file under the name, of the same size (its inode may be the freed one again).
  ASSERT_TRUE(QFile::remove(local));
  // The old file was removed first, so this write starts an empty one and "PRE" is its only row.
  // Any of the three earlier codes in the answer would come from the kept list.
  write({"PRE"});
  settle();
  EXPECT_EQ(wordTypeCodes(name), (QStringList{"PRE"})) << "the file replaced";
  ASSERT_TRUE(QFile::remove(local));
  EXPECT_TRUE(wordTypeCodes(name).isEmpty()) << "the file gone";
}
