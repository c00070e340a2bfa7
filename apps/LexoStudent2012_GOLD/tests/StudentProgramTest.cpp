// The learner's program's own facts: its tables in their registration order and versions.
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "common/ProcedureNames.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"
#include "translater/TranslaterProcedures.h"

#include <gtest/gtest.h>
#include <set>

namespace lexo {
namespace {

// A name in the shared list that neither program defines would be a door that shows "Procedure
// not defined"; a class that spelt its name otherwise would not be found under the listed name.
TEST(StudentProgram, EveryListedProcedureNameIsDefinedByOneOfThePrograms) {
  for (const char* name : common::procedure::all) procedures::undefine(QLatin1String(name));
  translater::registerTranslaterProcedures();
  student::registerProcedures();  // last, so its own "Main" stays defined as in the program
  for (const char* name : common::procedure::all) EXPECT_TRUE(procedures::isDefined(QLatin1String(name))) << name;
}

TEST(StudentProgram, RegistersEveryDeclaredTableOnceInItsOrderWithItsVersion) {
  const auto list = dictionary::registrationFor(student::tableOrder());
  ASSERT_EQ(list.size(), 30u);
  struct Case {
    size_t at;
    const char* label;
    const char* prefix;
    int version;
  } cases[] = {
      {0, "Askews", "HIL", 0},
      {1, "Dialogues", "DIA", 14},
      {3, "DictionaryA", "DIC", 56},
      {5, "ExerciseMasterHeader", "HEAD", 58},
      {6, "ExerciseMultiChoice_Lexo", "MUC1", 10},
      {13, "RegistrationNeu", "RegN", 34},
      {17, "LexoSoundLearn", "VOCL", 3},
      {24, "Lexo_SubTheme", "VOH", 54},
      {28, "Lexo_WordType", "VOW", 27},
      {29, "Lexo_WordType1", "VOW1", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(list[c.at].label, QLatin1String(c.label));
    EXPECT_EQ(list[c.at].prefix, QLatin1String(c.prefix));
    EXPECT_EQ(list[c.at].version, c.version);
  }
  std::set<const tables::TableDecl*> registered;
  for (const dictionary::Registration& r : list) {
    EXPECT_NE(r.decl, nullptr) << qPrintable(r.label);
    registered.insert(r.decl);
  }
  EXPECT_EQ(registered.size(), dictionary::allTables().size()) << "every declared table, each once";
}

}  // namespace
}  // namespace lexo
