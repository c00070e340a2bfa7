// Identifies a table file by its own meta table, then reads it through the dictionary's manager
// for its label.
//
// What must stay true: nothing here writes to the file.  Identification opens it read-only (a
// sealed register through its declaration, read-only), the table layer is only asked to open a
// file that exists and is one of ours (it creates a missing file), and then opens it read-only
// too: no conversion, no key rebuild, no rollback of a hot journal.
#include "TableInspector.h"

#include "dictionary/Dictionary.h"
#include "translater/Dictionary.h"
#include "platform/context/Context.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/Crypto.h"
#include "platform/tables/StoredTable.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace lexo::inspect {

namespace {

using tables::FieldDecl;
using tables::FileManager;
using tables::KeyDecl;
using tables::Status;
using tables::TableDecl;

// What a plain table file says about itself, read without writing: SQLite opens it read-only,
// so a hot journal stays where it is for the program to roll back.
bool readPlainMeta(const QString& path, QString& label, int& version, QString& errorText) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    errorText = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("the file could not be opened");
    sqlite3_close_v2(db);
    return false;
  }
  sqlite3_busy_timeout(db, FileManager::lockWaitMilliseconds());
  const tables::StoredTable::Identity id = tables::StoredTable::identify(db, QString());
  sqlite3_close_v2(db);
  using V = tables::StoredTable::Verdict;
  switch (id.verdict) {
    case V::Ours:
      label = id.label;
      version = id.version;
      return true;
    case V::Empty: errorText = QStringLiteral("not a table file of the programs (it holds no table)"); return false;
    case V::Unreadable:
      errorText = id.errorCode == SQLITE_READONLY_ROLLBACK
                      ? QStringLiteral("a write was interrupted; the program rolls it back on next open")
                      : id.reason;
      return false;
    default: errorText = id.reason; return false;
  }
}

// The sealed register's meta values, read through its declaration without writing.
bool readSealedMeta(const TableDecl& decl, const QString& path, QString& label, int& version, QString& errorText) {
  tables::StoredTable stored(decl);
  bool rebuilt = false;
  QString rebuildError;
  const auto result = stored.open(path, true, errorText, rebuilt, rebuildError);
  if (result != tables::StoredTable::OpenResult::Ok && result != tables::StoredTable::OpenResult::ReadOnlyFallback)
    return false;
  sqlite3_stmt* stmt = stored.prepare(QStringLiteral("SELECT name, value FROM lexo_meta WHERE name IN ('label','version')"));
  if (!stmt) {
    errorText = stored.lastError();
    return false;
  }
  sqlite3_reset(stmt);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    if (name == QLatin1String("label")) label = QString::fromUtf8(value ? value : "");
    if (name == QLatin1String("version")) version = sqlite3_column_int(stmt, 1);
  }
  sqlite3_reset(stmt);
  return true;
}

int failWith(QString* error, int code, const QString& text) {
  if (error) *error = text;
  return code;
}

// The translator's tool's exchange tables, read like the learner's (its word-type layout is the
// learner's file, which the learner's declaration reads).
const TableDecl* translaterDeclOf(const QString& label) {
  for (const TableDecl* d : {&translater::TranslateHeaderTable(), &translater::DialoguesXTable(), &translater::StoryBookXTable(),
                             &translater::Lexo_UnlimitedXTable(), &translater::DictionaryXTable()})
    if (d->label.compare(label, Qt::CaseInsensitive) == 0) return d;
  return nullptr;
}

// The program value that names a table's file, in the program the table belongs to.
QString fileNameValue(const TableDecl& decl) {
  return translaterDeclOf(decl.label) == &decl ? translater::GLO.fileNameValue(decl.fileNameGlobal)
                                               : dictionary::GLO.fileNameValue(decl.fileNameGlobal);
}
void setFileNameValue(const TableDecl& decl, const QString& value) {
  if (translaterDeclOf(decl.label) == &decl) translater::GLO.setFileNameValue(decl.fileNameGlobal, value);
  else dictionary::GLO.setFileNameValue(decl.fileNameGlobal, value);
}

// Opens the identified file through the table layer: the file's folder becomes the start folder
// and the bare file name the table's name, as the program would name it.  Everything changed is
// put back afterwards.
int withTable(const TableFileIdentity& id, QString* error, const std::function<int(FileManager&)>& use) {
  const TableDecl& decl = *id.decl;
  const QFileInfo info(id.path);
  const QString name = info.fileName();
  if (!decl.constantFileName.isEmpty()) {
    if (name.compare(decl.constantFileName, Qt::CaseInsensitive) != 0)
      return failWith(error, ExitFileError,
                      QStringLiteral("%1: a %2 table is only read from a file named %3").arg(id.path, decl.label, decl.constantFileName));
  } else if (!paths::isPlainFileName(name)) {
    return failWith(error, ExitFileError, QStringLiteral("%1: the file name cannot be given to the program").arg(id.path));
  }
  const QString programName = decl.constantFileName.isEmpty() ? name : decl.constantFileName;

  const QString previousStart = paths::startFolder();
  const QString previousName = fileNameValue(decl);
  paths::setStartFolder(info.absolutePath());
  struct Restore {
    const TableDecl& decl;
    QString start;
    QString name;
    ~Restore() {
      if (decl.constantFileName.isEmpty()) setFileNameValue(decl, name);
      paths::setStartFolder(start);
    }
  } restore{decl, previousStart, previousName};

  if (decl.constantFileName.isEmpty()) {
    setFileNameValue(decl, programName);
    if (fileNameValue(decl) != programName)
      return failWith(error, ExitFileError,
                      QStringLiteral("%1: the file name is longer than %2 holds").arg(id.path, decl.fileNameGlobal));
  }
  // The layer matches names without regard to case and trims them: make sure it reaches this file.
  const paths::Resolved resolved = paths::resolve(programName);
  if (!resolved.ok() || QFileInfo(resolved.localPath).canonicalFilePath() != info.canonicalFilePath())
    return failWith(error, ExitFileError,
                    QStringLiteral("%1: the program's name for it, %2, leads to another file").arg(id.path, programName));

  Context context;
  dictionary::DctInit(context);
  FileManager* access = translaterDeclOf(decl.label) == &decl ? translater::dict(context).accessOf(decl.label)
                                                              : dictionary::dict(context).accessOf(decl.label);
  if (!access)
    return failWith(error, ExitUnknownLabel, QStringLiteral("%1: table %2 has no manager").arg(id.path, decl.label));
  // Looking never changes what is looked at: no conversion, no repair, no rollback.
  access->setReadOnly(true);
  access->open();
  const int code = use(*access);
  access->close();
  return code;
}

QString versionText(int version) { return version < 0 ? QStringLiteral("none") : QString::number(version); }

QString keyLine(const KeyDecl& key) {
  QStringList components;
  for (const auto& c : key.components) components << (c.descending ? QStringLiteral("-") : QString()) + c.field;
  QStringList attributes{key.unique ? QStringLiteral("UNIQUE") : QStringLiteral("DUP")};
  if (key.nocase) attributes << QStringLiteral("NOCASE");
  if (key.optional) attributes << QStringLiteral("OPT");
  if (key.primary) attributes << QStringLiteral("PRIMARY");
  if (key.autoNumber) attributes << QStringLiteral("AUTONUMBER");
  QString line = QStringLiteral("  %1 (%2) %3").arg(key.name, components.join(QStringLiteral(", ")), attributes.join(QLatin1Char(' ')));
  if (!key.description.isEmpty()) line += QStringLiteral(" description ") + quotedText(key.description);
  return line;
}

// A note when the file is of an older layout: it is read as it is (blanks for what it lacks);
// the program converts it when it opens it.
void noteConversion(const TableFileIdentity& id) {
  if (id.storedVersion >= 0 && id.storedVersion < id.decl->version)
    std::fprintf(stderr,
                 "lexo-table: note: %s is stored under layout version %d; read as version %d without converting it\n",
                 id.path.toUtf8().constData(), id.storedVersion, id.decl->version);
}

// Why the table layer failed, from the message it showed.
QString lastReason() {
  const auto& shown = GlobalErrors().history();
  return shown.empty() ? QString() : shown.back().text;
}

void printRecord(const tables::Record& record, QTextStream& out) {
  const TableDecl& decl = record.decl();
  auto valueOf = [&](int slot, bool text) { return text ? quotedText(record.slotText(slot)) : record.slotText(slot); };
  for (const FieldDecl& f : decl.fields) {
    const bool text = f.type.isText();
    if (f.dim == 1) {
      out << f.name << " = " << valueOf(f.firstSlot, text) << '\n';
      continue;
    }
    for (int i = 1; i <= f.dim; ++i) out << f.name << '[' << i << "] = " << valueOf(f.firstSlot + i - 1, text) << '\n';
  }
  for (const auto& m : decl.memos) out << m.name << " = " << valueOf(m.slot, true) << '\n';
}

}  // namespace

QString quotedText(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('"');
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '"': out += QLatin1String("\\\""); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '\t': out += QLatin1String("\\t"); break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
          out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += QLatin1Char('"');
  return out;
}

int identify(const QString& file, TableFileIdentity& identity, QString* error) {
  const QFileInfo info(file);
  identity = TableFileIdentity{};
  identity.path = info.absoluteFilePath();
  if (!info.exists()) return failWith(error, ExitFileError, QStringLiteral("%1: no such file").arg(identity.path));
  if (info.isDir()) return failWith(error, ExitFileError, QStringLiteral("%1: is a folder, not a table file").arg(identity.path));
  QFile f(identity.path);
  if (!f.open(QIODevice::ReadOnly)) return failWith(error, ExitFileError, QStringLiteral("%1: %2").arg(identity.path, f.errorString()));
  const QByteArray head = f.read(64);
  f.close();

  QString errorText;
  QString label;
  int version = -1;
  identity.sealed = tables::crypto::looksSealed(head);
  if (identity.sealed) {
    // Only the student register is sealed; its own declaration reads it.
    identity.label = QStringLiteral("RegistrationNeu");
    identity.decl = dictionary::declOf(identity.label);
    if (!identity.decl)
      return failWith(error, ExitUnknownLabel, QStringLiteral("%1: sealed, but %2 has no declaration").arg(identity.path, identity.label));
    if (!readSealedMeta(*identity.decl, identity.path, label, version, errorText))
      return failWith(error, ExitFileError, QStringLiteral("%1: the sealed register cannot be read: %2").arg(identity.path, errorText));
    if (!label.isEmpty() && label.compare(identity.label, Qt::CaseInsensitive) != 0)
      return failWith(error, ExitFileError,
                      QStringLiteral("%1: sealed, but it names table %2 instead of %3").arg(identity.path, label, identity.label));
    identity.storedVersion = version;
    return ExitOk;
  }

  if (!readPlainMeta(identity.path, label, version, errorText))
    return failWith(error, ExitFileError, QStringLiteral("%1: %2").arg(identity.path, errorText));
  identity.label = label;
  identity.storedVersion = version;
  identity.decl = dictionary::declOf(label);
  if (!identity.decl) identity.decl = translaterDeclOf(label);
  if (!identity.decl)
    return failWith(error, ExitUnknownLabel, QStringLiteral("%1: table %2 has no declaration here").arg(identity.path, label));
  identity.label = identity.decl->label;
  return ExitOk;
}

int printInfo(const QString& file, QTextStream& out, QString* error) {
  TableFileIdentity id;
  if (const int code = identify(file, id, error); code != ExitOk) return code;
  return withTable(id, error, [&](FileManager& access) {
    const std::int64_t records = access.records();
    if (!access.isPhysicallyOpen())
      return failWith(error, ExitFileError, QStringLiteral("%1: the table layer could not open it: %2").arg(id.path, lastReason()));
    noteConversion(id);
    const TableDecl& decl = *id.decl;
    out << "File:             " << id.path << '\n'
        << "Label:            " << decl.label << '\n'
        << "Prefix:           " << decl.prefix << '\n'
        << "Sealed:           " << (id.sealed ? "yes" : "no") << '\n'
        << "Version in file:  " << versionText(id.storedVersion) << '\n'
        << "Declared version: " << decl.version << '\n'
        << "Keys:             " << decl.keys.size() << '\n';
    for (const KeyDecl& key : decl.keys) out << keyLine(key) << '\n';
    out << "Fields:           " << decl.fields.size() << '\n'
        << "Memos:            " << decl.memos.size() << '\n'
        << "Record size:      " << decl.recordSize() << " bytes\n"
        << "Records:          " << records << '\n';
    return int(ExitOk);
  });
}

int printDump(const QString& file, QTextStream& out, QString* error) {
  TableFileIdentity id;
  if (const int code = identify(file, id, error); code != ExitOk) return code;
  return withTable(id, error, [&](FileManager& access) {
    noteConversion(id);
    access.setOrder(nullptr);
    std::int64_t count = 0;
    for (;;) {
      const Status s = access.next();
      if (s == Status::EndOfFile) break;
      if (s != Status::Ok)
        return failWith(error, ExitFileError,
                        QStringLiteral("%1: record %2 could not be read: %3").arg(id.path).arg(count + 1).arg(lastReason()));
      if (count > 0) out << '\n';
      ++count;
      out << "# record " << count << " (row " << access.currentRow() << ")\n";
      printRecord(access.buffer(), out);
    }
    return int(ExitOk);
  });
}

}  // namespace lexo::inspect
