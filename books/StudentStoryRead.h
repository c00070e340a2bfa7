// The story reader "Storybook": one story lesson page by page in the home, learn and third
// language, with the page's teacher part, the page pictures, the learner's own text of a page, the
// lesson's vocabulary, its comprehension questions (all of them, active or not), the dictionary
// look-up and the story's discussion topics.
//
// What must stay true:
// - Everything comes from the globals the lesson menu set and the lesson's tables; the window
//   returns nothing.  The learner writes only his own text, through Update_Stories_Student.
// - The teacher part and its "Say" show only for a page whose STO:TeacherOn is 1, on every tab.
// - A language tab puts its letter in GLO:SoundSelect and shows the page's "Say"; tab "S" puts
//   "X" there and shows the own text's "Say" instead.  The sounds are named from the window's own
//   copy of that letter and of the story number, so a trainer started beside it that changes the
//   shared globals changes nothing here.
// - At a speed other than "N" or "S" no name is built and the last name is played again.
// - Read-aloud walks every page in key order, gaps in the numbering included, teacher part first
//   where there is one, waiting for each sound; it ends back on the first page.
#pragma once

#include "ReaderWindowParts.h"
#include "common/WindowTexts.h"
#include "platform/window/BrowseBase.h"

#include <QChar>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QFrame;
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

// The captions and tool tips of the story reader's controls.
common::WindowTexts storyReaderTexts();
QString storyReaderCaption(const QString& control);
QString storyReaderTip(const QString& control);

// The parts of one page read aloud, in order: 'T' (the teacher part) when TeacherOn is 1, then
// 'P' (the page).
std::vector<QChar> storyReadAloudParts(int teacherOn);

class StudentStoryRead : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = "StudentStoryRead";
  static constexpr const char* TrainerProcedure = "LexoTutor_Student_New";
  static constexpr const char* StoryReportProcedure = "Print_SelectedStorybook";
  static constexpr const char* OwnTextProcedure = "Update_Stories_Student";

  explicit StudentStoryRead(Context& context);

  QString speed() const { return speed_; }
  bool teacherSwitch() const { return teacherSwitch_; }
  bool vocabularySwitch() const { return vocabularySwitch_; }
  int total() const { return total_; }
  // The name the last "Say" or read-aloud step played (also in GLO:SoundFile).
  QString lastSound() const { return soundFile_; }

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  bool readsWholeList() const override { return true; }  // pages are counted and turned by position
  std::vector<BrowseColumn> columns() const override;
  QString updateProcedure() const override { return QLatin1String(OwnTextProcedure); }
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  void takeOpened() override;
  bool takeCloseRequest() override;

 private:
  struct LanguagePage {
    QLabel* title = nullptr;
    QLabel* subtitle = nullptr;
    QLabel* language = nullptr;
    QTextEdit* story = nullptr;
    QTextEdit* teacher = nullptr;
    QTextEdit* teacherComment = nullptr;
  };

  QWidget* buildHeader(QWidget* window);
  QWidget* buildLanguageSheet(QWidget* window);
  QWidget* buildPicture(QWidget* window);
  QWidget* buildSwitches(QWidget* window);
  QWidget* buildLowerSheet(QWidget* window);
  QPushButton* button(QWidget* parent, const QString& name);

  void showHeader();
  void showPage();
  void showPagePicture();
  void loadVocabulary();
  void takeLanguageTab(int index);
  void applySwitches();
  void moveBy(int pages);
  void beforeOtherProcedure();
  void printStory();

  int currentPage();
  QString takeSoundName(const QString& built);
  void playPage();
  void playTeacher();
  void playOwnText();
  void readAloud();

  QString speed_ = QStringLiteral("N");
  QString soundSelect_;
  QString soundFile_;
  std::int16_t storyNumber_ = 0;
  bool teacherSwitch_ = false;
  bool vocabularySwitch_ = false;
  bool teacherOn_ = true;
  int total_ = 0;

  QLabel* pageNumber_ = nullptr;
  QLabel* pageTotal_ = nullptr;
  reader::LessonHeading heading_;
  QTabWidget* languageSheet_ = nullptr;
  std::array<LanguagePage, 8> pages_;
  QTextEdit* studentText_ = nullptr;
  QPushButton* playNowS_ = nullptr;
  QPushButton* playNowT_ = nullptr;
  QPushButton* playNowStu_ = nullptr;
  QTextEdit* visioComment_ = nullptr;
  QFrame* rectangularPanel_ = nullptr;
  QLabel* rectangular_ = nullptr;
  QFrame* sidewaysPanel_ = nullptr;
  QLabel* sideways_ = nullptr;
  QPushButton* tellStory_ = nullptr;
  QCheckBox* speedBox_ = nullptr;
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

void registerStudentStoryRead();

}  // namespace lexo::books
