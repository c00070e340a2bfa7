// The dialogue reader "Dialogues": one dialogue lesson line by line in the home, learn and third
// language, with its two speakers and teacher part, the learner's recordings of each part and his
// own lines.  The rest of the window is the readers' shared flow (ReaderFlow).
//
// What must stay true:
// - Which speaker parts show is decided by the current line only (DIA:TeacherOn, DIA:ShowPerson),
//   each time the line or the language tab changes; a value outside the known ones leaves the
//   parts as they were.  So the dialogue switch hides the texts only until the next line or tab.
// - The window opens with the sound letter "A" until the learn tab is chosen; tab "S" leaves the
//   letter as it was.
// - The vocabulary trainer and the vocabulary print run as started procedures on contexts of their
//   own; they read the lesson globals as this window leaves them.
// - Every caption and tool tip is a plain English text in readerTexts(), so that they can be
//   translated through MultiMessage in one place.
// - A record button stops the program's one recording when GLO:OnOffSwitch says one runs (whoever
//   started it) and starts one otherwise; while its own recording runs only the pressed record
//   button is enabled among the nine speaker sound buttons, so that the next press stops it.
#pragma once

#include "common/ProcedureNames.h"
#include "ReaderFlow.h"
#include "common/WindowTexts.h"

#include <QChar>
#include <QString>
#include <array>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QTextEdit;

namespace lexo::common {
class RecordIndicator;
}

namespace lexo::books {

// ---- Rules, apart from the widgets ------------------------------------------------------------

// The captions and tool tips of the reader's controls.
common::WindowTexts readerTexts();
// The caption and tool tip of a control by its name (empty texts for an unknown name).
QString readerCaption(const QString& control);
QString readerTip(const QString& control);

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

// ---- The window ------------------------------------------------------------------------------

class StudentDialogueRead : public ReaderFlow {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::StudentDialogueRead;
  static constexpr const char* TrainerProcedure = common::procedure::LexoTutor_Student_New;
  static constexpr const char* VocabularyReportProcedure = common::procedure::Print_Vocabulary_List_Three;
  static constexpr const char* DialogueReportProcedure = common::procedure::Print_SelectedDialogue;
  static constexpr const char* OwnLineProcedure = common::procedure::Update_Dialog_Student;

  explicit StudentDialogueRead(Context& context);

  // The window's locals, for the sound layer and the tests.
  QString dialogueSwitch() const { return dialogueSwitch_; }
  QChar currentSpeaker() const { return currentSpeaker_; }
  SpeakerParts speakerParts() const { return parts_; }

  // Highlights one part during read-aloud ("T", "A" or "B") and enables all again afterwards.
  void highlightSpeaker(QChar part);
  void endHighlight();

 protected:
  std::vector<BrowseColumn> columns() const override;
  QString updateProcedure() const override { return QLatin1String(OwnLineProcedure); }

  QWidget* buildLanguageColumn(QWidget* window) override;
  void fillLanguagePage(int index, QWidget* page, QGridLayout* grid, LanguageHeading& heading) override;
  void fillOwnPage(QWidget* page) override;
  void addBesideLanguages(QWidget* window, QHBoxLayout* middle) override;
  void addSwitches(QWidget* bar, QBoxLayout* row) override;
  void takeOpening() override;
  void showRecord() override;
  void showParts() override;
  LinePicture currentPicture() override;
  void showLanguageTab() override;
  void showOwnTab(int index) override;
  std::vector<QChar> readAloudParts() override;
  QString partSound(QChar part) override;
  void highlightPart(QChar part) override { highlightSpeaker(part); }
  void endReadAloud() override { endHighlight(); }

 private:
  // The speaker controls of tab n (index 0 to 7).
  struct SpeakerPage {
    QWidget* page = nullptr;
    QGridLayout* grid = nullptr;
    // The texts of a page other than the opening one are made when it is first turned to
    // (pageTexts_; null until then).
    QTextEdit* teacher = nullptr;
    QLabel* person1 = nullptr;
    QTextEdit* story1 = nullptr;
    QLabel* person2 = nullptr;
    QTextEdit* story2 = nullptr;
  };

  void makePageTexts(int index);
  // Makes the texts of a language page, showing as the pages made before it show.
  void makePage(int index);
  void showRecordOn(int index);
  void applySpeakerParts();
  void hideDialogueTexts();

  // Sound actions.
  QString ownRecordingName(QChar part);
  void recordOwnLine(QChar part);
  void playOwnRecording(QChar part);
  // person 1 plays the learner's own line of the first person ("XA"), 2 of the second ("XB").
  void playOwnTextSound(int person);
  void enableSpeakerSoundButtons(bool enabled);

  QString dialogueSwitch_ = QStringLiteral("1");
  QChar currentSpeaker_;
  SpeakerParts parts_;

  std::array<SpeakerPage, reader::Languages> pages_;
  window::MadeWhenShownEach pageTexts_{reader::Languages, [this](int n) { makePage(n); }};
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
};

// Defines "StudentDialogueRead" as a procedure.
void registerStudentDialogueRead();

}  // namespace lexo::books
