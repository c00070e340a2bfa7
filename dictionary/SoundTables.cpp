/*
 * Builds the declarations of the practice sound and practice sentence tables, plus the path of
 * each one's file for a learn language. As the declarations name a global rather than a path,
 * changing the language leaves them untouched. Each is filled on the first call of its function
 * and shared by later callers.
 */
#include "SoundTables.h"

#include "Globals.h"

namespace lexo::dictionary {

using tables::KeyDecl;
using tables::TableDecl;

namespace {
// The learn code takes the place of the extension: with code "X", "SS" becomes "SS.X" and "SSM"
// becomes "SSM.X". An empty code leaves a name that ends in the dot.
QString languageFile(const char* name, const QString& learnCode) {
  return dataRoot() + QStringLiteral("\\LexoMain\\") + QLatin1String(name) +
         QLatin1Char('.') + learnCode;
}
}  // namespace

QString soundPractiseFileName(const QString& learnCode) { return languageFile("SS", learnCode); }

QString soundLearnFileName(const QString& learnCode) { return languageFile("SSM", learnCode); }

const TableDecl& LexoSoundPractiseTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("LexoSoundPractise");
    t.version = 6;
    t.fileNameGlobal = QStringLiteral("GLO:F_LexoSoundPractise");
    t.fields = LEXO_FIELDS_OF(LEXO_LEXOSOUNDPRACTISE_LAYOUT);
    t.memos = LEXO_MEMOS_OF(LEXO_LEXOSOUNDPRACTISE_LAYOUT);
    // Only the number key is unique; several sounds may share a lesson or a sound text.
    t.keys = {
        KeyDecl{.name = "VOCS:NOKEY", .components = {{"VOCS:NO"}}, .unique = true, .nocase = true, .optional = true,
                .autoNumber = true, .description = "by Number"},
        KeyDecl{.name = "VOCS:LessonKey", .components = {{"VOCS:LESSONIS"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VOCS:SOUNDKEY", .components = {{"VOCS:SOUNDIS"}}, .unique = false, .nocase = true,
                .optional = true, .description = "by Sound"},
    };
    t.finish();
    return t;
  }();
  return decl;
}

const TableDecl& LexoSoundLearnTable() {
  static const TableDecl decl = [] {
    TableDecl t;
    t.label = QStringLiteral("LexoSoundLearn");
    t.version = 3;
    t.fileNameGlobal = QStringLiteral("GLO:F_LexoSoundLearn");
    t.fields = LEXO_FIELDS_OF(LEXO_LEXOSOUNDLEARN_LAYOUT);
    // RefKey is not unique because several sentences can drill one sound. This layout has no
    // memos, so none are set.
    t.keys = {
        KeyDecl{.name = "VOCL:NoKey", .components = {{"VOCL:NO"}}, .unique = true, .nocase = true, .optional = true,
                .autoNumber = true},
        KeyDecl{.name = "VOCL:RefKey", .components = {{"VOCL:RefNO"}}, .unique = false, .nocase = true,
                .optional = true},
        KeyDecl{.name = "VOCL:AlphaKey", .components = {{"VOCL:LEARNEXAMPLE"}}, .unique = false, .nocase = true,
                .optional = true},
    };
    t.initialValues = {{"VOCL:ONSWITCH", 1}};
    t.finish();
    return t;
  }();
  return decl;
}

}  // namespace lexo::dictionary
