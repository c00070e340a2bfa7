// The lesson menu ("Talk") of the chosen book: the book's lessons, the chosen lesson's titles,
// picture, description, homework and exercises, and a button for every activity of the lesson.
//
// What must stay true:
// - Every lesson row the list loads runs setUserFiles and keeps the lesson context it left
//   (LessonContext); selecting the row puts exactly that context back into GLO, so the globals
//   describe the selected lesson even though the list loaded other rows after it.
// - Before an activity opens, the lesson's file names are bound (setLessonFiles): the activity
//   opens its own tables on them, this menu opens none of them.
// - Called activities run in this menu's context and see its record buffers (the selected lesson
//   and exercise); started ones run in a context of their own and read only GLO.
// - The exercise list follows GLO.HeadNumber and the learn language; "DO" acts on the highlighted
//   exercise only, and leaves it highlighted.  The video and slide programs run as programs with
//   the file as one argument, never through a shell; a blank program, or a file that is not
//   there, runs nothing and says so.
#pragma once

#include "common/ProcedureNames.h"
#include "dictionary/BookTables.h"
#include "platform/window/BrowseBase.h"

#include <QHash>
#include <QString>
#include <memory>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace lexo::shell {

// The part of GLO that setUserFiles sets for a lesson row; the list keeps one per row.
struct LessonContext {
  QString lexoOwn;
  QString studentNotes;
  int storyNumber = 0;
  QString storyTitle;
  QString storySubtitle;
  QString imageDisplay;
  int headNumber = 0;
  QString lexoView;
  int printLessonNumber = 0;

  static LessonContext fromGlobals();
  void toGlobals() const;
};

// The lesson's table files by GLO.HeadNumber, the comprehension and word-list files by
// GLO.LexolistSelect (and GLO.LexoView for the trainer's "A").
void setLessonFiles();

// Which lesson buttons the lesson's titles allow: a title of " /" is empty in both languages.
struct LessonButtons {
  bool story = true;
  bool dialogue = true;
  bool pictureBook = true;
  bool notes = true;
};
LessonButtons lessonButtons(const dictionary::Lexo_BookLessonRecord& lesson);

// The program path of the icon for an exercise's kind (HEAD:LESSONTYPE).
QString exerciseKindIcon(int lessonType);

// What "DO" does with an exercise, and with which file.
struct ExerciseAction {
  enum Kind { Nothing, Hybrid, Drill, Movie, Slides } kind = Nothing;
  QString procedure;  // Hybrid, Drill: the procedure called
  QString program;    // Movie, Slides: the program run (GLO.MovieRunner, GLO.ProgramRunner)
  QString file;       // the file name bound or run, as a program path
};
ExerciseAction exerciseAction(const dictionary::ExerciseMasterHeaderRecord& exercise);

class MNU_Storybook : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::MNU_Storybook;

  explicit MNU_Storybook(Context& context);
  ~MNU_Storybook() override;

 protected:
  void openTables() override;
  QWidget* createWindow() override;
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool acceptRecord() override;
  QString columnText(int column) override;
  bool offersInsert() const override { return false; }
  bool offersChange() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  void takeRowLoaded() override;
  void takeOpened() override;
  bool takeCloseRequest() override;

 private:
  void takeLessonEvent();
  void showLessonImage();
  void showLesson();
  void showLexoView();
  void takeLexoView(const QString& view);
  void reloadExercises();
  void selectExercise(int index);
  void takeExerciseEvent();
  void translateButtons(QWidget* w);
  void callActivity(const QString& procedure, const QString& wordList, bool viewPhrases);
  void startActivity(const QString& procedure);
  void doExercise();
  void refreshWindow();
  QPushButton* button(const char* name) const;

  std::unique_ptr<BrowseList> exercises_;
  BrowseListModel* exerciseModel_ = nullptr;
  QTableView* exerciseView_ = nullptr;
  int selectedExercise_ = -1;
  bool fillingExercises_ = false;
  bool showingView_ = false;
  int exercisesOfLesson_ = -1;  // the GLO.HeadNumber the exercise list was loaded for
  QHash<std::int64_t, LessonContext> rowContexts_;
  QHash<QString, QPushButton*> buttons_;
  QHash<QString, QLineEdit*> lessonFields_;
  QPlainTextEdit* about_ = nullptr;
  QPlainTextEdit* homework_ = nullptr;
  QLabel* imagePortrait_ = nullptr;
  QLabel* imageLandscape_ = nullptr;
  QLabel* imageBasic_ = nullptr;
  QLabel* aboutAddons_ = nullptr;
  QLineEdit* exerciseHeader_ = nullptr;
  QLineEdit* exerciseTitle_ = nullptr;
  QLineEdit* bookIs_ = nullptr;
  QRadioButton* viewPhrase_ = nullptr;
  QRadioButton* viewVocab_ = nullptr;
  QRadioButton* viewExample_ = nullptr;
  // The program paths the pictures show (also each picture's "file" property).
  QString lessonImageFile_;
  QString exerciseIconFile_;
};

void registerMNU_Storybook();

}  // namespace lexo::shell
