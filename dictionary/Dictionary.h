// The per-context dictionary: for every table, the record buffer, the file manager (Access) and
// the relation manager (Relate) of one context.
//
// DctInit builds them for a context and DctKill frees them; every context made by a start gets
// its own through the context hooks, while the main program builds the first context's itself.
// Code reaches them as dict(ctx).Pat.MASTERDRIVE, dict(ctx).Access.PathSetup and
// dict(ctx).Relate.PathSetup.Open().  A table's manager reads its file name from its program-wide
// name value when it opens the file, so one layout can be used on several files in turn.
#pragma once

#include "Globals.h"
#include "BookTables.h"
#include "DictionaryTables.h"
#include "ExerciseTables.h"
#include "GameTables.h"
#include "GrammarTables.h"
#include "LessonTextTables.h"
#include "SoundTables.h"
#include "SubThemeTable.h"
#include "SystemTables.h"
#include "VocabularyTables.h"
#include "platform/context/Context.h"
#include "platform/tables/FileManager.h"

#include <span>
#include <vector>

namespace lexo::dictionary {

// Every table: label, buffer member (the prefix), record type, declaration; each group lists its
// own in its header.
#define LEXO_ALL_TABLES(T)                                                                     \
  LEXO_SYSTEM_TABLES(T) LEXO_BOOK_TABLES(T) LEXO_SUBTHEME_TABLES(T) LEXO_LESSON_TEXT_TABLES(T) \
  LEXO_VOCABULARY_TABLES(T) LEXO_DICTIONARY_TABLES(T) LEXO_GAME_TABLES(T) LEXO_SOUND_TABLES(T) \
  LEXO_GRAMMAR_TABLES(T) LEXO_EXERCISE_TABLES(T)

class Dictionary : public ContextExtension {
 public:
  explicit Dictionary(Context& context);
  ~Dictionary() override;

#define LEXO_BUFFER_MEMBER(label, prefix, RecordType, declFn) RecordType prefix;
  LEXO_ALL_TABLES(LEXO_BUFFER_MEMBER)
#undef LEXO_BUFFER_MEMBER

  struct AccessGroup {
    explicit AccessGroup(Dictionary& d, ErrorStatus& status);
#define LEXO_ACCESS_MEMBER(label, prefix, RecordType, declFn) tables::FileManager label;
    LEXO_ALL_TABLES(LEXO_ACCESS_MEMBER)
#undef LEXO_ACCESS_MEMBER
    int end_ = 0;  // closes the generated member list
  } Access;

  struct RelateGroup {
    explicit RelateGroup(AccessGroup& access);
#define LEXO_RELATE_MEMBER(label, prefix, RecordType, declFn) tables::RelationManager label;
    LEXO_ALL_TABLES(LEXO_RELATE_MEMBER)
#undef LEXO_RELATE_MEMBER
    int end_ = 0;  // closes the generated member list
  } Relate;

  // The manager of a table by its label, for code that works on any table (tools, tests).
  tables::FileManager* accessOf(const QString& label);
};

// The context's dictionary; DctInit must have run on it.
Dictionary& dict(Context& context);
void DctInit(Context& context);
void DctKill(Context& context);
// Makes every context created from now on build and free its own dictionary.
void installContextHooks();

// A table as a program registers it at start: prefix, label and version, all from its declaration.
struct Registration {
  QString prefix;
  QString label;
  int version;
  const tables::TableDecl* decl;  // nullptr for a label nothing here declares
};
// A declared table's registration (the translator registers its own tables with it).
Registration registrationOf(const tables::TableDecl& decl);
// The registration of the tables a program names, in its order.
std::vector<Registration> registrationFor(std::span<const char* const> order);
// Registers the tables once per process, in the program's order (an empty order: every declared
// table, as the tools need them); true the first time.
bool registerTables(std::span<const char* const> order = {});
// What registerTables registered; empty before it ran.
const std::vector<Registration>& registrationList();
// The declaration of a table by its label (any case); nullptr for an unknown label.
const tables::TableDecl* declOf(const QString& label);
// Every declared table.
std::vector<const tables::TableDecl*> allTables();

// Puts the names of the files that lie at fixed places under the data root into their name values
// (GLO:F_MultiMessage, GLO:F_ExerciseMasterHeader, ...), and the master logon's don't-know list
// into GLO:F_Lexo_StuDontKnow; the frame does this once the data root is known.
void setInstallationFileNames();

// The name a table's manager opens: its constant file name or its name value.
QString fileNameOf(const tables::TableDecl& decl);

}  // namespace lexo::dictionary
