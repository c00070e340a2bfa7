// The story reader "Storybook": one story lesson page by page in the home, learn and third
// language, with the page's teacher part and the learner's own text of a page.  The rest of the
// window is the readers' shared flow (ReaderFlow).
//
// What must stay true:
// - The teacher part and its "Say" show only for a page whose STO:TeacherOn is 1, on every tab; a
//   value outside 0 and 1 leaves them as they were.
// - A language tab shows the page's "Say"; tab "S" puts "X" into GLO:SoundSelect and shows the own
//   text's "Say" instead.
// - The question list holds every question, active or not; the vocabulary list keeps 20
//   characters a column and is emptied before the window closes.
// - Read-aloud plays a page's teacher part first where there is one, then the page.
#pragma once

#include "common/ProcedureNames.h"
#include "ReaderFlow.h"
#include "common/WindowTexts.h"

#include <QChar>
#include <QString>
#include <array>
#include <vector>

class QPushButton;
class QTextEdit;

namespace lexo::books {

// The captions and tool tips of the story reader's controls.
common::WindowTexts storyReaderTexts();
QString storyReaderCaption(const QString& control);
QString storyReaderTip(const QString& control);

// The parts of one page read aloud, in order: 'T' (the teacher part) when TeacherOn is 1, then
// 'P' (the page).
std::vector<QChar> storyReadAloudParts(int teacherOn);

class StudentStoryRead : public ReaderFlow {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::StudentStoryRead;
  static constexpr const char* TrainerProcedure = common::procedure::LexoTutor_Student_New;
  static constexpr const char* StoryReportProcedure = common::procedure::Print_SelectedStorybook;
  static constexpr const char* OwnTextProcedure = common::procedure::Update_Stories_Student;

  explicit StudentStoryRead(Context& context);

 protected:
  std::vector<BrowseColumn> columns() const override;
  QString updateProcedure() const override { return QLatin1String(OwnTextProcedure); }
  bool takeCloseRequest() override;

  QWidget* buildLanguageColumn(QWidget* window) override;
  void fillLanguagePage(int index, QWidget* page, QGridLayout* grid, LanguageHeading& heading) override;
  void fillOwnPage(QWidget* page) override;
  void showRecord() override;
  void showParts() override;
  LinePicture currentPicture() override;
  void showLanguageTab() override;
  void showOwnTab(int index) override;
  std::vector<QChar> readAloudParts() override;
  QString partSound(QChar part) override;

 private:
  // The texts of a language page other than the opening one are made when it is first turned
  // to (pageTexts_; null until then).
  struct PageTexts {
    QWidget* page = nullptr;
    QGridLayout* grid = nullptr;
    QTextEdit* story = nullptr;
    QTextEdit* teacher = nullptr;
  };

  void makePageTexts(int index);
  // Makes the texts of a language page, showing the page as the pages made before it show.
  void makePage(int index);
  void showRecordOn(int index);

  bool teacherOn_ = true;
  std::array<PageTexts, reader::Languages> pages_;
  window::MadeWhenShownEach pageTexts_{reader::Languages, [this](int n) { makePage(n); }};
  QTextEdit* studentText_ = nullptr;
  QPushButton* playNowS_ = nullptr;
  QPushButton* playNowT_ = nullptr;
  QPushButton* playNowStu_ = nullptr;
  QWidget* teacherLabel_ = nullptr;
};

void registerStudentStoryRead();

}  // namespace lexo::books
