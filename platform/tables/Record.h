// A record buffer: one value per field element and per memo of a table declaration.
//
// Values always hold what the declared type can store: a text is cut to its width in
// characters, an integer wraps to its width, a DECIMAL is rounded to its places.  Trailing
// blanks of a STRING are not kept (they carry no meaning: fixed-width texts compare without
// them).  A Record is a buffer with an identity (field references point into it), so it is not
// copyable; copy values with copyFrom().
#pragma once

#include "Decimal.h"
#include "TableDecl.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace lexo::tables {

struct Slot {
  QString text;
  std::int64_t integer = 0;  // integers, dates, times; DECIMAL units at the declared places
  double real = 0;
};

// A row as the file gave it: numbers as numbers, texts still as their UTF-8 bytes.
struct StoredRow {
  struct Value {
    std::int64_t integer = 0;
    double real = 0;
    std::uint32_t begin = 0;  // a text: its bytes in `bytes`
    std::uint32_t size = 0;
    bool null = false;
  };
  std::vector<Value> values;  // by slot, or in the order of `read`
  std::string bytes;
  // The slots a read of a few columns gave, in the order of `values` (every other slot is
  // blank); null when `values` holds every slot.  Points into the reader's own list.
  const std::vector<int>* read = nullptr;

  // The value of a slot; null where a read of a few columns did not give it (a blank).
  const Value* valueOf(int slot) const {
    if (!read) return &values[size_t(slot)];
    for (size_t i = 0; i < read->size(); ++i)
      if ((*read)[i] == slot) return &values[i];
    return nullptr;
  }
};

// Decodes UTF-8 exactly as QString::fromUtf8 reads it (t null: a null string), reusing the
// storage of `to`.
void decodeUtf8Text(const char* t, int n, QString& to);

class Record;

// A reference to one field (or one element of a DIM field, or a memo) of a record buffer.
class FieldRef {
 public:
  FieldRef() = default;
  FieldRef(Record* record, int slot) : record_(record), slot_(slot) {}
  // Binds by name; a name the table does not declare is a programming error and aborts.
  FieldRef(Record& record, const QString& name);

  bool isValid() const { return record_ != nullptr; }
  int slot() const { return slot_; }
  // The element i (1-based, as the data tree counts) of a DIM field.
  FieldRef operator[](int i) const;

  QString str() const;  // any type as text; a text without trailing blanks
  std::int64_t toInt() const;
  double toReal() const;
  Decimal toDecimal() const;
  bool isBlank() const;  // blank text or zero number

  FieldRef& operator=(const QString& value);
  FieldRef& operator=(const char* value) { return *this = QString::fromUtf8(value); }
  FieldRef& operator=(std::int64_t value);
  FieldRef& operator=(int value) { return *this = std::int64_t(value); }
  FieldRef& operator=(double value);
  FieldRef& operator=(const Decimal& value);
  // Copies the value of another field, converting as an assignment would.
  FieldRef& set(const FieldRef& other);

  bool operator==(const QString& text) const;  // fixed-width comparison
  bool operator==(std::int64_t value) const { return toInt() == value; }
  bool operator==(int value) const { return toInt() == value; }

 private:
  Record* record_ = nullptr;
  int slot_ = 0;
};

class Record {
 public:
  explicit Record(const TableDecl& decl);
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  virtual ~Record() = default;

  const TableDecl& decl() const { return *decl_; }
  FieldRef field(const QString& name);  // aborts on an unknown name
  FieldRef slotRef(int slot) { return FieldRef(this, slot); }
  void clear();
  void copyFrom(const Record& other);  // same declaration
  bool sameValues(const Record& other) const;

  const Slot& slot(int i) const {
    if (pendingCount_ > 0 && pending_[size_t(i)]) decodePending(i);
    return slots_[size_t(i)];
  }
  Slot& slot(int i) {
    if (pendingCount_ > 0 && pending_[size_t(i)]) decodePending(i);
    unreadBlank_ = false;  // the caller may write any slot
    return slots_[size_t(i)];
  }
  // Takes a row read from a file: its numbers at once, its texts when first used (a reader that
  // looks at a few fields decodes only those).  The row gets storage to reuse in exchange.
  // textMask has 1 for each text slot; numericSlots lists the others.
  void takeStoredRow(StoredRow& row, const std::vector<char>& textMask, const std::vector<int>& numericSlots);
  // Forgets the texts of a row taken that nobody used, before every slot is overwritten.
  void dropPending();

  // Stores a value into a slot with the type's truncation and wrapping.
  void setText(int slot, const QString& value);
  void setInteger(int slot, std::int64_t value);
  void setReal(int slot, double value);
  void setDecimal(int slot, const Decimal& value);
  // The value of a slot as a number for rules and auto-numbering.
  double numericValue(int slot) const;
  bool slotIsBlank(int slot) const;
  QString slotText(int slot) const;

  // The typed buffers list their members in declaration order, so the next member is bound by
  // position instead of by a name look-up (start-up builds every buffer of every table); the
  // name is still checked against the declaration.
  FieldRef bindNextField(const QString& name);
  FieldRef bindNextMemo(const QString& name);

 private:
  void decodePending(int i) const;
  void decodeAllPending() const;

  const TableDecl* decl_;
  mutable std::vector<Slot> slots_;
  // Texts of the last row taken that no one has used yet, still as UTF-8.
  mutable StoredRow pendingRow_;
  mutable std::vector<char> pending_;  // per slot
  mutable int pendingCount_ = 0;
  // A row read in part: where each slot's value is in pendingRow_ (-1: not read, so blank), made
  // once for the list of slots read.
  bool pendingInPart_ = false;
  std::vector<int> partSlots_;
  std::vector<int> partIndex_;
  std::vector<int> partNumbers_, partUnread_;  // numeric slots read, and not read
  // The numbers of partUnread_ are still blank from the last row read in part: nothing wrote a
  // slot since (every write goes through the writable slot()).
  bool unreadBlank_ = false;
  int boundFields_ = 0;
  int boundMemos_ = 0;
};

// A typed record buffer generated from a table's field list: the members are the fields under
// their own names, so code reads Pat.MASTERDRIVE for the field "PAT:MASTERDRIVE".
template <const TableDecl& (*Decl)()>
class TypedRecord : public Record {
 public:
  TypedRecord() : Record(Decl()) {}
};

}  // namespace lexo::tables
