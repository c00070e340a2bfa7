/*
 * Supplies the facts that the shared start-up needs to run this program, and fills the procedure
 * registry. program() gathers the name, the INI file, the table order and the first procedure's
 * name into one record. Registering is a separate step, which main takes before it runs the
 * program, so that procedures can be found by name.
 */
#include "StudentProgram.h"
#include "common/ProcedureNames.h"

#include "books/BookProcedures.h"
#include "exercises/ExerciseProcedures.h"
#include "games/GameProcedures.h"
#include "grammar/GrammarProcedures.h"
#include "shell/ShellProcedures.h"
#include "vocabulary/VocabularyProcedures.h"

namespace lexo::student {

std::span<const char* const> tableOrder() {
  // A file stored under an older version is converted when it is first opened.
  static const char* const order[] = {
      "Askews",
      "Dialogues",
      "DictioIndex",
      "DictionaryA",
      "DiscussionTopics",
      "ExerciseMasterHeader",
      "ExerciseMultiChoice_Lexo",
      "GameMessage",
      "GamesConfigDefaults",
      "Hybrid",
      "MasterFiles",
      "MultiMessage",
      "PathSetup",
      "RegistrationNeu",
      "StoryBook",
      "StorybookComprehension",
      "StrukturUbung",
      "LexoSoundLearn",
      "LexoSoundPractise",
      "Lexo_BookLesson",
      "Lexo_BookTitle",
      "Lexo_Own",
      "Lexo_StuDontKnow",
      "Lexo_Student_Notes",
      "Lexo_SubTheme",
      "Lexo_Teacher_Notes",
      "Lexo_Unlimited",
      "Lexo_Unlimited_Transfer",
      "Lexo_WordType",
      "Lexo_WordType1",
  };
  // The span only points at the array, which is static so that it outlives the call.
  return order;
}

void registerProcedures() {
  shell::registerShellProcedures();
  books::registerBookProcedures();
  vocabulary::registerVocabularyProcedures();
  exercises::registerExerciseProcedures();
  grammar::registerGrammarProcedures();
  games::registerGameProcedures();
}

const common::Program& program() {
  // Built on the first call and kept for the whole run, so the reference stays good.
  static const common::Program facts{
      .name = "LexoStudent2012_GOLD",
      .iniFileName = IniFileName,
      .tableOrder = tableOrder(),
      .firstProcedure = common::procedure::Main,
  };
  return facts;
}

}  // namespace lexo::student
