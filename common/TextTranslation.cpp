#include "TextTranslation.h"

#include "dictionary/Dictionary.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"

namespace lexo::common {

using dictionary::GLO;

namespace {

using Column = TranslationColumn;

// The column number 1 to 8 of a language code, 0 for any other code.
int columnOf(const QString& code) {
  const QString c = text::clipped(code);
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return 0;
  return c[0].digitValue();
}

// Reads the entry of key into the buffer; false when there is none or the table is not open in
// this context (which then must not be touched: opening it here would be reported).
bool readEntry(dictionary::Dictionary& d, const QString& key) {
  tables::FileManager& table = d.Access.MultiMessage;
  if (table.openCount() == 0) return false;
  d.SAYIT.MessageGetter = key;
  return table.fetch(d.SAYIT.MESSAGEKEY) == tables::Status::Ok;
}

// Adds a new entry with blank texts, tips and flags; a failure (a second adder, a read-only
// file) is ignored.
void addEntry(dictionary::Dictionary& d, const QString& key, const char* tag, const QString& type, const QString& field) {
  tables::FileManager& table = d.Access.MultiMessage;
  if (table.openCount() == 0 || text::clipped(key).isEmpty()) return;
  d.SAYIT.clear();
  d.SAYIT.MessageGetter = key;
  d.SAYIT.MESSAGEFROM = QLatin1String(tag);
  d.SAYIT.MessageType = type;
  d.SAYIT.MessageField = text::clipped(field);
  d.SAYIT.LASTUPDATE = tables::todayNumber();
  table.tryInsertDirect();
}

}  // namespace

namespace {

// The look-up; a missing entry is added at once, or, given `missing`, left there to add later.
QString lookUp(Context& context, const LookUpCopy& copy, const QString& keyText, QStringList* missing) {
  auto& d = dictionary::dict(context);
  QString key = text::truncated(keyText, copy.keyWidth);
  if (copy.globals) {
    GLO.MessageGetter = keyText;
    key = GLO.MessageGetter.str();
  }
  const QString plainKey = text::truncated(text::clipped(key), copy.resultWidth);
  QString result;
  if (!readEntry(d, key)) {
    if (!missing) addEntry(d, key, copy.tag, QString(), QString());
    else if (!missing->contains(key, Qt::CaseInsensitive)) missing->append(key);
    result = plainKey;
  } else {
    const QString code = copy.column == Column::LanguageHome ? GLO.LanguageHome.str() : GLO.LanguageLearn.str();
    const int n = columnOf(code);
    result = n ? text::truncated(text::clipped(d.SAYIT.field(QStringLiteral("SAYIT:MESSAGE%1").arg(n)).str()), copy.resultWidth)
               : plainKey;
  }
  if (text::clipped(result).isEmpty()) result = plainKey;
  if (copy.globals) GLO.MessageText = result;
  return result;
}

}  // namespace

QString LookUpMessageText(Context& context, const LookUpCopy& copy, const QString& keyText) {
  return lookUp(context, copy, keyText, nullptr);
}

QString LookUpsAddedLater::text(Context& context, const QString& keyText) {
  return lookUp(context, copy_, keyText, &missing_);
}

void LookUpsAddedLater::addMissing(Context& context) {
  auto& d = dictionary::dict(context);
  // An entry another window added meanwhile stays as it is: the add fails, which is ignored.
  for (const QString& key : std::as_const(missing_)) addEntry(d, key, copy_.tag, QString(), QString());
  missing_.clear();
}

namespace {

// The table's part of a registration: adds the missing entry, or fills the blank key, tag, kind
// and control name of the one found.
void storeRegistration(dictionary::Dictionary& d, const TooltipCopy& copy, const TooltipRegistration& r) {
  if (!readEntry(d, r.key)) {
    addEntry(d, r.key, copy.tag, r.type, r.field);
    return;
  }
  bool repaired = false;
  auto repair = [&repaired](tables::FieldRef field, const QString& value) {
    if (!field.isBlank()) return;
    field = value;
    repaired = true;
  };
  repair(d.SAYIT.MessageGetter, r.key);
  repair(d.SAYIT.MESSAGEFROM, QLatin1String(copy.tag));
  repair(d.SAYIT.MessageType, r.type);
  repair(d.SAYIT.MessageField, text::clipped(r.field));
  if (repaired) {
    d.SAYIT.LASTUPDATE = tables::todayNumber();
    d.Access.MultiMessage.tryUpdateDirect();
  }
}

// The registration; its write is done at once, or, given `later`, kept there to run later.
void registerTooltip(Context& context, const TooltipCopy& copy, QList<TooltipRegistration>* later) {
  auto& d = dictionary::dict(context);
  if (copy.languageFromLearn) GLO.ProgLanguage = GLO.LanguageLearn.str();
  if (GLO.MessageType.isBlank()) GLO.MessageType = GLO.MessageField.str().mid(1, 1);
  const TooltipRegistration r{GLO.MessageGetter.str(), GLO.MessageType.str(), GLO.MessageField.str()};
  bool writes = true;
  if (!readEntry(d, r.key)) {
    // An entry still to add reads as the new one would: blank texts and tips.
    GLO.MessageText = text::clipped(r.key);
    GLO.MessageTip = QString();
  } else {
    const int n = columnOf(GLO.ProgLanguage.str());
    const int column = n ? n : 2;  // any other code shows English
    GLO.MessageText = text::clipped(d.SAYIT.field(QStringLiteral("SAYIT:MESSAGE%1").arg(column)).str());
    GLO.MessageTip = text::clipped(d.SAYIT.field(QStringLiteral("SAYIT:ToolTip%1").arg(column)).str());
    writes = d.SAYIT.MessageGetter.isBlank() || d.SAYIT.MESSAGEFROM.isBlank() || d.SAYIT.MessageType.isBlank() ||
             d.SAYIT.MessageField.isBlank();
  }
  if (writes) {
    if (later) later->append(r);
    else storeRegistration(d, copy, r);
  }
  if (GLO.MessageText.isBlank()) GLO.MessageText = text::clipped(r.key);
  if (copy.clearsMessageType) GLO.MessageType = QString();
}

}  // namespace

void RegisterTooltip(Context& context, const TooltipCopy& copy) { registerTooltip(context, copy, nullptr); }

void TooltipsAddedLater::registerTooltip(Context& context) { common::registerTooltip(context, copy_, &waiting_); }

void TooltipsAddedLater::writeWaiting(Context& context) {
  auto& d = dictionary::dict(context);
  // In order: a later registration of the same key may repair what an earlier one added.
  for (const TooltipRegistration& r : std::as_const(waiting_)) storeRegistration(d, copy_, r);
  waiting_.clear();
}

}  // namespace lexo::common
