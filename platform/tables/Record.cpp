/*
 * Turns stored and assigned values of a table row into typed slots and back. FieldRef resolves a
 * name to a slot number once and passes reads and writes on to its Record, whose setters hand a
 * value to one another until it reaches the one for the declared type, where it is cut, wrapped or
 * rounded. A row from a file arrives through takeStoredRow() with its numbers in place and its
 * texts still as UTF-8. slot() decodes such a text on first access, so a const read may change the
 * mutable members. Code that walks slots_ directly has to settle the pending texts first, as
 * clear(), copyFrom() and sameValues() do.
 */
#include "Record.h"

#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexo::tables {

namespace {
// Converts by width, so a value out of range wraps instead of being clamped: 300 in a Byte becomes
// 44, 40000 in a Short becomes -25536, -1 in a UShort becomes 65535. Kinds not listed are held as
// signed 32-bit values.
std::int64_t wrapInteger(FieldKind kind, std::int64_t v) {
  switch (kind) {
    case FieldKind::Byte: return std::uint8_t(v);
    case FieldKind::Short: return std::int16_t(v);
    case FieldKind::UShort: return std::uint16_t(v);
    case FieldKind::ULong: return std::uint32_t(v);
    default: return std::int32_t(v);
  }
}

// Ten to the power of digits, the first magnitude that no longer fits. The count may be 18 at
// most, since 10^19 does not fit a signed 64-bit integer.
std::int64_t decimalLimit(int digits) {
  std::int64_t r = 1;
  for (int i = 0; i < digits; ++i) r *= 10;
  return r;
}

// Decodes well-formed UTF-8 into d (room for one unit per byte); false at anything QString::
// fromUtf8 would have to replace, leaving the text to it.
bool decodeWellFormed(const unsigned char* p, const unsigned char* const end, char16_t*& d) {
  // Invariant: units written never outnumber bytes consumed, so d has room for as many units as
  // bytes remain. On a false return d already holds part of the text, which the caller has to
  // discard.
  while (p < end) {
#if defined(__SSE2__)
    // Marks the start of this ASCII run. The overlapping load below may reach back over bytes of
    // this run alone, because there one byte equals one unit.
    const unsigned char* const run = p;
    while (end - p >= 16) {  // runs of ASCII, sixteen bytes at a time
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (_mm_movemask_epi8(bytes) != 0) break;
      const __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(bytes, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(bytes, zero));
      p += 16;
      d += 16;
    }
    if (p != end && end - p < 16 && p - run >= 16) {
      // Fewer than sixteen bytes left after a run of ASCII: the last sixteen at once when they
      // are ASCII, the ones before p (of the run) written again with the same units.
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
      if (_mm_movemask_epi8(bytes) == 0) {
        // With 5 bytes left, end - 16 lies 11 bytes before p, so the store begins at d - 11. Those
        // 11 units get the same values again, and d then moves on by 5.
        char16_t* const at = d - (p - (end - 16));
        const __m128i zero = _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 8), _mm_unpackhi_epi8(bytes, zero));
        d += end - p;
        p = end;
        break;
      }
    }
    if (end - p >= 8) {
      const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
      if (_mm_movemask_epi8(bytes) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
        p += 8;
        d += 8;
      }
    }
#endif
    while (p < end && *p < 0x80) *d++ = *p++;
    if (p == end) break;
    const unsigned char b = *p;
    // C0 and C1 could only start an overlong form and 80 to BF is a continuation without a lead,
    // so they end in the final false. C3 A9 gives (3 << 6) | 0x29 = U+00E9.
    if (b >= 0xC2 && b <= 0xDF) {
      if (end - p < 2 || (p[1] & 0xC0) != 0x80) return false;
      *d++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      // The length is tested before the continuation bytes are read, so a sequence cut off at the
      // end is refused without reading past it. E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC.
      if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return false;
      const char32_t c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return false;  // overlong or a surrogate
      *d++ = char16_t(c);
      p += 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
      if (end - p < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return false;
      const char32_t c = ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      if (c < 0x10000 || c > 0x10FFFF) return false;  // overlong or beyond Unicode
      *d++ = QChar::highSurrogate(c);
      *d++ = QChar::lowSurrogate(c);
      p += 4;
    } else {
      return false;
    }
  }
  return true;
}

// A text column into `to`, exactly as QString::fromUtf8 reads it, written into the string's
// own storage so that a record buffer read row after row stops allocating.  A leading
// byte-order mark (which Qt drops) and anything malformed (which Qt replaces) are left to Qt.
}  // namespace

// The strict decoder writes straight into the buffer of the target. When it refuses the bytes,
// whatever it wrote is replaced by the string Qt makes from the same bytes, so the result does not
// depend on the path taken.
void decodeUtf8Text(const char* t, int n, QString& to) {
  if (!t) {
    to = QString();
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(t);
  if (n == 0 || (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)) {
    to = QString::fromUtf8(t, n);
    return;
  }
  // Never more UTF-16 units than bytes.  A text still shared (a copy the reader kept of the last
  // row's value) gets new storage instead of a copy of the old text to write over.
  if (!to.isDetached() || to.capacity() < n) to = QString(n, Qt::Uninitialized);
  else to.resize(n);
  char16_t* const begin = reinterpret_cast<char16_t*>(to.data());
  char16_t* d = begin;
  if (!decodeWellFormed(p, p + n, d)) {
    to = QString::fromUtf8(t, n);
    return;
  }
  // Longer sequences leave fewer units than bytes, so the unused tail is cut: C3 A9 and three
  // letters are five bytes but four units.
  if (d - begin != n) to.resize(d - begin);
}


FieldRef::FieldRef(Record& record, const QString& name) : record_(&record) {
  slot_ = record.decl().slotOf(name);
  if (slot_ < 0) {
    std::fprintf(stderr, "%s has no field %s\n", qPrintable(record.decl().label), qPrintable(name));
    std::abort();
  }
}

// The elements of a DIM field lie side by side: with firstSlot 7, element 3 is slot 9. The field
// is found from the current slot, so indexing a reference that is already an element counts from
// the start of the field again. A memo has no field and aborts like an index outside 1 to dim.
FieldRef FieldRef::operator[](int i) const {
  const FieldDecl* f = record_->decl().fieldOfSlot(slot_);
  if (!f || i < 1 || i > f->dim) {
    std::fprintf(stderr, "element %d out of range\n", i);
    std::abort();
  }
  return FieldRef(record_, f->firstSlot + i - 1);
}

QString FieldRef::str() const { return record_->slotText(slot_); }
std::int64_t FieldRef::toInt() const {
  const FieldDecl* f = record_->decl().fieldOfSlot(slot_);
  // as_const chooses the reading slot(). The writable one would clear unreadBlank_ and cost the
  // next partial read its shortcut.
  const Slot& s = std::as_const(*record_).slot(slot_);
  if (!f || f->type.isText()) return s.text.trimmed().toLongLong();
  if (f->type.isReal()) return std::int64_t(s.real);
  if (f->type.isDecimal()) return toDecimal().toInt();
  return s.integer;
}
double FieldRef::toReal() const { return record_->numericValue(slot_); }
// DECIMAL units and whole numbers convert exactly. A REAL goes through str() and so arrives with
// 15 significant digits; a text that does not parse gives a default Decimal.
Decimal FieldRef::toDecimal() const {
  const FieldDecl* f = record_->decl().fieldOfSlot(slot_);
  const Slot& s = std::as_const(*record_).slot(slot_);
  if (f && f->type.isDecimal()) return Decimal::fromUnits(s.integer, f->type.places);
  if (f && f->type.isInteger()) return Decimal::fromInt(s.integer);
  return Decimal::parse(str()).value_or(Decimal());
}
bool FieldRef::isBlank() const { return record_->slotIsBlank(slot_); }

FieldRef& FieldRef::operator=(const QString& value) {
  record_->setText(slot_, value);
  return *this;
}
FieldRef& FieldRef::operator=(std::int64_t value) {
  record_->setInteger(slot_, value);
  return *this;
}
FieldRef& FieldRef::operator=(double value) {
  record_->setReal(slot_, value);
  return *this;
}
FieldRef& FieldRef::operator=(const Decimal& value) {
  record_->setDecimal(slot_, value);
  return *this;
}
// Hands the value over in the type of the source, so the target's setter does the one conversion.
// A DECIMAL thus reaches a text field without a detour through double.
FieldRef& FieldRef::set(const FieldRef& other) {
  const FieldDecl* f = other.record_->decl().fieldOfSlot(other.slot_);
  if (!f || f->type.isText()) return *this = other.str();
  if (f->type.isDecimal()) return *this = other.toDecimal();
  if (f->type.isReal()) return *this = other.toReal();
  return *this = other.toInt();
}
bool FieldRef::operator==(const QString& text) const { return text::fixedEqual(str(), text); }

Record::Record(const TableDecl& decl) : decl_(&decl), slots_(size_t(decl.slotCount())) {}

FieldRef Record::field(const QString& name) { return FieldRef(*this, name); }

// The counter moves on even when the name does not match, so one member out of order costs a
// look-up by name and later ones can still match by position.
FieldRef Record::bindNextField(const QString& name) {
  const size_t i = size_t(boundFields_++);
  if (i >= decl_->fields.size() || decl_->fields[i].name != name) return FieldRef(*this, name);
  return FieldRef(this, decl_->fields[i].firstSlot);
}

FieldRef Record::bindNextMemo(const QString& name) {
  const size_t i = size_t(boundMemos_++);
  if (i >= decl_->memos.size() || decl_->memos[i].name != name) return FieldRef(*this, name);
  return FieldRef(this, decl_->memos[i].slot);
}

void Record::clear() {
  // The pending flags have to go first, or a later slot() would decode the old row's text into the
  // cleared slot.
  dropPending();
  // A wide buffer is mostly blank already: only what holds something is released.
  for (Slot& s : slots_) {
    if (!s.text.isNull()) s.text = QString();
    s.integer = 0;
    s.real = 0;
  }
}

// The strings in slots_ stay as they are: a slot that was pending still holds the text of an
// earlier row, so the caller has to overwrite or clear it.
void Record::dropPending() {
  if (pendingCount_ == 0) return;
  std::fill(pending_.begin(), pending_.end(), char(0));
  pendingCount_ = 0;
}

void Record::decodePending(int i) const {
  Slot& v = slots_[size_t(i)];
  // The values of a partly read row are packed in the order of the list read. With slots 4 and 9
  // read, slot 9 is at position 1, while slot 5 has -1 and becomes a null text.
  const int at = pendingInPart_ ? partIndex_[size_t(i)] : i;
  const StoredRow::Value* stored = at >= 0 ? &pendingRow_.values[size_t(at)] : nullptr;
  if (!stored || stored->null) v.text = QString();
  else decodeUtf8Text(pendingRow_.bytes.data() + stored->begin, int(stored->size), v.text);
  v.integer = 0;
  v.real = 0;
  // The flag is cleared before setText() below, which calls slot() and would otherwise decode this
  // slot again without end.
  pending_[size_t(i)] = 0;
  --pendingCount_;
  // A value stored wider than this layout holds (another program's layout) is cut here.
  const FieldDecl* f = decl_->fieldOfSlot(i);
  if (f && f->type.isText() && v.text.size() > f->type.capacity()) const_cast<Record*>(this)->setText(i, v.text);
}

void Record::decodeAllPending() const {
  for (size_t i = 0; pendingCount_ > 0 && i < pending_.size(); ++i)
    if (pending_[i]) decodePending(int(i));
}

// Swaps storage with the row at the end, so afterwards the row holds buffers of an earlier row and
// its contents must not be used. The two lists have to complement each other, because the number
// of pending texts is taken as the difference of their sizes.
void Record::takeStoredRow(StoredRow& row, const std::vector<char>& textMask, const std::vector<int>& numericSlots) {
  // Texts of the row before that nobody used are replaced: every text slot is pending again.
  const size_t count = textMask.size();
  if (pending_.size() != count) pending_.resize(count);
  std::memcpy(pending_.data(), textMask.data(), count);
  pendingCount_ = int(count - numericSlots.size());
  Slot* const cells = slots_.data();
  const StoredRow::Value* const values = row.values.data();
  pendingInPart_ = row.read != nullptr;
  if (!pendingInPart_) {
    unreadBlank_ = false;
    for (const int i : numericSlots) {
      Slot& v = cells[i];
      v.integer = values[i].integer;
      v.real = values[i].real;
      if (!v.text.isNull()) v.text.clear();
    }
  } else {
    // A row read in part: the slots not read are blank, as after clear().
    const std::vector<int>& read = *row.read;
    // The position tables are rebuilt when the list of slots differs from the last one. A scan
    // that reads the same columns row after row pays one comparison per row.
    if (partSlots_ != read || partIndex_.size() != count) {
      partSlots_ = read;
      partIndex_.assign(count, -1);
      for (size_t k = 0; k < read.size(); ++k) partIndex_[size_t(read[k])] = int(k);
      partNumbers_.clear();
      partUnread_.clear();
      unreadBlank_ = false;
      for (const int i : numericSlots) {
        if (partIndex_[size_t(i)] >= 0) partNumbers_.push_back(i);
        else partUnread_.push_back(i);
      }
    }
    if (!unreadBlank_) {
      for (const int i : partUnread_) {
        Slot& v = cells[i];
        v.integer = 0;
        v.real = 0;
        if (!v.text.isNull()) v.text.clear();
      }
      unreadBlank_ = true;
    }
    for (const int i : partNumbers_) {
      Slot& v = cells[i];
      const StoredRow::Value& from = values[partIndex_[size_t(i)]];
      v.integer = from.integer;
      v.real = from.real;
      if (!v.text.isNull()) v.text.clear();
    }
  }
  // Both parts move together, since begin and size of a value point into bytes. decodePending()
  // finds the texts here from now on.
  pendingRow_.values.swap(row.values);
  pendingRow_.bytes.swap(row.bytes);
}

void Record::copyFrom(const Record& other) {
  if (other.decl_ != decl_) std::abort();  // buffers of different tables are never copied whole
  if (&other == this) return;
  // Texts the other buffer has not decoded yet stay undecoded here too: a copy kept aside (a
  // caller's saved buffer) mostly never reads them.
  dropPending();
  // The slots about to be copied may hold numbers where the flag promises zeros.
  unreadBlank_ = false;
  slots_ = other.slots_;
  if (other.pendingCount_ > 0) {
    pending_ = other.pending_;
    pendingRow_.values = other.pendingRow_.values;
    pendingRow_.bytes = other.pendingRow_.bytes;
    pendingCount_ = other.pendingCount_;
    pendingInPart_ = other.pendingInPart_;
    if (pendingInPart_) {
      partSlots_ = other.partSlots_;
      partIndex_ = other.partIndex_;
      partNumbers_ = other.partNumbers_;
      partUnread_ = other.partUnread_;
    }
  }
}

bool Record::sameValues(const Record& other) const {
  decodeAllPending();
  other.decodeAllPending();
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& a = slots_[i];
    const Slot& b = other.slots_[i];
    if (a.text != b.text || a.integer != b.integer || a.real != b.real) return false;
  }
  return true;
}

void Record::setText(int slotIndex, const QString& value) {
  Slot& s = slot(slotIndex);
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f) {  // memo
    for (const MemoDecl& m : decl_->memos)
      if (m.slot == slotIndex) s.text = text::truncated(value, m.size);
    return;
  }
  if (f->type.isText()) {
    // Cut first and clipped second, because the cut can leave blanks at the new end: "AB  CD" at
    // width 4 becomes "AB  " and is kept as "AB".
    QString v = text::truncated(value, f->type.capacity());
    s.text = f->type.kind == FieldKind::String ? text::clipped(v) : v;
  } else if (f->type.isDecimal()) {
    setDecimal(slotIndex, Decimal::parse(value).value_or(Decimal()));
  } else if (f->type.isReal()) {
    setReal(slotIndex, value.trimmed().toDouble());
  } else {
    setInteger(slotIndex, value.trimmed().toLongLong());
  }
}

void Record::setInteger(int slotIndex, std::int64_t value) {
  Slot& s = slot(slotIndex);
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return setText(slotIndex, QString::number(value));
  if (f->type.isDecimal()) return setDecimal(slotIndex, Decimal::fromInt(value));
  if (f->type.isReal()) return setReal(slotIndex, double(value));
  s.integer = wrapInteger(f->type.kind, value);
}

void Record::setReal(int slotIndex, double value) {
  Slot& s = slot(slotIndex);
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return setText(slotIndex, QString::number(value));
  if (f->type.isReal()) {
    s.real = f->type.kind == FieldKind::SReal ? double(float(value)) : value;
  } else if (f->type.isDecimal()) {
    // Rounds by writing the number with the declared places: 1.239 at 2 places becomes "1.24" and
    // so 124 units.
    setDecimal(slotIndex, Decimal::parse(QString::number(value, 'f', f->type.places)).value_or(Decimal()));
  } else {
    setInteger(slotIndex, std::int64_t(std::trunc(value)));
  }
}

// Keeps the units modulo ten to the declared digits: 12345.67 in a field of 6 digits and 2 places
// gives 1234567 % 1000000 = 234567 units, read back as 2345.67.
void Record::setDecimal(int slotIndex, const Decimal& value) {
  Slot& s = slot(slotIndex);
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return setText(slotIndex, value.toString());
  if (f->type.isReal()) return setReal(slotIndex, value.toDouble());
  if (!f->type.isDecimal()) return setInteger(slotIndex, value.toInt());
  // Digits beyond the declared width are lost, as they would be in the stored field.
  s.integer = value.rescaled(f->type.places).units() % decimalLimit(f->type.size);
}

double Record::numericValue(int slotIndex) const {
  const Slot& s = slot(slotIndex);
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return s.text.trimmed().toDouble();
  if (f->type.isReal()) return s.real;
  if (f->type.isDecimal()) return Decimal::fromUnits(s.integer, f->type.places).toDouble();
  return double(s.integer);
}

bool Record::slotIsBlank(int slotIndex) const {
  const Slot& s = slot(slotIndex);
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return text::clipped(s.text).isEmpty();
  if (f->type.isReal()) return s.real == 0;
  return s.integer == 0;
}

// A memo comes back as stored, trailing blanks included. Fifteen digits show the REAL 0.1 as "0.1"
// and not the tail of its binary form.
QString Record::slotText(int slotIndex) const {
  const Slot& s = slot(slotIndex);
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f) return s.text;
  if (f->type.isText()) return text::clipped(s.text);
  if (f->type.isReal()) return QString::number(s.real, 'g', 15);
  if (f->type.isDecimal()) return Decimal::fromUnits(s.integer, f->type.places).toString();
  return QString::number(s.integer);
}

}  // namespace lexo::tables
