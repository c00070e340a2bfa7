/*
 * Works out where the word lists are stored, finds the number for a new own word, and declares the
 * five word tables. The path functions only put text together under dataRoot() and touch no file.
 * nextOwnWordNumber() reads the whole own vocabulary through the dictionary's shared buffer and
 * puts the caller's state back before it returns. The declarations are built on first use and then
 * shared, and four of them take their number rule from one helper.
 */
#include "VocabularyTables.h"

#include "Dictionary.h"
#include "platform/text/Text.h"

#include <bitset>

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::Status;
using tables::TableDecl;

namespace {
// A list-number rule of 1 .. 250 on field 1, as every word table has one.
RuleDecl listNumberRule(const char* field, const char* fieldText) {
  // The field number is fixed at 1, so the field passed in must be the first of its layout, as it
  // is for all four callers. The limit 250 is written here separately from MaxOwnWords, so the two
  // have to change together, along with the rule text.
  return RuleDecl{.fieldNumber = 1, .field = field, .kind = RuleKind::Range, .low = 1, .high = 250,
                  .fieldText = fieldText, .ruleText = "1 .. 250"};
}
}  // namespace

// Finds the row of the list and joins folder, name, number and extension. LessonPhrases with 12
// gives "\LexoMain\PHRA12.tps" under the data root; AllPhrases ignores the number and gives
// "VocAll.tps". The number is not padded with zeros, and the default 0 on a numbered list gives
// "PHRA0.tps".
QString wordListFileName(WordListFile list, int number) {
  static const struct {
    WordListFile list;
    const char* name;  // before the number
    bool numbered;
  } rows[] = {
      {WordListFile::LessonPhrases, "PHRA", true},       {WordListFile::BookPhrases, "PHRBk", true},
      {WordListFile::GrammarPhrases, "GPHRA", true},     {WordListFile::AllPhrases, "VocAll", false},
      {WordListFile::PictureVocabulary, "VocPic", false}, {WordListFile::BookPictureVocabulary, "VocBk", true},
  };
  for (const auto& row : rows)
    if (row.list == list)
      return dataRoot() + QStringLiteral("\\LexoMain\\") + QLatin1String(row.name) +
             (row.numbered ? QString::number(number) : QString()) + QStringLiteral(".tps");
  // Reached only by a value without a row; the caller then gets a null string. A new WordListFile
  // value needs a row above.
  return {};
}

// Without the clipping, trailing blanks of the ID would end up in the file name in front of
// ".voc".
QString dontKnowFileName(const QString& userId) {
  return dataRoot() + QStringLiteral("\\MyLexo\\") + text::clipped(userId) + QStringLiteral(".voc");
}

// The two codes go in as passed, and their order counts: user 1234 with home A and learn B gets
// "STU1234HALBV.tps", the opposite direction "STU1234HBLAV.tps", so each direction has its own
// list.
QString lexoOwnFileName(const QString& userId, const QString& homeCode, const QString& learnCode) {
  return dataRoot() + QStringLiteral("\\MyLexo\\STU") + text::clipped(userId) + QLatin1Char('H') + homeCode +
         QLatin1Char('L') + learnCode + QStringLiteral("V.tps");
}

// Marks every number in use during one pass over the table, then takes the first unmarked one:
// with 1, 2 and 4 stored, the result is 3.
std::optional<int> nextOwnWordNumber(Context& context) {
  // The static makes the message definition run once, on the first call, however often a number is
  // asked for. It has to come before throwMessage() below, which refers to the message by its
  // number.
  static const bool defined = [] {
    GlobalErrors().define(OwnVocabularyFullMessage, QStringLiteral("Own Vocabulary Full"),
                          QStringLiteral("Your own vocabulary already holds %1 words, the most it can keep.  "
                                         "Delete a word before you add a new one.")
                              .arg(MaxOwnWords),
                          LevelNotify);
    return true;
  }();
  (void)defined;

  Dictionary& d = dict(context);
  tables::FileManager& own = d.Access.Lexo_Own;
  d.Relate.Lexo_Own.Open();
  // The scan reads through the table's own buffer, where the caller may be building the word.
  Lexo_OwnRecord kept;
  kept.copyFrom(d.VMEIN);
  const std::int64_t keptRow = own.currentRow();

  // One bit more than there are numbers, so that a word's number is its own index; bit 0 stays
  // unused.
  std::bitset<MaxOwnWords + 1> used;
  // No key is selected, as the order of reading makes no difference to the marks.
  own.setOrder(nullptr);
  Status status;
  while ((status = own.next()) == Status::Ok) {
    const std::int64_t n = d.VMEIN.ExerciseNO.toInt();
    // Numbers outside 1 .. 250 are passed over; bitset::set() would throw on an index beyond its
    // size. Two words with the same number simply set the same bit.
    if (n >= 1 && n <= MaxOwnWords) used.set(size_t(n));
  }
  // The position is restored first and the buffer last, so the caller's unsaved values stand
  // whatever fetchRow() leaves in the buffer.
  if (keptRow > 0) own.fetchRow(keptRow);
  d.VMEIN.copyFrom(kept);
  d.Relate.Lexo_Own.Close();
  // A scan that broke off early has not marked all numbers, and one in use could look free. The
  // check stands after the restoring and Close() so that a failed read passes through them too.
  if (status != Status::EndOfFile) return std::nullopt;

  for (int n = 1; n <= MaxOwnWords; ++n)
    if (!used.test(size_t(n))) return n;
  context.GlobalErrorStatus.file = own.programFileName();
  GlobalErrors().throwMessage(OwnVocabularyFullMessage, context.GlobalErrorStatus);
  return std::nullopt;
}

const TableDecl& Lexo_UnlimitedTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_Unlimited");
    t.version = 43;
    t.fileNameGlobal = QStringLiteral("GLO:F_LEXOUNLIMITED");
    t.fields = LEXO_FIELDS_OF(LEXO_LEXO_UNLIMITED_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_LEXO_UNLIMITED_LAYOUT);
    // None of these keys is unique, so the table accepts several records with the same list
    // number.
    t.keys = {
        KeyDecl{.name = "VOU:NO", .components = {{"VOU:VOCABNO"}}, .unique = false, .nocase = true, .optional = true,
                .autoNumber = true},
        KeyDecl{.name = "VOU:StorybookVocabKey", .components = {{"VOU:DICTNUMBER"}, {"VOU:HeaderNO"}}, .unique = false,
                .nocase = true, .optional = true},
        KeyDecl{.name = "VOU:VocabNOD", .components = {{"VOU:VOCABNO", true}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VOU:GrabWordKey", .components = {{"VOU:DICTNUMBER"}, {"VOU:FIELDINMAIN"}}, .unique = false,
                .nocase = true, .optional = true},
        KeyDecl{.name = "VOU:PicturebookKey", .components = {{"VOU:VOCABNO"}, {"VOU:HeaderNO"}}, .unique = false,
                .nocase = true, .optional = true},
    };
    t.initialValues = {{"VOU:FROMDICTIONARY", 0}, {"VOU:ISCORE", 0}, {"VOU:ISIDIOMATIC", 0},
                       {"VOU:WORDTYPE", QStringLiteral("ZZZ")}};
    // WORDTYPE1 to WORDTYPE8 start as "ZZZ" like WORDTYPE itself, nine fields in all.
    for (int i = 1; i <= 8; ++i)
      t.initialValues.push_back({QStringLiteral("VOU:WORDTYPE%1").arg(i), QStringLiteral("ZZZ")});
    for (int i = 1; i <= 8; ++i) t.initialValues.push_back({QStringLiteral("VOU:FIG%1").arg(i), 0});
    for (const char* flag : {"VOU:SELECT", "VOU:LUEGE", "VOU:TRANSLATOREXPORT"}) t.initialValues.push_back({flag, 0});
    t.initialValues.push_back({"VOU:SKIPPIEON", 1});
    t.initialValues.push_back({"VOU:CHECKDCT", 0});
    t.rules = {listNumberRule("VOU:VOCABNO", "Vocab ListNumber : used in Picturebook for user numbering")};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_OwnTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_Own");
    t.version = 22;
    t.fileNameGlobal = QStringLiteral("GLO:F_LexoOwn");
    t.fields = LEXO_FIELDS_OF(LEXO_LEXO_OWN_LAYOUT);
    // VMEIN:NO does not reject a repeated number; distinct numbers come from nextOwnWordNumber().
    // LANKEY covers both sentences together, so one word may be stored with two different
    // translations, but the same pair may not be stored twice.
    t.keys = {
        KeyDecl{.name = "VMEIN:NO", .components = {{"VMEIN:ExerciseNO"}}, .unique = false, .nocase = true,
                .autoNumber = true},
        KeyDecl{.name = "VMEIN:Lan1Key", .components = {{"VMEIN:Sentence1"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VMEIN:Lan2Key", .components = {{"VMEIN:Sentence2"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VMEIN:LANKEY", .components = {{"VMEIN:Sentence1"}, {"VMEIN:Sentence2"}}, .unique = true,
                .nocase = true, .optional = true, .description = "by Language"},
    };
    t.initialValues = {{"VMEIN:WORDTYPE", QStringLiteral("ZZZ")}};
    t.rules = {listNumberRule("VMEIN:ExerciseNO", "VMEIN:ExerciseNO")};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_StuDontKnowTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_StuDontKnow");
    // The stored values are whole numbers in either width, so files written before the lesson
    // number was widened open unchanged under the same version.
    t.version = 9;
    t.fileNameGlobal = QStringLiteral("GLO:F_Lexo_StuDontKnow");
    t.fields = LEXO_FIELDS_OF(LEXO_LEXO_STUDONTKNOW_LAYOUT);
    // The exercise number need only be unique within its lesson: word 5 of lesson 1 and word 5 of
    // lesson 2 can both be stored. The lesson leads the key although the exercise number is the
    // first field of the layout.
    t.keys = {KeyDecl{.name = "SDN:NO", .components = {{"SDN:HEADERNO"}, {"SDN:EXERCISENO"}}, .unique = true,
                      .nocase = true, .optional = true, .autoNumber = true}};
    t.initialValues = {{"SDN:SELECT", 0}};
    t.rules = {listNumberRule("SDN:EXERCISENO", "SDN:ExerciseNO")};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_Unlimited_TransferTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_Unlimited_Transfer");
    t.version = 14;
    t.fileNameGlobal = QStringLiteral("GLO:F_Lexo_Unlimited_Transfer");
    t.fields = LEXO_FIELDS_OF(LEXO_LEXO_UNLIMITED_TRANSFER_LAYOUT);
    t.keys = {KeyDecl{.name = "VOUT:NO", .components = {{"VOUT:EXERCISENO"}}, .unique = true, .nocase = true,
                      .optional = true, .autoNumber = true}};
    t.initialValues = {{"VOUT:WORDTYPE", QStringLiteral("ZZZ")}, {"VOUT:SELECT", 0}};
    // The word-type list leaves out "XPR".
    t.rules = {
        listNumberRule("VOUT:EXERCISENO", "VOUT:ExerciseNO"),
        RuleDecl{.fieldNumber = 4, .field = "VOUT:WORDTYPE", .kind = RuleKind::List,
                 .list = "]NOU[]VER[]ADJ[]PRP[]PRO[]ADV[]ART[]AAA[]ZZZ[", .fieldText = "VOUT:WordType",
                 .ruleText =
                     "'Noun','Verb','Adjektive','Preposition','Pronoun','Adverb','Article','Phrase','Undefined'"},
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& AskewsTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Askews");
    t.version = 0;
    t.fileNameGlobal = QStringLiteral("GLO:F_Askews");
    t.fields = LEXO_FIELDS_OF(LEXO_ASKEWS_LAYOUT);
    // All four keys allow duplicates, so a lookup by letter or code may match more than one
    // record.
    t.keys = {
        KeyDecl{.name = "HIL:LETTERKEY", .components = {{"HIL:LETTER"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Letter"},
        KeyDecl{.name = "HIL:KBCODEKEY", .components = {{"HIL:KBKEYCODE"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by KBCode"},
        KeyDecl{.name = "HIL:ASCIICODEKEY", .components = {{"HIL:ASCIIKEYCODE"}}, .unique = false, .nocase = true,
                .optional = true, .description = "By ASCII"},
        KeyDecl{.name = "HIL:CODEKEY", .components = {{"HIL:COMBICODE"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by  Key Combination"},
    };
    t.finish();
    return t;
  }();
  return decl;
}

}  // namespace lexo::dictionary
