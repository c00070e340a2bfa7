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
  for (const Name& n : names) GLO.setFileNameValue(QLatin1String(n.global), root + QLatin1String(n.file));
  GLO.F_Lexo_StuDontKnow = dontKnowFileName(QStringLiteral("99999999"));
  GLO.F_ExerciseMasterHeader = exerciseHeaderFileName();
  GLO.F_Lexo_WordType = wordTypeFileName();
}

namespace {
tables::FileManager::NameProvider nameOf(const tables::TableDecl& decl) {
  return [&decl] { return fileNameOf(decl); };
}
}  // namespace

#define LEXO_ACCESS_INIT(label, prefix, RecordType, declFn) label(declFn(), d.prefix, status, nameOf(declFn())),
Dictionary::AccessGroup::AccessGroup(Dictionary& d, ErrorStatus& status) : LEXO_ALL_TABLES(LEXO_ACCESS_INIT) end_(0) {}
#undef LEXO_ACCESS_INIT

#define LEXO_RELATE_INIT(label, prefix, RecordType, declFn) label(access.label),
Dictionary::RelateGroup::RelateGroup(AccessGroup& access) : LEXO_ALL_TABLES(LEXO_RELATE_INIT) end_(0) {}
#undef LEXO_RELATE_INIT

Dictionary::Dictionary(Context& context) : Access(*this, context.GlobalErrorStatus), Relate(Access) {}

Dictionary::~Dictionary() = default;

tables::FileManager* Dictionary::accessOf(const QString& label) {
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
  if (!context.extension<Dictionary>()) context.setExtension(std::make_unique<Dictionary>(context));
}

void DctKill(Context& context) { context.removeExtension<Dictionary>(); }

void installContextHooks() { Context::setHooks(DctInit, DctKill); }

const std::vector<Registration>& registrationList() {
  // The order and versions in which the main program registers the tables; a file stored under
  // an older version is converted when it is first opened.
  static const std::vector<Registration> list = [] {
    std::vector<Registration> l = {
        {"HIL", "Askews", 0, nullptr},
        {"DIA", "Dialogues", 14, nullptr},
        {"DICI", "DictioIndex", 29, nullptr},
        {"DIC", "DictionaryA", 56, nullptr},
        {"DIS", "DiscussionTopics", 1, nullptr},
        {"HEAD", "ExerciseMasterHeader", 58, nullptr},
        {"MUC1", "ExerciseMultiChoice_Lexo", 10, nullptr},
        {"SAYSO", "GameMessage", 11, nullptr},
        {"GAMC", "GamesConfigDefaults", 48, nullptr},
        {"HYB", "Hybrid", 13, nullptr},
        {"MAF", "MasterFiles", 3, nullptr},
        {"SAYIT", "MultiMessage", 9, nullptr},
        {"Pat", "PathSetup", 0, nullptr},
        {"RegN", "RegistrationNeu", 34, nullptr},
        {"STO", "StoryBook", 13, nullptr},
        {"STC", "StorybookComprehension", 4, nullptr},
        {"STR", "StrukturUbung", 7, nullptr},
        {"VOCL", "LexoSoundLearn", 3, nullptr},
        {"VOCS", "LexoSoundPractise", 6, nullptr},
        {"VOHC", "Lexo_BookLesson", 24, nullptr},
        {"MAIC", "Lexo_BookTitle", 25, nullptr},
        {"VMEIN", "Lexo_Own", 22, nullptr},
        {"SDN", "Lexo_StuDontKnow", 9, nullptr},
        {"VOTNS", "Lexo_Student_Notes", 8, nullptr},
        {"VOH", "Lexo_SubTheme", 54, nullptr},
        {"VOTN", "Lexo_Teacher_Notes", 16, nullptr},
        {"VOU", "Lexo_Unlimited", 43, nullptr},
        {"VOUT", "Lexo_Unlimited_Transfer", 14, nullptr},
        {"VOW", "Lexo_WordType", 27, nullptr},
        {"VOW1", "Lexo_WordType1", 13, nullptr},
    };
    for (Registration& r : l) {
#define LEXO_REGISTER_DECL(l, prefix, RecordType, declFn) \
  if (r.label == QLatin1String(#l)) r.decl = &declFn();
      LEXO_ALL_TABLES(LEXO_REGISTER_DECL)
#undef LEXO_REGISTER_DECL
    }
    return l;
  }();
  return list;
}

bool registerTables() {
  static std::atomic<bool> registered{false};
  if (registered.exchange(true)) return false;
  (void)registrationList();
  return true;
}

const tables::TableDecl* declOf(const QString& label) {
  for (const Registration& r : registrationList())
    if (r.label.compare(label, Qt::CaseInsensitive) == 0) return r.decl;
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
