// The dictionary checks of Snakes and Ladders (see the header for what must stay true).
#include "SnakesDictionaryChecks.h"

#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/text/Text.h"

namespace lexo::games {

using dictionary::GLO;
using tables::Status;

// Works on the clipped code, so blanks after the digit do no harm. "3" gives 3, "0" gives 10, and
// "12", a letter or a blank code gives 0, which callers take as no column.
int SnakesDictionaryChecks::columnOf(const QString& code) {
  const QString c = text::clipped(code);
  if (c.size() != 1) return 0;
  // Zero is tested before the digit range below, which starts at 1.
  if (c == QLatin1String("0")) return 10;
  const QChar ch = c.at(0);
  return ch >= QLatin1Char('1') && ch <= QLatin1Char('9') ? ch.digitValue() : 0;
}

// Looks the word up through the key of one language column. On success the found record is left in
// the table's buffer, and findLearn and findHome read the counterpart from there, so nothing may
// touch the buffer in between.
bool SnakesDictionaryChecks::find(int column, const QString& word) {
  if (column < 1 || text::clipped(word).isEmpty()) return false;
  tables::FileManager& dic = d_.Access.DictionaryA;
  tables::Record& r = dic.buffer();
  // The buffer is emptied before the key field is set, so nothing from an earlier look-up is left
  // in it.
  r.clear();
  r.field(QStringLiteral("DIC:LANG%1").arg(column)) = word;
  return dic.fetch(QStringLiteral("DIC:LANGUAGE%1").arg(column)) == Status::Ok;
}

// The learn column must lie in 1 to 8. A home code outside 1 to 8 still gives true for a found
// word, but then homeCounterpart and GLO.SoundFile keep their old values.
bool SnakesDictionaryChecks::findLearn(const QString& word, QString* homeCounterpart) {
  const int learn = columnOf(GLO.LanguageLearn);
  if (learn < 1 || learn > 8 || !find(learn, word)) return false;
  const int home = columnOf(GLO.LanguageHome);
  if (home >= 1 && home <= 8) {
    // Reads the record that find has just fetched, so this must come before any other use of the
    // table.
    const QString counterpart = text::clipped(d_.Access.DictionaryA.buffer().field(QStringLiteral("DIC:LANG%1").arg(home)).str());
    if (homeCounterpart) *homeCounterpart = counterpart;
    // The word's sound, named for whoever plays it; the game itself does not.
    GLO.SoundFile = GLO.D_DataPath.clipped() + QStringLiteral(":\\ZVQ_Main\\LexoSays\\") + counterpart + GLO.LanguageHome.clipped() +
                    QStringLiteral(".wav");
  }
  return true;
}

// The reverse look-up: finds the word in the home column and hands back the learn word of the same
// record. learnCounterpart may be null, and stays untouched when nothing is found.
bool SnakesDictionaryChecks::findHome(const QString& word, QString* learnCounterpart) {
  const int home = columnOf(GLO.LanguageHome);
  if (!find(home, word)) return false;
  const int learn = columnOf(GLO.LanguageLearn);
  if (learn >= 1 && learnCounterpart)
    *learnCounterpart = text::clipped(d_.Access.DictionaryA.buffer().field(QStringLiteral("DIC:LANG%1").arg(learn)).str());
  return true;
}

// Compares first letters in upper case, so "a" and "A" list the same words. Words are cut to 20
// characters before the duplicate check, so two that differ only after that appear once.
QStringList SnakesDictionaryChecks::wordsWithLetter(const QString& letter) {
  QStringList words;
  const int learn = columnOf(GLO.LanguageLearn);
  const QString first = text::clipped(letter).left(1).toUpper();
  if (learn < 1 || first.isEmpty()) return words;
  tables::FileManager& dic = d_.Access.DictionaryA;
  tables::Record& r = dic.buffer();
  // The field reference is taken once, and each record read below shows through it.
  tables::FieldRef column = r.field(QStringLiteral("DIC:LANG%1").arg(learn));
  // The whole table in file order, reading only the learn column.
  dic.setReadColumns({column.slot()});
  dic.setOrder(nullptr);
  while (dic.next() == Status::Ok) {
    const QString word = text::truncated(text::clipped(column.str()), 20);
    if (word.left(1).toUpper() == first && !words.contains(word)) words.append(word);
  }
  // Lifts the column limit again. Without this, later look-ups on the same table would not get the
  // other language columns they read.
  dic.setReadColumns({});
  return words;
}

}  // namespace lexo::games
