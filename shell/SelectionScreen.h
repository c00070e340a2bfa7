// The hub of the learner's program: the home, learn, third and program languages, the book, and
// "&Select", which rebuilds the book's lesson list in Lexo_BookLesson from the lesson headers in
// the chosen languages and opens the four doors (Talk, Game, Sound, Tutor).
//
// What must stay true: "&Select" is available only with two different languages and a book
// chosen; the doors open only after a load that wrote every lesson it could, and close again when
// the home or learn language or the book changes.  The load runs in one write transaction: it
// writes all of the book's lessons or none, and a failure to open, read or write is reported
// and leaves the doors shut.  A lesson whose header is missing keeps its row as it was (its titles
// are never taken from another lesson).  A lesson title reads learn title, " / ", home title:
// the lesson menu relies on that form.
#pragma once

#include "common/TextTranslation.h"
#include "platform/window/MadeWhenShown.h"
#include "platform/window/WindowManager.h"

#include <QString>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::shell {

// ShowLanguages: sets the three display names from the language codes and tells whether
// "&Select" may be used and whether the same-language warning is due.
struct LanguageCheck {
  bool selectEnabled = false;
  bool sameLanguages = false;  // home = learn, not blank: the warning popup
};
LanguageCheck showLanguages();

// VOHC:COMPILEDBY from the header's author, artist and sounds.
QString compiledBy(const QString& author, const QString& artist, const QString& sounds);

// CopyLessonTexts: the lesson record's texts in the learn language, with the home-language texts
// appended, from the header in the buffer.
void copyLessonTexts(dictionary::Dictionary& d);

// LoadBookLessons without its window: rewrites the lessons of GLO:BookNo.  progress is called
// before the first record (0 read) and after every record read, with the number of records and
// the lessons of the book loaded so far.
struct LessonLoad {
  bool ok = true;        // false: something failed (and was reported); nothing was written
  int records = 0;       // lesson records of every book: the progress bar's range
  int countLessons = 0;  // lessons of the book rewritten
};
LessonLoad loadBookLessons(Context& context, const std::function<void(int read, int records, int lessons)>& progress = {});

// Tells when a window showing the progress of a long piece of work may paint again: at most once
// per frame of the screen, so that the work, not its display, sets the pace.  The clock gives
// milliseconds; without one it is the process's monotonic clock.
class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond, std::function<qint64()> clockMs = {});
  // True when at least one frame has passed since the last true, or since the pacer was made:
  // work done within one frame shows nothing in between.
  bool due();

 private:
  std::function<qint64()> clock_;
  qint64 frameMs_;
  qint64 last_ = 0;
};

class SelectionScreen : public WindowManager {
  Q_OBJECT

 public:
  explicit SelectionScreen(Context& context);

  // The copy of the caption translation this window uses.
  static const common::TooltipCopy& tooltips();

 protected:
  QWidget* createWindow() override;
  void openTables() override;
  bool fillsProgramFrame() const override { return true; }

 private:
  QButtonGroup* optionGroup(QWidget* parent, const char* label, const char* caption, bool withX);
  void fillBookList();
  void bookChosen(int row);
  void languageAccepted(bool doorsToo);
  void applyLanguageCheck();
  // The display names are kept in two fields that never show: made when first written.
  void makeDisplayNameFields();
  void select();
  void translateButtons();
  void setDoorsEnabled(bool enabled);
  void callDoor(const char* procedure);
  void startDoor(const char* procedure);

  QComboBox* bookList_ = nullptr;
  QLabel* bookIs_ = nullptr;
  QLabel* learnLevel_ = nullptr;
  QLabel* bookImage_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* showLoad_ = nullptr;
  QLabel* countLessons_ = nullptr;
  QLabel* arrow1_ = nullptr;
  QLabel* arrow2_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* talk_ = nullptr;
  QPushButton* game_ = nullptr;
  QPushButton* sound_ = nullptr;
  QPushButton* tutor_ = nullptr;
  QPushButton* info_ = nullptr;
  QLineEdit* homeShow_ = nullptr;
  QLineEdit* learnShow_ = nullptr;
  window::MadeWhenShown displayNameFieldsMade_{[this] { makeDisplayNameFields(); }};
};

void registerSelectionScreen();

}  // namespace lexo::shell
