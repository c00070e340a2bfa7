/*
 * Turns one search result row into a stored own-word record, or into the reason why none was
 * stored. The row must pass three checks in order: it has some text, its word pair is not there
 * yet, and a number is free. Only then is the VMEIN buffer filled and inserted. Each exit goes
 * through finish, so the returned message and GLO:Message2 agree.
 */
#include "CopyWordToOwn.h"

#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/text/Text.h"

namespace lexo::common {

using dictionary::GLO;
using tables::Status;

namespace {
CopyResult finish(CopyOutcome outcome, const QString& message) {
  GLO.Message2 = message;
  return {outcome, message};
}
}  // namespace

CopyWordToOwn::CopyWordToOwn(Context& context) : context_(context), d_(dictionary::dict(context)) {}

CopyResult CopyWordToOwn::copy(const CopySource& source) {
  const DictionaryColumn& a = source.row.column[0];
  const DictionaryColumn& b = source.row.column[1];
  // Column 0 holds the searched word: with byLearnWord set it is the learn word, so home comes
  // from column 1.
  const QString home = text::clipped(source.byLearnWord ? b.word : a.word);
  const QString learn = text::clipped(source.byLearnWord ? a.word : b.word);
  if (home.isEmpty() && learn.isEmpty()) return finish(CopyOutcome::NothingToCopy, QString::fromLatin1(NothingToCopyText));

  auto& own = d_.Access.Lexo_Own;
  auto& v = d_.VMEIN;
  d_.Relate.Lexo_Own.Open();
  // Closes the table on every return below, so each Open gets its Close.
  struct Closer {
    dictionary::Dictionary& d;
    ~Closer() { d.Relate.Lexo_Own.Close(); }
  } closer{d_};

  // The look-up takes its key from the buffer, so both words go in before the fetch.
  v.clear();
  v.Sentence1 = home;
  v.Sentence2 = learn;
  const Status found = own.fetch(v.LANKEY);
  if (found == Status::Ok) return finish(CopyOutcome::Duplicate, QString::fromLatin1(DuplicateText));
  if (found != Status::NotFound)
    return finish(CopyOutcome::Failed, QStringLiteral("Copy failed: ") + tables::statusText(found));

  // The lowest free number: "records + 1" gave a number another word had after a deletion, and
  // one past the list's limit once 250 words had been copied.
  const std::optional<int> number = dictionary::nextOwnWordNumber(context_);
  // No number has two causes, and the record count tells a full list from a failure.
  if (!number) {
    if (own.records() >= dictionary::MaxOwnWords) return finish(CopyOutcome::ListFull, QString::fromLatin1(OwnListFullText));
    return finish(CopyOutcome::Failed, QStringLiteral("Copy failed: ") + tables::statusText(Status::Failed));
  }
  v.clear();
  v.Sentence1 = home;
  v.Sentence2 = learn;
  v.ExerciseNO = *number;
  v.HEADERNO = 0;
  v.WORDTYPE = source.row.wordType;
  // With gotcha 0 the row came from the index alone, so it is marked "U".
  const bool inDictionary = source.gotcha >= 1;
  v.Filter = inDictionary ? "D" : "U";
  v.FROM = inDictionary ? "Dictionary" : "U-Dictionary";
  // The codes swap along with the words: codeA "1" and codeB "2" under byLearnWord give LANA "2"
  // and LANB "1".
  v.LANA = text::clipped(source.byLearnWord ? source.codeB : source.codeA);
  v.LANB = text::clipped(source.byLearnWord ? source.codeA : source.codeB);
  v.IMAGE = text::clipped(GLO.UserDir) + QStringLiteral("\\LexoImag\\") + text::clipped(source.row.pictureName) +
            QStringLiteral(".jpg");
  v.IMAGENAME = source.row.pictureName;
  v.DIRECT = 1;
  v.DICTNUMBER = source.row.wordNumber;
  // Written directly, as the copy always was, but its outcome is told as it is.
  const Status added = own.tryInsertDirect();
  if (added == Status::Ok) return finish(CopyOutcome::Copied, QString::fromLatin1(CopyOkText));
  if (added == Status::DuplicateKey) return finish(CopyOutcome::Duplicate, QString::fromLatin1(DuplicateText));
  return finish(CopyOutcome::Failed, QStringLiteral("Copy failed: ") + tables::statusText(added));
}

}  // namespace lexo::common
