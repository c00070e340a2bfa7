// What the dialogue reader and the story reader do alike, as one window flow: the heading row with
// the number and total, the list's navigation, the language sheet and its tab choice, the
// switches and the print choice, the write-back before another procedure and the reset after a
// print, the lower sheet with the lesson's vocabulary, the read-aloud loop and the opening.  Each
// reader adds what is its own: a line with its speakers or a page with its teacher part.
//
// What must stay true:
// 1. Everything comes from the globals the lesson menu set and the lesson's tables; the window
//    returns nothing.  The learner changes only his own text, through the reader's own form.
// 2. Only the home, learn and third language tabs can be chosen; the window opens on the learn
//    tab, and a language tab's letter goes into GLO:SoundSelect.  The sounds are named from the
//    window's own copy of that letter and of the story number, so a trainer started beside it that
//    changes the shared globals changes nothing here.
// 3. A built sound name goes to GLO:SoundFile and is played from there; at a speed other than "N"
//    or "S" no name is built and the last one is played again.
// 4. Read-aloud walks every record in key order, gaps in the numbering included, waiting for each
//    sound while the learner's input is dropped; it ends back on the first record.
// 5. The lower sheet, hidden at opening, has its pages made and its lists (vocabulary, questions,
//    topics) read when the learner first shows it, before it shows: nothing is read for a sheet
//    nobody opens.
// 6. Before a print or a started procedure the print choice is written back into GLO:Languages; a
//    print walks the reader's own record buffer, so the window is reset afterwards.
#pragma once

#include "ReaderWindowParts.h"
#include "common/WindowTexts.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/MadeWhenShown.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

namespace lexo::books {

class ComprehensionPanel;
class ReaderInfoPage;
class ReaderTopicsPage;

// What tells one reader from the other in the shared flow: names, sizes and choices.
struct ReaderSetup {
  const char* procedure = "";
  common::WindowTexts texts;
  const char* numberName = "";      // the record's number field, also the heading's number label
  const char* numberKey = "";       // the key on that number: the list, read-aloud and report order
  int listMinimumHeight = 0;
  int listMaximumHeight = 0;
  bool keepsWordListOpen = false;   // Lexo_Unlimited open for the window's life, not only to load
  reader::HeadingFields heading;    // the header fields, without their language letter
  const char* titleName = "";       // object names of a language tab's heading, with %1 its letter
  const char* subtitleName = "";
  const char* visioCommentName = "";
  int visioCommentHeight = 0;
  const char* readAloudName = "";
  const char* printName = "";
  const char* printOrder = "";      // the print choice's values in order ("LBH": single, dual, blank)
  const char* reportProcedure = "";
  std::vector<std::pair<const char*, const char*>> vocabularyButtons;  // name, started procedure
  int vocabularyWidth = 40;         // characters a column of the vocabulary list keeps
  reader::LowerPagesSetup lowerPages;  // without its story number, which the flow keeps
};

class ReaderFlow : public BrowseBase {
  Q_OBJECT

 public:
  ReaderFlow(Context& context, tables::RelationManager& primary, ReaderSetup setup);

  QString speed() const { return speed_; }
  bool teacherSwitch() const { return teacherSwitch_; }
  bool vocabularySwitch() const { return vocabularySwitch_; }
  int total() const { return total_; }
  // The name the last play or read-aloud step played (also in GLO:SoundFile).
  QString lastSound() const { return soundFile_; }

 protected:
  // The heading controls of one language tab.
  struct LanguageHeading {
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    QLabel* language = nullptr;
    QTextEdit* teacherComment = nullptr;
  };

  void openTables() override;
  QWidget* createWindow() override;
  bool readsWholeList() const override { return true; }  // records are counted and stepped by position
  // By number, never in the order the records happen to be stored: read-aloud and the report go by
  // number too.
  std::vector<BrowseOrder> orders() const override { return {{QString(), QLatin1String(setup_.numberKey)}}; }
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  bool offersLocator() const override { return false; }  // the navigation buttons find the lines
  QString caption() const override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;

  // ---- What each reader adds --------------------------------------------------------------------
  // The column beside the picture that holds the language sheet (made by buildLanguageSheet).
  virtual QWidget* buildLanguageColumn(QWidget* window) = 0;
  // A language tab's own controls, below its heading (made and named by the flow, laid out here),
  // the teacher comment included.
  virtual void fillLanguagePage(int index, QWidget* page, QGridLayout* grid, LanguageHeading& heading) = 0;
  // The learner's own tab "S".
  virtual void fillOwnPage(QWidget* page) = 0;
  // Controls between the language column and the picture.
  virtual void addBesideLanguages(QWidget* window, QHBoxLayout* middle) { Q_UNUSED(window); Q_UNUSED(middle); }
  // Switches after the speed switch.
  virtual void addSwitches(QWidget* bar, QBoxLayout* row) { Q_UNUSED(bar); Q_UNUSED(row); }
  // At opening, before the lesson header is fetched.
  virtual void takeOpening() {}
  // The record's own texts in the controls.
  virtual void showRecord() = 0;
  // Which parts of the record show (teacher part, speakers), by the record's own values.
  virtual void showParts() = 0;
  virtual LinePicture currentPicture() = 0;
  // A language tab was chosen (after the sound letter was taken), or another tab.
  virtual void showLanguageTab() = 0;
  virtual void showOwnTab(int index) = 0;
  // The parts of the record read aloud, in order, and the sound name built for a part.
  virtual std::vector<QChar> readAloudParts() = 0;
  virtual QString partSound(QChar part) = 0;
  // While read-aloud plays a part, and after it.
  virtual void highlightPart(QChar part) { Q_UNUSED(part); }
  virtual void endReadAloud() {}

  // ---- What the flow offers the readers ---------------------------------------------------------
  QPushButton* button(QWidget* parent, const QString& name);
  QTabWidget* buildLanguageSheet(QWidget* parent);
  // The number field of the record in the buffer.
  int currentNumber();
  // The window's own sound letter (what it last put in GLO:SoundSelect), a blank one included.
  QChar soundLetter() const;
  // Keeps a built name in GLO:SoundFile (an empty one, of another speed, keeps the last) and
  // answers the name to play.
  QString takeSoundName(const QString& built);
  // Plays without waiting.
  void play(const QString& built);
  void playPart(QChar part) { play(partSound(part)); }
  // Plays the whole lesson, waiting for each sound; returns when the last has ended.
  void readAloud();
  // The language page the sheet opens on: the learn language's, else the first.
  static int openingPage();
  // A language page's texts are made when the page is first shown.  Where the texts of page
  // index, made later, go in the Tab order (page order): after the last text of the nearest made
  // page before it (its teacher comment), else before the first text of the nearest made page
  // after it; firstText answers a page's first text, or null while it is not made.
  QWidget* tabPlaceOfPage(int index, const std::function<QWidget*(int)>& firstText) const;

  const ReaderSetup setup_;
  QString speed_ = QStringLiteral("N");
  // Kept by the window itself: a trainer beside it sets the shared GLO:SoundSelect, GLO:SoundFile
  // and GLO:StoryNumber for its own sounds, which must not change the files this window plays.
  QString soundSelect_;
  QString soundFile_;
  std::int16_t storyNumber_ = 0;
  // The word list the lesson menu chose, as at opening: the vocabulary is read when first shown.
  QString wordList_;
  bool teacherSwitch_ = false;
  bool vocabularySwitch_ = false;
  int total_ = 0;
  QString homeName_, learnName_, thirdName_;
  std::array<LanguageHeading, reader::Languages> headings_;
  QTabWidget* languageSheet_ = nullptr;
  QTreeWidget* vocabulary_ = nullptr;

 private:
  QWidget* buildSwitches(QWidget* window);
  QWidget* buildLowerSheet(QWidget* window);
  // The lower sheet is hidden at opening: it is made, with its pages and lists, when the learner
  // first shows it, at the foot of the window's layout.
  void makeLowerSheet();
  // At the list's first load: the lesson's globals and header.
  void openLesson();
  void showHeader();
  void showNumber();
  void showPicture();
  void loadVocabulary();
  // The lower sheet's pages and lists, once, when the sheet is first shown.
  void makeLowerPages();
  void takeLanguageTab(int index);
  void applySwitches();
  void moveBy(int steps);
  // The window writes its controls back before it calls or starts another procedure.
  void beforeOtherProcedure();
  void print();
  void startProcedure(const char* name);

  bool opened_ = false;
  QLabel* number_ = nullptr;
  QLabel* numberTotal_ = nullptr;
  reader::LessonHeading heading_;
  QTextEdit* visioComment_ = nullptr;
  QFrame* rectangularPanel_ = nullptr;
  QLabel* rectangular_ = nullptr;
  QFrame* sidewaysPanel_ = nullptr;
  QLabel* sideways_ = nullptr;
  QCheckBox* speedBox_ = nullptr;
  QCheckBox* showTeacher_ = nullptr;
  QCheckBox* showDictio_ = nullptr;
  reader::PrintChoice printChoice_;
  QTabWidget* lowerSheet_ = nullptr;
  window::MadeWhenShown lowerSheetMade_{[this] { makeLowerSheet(); }};
  window::MadeWhenShown lowerPagesMade_{[this] { makeLowerPages(); }};
  QBoxLayout* lowerSheetLayout_ = nullptr;  // where the lower sheet goes once made
  ComprehensionPanel* comprehension_ = nullptr;
  ReaderInfoPage* info_ = nullptr;
  ReaderTopicsPage* topics_ = nullptr;
};

}  // namespace lexo::books
