// The translation of the program's own texts through MultiMessage: a key text, the program's own
// wording, is looked up in the column of a language code, and a key text the table does not hold
// yet is added as a new entry, tagged with the window that asked, so the table fills itself.
//
// Every window that translates uses one of the copies listed below, named after its procedure: a
// window names its copy as it names its procedure, so one whose copy is missing does not compile.
// A copy fixes the tag of the entries it adds, the language code that picks the column and the
// widths of its key text and result.  What must stay true: keys compare case-blind over their first 40
// characters; nothing here shows a message (a failed add or repair is ignored, and a table not
// open in the caller's context counts as "not found" and adds nothing); the program only adds and
// repairs entries, never fills a language column or a tool tip.
#pragma once

#include "common/ProcedureNames.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lexo {
class Context;
}

namespace lexo::common {

// The language code a copy of LookUpMessageText picks its column by.
enum class TranslationColumn { LanguageHome, LanguageLearn };

struct LookUpCopy {
  const char* procedure;
  const char* tag;  // stored in SAYIT:MESSAGEFROM of the entries it adds
  TranslationColumn column;
  int keyWidth;     // the width of the variable the key text is held in
  int resultWidth;  // the width of the variable the result goes to
  bool globals;     // key from GLO:MessageGetter, result into GLO:MessageText
};

struct TooltipCopy {
  const char* procedure;
  const char* tag;
  bool clearsMessageType;     // GLO:MessageType blank as the last step
  bool languageFromLearn;     // GLO:ProgLanguage := GLO:LanguageLearn first (and it stays so)
};

// The copies of LookUpMessageText: tag, column, and the widths of key and result ("globals" means
// GLO:MessageGetter, 50, in and GLO:MessageText, 50, out).
namespace lookUpCopies {
using enum TranslationColumn;
inline constexpr LookUpCopy LexoTutor_Student_New{procedure::LexoTutor_Student_New, "Flashcards", LanguageHome, 30, 30, false};
inline constexpr LookUpCopy FlashCardsViewLexo{procedure::FlashCardsViewLexo, "Flashcards", LanguageLearn, 50, 50, true};
inline constexpr LookUpCopy Do_Test_New{procedure::Do_Test_New, "Test", LanguageLearn, 30, 30, false};
inline constexpr LookUpCopy SoundLearnExercisesTest{procedure::SoundLearnExercisesTest, "Flashcards", LanguageLearn, 50, 50, true};
inline constexpr LookUpCopy Print_SelectedPicturebook{procedure::Print_SelectedPicturebook, "Dialogues", LanguageLearn, 40, 40, false};
inline constexpr LookUpCopy Print_SelectedDialogue{procedure::Print_SelectedDialogue, "Dialogues", LanguageLearn, 40, 40, false};
inline constexpr LookUpCopy Print_SelectedStorybook{procedure::Print_SelectedStorybook, "Dialogues", LanguageLearn, 40, 40, false};
inline constexpr LookUpCopy StudentLexoPictureBook{procedure::StudentLexoPictureBook, "StudentStory", LanguageLearn, 50, 50, true};
inline constexpr LookUpCopy Print_StudentMailNote{procedure::Print_StudentMailNote, "StudentStory", LanguageLearn, 20, 30, false};
inline constexpr LookUpCopy Mailbox{procedure::Mailbox, "StudentStory", LanguageLearn, 40, 40, false};
inline constexpr LookUpCopy Print_StudentNote{procedure::Print_StudentNote, "StudentStory", LanguageLearn, 20, 30, false};
inline constexpr LookUpCopy Funnels{procedure::Funnels, "Funnels", LanguageLearn, 50, 50, true};
// Hangman reads the global key but keeps its result in a text of its own.
inline constexpr LookUpCopy Hangman{procedure::Hangman, "Hangman", LanguageLearn, 50, 40, false};
inline constexpr LookUpCopy Snakes{procedure::Snakes, "FindWord", LanguageLearn, 50, 50, true};
}  // namespace lookUpCopies

// The copies of RegisterTooltip.
namespace tooltipCopies {
inline constexpr TooltipCopy SelectionScreen{procedure::SelectionScreen, "StudentMain", true, false};
inline constexpr TooltipCopy MNU_Storybook{procedure::MNU_Storybook, "StudentStory", false, false};
inline constexpr TooltipCopy MNU_Storybook_Games{procedure::MNU_Storybook_Games, "StudentStory", false, false};
inline constexpr TooltipCopy Make_MultiChoiceExercise{procedure::Make_MultiChoiceExercise, "MultiBooBoo", false, true};
}  // namespace tooltipCopies

// Translates keyText (a caption or message line) as procedure's copy does and returns the text
// to show.  A copy that works through the globals also leaves the key in GLO:MessageGetter and
// the result in GLO:MessageText.
QString LookUpMessageText(Context& context, const LookUpCopy& copy, const QString& keyText);

// The look-ups of one window whose missing entries are added once the window is done with them
// (from its Kill), so that opening the window only reads the table.  The texts are those
// LookUpMessageText gives, and the entries added the same, in the order they were missed.
class LookUpsAddedLater {
 public:
  explicit LookUpsAddedLater(const LookUpCopy& copy) : copy_(copy) {}
  QString text(Context& context, const QString& keyText);
  void addMissing(Context& context);

 private:
  const LookUpCopy& copy_;
  QStringList missing_;
};

// Translates a control's caption and tool tip: reads GLO:MessageGetter, GLO:MessageType,
// GLO:MessageField and GLO:ProgLanguage, writes GLO:MessageText and GLO:MessageTip, and keeps the
// entry's kind and control name up to date.
void RegisterTooltip(Context& context, const TooltipCopy& copy);

// The registrations of one window whose table writes (a missing entry added, the blank fields of
// an entry repaired) wait until the window is done with them, so that opening it only reads the
// table.  The globals are set at once as RegisterTooltip sets them (an entry still to add shows
// as a new blank one would), and the writes, run in the order of the registrations, store what
// RegisterTooltip would have stored.
struct TooltipRegistration {
  QString key, type, field;  // GLO:MessageGetter, GLO:MessageType, GLO:MessageField
};
class TooltipsAddedLater {
 public:
  explicit TooltipsAddedLater(const TooltipCopy& copy) : copy_(copy) {}
  const TooltipCopy& copy() const { return copy_; }
  void registerTooltip(Context& context);
  // Runs the waiting writes; from the window's Kill, and before it hands over to another
  // procedure, which may read or add the same entries.
  void writeWaiting(Context& context);

 private:
  const TooltipCopy& copy_;
  QList<TooltipRegistration> waiting_;
};

}  // namespace lexo::common
