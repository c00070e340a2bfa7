// The translation of the program's own texts through MultiMessage: a key text, the program's own
// wording, is looked up in the column of a language code, and a key text the table does not hold
// yet is added as a new entry, tagged with the window that asked, so the table fills itself.
//
// Every window that translates uses one of the copies listed in TextTranslation.cpp; a copy
// fixes the tag of the entries it adds, the language code that picks the column and the widths of
// its key text and result.  What must stay true: keys compare case-blind over their first 40
// characters; nothing here shows a message (a failed add or repair is ignored, and a table not
// open in the caller's context counts as "not found" and adds nothing); the program only adds and
// repairs entries, never fills a language column or a tool tip.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lexo {
class Context;
class WindowManager;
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

// The copy a procedure uses; nullptr for a procedure that has none.
const LookUpCopy* lookUpCopy(const QString& procedure);
const TooltipCopy* tooltipCopy(const QString& procedure);

// Translates keyText (a caption or message line) as procedure's copy does and returns the text
// to show.  A copy that works through the globals also leaves the key in GLO:MessageGetter and
// the result in GLO:MessageText.
QString LookUpMessageText(Context& context, const LookUpCopy& copy, const QString& keyText);

// The look-ups of one window whose missing entries are added once the window is done with them
// (its manager runs addMissing as the window ends), so that opening the window only reads the
// table.  The texts are those LookUpMessageText gives, and the entries added the same, in the
// order they were missed.
class LookUpsAddedLater {
 public:
  LookUpsAddedLater(WindowManager& window, const LookUpCopy& copy);
  // Outside a window: the caller runs addMissing.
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
  // The window's manager runs writeWaiting as the window ends.
  TooltipsAddedLater(WindowManager& window, const TooltipCopy& copy);
  const TooltipCopy& copy() const { return copy_; }
  void registerTooltip(Context& context);
  // Runs the waiting writes; as the window ends, and before it hands over to another procedure,
  // which may read or add the same entries.
  void writeWaiting(Context& context);

 private:
  const TooltipCopy& copy_;
  QList<TooltipRegistration> waiting_;
};

}  // namespace lexo::common
