/*
 * Builds the declarations of the dialogue, story, comprehension and discussion topic tables, and
 * the paths of the files that change with the lesson. The first call of a table function takes the
 * fields from the layout macros in the header, adds keys and, where the table has them, rules and
 * starting values, then calls finish(). Later calls return the same object. A declaration carries
 * the name of a global instead of a path, so one declaration serves all lessons. Field and key
 * names typed here must agree with the header's macros.
 */
#include "LessonTextTables.h"

#include "Globals.h"

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

namespace {
// The number is appended without padding, so "DI" with lesson 7 ends in "DI7.tps", not "DI07.tps".
// The lesson is not range-checked here.
QString lessonFile(const QString& name, int lesson) {
  return dataRoot() + QStringLiteral("\\LexoMain\\") + name +
         QString::number(lesson) + QStringLiteral(".tps");
}

// The picture orientation rule that the dialogue and the story share.
RuleDecl imageDisplayRule(int fieldNumber, const char* field) {
  return RuleDecl{.fieldNumber = fieldNumber, .field = field, .kind = RuleKind::List, .list = "]R[]S[",
                  .fieldText = field, .ruleText = "'Rectangular','Sideways'"};
}
}  // namespace

QString dialoguesFileName(int lesson) { return lessonFile(QStringLiteral("DI"), lesson); }

QString storyBookFileName(int lesson) { return lessonFile(QStringLiteral("ST"), lesson); }

QString storybookComprehensionFileName(const QString& kind, int lesson) {
  static const struct {
    const char* kind;
    const char* name;
  } kinds[] = {{"S", "COS"}, {"D", "COD"}, {"P", "COP"}};
  // The comparison is case-sensitive: "D" with lesson 5 gives a path ending in "COD5.tps", while
  // "d" falls through to the empty result.
  for (const auto& k : kinds)
    if (kind == QLatin1String(k.kind)) return lessonFile(QLatin1String(k.name), lesson);
  return {};
}

// Rule field numbers are the dictionary positions the forms pass, memos counted.

const TableDecl& DialoguesTable() {
  // The lambda runs once, on the first call, and the static keeps the result alive, so callers may
  // hold the reference. Since decl is const, everything has to be set before the return.
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Dialogues");
    t.version = 14;
    t.fileNameGlobal = QStringLiteral("GLO:F_Dialogues");
    t.fields = LEXO_FIELDS_OF(LEXO_DIALOGUES_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_DIALOGUES_LAYOUT);
    t.keys = {KeyDecl{.name = "DIA:NO", .components = {{"DIA:Number"}}, .unique = true, .nocase = true,
                      .optional = true, .primary = true, .autoNumber = true}};
    t.initialValues = {{"DIA:TEACHERON", 0}, {"DIA:ShowPerson", QStringLiteral("B")}};
    // Places the 22 memos directly after DIA:Number, which shifts the later fields in the rule
    // numbering. ShowPerson is the 17th plain field, so its rule uses 17 + 22 = 39, and
    // ImageDisplay uses 18 + 22 = 40. Adding a field or memo means recounting these.
    t.memoPlaces = {{"DIA:Number", 22}};
    t.rules = {
        RuleDecl{.fieldNumber = 1, .field = "DIA:Number", .kind = RuleKind::Range, .low = 1, .high = 250,
                 .fieldText = "DIA:Number", .ruleText = "1 .. 250"},
        RuleDecl{.fieldNumber = 39, .field = "DIA:ShowPerson", .kind = RuleKind::List, .list = "]B[]F[]S[",
                 .fieldText = "DIA:ShowPerson", .ruleText = "'Both','First','Second'"},
        imageDisplayRule(40, "DIA:ImageDisplay"),
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& StoryBookTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("StoryBook");
    t.version = 13;
    t.fileNameGlobal = QStringLiteral("GLO:F_StoryBook");
    t.fields = LEXO_FIELDS_OF(LEXO_STORYBOOK_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_STORYBOOK_LAYOUT);
    t.keys = {KeyDecl{.name = "STO:NO", .components = {{"STO:Number"}}, .unique = true, .nocase = true,
                      .optional = true, .primary = true, .autoNumber = true}};
    t.initialValues = {{"STO:TEACHERON", 0}};
    // Here 21 memos follow STO:Number, so ImageDisplay, the fifth plain field, has rule number 5 +
    // 21 = 26.
    t.memoPlaces = {{"STO:Number", 21}};
    t.rules = {
        RuleDecl{.fieldNumber = 1, .field = "STO:Number", .kind = RuleKind::Range, .low = 1, .high = 250,
                 .fieldText = "STO:Number", .ruleText = "1 .. 250"},
        imageDisplayRule(26, "STO:ImageDisplay"),
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& StorybookComprehensionTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("StorybookComprehension");
    t.version = 4;
    t.fileNameGlobal = QStringLiteral("GLO:F_StorybookComprehension");
    t.fields = LEXO_FIELDS_OF(LEXO_STORYBOOKCOMPREHENSION_LAYOUT);
    // The loop below adds eight more keys, in the order of the header's key macro. Its letter must
    // stay a char: arg() then yields "STC:AKEY", whereas an int would yield "STC:65KEY". These
    // keys are not unique, so two records may share a question text.
    t.keys = {KeyDecl{.name = "STC:NUMBERKEY", .components = {{"STC:NUMBER"}}, .unique = true, .nocase = true,
                      .optional = true, .autoNumber = true, .description = "by Number"}};
    // One look-up key per question column, "by A" to "by H".
    for (const char letter : {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'})
      t.keys.push_back(KeyDecl{.name = QStringLiteral("STC:%1KEY").arg(letter),
                               .components = {{QStringLiteral("STC:QUESTION%1").arg(letter)}},
                               .unique = false, .nocase = true, .optional = true,
                               .description = QStringLiteral("by %1").arg(letter)});
    t.initialValues = {{"STC:Active", 1}};
    t.rules = {RuleDecl{.fieldNumber = 1, .field = "STC:NUMBER", .kind = RuleKind::Range, .low = 0, .high = 250,
                        .fieldText = "Limited to 250", .ruleText = "0 .. 250"}};
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& DiscussionTopicsTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("DiscussionTopics");
    t.version = 1;
    t.fileNameGlobal = QStringLiteral("GLO:F_DiscussionTopics");
    t.fields = LEXO_FIELDS_OF(LEXO_DISCUSSIONTOPICS_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_DISCUSSIONTOPICS_LAYOUT);
    t.keys = {KeyDecl{.name = "DIS:NumberKey", .components = {{"DIS:NUMBER"}}, .unique = true, .nocase = true,
                      .optional = true, .autoNumber = true}};
    t.finish();
    return t;
  }();
  return decl;
}

}  // namespace lexo::dictionary
