#include "FileManager.h"

#include "DayNumber.h"
#include "LockWait.h"
#include "StoredTable.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QDate>
#include <optional>
#include <sqlite3.h>

namespace lexo::tables {

namespace {
constexpr int BatchSize = 128;
constexpr int AutoNumberRetries = 5;

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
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
  explicit CursorState(const TableDecl& decl) : position(decl), start(decl) {}
  const KeyDecl* key = nullptr;
  bool active = false;
  bool fromBuffer = false;   // the first read starts at the buffer's key values
  bool havePosition = false;
  Record position;           // the key values of the last row returned
  std::int64_t positionRow = 0;
  Record start;              // the buffer's key values at setOrderFromBuffer
  std::vector<std::vector<Slot>> batch;
  std::vector<std::int64_t> batchRows;
  size_t next = 0;
  bool batchForward = true;
  bool batchExhausted = false;  // the last query returned fewer rows than asked
  bool repaired = false;        // this read already rebuilt the keys once
  std::uint64_t generation = 0;
  // Rows no longer wanted keep their storage for the next batch, so a long read stops
  // allocating.
  std::vector<std::vector<Slot>> spare;

  // Work that depends only on the declaration (and, for reads, on the columns the file has),
  // done once instead of at every call.
  struct FetchText {
    QString selectList;  // the column list the text was built for
    QString sql;
  };
  std::vector<FetchText> fetchSql;  // by key index
  QString autoNumberSql;
  std::vector<int> initialSlots;  // the slot of each initial value

  void dropBatch() {
    for (std::vector<Slot>& row : batch) spare.push_back(std::move(row));
    batch.clear();
    batchRows.clear();
  }
  std::vector<Slot>& newRow() {
    if (spare.empty()) return batch.emplace_back();
    batch.push_back(std::move(spare.back()));
    spare.pop_back();
    return batch.back();
  }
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
    case R::ReadOnlyFallback: report(msg::AccessDenied); break;
    case R::CreateFailed: report(msg::FileCreationError, errorText); return false;
    case R::Busy:
      report(msg::FileAccessError, QStringLiteral("the file is locked by another user"));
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
    QStringList where;
    for (size_t i = 0; i + 1 < key->components.size(); ++i)
      where << stored_->keyExpression(*key, key->components[i]) + QStringLiteral("=?");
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
    const int rc = isInsert ? stored_->insertRow(buffer_, row) : stored_->updateRow(buffer_, currentRow_);
    if (rc == SQLITE_OK) {
      QString errorText;
      if (!stored_->persistIfNeeded(errorText)) {
        stored_->revertToDisk();
        return failure(failedId, errorText);
      }
      currentRow_ = row;
      if (cursorStaysTrue) cursor_->generation = stored_->generation();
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
      return Status::Ok;
    }
    if (rc == SQLITE_NOTFOUND) return Status::NoRecord;
    if (isBusy(rc)) {
      if (!wait) wait.emplace(programFileName(), lockWaitMilliseconds());
      if (pauseFor(*wait)) continue;  // the holder may have finished meanwhile
      if (messages) report(failedId, QStringLiteral("the file is locked by another user"));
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
  stored_->reloadIfChanged();
  int rc = stored_->deleteRow(currentRow_);
  if (isBusy(rc)) {
    LockWait wait(programFileName(), lockWaitMilliseconds());
    while (isBusy(rc) && pauseFor(wait)) rc = stored_->deleteRow(currentRow_);
  }
  if (rc == SQLITE_NOTFOUND) return Status::NoRecord;
  if (rc != SQLITE_OK) {
    report(msg::DeleteFailed, isBusy(rc) ? QStringLiteral("the file is locked by another user") : stored_->lastError());
    return isBusy(rc) ? Status::Locked : Status::Failed;
  }
  QString errorText;
  if (!stored_->persistIfNeeded(errorText)) {
    stored_->revertToDisk();
    return failure(msg::DeleteFailed, errorText);
  }
  currentRow_ = 0;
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
  const QString selectList = stored_->selectList();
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
  if (own && (texts[index].sql.isEmpty() || texts[index].selectList != selectList))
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
      currentRow_ = sqlite3_column_int64(stmt, 0);
      stored_->readRow(stmt, buffer_);
      sqlite3_reset(stmt);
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
    if (!isBusy(code)) return failure(msg::ReadFailed, StoredTable::reasonOf(code, stored_->lastError()));
    if (!wait) wait.emplace(programFileName(), lockWaitMilliseconds());
    if (!pauseFor(*wait)) return failure(msg::ReadFailed, QStringLiteral("the file is locked by another user"));
  }
}

Status FileManager::fetchRow(std::int64_t row) {
  if (!ensureOpen()) return Status::Failed;
  stored_->reloadIfChanged();
  sqlite3_stmt* stmt = stored_->prepare(QStringLiteral("SELECT %1 FROM records WHERE rid=?").arg(stored_->selectList()));
  if (!stmt) return failure(msg::ReadFailed, stored_->lastError());
  sqlite3_reset(stmt);
  sqlite3_bind_int64(stmt, 1, row);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    currentRow_ = row;
    stored_->readRow(stmt, buffer_);
  }
  sqlite3_reset(stmt);
  if (rc == SQLITE_ROW) return Status::Ok;
  if (rc == SQLITE_DONE) return Status::NotFound;
  return failure(msg::ReadFailed, stored_->lastError());
}

void FileManager::setOrder(const KeyDecl* key) {
  CursorState& c = *cursor_;
  c.key = key;
  c.active = true;
  c.fromBuffer = false;
  c.havePosition = false;
  c.repaired = false;
  c.dropBatch();
  c.next = 0;
}

void FileManager::setOrderFromEnd(const KeyDecl* key) { setOrder(key); }

void FileManager::setOrderFromBuffer(const KeyDecl& key) {
  setOrder(&key);
  cursor_->fromBuffer = true;
  cursor_->start.copyFrom(buffer_);
}

Status FileManager::next() { return readStep(true); }
Status FileManager::previous() { return readStep(false); }

Status FileManager::readStep(bool forward) {
  Status s = readBatchStep(forward);
  if (s != Status::Locked) return s;
  LockWait wait(programFileName(), lockWaitMilliseconds());
  while (s == Status::Locked && pauseFor(wait)) s = readBatchStep(forward);
  if (s != Status::Locked) return s;
  return failure(msg::ReadFailed, QStringLiteral("the file is locked by another user"));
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
    c.dropBatch();
    c.next = 0;
    QStringList where;
    QStringList order;
    std::vector<std::pair<const Record*, const KeyComponent*>> binds;
    std::int64_t ridBind = 0;
    bool bindRid = false;
    if (c.key) {
      const QString opt = stored_->optCondition(*c.key);
      if (!opt.isEmpty()) where << opt;
      const Record* from = c.havePosition ? &c.position : (c.fromBuffer ? &c.start : nullptr);
      if (from) {
        QStringList alternatives;
        QStringList equal;
        std::vector<const KeyComponent*> prefix;
        for (const KeyComponent& kc : c.key->components) {
          const bool ascending = forward != kc.descending;
          const QString expr = stored_->keyExpression(*c.key, kc);
          QStringList term = equal;
          term << expr + (ascending ? QStringLiteral(">?") : QStringLiteral("<?"));
          alternatives << QLatin1Char('(') + term.join(QStringLiteral(" AND ")) + QLatin1Char(')');
          for (const KeyComponent* p : prefix) binds.emplace_back(from, p);
          binds.emplace_back(from, &kc);
          equal << expr + QStringLiteral("=?");
          prefix.push_back(&kc);
        }
        QStringList last = equal;
        if (c.havePosition) {
          last << (forward ? QStringLiteral("rid>?") : QStringLiteral("rid<?"));
          bindRid = true;
          ridBind = c.positionRow;
        }
        alternatives << QLatin1Char('(') + last.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        for (const KeyComponent* p : prefix) binds.emplace_back(from, p);
        where << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
      }
      for (const KeyComponent& kc : c.key->components) {
        const bool ascending = forward != kc.descending;
        order << stored_->keyExpression(*c.key, kc) + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
      }
    } else if (c.havePosition) {
      where << (forward ? QStringLiteral("rid>?") : QStringLiteral("rid<?"));
      bindRid = true;
      ridBind = c.positionRow;
    }
    order << (forward ? QStringLiteral("rid ASC") : QStringLiteral("rid DESC"));
    const QString sql = QStringLiteral("SELECT %1 FROM records%2 ORDER BY %3 LIMIT %4")
                            .arg(stored_->selectList(),
                                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                                 order.join(QLatin1Char(',')))
                            .arg(BatchSize);
    sqlite3_stmt* stmt = stored_->prepare(sql);
    if (!stmt) return failure(msg::ReadFailed, stored_->lastError());
    sqlite3_reset(stmt);
    int i = 1;
    for (const auto& [record, component] : binds) stored_->bindKeyValue(stmt, i++, *record, *c.key, *component);
    if (bindRid) sqlite3_bind_int64(stmt, i++, ridBind);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      c.batchRows.push_back(sqlite3_column_int64(stmt, 0));
      stored_->readRow(stmt, c.newRow());
    }
    sqlite3_reset(stmt);
    // A damaged file can give rows out of order, and reading on from the last one would go over
    // the same rows for ever: the keys are rebuilt once per read, then the read gives up.
    const bool advances = rc != SQLITE_DONE || readAdvances(forward);
    if (rc != SQLITE_DONE || !advances) {
      const int code = stored_->lastErrorCode();
      c.dropBatch();
      if (isCorrupt(code) || !advances) {
        if (c.repaired || forceReadOnly_)
          return failure(msg::ReadFailed, advances ? StoredTable::reasonOf(code, stored_->lastError())
                                                   : QStringLiteral("the file is damaged: its records do not come back in order"));
        c.repaired = true;
        report(msg::InvalidKey);
        QString errorText;
        if (!stored_->rebuildKeys(errorText)) return failure(msg::KeyNotBuilt, errorText);
        return readStep(forward);
      }
      if (isBusy(code)) return Status::Locked;
      return failure(msg::ReadFailed, stored_->lastError());
    }
    c.batchForward = forward;
    c.batchExhausted = c.batch.size() < size_t(BatchSize);
    c.generation = stored_->generation();
    if (c.batch.empty()) {
      c.batchExhausted = true;
      return Status::EndOfFile;
    }
  }
  std::vector<Slot>& row = c.batch[c.next];
  // The next query binds only the key components of the position.  The buffer takes the row,
  // and its old values go back in the row's place, their storage reused by the next batch.
  if (c.key)
    for (const KeyComponent& kc : c.key->components) c.position.slot(kc.slot) = row[size_t(kc.slot)];
  for (int s = 0; s < decl_.slotCount(); ++s) std::swap(buffer_.slot(s), row[size_t(s)]);
  c.positionRow = c.batchRows[c.next];
  c.havePosition = true;
  currentRow_ = c.positionRow;
  ++c.next;
  return Status::Ok;
}

// Whether the batch just read moves on from the last row returned and keeps moving: each row
// after the one before it in the read's order (key components, then file order), as the query
// asked.  Texts compare as the key's index compares them: folded or clipped, byte by byte.
bool FileManager::readAdvances(bool forward) const {
  const CursorState& c = *cursor_;
  auto after = [&](const std::vector<Slot>* row, std::int64_t rowId, const std::vector<Slot>* last, std::int64_t lastId) {
    if (c.key) {
      for (const KeyComponent& kc : c.key->components) {
        const Slot& a = (*row)[size_t(kc.slot)];
        const Slot& b = (*last)[size_t(kc.slot)];
        const FieldDecl* f = decl_.fieldOfSlot(kc.slot);
        int order = 0;
        if (!f || f->type.isText()) {
          const QByteArray x = (c.key->nocase ? text::folded(a.text) : text::clipped(a.text)).toUtf8();
          const QByteArray y = (c.key->nocase ? text::folded(b.text) : text::clipped(b.text)).toUtf8();
          order = x < y ? -1 : (y < x ? 1 : 0);
        } else if (f->type.isReal()) {
          order = a.real < b.real ? -1 : (b.real < a.real ? 1 : 0);
        } else {
          order = a.integer < b.integer ? -1 : (b.integer < a.integer ? 1 : 0);
        }
        if (order == 0) continue;
        const bool ascending = forward != kc.descending;
        return ascending ? order > 0 : order < 0;
      }
      // Equal keys: a value cut to this layout's width may hide a difference the index saw, so
      // only the same row again counts as not moving on.
      return rowId != lastId;
    }
    return forward ? rowId > lastId : rowId < lastId;
  };
  std::vector<Slot> position;
  const std::vector<Slot>* last = nullptr;
  std::int64_t lastId = 0;
  if (c.havePosition) {
    if (c.key) {
      position.resize(size_t(decl_.slotCount()));
      for (const KeyComponent& kc : c.key->components) position[size_t(kc.slot)] = c.position.slot(kc.slot);
      last = &position;
    }
    lastId = c.positionRow;
  }
  for (size_t i = 0; i < c.batch.size(); ++i) {
    if (c.havePosition || i > 0) {
      if (!after(&c.batch[i], c.batchRows[i], last, lastId)) return false;
    }
    last = &c.batch[i];
    lastId = c.batchRows[i];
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
  if (rc != SQLITE_OK) return false;
  QString errorText;
  if (!stored_->persistIfNeeded(errorText)) {
    stored_->revertToDisk();
    report(msg::UpdateFailed, errorText);
    return false;
  }
  return true;
}

void FileManager::rollback() {
  if (stored_) stored_->rollback();
}

}  // namespace lexo::tables
