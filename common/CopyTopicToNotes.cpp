#include "CopyTopicToNotes.h"

#include "CopyWordToOwn.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/clock/ProgramClock.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"

namespace lexo::common {

using dictionary::GLO;
using tables::Status;

namespace {
TopicCopyResult finish(TopicCopyOutcome outcome, const QString& message, int number = 0) {
  GLO.Message2 = message;
  return {outcome, message, number};
}
}  // namespace

void useOwnNotesFile() {
  GLO.F_StudentNotes = dictionary::studentNotesFileName(GLO.UserID, GLO.LanguageHome, GLO.LanguageLearn);
}

int nextOwnNoteNumber(dictionary::Dictionary& d) {
  // The key's numbering reads the highest stored number, so a gap left by a delete is no clash.
  auto& notes = d.Access.Lexo_Student_Notes;
  const std::int64_t kept = d.VOTNS.NO.toInt();
  d.VOTNS.NO = 0;
  notes.primeAutoNumber();
  const int next = int(d.VOTNS.NO.toInt());
  d.VOTNS.NO = kept;
  return next < 1 ? 1 : next;
}

void primeNewOwnNote(dictionary::Dictionary& d) {
  d.VOTNS.clear();
  d.VOTNS.HAVEMAILED = 0;
  d.VOTNS.NOTEDATE = tables::dayNumber(ProgramClock::instance().today());
  d.VOTNS.NO = nextOwnNoteNumber(d);
}

TopicCopyResult copyTopicToNotes(dictionary::Dictionary& d, const TopicToCopy& topic) {
  const QString header = text::clipped(topic.topic);
  if (header.isEmpty()) return finish(TopicCopyOutcome::NothingToCopy, QString::fromLatin1(NothingToCopyText));

  auto& notes = d.Access.Lexo_Student_Notes;
  auto& v = d.VOTNS;
  useOwnNotesFile();
  if (d.Relate.Lexo_Student_Notes.Open() != 0)
    return finish(TopicCopyOutcome::Failed, QStringLiteral("Copy failed: the notes could not be opened"));
  struct Closer {
    dictionary::Dictionary& d;
    ~Closer() { d.Relate.Lexo_Student_Notes.Close(); }
  } closer{d};

  // A real duplicate is a note of the same reference and header; it is told before anything is
  // numbered, so that a failure of another kind is never called one.
  v.clear();
  v.REFERENCE = topic.reference;
  v.HEADER = header;
  const Status found = notes.fetch(v.UniqueReferKey);
  if (found == Status::Ok) return finish(TopicCopyOutcome::Duplicate, QString::fromLatin1(DuplicateText));
  if (found != Status::NotFound)
    return finish(TopicCopyOutcome::Failed, QStringLiteral("Copy failed: ") + tables::statusText(found));

  primeNewOwnNote(d);
  v.TOPICAZ = text::clipped(topic.task);
  v.HEADER = header;
  v.TRANSFERHEADER = header;
  v.REFERENCE = topic.reference;
  v.SUBTHEMENO = topic.subThemeNo;
  v.HAVEMAILED = 0;
  v.TITLEHEADER = text::clipped(topic.titleHeader);
  v.LANGUAGEIS = text::clipped(topic.languageIs);
  const int number = int(v.NO.toInt());
  const Status added = notes.tryInsertDirect();
  if (added == Status::Ok) return finish(TopicCopyOutcome::Copied, QString::fromLatin1(CopyOkText), number);
  if (added == Status::DuplicateKey) {
    // Someone stored the same note between the look-up and the add: still a real duplicate.
    v.REFERENCE = topic.reference;
    v.HEADER = header;
    if (notes.fetch(v.UniqueReferKey) == Status::Ok)
      return finish(TopicCopyOutcome::Duplicate, QString::fromLatin1(DuplicateText));
  }
  return finish(TopicCopyOutcome::Failed, QStringLiteral("Copy failed: ") + tables::statusText(added));
}

}  // namespace lexo::common
