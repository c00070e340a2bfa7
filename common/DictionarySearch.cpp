#include "DictionarySearch.h"

#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace lexo::common {

using dictionary::GLO;
using tables::FieldRef;
using tables::Status;

namespace {

constexpr qsizetype RowWordCapacity = 25;
constexpr qsizetype InfoCapacity = 60;

QString indexKeyName(int n) {
  return n <= 2 ? QStringLiteral("DICI:LANGUAGE%1").arg(n) : QStringLiteral("DICI:Language%1").arg(n);
}


// The slots of an entry's fields for one language, found once: the layout is the program's.
struct LanguageSlots {
  int wordType, wordTypeX, lang, grammarBracket, synonyms, info;
  std::array<int, 4> grammar;  // forms A to D
};

struct EntrySlots {
  int wordType, imageName, imageNameX, wordNo, isAlive;
  std::array<LanguageSlots, 9> language;  // by code 1 to 8
  std::array<const tables::KeyDecl*, 9> key;  // the language keys
};

const EntrySlots& entrySlots(const tables::TableDecl& decl) {
  static const EntrySlots slots_ = [&decl] {
    EntrySlots e{};
    auto slot = [&decl](const QString& name) { return decl.slotOf(name); };
    e.wordType = slot(QStringLiteral("DIC:WORDTYPE"));
    e.imageName = slot(QStringLiteral("DIC:IMAGENAME"));
    e.imageNameX = slot(QStringLiteral("DIC:IMAGENAMEX"));
    e.wordNo = slot(QStringLiteral("DIC:WORDNO"));
    e.isAlive = slot(QStringLiteral("DIC:ISALIVE"));
    for (int n = 1; n <= 8; ++n) {
      const QString l = QString::number(n);
      LanguageSlots& s = e.language[size_t(n)];
      s.wordType = slot(QStringLiteral("DIC:WORDTYPE") + l);
      s.wordTypeX = slot(QStringLiteral("DIC:WORDTYPEX") + l);
      s.lang = slot(QStringLiteral("DIC:LANG") + l);
      s.grammarBracket = slot(QStringLiteral("DIC:GRAMMARBRACKET") + l);
      s.synonyms = slot(QStringLiteral("DIC:SYNONYMS") + l);
      s.info = slot(n == 7 ? QStringLiteral("DIC:Info7") : QStringLiteral("DIC:INFO") + l);
      for (int f = 0; f < 4; ++f) s.grammar[size_t(f)] = slot(QStringLiteral("DIC:GRAMMAR") + l + QChar(u'A' + f));
      e.key[size_t(n)] = decl.keyOf(QStringLiteral("DIC:LANGUAGE") + l);
    }
    return e;
  }();
  return slots_;
}

// The index line's slots and keys per language, found once.
struct IndexSlots {
  int wordType, imageName;
  std::array<int, 9> word, coreWord, languageWordType;
  std::array<const tables::KeyDecl*, 9> key;
};

const IndexSlots& indexSlotsOf(const tables::TableDecl& decl) {
  static const IndexSlots slots_ = [&decl] {
    IndexSlots x{};
    x.wordType = decl.slotOf(QStringLiteral("DICI:WORDTYPE"));
    x.imageName = decl.slotOf(QStringLiteral("DICI:IMAGENAME"));
    for (int n = 1; n <= 8; ++n) {
      x.word[size_t(n)] = decl.slotOf(QStringLiteral("DICI:WORD%1").arg(n));
      x.coreWord[size_t(n)] = decl.slotOf(QStringLiteral("DICI:COREWORD%1").arg(n));
      x.languageWordType[size_t(n)] = decl.slotOf(QStringLiteral("DICI:WORDTYPE%1").arg(n));
      x.key[size_t(n)] = decl.keyOf(indexKeyName(n));
    }
    return x;
  }();
  return slots_;
}

// Only what the search and its index-only row use is read of the index line: made once per
// pair of languages (searches run on the GUI thread only).
const std::vector<int>& indexLineSlots(const IndexSlots& x, int n, int b) {
  static std::array<std::vector<int>, 9 * 9> made;
  std::vector<int>& wanted = made[size_t(n * 9 + b)];
  if (wanted.empty()) {
    wanted = {x.word[size_t(n)], x.coreWord[size_t(n)], x.languageWordType[size_t(n)], x.wordType, x.imageName};
    if (b) wanted.insert(wanted.end(), {x.word[size_t(b)], x.languageWordType[size_t(b)]});
  }
  return wanted;
}

// A field's text without trailing blanks, as FieldRef::str gives a text field: every field the
// search reads as text is one (or language 7's information memo, which its row clips).
QString textOf(tables::Record& r, int slot) { return text::clipped(r.slot(slot).text); }

// Column n of an entry, by the rule of the result list.
DictionaryColumn columnOf(tables::Record& r, const EntrySlots& e, int n) {
  const LanguageSlots& s = e.language[size_t(n)];
  DictionaryColumn c;
  c.wordType = QLatin1Char('(') + textOf(r, s.wordType) + QLatin1Char(')');
  c.word = text::truncated(textOf(r, s.lang), RowWordCapacity);
  c.grammarBracket = textOf(r, s.grammarBracket);
  c.grammar = textOf(r, s.grammar[0]) + QLatin1Char('/') + textOf(r, s.grammar[1]) + QLatin1Char('/') +
              textOf(r, s.grammar[2]) + QLatin1Char('/') + textOf(r, s.grammar[3]);
  c.info = n == 7 ? text::clipped(text::truncated(textOf(r, s.info), InfoCapacity)) : textOf(r, s.info);
  c.synonyms = textOf(r, s.synonyms);
  return c;
}

// The alternative form of column n: form B as the word.
DictionaryColumn alternativeColumnOf(tables::Record& r, const EntrySlots& e, int n) {
  const LanguageSlots& s = e.language[size_t(n)];
  DictionaryColumn c = columnOf(r, e, n);
  c.wordType = QLatin1Char('(') + textOf(r, s.wordTypeX) + QLatin1Char(')');
  c.word = text::truncated(textOf(r, s.grammar[1]), RowWordCapacity);
  c.grammar = textOf(r, s.grammar[2]) + QLatin1Char('/') + c.word + QLatin1Char('/') + textOf(r, s.grammar[0]);
  return c;
}

// The slots the rows take of an entry for language n (its column and its alternative form).
void addColumnSlots(const EntrySlots& e, int n, std::vector<int>& into) {
  const LanguageSlots& s = e.language[size_t(n)];
  into.insert(into.end(), {s.wordType, s.wordTypeX, s.lang, s.grammarBracket, s.synonyms, s.info});
  into.insert(into.end(), s.grammar.begin(), s.grammar.end());
}

// The slots the rows take of an entry searched in language n with b and c beside it (0: none),
// in column order: made once per combination (searches run on the GUI thread only).
const std::vector<int>& rowSlots(const EntrySlots& e, int n, int b, int c) {
  static std::array<std::vector<int>, 9 * 9 * 9> made;
  std::vector<int>& wanted = made[size_t((n * 9 + b) * 9 + c)];
  if (wanted.empty()) {
    wanted = {e.wordType, e.imageName, e.imageNameX, e.wordNo, e.isAlive};
    addColumnSlots(e, n, wanted);
    if (b) addColumnSlots(e, b, wanted);
    if (c) addColumnSlots(e, c, wanted);
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  }
  return wanted;
}

struct Match {
  std::int64_t order;
  std::vector<DictionaryRow> rows;  // one, or two for an entry with its alternative form
};

}  // namespace

DictionarySearch::DictionarySearch(dictionary::Dictionary& d, std::function<void(const DictionarySearchResult&)> progress)
    : d_(d), progress_(std::move(progress)) {}

bool DictionarySearch::isLanguageCode(const QString& code) {
  return code.size() == 1 && code.at(0) >= QLatin1Char('1') && code.at(0) <= QLatin1Char('8');
}

QString DictionarySearch::indexHitText(const QString& code) {
  if (code == QLatin1String("1")) return QStringLiteral("Found in Index!");
  if (code == QLatin1String("2")) return QStringLiteral("Found in index!");
  return QStringLiteral("Found!");
}

QStringList DictionarySearch::statusTexts() {
  return {QString::fromLatin1(SearchingText), QString::fromLatin1(NotFoundText), QString::fromLatin1(FoundWordText),
          QString::fromLatin1(OnlyInIndexText), indexHitText(QStringLiteral("1")), indexHitText(QStringLiteral("2")),
          indexHitText(QString())};
}

QString DictionarySearch::matchText(const QString& code) {
  return code == QLatin1String("1") ? QString::fromLatin1(FoundWordText) : QString();
}

void DictionarySearch::setStatus(DictionarySearchResult& result, const QString& text) {
  result.status = text;
  GLO.Message1 = text;
  if (progress_) progress_(result);
}

DictionarySearchResult DictionarySearch::run(const DictionarySearchRequest& request) {
  DictionarySearchResult result;
  GLO.Message2 = QString();
  setStatus(result, QString::fromLatin1(SearchingText));

  const QString codeA = text::clipped(request.codeA);
  const QString word = text::clipped(request.word);
  // A language the course does not have cannot be searched; saying so beats a status that
  // claims a search is still running.
  if (!isLanguageCode(codeA) || word.isEmpty()) {
    result.pictureName = QString();
    setStatus(result, QString::fromLatin1(NotFoundText));
    return result;
  }
  const int n = codeA.toInt();
  const QString codeB = text::clipped(request.codeB);
  const QString codeC = text::clipped(request.codeThird);

  tables::FileManager& index = d_.Access.DictioIndex;
  tables::Record& ir = index.buffer();
  const IndexSlots& x = indexSlotsOf(index.decl());
  const int b = isLanguageCode(codeB) ? codeB.toInt() : 0;
  const int c = isLanguageCode(codeC) ? codeC.toInt() : 0;
  d_.Relate.DictioIndex.Open();
  // Only the key's field matters to the look-up (a hit replaces the whole buffer).
  FieldRef(&ir, x.word[size_t(n)]) = word;
  index.setReadColumns(indexLineSlots(x, n, b));
  const Status hit = index.fetch(*x.key[size_t(n)]);
  index.setReadColumns({});
  if (hit != Status::Ok) {
    d_.Relate.DictioIndex.Close();
    result.pictureName = QString();
    setStatus(result, QString::fromLatin1(NotFoundText));
    return result;
  }
  const QString core = textOf(ir, x.coreWord[size_t(n)]);
  setStatus(result, indexHitText(codeA));

  // The entries of the core word through the language key, which ignores case; the exact word
  // is then compared as the course compares it.
  std::vector<Match> matches;
  if (!core.isEmpty()) {
    tables::FileManager& dic = d_.Access.DictionaryA;
    tables::Record& r = dic.buffer();
    d_.Relate.DictionaryA.Open();
    FieldRef lang(&r, entrySlots(dic.decl()).language[size_t(n)].lang);
    lang = core;
    const EntrySlots& e = entrySlots(dic.decl());
    const tables::KeyDecl& languageKey = *e.key[size_t(n)];
    // The entries of the core word's key value come in file order, read with the columns the
    // rows show in one search of the key; the few whose word differs in letter case are passed
    // over.
    dic.setReadColumns(rowSlots(e, n, b, c));
    dic.setRangeFromBuffer(languageKey);
    while (dic.next() == Status::Ok) {
      if (lang.str() != core) continue;
      Match m{dic.lastRowRead(), {}};
      DictionaryRow row;
      row.wordType = textOf(r, e.wordType);
      row.column[0] = columnOf(r, e, n);
      if (b) row.column[1] = columnOf(r, e, b);
      if (c) row.column[2] = columnOf(r, e, c);
      row.pictureName = textOf(r, e.imageName);
      row.wordNumber = int(FieldRef(&r, e.wordNo).toInt());
      m.rows.push_back(row);
      if (FieldRef(&r, e.isAlive).toInt() == 1) {
        DictionaryRow alt = row;
        alt.column[0] = alternativeColumnOf(r, e, n);
        if (b) alt.column[1] = alternativeColumnOf(r, e, b);
        if (c) alt.column[2] = alternativeColumnOf(r, e, c);
        alt.pictureName = textOf(r, e.imageNameX);
        m.rows.push_back(alt);
      }
      matches.push_back(std::move(m));
    }
    dic.setReadColumns({});
    d_.Relate.DictionaryA.Close();
  }

  const QString atMatch = matchText(codeA);
  for (Match& m : matches) {
    ++result.gotcha;
    for (DictionaryRow& row : m.rows) {
      result.current = row;
      result.pictureName = row.pictureName;
      result.rows.push_back(std::move(row));
    }
    if (!atMatch.isEmpty()) setStatus(result, atMatch);
    else if (progress_) progress_(result);
  }

  if (result.gotcha == 0) {
    // The index knows the word but the dictionary has no entry for its core word.
    DictionaryRow row;
    row.wordType = textOf(ir, x.wordType);
    row.pictureName = textOf(ir, x.imageName);
    row.column[0].wordType = QLatin1Char('(') + textOf(ir, x.languageWordType[size_t(n)]) + QLatin1Char(')');
    row.column[0].word = text::truncated(textOf(ir, x.word[size_t(n)]), RowWordCapacity);
    if (b) {
      row.column[1].word = text::truncated(textOf(ir, x.word[size_t(b)]), RowWordCapacity);
      row.column[1].wordType = QLatin1Char('(') + textOf(ir, x.languageWordType[size_t(b)]) + QLatin1Char(')');
    }
    result.current = row;
    result.rows.push_back(row);
    // No entry matched, so no picture was found; the row's own shows when it is clicked.
    result.pictureName = QString();
    setStatus(result, QString::fromLatin1(OnlyInIndexText));
  }
  d_.Relate.DictioIndex.Close();
  return result;
}

}  // namespace lexo::common
