// The dialogue reader "Dialogues": one dialogue lesson line by line in the home, learn and third
// language, with its speakers, teacher parts, line pictures, the lesson's vocabulary list and the
// doors to the vocabulary trainer and the print reports.
//
// What must stay true:
// - Everything comes from the globals the lesson menu set (languages, lesson numbers, the lesson's
//   file names) and the lesson's tables; the window returns nothing.
// - Which speaker parts show is decided by the current line only (DIA:TeacherOn, DIA:ShowPerson),
//   each time the line or the language tab changes; a value outside the known ones leaves the
//   parts as they were.  So the dialogue switch hides the texts only until the next line or tab.
// - Only the home, learn and third language tabs can be chosen; the window opens on the learn tab,
//   and the chosen tab's letter is in GLO:SoundSelect, which the book sound names are built from.
// - The vocabulary trainer and the vocabulary print run as started procedures on contexts of their
//   own; they read the lesson globals as this window leaves them.
// - Every caption and tool tip is a plain English text in readerTexts(), so that they can be
//   translated through MultiMessage in one place.
// - Every sound name is built from GLO:SoundSelect, the current line and the speed switch into
//   GLO:SoundFile and played from there; at a speed other than "N" or "S" the last name is played
//   again.  Play buttons play without waiting; read-aloud walks every line in key order, gaps in
//   the numbering included, and waits for each sound while the learner's input is dropped.
// - A record button stops the program's one recording when GLO:OnOffSwitch says one runs (whoever
//   started it) and starts one otherwise; while its own recording runs only the pressed record
//   button is enabled among the nine speaker sound buttons, so that the next press stops it.
#pragma once

#include "ReaderWindowParts.h"
#include "common/WindowTexts.h"
#include "platform/window/BrowseBase.h"

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::books {

class ComprehensionPanel;
class ReaderInfoPage;
class ReaderTopicsPage;

// ---- Rules, apart from the widgets ------------------------------------------------------------

// The captions and tool tips of the reader's controls.
common::WindowTexts readerTexts();
// The caption and tool tip of a control by its name (empty texts for an unknown name).
QString readerCaption(const QString& control);
QString readerTip(const QString& control);

// The language tabs 1 to 8 that can be chosen: only the home, learn and third language's.
std::array<bool, 8> enabledLanguageTabs(const QString& home, const QString& learn, const QString& third);
// "A" to "H" for a language code "1" to "8"; an empty text otherwise.
QString languageLetter(const QString& code);

// Which parts of the current line show.
struct SpeakerParts {
  bool teacher = true;
  bool first = true;
  bool second = true;
  bool operator==(const SpeakerParts&) const = default;
};
// The parts after a line with these values: TeacherOn 0 hides and 1 shows the teacher part,
// ShowPerson "B" both persons, "F" the first only, "S" the second only; any other value leaves
// that part of current as it is.
SpeakerParts speakerPartsFor(int teacherOn, const QString& showPerson, SpeakerParts current);
// The parts read aloud for a line, in reading order: 'T' (the teacher) for TeacherOn 1, 'A' (the
// first person) for ShowPerson "F" or "B", 'B' (the second person) for "S" or "B".  Unlike what
// shows, a line with another value reads none of those parts.
std::vector<QChar> readAloudParts(int teacherOn, const QString& showPerson);

// The picture of a line and the frame it goes into ("R" rectangular, "S" sideways).
struct LinePicture {
  QString storedName;  // without drive letter; empty: no picture
  QString frame;
};
// The lesson picture when the header says one picture for the whole dialogue, else the line's;
// a blank frame letter counts as "S".
LinePicture linePictureFor(bool useLessonPicture, const QString& lessonImage, const QString& lessonFrame,
                           const QString& lineImage, const QString& lineFrame);

// One row of the vocabulary list.
struct VocabularyRow {
  QString home;
  QString learn;
  QString third;
  bool operator==(const VocabularyRow&) const = default;
};
// The rows of the word list bound as Lexo_Unlimited (GLO:F_LEXOUNLIMITED) that belong to the lesson
// text `select`, read in file order and sorted by the learn column.  A learn or third code outside
// "1" to "8" leaves its column as the row before left it; a home code outside that range leaves
// all three.  Rows with all three columns blank are left out.
std::vector<VocabularyRow> lessonVocabulary(Context& context, const QString& select, const QString& home,
                                            const QString& learn, const QString& third);

// ---- The window ------------------------------------------------------------------------------

class StudentDialogueRead : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = "StudentDialogueRead";
  static constexpr const char* TrainerProcedure = "LexoTutor_Student_New";
  static constexpr const char* VocabularyReportProcedure = "Print_Vocabulary_List_Three";
  static constexpr const char* DialogueReportProcedure = "Print_SelectedDialogue";
  static constexpr const char* OwnLineProcedure = "Update_Dialog_Student";

  explicit StudentDialogueRead(Context& context);

  // The window's locals, for the sound layer and the tests.
  QString speed() const { return speed_; }
  QString dialogueSwitch() const { return dialogueSwitch_; }
  bool teacherSwitch() const { return teacherSwitch_; }
  bool vocabularySwitch() const { return vocabularySwitch_; }
  QChar currentSpeaker() const { return currentSpeaker_; }
  int total() const { return total_; }
  SpeakerParts speakerParts() const { return parts_; }

  // Highlights one part during read-aloud ("T", "A" or "B") and enables all again afterwards.
  void highlightSpeaker(QChar part);
  void endHighlight();

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  bool readsWholeList() const override { return true; }  // lines are counted and stepped by position
  std::vector<BrowseColumn> columns() const override;
  QString updateProcedure() const override { return QLatin1String(OwnLineProcedure); }
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  void takeOpened() override;

 private:
  // The per-language controls of tab n (index 0 to 7).
  struct LanguagePage {
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    QLabel* language = nullptr;
    QTextEdit* teacher = nullptr;
    QLabel* person1 = nullptr;
    QTextEdit* story1 = nullptr;
    QLabel* person2 = nullptr;
    QTextEdit* story2 = nullptr;
    QTextEdit* teacherComment = nullptr;
  };

  QWidget* buildHeader(QWidget* window);
  QWidget* buildLanguageSheet(QWidget* window);
  QWidget* buildVoiceColumn(QWidget* window);
  QWidget* buildPicture(QWidget* window);
  QWidget* buildSwitches(QWidget* window);
  QWidget* buildLowerSheet(QWidget* window);
  QPushButton* button(QWidget* parent, const QString& name);

  void showLine();
  void showHeader();
  void showSpeakers();
  void applySpeakerParts();
  void showLinePicture();
  void loadLessonVocabulary();
  void takeLanguageTab(int index);
  void applySwitches();
  void hideDialogueTexts();
  void moveBy(int lines);
  // The window writes its controls back before it calls or starts another procedure.
  void beforeOtherProcedure();
  void printDialogue();
  void startProcedure(const char* name);

  // Sound actions.
  // The window's own sound letter (what it last put in GLO:SoundSelect), a blank one included.
  QChar soundLetter() const;
  // DIA:Number of the line in the buffer.
  int currentLine();
  // Keeps a name just built in GLO:SoundFile (an empty one, of another speed, keeps the last)
  // and answers the name to play.
  QString takeSoundName(const QString& built);
  QString lineSoundName(QChar part);
  void playLineSound(QChar part);
  // Plays the whole dialogue, waiting for each sound; returns when the last has ended.
  void readAloud();
  void recordOwnLine(QChar part);
  void playOwnRecording(QChar part);
  // person 1 plays the learner's own line of the first person ("XA"), 2 of the second ("XB").
  void playOwnTextSound(int person);
  void enableSpeakerSoundButtons(bool enabled);

  QString speed_ = QStringLiteral("N");
  // Kept by the window itself: a trainer beside it sets the shared GLO:SoundSelect, GLO:SoundFile
  // and GLO:StoryNumber for its own sounds, which must not change the files this window plays.
  QString soundSelect_;
  QString soundFile_;
  std::int16_t storyNumber_ = 0;
  QString dialogueSwitch_ = QStringLiteral("1");
  bool teacherSwitch_ = false;
  bool vocabularySwitch_ = false;
  QChar currentSpeaker_;
  int total_ = 0;
  SpeakerParts parts_;
  QString homeName_, learnName_, thirdName_;

  QLabel* lineNumber_ = nullptr;
  QLabel* lineTotal_ = nullptr;
  reader::LessonHeading heading_;
  QTabWidget* languageSheet_ = nullptr;
  std::array<LanguagePage, 8> pages_;
  QTextEdit* studentA_ = nullptr;
  QTextEdit* studentB_ = nullptr;
  QPushButton* playNowT_ = nullptr;
  QPushButton* playNowA_ = nullptr;
  QPushButton* playNowB_ = nullptr;
  QPushButton* playNowStu1_ = nullptr;
  QPushButton* playNowStu2_ = nullptr;
  QPushButton* myRecordT_ = nullptr;
  QPushButton* myRecordA_ = nullptr;
  QPushButton* myRecordB_ = nullptr;
  QPushButton* myPlayT_ = nullptr;
  QPushButton* myPlayA_ = nullptr;
  QPushButton* myPlayB_ = nullptr;
  common::RecordIndicator* recordIndicator_ = nullptr;
  QTextEdit* visioComment_ = nullptr;
  QFrame* rectangularPanel_ = nullptr;
  QLabel* rectangular_ = nullptr;
  QFrame* sidewaysPanel_ = nullptr;
  QLabel* sideways_ = nullptr;
  QPushButton* tellStory_ = nullptr;
  QCheckBox* speedBox_ = nullptr;
  QCheckBox* diaSwitch_ = nullptr;
  QCheckBox* showTeacher_ = nullptr;
  QCheckBox* showDictio_ = nullptr;
  QRadioButton* printSingle_ = nullptr;
  QRadioButton* printDual_ = nullptr;
  QRadioButton* printBlank_ = nullptr;
  QTabWidget* lowerSheet_ = nullptr;
  QTreeWidget* vocabulary_ = nullptr;
  ComprehensionPanel* comprehension_ = nullptr;
  ReaderInfoPage* info_ = nullptr;
  ReaderTopicsPage* topics_ = nullptr;
};

// Defines "StudentDialogueRead" as a procedure.
void registerStudentDialogueRead();

}  // namespace lexo::books
