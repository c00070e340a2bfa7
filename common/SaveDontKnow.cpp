#include "SaveDontKnow.h"

#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"

#include <QFileInfo>

namespace lexo::common {

using tables::Status;

namespace {
int languageIndex(const QString& code) {
  const QString c = text::clipped(code);
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return -1;
  return c[0].unicode() - '1';
}

// Opens the list for the length of a scope, closing it again on every way out.
struct OpenList {
  explicit OpenList(dictionary::Dictionary& d) : d(d) { d.Relate.Lexo_StuDontKnow.Open(); }
  ~OpenList() { d.Relate.Lexo_StuDontKnow.Close(); }
  dictionary::Dictionary& d;
};

void fill(dictionary::Lexo_StuDontKnowRecord& r, const PracticeEntry& e) {
  r.clear();
  // The word number is a one-byte field of the stored layout.
  r.EXERCISENO = e.wordNumber & 0xFF;
  r.HEADERNO = e.lessonNumber;
  r.WORDTYPE = e.wordType;
  tables::FieldRef sentences[] = {r.SENTENCE1, r.SENTENCE2, r.SENTENCE3, r.SENTENCE4,
                                  r.SENTENCE5, r.SENTENCE6, r.SENTENCE7, r.SENTENCE8};
  for (int i = 0; i < 8; ++i) sentences[i] = e.column[size_t(i)];
  r.IMAGE = e.picture;
  r.SELECT = e.select;
}
}  // namespace

QString PracticeEntry::word(const QString& languageCode) const {
  const int i = languageIndex(languageCode);
  return i < 0 ? QString() : column[size_t(i)];
}

void PracticeEntry::setWord(const QString& languageCode, const QString& word) {
  const int i = languageIndex(languageCode);
  if (i >= 0) column[size_t(i)] = word;
}

DontKnowResult SaveDontKnow(Context& context, const PracticeEntry& entry) {
  auto& d = dictionary::dict(context);
  auto& list = d.Access.Lexo_StuDontKnow;
  OpenList open(d);
  DontKnowResult result;

  // A word without a number (an own word) has no key of its own: its row is found by its words.
  if (entry.wordNumber == 0) {
    auto& r = d.SDN;
    tables::FieldRef sentences[] = {r.SENTENCE1, r.SENTENCE2, r.SENTENCE3, r.SENTENCE4,
                                    r.SENTENCE5, r.SENTENCE6, r.SENTENCE7, r.SENTENCE8};
    list.setOrder(nullptr);
    while (list.next() == Status::Ok) {
      if (r.HEADERNO.toInt() != entry.lessonNumber) continue;
      bool same = true;
      for (int i = 0; i < 8 && same; ++i) same = sentences[i] == entry.column[size_t(i)];
      if (!same) continue;
      const int number = int(r.EXERCISENO.toInt());
      fill(r, entry);
      r.EXERCISENO = number;
      result.stored = list.tryUpdateDirect() == Status::Ok;
      result.rows = int(list.records());
      return result;
    }
  }

  fill(d.SDN, entry);
  // Written without the field rules: own words carry no word number and are still kept.
  Status added = list.tryInsertDirect();
  if (added == Status::DuplicateKey) {
    fill(d.SDN, entry);
    if (list.fetch(d.SDN.NO) == Status::Ok) {
      fill(d.SDN, entry);
      added = list.tryUpdateDirect();
    }
  }
  result.stored = added == Status::Ok;
  result.rows = int(list.records());
  return result;
}

int dontKnowRows(Context& context) {
  auto& d = dictionary::dict(context);
  OpenList open(d);
  return int(d.Access.Lexo_StuDontKnow.records());
}

std::vector<PracticeEntry> BuildDontKnowList(Context& context) {
  std::vector<PracticeEntry> entries;
  auto& d = dictionary::dict(context);
  auto& list = d.Access.Lexo_StuDontKnow;
  OpenList open(d);
  auto& r = d.SDN;
  list.setOrder(nullptr);
  tables::FieldRef sentences[] = {r.SENTENCE1, r.SENTENCE2, r.SENTENCE3, r.SENTENCE4,
                                  r.SENTENCE5, r.SENTENCE6, r.SENTENCE7, r.SENTENCE8};
  while (list.next() == Status::Ok) {
    if (r.SELECT.toInt() == 0) continue;
    PracticeEntry e;
    for (int i = 0; i < 8; ++i) e.column[size_t(i)] = sentences[i].str();
    e.picture = r.IMAGE.str();
    e.wordNumber = int(r.EXERCISENO.toInt());
    e.lessonNumber = int(r.HEADERNO.toInt());
    e.wordType = r.WORDTYPE.str();
    e.select = int(r.SELECT.toInt());
    e.runningNumber = int(entries.size()) + 1;
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace lexo::common
