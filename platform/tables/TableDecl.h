// The declaration of one table: label, prefix, fields, memos, keys, initial values and rules.
//
// Declarations are plain data: one engine (FileManager) serves every table from them.  A field
// name is the full name with its prefix ("Pat:PathCounter"); look-ups by name ignore letter case,
// as the data tree's own names do.  Byte sizes follow the stored record image of the original
// files, so a declaration can be checked against the documented offsets.
#pragma once

#include <QString>
#include <QStringList>
#include <QHash>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexo::tables {

enum class FieldKind {
  String,   // STRING(n): n characters, blank padded
  CString,  // CSTRING(n): up to n-1 characters
  PString,  // PSTRING(n): up to n-1 characters
  Byte,
  Short,
  UShort,
  Long,
  ULong,
  SReal,
  Real,
  Decimal,  // DECIMAL(d,p): exact, d digits with p places
  Date,     // day number in a LONG
  Time,     // hundredths of a second since midnight plus one, in a LONG
};

struct FieldType {
  FieldKind kind = FieldKind::Long;
  int size = 0;    // declared size: characters/bytes for texts, digits for DECIMAL
  int places = 0;  // DECIMAL places

  bool isText() const {
    return kind == FieldKind::String || kind == FieldKind::CString || kind == FieldKind::PString;
  }
  bool isInteger() const {
    return kind == FieldKind::Byte || kind == FieldKind::Short || kind == FieldKind::UShort ||
           kind == FieldKind::Long || kind == FieldKind::ULong || kind == FieldKind::Date ||
           kind == FieldKind::Time;
  }
  bool isReal() const { return kind == FieldKind::SReal || kind == FieldKind::Real; }
  bool isDecimal() const { return kind == FieldKind::Decimal; }
  // Characters a text of this type can hold.
  int capacity() const {
    switch (kind) {
      case FieldKind::String: return size;
      case FieldKind::CString:
      case FieldKind::PString: return size > 0 ? size - 1 : 0;
      default: return 0;
    }
  }
  // Bytes one element takes in the record image.
  int byteSize() const;
  QString spelling() const;  // "STRING(20)", "DECIMAL(7,0)" ...
};

// Type constructors that read like the declarations they mirror.
namespace type {
inline FieldType STRING(int n) { return {FieldKind::String, n, 0}; }
inline FieldType CSTRING(int n) { return {FieldKind::CString, n, 0}; }
inline FieldType PSTRING(int n) { return {FieldKind::PString, n, 0}; }
inline FieldType DECIMAL(int d, int p) { return {FieldKind::Decimal, d, p}; }
inline const FieldType BYTE{FieldKind::Byte, 1, 0};
inline const FieldType SHORT{FieldKind::Short, 2, 0};
inline const FieldType USHORT{FieldKind::UShort, 2, 0};
inline const FieldType LONG{FieldKind::Long, 4, 0};
inline const FieldType ULONG{FieldKind::ULong, 4, 0};
inline const FieldType SREAL{FieldKind::SReal, 4, 0};
inline const FieldType REAL{FieldKind::Real, 8, 0};
inline const FieldType DATE{FieldKind::Date, 4, 0};
inline const FieldType TIME{FieldKind::Time, 4, 0};
}  // namespace type

struct FieldDecl {
  QString name;  // "Pat:PathCounter"
  FieldType type;
  int dim = 1;  // DIM(n); 1 for a plain field
  // Filled by TableDecl::finish():
  int offset = 0;     // byte offset in the record image
  int firstSlot = 0;  // index of the first value slot in a record
};

struct MemoDecl {
  QString name;  // "DIA:StoryA1"
  int size = 0;  // MEMO(n): at most n characters
  int slot = 0;  // filled by finish()
};

struct KeyComponent {
  QString field;  // field name; an element of a DIM field is "Name[3]"
  bool descending = false;
  // Filled by finish():
  int slot = 0;
};

struct KeyDecl {
  QString name;
  std::vector<KeyComponent> components;  // at most 9
  bool unique = true;                    // false: DUP
  bool nocase = false;
  bool optional = false;  // OPT: a record whose components are all blank or zero is left out
  bool primary = false;
  bool autoNumber = false;  // the last component takes the next free number when primed
  QString description;      // the text the key is registered under
};

enum class RuleKind { Range, List };

struct RuleDecl {
  int fieldNumber = 0;  // dictionary position, memos counted, as the validation call names it;
                        // finish() stops on a number that is not the field's (TableDecl::fieldNumberOf)
  QString field;        // the field the rule checks
  RuleKind kind = RuleKind::Range;
  double low = 0;
  double high = 0;
  QString list;       // "]R[]S[" for a list rule
  QString fieldText;  // named to the error manager
  QString ruleText;   // %Message of messages 17 and 18
  int slot = 0;       // filled by finish()
};

// Memos the dictionary lists among the fields: `count` of them (the next in declared order) right
// after the field named.  The rules' field numbers count them there.
struct MemoPlace {
  QString afterField;
  int count = 0;
};

struct InitialValue {
  QString field;
  QVariant value;  // a QString, an integer or a double; a QDate means "today"
};

class Record;

// A field name as a hash key that ignores letter case without making a folded copy: the
// program looks names up by the thousand at start-up.
struct NoCaseName {
  QString name;
  friend bool operator==(const NoCaseName& a, const NoCaseName& b) {
    return a.name == b.name || a.name.compare(b.name, Qt::CaseInsensitive) == 0;
  }
  friend size_t qHash(const NoCaseName& key, size_t seed = 0) noexcept {
    size_t h = seed;
    for (QChar c : key.name) {
      char16_t u = c.unicode();
      if (u >= u'A' && u <= u'Z') u = char16_t(u + 32);
      else if (u >= 0x80) u = c.toCaseFolded().unicode();
      h = h * 31 + u;
    }
    // Mixed, so names that differ only in their last letters ("VOU:Sentence1" .. "8") spread
    // over the table instead of filling neighbouring buckets.
    return ::qHash(quint64(h), 0);
  }
};

struct TableDecl {
  QString label;   // "PathSetup"
  QString prefix;  // "Pat"; left blank, finish() takes it from the first field's name
  int version = 0;
  // A constant file name (only the drive set-up has one); otherwise the name comes from a
  // program global that the dictionary binds to the manager.
  QString constantFileName;
  QString fileNameGlobal;  // "GLO:F_PathSetup"
  QString ownerPassword;   // non-empty: the file is encrypted at rest
  std::vector<FieldDecl> fields;
  std::vector<MemoDecl> memos;
  std::vector<KeyDecl> keys;
  std::vector<InitialValue> initialValues;  // in the order they are applied
  std::vector<RuleDecl> rules;
  // Where the dictionary lists memos among the fields; the memos not placed come after the last field.
  std::vector<MemoPlace> memoPlaces;

  // Computes offsets and slots and checks names and rule numbers; aborts on a declaration error,
  // which is a bug.
  const TableDecl& finish();

  int slotCount() const { return slotCount_; }
  int recordSize() const { return recordSize_; }
  // Slot of a field name, "Name[i]" for an element (1-based); -1 when unknown.
  int slotOf(const QString& name) const;
  const FieldDecl* fieldOf(const QString& name) const;
  const FieldDecl* fieldOfSlot(int slot) const {  // nullptr for a memo slot
    if (slot < 0 || size_t(slot) >= slotField_.size()) return nullptr;
    const int i = slotField_[size_t(slot)];
    return i >= 0 ? &fields[size_t(i)] : nullptr;
  }
  const MemoDecl* memoOf(const QString& name) const;
  const KeyDecl* keyOf(const QString& name) const;
  const KeyDecl* autoNumberKey() const;
  const RuleDecl* ruleForNumber(int fieldNumber) const;
  // A field's number as the validation call names it: its place among the fields with the memos
  // placed before it counted (memoPlaces); 0 for a name that is no field.  Needs no finish().
  int fieldNumberOf(const QString& name) const;
  // The column name of a slot in the stored table.  Column names are made on first use: the
  // program declares every table at start-up but stores into few of them before the first window.
  QString columnOf(int slot) const;
  // The same as ASCII bytes without making a string; empty (null) for a name beyond ASCII.
  std::string_view columnOfAscii(int slot) const;

  // What a stored table derives from this declaration alone (its column lists and statements),
  // made on the first open and kept for every later one; finish() drops it.
  mutable std::shared_ptr<const void> storedLayout;

 private:
  bool addName(const QString& name, int slot);  // false when the name (any case) is there already

  int slotCount_ = 0;
  int recordSize_ = 0;
  QString makeColumn(int slot) const;
  int columnAscii(int slot, char* to, int room) const;
  void checkColumns() const;  // aborts on two column names that differ in letter case only
  mutable std::vector<QString> columns_;  // by slot, each made on first use
  mutable bool columnsChecked_ = false;
  mutable std::string asciiColumns_;  // the plain ASCII column names one after another
  mutable std::vector<std::pair<int, int>> asciiColumnAt_;  // by slot: where its name is there and its size, -1 for none
  std::vector<int> slotField_;  // slot -> index into fields, or -1 - memoIndex
  QHash<NoCaseName, int> slotByName_;  // field or memo name, any case -> first slot
};

}  // namespace lexo::tables
