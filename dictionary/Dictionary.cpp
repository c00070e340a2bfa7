/*
 * Builds each context's set of record buffers with their file and relation managers, and keeps the
 * process-wide list of registered tables. DctInit attaches a Dictionary to a context and dict()
 * fetches it, building it first if needed. The table macro lists drive both the managers and the
 * label lookups, so they cover the same tables. File names are not stored in the managers but
 * looked up through fileNameOf, which reads what setInstallationFileNames and other code put into
 * the globals.
 */
#include "Dictionary.h"

#include <atomic>

namespace lexo::dictionary {

QString fileNameOf(const tables::TableDecl& decl) {
  if (!decl.constantFileName.isEmpty()) return decl.constantFileName;
  return GLO.fileNameValue(decl.fileNameGlobal);
}

void setInstallationFileNames() {
  // The files named here alone; those with a name function of their group take it from there.
  struct Name {
    const char* global;
    const char* file;  // under the data root
  };
  static const Name names[] = {
      {"GLO:F_DictionaryA", "\\LexoMain\\TestDic.tps"},    {"GLO:F_DictioIndex", "\\LexoMain\\DicIndx.tps"},
      {"GLO:F_MasterFiles", "\\WaloMain.fil"},             {"GLO:F_RegistrationNeu", "\\UStu.dat"},
      {"GLO:F_MultiMessage", "\\LexoMain\\MultiMes.tps"},  {"GLO:F_Askews", "\\LexoMain\\Askew.tps"},
      {"GLO:F_GamesConfigDefaults", "\\LexoMain\\GameDefl.tps"}, {"GLO:F_GameMessage", "\\LexoMain\\GameMes.tps"},
      {"GLO:F_Lexo_SubTheme", "\\LexoMain\\LexoHead.tps"}, {"GLO:F_Lexo_BookTitle", "\\LexoMain\\BookTit.tps"},
      {"GLO:F_Lexo_BookLesson", "\\LexoMain\\BookLes.tps"}, {"GLO:F_DiscussionTopics", "\\LexoMain\\DiscuTop.tps"},
  };
  const QString root = dataRoot();
  // Each file part starts with its own backslash, so the root is joined without one: root C:\Data
  // gives C:\Data\WaloMain.fil for GLO:F_MasterFiles.
  for (const Name& n : names) GLO.setFileNameValue(QLatin1String(n.global), root + QLatin1String(n.file));
  GLO.F_Lexo_StuDontKnow = dontKnowFileName(QStringLiteral("99999999"));
  GLO.F_ExerciseMasterHeader = exerciseHeaderFileName();
  GLO.F_Lexo_WordType = wordTypeFileName();
}

namespace {
tables::FileManager::NameProvider nameOf(const tables::TableDecl& decl) {
  // Captures the declaration by reference, so it must outlive the manager; the static declarations
  // do. The name is worked out at each call, which lets a changed global take effect.
  return [&decl] { return fileNameOf(decl); };
}
}  // namespace

#define LEXO_ACCESS_INIT(label, prefix, RecordType, declFn) label(declFn(), d.prefix, status, nameOf(declFn())),
// Every macro entry ends in a comma, so end_(0) is needed to close the initializer list, even if
// the last table changes.
Dictionary::AccessGroup::AccessGroup(Dictionary& d, ErrorStatus& status) : LEXO_ALL_TABLES(LEXO_ACCESS_INIT) end_(0) {}
#undef LEXO_ACCESS_INIT

#define LEXO_RELATE_INIT(label, prefix, RecordType, declFn) label(access.label),
Dictionary::RelateGroup::RelateGroup(AccessGroup& access) : LEXO_ALL_TABLES(LEXO_RELATE_INIT) end_(0) {}
#undef LEXO_RELATE_INIT

// Access is declared before Relate and therefore built first; Relate's managers are constructed
// from Access's.
Dictionary::Dictionary(Context& context) : Access(*this, context.GlobalErrorStatus), Relate(Access) {}

Dictionary::~Dictionary() = default;

tables::FileManager* Dictionary::accessOf(const QString& label) {
// The parameter is called l because label would also replace the function's own argument in the
// expansion.
#define LEXO_ACCESS_BY_LABEL(l, prefix, RecordType, declFn) \
  if (label.compare(QLatin1String(#l), Qt::CaseInsensitive) == 0) return &Access.l;
  LEXO_ALL_TABLES(LEXO_ACCESS_BY_LABEL)
#undef LEXO_ACCESS_BY_LABEL
  return nullptr;
}

Dictionary& dict(Context& context) {
  Dictionary* d = context.extension<Dictionary>();
  if (!d) {
    // A context without its dictionary is a start-up bug; build it rather than crash.
    DctInit(context);
    d = context.extension<Dictionary>();
  }
  return *d;
}

void DctInit(Context& context) {
  // A second call keeps the existing dictionary, so its buffers and references to them survive.
  if (!context.extension<Dictionary>()) context.setExtension(std::make_unique<Dictionary>(context));
}

void DctKill(Context& context) { context.removeExtension<Dictionary>(); }

void installContextHooks() { Context::setHooks(DctInit, DctKill); }

namespace {
std::vector<Registration>& registered() {
  static std::vector<Registration> list;
  return list;
}

}  // namespace

Registration registrationOf(const tables::TableDecl& decl) { return {decl.prefix, decl.label, decl.version, &decl}; }

std::vector<Registration> registrationFor(std::span<const char* const> order) {
  std::vector<Registration> list;
  list.reserve(order.size());
  for (const char* label : order) {
    const tables::TableDecl* decl = declOf(QLatin1String(label));
    // An unknown label still gets an entry, with version 0 and no declaration, so the list keeps
    // the length and positions of the order.
    list.push_back(decl ? registrationOf(*decl) : Registration{QString(), QLatin1String(label), 0, nullptr});
  }
  return list;
}

bool registerTables(std::span<const char* const> order) {
  static std::atomic<bool> done{false};
  // exchange returns the old value, so only the first call passes; a later call returns false and
  // its order is ignored.
  if (done.exchange(true)) return false;
  if (order.empty()) {
    for (const tables::TableDecl* decl : allTables()) registered().push_back(registrationOf(*decl));
  } else {
    registered() = registrationFor(order);
  }
  return true;
}

const std::vector<Registration>& registrationList() { return registered(); }

const tables::TableDecl* declOf(const QString& label) {
#define LEXO_FIND_DECL(l, prefix, RecordType, declFn) \
  if (label.compare(QLatin1String(#l), Qt::CaseInsensitive) == 0) return &declFn();
  LEXO_ALL_TABLES(LEXO_FIND_DECL)
#undef LEXO_FIND_DECL
  return nullptr;
}

std::vector<const tables::TableDecl*> allTables() {
  std::vector<const tables::TableDecl*> out;
#define LEXO_LIST_DECL(l, prefix, RecordType, declFn) out.push_back(&declFn());
  LEXO_ALL_TABLES(LEXO_LIST_DECL)
#undef LEXO_LIST_DECL
  return out;
}

}  // namespace lexo::dictionary
