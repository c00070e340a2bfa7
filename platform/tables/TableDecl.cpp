/*
 * Turns a plain table declaration into one that can be looked up by name or by slot. finish() must
 * run first: it lays the fields out in the record image, numbers the value slots, indexes the
 * names, and then resolves keys, memo places and rules against them, stopping the program on a
 * contradiction. The name look-ups read what it left. Column names for the stored table come
 * later, on first request, when a clash check runs once under a shared mutex and fills the caches
 * that columnOf() and columnOfAscii() answer from.
 */
#include "TableDecl.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lexo::tables {

namespace {
// QMutex is not recursive: checkColumns(), makeColumn() and columnAscii() run with it held and
// must not call columnOf() or columnOfAscii(), which would wait for themselves.
QMutex columnsMutex;  // guards the lazily made column names of every declaration
[[noreturn]] void declarationError(const TableDecl& t, const QString& what) {
  std::fprintf(stderr, "table declaration %s: %s\n", qPrintable(t.label), qPrintable(what));
  std::abort();
}

// Takes what follows the first colon, or the whole name without one, and puts an underscore for
// each character that is no letter, digit or underscore: "Pat:Path-No" gives "Path_No". A second
// colon becomes an underscore too.
QString columnBase(const QString& fieldName) {
  const qsizetype colon = fieldName.indexOf(QLatin1Char(':'));
  const qsizetype from = colon >= 0 ? colon + 1 : 0;
  // Left uninitialized because the loop below writes each character.
  QString base(fieldName.size() - from, Qt::Uninitialized);
  const QChar* in = fieldName.constData() + from;
  QChar* out = base.data();
  for (qsizetype i = 0; i < base.size(); ++i) {
    const char16_t u = in[i].unicode();
    const bool kept = u < 0x80 ? (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
                               : in[i].isLetterOrNumber();
    out[i] = kept ? in[i] : QLatin1Char('_');
  }
  return base;
}

// Two names equal without regard to case.  Case is folded letter by letter, so such names have the
// same length: most names told apart by it are not compared letter by letter.
bool sameName(const QString& a, const QString& b) {
  return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

// Splits "Name[3]" into "Name" and 3; plain names give index 0.
std::pair<QString, int> splitElement(const QString& name) {
  if (!name.endsWith(QLatin1Char(']'))) return {name, 0};
  const qsizetype open = name.lastIndexOf(QLatin1Char('['));
  if (open < 0) return {name, 0};
  bool ok = false;
  // For "Name[3]" the bracket is at 4 and the size is 7, so 7 - 4 - 2 = 1 character is read. Text
  // that is no number leaves the whole name with index 0.
  const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
  return ok ? std::pair{name.left(open), index} : std::pair{name, 0};
}
}  // namespace

int FieldType::byteSize() const {
  switch (kind) {
    case FieldKind::String:
    case FieldKind::CString:
    case FieldKind::PString: return size;
    // Integer division: 7 digits take 4 bytes, 8 digits take 5.
    case FieldKind::Decimal: return size / 2 + 1;
    default: return size;
  }
}

QString FieldType::spelling() const {
  switch (kind) {
    case FieldKind::String: return QStringLiteral("STRING(%1)").arg(size);
    case FieldKind::CString: return QStringLiteral("CSTRING(%1)").arg(size);
    case FieldKind::PString: return QStringLiteral("PSTRING(%1)").arg(size);
    case FieldKind::Byte: return QStringLiteral("BYTE");
    case FieldKind::Short: return QStringLiteral("SHORT");
    case FieldKind::UShort: return QStringLiteral("USHORT");
    case FieldKind::Long: return QStringLiteral("LONG");
    case FieldKind::ULong: return QStringLiteral("ULONG");
    case FieldKind::SReal: return QStringLiteral("SREAL");
    case FieldKind::Real: return QStringLiteral("REAL");
    case FieldKind::Decimal: return QStringLiteral("DECIMAL(%1,%2)").arg(size).arg(places);
    case FieldKind::Date: return QStringLiteral("DATE");
    case FieldKind::Time: return QStringLiteral("TIME");
  }
  return {};
}

bool TableDecl::addName(const QString& name, int slot) {
  // One hash look-up: a name already there leaves the count unchanged.
  const qsizetype before = slotByName_.size();
  // insert() replaces the slot of a name already there, so after a false answer the index is no
  // longer right; finish() aborts in that case.
  slotByName_.insert(NoCaseName{name}, slot);
  return slotByName_.size() > before;
}

// Starts from scratch each time, so it can be called again after the declaration is changed. Only
// the column cache is reset under the mutex; fields, slots and index are written without it, so no
// other thread may be using the declaration meanwhile.
const TableDecl& TableDecl::finish() {
  int offset = 0;
  int slot = 0;
  {
    QMutexLocker lock(&columnsMutex);
    columns_.clear();
    columnsChecked_ = false;
  }
  storedLayout.reset();
  slotField_.clear();
  slotByName_.clear();
  slotByName_.reserve(qsizetype(fields.size() + memos.size()));
  // The prefix is written once, in the names: every field and memo carries it.
  if (prefix.isEmpty() && !fields.empty()) prefix = fields.front().name.section(QLatin1Char(':'), 0, 0);
  const auto carriesPrefix = [this](const QString& name) {
    // The size test comes first because at() needs a valid position. With the prefix "Pat",
    // "Path:No" fails, since its character 3 is not a colon.
    return name.size() > prefix.size() && name.at(prefix.size()) == QLatin1Char(':') &&
           name.startsWith(prefix, Qt::CaseInsensitive);
  };
  for (const FieldDecl& f : fields)
    if (!carriesPrefix(f.name)) declarationError(*this, f.name + " lacks the prefix " + prefix);
  for (const MemoDecl& m : memos)
    if (!carriesPrefix(m.name)) declarationError(*this, m.name + " lacks the prefix " + prefix);
  // Offsets count bytes and slots count values, so they advance separately. CSTRING(20),
  // CSTRING(40), SHORT and BYTE get offsets 0, 20, 60 and 62 and slots 0 to 3, in a record of 63
  // bytes. A SHORT with dim 3 takes 6 bytes and three slots.
  for (size_t i = 0; i < fields.size(); ++i) {
    FieldDecl& f = fields[i];
    if (f.dim < 1) declarationError(*this, f.name + " has no elements");
    if (f.type.isDecimal() && (f.type.size > 18 || f.type.places > f.type.size))
      declarationError(*this, f.name + " is a DECIMAL wider than 18 digits");
    if (!addName(f.name, slot)) declarationError(*this, f.name + " declared twice");
    f.offset = offset;
    f.firstSlot = slot;
    offset += f.type.byteSize() * f.dim;
    for (int e = 0; e < f.dim; ++e) {
      // One entry for each element keeps slotField_ as long as the slots handed out, which every
      // look-up by slot relies on.
      slotField_.push_back(int(i));
      ++slot;
    }
  }
  // Taken before the memos are numbered: they get slots but no bytes in the record image.
  recordSize_ = offset;
  for (size_t m = 0; m < memos.size(); ++m) {
    MemoDecl& memo = memos[m];
    if (!addName(memo.name, slot)) declarationError(*this, memo.name + " declared twice");
    memo.slot = slot++;
    // Memo 0 is stored as -1 and memo 1 as -2, so no memo is mistaken for field 0; the same sum,
    // -1 - i, turns the entry back into the memo's index.
    slotField_.push_back(-1 - int(m));
  }
  slotCount_ = slot;
  int autoKeys = 0;
  for (KeyDecl& k : keys) {
    if (k.components.empty() || k.components.size() > 9)
      declarationError(*this, k.name + " must have 1 to 9 components");
    for (KeyComponent& c : k.components) {
      c.slot = slotOf(c.field);
      // Memos hold the last slots, so this also refuses a key on a memo: with 4 field slots and 2
      // memos, slots 4 and 5 are out.
      if (c.slot < 0 || c.slot >= slotCount_ - int(memos.size()))
        declarationError(*this, k.name + " names unknown field " + c.field);
    }
    if (k.autoNumber) ++autoKeys;
  }
  if (autoKeys > 1) declarationError(*this, "more than one auto-numbered key");
  int placed = 0;
  for (const MemoPlace& p : memoPlaces) {
    if (!fieldOf(p.afterField)) declarationError(*this, "memos placed after unknown field " + p.afterField);
    placed += p.count;
  }
  if (placed > int(memos.size())) declarationError(*this, "more memos placed than declared");
  for (RuleDecl& r : rules) {
    r.slot = slotOf(r.field);
    if (r.slot < 0) declarationError(*this, "rule on unknown field " + r.field);
    // A field added or moved before the rule's field would otherwise let the validation call's
    // number check another field.
    const int number = fieldNumberOf(r.field);
    // slotOf() also accepts a memo or an element such as "Name[2]", but fieldNumberOf() answers 0
    // for both, so a rule giving either a real number stops here.
    if (r.fieldNumber != number)
      declarationError(*this, QStringLiteral("rule on %1 names field number %2; the field is number %3")
                                  .arg(r.field).arg(r.fieldNumber).arg(number));
  }
  for (const InitialValue& v : initialValues)
    if (slotOf(v.field) < 0) declarationError(*this, "initial value of unknown field " + v.field);
  return *this;
}

QString TableDecl::makeColumn(int slot) const {
  const int i = slotField_[size_t(slot)];
  if (i < 0) return columnBase(memos[size_t(-1 - i)].name);
  const FieldDecl& f = fields[size_t(i)];
  const QString base = columnBase(f.name);
  // Elements are numbered from 1: with firstSlot 4, slot 6 of an array field ends in "_3".
  return f.dim == 1 ? base : base + QLatin1Char('_') + QString::number(slot - f.firstSlot + 1);
}

namespace {
// What each ASCII character of a field name becomes in its column name.
constexpr auto AsciiColumnChar = [] {
  // Must follow the same ASCII rule as columnBase(), or columnOf() and columnOfAscii() would name
  // one slot differently.
  std::array<char, 128> table{};
  for (int c = 0; c < 128; ++c) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    table[size_t(c)] = kept ? char(c) : '_';
  }
  return table;
}();
}  // namespace

// Writes the name that makeColumn() would give, without a closing zero byte, and returns its
// length. It returns -1 for a character beyond ASCII or when the room runs out, and the caller
// then falls back on makeColumn().
int TableDecl::columnAscii(int slot, char* to, int room) const {
  const int i = slotField_[size_t(slot)];
  const QString& name = i < 0 ? memos[size_t(-1 - i)].name : fields[size_t(i)].name;
  const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
  const char16_t* const end = in + name.size();
  int n = 0;
  bool prefixGone = false;  // the name from after its first colon
  for (; in < end; ++in) {
    const char16_t u = *in;
    if (u == u':' && !prefixGone) {
      prefixGone = true;
      // The prefix was written like the rest; going back to 0 lets the name overwrite it.
      n = 0;
      continue;
    }
    if (u >= 0x80 || n >= room) return -1;  // letters beyond ASCII are kept as they are
    to[n++] = AsciiColumnChar[u];
  }
  if (i >= 0 && fields[size_t(i)].dim > 1) {  // an element: its number after the name
    char digits[12];
    int count = 0;
    // The digits come out last first, 12 as '2' then '1', so they are copied backwards below.
    for (int e = slot - fields[size_t(i)].firstSlot + 1; e > 0; e /= 10) digits[count++] = char('0' + e % 10);
    if (n + 1 + count > room) return -1;
    to[n++] = '_';
    while (count > 0) to[n++] = digits[--count];
  }
  return n;
}

void TableDecl::checkColumns() const {
  if (columnsChecked_) return;
  columnsChecked_ = true;
  // Two columns may not differ in letter case only: names sorted by a hash of their lower case
  // meet their twin next to them.
  std::vector<std::pair<std::uint64_t, int>> hashes;
  hashes.reserve(size_t(slotCount_));
  char ascii[256];
  asciiColumns_.clear();
  // Size -1 stands until a name proves to be plain ASCII.
  asciiColumnAt_.assign(size_t(slotCount_), {0, -1});
  for (int s = 0; s < slotCount_; ++s) {
    const int n = columnAscii(s, ascii, int(sizeof ascii));
    std::uint64_t h = 14695981039346656037ull;
    if (n < 0) {  // names are plain ASCII as a rule: the rest take the full case tables
      h = std::uint64_t(qHash(makeColumn(s).toLower()));
    } else {
      for (int k = 0; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(ascii[k]);
        // Capitals are folded for the hash only; the text kept in asciiColumns_ has its own letter
        // case.
        h = (h ^ (c >= 'A' && c <= 'Z' ? c + 32 : c)) * 1099511628211ull;
      }
      // A position is kept, not a pointer, because a later append may move the text.
      asciiColumnAt_[size_t(s)] = {int(asciiColumns_.size()), n};
      asciiColumns_.append(ascii, size_t(n));
    }
    hashes.emplace_back(h, s);
  }
  std::sort(hashes.begin(), hashes.end());
  for (size_t i = 1; i < hashes.size(); ++i) {
    if (hashes[i].first != hashes[i - 1].first) continue;
    // Different names can share a hash, so the names themselves decide.
    if (makeColumn(hashes[i - 1].second).toLower() == makeColumn(hashes[i].second).toLower())
      declarationError(*this, "column clash on " + makeColumn(std::max(hashes[i - 1].second, hashes[i].second)));
  }
}

// The slot must lie from 0 to slotCount_ - 1; it is not checked. The result is a copy, so it stays
// usable once the mutex is released.
QString TableDecl::columnOf(int slot) const {
  QMutexLocker lock(&columnsMutex);
  checkColumns();
  if (columns_.size() != size_t(slotCount_)) columns_.assign(size_t(slotCount_), QString());
  QString& column = columns_[size_t(slot)];
  // A null string marks a name not made yet.
  if (column.isNull()) column = makeColumn(slot);
  return column;
}

std::string_view TableDecl::columnOfAscii(int slot) const {
  QMutexLocker lock(&columnsMutex);
  checkColumns();
  const auto [begin, size] = asciiColumnAt_[size_t(slot)];
  if (size < 0) return {};
  // The view points into asciiColumns_, so it must not outlive the declaration or be kept across
  // another finish().
  return std::string_view(asciiColumns_.data() + begin, size_t(size));
}

int TableDecl::slotOf(const QString& name) const {
  const auto [base, index] = splitElement(name);
  // The index is empty until finish() enters the names; the loops below then compare them one by
  // one.
  if (!slotByName_.isEmpty()) {
    const auto it = slotByName_.constFind(NoCaseName{base});
    if (it == slotByName_.constEnd()) return -1;
    if (index == 0) return *it;
    const FieldDecl* f = fieldOfSlot(*it);
    // With first slot 4 and dim 5, "Name[3]" gives 4 + 3 - 1 = 6. An index past dim, or one on a
    // memo, gives -1.
    return f && index <= f->dim ? *it + index - 1 : -1;
  }
  for (const FieldDecl& f : fields) {
    if (!sameName(f.name, base)) continue;
    if (index == 0) return f.firstSlot;
    return index <= f.dim ? f.firstSlot + index - 1 : -1;
  }
  if (index == 0)
    for (const MemoDecl& m : memos)
      if (sameName(m.name, base)) return m.slot;
  return -1;
}

// Drops an element index without checking it against dim. The pointer leads into fields and is
// lost when that vector grows.
const FieldDecl* TableDecl::fieldOf(const QString& name) const {
  const auto base = splitElement(name).first;
  for (const FieldDecl& f : fields)
    if (sameName(f.name, base)) return &f;
  return nullptr;
}

const MemoDecl* TableDecl::memoOf(const QString& name) const {
  for (const MemoDecl& m : memos)
    if (sameName(m.name, name)) return &m;
  return nullptr;
}

const KeyDecl* TableDecl::keyOf(const QString& name) const {
  for (const KeyDecl& k : keys)
    if (sameName(k.name, name)) return &k;
  return nullptr;
}

// finish() allows one such key at most, so the first found is the only one.
const KeyDecl* TableDecl::autoNumberKey() const {
  for (const KeyDecl& k : keys)
    if (k.autoNumber) return &k;
  return nullptr;
}

int TableDecl::fieldNumberOf(const QString& name) const {
  int number = 0;
  for (const FieldDecl& f : fields) {
    ++number;
    // Returns before this field's own placed memos are added, as they come after it. For fields A,
    // B and C with two memos placed after A, the numbers are 1, 4 and 5.
    if (sameName(f.name, name)) return number;
    for (const MemoPlace& p : memoPlaces)
      if (sameName(p.afterField, f.name)) number += p.count;
  }
  return 0;
}

// When rules share a number, the first declared answers.
const RuleDecl* TableDecl::ruleForNumber(int fieldNumber) const {
  for (const RuleDecl& r : rules)
    if (r.fieldNumber == fieldNumber) return &r;
  return nullptr;
}

}  // namespace lexo::tables
