/*
 * Gives a context its single Dictionary, which holds a file manager for each listed table and the
 * relation objects built from those managers. The first dict() call creates it through DctInit,
 * and DctKill removes it, so a reference from dict() must not be kept past that.
 */
#include "Dictionary.h"

#include <atomic>

namespace lexo::translater {

QString Dictionary::fileNameOf(const tables::TableDecl& decl) const {
  // A name pinned under the table's label wins over the global named by the declaration.
  const auto it = pinned_.constFind(decl.label);
  return it != pinned_.constEnd() ? *it : GLO.fileNameValue(decl.fileNameGlobal);
}

// Each expansion ends in a comma, so end_(0) has to close the initializer list.
#define LEXO_TOOL_ACCESS_INIT(label, prefix, RecordType, declFn) \
  label(declFn(), d.prefix, status, [&d] { return d.fileNameOf(declFn()); }),
Dictionary::AccessGroup::AccessGroup(Dictionary& d, ErrorStatus& status)
    : LEXO_TRANSLATER_TABLES(LEXO_TOOL_ACCESS_INIT) end_(0) {
  Lexo_WordType.setReadOnly(true);
}
#undef LEXO_TOOL_ACCESS_INIT

#define LEXO_TOOL_RELATE_INIT(label, prefix, RecordType, declFn) label(access.label),
Dictionary::RelateGroup::RelateGroup(AccessGroup& access) : LEXO_TRANSLATER_TABLES(LEXO_TOOL_RELATE_INIT) end_(0) {}
#undef LEXO_TOOL_RELATE_INIT

// Relate is built from Access, so the class must declare Access first.
Dictionary::Dictionary(Context& context) : Access(*this, context.GlobalErrorStatus), Relate(Access) {}

Dictionary::~Dictionary() = default;

// Returns null for an unlisted label.
tables::FileManager* Dictionary::accessOf(const QString& label) {
#define LEXO_TOOL_BY_LABEL(l, prefix, RecordType, declFn) \
  if (label.compare(QLatin1String(#l), Qt::CaseInsensitive) == 0) return &Access.l;
  LEXO_TRANSLATER_TABLES(LEXO_TOOL_BY_LABEL)
#undef LEXO_TOOL_BY_LABEL
  return nullptr;
}

Dictionary& dict(Context& context) {
  if (!context.extension<Dictionary>()) DctInit(context);
  return *context.extension<Dictionary>();
}

void DctInit(Context& context) {
  // A repeated call keeps the existing Dictionary and its state.
  if (!context.extension<Dictionary>()) context.setExtension(std::make_unique<Dictionary>(context));
}

void DctKill(Context& context) { context.removeExtension<Dictionary>(); }

void installContextHooks() { Context::setHooks(DctInit, DctKill); }

const std::vector<Registration>& registrationList() {
  // The tool's order; prefix, label and version are the declarations' own.
  static const std::vector<Registration> list = [] {
    // This sequence is the order of the returned list.
    const tables::TableDecl* order[] = {&DialoguesXTable(),      &DictionaryXTable(),     &StoryBookXTable(),
                                        &TranslateHeaderTable(), &Lexo_UnlimitedXTable(),
                                        &dictionary::Lexo_WordTypeV26Table()};
    std::vector<Registration> made;
    for (const tables::TableDecl* decl : order) made.push_back(dictionary::registrationOf(*decl));
    return made;
  }();
  return list;
}

bool registerTables() {
  static std::atomic<bool> registered{false};
  // exchange returns the previous value, so exactly one caller gets true, even across threads.
  return !registered.exchange(true);
}

}  // namespace lexo::translater
