#include "Record.h"

#include "platform/text/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lexo::tables {

namespace {
std::int64_t wrapInteger(FieldKind kind, std::int64_t v) {
  switch (kind) {
    case FieldKind::Byte: return std::uint8_t(v);
    case FieldKind::Short: return std::int16_t(v);
    case FieldKind::UShort: return std::uint16_t(v);
    case FieldKind::ULong: return std::uint32_t(v);
    default: return std::int32_t(v);
  }
}

std::int64_t decimalLimit(int digits) {
  std::int64_t r = 1;
  for (int i = 0; i < digits; ++i) r *= 10;
  return r;
}
}  // namespace

FieldRef::FieldRef(Record& record, const QString& name) : record_(&record) {
  slot_ = record.decl().slotOf(name);
  if (slot_ < 0) {
    std::fprintf(stderr, "%s has no field %s\n", qPrintable(record.decl().label), qPrintable(name));
    std::abort();
  }
}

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
  const Slot& s = record_->slot(slot_);
  if (!f || f->type.isText()) return s.text.trimmed().toLongLong();
  if (f->type.isReal()) return std::int64_t(s.real);
  if (f->type.isDecimal()) return toDecimal().toInt();
  return s.integer;
}
double FieldRef::toReal() const { return record_->numericValue(slot_); }
Decimal FieldRef::toDecimal() const {
  const FieldDecl* f = record_->decl().fieldOfSlot(slot_);
  const Slot& s = record_->slot(slot_);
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
  for (Slot& s : slots_) s = Slot{};
}

void Record::copyFrom(const Record& other) {
  if (other.decl_ != decl_) std::abort();  // buffers of different tables are never copied whole
  slots_ = other.slots_;
}

bool Record::sameValues(const Record& other) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& a = slots_[i];
    const Slot& b = other.slots_[i];
    if (a.text != b.text || a.integer != b.integer || a.real != b.real) return false;
  }
  return true;
}

void Record::setText(int slotIndex, const QString& value) {
  Slot& s = slots_[size_t(slotIndex)];
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f) {  // memo
    for (const MemoDecl& m : decl_->memos)
      if (m.slot == slotIndex) s.text = text::truncated(value, m.size);
    return;
  }
  if (f->type.isText()) {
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
  Slot& s = slots_[size_t(slotIndex)];
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return setText(slotIndex, QString::number(value));
  if (f->type.isDecimal()) return setDecimal(slotIndex, Decimal::fromInt(value));
  if (f->type.isReal()) return setReal(slotIndex, double(value));
  s.integer = wrapInteger(f->type.kind, value);
}

void Record::setReal(int slotIndex, double value) {
  Slot& s = slots_[size_t(slotIndex)];
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return setText(slotIndex, QString::number(value));
  if (f->type.isReal()) {
    s.real = f->type.kind == FieldKind::SReal ? double(float(value)) : value;
  } else if (f->type.isDecimal()) {
    setDecimal(slotIndex, Decimal::parse(QString::number(value, 'f', f->type.places)).value_or(Decimal()));
  } else {
    setInteger(slotIndex, std::int64_t(std::trunc(value)));
  }
}

void Record::setDecimal(int slotIndex, const Decimal& value) {
  Slot& s = slots_[size_t(slotIndex)];
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return setText(slotIndex, value.toString());
  if (f->type.isReal()) return setReal(slotIndex, value.toDouble());
  if (!f->type.isDecimal()) return setInteger(slotIndex, value.toInt());
  // Digits beyond the declared width are lost, as they would be in the stored field.
  s.integer = value.rescaled(f->type.places).units() % decimalLimit(f->type.size);
}

double Record::numericValue(int slotIndex) const {
  const Slot& s = slots_[size_t(slotIndex)];
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return s.text.trimmed().toDouble();
  if (f->type.isReal()) return s.real;
  if (f->type.isDecimal()) return Decimal::fromUnits(s.integer, f->type.places).toDouble();
  return double(s.integer);
}

bool Record::slotIsBlank(int slotIndex) const {
  const Slot& s = slots_[size_t(slotIndex)];
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f || f->type.isText()) return text::clipped(s.text).isEmpty();
  if (f->type.isReal()) return s.real == 0;
  return s.integer == 0;
}

QString Record::slotText(int slotIndex) const {
  const Slot& s = slots_[size_t(slotIndex)];
  const FieldDecl* f = decl_->fieldOfSlot(slotIndex);
  if (!f) return s.text;
  if (f->type.isText()) return text::clipped(s.text);
  if (f->type.isReal()) return QString::number(s.real, 'g', 15);
  if (f->type.isDecimal()) return Decimal::fromUnits(s.integer, f->type.places).toString();
  return QString::number(s.integer);
}

}  // namespace lexo::tables
