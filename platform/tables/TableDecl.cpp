#include "TableDecl.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace lexo::tables {

namespace {
QMutex columnsMutex;  // guards the lazily made column names of every declaration
[[noreturn]] void declarationError(const TableDecl& t, const QString& what) {
  std::fprintf(stderr, "table declaration %s: %s\n", qPrintable(t.label), qPrintable(what));
  std::abort();
}

QString columnBase(const QString& fieldName) {
  const qsizetype colon = fieldName.indexOf(QLatin1Char(':'));
  const qsizetype from = colon >= 0 ? colon + 1 : 0;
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

// Splits "Name[3]" into "Name" and 3; plain names give index 0.
std::pair<QString, int> splitElement(const QString& name) {
  if (!name.endsWith(QLatin1Char(']'))) return {name, 0};
  const qsizetype open = name.lastIndexOf(QLatin1Char('['));
  if (open < 0) return {name, 0};
  bool ok = false;
  const int index = name.mid(open + 1, name.size() - open - 2).toInt(&ok);
  return ok ? std::pair{name.left(open), index} : std::pair{name, 0};
}
}  // namespace

int FieldType::byteSize() const {
  switch (kind) {
    case FieldKind::String:
    case FieldKind::CString:
    case FieldKind::PString: return size;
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
  slotByName_.insert(NoCaseName{name}, slot);
  return slotByName_.size() > before;
}

const TableDecl& TableDecl::finish() {
  int offset = 0;
  int slot = 0;
  {
    QMutexLocker lock(&columnsMutex);
    columns_.clear();
  }
  storedLayout.reset();
  slotField_.clear();
  slotByName_.clear();
  slotByName_.reserve(qsizetype(fields.size() + memos.size()));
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
      slotField_.push_back(int(i));
      ++slot;
    }
  }
  recordSize_ = offset;
  for (size_t m = 0; m < memos.size(); ++m) {
    MemoDecl& memo = memos[m];
    if (!addName(memo.name, slot)) declarationError(*this, memo.name + " declared twice");
    memo.slot = slot++;
    slotField_.push_back(-1 - int(m));
  }
  slotCount_ = slot;
  int autoKeys = 0;
  for (KeyDecl& k : keys) {
    if (k.components.empty() || k.components.size() > 9)
      declarationError(*this, k.name + " must have 1 to 9 components");
    for (KeyComponent& c : k.components) {
      c.slot = slotOf(c.field);
      if (c.slot < 0 || c.slot >= slotCount_ - int(memos.size()))
        declarationError(*this, k.name + " names unknown field " + c.field);
    }
    if (k.autoNumber) ++autoKeys;
  }
  if (autoKeys > 1) declarationError(*this, "more than one auto-numbered key");
  for (RuleDecl& r : rules) {
    r.slot = slotOf(r.field);
    if (r.slot < 0) declarationError(*this, "rule on unknown field " + r.field);
  }
  for (const InitialValue& v : initialValues)
    if (slotOf(v.field) < 0) declarationError(*this, "initial value of unknown field " + v.field);
  return *this;
}

QString TableDecl::columnOf(int slot) const {
  QMutexLocker lock(&columnsMutex);
  if (columns_.empty() && slotCount_ > 0) {
    columns_.reserve(size_t(slotCount_));
    for (const FieldDecl& f : fields) {
      const QString base = columnBase(f.name);
      for (int e = 0; e < f.dim; ++e)
        columns_.push_back(f.dim == 1 ? base : base + QLatin1Char('_') + QString::number(e + 1));
    }
    for (const MemoDecl& memo : memos) columns_.push_back(columnBase(memo.name));
    // Two columns may not differ in letter case only: names sorted by a hash of their lower case
    // meet their twin next to them.
    std::vector<std::pair<std::uint64_t, size_t>> hashes;
    hashes.reserve(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
      const QString& c = columns_[i];
      std::uint64_t h = 14695981039346656037ull;
      for (const QChar ch : c) {
        if (ch.unicode() >= 0x80) {  // names are plain ASCII as a rule: the rest take the full case tables
          h = std::uint64_t(qHash(c.toLower()));
          break;
        }
        const char16_t u = ch.unicode();
        h = (h ^ (u >= u'A' && u <= u'Z' ? u + 32 : u)) * 1099511628211ull;
      }
      hashes.emplace_back(h, i);
    }
    std::sort(hashes.begin(), hashes.end());
    for (size_t i = 1; i < hashes.size(); ++i) {
      if (hashes[i].first != hashes[i - 1].first) continue;
      const QString& a = columns_[hashes[i - 1].second];
      const QString& b = columns_[hashes[i].second];
      if (a.toLower() == b.toLower()) declarationError(*this, "column clash on " + columns_[std::max(hashes[i - 1].second, hashes[i].second)]);
    }
  }
  return columns_[size_t(slot)];
}

int TableDecl::slotOf(const QString& name) const {
  const auto [base, index] = splitElement(name);
  if (!slotByName_.isEmpty()) {
    const auto it = slotByName_.constFind(NoCaseName{base});
    if (it == slotByName_.constEnd()) return -1;
    if (index == 0) return *it;
    const FieldDecl* f = fieldOfSlot(*it);
    return f && index <= f->dim ? *it + index - 1 : -1;
  }
  for (const FieldDecl& f : fields) {
    if (f.name.compare(base, Qt::CaseInsensitive) != 0) continue;
    if (index == 0) return f.firstSlot;
    return index <= f.dim ? f.firstSlot + index - 1 : -1;
  }
  if (index == 0)
    for (const MemoDecl& m : memos)
      if (m.name.compare(base, Qt::CaseInsensitive) == 0) return m.slot;
  return -1;
}

const FieldDecl* TableDecl::fieldOf(const QString& name) const {
  const auto base = splitElement(name).first;
  for (const FieldDecl& f : fields)
    if (f.name.compare(base, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

const MemoDecl* TableDecl::memoOf(const QString& name) const {
  for (const MemoDecl& m : memos)
    if (m.name.compare(name, Qt::CaseInsensitive) == 0) return &m;
  return nullptr;
}

const KeyDecl* TableDecl::keyOf(const QString& name) const {
  for (const KeyDecl& k : keys)
    if (k.name.compare(name, Qt::CaseInsensitive) == 0) return &k;
  return nullptr;
}

const KeyDecl* TableDecl::autoNumberKey() const {
  for (const KeyDecl& k : keys)
    if (k.autoNumber) return &k;
  return nullptr;
}

const RuleDecl* TableDecl::ruleForNumber(int fieldNumber) const {
  for (const RuleDecl& r : rules)
    if (r.fieldNumber == fieldNumber) return &r;
  return nullptr;
}

}  // namespace lexo::tables
