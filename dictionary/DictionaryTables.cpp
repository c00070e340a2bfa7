// The declarations of the course dictionary's two tables: labels, versions, name globals, keys,
// initial values and the item-type rule.  The versions are those the tables are registered
// under; a file stored under an older one is converted when first opened.
#include "DictionaryTables.h"

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

// Index rows tie back to the main dictionary through DCTLINKKEY, unique over DICWORDNO and
// FIELDINMAIN together: word 120 may have one row for field 1 and another for field 2, but not two
// for field 1. DicNoKey, over the word number alone, is not unique and so can reach all rows of a
// word. The numbered keys repeat per language slot 1 to 8 in four families, and WordAllKey spans
// all eight words, so a change to the slots touches every one of these groups.
const TableDecl& DictioIndexTable() {
  // The lambda runs once, on the first call, and its result initializes the static. This lets a
  // const object be filled step by step, and C++ makes concurrent first calls wait until it is
  // complete.
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("DictioIndex");
    // registrationOf copies this number into the program's registered list, so a change here also
    // changes what registrationList reports for the table.
    t.version = 29;
    // Must match the name in setInstallationFileNames exactly, since the two meet only through
    // this string. No constant file name is set here, so fileNameOf goes to this global and gets
    // the data root followed by \LexoMain\DicIndx.tps, unless other code has set another name
    // since.
    t.fileNameGlobal = QStringLiteral("GLO:F_DictioIndex");
    // The fields are generated from the layout macro, while the keys and initial values below
    // refer to them by text. The compiler does not compare the two, so a field renamed in the
    // layout has to be renamed in those strings as well.
    t.fields = LEXO_FIELDS_OF(LEXO_DICTIOINDEX_LAYOUT);
    // clang-format off
    t.keys = {
        KeyDecl{.name = "DICI:NOKEY", .components = {{"DICI:IDXNO"}},
                .unique = true, .nocase = true, .optional = true, .autoNumber = true, .description = "by Number"},
        KeyDecl{.name = "DICI:DCTLINKKEY", .components = {{"DICI:DICWORDNO"}, {"DICI:FIELDINMAIN"}},
                .unique = true, .nocase = true, .optional = true, .description = "Links Index to Main dictionary"},
        KeyDecl{.name = "DICI:DicNoKey", .components = {{"DICI:DICWORDNO"}}, .unique = false, .nocase = true},
        // DICI:WORDKEY ("by Word"): a dynamic index without components, not declared
        KeyDecl{.name = "DICI:WORD1KEY", .components = {{"DICI:WORD1"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true, .description = "Deutsch"},
        KeyDecl{.name = "DICI:WORD2KEY", .components = {{"DICI:WORD2"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true, .description = "English"},
        KeyDecl{.name = "DICI:Word3Key", .components = {{"DICI:WORD3"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Word4Key", .components = {{"DICI:WORD4"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Word5Key", .components = {{"DICI:WORD5"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Word6Key", .components = {{"DICI:WORD6"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Word7Key", .components = {{"DICI:WORD7"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Word8Key", .components = {{"DICI:WORD8"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:LANGUAGE1", .components = {{"DICI:WORD1"}},
                .unique = false, .nocase = true, .optional = true, .description = "by German"},
        KeyDecl{.name = "DICI:LANGUAGE2", .components = {{"DICI:WORD2"}},
                .unique = false, .nocase = true, .optional = true, .description = "by English"},
        KeyDecl{.name = "DICI:Language3", .components = {{"DICI:WORD3"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Language4", .components = {{"DICI:WORD4"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Language5", .components = {{"DICI:WORD5"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Language6", .components = {{"DICI:WORD6"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Language7", .components = {{"DICI:WORD7"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:Language8", .components = {{"DICI:WORD8"}},
                .unique = false, .nocase = true, .optional = true},
        // DICI:DynaKey: a dynamic index without components, not declared
        KeyDecl{.name = "DICI:WordAllKey",
                .components = {{"DICI:WORDTYPE"}, {"DICI:WORD1"}, {"DICI:WORD2"}, {"DICI:WORD3"}, {"DICI:WORD4"},
                               {"DICI:WORD5"}, {"DICI:WORD6"}, {"DICI:WORD7"}, {"DICI:WORD8"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey1", .components = {{"DICI:WORDUPPER1"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE1"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey2", .components = {{"DICI:WORDUPPER2"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE2"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey3", .components = {{"DICI:WORDUPPER3"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE3"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey4", .components = {{"DICI:WORDUPPER4"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE4"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey5", .components = {{"DICI:WORDUPPER5"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE5"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey6", .components = {{"DICI:WORDUPPER6"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE6"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey7", .components = {{"DICI:WORDUPPER7"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE7"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordAllRefKey8", .components = {{"DICI:WORDUPPER8"}, {"DICI:WORDTYPE"}, {"DICI:WORDTYPE8"},
                                      },
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey1", .components = {{"DICI:WORDUPPER1"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey2", .components = {{"DICI:WORDUPPER2"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey3", .components = {{"DICI:WORDUPPER3"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey4", .components = {{"DICI:WORDUPPER4"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey5", .components = {{"DICI:WORDUPPER5"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey6", .components = {{"DICI:WORDUPPER6"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey7", .components = {{"DICI:WORDUPPER7"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
        KeyDecl{.name = "DICI:WordUpperKey8", .components = {{"DICI:WORDUPPER8"}, {"DICI:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true},
    };
    // clang-format on
    t.initialValues = {{"DICI:ISCORE", 0},
                       {"DICI:GRAMMARCORE", 0},
                       {"DICI:SOUNDSOUND", 0},
                       {"DICI:TENSE", QStringLiteral("0")},
                       {"DICI:MAINMADE", 0}};
    // Slots count from 1, so both bounds are inclusive: the loop adds DICI:NUMBER1 to
    // DICI:NUMBER8, each with the text N. With the five entries set above, the list then holds 13.
    for (int i = 1; i <= 8; ++i)
      t.initialValues.push_back({QStringLiteral("DICI:NUMBER%1").arg(i), QStringLiteral("N")});
    // Only prefixes 7 and 8 get an entry here; the list says nothing about lower-numbered ones.
    // These two bring it to 15 entries.
    t.initialValues.push_back({"DICI:PREFIX7", 0});
    t.initialValues.push_back({"DICI:PREFIX8", 0});
    // Comes last, once label, fields, keys and initial values are all in place; anything added to
    // the declaration belongs above this call.
    t.finish();
    return t;
  }();
  // Each call hands out the same object, so its address can be kept for the life of the process,
  // as Registration and the managers' name functions do.
  return decl;
}

// Describes the main word table, where DIC:NUMBER is the only unique key and numbers the records
// itself. The language, special and word-type keys all allow duplicates, so a lookup through one
// of them may meet several records with the same value. Languages and grammar brackets are keyed
// for slots 1 to 10, while the ALLCHECK initial values stop at 8; the two ranges are separate and
// should not be merged into one loop bound.
const TableDecl& DictionaryATable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("DictionaryA");
    t.version = 56;
    // setInstallationFileNames fills this global with the data root followed by
    // \LexoMain\TestDic.tps; fileNameOf reads it at the time of asking, so another file with the
    // same layout can be put in its place.
    t.fileNameGlobal = QStringLiteral("GLO:F_DictionaryA");
    // Fields and memos are drawn from the same layout macro in two passes, so an edit to the
    // layout reaches both lists. The index table above has no such memo step.
    t.fields = LEXO_FIELDS_OF(LEXO_DICTIONARYA_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_DICTIONARYA_LAYOUT);
    // DIC:MAIN5 stands before DIC:MAIN4, as in the course files' own key list.
    // clang-format off
    t.keys = {
        KeyDecl{.name = "DIC:NUMBER", .components = {{"DIC:WORDNO"}},
                .unique = true, .nocase = true, .optional = true, .autoNumber = true, .description = "by Number"},
        KeyDecl{.name = "DIC:LANGUAGE1", .components = {{"DIC:LANG1"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 1"},
        KeyDecl{.name = "DIC:LANGUAGE2", .components = {{"DIC:LANG2"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 2"},
        KeyDecl{.name = "DIC:LANGUAGE3", .components = {{"DIC:LANG3"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 3"},
        KeyDecl{.name = "DIC:LANGUAGE4", .components = {{"DIC:LANG4"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 4"},
        KeyDecl{.name = "DIC:LANGUAGE5", .components = {{"DIC:LANG5"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 5"},
        KeyDecl{.name = "DIC:LANGUAGE6", .components = {{"DIC:LANG6"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 6"},
        KeyDecl{.name = "DIC:LANGUAGE7", .components = {{"DIC:LANG7"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 7"},
        KeyDecl{.name = "DIC:LANGUAGE8", .components = {{"DIC:LANG8"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 8"},
        KeyDecl{.name = "DIC:LANGUAGE9", .components = {{"DIC:LANG9"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 9"},
        KeyDecl{.name = "DIC:LANGUAGE10", .components = {{"DIC:LANG10"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Language 10"},
        KeyDecl{.name = "DIC:MAIN1", .components = {{"DIC:GRAMMARBRACKET1"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special"},
        KeyDecl{.name = "DIC:MAIN2", .components = {{"DIC:GRAMMARBRACKET2"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 2"},
        KeyDecl{.name = "DIC:MAIN3", .components = {{"DIC:GRAMMARBRACKET3"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 3"},
        KeyDecl{.name = "DIC:MAIN5", .components = {{"DIC:GRAMMARBRACKET5"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 5"},
        KeyDecl{.name = "DIC:MAIN4", .components = {{"DIC:GRAMMARBRACKET4"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 4"},
        KeyDecl{.name = "DIC:MAIN6", .components = {{"DIC:GRAMMARBRACKET6"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 6"},
        KeyDecl{.name = "DIC:MAIN7", .components = {{"DIC:GRAMMARBRACKET7"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 7"},
        KeyDecl{.name = "DIC:MAIN8", .components = {{"DIC:GRAMMARBRACKET8"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 8"},
        KeyDecl{.name = "DIC:MAIN9", .components = {{"DIC:GRAMMARBRACKET9"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 9"},
        KeyDecl{.name = "DIC:MAIN10", .components = {{"DIC:GRAMMARBRACKET10"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Special 10"},
        KeyDecl{.name = "DIC:WORDTYPEKEY", .components = {{"DIC:WORDTYPE"}},
                .unique = false, .nocase = true, .optional = true, .description = "by Word Type"},
        // DIC:DynaKey: a dynamic index without components, not declared
    };
    // clang-format on
    t.initialValues = {{"DIC:WORDTYPE", QStringLiteral("ZZZ")}, {"DIC:ALLCHECK", 0}};
    // Starts at 2 because the first check field has no number: it is DIC:ALLCHECK, already listed
    // above. Starting at 1 would produce DIC:ALLCHECK1, a name that differs from it. The loop adds
    // seven entries, ALLCHECK2 to ALLCHECK8, making nine with the two above.
    for (int i = 2; i <= 8; ++i) t.initialValues.push_back({QStringLiteral("DIC:ALLCHECK%1").arg(i), 0});
    // These four start as the number 0, unlike DIC:ISTYPE below, which starts as a text code; the
    // type of each value follows the field it is meant for.
    for (const char* flag : {"DIC:GRAMMARCORE", "DIC:CORE", "DIC:SOUNDREAL", "DIC:ISALIVE"})
      t.initialValues.push_back({flag, 0});
    // N is one of the codes in the list rule below, so a record that starts with this value
    // already satisfies the rule. Changing the default to a letter outside that list would make an
    // untouched new record break it.
    t.initialValues.push_back({"DIC:ISTYPE", QStringLiteral("N")});
    // The last three flags complete the initial values at 17 entries: nine up to the check fields,
    // four flags, the item type and these.
    for (const char* flag : {"DIC:ISCOLLECTIVE", "DIC:ISGROUPHEADER", "DIC:ISPLURAL"})
      t.initialValues.push_back({flag, 0});
    // Field 203: the memo DIC:Info7 stands in the dictionary's field list where language 7's
    // information line would be, so every field after it counts one more than its record place.
    t.memoPlaces = {{"DIC:WORDNO", 1}};
    // Each allowed code stands between ] and [, so a code can be matched together with its
    // delimiters and part of a longer entry is not mistaken for it. The list has nine codes, Z B J
    // M E A P N X, and ruleText has nine names, so adding or removing a code means changing both
    // strings. The field is given by number as well as by name, and both must point to the same
    // one: a field inserted earlier in the layout shifts the number but not the name.
    t.rules = {RuleDecl{.fieldNumber = 203, .field = "DIC:ISTYPE", .kind = RuleKind::List,
                        .list = "]Z[]B[]J[]M[]E[]A[]P[]N[]X[",
                        .fieldText = "Type of Item: business, job, product, element, abstract, animal, plant N/A",
                        .ruleText = "'None','Business','Job','Manufactured','Element','Animal','Plant','Natural "
                                    "Product','Abstract'"}};
    // Runs after the memo places and rules too, which the index table does not set, so the
    // declaration is complete when it is called.
    t.finish();
    return t;
  }();
  // Callers get a reference to the static, not a copy, so pointers taken from separate calls
  // compare equal and can identify the table.
  return decl;
}

}  // namespace lexo::dictionary
