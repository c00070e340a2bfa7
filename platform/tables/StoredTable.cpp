/*
 * Keeps one declared table in a SQLite database: its records, an index per key and a small meta
 * table with label and layout version. open() settles who may write, identifies the file before it
 * puts a table into it, then creates or upgrades the schema and sees to the indexes. The row
 * methods work with the columns and statement texts that upgrade() leaves ready. A sealed table
 * lives in a memory database loaded from an encrypted file, so its changes reach the disk through
 * persistIfNeeded() and not through COMMIT. Cached statements are dropped before such an image is
 * replaced, and generation_ goes up after row writes, rollbacks and reloads.
 */
#include "StoredTable.h"

#include "Crypto.h"
#include "LockWait.h"
#include "platform/text/Text.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <sqlite3.h>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <unistd.h>

namespace lexo::tables {

// In milliseconds. A connection takes the smaller of this and LockSliceMs as its own busy timeout,
// so a setting below 100 shortens the single call too.
int StoredTable::lockWaitMs = 10000;
// Called when the new sealed bytes are written beside the target but have not replaced it yet.
std::function<void()> StoredTable::beforeSealedReplace;
// Told of a statement text when it is newly prepared; a statement found in the cache is not
// reported again.
void (*StoredTable::statementObserver)(sqlite3*, const char*) = nullptr;

namespace {
constexpr const char* MetaTable = "lexo_meta";

// Puts the name between quotes as it stands. A double quote inside would end the identifier early,
// so names must not contain one.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// A name from a statement's column, in lower case as QString::toLower() gives it; plain ASCII
// names (every name this program makes) are lowered on the bytes.
QString lowerName(sqlite3_stmt* stmt, int column) {
  // The text is asked for before the length, since the first call may convert the value and the
  // length has to be that of the converted text.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  QString name(size, Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(name.data());
  for (int i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // One byte beyond ASCII discards what was lowered so far, because Qt's lowering has to see
    // whole characters and may change the length.
    if (c >= 0x80) return QString::fromUtf8(bytes, size).toLower();
    to[i] = char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return name;
}

// A key named "A:BY NO" gets the index key_A_BY_NO. Keys of one table must therefore differ in
// letters or digits, or they would claim the same index.
QString indexName(const KeyDecl& key) {
  QString n = key.name;
  for (QChar& c : n)
    if (!c.isLetterOrNumber()) c = QLatin1Char('_');
  return QStringLiteral("key_") + n;
}

bool isTextSlot(const TableDecl& decl, int slot) {
  const FieldDecl* f = decl.fieldOfSlot(slot);
  return !f || f->type.isText();
}

// NOT NULL together with a default is what lets ALTER TABLE add the column to a table that already
// has rows; the old rows then read as blank or zero.
QString columnType(const TableDecl& decl, int slot) {
  const FieldDecl* f = decl.fieldOfSlot(slot);
  if (!f || f->type.isText()) return QStringLiteral("TEXT NOT NULL DEFAULT ''");
  if (f->type.isReal()) return QStringLiteral("REAL NOT NULL DEFAULT 0");
  return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
}

QString defaultLiteral(const TableDecl& decl, int slot) {
  return isTextSlot(decl, slot) ? QStringLiteral("''") : QStringLiteral("0");
}

// Lets upgrade() fill a shadow column in SQL. The result has to be the same bytes encodeKeyUtf8()
// binds, or rows filled here and keys looked up later would not meet in the index. NULL counts as
// an empty text.
void sqlFold(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const QByteArray out = text::folded(QString::fromUtf8(t ? t : "")).toUtf8();
  // SQLITE_TRANSIENT makes SQLite take a copy, since out ends with this function.
  sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The counterpart of sqlFold() for keys that keep case: it serves text columns whose trailing
// blanks are still stored.
void sqlClip(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const QByteArray out = text::clipped(QString::fromUtf8(t ? t : "")).toUtf8();
  sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The bytes QString::toUtf8() gives, written into out's own storage so that a buffer used for
// every record allocates only while it grows.  A lone surrogate half is left to Qt's encoder,
// which decides its replacement.
void encodeUtf8(const QString& s, QByteArray& out) {
  const auto* from = reinterpret_cast<const char16_t*>(s.constData());
  const char16_t* const end = from + s.size();
  out.resize(s.size());  // room for ASCII; widened at the first other character
  auto* begin = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* to = begin;
#if defined(__SSE2__)
  // The mask covers the bits that are clear in an ASCII unit, so a masked unit is zero exactly
  // when it is below 0x80. A movemask of 0xFFFF says that all eight are.
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  while (end - from >= 8) {  // runs of ASCII, eight units at a time
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), _mm_setzero_si128())) != 0xFFFF) break;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(units, units));
    from += 8;
    to += 8;
  }
#endif
  while (from < end && *from < 0x80) *to++ = static_cast<unsigned char>(*from++);
  if (from == end) return;
  const qsizetype written = to - begin;
  // The resize may move the buffer, so both pointers are set anew from the count of bytes written.
  // With 10 units of which 4 are done, the room becomes 4 + 6 * 3 = 22 bytes.
  out.resize(written + (end - from) * 3);  // at most three bytes per UTF-16 unit
  begin = reinterpret_cast<unsigned char*>(out.data());
  to = begin + written;
  while (from < end) {
    const char16_t u = *from++;
    if (u < 0x80) {
      *to++ = static_cast<unsigned char>(u);
    } else if (u < 0x800) {
      *to++ = static_cast<unsigned char>(0xC0 | (u >> 6));
      *to++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    } else if (QChar::isSurrogate(u)) {
      if (!QChar::isHighSurrogate(u) || from == end || !QChar::isLowSurrogate(*from)) {
        out = s.toUtf8();
        return;
      }
      // A pair uses two units and gives four bytes, within the six reserved for it: D83D DE00 is
      // U+1F600 and becomes F0 9F 98 80.
      const char32_t c = QChar::surrogateToUcs4(u, *from++);
      *to++ = static_cast<unsigned char>(0xF0 | (c >> 18));
      *to++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      *to++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *to++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      *to++ = static_cast<unsigned char>(0xE0 | (u >> 12));
      *to++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      *to++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
  }
  out.resize(to - begin);
}

// The UTF-8 of a key text as its index holds it: clipped, and folded for a case-blind key.  Texts
// of ASCII and Latin-1 letters (whose folding is one to one) are folded on the way; others take
// the full folding.
void encodeKeyUtf8(const QString& s, bool fold, QByteArray& out) {
  if (!fold) {
    encodeUtf8(text::clipped(s), out);
    return;
  }
  const auto* from = reinterpret_cast<const char16_t*>(s.constData());
  qsizetype n = s.size();
  while (n > 0 && from[n - 1] == u' ') --n;
  out.resize(2 * n);  // a Latin-1 letter takes two bytes
  auto* const begin = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* to = begin;
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = from[i];
    if (c < 0x80) {
      *to++ = static_cast<unsigned char>(c >= u'A' && c <= u'Z' ? c + 0x20 : c);
      continue;
    }
    // Unicode case folding turns these into something this loop cannot write: sharp s becomes two
    // letters, the micro sign a Greek one. The bytes written so far are dropped, since
    // encodeUtf8() starts the buffer afresh.
    if (c >= 0x100 || c == 0xB5 || c == 0xDF) {  // beyond Latin-1, micro sign, sharp s
      encodeUtf8(text::folded(s), out);
      return;
    }
    // C0 to DE are capitals with their small letters 0x20 higher, except D7, the multiplication
    // sign: C9 becomes E9.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
    *to++ = static_cast<unsigned char>(0xC0 | (c >> 6));
    *to++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  out.resize(to - begin);
}

void decodeUtf8(sqlite3_stmt* stmt, int column, QString& to) {
  sqlite3_value* value = sqlite3_column_value(stmt, column);  // connections have no mutex to hold
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(value));
  decodeUtf8Text(t, t ? sqlite3_value_bytes(value) : 0, to);  // bytes after text: it may convert
}
}  // namespace

// What follows from a declaration alone, shared through decl.storedLayout by the tables made on
// it. The vectors are filled before the object is handed out and stay constant. The mutable
// members are filled later, under their once_flag, so tables asking at the same time get one
// build.
struct StoredTable::Derived {
  int slotCount = 0;
  size_t keyCount = 0;
  std::vector<SlotType> slotTypes;
  std::vector<char> textMask;
  std::vector<int> numericSlots;
  std::vector<int> textSlots, integerSlots, realSlots;
  std::vector<qsizetype> textLimits;
  std::vector<Shadow> shadows;
  // Made when first needed: most files are only read, and a file exactly as the declaration
  // creates it is never checked column by column.
  // The statements of a file that has every declared column: the reading one, the writing ones.
  mutable std::once_flag selectMade, writeMade, createMade, lowerMade;
  // rid comes first and the columns follow in slot order, so slot s is result column s + 1; the
  // reading methods count on that.
  mutable QString selectList;
  mutable QString insertSql;
  mutable QString updateSql;
  mutable QByteArray createRecords;  // the records table as a new file declares it
  mutable std::vector<QString> lowerColumns;  // by slot
  // Stands for the declaration's columns where a file has them all; never a column list (those
  // begin with "rid").
  QString columnsToken = QStringLiteral("*");
};

namespace {
QMutex derivedMutex;  // guards the layouts kept on the declarations

QString lowered(const QString& name) {
  QString out = name;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0x80) return name.toLower();
    if (u >= u'A' && u <= u'Z') c = QChar(char16_t(u + 32));
  }
  return out;
}

void appendQuoted(QString& to, const QString& name) {
  to += QLatin1Char('"');
  to += name;
  to += QLatin1Char('"');
}
}  // namespace

// A kept layout is reused while the slot and key counts still match the declaration, so a
// declaration has to be complete before the first table is made on it. When a new layout is built,
// tables with the old one keep it alive through their shared pointer.
std::shared_ptr<const StoredTable::Derived> StoredTable::derivedOf(const TableDecl& decl) {
  QMutexLocker lock(&derivedMutex);
  auto kept = std::static_pointer_cast<const Derived>(decl.storedLayout);
  if (kept && kept->slotCount == decl.slotCount() && kept->keyCount == decl.keys.size()) return kept;
  auto d = std::make_shared<Derived>();
  d->slotCount = decl.slotCount();
  d->keyCount = decl.keys.size();
  const size_t slotTotal = size_t(decl.slotCount());
  d->slotTypes.reserve(slotTotal);
  d->textMask.reserve(slotTotal);
  d->textLimits.reserve(slotTotal);
  for (int s = 0; s < decl.slotCount(); ++s) {
    const FieldDecl* f = decl.fieldOfSlot(s);
    d->slotTypes.push_back(!f || f->type.isText() ? SlotType::Text : f->type.isReal() ? SlotType::Real : SlotType::Integer);
    d->textMask.push_back(d->slotTypes.back() == SlotType::Text ? 1 : 0);
    if (d->slotTypes.back() != SlotType::Text) d->numericSlots.push_back(s);
    (d->slotTypes.back() == SlotType::Text ? d->textSlots : d->slotTypes.back() == SlotType::Real ? d->realSlots : d->integerSlots)
        .push_back(s);
    // A memo gets the largest limit there is, so readRow() and readSlots() leave its text uncut.
    d->textLimits.push_back(f && f->type.isText() ? f->type.capacity() : std::numeric_limits<qsizetype>::max());
  }
  // Shadow columns for the key components that cannot be compared as stored.
  for (const KeyDecl& key : decl.keys) {
    for (const KeyComponent& c : key.components) {
      const FieldDecl* f = decl.fieldOfSlot(c.slot);
      if (!f || !f->type.isText()) continue;
      // A case-blind key compares a folded copy of the text (f_), a case-keeping key on text other
      // than a STRING a clipped copy (c_), because trailing blanks would otherwise count in the
      // index. Keys that need the same copy of a field share one column.
      const bool fold = key.nocase;
      if (!fold && f->type.kind == FieldKind::String) continue;  // stored clipped already
      const QString column = (fold ? QStringLiteral("f_") : QStringLiteral("c_")) + decl.columnOf(c.slot);
      bool known = false;
      for (const Shadow& sh : d->shadows) known = known || sh.column == column;
      if (!known) d->shadows.push_back(Shadow{c.slot, fold, column});
    }
  }
  decl.storedLayout = d;
  return d;
}

namespace {
// Takes a SlotType cast to its number, so the cases have to follow the order of that enumeration.
// The texts have to agree with columnType(), which upgrade() uses when it adds such a column
// later.
QLatin1StringView columnTypeOf(std::uint8_t type) {
  switch (type) {
    case 1: return QLatin1StringView("REAL NOT NULL DEFAULT 0");
    case 2: return QLatin1StringView("INTEGER NOT NULL DEFAULT 0");
    default: return QLatin1StringView("TEXT NOT NULL DEFAULT ''");
  }
}
// AUTOINCREMENT keeps the rid of a deleted record from being given to a new one. A change to this
// text makes existing files fail isDeclaredCreate(); they are then examined column by column and
// keep their data.
constexpr QLatin1StringView CreateHead("CREATE TABLE records(rid INTEGER PRIMARY KEY AUTOINCREMENT");
constexpr QLatin1StringView ShadowType("TEXT NOT NULL DEFAULT ''");
}  // namespace

const QString& StoredTable::columnsToken() const { return complete_ ? derived_->columnsToken : selectList_; }

const QString& StoredTable::declaredSelectList() const {
  std::call_once(derived_->selectMade, [this] {
    QString select = QStringLiteral("rid");
    select.reserve(qsizetype(decl_.slotCount()) * 16);
    for (int s = 0; s < decl_.slotCount(); ++s) {
      select += QLatin1Char(',');
      appendQuoted(select, decl_.columnOf(s));
    }
    derived_->selectList = select;
  });
  return derived_->selectList;
}

// The parameter order is an agreement with bindWrite(): the slots in order, then the shadow
// columns, then the rid for the update.
void StoredTable::makeWriteStatements() const {
  std::call_once(derived_->writeMade, [this] {
    QString insertColumns, marks, updateSets;
    const qsizetype count = qsizetype(decl_.slotCount()) + qsizetype(shadows_.size());
    insertColumns.reserve(count * 16);
    updateSets.reserve(count * 18);
    marks.reserve(count * 2);
    // Adds a column to all three lists in one step, so that names, marks and assignments cannot
    // get out of step. Columns A and B give "A","B" with ?,? and "A"=?,"B"=?.
    auto written = [&](const QString& column) {
      if (!insertColumns.isEmpty()) {
        insertColumns += QLatin1Char(',');
        marks += QLatin1Char(',');
        updateSets += QLatin1Char(',');
      }
      appendQuoted(insertColumns, column);
      marks += QLatin1Char('?');
      appendQuoted(updateSets, column);
      updateSets += QStringLiteral("=?");
    };
    for (int s = 0; s < decl_.slotCount(); ++s) written(decl_.columnOf(s));
    for (const Shadow& sh : shadows_) written(sh.column);
    derived_->insertSql = QStringLiteral("INSERT INTO records(%1) VALUES(%2)").arg(insertColumns, marks);
    derived_->updateSql = QStringLiteral("UPDATE records SET %1 WHERE rid=?").arg(updateSets);
  });
}

// SQLite keeps the text of a CREATE TABLE in sqlite_master, where isDeclaredCreate() looks for
// these same pieces in the same order. A change here has to be made there too, or new files would
// no longer be recognized.
const QByteArray& StoredTable::declaredCreate() const {
  std::call_once(derived_->createMade, [this] {
    QString create = CreateHead;
    create.reserve(qsizetype(decl_.slotCount() + int(shadows_.size())) * 40);
    auto column = [&](const QString& name, QLatin1StringView type) {
      create += QLatin1Char(',');
      appendQuoted(create, name);
      create += QLatin1Char(' ');
      create += type;
    };
    for (int s = 0; s < decl_.slotCount(); ++s) column(decl_.columnOf(s), columnTypeOf(std::uint8_t(slotType(s))));
    for (const Shadow& sh : shadows_) column(sh.column, ShadowType);
    create += QLatin1Char(')');
    derived_->createRecords = create.toUtf8();
  });
  return derived_->createRecords;
}

const QString& StoredTable::lowerColumn(int slot) const {
  std::call_once(derived_->lowerMade, [this] {
    derived_->lowerColumns.reserve(size_t(decl_.slotCount()));
    for (int s = 0; s < decl_.slotCount(); ++s) derived_->lowerColumns.push_back(lowered(decl_.columnOf(s)));
  });
  return derived_->lowerColumns[size_t(slot)];
}

// Whether a records table's CREATE text is, byte for byte, the one declaredCreate() makes: read
// on the stored bytes, without making the text.
bool StoredTable::isDeclaredCreate(const char* text, int size) const {
  // p moves over the text piece by piece as the helpers match, and the first difference ends the
  // comparison.
  const char* p = text;
  const char* const end = text + size;
  auto take = [&](QLatin1StringView s) {
    if (end - p < s.size() || std::memcmp(p, s.data(), size_t(s.size())) != 0) return false;
    p += s.size();
    return true;
  };
  auto takeName = [&](const QString& name) {
    if (p == end || *p != '"') return false;
    ++p;
    const char16_t* u = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
      if (u[i] >= 0x80) {  // a name beyond ASCII: compared as its UTF-8
        const QByteArray rest = QStringView(u + i, n - i).toUtf8();
        if (end - p < rest.size() || std::memcmp(p, rest.constData(), size_t(rest.size())) != 0) return false;
        p += rest.size();
        break;
      }
      if (p == end || static_cast<unsigned char>(*p) != u[i]) return false;
      ++p;
    }
    if (p == end || *p != '"') return false;
    ++p;
    return p != end && *p++ == ' ';
  };
  // A slot's column name as the declaration spells it, from its plain ASCII without making it.
  auto takeColumn = [&](int slot) {
    const std::string_view ascii = decl_.columnOfAscii(slot);
    // A null data pointer says that there is no ASCII form to compare with, and the comparison by
    // QString takes over.
    if (!ascii.data()) return takeName(decl_.columnOf(slot));
    const auto n = qsizetype(ascii.size());
    // Three bytes beyond the name: its two quotes and the blank before the type.
    if (end - p < n + 3 || *p != '"' || std::memcmp(p + 1, ascii.data(), size_t(n)) != 0 || p[n + 1] != '"' || p[n + 2] != ' ') return false;
    p += n + 3;
    return true;
  };
  if (!text || !take(CreateHead)) return false;
  for (int s = 0; s < decl_.slotCount(); ++s)
    if (!take(QLatin1StringView(",")) || !takeColumn(s) || !take(columnTypeOf(std::uint8_t(slotType(s))))) return false;
  for (const Shadow& sh : shadows_)
    if (!take(QLatin1StringView(",")) || !takeName(sh.column) || !take(ShadowType)) return false;
  // Nothing may follow the closing bracket. A column added by ALTER TABLE already fails at the
  // bracket, because a comma stands in its place.
  return take(QLatin1StringView(")")) && p == end;
}

StoredTable::StoredTable(const TableDecl& decl)
    : decl_(decl),
      derived_(derivedOf(decl)),
      shadows_(derived_->shadows),
      slotTypes_(derived_->slotTypes),
      textMask_(derived_->textMask),
      numericSlots_(derived_->numericSlots),
      textSlots_(derived_->textSlots),
      integerSlots_(derived_->integerSlots),
      realSlots_(derived_->realSlots),
      textLimits_(derived_->textLimits) {}

StoredTable::~StoredTable() { close(); }

// open() starts with this, so it has to work on a table without a connection too. The statements
// belong to the connection and are finalized before it closes. A transaction still open is rolled
// back by SQLite as the connection goes.
void StoredTable::close() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  transactionDepth_ = 0;
  writeLock_.reset();  // lets go of a write lock still held
  writeLockDepth_ = 0;
  transactionLocked_ = false;
  ++generation_;
}

// Has to be asked before close(), which drops the connection that holds the message; without one
// the text is empty.
QString StoredTable::lastError() const { return db_ ? reasonOf(lastErrorCode(), QString::fromUtf8(sqlite3_errmsg(db_))) : QString(); }
int StoredTable::lastErrorCode() const { return db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR; }

// May run several statements from one text. It stops at the first that fails and leaves a
// transaction begun in the text open, which is why callers send ROLLBACK themselves after an
// error.
int StoredTable::exec(const QString& sql) {
  return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// The statement stays in the cache and belongs to the table, so callers do not finalize it. It
// comes back in the state its last user left it in and has to be reset before binding. Null means
// that SQLite refused the text; lastErrorCode() has the reason.
sqlite3_stmt* StoredTable::prepare(const QString& sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v3(db_, text.constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    return nullptr;
  if (statementObserver) statementObserver(db_, text.constData());
  statements_.emplace(sql, stmt);
  return stmt;
}

// Once the connection is open, a failure goes through close(), so no half-opened table is left
// behind. Trouble with the indexes of an existing file alone does not fail the call: it is told
// through rebuildError, and the table stays open.
StoredTable::OpenResult StoredTable::open(const QString& localPath, bool forceReadOnly, QString& errorText,
                                          bool& rebuiltKeys, QString& rebuildError) {
  close();
  path_ = localPath;
  rebuiltKeys = false;
  // An owner password in the declaration is what makes a table sealed. path_ then names the
  // encrypted file, not a SQLite database.
  sealed_ = !decl_.ownerPassword.isEmpty();
  const QFileInfo info(localPath);
  const bool exists = info.exists();
  if (info.isDir()) {
    errorText = QStringLiteral("it is a folder, not a table file");
    return OpenResult::OpenFailed;
  }
  bool created = false;
  if (!exists) {
    if (!QDir().mkpath(info.absolutePath())) {
      errorText = QStringLiteral("the folder %1 could not be made").arg(info.absolutePath());
      return OpenResult::CreateFailed;
    }
    created = true;
  }
  // access() asks for the real user and faccessat() with AT_EACCESS for the effective one; the
  // file counts as writable when both may write.
  readOnly_ = exists && (forceReadOnly || ::access(QFile::encodeName(localPath).constData(), W_OK) != 0 ||
                         ::faccessat(AT_FDCWD, QFile::encodeName(localPath).constData(), W_OK, AT_EACCESS) != 0);
  bool fallback = readOnly_;

  if (sealed_) {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      errorText = lastError();
      close();
      return OpenResult::OpenFailed;
    }
    // A sealed file that does not exist yet leaves the memory database empty. identify() reports
    // that as Empty, and createSchema() fills it and writes the file.
    if (exists) {
      bool wrongPassword = false;
      if (!loadSealed(errorText, wrongPassword)) {
        close();
        return wrongPassword ? OpenResult::WrongPassword : OpenResult::OpenFailed;
      }
    }
  } else {
    if (created) {
      // SQLite would make the file 0644 whatever the umask; made here first, it gets what the
      // umask gives, as any other file does (learners sharing a group write each other's tables),
      // and SQLite's journal copies its mode.  An empty file is an empty database.
      const int fd = ::open(QFile::encodeName(localPath).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
      if (fd >= 0) ::close(fd);
    }
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one
    // connection at the same time.
    const int flags = (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(QFile::encodeName(localPath).constData(), &db_, flags, nullptr);
    // Even a failed open hands back a connection that has to be closed, so close() comes before
    // the second try.
    if (rc != SQLITE_OK && !readOnly_) {
      // The folder or file refused writing: read what is there.
      close();
      path_ = localPath;
      readOnly_ = true;
      fallback = true;
      rc = sqlite3_open_v2(QFile::encodeName(localPath).constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
      errorText = db_ ? lastError() : QStringLiteral("the file could not be opened");
      close();
      return created ? OpenResult::CreateFailed : OpenResult::OpenFailed;
    }
    // A file this process may not write is opened read-only by SQLite without an error.
    if (!readOnly_ && sqlite3_db_readonly(db_, "main") == 1) {
      readOnly_ = true;
      fallback = true;
    }
    // Each call waits a moment only; the manager waits on between calls, with windows painted.
    sqlite3_busy_timeout(db_, std::min(lockWaitMs, LockSliceMs));
  }
  // Both functions have to exist before upgrade(), whose UPDATE statements fill shadow columns
  // with them.
  sqlite3_create_function(db_, "lexo_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlFold, nullptr, nullptr);
  sqlite3_create_function(db_, "lexo_clip", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqlClip, nullptr, nullptr);

  // Is this one of our table files, and of this table?  Only a file that holds nothing yet is
  // given the table; anything else that is not ours is refused before a byte of it is written.
  const Identity identity = identify(db_, decl_.label);
  if (identity.verdict == Verdict::Unreadable) {
    errorText = identity.reason;
    // The low byte is the primary code, which the extended busy codes share. Busy gets a result of
    // its own, so the caller can tell a locked file from an unusable one.
    const bool busy = (identity.errorCode & 0xff) == SQLITE_BUSY;
    close();
    return busy ? OpenResult::Busy : OpenResult::OpenFailed;
  }
  const bool hasRecords = identity.verdict != Verdict::Empty;
  if (identity.verdict == Verdict::Foreign || identity.verdict == Verdict::OtherTable) {
    errorText = identity.reason;
    close();
    return OpenResult::NotOurs;
  }
  if (hasRecords && !readableVersion(identity, errorText)) {
    close();
    return OpenResult::NotOurs;
  }
  if (!hasRecords) {
    if (readOnly_ || !createSchema(errorText)) {
      // createSchema() sets the text when it fails, so an empty one means that it was not tried
      // because the file is read-only.
      if (errorText.isEmpty()) errorText = QStringLiteral("the file holds no table and cannot be written");
      close();
      return created ? OpenResult::CreateFailed : OpenResult::OpenFailed;
    }
  } else if (!upgrade(errorText, &identity)) {
    const bool busy = (lastErrorCode() & 0xff) == SQLITE_BUSY;
    close();
    return busy ? OpenResult::Busy : OpenResult::OpenFailed;
  }
  if (!readOnly_ && hasRecords) {
    // The index list from identify() is used as long as schemaRead_ says that upgrade() changed
    // nothing; otherwise the file is asked again.
    if (!ensureIndexes(true, rebuiltKeys, rebuildError, schemaRead_ ? &identity : nullptr) && rebuildError.isEmpty())
      rebuildError = lastError();
  }
  return fallback ? OpenResult::ReadOnlyFallback : OpenResult::Ok;
}

QString StoredTable::reasonOf(int code, const QString& sqliteText) {
  // The storage engine's own words name its tables, columns and constraints ("UNIQUE constraint
  // failed: records.f3"): they go to the log, the learner reads what happened to the file.
  if (!sqliteText.isEmpty()) qWarning().noquote() << "table file error" << code << ":" << sqliteText;
  // An extended code, compared whole before the low byte is taken: in the switch below it would
  // read as an ordinary read-only file.
  if (code == SQLITE_READONLY_ROLLBACK)
    return QStringLiteral("a write was interrupted, and the file cannot be written to roll it back");
  switch (code & 0xff) {
    case SQLITE_NOTADB: return QStringLiteral("it is not a table file of the programs");
    case SQLITE_CORRUPT: return QStringLiteral("the file is damaged");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("the file is locked by another user");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR: return QStringLiteral("the file cannot be read");
    case SQLITE_READONLY: return QStringLiteral("the file may only be read");
    case SQLITE_FULL: return QStringLiteral("the disk is full");
    case SQLITE_NOMEM: return QStringLiteral("out of memory");
    case SQLITE_CONSTRAINT: return QStringLiteral("the record breaks a rule of the file (a key it must not repeat, or a value it must have)");
    default: return QStringLiteral("the file could not be used (error %1)").arg(code);
  }
}

// Judges a file without writing to it. No table at all means Empty; a missing records or meta
// table, label or version means Foreign; another label means OtherTable; an SQLite error means
// Unreadable. The CREATE texts gathered on the way serve upgrade() and ensureIndexes(), which then
// need no query of their own.
StoredTable::Identity StoredTable::identify(sqlite3* db, const QString& expectedLabel) {
  // Both queries in one read transaction: the file is locked and looked at once.
  struct ReadTogether {
    // Ends the read transaction on whichever return is taken. One that was open before the call is
    // left alone, because on is false then.
    sqlite3* db;
    bool on;
    ~ReadTogether() {
      if (on && !sqlite3_get_autocommit(db) && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  } together{db, sqlite3_get_autocommit(db) != 0 && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK};
  Identity id;
  auto unreadable = [&] {
    id.verdict = Verdict::Unreadable;
    id.errorCode = sqlite3_extended_errcode(db);
    id.reason = reasonOf(id.errorCode, QString::fromUtf8(sqlite3_errmsg(db)));
    return id;
  };
  bool hasRecords = false;
  bool hasMeta = false;
  int tables = 0;
  sqlite3_stmt* stmt = nullptr;
  // The whole schema in one pass: the tables say whose file it is, the records table and the
  // indexes are what opening the file checks next.
  if (sqlite3_prepare_v2(db, "SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','index')", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return unreadable();
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    if (type && std::strcmp(type, "index") == 0) {
      // An index that SQLite made itself for a constraint has no SQL text and is kept with an
      // empty one.
      id.indexes.emplace_back(QString::fromUtf8(name ? name : ""), QString::fromUtf8(sql ? sql : ""));
      continue;
    }
    const QLatin1String n(name ? name : "");
    if (n == QLatin1String("records")) id.recordsSql = QByteArray(sql ? sql : "", sql ? sqlite3_column_bytes(stmt, 2) : 0);
    // sqlite_sequence, which AUTOINCREMENT brings with it, is such a table and says nothing about
    // whose file it is.
    if (n.startsWith(QLatin1String("sqlite_"))) continue;  // the engine's own
    ++tables;
    hasRecords = hasRecords || n == QLatin1String("records");
    hasMeta = hasMeta || n == QLatin1String(MetaTable);
  }
  sqlite3_finalize(stmt);
  // The loop also ends on an error or a lock. Anything but SQLITE_DONE means that the list may be
  // incomplete and must not be judged.
  if (rc != SQLITE_DONE) return unreadable();
  if (tables == 0) {
    id.verdict = Verdict::Empty;
    return id;
  }
  if (!hasRecords || !hasMeta) {
    id.verdict = Verdict::Foreign;
    id.reason = QStringLiteral("it is a database of another program, not a table file of the programs");
    return id;
  }
  bool haveVersion = false;
  if (sqlite3_prepare_v2(db, "SELECT name, value FROM lexo_meta WHERE name IN ('label','version')", -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return unreadable();
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    if (QLatin1String(name ? name : "") == QLatin1String("label")) id.label = QString::fromUtf8(value ? value : "");
    if (QLatin1String(name ? name : "") == QLatin1String("version")) {
      bool ok = false;
      id.version = QString::fromUtf8(value ? value : "").trimmed().toInt(&ok);
      // toInt() gives 0 for a text that is no number, so ok is what separates that from a real
      // version 0.
      haveVersion = ok && id.version >= 0;
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return unreadable();
  if (id.label.trimmed().isEmpty() || !haveVersion) {
    id.verdict = Verdict::Foreign;
    id.reason = id.label.trimmed().isEmpty() ? QStringLiteral("it is not a table file of the programs (it names no table)")
                                             : QStringLiteral("it is not a table file of the programs (it names no layout version)");
    return id;
  }
  // Labels compare without regard to case, and an empty expected label accepts any table.
  if (!expectedLabel.isEmpty() && id.label.compare(expectedLabel, Qt::CaseInsensitive) != 0) {
    id.verdict = Verdict::OtherTable;
    id.reason = QStringLiteral("it holds the table %1, not %2").arg(id.label, expectedLabel);
    return id;
  }
  id.verdict = Verdict::Ours;
  return id;
}

// An older layout is converted (or, read-only, read with blanks for what it lacks).  A newer one
// is read only when it has every column this layout reads: newer layouts only add columns, and a
// file that lacks one of ours would be given columns under someone else's meaning.
bool StoredTable::readableVersion(const Identity& identity, QString& errorText) {
  if (identity.version <= decl_.version) return true;
  QSet<QString> columns;
  sqlite3_stmt* stmt = nullptr;
  // If this query fails, the set stays empty and the file is refused at the first column looked
  // for.
  sqlite3_prepare_v2(db_, "PRAGMA table_info(records)", -1, &stmt, nullptr);
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
    columns.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toLower());
  sqlite3_finalize(stmt);
  for (int s = 0; s < decl_.slotCount(); ++s) {
    if (columns.contains(decl_.columnOf(s).toLower())) continue;
    errorText = QStringLiteral("it was written in layout version %1 of %2, which this program (version %3) cannot read")
                    .arg(identity.version)
                    .arg(decl_.label)
                    .arg(decl_.version);
    return false;
  }
  return true;
}

// Tables, meta rows and indexes are made in one transaction, so the file gets the whole schema or
// nothing.
bool StoredTable::createSchema(QString& errorText) {
  QString sql = QStringLiteral("BEGIN IMMEDIATE;") + QString::fromUtf8(declaredCreate()) + QLatin1Char(';');
  sql += QStringLiteral("CREATE TABLE %1(name TEXT PRIMARY KEY, value TEXT);").arg(QLatin1String(MetaTable));
  // A quote in the label is doubled, as SQL wants it inside a literal: O'N becomes 'O''N'.
  sql += QStringLiteral("INSERT INTO %1 VALUES('label',%2),('version','%3');")
             .arg(QLatin1String(MetaTable), QLatin1Char('\'') + QString(decl_.label).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''))
             .arg(decl_.version);
  for (const KeyDecl& key : decl_.keys) sql += indexSql(key) + QLatin1Char(';');
  sql += QStringLiteral("COMMIT;");
  if (exec(sql) != SQLITE_OK) {
    errorText = lastError();
    exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  // The schema is already complete here, so nothing is converted; the call is needed for the
  // statements and writeSlots_ it sets up.
  if (!upgrade(errorText)) return false;
  return persistIfNeeded(errorText);
}

// Brings the file's columns up to the declaration, then makes the statement texts for the columns
// it really has. known is what identify() has just read; without it the same facts are queried
// here. A read-only file is not converted, and its missing columns become literals in the select
// list.
bool StoredTable::upgrade(QString& errorText, const Identity* known) {
  existing_.clear();
  allColumns_ = false;
  schemaRead_ = known != nullptr;
  {
    // A file whose records table is still exactly as this declaration creates it has exactly its
    // columns; any other (converted, older, newer, another program's) is asked column by column.
    sqlite3_stmt* stmt = nullptr;
    if (known) {
      allColumns_ = !known->recordsSql.isNull() && isDeclaredCreate(known->recordsSql.constData(), int(known->recordsSql.size()));
    } else {
      if (sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_master WHERE type='table' AND name='records'", -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        allColumns_ = isDeclaredCreate(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
      sqlite3_finalize(stmt);
    }
    if (!allColumns_) {
      stmt = nullptr;
      sqlite3_prepare_v2(db_, "PRAGMA table_info(records)", -1, &stmt, nullptr);
      while (stmt && sqlite3_step(stmt) == SQLITE_ROW) existing_.insert(lowerName(stmt, 1));
      sqlite3_finalize(stmt);
    }
  }
  // A version that cannot be read stays -1, older than any declared version from 0 up, and so
  // leads to an upgrade.
  int storedVersion = known ? known->version : -1;
  if (!known) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM lexo_meta WHERE name='version'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      storedVersion = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  QStringList missing;
  std::vector<const Shadow*> missingShadows;
  if (!allColumns_) {
    for (int s = 0; s < decl_.slotCount(); ++s)
      if (!hasColumn(s)) missing << quoted(decl_.columnOf(s)) + QLatin1Char(' ') + columnType(decl_, s);
    for (const Shadow& sh : shadows_)
      if (!existing_.contains(sh.column.toLower())) missingShadows.push_back(&sh);
  }

  const bool needsWork = !missing.isEmpty() || !missingShadows.empty() || storedVersion < decl_.version;
  if (needsWork && !readOnly_) {
    schemaRead_ = false;  // what identify() read is out of date from here on
    // One transaction: a converted file either has every new column or none, and keeps every
    // stored value either way.
    QString sql = QStringLiteral("BEGIN IMMEDIATE;");
    for (const QString& m : missing) sql += QStringLiteral("ALTER TABLE records ADD COLUMN %1;").arg(m);
    // The column is added empty and filled from the stored text at once, so that the index made
    // below sees the true key values of old records.
    for (const Shadow* sh : missingShadows) {
      sql += QStringLiteral("ALTER TABLE records ADD COLUMN %1 TEXT NOT NULL DEFAULT '';").arg(quoted(sh->column));
      const QString source = quoted(decl_.columnOf(sh->slot));
      sql += QStringLiteral("UPDATE records SET %1 = %2(%3);").arg(quoted(sh->column), sh->fold ? QStringLiteral("lexo_fold") : QStringLiteral("lexo_clip"), source);
    }
    sql += QStringLiteral("CREATE TABLE IF NOT EXISTS %1(name TEXT PRIMARY KEY, value TEXT);").arg(QLatin1String(MetaTable));
    // Keeps the higher number. A file of version 5 that lacked a shadow column of a version 3
    // program stays marked as 5.
    sql += QStringLiteral("INSERT OR REPLACE INTO %1 VALUES('version','%2');").arg(QLatin1String(MetaTable)).arg(std::max(storedVersion, decl_.version));
    sql += QStringLiteral("INSERT OR IGNORE INTO %1 VALUES('label','%2');").arg(QLatin1String(MetaTable), QString(decl_.label).replace(QLatin1Char('\''), QStringLiteral("''")));
    if (exec(sql) != SQLITE_OK) {
      errorText = lastError();
      exec(QStringLiteral("ROLLBACK"));
      return false;
    }
    bool rebuilt = false;
    QString indexError;
    // Runs inside the transaction begun above: ensureIndexes() sees autocommit off and neither
    // begins nor commits, so an index that fails takes the new columns back with it.
    if (!ensureIndexes(false, rebuilt, indexError)) {
      errorText = indexError.isEmpty() ? lastError() : indexError;
      exec(QStringLiteral("ROLLBACK"));
      return false;
    }
    if (exec(QStringLiteral("COMMIT")) != SQLITE_OK) {
      errorText = lastError();
      exec(QStringLiteral("ROLLBACK"));
      return false;
    }
    if (!persistIfNeeded(errorText)) return false;
    // The part between the first two quotes is the name: from "F3" INTEGER and so on comes f3. The
    // new columns have to be in existing_ before completeness is judged below.
    for (const QString& m : missing) existing_.insert(m.section(QLatin1Char('"'), 1, 1).toLower());
    for (const Shadow* sh : missingShadows) existing_.insert(sh->column.toLower());
  }

  // Statements for the columns this file has: a file of a newer layout keeps the columns this
  // program does not know, and a read-only file of an older one reads blanks for the new ones.
  writeSlots_.clear();
  partialUpdateSql_.clear();
  selectList_.clear();
  insertSql_.clear();
  updateSql_.clear();
  complete_ = true;
  for (int s = 0; s < decl_.slotCount() && complete_ && !allColumns_; ++s) complete_ = hasColumn(s);
  if (complete_) {  // the usual file: the statements made once for the declaration
    for (int s = 0; s < decl_.slotCount(); ++s) writeSlots_.push_back(s);
    return true;
  }
  QStringList select{QStringLiteral("rid")};
  QStringList insertColumns;
  QStringList updateSets;
  for (int s = 0; s < decl_.slotCount(); ++s) {
    const QString column = decl_.columnOf(s);
    if (hasColumn(s)) {
      select << quoted(column);
      insertColumns << quoted(column);
      updateSets << quoted(column) + QStringLiteral("=?");
      // Filled in ascending order, which the binary search in updateSlots() relies on.
      writeSlots_.push_back(s);
    } else {
      // A literal in place of the missing column keeps slot s at result column s + 1, so the
      // reading methods need no special case.
      select << defaultLiteral(decl_, s);
    }
  }
  // The shadow columns come after the slots, the order in which bindColumns() binds them.
  for (const Shadow& sh : shadows_) {
    insertColumns << quoted(sh.column);
    updateSets << quoted(sh.column) + QStringLiteral("=?");
  }
  selectList_ = select.join(QLatin1Char(','));
  QStringList marks;
  for (qsizetype i = 0; i < insertColumns.size(); ++i) marks << QStringLiteral("?");
  insertSql_ = QStringLiteral("INSERT INTO records(%1) VALUES(%2)").arg(insertColumns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
  updateSql_ = QStringLiteral("UPDATE records SET %1 WHERE rid=?").arg(updateSets.join(QLatin1Char(',')));
  return true;
}

// Names the column a key compares by. The choice has to agree with derivedOf(), which decides what
// shadow columns exist, and with bindKeyValue(), which has to bind the same form of the text.
QString StoredTable::keyExpression(const KeyDecl& key, const KeyComponent& c) const {
  const FieldDecl* f = decl_.fieldOfSlot(c.slot);
  const QString column = decl_.columnOf(c.slot);
  if (f && f->type.isText() && key.nocase) return quoted(QStringLiteral("f_") + column);
  if (f && f->type.isText() && f->type.kind != FieldKind::String) return quoted(QStringLiteral("c_") + column);
  return quoted(column);
}

// The result is also what ensureIndexes() compares with the stored text, character by character.
// Any change to its spelling makes existing files build their indexes anew the next time they are
// opened for writing.
QString StoredTable::indexSql(const KeyDecl& key) const {
  QStringList parts;
  for (const KeyComponent& c : key.components) {
    parts << keyExpression(key, c) + (c.descending ? QStringLiteral(" DESC") : QString());
  }
  QString sql = QStringLiteral("CREATE %1INDEX %2 ON records(%3)")
                    .arg(key.unique ? QStringLiteral("UNIQUE ") : QString(), quoted(indexName(key)), parts.join(QLatin1Char(',')));
  const QString opt = optCondition(key);
  if (!opt.isEmpty()) sql += QStringLiteral(" WHERE ") + opt;
  return sql;
}

// An optional key leaves out records whose components are all blank. For a text A and a number B
// of a case-blind key this gives NOT ("f_A"='' AND "B"=0); a record with one of them filled is
// still indexed.
QString StoredTable::optCondition(const KeyDecl& key) const {
  if (!key.optional) return {};
  QStringList blank;
  for (const KeyComponent& c : key.components) {
    const FieldDecl* f = decl_.fieldOfSlot(c.slot);
    blank << keyExpression(key, c) + (f && f->type.isText() ? QStringLiteral("=''") : QStringLiteral("=0"));
  }
  return QStringLiteral("NOT (%1)").arg(blank.join(QStringLiteral(" AND ")));
}

bool StoredTable::ensureIndexes(bool reportMissing, bool& rebuilt, QString& errorText, const Identity* known) {
  std::map<QString, QString> present;
  if (known) {
    for (const auto& [name, sql] : known->indexes) present[name] = sql;
  } else {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT name, sql FROM sqlite_master WHERE type='index'", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
      present[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))] = QString::fromUtf8(sql ? sql : "");
    }
    sqlite3_finalize(stmt);
  }
  QString sql;
  for (const KeyDecl& key : decl_.keys) {
    const QString name = indexName(key);
    const QString wanted = indexSql(key);
    auto it = present.find(name);
    // An index with the right name but another text is dropped and made again. Indexes that the
    // declaration does not name are left alone.
    if (it != present.end() && it->second == wanted) continue;
    if (it != present.end()) sql += QStringLiteral("DROP INDEX %1;").arg(quoted(name));
    sql += wanted + QLatin1Char(';');
  }
  if (sql.isEmpty()) return true;
  // Work found on opening a file is reported as a rebuild, work that belongs to an upgrade is not.
  rebuilt = reportMissing;
  // inTransaction() knows the transactions of begin(); autocommit also shows the one upgrade()
  // opens in plain SQL.
  const bool own = !inTransaction() && sqlite3_get_autocommit(db_);
  if (own) sql = QStringLiteral("BEGIN IMMEDIATE;") + sql + QStringLiteral("COMMIT;");
  if (exec(sql) != SQLITE_OK) {
    errorText = lastError();
    if (own) exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  return own ? persistIfNeeded(errorText) : true;
}

// REINDEX builds the indexes again from the stored records and fails when a unique one meets a
// repeated key.
bool StoredTable::rebuildKeys(QString& errorText) {
  if (exec(QStringLiteral("REINDEX")) != SQLITE_OK) {
    errorText = lastError();
    return false;
  }
  return persistIfNeeded(errorText);
}

void StoredTable::bindSlot(sqlite3_stmt* stmt, int index, const Record& r, int slot) const {
  const Slot& v = r.slot(slot);
  switch (slotType(slot)) {
    case SlotType::Text: {
      const QByteArray utf8 = v.text.toUtf8();
      // The bytes end with this block, so SQLite has to copy them. bindColumns() avoids the copy
      // by keeping its bytes in writeTexts_.
      sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
      break;
    }
    case SlotType::Real: sqlite3_bind_double(stmt, index, v.real); break;
    case SlotType::Integer: sqlite3_bind_int64(stmt, index, v.integer); break;
  }
}

// Binds every written column and the shadow columns of a whole-record write, in statement
// order; returns the next parameter index.
int StoredTable::bindWrite(sqlite3_stmt* stmt, const Record& r) { return bindColumns(stmt, r, writeSlots_, nullptr); }

// Binds the given slots, then the given shadow columns (all of them when shadows is null), from
// parameter 1 on; returns the next parameter index.
int StoredTable::bindColumns(sqlite3_stmt* stmt, const Record& r, const std::vector<int>& columnSlots,
                             const std::vector<const Shadow*>* shadows) {
  const size_t shadowCount = shadows ? shadows->size() : shadows_.size();
  // SQLITE_STATIC lets SQLite read the bytes when the statement steps, so the texts of one write
  // need a buffer each; a shared one would be overwritten by the next text. The buffers keep their
  // storage for the next record.
  if (writeTexts_.size() < columnSlots.size() + shadowCount) writeTexts_.resize(columnSlots.size() + shadowCount);
  int i = 1;
  size_t t = 0;
  for (int s : columnSlots) {
    const Slot& v = r.slot(s);
    switch (slotType(s)) {
      case SlotType::Text: {
        QByteArray& utf8 = writeTexts_[t++];
        encodeUtf8(v.text, utf8);
        sqlite3_bind_text(stmt, i, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        break;
      }
      case SlotType::Real: sqlite3_bind_double(stmt, i, v.real); break;
      case SlotType::Integer: sqlite3_bind_int64(stmt, i, v.integer); break;
    }
    ++i;
  }
  for (size_t k = 0; k < shadowCount; ++k) {
    const Shadow& sh = shadows ? *(*shadows)[k] : shadows_[k];
    QByteArray& utf8 = writeTexts_[t++];
    // The key copy is made from the record's text at the moment of writing, which keeps it in step
    // with the column it shadows.
    encodeKeyUtf8(r.slot(sh.slot).text, sh.fold, utf8);
    sqlite3_bind_text(stmt, i++, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
  }
  // With three columns and one shadow this is 5, the place of rid=? in an UPDATE.
  return i;
}

// The text takes the form held by the column that keyExpression() names. Bound as it stands, it
// would miss records that differ in trailing blanks, or in case under a case-blind key.
void StoredTable::bindKeyValue(sqlite3_stmt* stmt, int index, const Record& r, const KeyDecl& key,
                               const KeyComponent& c) const {
  const FieldDecl* f = decl_.fieldOfSlot(c.slot);
  if (f && f->type.isText()) {
    QByteArray utf8;
    encodeKeyUtf8(r.slot(c.slot).text, key.nocase, utf8);
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return;
  }
  bindSlot(stmt, index, r, c.slot);
}

// Copies a whole result row out of SQLite, so that the statement can move on while the texts wait
// undecoded. The statement has to read the full select list, because column s + 1 is taken for
// slot s.
void StoredTable::readStoredRow(sqlite3_stmt* stmt, StoredRow& row) const {
  const int count = decl_.slotCount();
  row.read = nullptr;
  if (row.values.size() != size_t(count)) row.values.resize(size_t(count));
  StoredRow::Value* const values = row.values.data();
  // The texts first: where they are and how long, so their bytes go into the row in one sized
  // copy each, without growing its buffer text by text.  Connections are opened without a mutex,
  // so a column's value needs no protection while it is read.
  const size_t texts = textSlots_.size();
  const char* starts[MaxDirectTexts];
  const bool direct = texts <= MaxDirectTexts;
  std::uint32_t total = 0;
  // The pointers kept in starts hold until the statement steps or is reset, which is why the bytes
  // are copied before this method returns.
  for (size_t i = 0; i < texts; ++i) {
    const int s = textSlots_[i];
    sqlite3_value* value = sqlite3_column_value(stmt, s + 1);
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int n = t ? sqlite3_value_bytes(value) : 0;
    StoredRow::Value& v = values[s];
    v.null = !t;
    // Texts of 3, 0 and 5 bytes begin at 0, 3 and 3, and total ends at 8.
    v.begin = total;
    v.size = std::uint32_t(n);
    if (direct) {
      starts[i] = t;
      total += std::uint32_t(n);
    } else {  // a table with very many texts: each copied as it is read
      if (i == 0) row.bytes.clear();
      row.bytes.append(t ? t : "", size_t(n));
      total = std::uint32_t(row.bytes.size());
    }
  }
  if (direct) {
    row.bytes.resize(total);
    char* const to = row.bytes.data();
    for (size_t i = 0; i < texts; ++i) {
      const StoredRow::Value& v = values[textSlots_[i]];
      if (v.size > 0) std::memcpy(to + v.begin, starts[i], v.size);
    }
  } else if (texts == 0) {
    row.bytes.clear();
  }
  for (const int s : integerSlots_) values[s].integer = sqlite3_column_int64(stmt, s + 1);
  for (const int s : realSlots_) values[s].real = sqlite3_column_double(stmt, s + 1);
}
// Value i belongs to slot wanted[i] and comes from column i + 1, so the statement has to be made
// by selectListOf() with the same list. The row keeps a pointer to that list, which has to live as
// long as the row is read.
void StoredTable::readStoredSlots(sqlite3_stmt* stmt, StoredRow& row, const std::vector<int>& wanted) const {
  // Only the slots read are held (every other slot reads as blank): a batch of a wide table's
  // rows read for a few columns stays small.
  row.read = &wanted;
  const size_t count = wanted.size();
  if (row.values.size() != count) row.values.resize(count);
  StoredRow::Value* const values = row.values.data();
  // Where each text is and how long first, then their bytes into the row in one sized copy each.
  const char* starts[MaxDirectTexts];
  // Counts all wanted slots and not just the texts, since starts is indexed by the position in the
  // list.
  const bool direct = count <= MaxDirectTexts;
  if (!direct) row.bytes.clear();
  std::uint32_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    const int s = wanted[i];
    const int column = int(i) + 1;
    StoredRow::Value& v = values[i];
    // Reset because the values are reused from row to row: a size left over in a numeric slot
    // would make the loop below copy from a pointer that was not set.
    v = StoredRow::Value{};
    switch (slotType(s)) {
      case SlotType::Text: {
        sqlite3_value* value = sqlite3_column_value(stmt, column);  // connections have no mutex to hold
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int n = t ? sqlite3_value_bytes(value) : 0;
        v.null = !t;
        v.begin = total;
        v.size = std::uint32_t(n);
        if (direct) {
          starts[i] = t;
          total += std::uint32_t(n);
        } else {
          row.bytes.append(t ? t : "", size_t(n));
          total = std::uint32_t(row.bytes.size());
        }
        break;
      }
      case SlotType::Real: v.real = sqlite3_column_double(stmt, column); break;
      case SlotType::Integer: v.integer = sqlite3_column_int64(stmt, column); break;
    }
  }
  if (!direct) return;
  row.bytes.resize(total);
  char* const to = row.bytes.data();
  for (size_t i = 0; i < count; ++i) {
    const StoredRow::Value& v = values[i];
    if (v.size > 0) std::memcpy(to + v.begin, starts[i], v.size);
  }
}

void StoredTable::decodeStoredRow(StoredRow& row, Record& r) const { r.takeStoredRow(row, textMask_, numericSlots_); }

// Reads one value and leaves the row whole, where takeStoredRow() would take its storage. A slot
// outside a partial read counts as null and gives an empty text or zero.
Slot StoredTable::storedSlot(const StoredRow& row, int s) const {
  static const StoredRow::Value blank{.null = true};
  const StoredRow::Value* found = row.valueOf(s);
  const StoredRow::Value& v = found ? *found : blank;
  Slot slot;
  switch (slotType(s)) {
    case SlotType::Text: decodeUtf8Text(v.null ? nullptr : row.bytes.data() + v.begin, int(v.size), slot.text); break;
    case SlotType::Real: slot.real = v.real; break;
    case SlotType::Integer: slot.integer = v.integer; break;
  }
  return slot;
}

namespace {
// The key bytes of a stored text: what keyText() of the decoded text gives, without decoding it
// where the text is plain ASCII (folding ASCII is lowering A-Z).
void appendKeyText(const char* t, int n, bool nocase, std::string& out) {
  if (!t) n = 0;
  while (n > 0 && t[n - 1] == ' ') --n;
  const auto* u = reinterpret_cast<const unsigned char*>(t);
  // out may already hold earlier key parts; the fallback cuts back to this point and leaves them
  // alone.
  const size_t at = out.size();
  if (!nocase) {
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i) ascii = u[i] < 0x80;
    if (ascii) {
      out.append(t, size_t(n));
      return;
    }
  } else {
    // ASCII and the Latin-1 letters fold one to one (A-Z, U+00C0-U+00DE but U+00D7); anything
    // else (sharp s, micro sign, other scripts, a damaged sequence) takes the full folding.
    out.resize(at + size_t(n));
    char* to = out.data() + at;
    int i = 0;
    for (; i < n; ++i) {
      const unsigned char c = u[i];
      if (c < 0x80) {
        to[i] = char(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
        continue;
      }
      // A lead byte without its continuation is damaged text, and the full decoding decides what
      // becomes of it.
      if (i + 1 >= n || (u[i + 1] & 0xC0) != 0x80) break;
      const unsigned char d = u[i + 1];
      // C2 leads U+0080 to U+00BF, which fold to themselves except the micro sign (B5). C3 leads
      // U+00C0 to U+00FF, where 80 to 9E are capitals except 97, the multiplication sign, and 9F
      // is the sharp s. C3 89 thus becomes C3 A9.
      if (c == 0xC2 && d != 0xB5) {
        to[i] = char(c);
        to[i + 1] = char(d);
      } else if (c == 0xC3 && d != 0x9F) {
        to[i] = char(c);
        to[i + 1] = char(d >= 0x80 && d <= 0x9E && d != 0x97 ? d + 0x20 : d);
      } else {
        break;
      }
      // Steps over the continuation byte, which was written together with its lead.
      ++i;
    }
    if (i >= n) return;
    // Drops the partly folded bytes, since the full folding below works on the whole text again.
    out.resize(at);
  }
  QString text;
  decodeUtf8Text(t, n, text);
  const QByteArray utf8 = (nocase ? text::folded(text) : text::clipped(text)).toUtf8();
  out.append(utf8.constData(), size_t(utf8.size()));
}
}  // namespace

// Reduces a stored row to the values its key is ordered by, so that rows can be compared and key
// values bound without a Record. The texts lie one after another in bytes and are found by offset;
// numbers sit in the part itself.
void StoredTable::keyImage(const StoredRow& row, const KeyDecl& key, KeyImage& out) const {
  out.parts.resize(key.components.size());
  out.bytes.clear();
  for (size_t i = 0; i < key.components.size(); ++i) {
    const int s = key.components[i].slot;
    static const StoredRow::Value blank{.null = true};
    const StoredRow::Value* found = row.valueOf(s);
    const StoredRow::Value& v = found ? *found : blank;
    KeyImage::Part& p = out.parts[i];
    switch (slotType(s)) {
      case SlotType::Text:
        p.begin = std::uint32_t(out.bytes.size());
        appendKeyText(v.null ? nullptr : row.bytes.data() + v.begin, int(v.size), key.nocase, out.bytes);
        p.size = std::uint32_t(out.bytes.size() - p.begin);
        break;
      case SlotType::Real: p.real = v.real; break;
      case SlotType::Integer: p.integer = v.integer; break;
    }
  }
}

// Gives -1, 0 or 1 in ascending order. The descending mark of a component is not looked at, so a
// caller that follows the index order has to turn the sign for it.
int StoredTable::compareKeyPart(const KeyDecl& key, int i, const KeyImage& a, const KeyImage& b) const {
  const KeyImage::Part& x = a.parts[size_t(i)];
  const KeyImage::Part& y = b.parts[size_t(i)];
  switch (slotType(key.components[size_t(i)].slot)) {
    case SlotType::Text: {
      // Byte by byte, as the index's binary collation compares.
      const int order = std::string_view(a.bytes.data() + x.begin, x.size).compare(std::string_view(b.bytes.data() + y.begin, y.size));
      return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    case SlotType::Real: return x.real < y.real ? -1 : (y.real < x.real ? 1 : 0);
    case SlotType::Integer: return x.integer < y.integer ? -1 : (y.integer < x.integer ? 1 : 0);
  }
  return 0;
}

// The text is copied by SQLite, so the image may be refilled while the statement is still bound.
void StoredTable::bindKeyPart(sqlite3_stmt* stmt, int index, const KeyDecl& key, int i, const KeyImage& image) const {
  const KeyImage::Part& p = image.parts[size_t(i)];
  switch (slotType(key.components[size_t(i)].slot)) {
    case SlotType::Text:
      sqlite3_bind_text(stmt, index, image.bytes.data() + p.begin, int(p.size), SQLITE_TRANSIENT);
      break;
    case SlotType::Real: sqlite3_bind_double(stmt, index, p.real); break;
    case SlotType::Integer: sqlite3_bind_int64(stmt, index, p.integer); break;
  }
}

// Decodes the texts at once, where readStoredRow() with decodeStoredRow() puts that off. It needs
// the full select list, with rid in column 0.
void StoredTable::readRow(sqlite3_stmt* stmt, Record& r) const {
  r.dropPending();  // every slot is read now
  for (int s = 0; s < decl_.slotCount(); ++s) {
    Slot& v = r.slot(s);
    switch (slotType(s)) {
      case SlotType::Text:
        decodeUtf8(stmt, s + 1, v.text);
        // A value stored wider than this layout holds (another program's layout) is cut here.
        if (v.text.size() > textLimits_[size_t(s)]) r.setText(s, v.text);
        break;
      case SlotType::Real: v.real = sqlite3_column_double(stmt, s + 1); break;
      case SlotType::Integer: v.integer = sqlite3_column_int64(stmt, s + 1); break;
    }
  }
}

// Makes a short select list in the order given, to be read by readSlots() or readStoredSlots()
// with the same list. A column the file lacks is replaced by its blank literal, so the positions
// hold.
QString StoredTable::selectListOf(const std::vector<int>& wanted) const {
  QStringList select{QStringLiteral("rid")};
  for (int s : wanted) {
    const QString column = decl_.columnOf(s);
    select << (hasColumn(s) ? quoted(column) : defaultLiteral(decl_, s));
  }
  return select.join(QLatin1Char(','));
}

// Slots outside the list keep what the record held before.
void StoredTable::readSlots(sqlite3_stmt* stmt, Record& r, const std::vector<int>& wanted) const {
  for (size_t i = 0; i < wanted.size(); ++i) {
    const int s = wanted[i];
    const int column = int(i) + 1;
    Slot& v = r.slot(s);
    switch (slotType(s)) {
      case SlotType::Text:
        decodeUtf8(stmt, column, v.text);
        if (v.text.size() > textLimits_[size_t(s)]) r.setText(s, v.text);
        break;
      case SlotType::Real: v.real = sqlite3_column_double(stmt, column); break;
      case SlotType::Integer: v.integer = sqlite3_column_int64(stmt, column); break;
    }
  }
}

// A file that lacks declared columns has its own text from upgrade(). A complete one uses the text
// shared by the declaration, which is built at the first write.
const QString& StoredTable::insertSql() const {
  if (!complete_) return insertSql_;
  makeWriteStatements();
  return derived_->insertSql;
}

const QString& StoredTable::updateSql() const {
  if (!complete_) return updateSql_;
  makeWriteStatements();
  return derived_->updateSql;
}

// newRow is set on success alone. Other results are SQLite codes in extended form, so a caller has
// to take the low byte to recognize a constraint or a lock.
int StoredTable::insertRow(const Record& r, std::int64_t& newRow) {
  sqlite3_stmt* stmt = prepare(insertSql());
  if (!stmt) return lastErrorCode();
  sqlite3_reset(stmt);
  bindWrite(stmt, r);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  // Fetched before a later call on the connection can replace it. sqlite3_reset() leaves the error
  // of the failed step standing.
  const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
  sqlite3_clear_bindings(stmt);  // no statement keeps pointers into the text buffers
  if (code != SQLITE_OK) return code;
  newRow = sqlite3_last_insert_rowid(db_);
  ++generation_;
  return SQLITE_OK;
}

int StoredTable::updateRow(const Record& r, std::int64_t row) {
  sqlite3_stmt* stmt = prepare(updateSql());
  if (!stmt) return lastErrorCode();
  sqlite3_reset(stmt);
  // bindWrite() runs first, as an argument of this call, and its result is the parameter number of
  // the rid.
  sqlite3_bind_int64(stmt, bindWrite(stmt, r), row);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
  sqlite3_clear_bindings(stmt);
  if (code != SQLITE_OK) return code;
  ++generation_;
  // SQLite calls an UPDATE that matches no row a success. Here it means that the record is gone,
  // for instance deleted by another user.
  return sqlite3_changes(db_) == 1 ? SQLITE_OK : SQLITE_NOTFOUND;
}

// Writes the changed slots together with the shadow columns made from them; a shadow left out
// would keep the old key in the index. r has to hold current values for the slots listed, while
// the others are not looked at.
int StoredTable::updateSlots(const Record& r, std::int64_t row, const std::vector<int>& changed) {
  // A new list of slots gets an empty entry that is filled below. upgrade() empties the map,
  // because the text depends on the columns the file has.
  QString& sql = partialUpdateSql_[changed];
  std::vector<int> columns;  // the changed slots the file has a column for
  for (int s : changed)
    if (std::binary_search(writeSlots_.begin(), writeSlots_.end(), s)) columns.push_back(s);
  std::vector<const Shadow*> shadows;
  for (const Shadow& sh : shadows_)
    if (std::find(changed.begin(), changed.end(), sh.slot) != changed.end()) shadows.push_back(&sh);
  // Nothing the file could store has changed. This counts as success, without a look at whether
  // the record still exists.
  if (columns.empty() && shadows.empty()) return SQLITE_OK;
  if (sql.isEmpty()) {
    QStringList sets;
    for (int s : columns) sets << quoted(decl_.columnOf(s)) + QStringLiteral("=?");
    for (const Shadow* sh : shadows) sets << quoted(sh->column) + QStringLiteral("=?");
    sql = QStringLiteral("UPDATE records SET %1 WHERE rid=?").arg(sets.join(QLatin1Char(',')));
  }
  sqlite3_stmt* stmt = prepare(sql);
  if (!stmt) return lastErrorCode();
  sqlite3_reset(stmt);
  const int i = bindColumns(stmt, r, columns, &shadows);
  sqlite3_bind_int64(stmt, i, row);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
  sqlite3_clear_bindings(stmt);
  if (code != SQLITE_OK) return code;
  ++generation_;
  return sqlite3_changes(db_) == 1 ? SQLITE_OK : SQLITE_NOTFOUND;
}

int StoredTable::deleteRow(std::int64_t row) {
  sqlite3_stmt* stmt = prepare(QStringLiteral("DELETE FROM records WHERE rid=?"));
  if (!stmt) return lastErrorCode();
  sqlite3_reset(stmt);
  sqlite3_bind_int64(stmt, 1, row);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db_);
  ++generation_;
  return sqlite3_changes(db_) == 1 ? SQLITE_OK : SQLITE_NOTFOUND;
}

// Looks through the unique keys in declaration order and returns the first under which another
// record has the same values. exceptRow is the record's own rid, so that a record being changed
// does not count as its own duplicate.
const KeyDecl* StoredTable::duplicateKeyOf(const Record& r, std::int64_t exceptRow) {
  for (const KeyDecl& key : decl_.keys) {
    if (!key.unique) continue;
    QStringList where;
    for (const KeyComponent& c : key.components) {
      where << keyExpression(key, c) + QStringLiteral("=?");
    }
    // The condition of the partial index goes into the query too. It keeps blank optional keys
    // from matching one another and lets SQLite use that index.
    const QString opt = optCondition(key);
    if (!opt.isEmpty()) where << opt;
    where << QStringLiteral("rid<>?");
    sqlite3_stmt* stmt = prepare(QStringLiteral("SELECT 1 FROM records WHERE %1 LIMIT 1").arg(where.join(QStringLiteral(" AND "))));
    if (!stmt) continue;
    sqlite3_reset(stmt);
    int i = 1;
    for (const KeyComponent& c : key.components) bindKeyValue(stmt, i++, r, key, c);
    sqlite3_bind_int64(stmt, i, exceptRow);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_reset(stmt);
    if (found) return &key;
  }
  return nullptr;
}

// Nested calls just count. The outermost one uses BEGIN IMMEDIATE, which takes the write lock at
// once, so a busy file shows here and not halfway through the changes.
int StoredTable::begin() {
  if (transactionDepth_ > 0) {
    ++transactionDepth_;
    return SQLITE_OK;
  }
  if (sealed_) {
    // The whole transaction builds on the file as it is now and is written before anyone else
    // writes: the write lock is held until it ends.
    const WriteLock lock = lockForWrite();
    if (lock == WriteLock::Busy) return SQLITE_BUSY;
    // When no lock file can be made, the transaction goes on without one, and endTransactionLock()
    // must not release what was not taken.
    transactionLocked_ = lock == WriteLock::Held;
    // Comes after the lock: what another user wrote before is taken in, and a further writer has
    // to wait for the lock.
    refreshSealed();
  }
  const int rc = exec(QStringLiteral("BEGIN IMMEDIATE"));
  if (rc != SQLITE_OK) {
    endTransactionLock();
    return rc;
  }
  // Raised once BEGIN has worked. Until then inTransaction() has to be false, or refreshSealed()
  // and endTransactionLock() above would do nothing.
  transactionDepth_ = 1;
  return rc;
}

// Does nothing when no lock was taken or the transaction is still running. commit() leaves this
// call to its caller, because a sealed image has yet to be written with persistIfNeeded(), and
// that belongs under the same lock.
void StoredTable::endTransactionLock() {
  if (!transactionLocked_ || inTransaction()) return;
  transactionLocked_ = false;
  unlockForWrite();
}

// SQLite locks a plain table itself, so the answer there is Held without a lock file. For a sealed
// one the calls nest, and a Held answer has to be matched by one unlockForWrite().
StoredTable::WriteLock StoredTable::lockForWrite() {
  if (!sealed_) return WriteLock::Held;
  if (writeLockDepth_ > 0) {
    ++writeLockDepth_;
    return WriteLock::Held;
  }
  if (!writeLock_) writeLock_ = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
  if (writeLock_->tryLock(0)) {
    writeLockDepth_ = 1;
    return WriteLock::Held;
  }
  // A lock left by a holder that ended is taken over by tryLock itself; one that is held now is
  // waited for by the caller.
  return writeLock_->error() == QLockFile::LockFailedError ? WriteLock::Busy : WriteLock::Unavailable;
}

void StoredTable::unlockForWrite() {
  if (!sealed_ || writeLockDepth_ == 0) return;
  // The file is unlocked when the outermost holder lets go.
  if (--writeLockDepth_ == 0 && writeLock_) writeLock_->unlock();
}

// Takes in what another user has written to the sealed file. Comparing the digest costs reading
// the whole file, but it also finds a change that left size and time stamp alike, which
// reloadIfChanged() would pass over.
void StoredTable::refreshSealed() {
  if (!sealed_ || !db_ || inTransaction()) return;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return;  // not written yet: the image is all there is
  const QByteArray data = file.readAll();
  if (data.isEmpty() || QCryptographicHash::hash(data, QCryptographicHash::Sha256) == sealedDigest_) return;
  // The statements were prepared on the image that takeSealed() is about to replace.
  forgetStatements();
  QString errorText;
  bool wrongPassword = false;
  const QFileInfo info(path_);
  sealedStamp_ = info.lastModified();
  sealedSize_ = info.size();
  takeSealed(data, errorText, wrongPassword);
  ++generation_;
}

void StoredTable::forgetStatements() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
}

// Inner calls just count down, and a call outside a transaction gives SQLITE_MISUSE. For a sealed
// table COMMIT changes the memory image alone; the file follows with persistIfNeeded().
int StoredTable::commit() {
  if (transactionDepth_ == 0) return SQLITE_MISUSE;
  if (--transactionDepth_ > 0) return SQLITE_OK;
  const int rc = exec(QStringLiteral("COMMIT"));
  if ((rc & 0xff) == SQLITE_BUSY) {
    ++transactionDepth_;  // still ours: the caller may wait and commit again
    return rc;
  }
  if (rc != SQLITE_OK) {
    // A failed COMMIT may leave the transaction open in SQLite while the depth is already 0;
    // ROLLBACK brings the two together again.
    exec(QStringLiteral("ROLLBACK"));
    ++generation_;
  }
  return rc;
}

// Ends the whole transaction whatever its depth. After three nested begin() calls one rollback()
// undoes all of them, and a commit() that still follows gets SQLITE_MISUSE.
void StoredTable::rollback() {
  if (transactionDepth_ == 0) return;
  transactionDepth_ = 0;
  exec(QStringLiteral("ROLLBACK"));
  ++generation_;
  endTransactionLock();
}

// Begins a read transaction, so that several queries see one state of the file. After a false
// answer endRead() must not be called: it ends whatever transaction is open on the connection, and
// that may be a writing one.
bool StoredTable::beginRead() {
  if (!db_ || sealed_ || inTransaction() || !sqlite3_get_autocommit(db_)) return false;
  sqlite3_stmt* stmt = prepare(QStringLiteral("BEGIN"));
  if (!stmt) return false;
  sqlite3_reset(stmt);
  const bool begun = sqlite3_step(stmt) == SQLITE_DONE;
  sqlite3_reset(stmt);
  return begun && !sqlite3_get_autocommit(db_);
}

void StoredTable::endRead() {
  if (!db_ || sqlite3_get_autocommit(db_)) return;
  if (sqlite3_stmt* stmt = prepare(QStringLiteral("COMMIT"))) {
    sqlite3_reset(stmt);
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
  }
  // If the COMMIT did not go through, ROLLBACK ends the transaction, so that its read lock does
  // not keep others from writing.
  if (!sqlite3_get_autocommit(db_)) exec(QStringLiteral("ROLLBACK"));
}

// SQLite has already stored a plain table. Within a transaction the sealed file is not written, so
// unfinished changes do not reach the disk.
bool StoredTable::persistIfNeeded(QString& errorText) {
  if (!sealed_ || inTransaction()) return true;
  return writeSealed(errorText);
}

bool StoredTable::loadSealed(QString& errorText, bool& wrongPassword) {
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) {
    errorText = file.errorString();
    return false;
  }
  const QByteArray data = file.readAll();
  const QFileInfo info(path_);
  // Noted before the bytes are opened, so reloadIfChanged() does not read a file that failed again
  // until its time or size changes.
  sealedStamp_ = info.lastModified();
  sealedSize_ = info.size();
  return takeSealed(data, errorText, wrongPassword);
}

// The image in memory stays as it was until sqlite3_deserialize(), so a file that cannot be
// decrypted leaves it in place.
bool StoredTable::takeSealed(const QByteArray& data, QString& errorText, bool& wrongPassword) {
  if (data.isEmpty()) return true;  // an empty file is an empty register
  bool damaged = false;
  QString unavailable;
  const auto plain = crypto::open(data, decl_.ownerPassword, &damaged, &unavailable);
  if (!plain && !unavailable.isEmpty()) {
    errorText = unavailable;
    return false;
  }
  if (!plain) {
    // Set for damage and for a file that is not sealed as well; errorText is what tells the three
    // cases apart.
    wrongPassword = true;
    errorText = damaged                      ? QStringLiteral("the file is damaged")
                : crypto::looksSealed(data) ? QStringLiteral("the file was written under another password")
                                            : QStringLiteral("the file is not an encrypted register");
    return false;
  }
  // Has to come from SQLite's own allocator: with the flags below SQLite takes the buffer over,
  // may grow it and frees it, also when the call fails. That is why the error return does not free
  // it.
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(plain->size())));
  if (!buffer) {
    errorText = QStringLiteral("out of memory");
    return false;
  }
  memcpy(buffer, plain->constData(), size_t(plain->size()));
  const int rc = sqlite3_deserialize(db_, "main", buffer, plain->size(), plain->size(),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (rc != SQLITE_OK) {
    errorText = lastError();
    return false;
  }
  // Taken over the encrypted bytes, since refreshSealed() compares it with the file as it lies on
  // disk. Set after success alone, so bytes that failed are tried again.
  sealedDigest_ = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
  return true;
}

// Serialises, encrypts and writes the whole database for one save, so the cost grows with the
// table and not with the change.
bool StoredTable::writeSealed(QString& errorText) {
  sqlite3_int64 size = 0;
  unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
  if (!image) {
    errorText = QStringLiteral("the register could not be serialised");
    return false;
  }
  const QByteArray plain(reinterpret_cast<const char*>(image), qsizetype(size));
  // plain has its own copy by now.
  sqlite3_free(image);
  // QSaveFile writes beside the target and renames over it: a reader sees the old file or the
  // new one, never a half-written one.
  const std::optional<QByteArray> sealed = crypto::seal(plain, decl_.ownerPassword, &errorText);
  if (!sealed) return false;  // the file on disk stays as it was
  const QByteArray& sealedBytes = *sealed;
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly) || file.write(sealedBytes) < 0) {
    errorText = file.errorString();
    return false;
  }
  if (beforeSealedReplace) beforeSealedReplace();
  // Until this call the target is untouched. On the error returns QSaveFile removes its temporary
  // file as it is destroyed, so they need no clean-up.
  if (!file.commit()) {
    errorText = file.errorString();
    return false;
  }
  // Marks the file just written as known, so that refreshSealed() and reloadIfChanged() do not
  // load this table's own write again.
  sealedDigest_ = QCryptographicHash::hash(sealedBytes, QCryptographicHash::Sha256);
  const QFileInfo info(path_);
  sealedStamp_ = info.lastModified();
  sealedSize_ = info.size();
  return true;
}

// Gives up what the memory image holds beyond the file, an open transaction and its lock included.
void StoredTable::revertToDisk() {
  if (!sealed_ || !db_) return;
  if (inTransaction()) {
    transactionDepth_ = 0;
    exec(QStringLiteral("ROLLBACK"));
  }
  endTransactionLock();
  forgetStatements();
  ++generation_;
  QString errorText;
  bool wrongPassword = false;
  // The size is asked first because loadSealed() calls an empty file a success without touching
  // the image, which would leave the unwanted records standing. A missing file has size 0 too.
  if (QFileInfo(path_).size() > 0 && loadSealed(errorText, wrongPassword)) return;
  // Nothing readable on disk: the image keeps no record either.
  exec(QStringLiteral("DELETE FROM records"));
}

// The cheap check: it compares time stamp and size and reads the file when one of them has
// changed. It does nothing inside a transaction, whose changes a new image would throw away.
void StoredTable::reloadIfChanged() {
  if (!sealed_ || inTransaction()) return;
  const QFileInfo info(path_);
  if (!info.exists() || (info.lastModified() == sealedStamp_ && info.size() == sealedSize_)) return;
  forgetStatements();
  QString errorText;
  bool wrongPassword = false;
  if (loadSealed(errorText, wrongPassword)) ++generation_;
}

}  // namespace lexo::tables
