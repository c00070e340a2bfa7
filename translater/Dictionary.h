// The tool's per-context dictionary: for each of its six tables the record buffer, the file
// manager (Access) and the relation manager (Relate) of one context, and the registration of the
// tables at start.
//
// What must stay true:
// - A table's manager takes its file name when the file is first opened: from the name the
//   context pinned for it (a translation window pins the names it was started with), else from
//   the program-wide value.  A later change of the program-wide value never moves a window that
//   already pinned its file.
// - The word-type file is opened read-only: the learner's program owns it.
#pragma once

#include "Globals.h"
#include "TranslaterTables.h"
#include "dictionary/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/tables/FileManager.h"

#include <QHash>
#include <vector>

namespace lexo::translater {

class Dictionary : public ContextExtension {
 public:
  explicit Dictionary(Context& context);
  ~Dictionary() override;

#define LEXO_TOOL_BUFFER(label, prefix, RecordType, declFn) RecordType prefix;
  LEXO_TRANSLATER_TABLES(LEXO_TOOL_BUFFER)
#undef LEXO_TOOL_BUFFER

  struct AccessGroup {
    AccessGroup(Dictionary& d, ErrorStatus& status);
#define LEXO_TOOL_ACCESS(label, prefix, RecordType, declFn) tables::FileManager label;
    LEXO_TRANSLATER_TABLES(LEXO_TOOL_ACCESS)
#undef LEXO_TOOL_ACCESS
    int end_ = 0;
  } Access;

  struct RelateGroup {
    explicit RelateGroup(AccessGroup& access);
#define LEXO_TOOL_RELATE(label, prefix, RecordType, declFn) tables::RelationManager label;
    LEXO_TRANSLATER_TABLES(LEXO_TOOL_RELATE)
#undef LEXO_TOOL_RELATE
    int end_ = 0;
  } Relate;

  // Fixes the file a table of this context opens, whatever the program-wide value says later.
  void pinFileName(const QString& label, const QString& fileName) { pinned_.insert(label, fileName); }
  QString fileNameOf(const tables::TableDecl& decl) const;
  tables::FileManager* accessOf(const QString& label);

 private:
  QHash<QString, QString> pinned_;
};

Dictionary& dict(Context& context);
void DctInit(Context& context);
void DctKill(Context& context);
void installContextHooks();

// The tables as the tool registers them at start, in its order; each one's prefix, label and
// version are its declaration's, as the learner's program registers its own.
using dictionary::Registration;
const std::vector<Registration>& registrationList();
// Once per process; true the first time.
bool registerTables();

}  // namespace lexo::translater
