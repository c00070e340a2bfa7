// The declarations of the book, lesson and exercise-header tables, and the exercise-header file
// names.  Keys, initial values (in the order they are applied) and rule texts are kept exactly as
// stored, because the messages show the texts and the files hold the keys under their names.
#include "BookTables.h"

#include "Globals.h"

namespace lexo::dictionary {

using tables::InitialValue;
using tables::KeyDecl;
using tables::RuleDecl;
using tables::RuleKind;
using tables::TableDecl;

namespace {
// Each code stands between ] and [, so a search for a code with its brackets, such as ]B[, matches
// one whole code. The text list below names the same codes in the same order: M is Mixed, B
// Beginner, I Intermediate, A Advanced. A code added to one list needs its name at the same place
// in the other.
const QString LearnLevelList = QStringLiteral("]M[]B[]I[]A[");
const QString LearnLevelText = QStringLiteral("'Mixed','Beginner','Intermediate','Advanced'");
// Shared by MAIC:IMAGEPICTUREBOOKDISPLAY and HEAD:ImageDisplay, so a change here alters the rules
// of both tables.
const QString OrientationList = QStringLiteral("]R[]S[");
const QString OrientationText = QStringLiteral("'Rectangular','Sideways'");

// Appends one entry per field in the order given, behind what the list already holds. It neither
// looks for an earlier entry of the same field nor checks that the field exists in the layout, so
// a misspelt name is not noticed here.
void setAll(std::vector<InitialValue>& values, std::initializer_list<const char*> fields, const QVariant& value) {
  for (const char* field : fields) values.push_back({QString::fromLatin1(field), value});
}
}  // namespace

// The declaration is built on the first call and kept in a function-local static, so later calls
// return the same object. The first call must come after this file's string constants are
// constructed, since the rules copy them.
const TableDecl& Lexo_BookTitleTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_BookTitle");
    t.version = 25;
    t.fileNameGlobal = QStringLiteral("GLO:F_Lexo_BookTitle");
    t.fields = LEXO_FIELDS_OF(LEXO_BOOKTITLE_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_BOOKTITLE_LAYOUT);
    // Only HeadNoKey is unique, and it numbers new books; several books may share a title, a
    // lecturer or a link.
    t.keys = {
        KeyDecl{.name = "MAIC:HeadNoKey", .components = {{"MAIC:BookNo"}}, .unique = true, .nocase = true,
                .optional = true, .autoNumber = true},
        KeyDecl{.name = "MAIC:HeadNameKey", .components = {{"MAIC:BOOKTITLE"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "MAIC:LECTURERKEY", .components = {{"MAIC:LECTURER"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Lecturer"},
        KeyDecl{.name = "MAIC:LINKKEY", .components = {{"MAIC:LINK"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Link"},
    };
    auto& v = t.initialValues;
    // Builds the names MAIC:LAN1 to MAIC:LAN8; MAIC:LANALL does not fit the pattern and follows by
    // itself.
    for (int i = 1; i <= 8; ++i) v.push_back({QStringLiteral("MAIC:LAN%1").arg(i), 0});
    v.push_back({"MAIC:LANALL", 0});
    setAll(v,
           {"MAIC:PRINTDIA", "MAIC:PRINTSTORY", "MAIC:PRINTLEXO", "MAIC:PRINTBILD", "MAIC:PRINTNOTES",
            "MAIC:PRINTNOTESTEMPLATES", "MAIC:PRINTDUALALL", "MAIC:PRINTEXERCISES", "MAIC:PRINTCOMPRE",
            "MAIC:PRINTSTRUKTUR", "MAIC:PRINTLUECKE", "MAIC:SHOWHOMEWORK", "MAIC:SHOWDISCUSSIONTOPICS",
            "MAIC:SHOWMULTICHOICE", "MAIC:SHOWCOMPREHENSION"},
           1);
    setAll(v, {"MAIC:SHOWTEACHER", "MAIC:SHOWANSWERS"}, 0);
    setAll(v, {"MAIC:PRINT1", "MAIC:PRINT2", "MAIC:PRINT3"}, 1);
    v.push_back({"MAIC:IMAGEPICTUREBOOKDISPLAY", QStringLiteral("S")});
    v.push_back({"MAIC:LEARNLEVEL", QStringLiteral("M")});
    setAll(v, {"MAIC:INDEX", "MAIC:COMBILEXOLIST", "MAIC:FRONTPAGES"}, 1);
    v.push_back({"MAIC:FRONTPHOTOOPTION", QStringLiteral("N")});
    v.push_back({"MAIC:Active", 1});
    // fieldNumber is the field's place in the layout counted from 1; the memos come last there and
    // do not disturb it. MAIC:IMAGEPICTUREBOOKDISPLAY is the 60th FIELD line and
    // MAIC:FRONTPHOTOOPTION the 65th, so a field inserted before them shifts these numbers. The
    // initial values S, M and N are codes of their lists, so a new book starts within these rules.
    t.rules = {
        RuleDecl{.fieldNumber = 60, .field = "MAIC:IMAGEPICTUREBOOKDISPLAY", .kind = RuleKind::List,
                 .list = OrientationList, .fieldText = "Portrait or Landscape", .ruleText = OrientationText},
        RuleDecl{.fieldNumber = 61, .field = "MAIC:LEARNLEVEL", .kind = RuleKind::List, .list = LearnLevelList,
                 .fieldText = "Learner Target Level", .ruleText = LearnLevelText},
        RuleDecl{.fieldNumber = 65, .field = "MAIC:FRONTPHOTOOPTION", .kind = RuleKind::List,
                 .list = "]N[]F[]C[]D[", .fieldText = "Foto and text display option for front page",
                 .ruleText = "'None','Full','Centre','Diag'"},
    };
    // Comes last, once the fields, keys, initial values and rules are all in place.
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& Lexo_BookLessonTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("Lexo_BookLesson");
    t.version = 24;
    t.fileNameGlobal = QStringLiteral("GLO:F_Lexo_BookLesson");
    t.fields = LEXO_FIELDS_OF(LEXO_BOOKLESSON_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_BOOKLESSON_LAYOUT);
    // The lesson keys all allow duplicates and ignore case, so only name, components and
    // description are left to pass.
    auto dupKey = [](const char* name, std::vector<tables::KeyComponent> components, const char* description = "") {
      return KeyDecl{.name = name, .components = std::move(components), .unique = false, .nocase = true,
                     .optional = true, .description = description};
    };
    t.keys = {
        dupKey("VOHC:NoKey", {{"VOHC:NUMBER"}}),
        dupKey("VOHC:BookNoKey", {{"VOHC:BookNo"}}),
        dupKey("VOHC:SubThemeKey", {{"VOHC:SUBTHEMENUMBER"}}),
        dupKey("VOHC:CombiNameKey", {{"VOHC:COMBINAME"}}),
        dupKey("VOHC:SORTALPHAKEY", {{"VOHC:LESSONHEADER"}}, "Alphabetic"),
        dupKey("VOHC:SORTLESSONKEY", {{"VOHC:BOOKLESSONSORTORDER"}}, "by Book Lesson"),
        dupKey("VOHC:DATEKEY", {{"VOHC:LASTUPDATE"}}, "by Date"),
        dupKey("VOHC:BookToLesson", {{"VOHC:BookNo"}, {"VOHC:BOOKLESSONSORTORDER"}}),
    };
    t.initialValues = {{"VOHC:USEIMAGESTORYBOOK", 0},
                       {"VOHC:USEIMAGEDIALOGUE", 0},
                       {"VOHC:SELECTED", 0},
                       {"VOHC:ACTIVE", 0},
                       {"VOHC:LEARNLEVEL", QStringLiteral("M")}};
    // The rule numbers count the memos, which the dictionary places between these two fields.
    t.memoPlaces = {{"VOHC:NUMBER", 5}};
    // VOHC:LEARNLEVEL is the 30th FIELD line of the layout; the five memos placed after
    // VOHC:NUMBER make it 30 + 5 = 35. VOHC:NUMBER stands before them and keeps 1. A memo added to
    // the layout changes both the 5 in memoPlaces and this 35.
    t.rules = {
        RuleDecl{.fieldNumber = 1, .field = "VOHC:NUMBER", .kind = RuleKind::Range, .low = 1, .high = 9999,
                 .fieldText = "Lesson Number in Book", .ruleText = "1 .. 9999"},
        RuleDecl{.fieldNumber = 35, .field = "VOHC:LEARNLEVEL", .kind = RuleKind::List, .list = LearnLevelList,
                 .fieldText = "Learner Target Level", .ruleText = LearnLevelText},
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& ExerciseMasterHeaderTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("ExerciseMasterHeader");
    t.version = 58;
    // The name of a global, not a path: the same declaration serves whichever file that global
    // names when the table is opened.
    t.fileNameGlobal = QStringLiteral("GLO:F_ExerciseMasterHeader");
    t.fields = LEXO_FIELDS_OF(LEXO_EXERCISEMASTERHEADER_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_EXERCISEMASTERHEADER_LAYOUT);
    t.keys = {
        KeyDecl{.name = "HEAD:HEADNOKEY", .components = {{"HEAD:NUMBER"}}, .unique = true, .nocase = true,
                .optional = true, .autoNumber = true, .description = "by Number"},
        KeyDecl{.name = "HEAD:HEADERKEY", .components = {{"HEAD:HEADER"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Name / Topic"},
        KeyDecl{.name = "HEAD:DESCRIPTIONKEY", .components = {{"HEAD:TITLE"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Description"},
        KeyDecl{.name = "HEAD:STORYNUMBERKEY", .components = {{"HEAD:StoryNumber"}}, .unique = false,
                .nocase = true, .optional = true, .description = "by Storynumber"},
    };
    auto& v = t.initialValues;
    // "H" although the type's field text names Exercise as the default: the stored default wins.
    v.push_back({"HEAD:TYPE", QStringLiteral("H")});
    // A number, although the rule below lists its codes as text: 1 stands for the code ]1[, Basic.
    v.push_back({"HEAD:LESSONTYPE", 1});
    setAll(v, {"HEAD:BLOCK", "HEAD:TEXTANSWEROFF"}, 0);
    setAll(v, {"HEAD:LEXOLISTON", "HEAD:LEXOLISTTESTON", "HEAD:NOTESAVAILABLEON", "HEAD:NOTESAVAILABLETESTON"}, 0);
    v.push_back({"HEAD:MOVIESELECT", QStringLiteral("E")});
    v.push_back({"HEAD:MOVIEON", 1});
    v.push_back({"HEAD:ImageDisplay", QStringLiteral("S")});
    v.push_back({"HEAD:USESOUND", QStringLiteral("R")});
    setAll(v, {"HEAD:MULTI", "HEAD:TIMERON"}, 0);
    // 500 does not fit in one byte, so these three are SHORT fields in the layout, like
    // HEAD:DELAYTIME with its 6000; the values of 10 and 20 that follow go to BYTE fields.
    setAll(v, {"HEAD:TimeToDoExercise", "HEAD:TIMETODOMULTI", "HEAD:TIMETODOMULTISOUND"}, 500);
    v.push_back({"HEAD:TIMEPERQUESTIONMULTI", 10});
    v.push_back({"HEAD:TIMEPERQUESTIONMULTISOUND", 20});
    v.push_back({"HEAD:TIMEEXERCISEOVER", 20});
    setAll(v, {"HEAD:COPYSTUDENT", "HEAD:USEHEADIMAGE"}, 0);
    setAll(v, {"HEAD:SOUNDON", "HEAD:SHOWQUESTIONON", "HEAD:DoAll"}, 1);
    v.push_back({"HEAD:OnlyDo", 10});
    setAll(v,
           {"HEAD:QUESTIONSOUND1", "HEAD:QUESTIONSOUND2", "HEAD:QUESTIONSOUND3", "HEAD:QUESTIONSOUND4",
            "HEAD:PORTRAIT1", "HEAD:PORTRAIT2", "HEAD:PORTRAIT3", "HEAD:PORTRAIT4", "HEAD:IMAGEPLUS", "HEAD:HYBRID"},
           0);
    setAll(v,
           {"HEAD:QUESTIONSHOWSOUNDON", "HEAD:ANSWEROK1SOUNDON", "HEAD:ANSWEROK2SOUNDON", "HEAD:BOTH",
            "HEAD:ANSWERDUMMY1SOUNDON", "HEAD:ANSWERDUMMY2SOUNDON", "HEAD:ANSWERDUMMY3SOUNDON"},
           1);
    v.push_back({"HEAD:DELAYTIME", 6000});
    // HEAD:EXACTIVE, the last field of the layout, is not HEAD:Active, the 44th, which gets no
    // initial value in this list.
    v.push_back({"HEAD:EXACTIVE", 1});
    auto listRule = [](int number, const char* field, const QString& list, const QString& fieldText,
                       const QString& ruleText) {
      return RuleDecl{.fieldNumber = number, .field = field, .kind = RuleKind::List, .list = list,
                      .fieldText = fieldText, .ruleText = ruleText};
    };
    // The numbers are places in the layout counted from 1: HEAD:TYPE is the 3rd FIELD line and
    // HEAD:USESOUND the 32nd. Codes and names pair up by position within one rule, and a letter
    // has no meaning across rules: H is Hybrid in HEAD:TYPE but Hear in
    // HEAD:COMPREHENSIONSOUNDTEXT.
    t.rules = {
        listRule(3, "HEAD:TYPE", "]E[]M[]H[]T[]P[",
                 "Exercise / Multiple Choice / Hybrid / Test / Presentation : Default=Exercise",
                 "'Exercise','Multiple','Hybrid','Test','Present'"),
        listRule(4, "HEAD:LESSONTYPE", "]1[]2[]3[]4[]5[]6[]7[", "Select Lesson Link Type: Basic / Storybook etc",
                 "'Basic','Story','Dialogue','Comprehension','Movie','Presentation','Notes'"),
        listRule(20, "HEAD:COMPREHENSIONSOUNDTEXT", "]R[]H[]B[", "Sound and Text option for comprehension",
                 "'Read','Hear','Both'"),
        listRule(25, "HEAD:MOVIESELECT", "]E[]P[]B[", "Exercise, Presentation, Both",
                 "'Exercise','Presentation','Both'"),
        listRule(29, "HEAD:ImageDisplay", OrientationList, "HEAD:ImageDisplay", OrientationText),
        listRule(32, "HEAD:USESOUND", "]R[]I[", "Select direct Recorded or Import Soundfile", "'Recorded','Import'"),
    };
    // As in the other two functions, nothing is added to the declaration after this call.
    t.finish();
    return t;
  }();
  return decl;
}

// The text added starts with a backslash, so the data root is expected without one at its end.
QString exerciseHeaderFileName() { return dataRoot() + QStringLiteral("\\LexoMain\\EXHead.tps"); }

// The code becomes the last character of the name: "3" gives GramExe3.tps. leftJustified(1) pads
// an empty code to one blank, giving "GramExe .tps", but does not cut a longer one, so "12" would
// give GramExe12.tps.
QString grammarExerciseFileName(const QString& learnCode) {
  // The code is a one-character value joined as it stands, blank included.
  return dataRoot() + QStringLiteral("\\LexoMain\\GramExe") + learnCode.leftJustified(1) + QStringLiteral(".tps");
}

}  // namespace lexo::dictionary
