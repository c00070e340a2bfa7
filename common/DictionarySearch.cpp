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

FieldRef field(tables::Record& r, const QString& name) { return FieldRef(r, name); }

// Column n of an entry, by the rule of the result list.
DictionaryColumn columnOf(tables::Record& r, int n) {
  const QString l = QString::number(n);
  DictionaryColumn c;
  c.wordType = QStringLiteral("(") + field(r, QStringLiteral("DIC:WORDTYPE") + l).str() + QStringLiteral(")");
  c.word = text::truncated(field(r, QStringLiteral("DIC:LANG") + l).str(), RowWordCapacity);
  c.grammarBracket = field(r, QStringLiteral("DIC:GRAMMARBRACKET") + l).str();
  QStringList forms;
  for (const char* form : {"A", "B", "C", "D"})
    forms << field(r, QStringLiteral("DIC:GRAMMAR") + l + QLatin1String(form)).str();
  c.grammar = forms.join(QLatin1Char('/'));
  c.info = n == 7 ? text::clipped(text::truncated(field(r, QStringLiteral("DIC:Info7")).str(), InfoCapacity))
                  : field(r, QStringLiteral("DIC:INFO") + l).str();
  c.synonyms = field(r, QStringLiteral("DIC:SYNONYMS") + l).str();
  return c;
}

// The alternative form of column n: form B as the word.
DictionaryColumn alternativeColumnOf(tables::Record& r, int n) {
  const QString l = QString::number(n);
  DictionaryColumn c = columnOf(r, n);
  c.wordType = QStringLiteral("(") + field(r, QStringLiteral("DIC:WORDTYPEX") + l).str() + QStringLiteral(")");
  c.word = text::truncated(field(r, QStringLiteral("DIC:GRAMMAR") + l + QStringLiteral("B")).str(), RowWordCapacity);
  c.grammar = field(r, QStringLiteral("DIC:GRAMMAR") + l + QStringLiteral("C")).str() + QLatin1Char('/') + c.word +
              QLatin1Char('/') + field(r, QStringLiteral("DIC:GRAMMAR") + l + QStringLiteral("A")).str();
  return c;
}

struct Match {
  std::int64_t row;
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
    setStatus(result, QString::fromLatin1(NotFoundText));
    return result;
  }
  const int n = codeA.toInt();
  const QString codeB = text::clipped(request.codeB);
  const QString codeC = text::clipped(request.codeThird);

  tables::FileManager& index = d_.Access.DictioIndex;
  tables::Record& ir = index.buffer();
  d_.Relate.DictioIndex.Open();
  ir.clear();
  field(ir, QStringLiteral("DICI:WORD%1").arg(n)) = word;
  const Status hit = index.fetch(indexKeyName(n));
  if (hit != Status::Ok) {
    d_.Relate.DictioIndex.Close();
    setStatus(result, QString::fromLatin1(NotFoundText));
    return result;
  }
  const QString core = field(ir, QStringLiteral("DICI:COREWORD%1").arg(n)).str();
  setStatus(result, indexHitText(codeA));

  // The entries of the core word through the language key, which ignores case; the exact word
  // is then compared as the course compares it, and the matches are put in file order.
  std::vector<Match> matches;
  if (!core.isEmpty()) {
    tables::FileManager& dic = d_.Access.DictionaryA;
    tables::Record& r = dic.buffer();
    d_.Relate.DictionaryA.Open();
    r.clear();
    FieldRef lang = field(r, QStringLiteral("DIC:LANG%1").arg(n));
    lang = core;
    const QString foldedCore = text::folded(text::clipped(lang.str()));
    const tables::KeyDecl& languageKey = *dic.decl().keyOf(QStringLiteral("DIC:LANGUAGE%1").arg(n));
    // Most words have no entry or few: one look-up reading only the word tells whether any
    // entry is there before the entries are read whole.
    dic.setReadColumns({lang.slot()});
    const Status any = dic.fetch(languageKey);
    dic.setReadColumns({});
    r.clear();
    lang = core;
    if (any == Status::Ok) dic.setOrderFromBuffer(languageKey);
    while (any == Status::Ok && dic.next() == Status::Ok) {
      const QString stored = lang.str();
      if (text::folded(stored) != foldedCore) break;
      if (stored != core) continue;
      Match m{dic.currentRow(), {}};
      DictionaryRow row;
      row.wordType = field(r, QStringLiteral("DIC:WORDTYPE")).str();
      row.column[0] = columnOf(r, n);
      if (isLanguageCode(codeB)) row.column[1] = columnOf(r, codeB.toInt());
      if (isLanguageCode(codeC)) row.column[2] = columnOf(r, codeC.toInt());
      row.pictureName = field(r, QStringLiteral("DIC:IMAGENAME")).str();
      row.wordNumber = int(field(r, QStringLiteral("DIC:WORDNO")).toInt());
      m.rows.push_back(row);
      if (field(r, QStringLiteral("DIC:ISALIVE")).toInt() == 1) {
        DictionaryRow alt = row;
        alt.column[0] = alternativeColumnOf(r, n);
        if (isLanguageCode(codeB)) alt.column[1] = alternativeColumnOf(r, codeB.toInt());
        if (isLanguageCode(codeC)) alt.column[2] = alternativeColumnOf(r, codeC.toInt());
        alt.pictureName = field(r, QStringLiteral("DIC:IMAGENAMEX")).str();
        m.rows.push_back(alt);
      }
      matches.push_back(std::move(m));
    }
    d_.Relate.DictionaryA.Close();
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.row < b.row; });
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
    row.wordType = field(ir, QStringLiteral("DICI:WORDTYPE")).str();
    row.pictureName = field(ir, QStringLiteral("DICI:IMAGENAME")).str();
    row.column[0].wordType = QStringLiteral("(") + field(ir, QStringLiteral("DICI:WORDTYPE%1").arg(n)).str() + QStringLiteral(")");
    row.column[0].word = text::truncated(field(ir, QStringLiteral("DICI:WORD%1").arg(n)).str(), RowWordCapacity);
    if (isLanguageCode(codeB)) {
      row.column[1].word = text::truncated(field(ir, QStringLiteral("DICI:WORD") + codeB).str(), RowWordCapacity);
      row.column[1].wordType = QStringLiteral("(") + field(ir, QStringLiteral("DICI:WORDTYPE") + codeB).str() + QStringLiteral(")");
    }
    result.current = row;
    result.rows.push_back(row);
    setStatus(result, QString::fromLatin1(OnlyInIndexText));
  }
  d_.Relate.DictioIndex.Close();
  return result;
}

}  // namespace lexo::common
