#include "SaveDontKnow.h"

#include "dictionary/Dictionary.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/tables/StoredTable.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace lexo::common {

using tables::Status;

namespace {
int languageIndex(const QString& code) {
  const QString c = text::clipped(code);
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return -1;
  return c[0].unicode() - '1';
}

// What keeps the list from being taken, found by reading the file only; empty when the table
// layer can take it (a missing or empty file becomes the list; a lock is waited for and an
// interrupted write rolled back there).
QString whyNotAList(tables::FileManager& list) {
  const QString local = list.fileName();
  if (local.isEmpty() || !QFileInfo::exists(local)) return {};
  sqlite3* db = nullptr;
  const QByteArray path = QFile::encodeName(local);
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    const QString why = tables::StoredTable::reasonOf(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close(db);
    return why;
  }
  const tables::StoredTable::Identity identity = tables::StoredTable::identify(db, list.decl().label);
  sqlite3_close(db);
  using V = tables::StoredTable::Verdict;
  switch (identity.verdict) {
    case V::Empty:
    case V::Ours: return {};
    case V::Unreadable: {
      const int code = identity.errorCode;
      if (code == SQLITE_READONLY_ROLLBACK || (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return {};
      break;
    }
    case V::Foreign:
    case V::OtherTable: break;
  }
  return identity.reason.isEmpty() ? QStringLiteral("it is not the don't-know list") : identity.reason;
}

// Opens the list for the length of a scope, closing it again on every way out.  The list is a
// side list: a file that is not one (damaged, another program's or another table's) is told
// about (when asked) and left alone, never a reason to end the program.
struct OpenList {
  OpenList(Context& context, dictionary::Dictionary& d, bool tell) : d(d) {
    d.Relate.Lexo_StuDontKnow.Open();
    const QString why = whyNotAList(d.Access.Lexo_StuDontKnow);
    ok = why.isEmpty();
    if (!ok && tell) skipped(context, d.Access.Lexo_StuDontKnow.programFileName(), why);
  }
  ~OpenList() { d.Relate.Lexo_StuDontKnow.Close(); }
  static void skipped(Context& context, const QString& file, const QString& why) {
    static const bool defined = [] {
      GlobalErrors().define(DontKnowSkippedMessage, QStringLiteral("Don't-Know List"),
                            QStringLiteral("The list of words to learn again, %File, could not be opened.  "
                                           "Error: %ErrorText.  The word is not added to it and the file is "
                                           "left as it is; the game goes on."),
                            LevelNotify);
      return true;
    }();
    Q_UNUSED(defined);
    ErrorStatus status = context.GlobalErrorStatus;
    status.file = file;
    status.errorText = why;
    GlobalErrors().throwMessage(DontKnowSkippedMessage, status);
  }
  dictionary::Dictionary& d;
  bool ok = false;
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
  OpenList open(context, d, true);
  DontKnowResult result;
  if (!open.ok) {
    result.skipped = true;
    return result;
  }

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
  OpenList open(context, d, false);
  return open.ok ? int(d.Access.Lexo_StuDontKnow.records()) : 0;
}

std::vector<PracticeEntry> BuildDontKnowList(Context& context) {
  std::vector<PracticeEntry> entries;
  auto& d = dictionary::dict(context);
  auto& list = d.Access.Lexo_StuDontKnow;
  OpenList open(context, d, true);
  if (!open.ok) return entries;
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
