// One table file on disk: a SQLite database holding one table of records, the stored layout
// version, and one index per declared key.
//
// Layout of the file: table `records` with the row id `rid` (AUTOINCREMENT, so file order is
// insertion order and ids are never reused), one column per field element and memo, and shadow
// columns for key components that compare without trailing blanks or without letter case
// (`c_<column>` clipped, `f_<column>` folded).  Table `lexo_meta` holds the label and the layout
// version.  Index `key_<name>` serves each key; an OPT key's index leaves out records whose
// components are all blank or zero.  A file with an encrypted owner password is held in memory
// and written back whole, sealed, through a temporary file and a rename.  Such a file is written
// only under its write lock (a lock file beside it), onto the image as the file holds it then, so
// two users' changes are never built on the same old image and one never replaces the other.
#pragma once

#include "Record.h"
#include "TableDecl.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLockFile;
struct sqlite3;
struct sqlite3_stmt;

namespace lexo::tables {

class StoredTable {
 public:
  // NotOurs: a database of another program, another table's file, or a layout this one cannot
  // read; such a file is left exactly as it was.
  enum class OpenResult { Ok, ReadOnlyFallback, CreateFailed, OpenFailed, WrongPassword, Busy, NotOurs };

  // What an open database holds, found by reading only.
  enum class Verdict {
    Empty,       // no table at all yet: a new file, which becomes the table
    Ours,        // a table file of the expected label (any label when none is expected)
    Foreign,     // a database that is not a table file of the programs
    OtherTable,  // a table file of the programs, of another table
    Unreadable,  // not a database, damaged, or locked: reason says which
  };
  struct Identity {
    Verdict verdict = Verdict::Unreadable;
    QString label;
    int version = -1;
    QString reason;
    int errorCode = 0;  // the SQLite result when unreadable
    // What the schema held when read: the records table's CREATE text (null when there is no
    // such table) and every index by name with its CREATE text.
    QByteArray recordsSql;
    std::vector<std::pair<QString, QString>> indexes;
  };
  static Identity identify(sqlite3* db, const QString& expectedLabel);
  // The learner's words for a SQLite failure (what happened to the file, never the engine's own
  // text, which names its tables and columns: that goes to the log).
  static QString reasonOf(int code, const QString& sqliteText);

  explicit StoredTable(const TableDecl& decl);
  ~StoredTable();

  // Opens (creating when missing) and upgrades the file.  errorText says why on failure.
  // invalidKeys is set when an index had to be rebuilt (the caller reports it).
  OpenResult open(const QString& localPath, bool forceReadOnly, QString& errorText, bool& rebuiltKeys,
                  QString& rebuildError);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  bool readOnly() const { return readOnly_; }
  bool sealed() const { return sealed_; }

  // The write lock of a sealed file (a file that is not sealed has SQLite's own and always
  // answers Held).  Locks nest; each Held is ended by one unlockForWrite().  Busy: another
  // context or program holds it.  Unavailable: no lock can be made there (a folder that takes no
  // new file, which refuses the write itself too).
  enum class WriteLock { Held, Busy, Unavailable };
  WriteLock lockForWrite();
  void unlockForWrite();
  // Under the write lock: the image becomes what the file holds now, whatever its time stamp
  // says (a network share's stamps are too coarse to tell two quick writes apart).
  void refreshSealed();
  // Told just before a sealed image replaces the file: a test holds a write there.
  static std::function<void()> beforeSealedReplace;
  const QString& path() const { return path_; }

  // SQL building blocks.
  QString keyExpression(const KeyDecl& key, const KeyComponent& c) const;
  QString optCondition(const KeyDecl& key) const;  // empty for a key that is not OPT
  // The value a key component compares with for the buffer's slot.
  void bindKeyValue(sqlite3_stmt* stmt, int index, const Record& r, const KeyDecl& key, const KeyComponent& c) const;
  void bindSlot(sqlite3_stmt* stmt, int index, const Record& r, int slot) const;

  sqlite3_stmt* prepare(const QString& sql);  // cached; reset before use by the caller
  // The columns a whole-record read selects; the same text (shared) as long as the file's columns
  // stay the same, so readers may key their statements on it.
  const QString& selectList() const { return complete_ ? declaredSelectList() : selectList_; }
  // A text that is the same (shared) as long as the file's columns stay the same and differs
  // when they change: what statements built from selectListOf() are kept for.
  const QString& columnsToken() const;
  // Reads the columns after `rid` of a row into a record.
  void readRow(sqlite3_stmt* stmt, Record& r) const;
  // The same for some slots only: the column list after `rid`, and the reading of such a row.
  QString selectListOf(const std::vector<int>& wanted) const;
  void readSlots(sqlite3_stmt* stmt, Record& r, const std::vector<int>& wanted) const;
  // A row kept for later (its texts not yet decoded), and the record it gives: what readRow
  // would have put into the record.
  void readStoredRow(sqlite3_stmt* stmt, StoredRow& row) const;
  void decodeStoredRow(StoredRow& row, Record& r) const;
  // The same for a row read with selectListOf(wanted): every other slot blank.
  void readStoredSlots(sqlite3_stmt* stmt, StoredRow& row, const std::vector<int>& wanted) const;
  Slot storedSlot(const StoredRow& row, int slot) const;  // one value of a row read ahead
  // The values a row read ahead holds for a key, as the key's index compares them and as a
  // query binds them: texts clipped (folded for a case-blind key) in UTF-8, numbers as stored.
  struct KeyImage {
    struct Part {
      std::int64_t integer = 0;
      double real = 0;
      std::uint32_t begin = 0;  // a text: its bytes in `bytes`
      std::uint32_t size = 0;
    };
    std::vector<Part> parts;  // by key component
    std::string bytes;
  };
  void keyImage(const StoredRow& row, const KeyDecl& key, KeyImage& out) const;
  // -1, 0 or 1 as component `i` of a orders before, with or after that of b.
  int compareKeyPart(const KeyDecl& key, int i, const KeyImage& a, const KeyImage& b) const;
  void bindKeyPart(sqlite3_stmt* stmt, int index, const KeyDecl& key, int i, const KeyImage& image) const;

  // Writes of the whole record; return the SQLite result code.
  int insertRow(const Record& r, std::int64_t& newRow);
  int updateRow(const Record& r, std::int64_t row);
  // Writes only these slots (and the shadow columns they feed) of row `row`: for a record whose
  // stored values are known to equal the others.
  int updateSlots(const Record& r, std::int64_t row, const std::vector<int>& changed);
  int deleteRow(std::int64_t row);

  // Which unique key the record would duplicate (nullptr if none), ignoring row `exceptRow`.
  const KeyDecl* duplicateKeyOf(const Record& r, std::int64_t exceptRow);

  int exec(const QString& sql);
  QString lastError() const;  // the last failure in the learner's words (reasonOf)
  int lastErrorCode() const;

  // Transactions: writes outside one are committed on their own.
  bool inTransaction() const { return transactionDepth_ > 0; }
  int begin();
  int commit();
  void rollback();
  // A read of several statements that should see one state of the file and take its lock once:
  // true when a read transaction was begun, which endRead() ends.  Nothing is begun inside a
  // transaction or for a sealed file (held in memory).
  bool beginRead();
  void endRead();
  // After a write outside a transaction, or a commit: the sealed copy goes to disk.
  bool persistIfNeeded(QString& errorText);
  // A sealed file changed on disk by another context or program is read again.
  void reloadIfChanged();
  // After a sealed write that could not reach the disk: the image in memory becomes what the
  // file holds again, so the refused change is not written later with another one.
  void revertToDisk();
  // After a commit has reached the disk (or failed to): the write lock begin() took is let go.
  void endTransactionLock();

  // Rebuilds every index (after a damaged index was met).
  bool rebuildKeys(QString& errorText);

  std::uint64_t generation() const { return generation_; }
  void touch() { ++generation_; }

  static int lockWaitMs;
  // Told of every statement the first time a file prepares it (benchmarks print its query plan).
  static void (*statementObserver)(sqlite3* db, const char* sql);

 private:
  bool readableVersion(const Identity& identity, QString& errorText);
  bool createSchema(QString& errorText);
  // known: the schema as identify() read it just before, or null to read it again.  upgrade()
  // clears schemaRead_ when it changed the schema.
  bool upgrade(QString& errorText, const Identity* known = nullptr);
  bool ensureIndexes(bool reportMissing, bool& rebuilt, QString& errorText, const Identity* known = nullptr);
  bool schemaRead_ = false;
  QString indexSql(const KeyDecl& key) const;
  bool loadSealed(QString& errorText, bool& wrongPassword);
  bool takeSealed(const QByteArray& data, QString& errorText, bool& wrongPassword);
  bool writeSealed(QString& errorText);
  void forgetStatements();

  // What depends on the declaration alone, made once per declaration and shared by every open.
  struct Derived;
  static std::shared_ptr<const Derived> derivedOf(const TableDecl& decl);
  // The parts of it made on first need.
  const QString& declaredSelectList() const;
  void makeWriteStatements() const;
  const QByteArray& declaredCreate() const;
  const QString& lowerColumn(int slot) const;
  bool isDeclaredCreate(const char* text, int size) const;
  const QString& insertSql() const;
  const QString& updateSql() const;

  const TableDecl& decl_;
  std::shared_ptr<const Derived> derived_;
  sqlite3* db_ = nullptr;
  QString path_;
  bool readOnly_ = false;
  bool sealed_ = false;
  QDateTime sealedStamp_;
  qint64 sealedSize_ = -1;
  QByteArray sealedDigest_;  // of the sealed bytes the image was last read from or written as
  std::unique_ptr<QLockFile> writeLock_;
  int writeLockDepth_ = 0;
  bool transactionLocked_ = false;  // begin() took the write lock; the end of the transaction frees it
  int transactionDepth_ = 0;
  std::uint64_t generation_ = 0;

  QSet<QString> existing_;  // columns the file has (lower case), unless allColumns_
  // The file's records table is exactly as the declaration creates it: every declared column and
  // shadow column, no other; the statements are the declaration's own.
  bool allColumns_ = false;
  bool hasColumn(int slot) const { return allColumns_ || existing_.contains(lowerColumn(slot)); }
  bool complete_ = false;  // every declared column is there (others may be too): the declaration's statements
  struct Shadow {
    int slot;
    bool fold;  // false: clipped only
    QString column;
  };
  const std::vector<Shadow>& shadows_;  // these and the slot lists below: the declaration's kept layout
  QString selectList_;
  QString insertSql_;
  QString updateSql_;
  std::vector<int> writeSlots_;  // slots written, in statement order
  std::map<std::vector<int>, QString> partialUpdateSql_;  // by the slots written
  std::map<QString, sqlite3_stmt*> statements_;

  // Per slot, from the declaration once: how the value is stored, and the characters a text
  // field holds (memos are never cut on reading).
  enum class SlotType : std::uint8_t { Text, Real, Integer };
  const std::vector<SlotType>& slotTypes_;
  const std::vector<char>& textMask_;  // 1 for a text slot
  const std::vector<int>& numericSlots_;
  const std::vector<int>& textSlots_;  // the slots of each kind, in order
  const std::vector<int>& integerSlots_;
  const std::vector<int>& realSlots_;
  static constexpr size_t MaxDirectTexts = 64;  // texts of a row read ahead sized in one go
  const std::vector<qsizetype>& textLimits_;
  SlotType slotType(int slot) const {
    return slot >= 0 && size_t(slot) < slotTypes_.size() ? slotTypes_[size_t(slot)] : SlotType::Text;
  }
  int bindWrite(sqlite3_stmt* stmt, const Record& r);
  int bindColumns(sqlite3_stmt* stmt, const Record& r, const std::vector<int>& columnSlots,
                  const std::vector<const Shadow*>* shadows);
  // The UTF-8 texts bound to the last whole-record write; they live until the next one, so the
  // write statements bind them without a copy.
  std::vector<QByteArray> writeTexts_;
};

}  // namespace lexo::tables
