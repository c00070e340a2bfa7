/*
 * Holds the single GLO and SMTP instances and the helpers that derive values from them. The path
 * helpers and languageName read GLO at the moment of the call, so the drive, UserDir and language
 * names must be set first. File names are reached by text such as "GLO:F_Hybrid": the getter and
 * the setter share one lookup, which hands the matching member, or a null pointer, to a callback.
 */
#include "Globals.h"

namespace lexo::dictionary {

Globals GLO;
SmtpSettings SMTP;

void resetGlobals() {
  // Assigning a fresh object also restores defaults that are not zero or empty, such as
  // ProgLanguage "2" and FilterOn 1.
  GLO = Globals{};
  SMTP = SmtpSettings{};
}

// With drive "D" and UserDir ":\ZVQ_Main" this gives "D:\ZVQ_Main"; the colon comes from UserDir,
// so the argument is the bare letter.
QString rootOnDrive(const QString& driveLetter) { return driveLetter + GLO.UserDir.clipped(); }

QString dataRoot() { return rootOnDrive(GLO.D_DataPath.str()); }

QString languageName(int code) {
  const String<12>* names[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4, &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
  // The range test runs before the index: code 1 reads names[0], 8 reads names[7], and 0 or 9
  // gives a null QString.
  return code >= 1 && code <= 8 ? names[code - 1]->clipped() : QString();
}

namespace {
// One row per file-name value; the manager of a table reads through this table.
template <class F>
auto withFileName(Globals& g, const QString& globalName, F&& f) {
  // A member pointer fits one exact type, so only the CString<100> names can be rows.
  struct Row {
    const char* name;
    FixedText<99> Globals::*member;
  };
  static const Row rows[] = {
      {"GLO:F_Lexo_SubTheme", &Globals::F_Lexo_SubTheme},
      {"GLO:F_RegistrationNeu", &Globals::F_RegistrationNeu},
      {"GLO:F_MasterFiles", &Globals::F_MasterFiles},
      {"GLO:F_MultiMessage", &Globals::F_MultiMessage},
      {"GLO:F_DictioIndex", &Globals::F_DictioIndex},
      {"GLO:F_DictionaryA", &Globals::F_DictionaryA},
      {"GLO:F_Lexo_BookTitle", &Globals::F_Lexo_BookTitle},
      {"GLO:F_Lexo_BookLesson", &Globals::F_Lexo_BookLesson},
      {"GLO:F_Lexo_StuDontKnow", &Globals::F_Lexo_StuDontKnow},
      {"GLO:F_GamesConfigDefaults", &Globals::F_GamesConfigDefaults},
      {"GLO:F_Askews", &Globals::F_Askews},
      {"GLO:F_Lexo_WordType", &Globals::F_Lexo_WordType},
      {"GLO:F_GameMessage", &Globals::F_GameMessage},
      {"GLO:F_ExerciseMasterHeader", &Globals::F_ExerciseMasterHeader},
      {"GLO:F_LexoSoundPractise", &Globals::F_LexoSoundPractise},
      {"GLO:F_LexoSoundLearn", &Globals::F_LexoSoundLearn},
      {"GLO:F_Lexo_WordType1", &Globals::F_Lexo_WordType1},
      {"GLO:F_StoryBook", &Globals::F_StoryBook},
      {"GLO:F_Dialogues", &Globals::F_Dialogues},
      {"GLO:F_TeacherNotes", &Globals::F_TeacherNotes},
      {"GLO:F_StorybookComprehension", &Globals::F_StorybookComprehension},
      {"GLO:F_LEXOUNLIMITED", &Globals::F_LEXOUNLIMITED},
      {"GLO:F_ExerciseMultiChoice_Lexo", &Globals::F_ExerciseMultiChoice_Lexo},
      {"GLO:F_Hybrid", &Globals::F_Hybrid},
      {"GLO:F_StrukturUbung", &Globals::F_StrukturUbung},
      {"GLO:F_LexoOwn", &Globals::F_LexoOwn},
      {"GLO:F_StudentNotes", &Globals::F_StudentNotes},
      {"GLO:F_Lexo_Unlimited_Transfer", &Globals::F_Lexo_Unlimited_Transfer},
      {"GLO:F_PhraseFile", &Globals::F_PhraseFile},
      {"GLO:F_VocabFile", &Globals::F_VocabFile},
  };
  for (const Row& row : rows)
    if (globalName.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return f(&(g.*row.member));
  // This name is declared CString<80>, a different type from the rows, so it needs its own branch;
  // callbacks take auto* to accept both.
  if (globalName.compare(QLatin1String("GLO:F_DiscussionTopics"), Qt::CaseInsensitive) == 0)
    return f(&g.F_DiscussionTopics);
  // The null is typed because a bare nullptr would not match the callbacks' auto* parameter.
  return f(static_cast<FixedText<99>*>(nullptr));
}
}  // namespace

QString Globals::fileNameValue(const QString& globalName) const {
  // The cast only lets the shared lookup serve a const object; the callback reads and never
  // writes.
  return withFileName(const_cast<Globals&>(*this), globalName, [](auto* value) { return value ? QString(*value) : QString(); });
}

bool Globals::setFileNameValue(const QString& globalName, const QString& value) {
  return withFileName(*this, globalName, [&](auto* target) {
    // An unknown name changes nothing and returns false.
    if (!target) return false;
    *target = value;
    return true;
  });
}

}  // namespace lexo::dictionary
