/*
 * Holds the program's single GLO and reaches its file names by text as well as by member. Reading
 * and setting share one table of accessors, so both know the same names. Language names are found
 * by the letter's position instead.
 */
#include "Globals.h"

namespace lexo::translater {

Globals GLO;

void resetGlobals() { GLO = Globals{}; }

namespace {
struct Row {
  const char* name;
  QString (*get)(const Globals&);
  void (*set)(Globals&, const QString&);
};

// #member spells the key from the member itself: F_TransData gives "GLO:F_TransData".
#define LEXO_FILE_NAME_ROW(member) \
  Row{"GLO:" #member, [](const Globals& g) { return QString(g.member); }, [](Globals& g, const QString& v) { g.member = v; }}

const Row rows[] = {
    LEXO_FILE_NAME_ROW(F_Lexo_WordType), LEXO_FILE_NAME_ROW(F_TransData),      LEXO_FILE_NAME_ROW(F_StorybookX),
    LEXO_FILE_NAME_ROW(F_Dialoguesx),    LEXO_FILE_NAME_ROW(F_LexounlimitedX), LEXO_FILE_NAME_ROW(F_DictionaryX),
};
#undef LEXO_FILE_NAME_ROW

const Row* rowOf(const QString& globalName) {
  for (const Row& row : rows)
    if (globalName.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return &row;
  return nullptr;
}
}  // namespace

QString Globals::fileNameValue(const QString& globalName) const {
  const Row* row = rowOf(globalName);
  return row ? row->get(*this) : QString();
}

bool Globals::setFileNameValue(const QString& globalName, const QString& value) {
  const Row* row = rowOf(globalName);
  if (!row) return false;
  row->set(*this, value);
  return true;
}

QString Globals::languageName(const QString& letter) const {
  const String<12>* names[] = {&Lan1, &Lan2, &Lan3, &Lan4, &Lan5, &Lan6, &Lan7, &Lan8};
  const QString l = letter.trimmed();
  if (l.size() != 1 || l[0] < QLatin1Char('A') || l[0] > QLatin1Char('H')) return {};
  // "C" gives index 2 and so Lan3. The check above keeps the index within 0 to 7; a lower-case
  // letter has already returned empty.
  return *names[l[0].unicode() - 'A'];
}

}  // namespace lexo::translater
