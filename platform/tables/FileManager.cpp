#include "FileManager.h"

#include "DayNumber.h"
#include "FolderLocks.h"
#include "LockWait.h"
#include "StoredTable.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace lexo::tables {

namespace {
std::vector<std::pair<int, WriteWatcher>>& writeWatchers() {
  static std::vector<std::pair<int, WriteWatcher>> watchers;
  return watchers;
}

void tellWatchers(const FileManager& writer) {
  if (writeWatchers().empty()) return;
  const QString file = writer.fileName();
  const auto watchers = writeWatchers();  // a watcher may end another's watch
  for (const auto& [id, watcher] : watchers) watcher(file, writer);
}
}  // namespace

int watchWrites(WriteWatcher watcher) {
  static int lastId = 0;
  writeWatchers().emplace_back(++lastId, std::move(watcher));
  return lastId;
}

void unwatchWrites(int id) {
  std::erase_if(writeWatchers(), [id](const auto& w) { return w.first == id; });
}

namespace {
// A read fetches a browse page's worth of rows after setting the order, and doubles the batch up
// to the full size as the read goes on.  The first batch is large enough to hold rows that a
// damaged file gives back out of order, so such a read is caught rather than cut short.  Each
// batch is one look at the file (its lock taken and let go, its change counter read, its journal
// looked for), so a long read takes large batches; a batch of wide rows stays within BatchBytes.
constexpr int FirstBatchSize = 32;
constexpr int BatchSize = 1024;
constexpr size_t BatchBytes = 512 * 1024;
constexpr int AutoNumberRetries = 5;

// The column lists are long and rebuilt only when the file changes layout: a list kept from one
// is the same text while it shares its storage, and one built again compares in full.
bool sameText(const QString& kept, const QString& now) { return kept.isSharedWith(now) || kept == now; }

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// One write of a sealed file holds the file's write lock from before its image is brought up to
// date until the written image is on disk; another user's lock is waited for like a locked file.
// Inside a transaction the transaction holds it.
class SealedWriteLock {
 public:
  SealedWriteLock(StoredTable& stored, const QString& name, const std::function<bool(LockWait&)>& pause)
      : stored_(stored) {
    if (!stored_.sealed() || stored_.inTransaction()) return;
    using L = StoredTable::WriteLock;
    L lock = stored_.lockForWrite();
    if (lock == L::Busy) {
      LockWait wait(name, FileManager::lockWaitMilliseconds());
      while (lock == L::Busy && pause(wait)) lock = stored_.lockForWrite();
    }
    if (lock == L::Busy) {
      taken_ = false;
      return;
    }
    held_ = lock == L::Held;
    stored_.refreshSealed();
  }
  ~SealedWriteLock() {
    if (held_) stored_.unlockForWrite();
  }
  SealedWriteLock(const SealedWriteLock&) = delete;
  SealedWriteLock& operator=(const SealedWriteLock&) = delete;
  bool taken() const { return taken_; }

 private:
  StoredTable& stored_;
  bool held_ = false;
  bool taken_ = true;
};

// An action refused because another user held its file past the wait: the program goes on.
void defineFileInUse() {
  static const bool defined = [] {
    GlobalErrors().define(FileInUseMessage, QStringLiteral("File In Use"),
                          QStringLiteral("File %File is in use by another user and could not be opened, so this was "
                                         "not done.  Error: %ErrorText."),
                          LevelNotify);
    return true;
  }();
  (void)defined;
}
// The words for a lock that could not be had after the wait: another user's, or one the folder
// cannot take at all, which is told with the folder's name instead of as a busy file.
QString folderLockProblem(const QString& programFile) {
  const paths::Resolved resolved = paths::resolve(programFile);
  return resolved.ok() ? FolderLocks::problem(QFileInfo(resolved.localPath).absolutePath()) : QString();
}
QString lockedText(const QString& programFile) {
  const QString problem = folderLockProblem(programFile);
  return problem.isEmpty() ? QStringLiteral("the file is locked by another user") : problem;
}
// The files made beside a table file under its name (SQLite's rollback journal, the sealed
// register's write lock) are written as the table is: a link planted under one of those names
// that leads out of the data folder refuses the table as a link in its own name does.
QString besideRefused(const QString& programFile, const QString& localPath) {
  for (const char* suffix : {"-journal", ".lock"}) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(localPath + QLatin1String(suffix)).constData(), &entry) != 0 || !S_ISLNK(entry.st_mode))
      continue;
    const paths::Resolved beside = paths::resolve(programFile + QLatin1String(suffix));
    if (!beside.ok()) return beside.error;
  }
  return {};
}
bool isLockFailure(int rc) {
  return rc == SQLITE_IOERR_LOCK || rc == SQLITE_IOERR_RDLOCK || rc == SQLITE_IOERR_UNLOCK ||
         rc == SQLITE_IOERR_CHECKRESERVEDLOCK;
}
bool isCorrupt(int rc) { return (rc & 0xff) == SQLITE_CORRUPT; }
bool isUnique(int rc) {
  return rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY || (rc & 0xff) == SQLITE_CONSTRAINT;
}

}  // namespace

QString statusText(Status s) {
  switch (s) {
    case Status::Ok: return QStringLiteral("ok");
    case Status::NotFound: return QStringLiteral("not found");
    case Status::EndOfFile: return QStringLiteral("end of file");
    case Status::DuplicateKey: return QStringLiteral("a unique key already holds the value");
    case Status::RuleFailed: return QStringLiteral("a field rule refused the record");
    case Status::NoRecord: return QStringLiteral("no current record");
    case Status::ReadOnly: return QStringLiteral("the file is read-only");
    case Status::Locked: return QStringLiteral("the file is locked by another user");
    case Status::Failed: return QStringLiteral("the file could not be read or written");
  }
  return {};
}

struct FileManager::CursorState {
  explicit CursorState(const TableDecl& decl) : start(decl) {}
  const KeyDecl* key = nullptr;
  bool active = false;
  bool fromBuffer = false;   // the first read starts at the buffer's key values
  int leading = 0;           // of those, the components that count (the rest only order)
  bool equalRange = false;   // only the records with the start's key values
  bool havePosition = false;
  // The key values of the last row returned, as the file holds them: the next query binds them,
  // and the next batch must move on from them.
  StoredTable::KeyImage position;
  std::int64_t positionRow = 0;
  // While a batch is being handed out, the position is its row's key values in batchKeys: they
  // are copied out only when the next batch is read, not for every row.
  static constexpr size_t NoRow = size_t(-1);
  size_t positionInBatch = NoRow;
  void settlePosition() {
    if (positionInBatch == NoRow) return;
    const StoredTable::KeyImage& key = batchKeys[positionInBatch];
    position.parts.assign(key.parts.begin(), key.parts.end());
    position.bytes.assign(key.bytes);
    positionInBatch = NoRow;
  }
  Record start;              // the buffer's key values at setOrderFromBuffer (its other slots unused)
  // Rows read ahead keep their texts as the file holds them: only the row a caller takes is
  // decoded, so rows never taken (a browse that shows one page, a look-up) cost only a copy.
  // Rows no longer wanted keep their storage for the next batch, so a long read stops
  // allocating: the first `count` rows hold the batch.
  struct RowBatch {
    std::vector<StoredRow> rows;
    size_t count = 0;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    StoredRow& operator[](size_t i) { return rows[i]; }
    StoredRow& newRow() {
      if (count == rows.size()) rows.emplace_back();
      return rows[count++];
    }
    void pop_back() { --count; }
    void clear() { count = 0; }
  } batch;
  std::vector<std::int64_t> batchRows;
  std::vector<StoredTable::KeyImage> batchKeys;  // of a read by key: each batch row's key values
  size_t next = 0;
  bool batchForward = true;
  bool batchExhausted = false;  // the last query returned fewer rows than asked
  int batchLimit = FirstBatchSize;  // rows the next query asks for
  bool repaired = false;        // this read already rebuilt the keys once
  std::uint64_t generation = 0;
  StoredRow fetched;  // storage a look-up by key reads its row into

  // Work that depends only on the declaration (and, for reads, on the columns the file has),
  // done once instead of at every call.
  struct FetchText {
    QString selectList;  // the column list the text was built for
    QString sql;
  };
  std::vector<FetchText> fetchSql;  // by key index
  QString autoNumberSql;
  std::vector<int> initialSlots;  // the slot of each initial value
  // The batch queries, by key, direction, range and whether the position has a row.
  struct BatchText {
    const KeyDecl* key;
    bool forward;
    int branch;
    int leading;
    bool afterRow;
    auto operator<=>(const BatchText&) const = default;
  };
  std::map<BatchText, QString> batchSql;
  QString batchSqlSelectList;  // the column list batchSql was built for
  QString partialSelectList;   // the columns of setReadColumns, and the whole list it was made for
  QString partialBase;
  std::vector<int> partialSlots;  // the columns partialSelectList was made for
  // A read in order of some columns: those of setReadColumns and the key's own, and their list.
  std::vector<int> orderSlots;
  std::vector<int> orderWanted;  // the columns of setReadColumns orderSlots was made for
  // The look-ups by position, whole and in part, and what they were made for.
  QString rowSql, rowBase, partialRowSql, partialRowBase;
  std::vector<int> partialRowSlots;
  QString orderSelectList;
  QString orderBase;
  const KeyDecl* orderKey = nullptr;

  void dropBatch() {
    batch.clear();
    batchRows.clear();
  }
  // The size of the batch after the one just read: twice as many rows, up to the full size and
  // to as many rows of this batch's size as BatchBytes holds.
  int nextBatchLimit() const {
    size_t bytes = 0;
    for (size_t i = 0; i < batch.count; ++i)
      bytes += batch.rows[i].values.size() * sizeof(StoredRow::Value) + batch.rows[i].bytes.size() + sizeof(StoredRow);
    const size_t perRow = batch.count > 0 ? std::max<size_t>(bytes / batch.count, 1) : 1;
    const int fits = int(std::min<size_t>(BatchBytes / perRow, size_t(BatchSize)));
    return std::max(batchLimit, std::min(2 * batchLimit, fits));
  }
  StoredRow& newRow() { return batch.newRow(); }
};

int FileManager::lockWaitMilliseconds() { return StoredTable::lockWaitMs; }
void FileManager::setLockWaitMilliseconds(int ms) { StoredTable::lockWaitMs = ms; }

FileManager::FileManager(const TableDecl& decl, Record& buffer, ErrorStatus& status, NameProvider fileName)
    : decl_(decl), buffer_(buffer), status_(status), fileName_(std::move(fileName)),
      cursor_(std::make_unique<CursorState>(decl)) {}

FileManager::~FileManager() = default;

bool FileManager::isPhysicallyOpen() const { return stored_ && stored_->isOpen(); }
bool FileManager::isReadOnly() const { return stored_ && stored_->readOnly(); }

QString FileManager::fileName() const {
  if (isPhysicallyOpen()) return stored_->path();
  return paths::resolve(programFileName()).localPath;
}

void FileManager::report(int id, const QString& errorText, const QString& message) {
  status_.file = programFileName();
  status_.errorText = errorText;
  status_.message = message;
  GlobalErrors().throwMessage(id, status_);
}

Status FileManager::failure(int id, const QString& errorText) {
  report(id, errorText);
  return Status::Failed;
}

int FileManager::open() {
  ++openCount_;
  return LevelBenign;
}

int FileManager::close() {
  if (openCount_ == 0) return LevelBenign;
  if (--openCount_ == 0) {
    if (stored_ && stored_->inTransaction()) stored_->rollback();
    stored_.reset();
    cursor_->active = false;
    currentRow_ = 0;
  }
  return LevelBenign;
}

bool FileManager::pauseFor(LockWait& wait) {
  ++waiting_;
  const bool goOn = wait.pause();
  --waiting_;
  return goOn;
}

bool FileManager::ensureOpen() {
  // Something run while this manager waits for a lock (a timer of the same window) must not
  // change its buffer or file under the waiting operation: it fails at once instead.
  if (waiting_ > 0) return false;
  if (isPhysicallyOpen()) return true;
  if (openCount_ == 0) {
    report(msg::FileUsageError);
    return false;
  }
  const QString name = programFileName();
  if (name.trimmed().isEmpty()) {
    report(msg::FileAccessError, QStringLiteral("no file name was set"));
    return false;
  }
  const paths::Resolved resolved = paths::resolve(name);
  if (!resolved.ok()) {
    report(msg::PathRefused, resolved.error);
    return false;
  }
  if (const QString refused = besideRefused(name, resolved.localPath); !refused.isEmpty()) {
    report(msg::PathRefused, refused);
    return false;
  }
  if (!stored_) stored_ = std::make_unique<StoredTable>(decl_);
  QString errorText;
  QString rebuildError;
  bool rebuilt = false;
  using R = StoredTable::OpenResult;
  R result = stored_->open(resolved.localPath, forceReadOnly_, errorText, rebuilt, rebuildError);
  if (result == R::ReadOnlyFallback && forceReadOnly_) result = R::Ok;  // asked for, nothing to tell
  if (result == R::Busy) {
    // Another user holds the file: wait for him (a lock left behind is released by its owner's
    // end; a live one is never broken), then settle for reading.
    LockWait wait(name, lockWaitMilliseconds());
    while (result == R::Busy && pauseFor(wait))
      result = stored_->open(resolved.localPath, forceReadOnly_, errorText, rebuilt, rebuildError);
    if (result == R::ReadOnlyFallback && forceReadOnly_) result = R::Ok;
    else if (result == R::Busy) result = stored_->open(resolved.localPath, true, errorText, rebuilt, rebuildError) == R::Ok
                                        ? R::ReadOnlyFallback
                                        : R::Busy;
  }
  switch (result) {
    case R::Ok: break;
    case R::ReadOnlyFallback:
      if (!forceReadOnly_) report(msg::AccessDenied);  // reading was all that was asked
      break;
    case R::CreateFailed: report(msg::FileCreationError, errorText); return false;
    case R::Busy:
      // A lock is someone else's work in progress, not a broken file: only this action fails.
      // A folder that takes no locks is no one's work in progress either: the action is
      // refused as a failed read, naming the folder, and the program goes on all the same.
      if (const QString problem = folderLockProblem(name); !problem.isEmpty()) {
        report(msg::ReadFailed, problem);
        return false;
      }
      defineFileInUse();
      report(FileInUseMessage, QStringLiteral("the file is locked by another user"));
      return false;
    case R::OpenFailed:
    case R::NotOurs:
    case R::WrongPassword: report(msg::FileAccessError, errorText); return false;
  }
  if (rebuilt) {
    report(msg::InvalidKey);
    if (!rebuildError.isEmpty()) {
      report(msg::KeyNotBuilt, rebuildError);
      return false;
    }
  }
  return true;
}

void FileManager::primeRecord() {
  buffer_.clear();
  std::vector<int>& initialSlots = cursor_->initialSlots;
  if (initialSlots.size() != decl_.initialValues.size()) {
    initialSlots.clear();
    for (const InitialValue& v : decl_.initialValues) initialSlots.push_back(decl_.slotOf(v.field));
  }
  for (size_t n = 0; n < decl_.initialValues.size(); ++n) {
    const InitialValue& v = decl_.initialValues[n];
    const int slot = initialSlots[n];
    switch (v.value.typeId()) {
      case QMetaType::QDate: buffer_.setInteger(slot, todayNumber()); break;
      case QMetaType::QString: buffer_.setText(slot, v.value.toString()); break;
      case QMetaType::Double: buffer_.setReal(slot, v.value.toDouble()); break;
      default: buffer_.setInteger(slot, v.value.toLongLong()); break;
    }
  }
  primeAutoNumber();
}

void FileManager::primeAutoNumber() {
  const KeyDecl* key = decl_.autoNumberKey();
  if (!key || !ensureOpen()) return;
  stored_->reloadIfChanged();
  const KeyComponent& last = key->components.back();
  // Inside our own write transaction nobody else can add a record, so the highest number stays
  // what we last saw or wrote: a run of inserts needs no look-up each.
  const bool cacheable = key->components.size() == 1 && stored_->inTransaction();
  if (cacheable && numberCache_.valid && numberCache_.generation == stored_->generation()) {
    const std::int64_t next = numberCache_.highest + 1;
    buffer_.setInteger(last.slot, next);
    primedNumber_ = next;
    autoNumberDone_ = true;
    return;
  }
  QString& sql = cursor_->autoNumberSql;
  if (sql.isEmpty()) {
    // The optional key's own condition lets the highest number come from the key's index (which
    // leaves those records out) instead of a scan: a record left out has every component blank
    // or zero, so it never holds the highest number of a group.
    QStringList where;
    for (size_t i = 0; i + 1 < key->components.size(); ++i)
      where << stored_->keyExpression(*key, key->components[i]) + QStringLiteral("=?");
    const QString opt = stored_->optCondition(*key);
    if (!opt.isEmpty()) where << opt;
    sql = QStringLiteral("SELECT MAX(%1) FROM records%2")
              .arg(stored_->keyExpression(*key, last),
                   where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));
  }
  sqlite3_stmt* stmt = stored_->prepare(sql);
  if (!stmt) return;
  sqlite3_reset(stmt);
  for (size_t i = 0; i + 1 < key->components.size(); ++i)
    stored_->bindKeyValue(stmt, int(i) + 1, buffer_, *key, key->components[i]);
  std::int64_t next = 1;
  if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
    const FieldDecl* f = decl_.fieldOfSlot(last.slot);
    const std::int64_t stored = sqlite3_column_int64(stmt, 0);
    next = (f && f->type.isDecimal() ? Decimal::fromUnits(stored, f->type.places).toInt() : stored) + 1;
  }
  sqlite3_reset(stmt);
  buffer_.setInteger(last.slot, next);
  primedNumber_ = next;
  autoNumberDone_ = true;
  numberCache_ = {cacheable, next - 1, stored_->generation()};
}

int FileManager::validateFieldServer(int fieldNumber, bool handleErrors) {
  const RuleDecl* rule = decl_.ruleForNumber(fieldNumber);
  if (!rule) return LevelBenign;
  status_.field = rule->fieldText;
  bool ok = false;
  if (rule->kind == RuleKind::Range) {
    const double v = buffer_.numericValue(rule->slot);
    ok = v >= rule->low && v <= rule->high;
  } else {
    const FieldDecl* f = decl_.fieldOfSlot(rule->slot);
    const QString value = (!f || f->type.isText()) ? text::clipped(buffer_.slot(rule->slot).text) : buffer_.slotText(rule->slot);
    ok = rule->list.contains(QLatin1Char(']') + value + QLatin1Char('['));
  }
  if (ok) return LevelBenign;
  if (handleErrors) {
    status_.message = rule->ruleText;
    return GlobalErrors().throwMessage(rule->kind == RuleKind::Range ? msg::RangeError : msg::ValueError, status_);
  }
  return LevelNotify;
}

int FileManager::firstFailingRule() {
  for (const RuleDecl& rule : decl_.rules)
    if (validateFieldServer(rule.fieldNumber, false) != LevelBenign) return rule.fieldNumber;
  return 0;
}

Status FileManager::insert() { return write(true, true, true); }
Status FileManager::tryInsert() { return write(true, true, false); }
Status FileManager::update() { return write(false, true, true); }
Status FileManager::tryUpdate() { return write(false, true, false); }
Status FileManager::insertDirect() { return write(true, false, true); }
Status FileManager::updateDirect() { return write(false, false, true); }
Status FileManager::tryInsertDirect() { return write(true, false, false); }
Status FileManager::tryUpdateDirect() { return write(false, false, false); }

Status FileManager::write(bool isInsert, bool runRules, bool messages) {
  if (!ensureOpen()) return Status::Failed;
  const int failedId = isInsert ? msg::InsertFailed : msg::UpdateFailed;
  if (stored_->readOnly()) {
    if (messages) report(failedId, QStringLiteral("the file is open read-only"));
    return Status::ReadOnly;
  }
  if (!isInsert && currentRow_ <= 0) return Status::NoRecord;
  if (runRules && firstFailingRule() != 0) return Status::RuleFailed;
  const KeyDecl* autoKey = decl_.autoNumberKey();
  // A record added without priming is numbered here, as priming would have done.
  if (isInsert && autoKey && !autoNumberDone_ && buffer_.slotIsBlank(autoKey->components.back().slot)) primeAutoNumber();
  SealedWriteLock sealedLock(*stored_, programFileName(), [this](LockWait& w) { return pauseFor(w); });
  if (!sealedLock.taken()) {
    if (messages) report(failedId, lockedText(programFileName()));
    return Status::Locked;
  }
  stored_->reloadIfChanged();
  // Inside our own write transaction nobody else changes the file, and rewriting the record a
  // file-order read just gave changes nothing ahead of it: the read goes on from its batch
  // instead of reading the rest again after every record.
  const CursorState& c = *cursor_;
  const bool cursorStaysTrue = !isInsert && stored_->inTransaction() && c.active && !c.key && c.havePosition &&
                               c.positionRow == currentRow_ && c.generation == stored_->generation();
  std::optional<LockWait> wait;
  bool repaired = false;
  int renumbered = 0;
  for (;;) {
    std::int64_t row = currentRow_;
    // An update of a record read in this transaction, with nothing written since, writes only
    // the fields that changed: the rest is stored as it was read, and keys whose parts did not
    // change are left alone.  A sealed file's update writes only the fields changed since this
    // manager read the record, onto the record as the file holds it now: what another user
    // changed meanwhile in other fields is kept.
    const bool imageTrue = !isInsert && readImage_ && imageRow_ == currentRow_ &&
                           (stored_->sealed() || (stored_->inTransaction() && imageGeneration_ == stored_->generation()));
    std::vector<int> changed;
    if (imageTrue)
      for (int s = 0; s < decl_.slotCount(); ++s) {
        const Slot& now = buffer_.slot(s);
        const Slot& was = readImage_->slot(s);
        if (now.integer != was.integer || now.real != was.real || now.text != was.text) changed.push_back(s);
      }
    const int rc = isInsert ? stored_->insertRow(buffer_, row)
                   : imageTrue ? stored_->updateSlots(buffer_, currentRow_, changed)
                               : stored_->updateRow(buffer_, currentRow_);
    if (rc == SQLITE_OK) {
      QString errorText;
      if (!stored_->persistIfNeeded(errorText)) {
        stored_->revertToDisk();
        return failure(failedId, errorText);
      }
      currentRow_ = row;
      if (cursorStaysTrue) cursor_->generation = stored_->generation();
      // The record as now stored; a sealed one may hold another user's change besides ours.
      if (!isInsert && stored_->sealed() && readSlots_.empty()) fetchRow(row);
      else if (!isInsert) noteRead();
      if (isInsert) {
        autoNumberDone_ = false;
        // Our own insert keeps the remembered highest number true.
        if (numberCache_.valid && numberCache_.generation + 1 == stored_->generation() && autoKey) {
          const std::int64_t written = buffer_.slot(autoKey->components.back().slot).integer;
          const FieldDecl* f = decl_.fieldOfSlot(autoKey->components.back().slot);
          const std::int64_t value = f && f->type.isDecimal() ? Decimal::fromUnits(written, f->type.places).toInt() : written;
          numberCache_.highest = std::max(numberCache_.highest, value);
          numberCache_.generation = stored_->generation();
        } else {
          numberCache_.valid = false;
        }
      }
      tellWatchers(*this);
      return Status::Ok;
    }
    if (rc == SQLITE_NOTFOUND) return Status::NoRecord;
    if (isBusy(rc)) {
      if (!wait) wait.emplace(programFileName(), lockWaitMilliseconds());
      if (pauseFor(*wait)) continue;  // the holder may have finished meanwhile
      wait.reset();  // the notice goes before the message
      if (messages) report(failedId, lockedText(programFileName()));
      return Status::Locked;
    }
    if (isCorrupt(rc) && !repaired) {
      repaired = true;
      report(msg::InvalidKey);
      QString errorText;
      if (!stored_->rebuildKeys(errorText)) return failure(msg::KeyNotBuilt, errorText);
      continue;
    }
    if (isUnique(rc)) {
      const KeyDecl* dup = stored_->duplicateKeyOf(buffer_, isInsert ? 0 : currentRow_);
      // Someone else took the number this record was primed with: take the next one.  A number
      // the caller chose is refused like any other duplicate.
      const bool primed = autoKey && buffer_.numericValue(autoKey->components.back().slot) == double(primedNumber_);
      if (dup && dup == autoKey && isInsert && primed && renumbered < AutoNumberRetries) {
        ++renumbered;
        primeAutoNumber();
        continue;
      }
      if (messages)
        report(msg::DuplicateKey, {}, dup ? (dup->description.isEmpty() ? dup->name : dup->description) : QString());
      return Status::DuplicateKey;
    }
    if (messages) report(failedId, stored_->lastError());
    return Status::Failed;
  }
}

Status FileManager::deleteRecord() {
  if (!ensureOpen()) return Status::Failed;
  if (stored_->readOnly()) {
    report(msg::DeleteFailed, QStringLiteral("the file is open read-only"));
    return Status::ReadOnly;
  }
  if (currentRow_ <= 0) return Status::NoRecord;
  SealedWriteLock sealedLock(*stored_, programFileName(), [this](LockWait& w) { return pauseFor(w); });
  if (!sealedLock.taken()) {
    report(msg::DeleteFailed, lockedText(programFileName()));
    return Status::Locked;
  }
  stored_->reloadIfChanged();
  int rc = stored_->deleteRow(currentRow_);
  if (isBusy(rc)) {
    LockWait wait(programFileName(), lockWaitMilliseconds());
    while (isBusy(rc) && pauseFor(wait)) rc = stored_->deleteRow(currentRow_);
  }
  if (rc == SQLITE_NOTFOUND) return Status::NoRecord;
  if (rc != SQLITE_OK) {
    report(msg::DeleteFailed, isBusy(rc) ? lockedText(programFileName()) : stored_->lastError());
    return isBusy(rc) ? Status::Locked : Status::Failed;
  }
  QString errorText;
  if (!stored_->persistIfNeeded(errorText)) {
    stored_->revertToDisk();
    return failure(msg::DeleteFailed, errorText);
  }
  currentRow_ = 0;
  tellWatchers(*this);
  return Status::Ok;
}

Status FileManager::fetch(const QString& keyName) {
  const KeyDecl* key = decl_.keyOf(keyName);
  if (!key) return Status::Failed;
  return fetch(*key);
}

Status FileManager::fetch(const KeyDecl& key) {
  if (!ensureOpen()) return Status::Failed;
  stored_->reloadIfChanged();
  const bool partial = !readSlots_.empty();
  QString& partialList = cursor_->partialSelectList;
  if (partial && (partialList.isEmpty() || cursor_->partialSlots != readSlots_ || !sameText(cursor_->partialBase, stored_->columnsToken()))) {
    partialList = stored_->selectListOf(readSlots_);
    cursor_->partialSlots = readSlots_;
    cursor_->partialBase = stored_->columnsToken();
  }
  const QString selectList = partial ? partialList : stored_->selectList();
  auto buildSql = [&] {
    QStringList where;
    for (const KeyComponent& c : key.components) where << stored_->keyExpression(key, c) + QStringLiteral("=?");
    const QString opt = stored_->optCondition(key);
    if (!opt.isEmpty()) where << opt;
    return QStringLiteral("SELECT %1 FROM records WHERE %2 ORDER BY rid LIMIT 1")
        .arg(selectList, where.join(QStringLiteral(" AND ")));
  };
  // A key of this declaration keeps its text; any other key is built each time.
  size_t index = 0;
  while (index < decl_.keys.size() && &decl_.keys[index] != &key) ++index;
  const bool own = index < decl_.keys.size();
  std::vector<CursorState::FetchText>& texts = cursor_->fetchSql;
  if (own && texts.size() != decl_.keys.size()) texts.assign(decl_.keys.size(), {});
  if (own && (texts[index].sql.isEmpty() || !sameText(texts[index].selectList, selectList)))
    texts[index] = {selectList, buildSql()};
  const QString sql = own ? texts[index].sql : buildSql();
  bool repaired = false;
  std::optional<LockWait> wait;
  for (;;) {
    sqlite3_stmt* stmt = stored_->prepare(sql);
    if (!stmt) return failure(msg::ReadFailed, stored_->lastError());
    sqlite3_reset(stmt);
    int i = 1;
    for (const KeyComponent& c : key.components) stored_->bindKeyValue(stmt, i++, buffer_, key, c);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      if (partial) {
        buffer_.clear();
        stored_->readSlots(stmt, buffer_, readSlots_);
        currentRow_ = 0;  // a record read in part is never written back
      } else {
        // Texts are decoded when the caller first uses them: a look-up whose caller needs a few
        // fields of a wide record decodes only those.
        currentRow_ = sqlite3_column_int64(stmt, 0);
        stored_->readStoredRow(stmt, cursor_->fetched);
        stored_->decodeStoredRow(cursor_->fetched, buffer_);
      }
      sqlite3_reset(stmt);
      noteRead();
      return Status::Ok;
    }
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return Status::NotFound;
    const int code = stored_->lastErrorCode();
    if (isCorrupt(code) && !repaired && !forceReadOnly_) {
      repaired = true;  // once: a read that is still damaged after it fails
      report(msg::InvalidKey);
      QString errorText;
      if (!stored_->rebuildKeys(errorText)) return failure(msg::KeyNotBuilt, errorText);
      continue;
    }
    if (isLockFailure(code)) return failure(msg::ReadFailed, lockedText(programFileName()));
    if (!isBusy(code)) return failure(msg::ReadFailed, stored_->lastError());
    if (!wait) wait.emplace(programFileName(), lockWaitMilliseconds());
    if (!pauseFor(*wait)) {
      wait.reset();
      return failure(msg::ReadFailed, lockedText(programFileName()));
    }
  }
}

Status FileManager::fetchRow(std::int64_t row) {
  if (!ensureOpen()) return Status::Failed;
  stored_->reloadIfChanged();
  const bool partial = !readSlots_.empty();
  CursorState& c = *cursor_;
  QString& sql = partial ? c.partialRowSql : c.rowSql;
  const QString& base = stored_->columnsToken();
  QString& builtFor = partial ? c.partialRowBase : c.rowBase;
  if (sql.isEmpty() || !sameText(builtFor, base) || (partial && c.partialRowSlots != readSlots_)) {
    sql = QStringLiteral("SELECT %1 FROM records WHERE rid=?").arg(partial ? stored_->selectListOf(readSlots_) : stored_->selectList());
    builtFor = base;
    if (partial) c.partialRowSlots = readSlots_;
  }
  sqlite3_stmt* stmt = stored_->prepare(sql);
  if (!stmt) return failure(msg::ReadFailed, stored_->lastError());
  sqlite3_reset(stmt);
  sqlite3_bind_int64(stmt, 1, row);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    if (partial) {
      buffer_.clear();
      stored_->readSlots(stmt, buffer_, readSlots_);
      currentRow_ = 0;  // a record read in part is never written back
    } else {
      currentRow_ = row;
      stored_->readRow(stmt, buffer_);
    }
  }
  sqlite3_reset(stmt);
  if (rc == SQLITE_ROW) noteRead();
  if (rc == SQLITE_ROW) return Status::Ok;
  if (rc == SQLITE_DONE) return Status::NotFound;
  return failure(msg::ReadFailed, stored_->lastError());
}

void FileManager::noteRead() {
  if (!stored_ || !(stored_->inTransaction() || stored_->sealed()) || currentRow_ <= 0) {
    imageRow_ = 0;
    return;
  }
  if (!readImage_) readImage_ = std::make_unique<Record>(decl_);
  readImage_->copyFrom(buffer_);
  imageRow_ = currentRow_;
  imageGeneration_ = stored_->generation();
}

void FileManager::setReadColumns(std::vector<int> wanted) {
  if (wanted == readSlots_) return;
  readSlots_ = std::move(wanted);
  CursorState& c = *cursor_;
  // Rows read ahead hold the columns asked for before: the read goes on from its position.
  c.dropBatch();
  c.next = 0;
  c.batchExhausted = false;
}

void FileManager::setOrder(const KeyDecl* key) {
  CursorState& c = *cursor_;
  c.key = key;
  c.active = true;
  c.fromBuffer = false;
  c.equalRange = false;
  c.havePosition = false;
  c.positionInBatch = CursorState::NoRow;
  c.batchLimit = FirstBatchSize;
  c.repaired = false;
  c.dropBatch();
  c.next = 0;
}

void FileManager::setOrderFromEnd(const KeyDecl* key) { setOrder(key); }

void FileManager::setReadAhead(int rows) { cursor_->batchLimit = std::clamp(rows, 1, BatchSize); }

void FileManager::setOrderFromBuffer(const KeyDecl& key, int leading) {
  setOrder(&key);
  const int n = int(key.components.size());
  cursor_->fromBuffer = true;
  cursor_->leading = leading < 0 ? n : std::min(leading, n);
  // Only the key's values are bound later: the rest of the buffer (perhaps a record whose texts
  // are not decoded yet) is not copied.
  for (const KeyComponent& kc : key.components) cursor_->start.slot(kc.slot) = buffer_.slot(kc.slot);
}

void FileManager::setRangeFromBuffer(const KeyDecl& key) {
  setOrderFromBuffer(key);
  cursor_->equalRange = true;
}

Status FileManager::setOrderAtRow(const KeyDecl* key, std::int64_t row, bool andTheRow) {
  setOrder(key);
  if (!ensureOpen()) return Status::Failed;
  stored_->reloadIfChanged();
  CursorState& c = *cursor_;
  if (key) {
    // The position is the row's key values as the file holds them, as a batch would have left it.
    const QString& base = stored_->columnsToken();
    if (c.rowSql.isEmpty() || !sameText(c.rowBase, base)) {
      c.rowSql = QStringLiteral("SELECT %1 FROM records WHERE rid=?").arg(stored_->selectList());
      c.rowBase = base;
    }
    sqlite3_stmt* stmt = stored_->prepare(c.rowSql);
    if (!stmt) return failure(msg::ReadFailed, stored_->lastError());
    sqlite3_reset(stmt);
    sqlite3_bind_int64(stmt, 1, row);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      stored_->readStoredRow(stmt, c.fetched);
      stored_->keyImage(c.fetched, *key, c.position);
    }
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return Status::NotFound;
    if (rc != SQLITE_ROW) return failure(msg::ReadFailed, stored_->lastError());
  }
  // Row ids order equal key values, so the id before it puts the record itself next.
  c.positionRow = andTheRow ? row - 1 : row;
  c.havePosition = true;
  return Status::Ok;
}

Status FileManager::next() { return readStep(true); }
Status FileManager::previous() { return readStep(false); }

// The rows after the position (or from the buffer's key values, or from the start) in the
// order of the cursor's key, up to one batch.  "After the position" is split into ranges that
// each are one search of the key's index: the rest of the records with the position's key values
// (by row id), then those past the last component with the leading components equal, and so on
// up to those past the first component.  Reading the ranges in that order gives key order, and
// no query walks the index from its start, whatever the directions of the components.
Status FileManager::fillBatch(bool forward) {
  CursorState& c = *cursor_;
  const bool from = c.key && (c.havePosition || (c.fromBuffer && c.leading > 0));
  const bool partial = !readSlots_.empty();
  if (partial && (c.orderSelectList.isEmpty() || c.orderKey != c.key || c.orderWanted != readSlots_ ||
                  !sameText(c.orderBase, stored_->columnsToken()))) {
    // The key's own fields are always read: the next batch starts after the last row's values.
    c.orderSlots = readSlots_;
    if (c.key)
      for (const KeyComponent& kc : c.key->components)
        if (std::find(c.orderSlots.begin(), c.orderSlots.end(), kc.slot) == c.orderSlots.end()) c.orderSlots.push_back(kc.slot);
    c.orderSelectList = stored_->selectListOf(c.orderSlots);
    c.orderBase = stored_->columnsToken();
    c.orderKey = c.key;
    c.orderWanted = readSlots_;
  }
  const QString& selectList = partial ? c.orderSelectList : stored_->selectList();
  if (!sameText(c.batchSqlSelectList, selectList)) {
    c.batchSql.clear();
    c.batchSqlSelectList = selectList;
  }
  // Branch n is "every component equal", branch b < n is "components before b equal, component b
  // past the position's".  A start at the buffer's values of a key without descending components
  // is one comparison of row values (branch Whole): its index runs in that order.
  const int n = c.key ? int(c.key->components.size()) : 0;
  // The components the start compares (a position compares all of them).
  const int m = c.havePosition ? n : std::min(c.leading, n);
  constexpr int Whole = -2;
  const bool uniform = c.key && std::none_of(c.key->components.begin(), c.key->components.end(),
                                             [](const KeyComponent& kc) { return kc.descending; });
  const bool afterRow = c.havePosition;  // positioned by the buffer: equal values from their first record
  // A key of this declaration keeps its texts; any other key (a caller's temporary one, which may
  // change under the same address) is built each time.
  const bool own = !c.key || (c.key >= decl_.keys.data() && c.key < decl_.keys.data() + decl_.keys.size());
  QString scratch;
  auto sqlFor = [&](int branch) -> const QString& {
    scratch.clear();
    QString& sql = own ? c.batchSql[CursorState::BatchText{c.key, forward, from ? branch : -1, m, afterRow}] : scratch;
    if (!sql.isEmpty()) return sql;
    QStringList where;
    QStringList order;
    if (c.key) {
      const QString opt = stored_->optCondition(*c.key);
      if (!opt.isEmpty()) where << opt;
      QStringList left, right;  // the row values of branch Whole
      for (int i = 0; i < n; ++i) {
        const KeyComponent& kc = c.key->components[size_t(i)];
        const bool ascending = forward != kc.descending;
        const QString expr = stored_->keyExpression(*c.key, kc);
        const QString param = QStringLiteral("?%1").arg(i + 1);
        if (i < m) {
          left << expr;
          right << param;
        }
        if (from && branch != Whole && i < branch) where << expr + QLatin1Char('=') + param;
        else if (from && i == branch && branch < m) where << expr + (ascending ? QLatin1Char('>') : QLatin1Char('<')) + param;
        if (!from || branch == Whole || i >= branch)
          order << expr + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
      }
      if (from && branch == Whole) {
        if (afterRow) {
          left << QStringLiteral("rid");
          right << QStringLiteral("?%1").arg(n + 1);
        }
        const QString op = forward ? (afterRow ? QStringLiteral(">") : QStringLiteral(">=")) : (afterRow ? QStringLiteral("<") : QStringLiteral("<="));
        where << QStringLiteral("(%1)%2(%3)").arg(left.join(QLatin1Char(',')), op, right.join(QLatin1Char(',')));
      }
      if (from && branch == n && afterRow) where << (forward ? QStringLiteral("rid>?%1") : QStringLiteral("rid<?%1")).arg(n + 1);
    } else if (c.havePosition) {
      where << (forward ? QStringLiteral("rid>?1") : QStringLiteral("rid<?1"));
    }
    order << (forward ? QStringLiteral("rid ASC") : QStringLiteral("rid DESC"));
    sql = QStringLiteral("SELECT %1 FROM records%2 ORDER BY %3 LIMIT ?%4")
              .arg(selectList, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                   order.join(QLatin1Char(',')))
              .arg(n + 2);
    return sql;
  };
  std::vector<int> branches;
  if (!from) branches = {0};
  else if (c.equalRange) branches = {n};  // every component equal: nothing past the range
  // A start at the buffer's values is one range.  Going on after a row's values is split into its
  // ranges even for a key without descending parts: a comparison of row values that takes the row
  // id as well cannot be searched for in the index and is tested on every row read.
  else if (uniform && !afterRow) branches = {Whole};
  else
    for (int b = m; b >= 0; --b) branches.push_back(b);
  // The ranges of one batch are read in one read transaction: one look at the file and its lock
  // instead of one per range, and every range sees the same state.  It ends before anything is
  // reported, so no message waits while the file is held.
  struct ReadTogether {
    StoredTable* table;
    bool on;
    void end() {
      if (on) table->endRead();
      on = false;
    }
    ~ReadTogether() { end(); }
  } together{stored_.get(), branches.size() > 1 && stored_->beginRead()};
  for (size_t next = 0; next < branches.size(); ++next) {
    const int branch = branches[next];
    const int wanted = c.batchLimit - int(c.batch.size());
    if (wanted <= 0) break;
    sqlite3_stmt* stmt = stored_->prepare(sqlFor(branch));
    if (!stmt) {
      const QString error = stored_->lastError();
      together.end();
      return failure(msg::ReadFailed, error);
    }
    sqlite3_reset(stmt);
    if (from) {
      for (int i = 0; i < (branch == Whole ? m : std::min(branch + 1, m)); ++i) {
        if (c.havePosition) stored_->bindKeyPart(stmt, i + 1, *c.key, i, c.position);
        else stored_->bindKeyValue(stmt, i + 1, c.start, *c.key, c.key->components[size_t(i)]);
      }
      if ((branch == n || branch == Whole) && afterRow) sqlite3_bind_int64(stmt, n + 1, c.positionRow);
    } else if (!c.key && c.havePosition) {
      sqlite3_bind_int64(stmt, 1, c.positionRow);
    }
    sqlite3_bind_int(stmt, n + 2, wanted);
    const size_t before = c.batch.size();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      c.batchRows.push_back(sqlite3_column_int64(stmt, 0));
      if (partial) stored_->readStoredSlots(stmt, c.newRow(), c.orderSlots);
      else stored_->readStoredRow(stmt, c.newRow());
    }
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) continue;
    const int code = stored_->lastErrorCode();
    const QString error = stored_->lastError();
    together.end();
    if (isCorrupt(code) && !c.repaired && !forceReadOnly_) {
      c.repaired = true;  // once per read: a damaged index is rebuilt and the range read again
      report(msg::InvalidKey);
      QString errorText;
      if (!stored_->rebuildKeys(errorText)) return failure(msg::KeyNotBuilt, errorText);
      while (c.batch.size() > before) {
        c.batch.pop_back();
        c.batchRows.pop_back();
      }
      --next;  // the same range again
      continue;
    }
    if (isBusy(code)) return Status::Locked;  // the caller waits for the other user
    return failure(msg::ReadFailed, StoredTable::reasonOf(code, error));
  }
  return Status::Ok;
}

Status FileManager::readStep(bool forward) {
  // The next row of the batch in hand, when nothing can have changed under it: the file open
  // and not sealed (a sealed file is looked at on disk at every step), no lock wait running, the
  // batch read in this direction at the file's present state.
  CursorState& c = *cursor_;
  if (c.active && waiting_ == 0 && c.next < c.batch.size() && c.batchForward == forward && stored_ &&
      stored_->isOpen() && !stored_->sealed() && c.generation == stored_->generation()) {
    takeBatchRow();
    return Status::Ok;
  }
  Status s = readBatchStep(forward);
  if (s != Status::Locked) return s;
  LockWait wait(programFileName(), lockWaitMilliseconds());
  while (s == Status::Locked && pauseFor(wait)) s = readBatchStep(forward);
  if (s != Status::Locked) return s;
  return failure(msg::ReadFailed, lockedText(programFileName()));
}

// One step of a read; Locked (without a message) when another user holds the file.
Status FileManager::readBatchStep(bool forward) {
  CursorState& c = *cursor_;
  if (!c.active) setOrder(nullptr);
  if (!ensureOpen()) return Status::Failed;
  stored_->reloadIfChanged();
  const bool usable = c.next < c.batch.size() && c.batchForward == forward && c.generation == stored_->generation();
  if (!usable) {
    if (c.batchForward == forward && c.generation == stored_->generation() && c.batchExhausted && !c.batch.empty() &&
        c.next >= c.batch.size())
      return Status::EndOfFile;
    // Query the next batch after the position (or from the start), in the wanted direction.
    c.settlePosition();
    c.dropBatch();
    c.next = 0;
    const Status filled = fillBatch(forward);
    if (filled != Status::Ok) {
      c.dropBatch();
      return filled;
    }
    // A damaged file can give rows out of order, and reading on from the last one would go over
    // the same rows for ever: the keys are rebuilt once per read, then the read gives up.
    if (!readAdvances(forward)) {
      c.dropBatch();
      if (c.repaired || forceReadOnly_)
        return failure(msg::ReadFailed, QStringLiteral("the file is damaged: its records do not come back in order"));
      c.repaired = true;
      report(msg::InvalidKey);
      QString errorText;
      if (!stored_->rebuildKeys(errorText)) return failure(msg::KeyNotBuilt, errorText);
      return readStep(forward);
    }
    c.batchForward = forward;
    c.batchExhausted = c.batch.size() < size_t(c.batchLimit);
    c.batchLimit = c.nextBatchLimit();
    c.generation = stored_->generation();
    if (c.batch.empty()) {
      c.batchExhausted = true;
      return Status::EndOfFile;
    }
  }
  takeBatchRow();
  return Status::Ok;
}

void FileManager::takeBatchRow() {
  CursorState& c = *cursor_;
  stored_->decodeStoredRow(c.batch[c.next], buffer_);  // the batch row takes the buffer's old storage
  // The next query binds only the key components of the position.
  if (c.key) c.positionInBatch = c.next;
  c.positionRow = c.batchRows[c.next];
  c.havePosition = true;
  lastRowRead_ = c.positionRow;
  currentRow_ = readSlots_.empty() ? c.positionRow : 0;  // a record read in part is never written back
  ++c.next;
  if (stored_->inTransaction() || stored_->sealed()) noteRead();
  else imageRow_ = 0;
}

// Whether the batch just read moves on from the last row returned and keeps moving: each row
// after the one before it in the read's order (key components, then file order), as the query
// asked.  Texts compare as the key's index compares them: folded or clipped, byte by byte.  The
// values compared are the record's own (not the index's), so an index that disagrees with its
// records is caught.  A read by key keeps each row's key values for the position.
bool FileManager::readAdvances(bool forward) {
  CursorState& c = *cursor_;
  if (!c.key) {
    std::int64_t lastId = c.positionRow;
    for (size_t i = 0; i < c.batch.size(); ++i) {
      const std::int64_t id = c.batchRows[i];
      if ((c.havePosition || i > 0) && !(forward ? id > lastId : id < lastId)) return false;
      lastId = id;
    }
    return true;
  }
  const KeyDecl& key = *c.key;
  const int n = int(key.components.size());
  if (c.batchKeys.size() < c.batch.size()) c.batchKeys.resize(c.batch.size());
  auto after = [&](const StoredTable::KeyImage& row, std::int64_t rowId, const StoredTable::KeyImage& last,
                   std::int64_t lastId) {
    for (int i = 0; i < n; ++i) {
      const int order = stored_->compareKeyPart(key, i, row, last);
      if (order == 0) continue;
      const bool ascending = forward != key.components[size_t(i)].descending;
      return ascending ? order > 0 : order < 0;
    }
    // Equal keys: a value cut to this layout's width may hide a difference the index saw, so
    // only the same row again counts as not moving on.
    return rowId != lastId;
  };
  for (size_t i = 0; i < c.batch.size(); ++i) {
    stored_->keyImage(c.batch[i], key, c.batchKeys[i]);
    if (i > 0 ? !after(c.batchKeys[i], c.batchRows[i], c.batchKeys[i - 1], c.batchRows[i - 1])
              : c.havePosition && !after(c.batchKeys[i], c.batchRows[i], c.position, c.positionRow))
      return false;
  }
  return true;
}

std::int64_t FileManager::records() {
  if (!ensureOpen()) return 0;
  stored_->reloadIfChanged();
  sqlite3_stmt* stmt = stored_->prepare(QStringLiteral("SELECT COUNT(*) FROM records"));
  if (!stmt) return 0;
  sqlite3_reset(stmt);
  std::int64_t n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  sqlite3_reset(stmt);
  return n;
}

bool FileManager::beginTransaction() {
  if (!ensureOpen()) return false;
  numberCache_.valid = false;  // others may have written since our last transaction
  if (stored_->readOnly()) return false;
  int rc = stored_->begin();
  if (isBusy(rc)) {
    LockWait wait(programFileName(), lockWaitMilliseconds());
    while (isBusy(rc) && pauseFor(wait)) rc = stored_->begin();
  }
  // A batch read before the transaction may be out of date by now: read it again.
  if (rc == SQLITE_OK) stored_->touch();
  return rc == SQLITE_OK;
}

bool FileManager::commit() {
  if (!stored_) return false;
  int rc = stored_->commit();
  if (isBusy(rc)) {
    // Readers still hold the file: the transaction stays ours while they are waited for.
    LockWait wait(programFileName(), lockWaitMilliseconds());
    while (isBusy(rc) && pauseFor(wait)) rc = stored_->commit();
    if (isBusy(rc)) stored_->rollback();
  }
  if (rc != SQLITE_OK) {
    stored_->endTransactionLock();
    return false;
  }
  QString errorText;
  if (!stored_->persistIfNeeded(errorText)) {
    stored_->revertToDisk();
    report(msg::UpdateFailed, errorText);
    return false;
  }
  stored_->endTransactionLock();
  return true;
}

void FileManager::rollback() {
  if (stored_) stored_->rollback();
}

}  // namespace lexo::tables
