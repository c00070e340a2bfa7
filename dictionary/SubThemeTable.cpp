// The declaration of the lesson header table.  The flash-card block's 24 range rules follow the
// record order of its fields, so their rule numbers stay in step with the stored dictionary.
#include "SubThemeTable.h"

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

namespace {
// The flash-card modes after the image mode, in record order; each has an answer and a writing
// value, and all eight (image included) a plain value.
const char* const FlashModes[] = {"ToLearn", "Home", "DictateHome", "DictateToLearn", "Scramble", "Random", "RandomF"};

QString flashField(const QString& mode, const char* suffix) {
  return QStringLiteral("VOH:Flash") + mode + QLatin1String(suffix);
}

// The 24 flash values in record order: image answer and writing, the other modes' pairs, then the
// eight plain values.
QStringList flashValueFields() {
  QStringList fields{flashField("Image", "Answer"), flashField("Image", "Write")};
  for (const char* mode : FlashModes) fields << flashField(mode, "Answer") << flashField(mode, "Write");
  fields << flashField("Image", "");
  for (const char* mode : FlashModes) fields << flashField(mode, "");
  return fields;
}
}  // namespace

const TableDecl& Lexo_SubThemeTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_SubTheme");
    t.version = 54;
    t.fileNameGlobal = QStringLiteral("GLO:F_Lexo_SubTheme");
    t.fields = LEXO_FIELDS_OF(LEXO_SUBTHEME_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_SUBTHEME_LAYOUT);
    t.keys = {
        KeyDecl{.name = "VOH:RefNO", .components = {{"VOH:NUMBER"}}, .unique = true, .nocase = true,
                .optional = true, .autoNumber = true},
        KeyDecl{.name = "VOH:THEMEKEY", .components = {{"VOH:THEMENO"}}, .unique = false, .nocase = true,
                .optional = true, .description = "Main Theme Link key"},
        KeyDecl{.name = "VOH:MainHead", .components = {{"VOH:COMBINAME"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VOH:SubHead", .components = {{"VOH:COMBISUBHEADER"}}, .unique = false, .nocase = true,
                .optional = true},
        // The one key without OPT: a header with display order 0 is still in it.
        KeyDecl{.name = "VOH:SORTORDERKEY", .components = {{"VOH:SUBTHEMESORTORDER"}}, .unique = false,
                .nocase = true, .description = "by Display Order"},
    };
    auto& v = t.initialValues;
    auto set = [&v](std::initializer_list<const char*> fields, const QVariant& value) {
      for (const char* field : fields) v.push_back({QString::fromLatin1(field), value});
    };
    set({"VOH:SELECTED"}, 0);
    set({"VOH:ImageDisplay"}, QStringLiteral("S"));
    set({"VOH:USEIMAGESTORYBOOK", "VOH:USEIMAGEDIALOGUE"}, 0);
    set({"VOH:IMAGEPICTUREBOOKDISPLAY"}, QStringLiteral("S"));
    set({"VOH:TEACHERACTIVE", "VOH:NOTESACTIVE", "VOH:OUTLINEACTIVE", "VOH:GRAMMARACTIVE", "VOH:GRAMMARPLANNED",
         "VOH:GRAMMARCOMPLETED"},
        0);
    set({"VOH:LEARNLEVEL"}, QStringLiteral("M"));
    set({"VOH:TENTEXTON", "VOH:TENSOUNDON", "VOH:TENIMAGEON"}, 1);
    set({"VOH:TESTACTIVE"}, 0);
    set({"VOH:TestSelectOptions"}, QStringLiteral("1"));
    set({"VOH:TESTANSWERTYPE"}, QStringLiteral("W"));
    set({"VOH:TIMETICKER", "VOH:ANSWERSPEED", "VOH:FLASHSPEED"}, 1);
    set({"VOH:FlashImageAnswer"}, 10);
    set({"VOH:FlashImageWrite"}, 15);
    for (const char* mode : FlashModes) {
      v.push_back({flashField(mode, "Answer"), 5});
      v.push_back({flashField(mode, "Write"), 10});
    }
    v.push_back({flashField("Image", ""), 5});
    for (const char* mode : FlashModes) v.push_back({flashField(mode, ""), 5});
    set({"VOH:LOSEBONUSREFLASH", "VOH:PERFORMANCECOMMENT", "VOH:DISPLAYANSWER", "VOH:DISPLAYIFCORRECT",
         "VOH:SOUNDSWITCH", "VOH:REPEATFLASH"},
        1);
    set({"VOH:FLASHDELAY"}, 5);
    set({"VOH:USELANGUAGEMESSAGES"}, QStringLiteral("H"));
    set({"VOH:WORDSASKOPTION"}, QStringLiteral("A"));
    set({"VOH:WORDSINUNIT"}, 10);
    set({"VOH:TESTEXERCISE", "VOH:TRANSLATOREXPORT"}, 0);

    auto listRule = [](int number, const char* field, const char* list, const char* fieldText, const char* ruleText) {
      return RuleDecl{.fieldNumber = number, .field = field, .kind = RuleKind::List, .list = list,
                      .fieldText = fieldText, .ruleText = ruleText};
    };
    const char* const speeds = "'Slow','Medium','Fast','Very Fast','Lightning'";
    // Rule numbers count the memos, which the dictionary places among the fields: where the
    // numbers show them.
    t.memoPlaces = {{"VOH:NUMBER", 57}, {"VOH:IMAGEPICTUREBOOKDISPLAY", 16}};
    t.rules = {
        RuleDecl{.fieldNumber = 1, .field = "VOH:NUMBER", .kind = RuleKind::Range, .low = 1, .high = 9999,
                 .fieldText = "Number of the Sub-Theme", .ruleText = "1 .. 9999"},
        listRule(96, "VOH:ImageDisplay", "]R[]S[", "VOH:ImageDisplay", "'Rectangular','Sideways'"),
        listRule(101, "VOH:IMAGEPICTUREBOOKDISPLAY", "]R[]S[", "Portrait or Landscape", "'Rectangular','Sideways'"),
        listRule(185, "VOH:LEARNLEVEL", "]M[]B[]I[]A[", "Learner Target Level",
                 "'Mixed','Beginner','Intermediate','Advanced'"),
        listRule(194, "VOH:TestSelectOptions", "]1[]2[]3[]4[]5[]6[]7[", "VOH:TestSelectOptions",
                 "'Flash Image','Flash ToLearn','Flash Home','Dictate Home','Dictate ToLearn','Scramble','Random'"),
        listRule(195, "VOH:TESTANSWERTYPE", "]W[]M[]T[", "Write or Select Multiple Choice or Test 10",
                 "'Write','Multiple','Ten'"),
        // Two blanks after "Game" are part of the stored text.
        listRule(197, "VOH:ANSWERSPEED", "]1[]2[]3[]4[]5[",
                 "Game  Answer Speed setting - where no levels use AnswerSlow", speeds),
        listRule(198, "VOH:FLASHSPEED", "]1[]2[]3[]4[]5[",
                 "Display Speed Setting i.e. flashcards - where no levels use FlashSlow", speeds),
    };
    int number = 199;
    for (const QString& field : flashValueFields())
      t.rules.push_back(RuleDecl{.fieldNumber = number++, .field = field, .kind = RuleKind::Range, .low = 0,
                                 .high = 100, .fieldText = field, .ruleText = "0 .. 100"});
    t.rules.push_back(listRule(230, "VOH:USELANGUAGEMESSAGES", "]H[]L[",
                               "Use messages from this language in gameplay", "'Home','Learn'"));
    t.rules.push_back(listRule(231, "VOH:WORDSASKOPTION", "]A[]U[", "How are words asked during test? All / Units",
                               "'All','Units'"));
    t.finish();
    return t;
  }();
  return decl;
}

}  // namespace lexo::dictionary
