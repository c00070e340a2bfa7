// The file manager of one table in one context: opening, priming, rules, keyed and sequential
// access, and writes, over one SQLite file per table file name.
//
// What must stay true:
// 1. Open/close only count; the file is opened physically at the first record operation after
//    an open, under the name the name provider gives at that moment, and closed when the count of
//    this context returns to zero.  A missing file is created empty.
// 2. Every write is one SQLite transaction (or part of an explicit one), so a process killed in
//    the middle leaves the previous state.  A file locked by someone else is waited for a bounded
//    time, retried once, and then reported; a live lock is never broken.
// 3. File order is insertion order and stays stable after deletes (row ids are never reused).
// 4. A write through the manager runs every field rule first and is refused, without a message,
//    when one fails; a duplicate on a unique key is refused with message 15 (tryInsert/tryUpdate
//    refuse without it) and callers tell it apart by the status.
// 5. Read cursors never keep a statement open between calls, so a browse left open never blocks
//    writers in other contexts or programs.
// 6. Every record added, changed or deleted through a manager is told to the write watchers.
#pragma once

#include "Record.h"
#include "TableDecl.h"
#include "platform/errors/GlobalErrors.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace lexo::tables {

enum class Status {
  Ok,
  NotFound,      // no record with that key
  EndOfFile,     // a sequential read ran past the last record
  DuplicateKey,  // a unique key would hold the value twice
  RuleFailed,    // a field rule refused the record
  NoRecord,      // an update or delete without a current record
  ReadOnly,      // the file could only be opened read-only
  Locked,        // another user held the file past the wait
  Failed,        // the file could not be opened, read or written
};

// What a status means, in words, for messages and tools.
QString statusText(Status status);

class FileManager;
// Told after a record was added, changed or deleted through a manager, with the local file and the
// manager that wrote: a list that another window shows of the same file reads it again.  Writes
// and watchers run on the GUI thread; a watcher only notes the write (it runs inside it).
using WriteWatcher = std::function<void(const QString& localFile, const FileManager& writer)>;
// An id for unwatchWrites.
int watchWrites(WriteWatcher watcher);
void unwatchWrites(int id);

class StoredTable;
class LockWait;

class FileManager {
 public:
  using NameProvider = std::function<QString()>;
  FileManager(const TableDecl& decl, Record& buffer, ErrorStatus& status, NameProvider fileName);
  ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  const TableDecl& decl() const { return decl_; }
  Record& buffer() { return buffer_; }

  // Nested open and close for this context; 0 is success.
  int open();
  int close();
  int openCount() const { return openCount_; }
  bool isPhysicallyOpen() const;
  bool isReadOnly() const;
  // The local file in use (after the physical open), or the one the next open will use.
  QString fileName() const;
  QString programFileName() const { return fileName_ ? fileName_() : QString(); }

  // Clears the buffer, applies the initial values, and numbers the auto-numbered key.
  void primeRecord();
  // Puts the next free number into the auto-numbered key's last component, within equal
  // leading components.
  void primeAutoNumber();

  Status insert();     // with message 15 on a duplicate
  Status tryInsert();  // no message
  Status update();     // the current record (the last one read); message 15 on a duplicate
  Status tryUpdate();
  Status deleteRecord();  // the current record
  // Writes the buffer without running the rules (code that writes directly to the file).
  Status insertDirect();
  Status updateDirect();
  // The same without a message: for writes whose failure the program ignores or reports itself.
  Status tryInsertDirect();
  Status tryUpdateDirect();

  // Reads the record whose key components equal the buffer's; makes it current.
  Status fetch(const KeyDecl& key);
  Status fetch(const QString& keyName);
  bool hasCurrent() const { return currentRow_ > 0; }
  std::int64_t currentRow() const { return currentRow_; }
  // Reads a record by its position in file order (its row id).
  Status fetchRow(std::int64_t row);
  // The position of the record the last read in order gave, also of one read in part (which
  // never becomes current): a caller that picks records by a few fields reads them whole later.
  std::int64_t lastRowRead() const { return lastRowRead_; }
  // Look-ups (fetch, fetchRow) and reads in order (next, previous) read only these slots of the
  // record (a read in order also the fields of its key); every other slot is blank after them.
  // An empty list reads whole records again.  A record read in part never becomes current, so it
  // can be neither written back nor deleted: its blanks are never stored.
  void setReadColumns(std::vector<int> wanted);

  // Sequential access: by key (nullptr: file order) from the first record, from the last, or
  // from the first record whose key is at or after the buffer's key values.
  void setOrder(const KeyDecl* key);
  // leading: only the first components count for where the read starts (the rest of the key
  // still orders it), so a list positioned on its first column lands on the first record in the
  // key's whole order that holds at least that value.  -1: every component.
  void setOrderFromBuffer(const KeyDecl& key, int leading = -1);
  // Goes on as if the record with this row id had just been read in the key's order (nullptr:
  // file order): next() gives the records after it, previous() those before it.  A list read in
  // pages continues from its last or first row this way.  With andTheRow, next() gives that record
  // first (a page read again from its first row).  NotFound when no record has that id.
  Status setOrderAtRow(const KeyDecl* key, std::int64_t row, bool andTheRow = false);
  void setOrderFromEnd(const KeyDecl* key);
  // The records whose key values equal the buffer's (as the key compares them), in file order
  // (backward: from the last); the read gives EndOfFile past the last of them.  A look-up of
  // every record of a value is one search of the key's index, and ends without reading on.
  void setRangeFromBuffer(const KeyDecl& key);
  // After setting the order: the rows the first query of the read asks for (later ones double up to the
  // full batch): a caller that expects a handful of records asks for a handful.
  void setReadAhead(int rows);
  Status next();
  Status previous();

  std::int64_t records();

  // Rules: field numbers are dictionary positions (memos counted).
  int validateFieldServer(int fieldNumber, bool handleErrors);
  int tryValidateField(int fieldNumber) { return validateFieldServer(fieldNumber, false); }
  // All rules without messages; the number of the first failing field, 0 when all pass.
  int firstFailingRule();

  bool beginTransaction();
  bool commit();
  void rollback();

  // Opens the file read-only from the next physical open on, for tools that only look and for a
  // file another program owns under a newer layout: nothing is converted, rebuilt or rolled back,
  // and a damaged file is reported instead of repaired.
  void setReadOnly(bool readOnly) { forceReadOnly_ = readOnly; }

  // How long a locked file is waited for before the retry (the program's setting).
  static void setLockWaitMilliseconds(int ms);
  static int lockWaitMilliseconds();

 private:
  friend class StoredTable;
  bool ensureOpen();  // the lazy physical open
  bool pauseFor(LockWait& wait);
  Status write(bool isInsert, bool runRules, bool messages);
  Status readStep(bool forward);
  Status fillBatch(bool forward);
  Status readBatchStep(bool forward);
  // Hands out the next row of the batch read ahead: into the buffer, and the read's position.
  void takeBatchRow();
  bool readAdvances(bool forward);
  void report(int id, const QString& errorText = {}, const QString& message = {});
  Status failure(int id, const QString& errorText);

  const TableDecl& decl_;
  Record& buffer_;
  ErrorStatus& status_;
  NameProvider fileName_;
  int openCount_ = 0;
  bool forceReadOnly_ = false;
  int waiting_ = 0;  // inside a lock wait
  std::unique_ptr<StoredTable> stored_;
  std::int64_t currentRow_ = 0;
  std::int64_t lastRowRead_ = 0;
  std::int64_t primedNumber_ = -1;
  bool autoNumberDone_ = false;
  struct NumberCache {
    bool valid = false;
    std::int64_t highest = 0;
    std::uint64_t generation = 0;  // the file's write count when it was true
  } numberCache_;  // primed since the last insert: a zero the caller set stays zero  // the number primeAutoNumber last gave, to tell it from a chosen one

  struct CursorState;
  std::unique_ptr<CursorState> cursor_;
  std::vector<int> readSlots_;  // empty: whole records
  // Inside a write transaction, the current record as it was read (or last written): an update
  // then writes only what changed, since nobody else can have changed the rest meanwhile.
  void noteRead();
  std::unique_ptr<Record> readImage_;
  std::int64_t imageRow_ = 0;
  std::uint64_t imageGeneration_ = 0;
};

// The relation manager: no relations are declared between tables, so it only forwards the
// nested open and close to its file manager.
class RelationManager {
 public:
  explicit RelationManager(FileManager& file) : file_(file) {}
  int Open() { return file_.open(); }
  int Close() { return file_.close(); }
  FileManager& file() { return file_; }

 private:
  FileManager& file_;
};

}  // namespace lexo::tables
