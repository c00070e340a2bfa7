// "Vocabulary Word Type": the grammar tutor's menu.  The learner picks a word type, one of its
// grammar topics of the learn language, reads the topic's grammar text and its notes in eight
// languages, keeps an own note on it, prints it, and starts an exercise linked to it.
//
// What must stay true:
// - The word-type list drives GLO:WT_Filter; the topics list shows the topics of that word type
//   (all of them with the filter off) and drives GLO:WT_More, GLO:LearnRefTo and GLO:HeadNumber
//   (the topic's number, which the exercises name their sounds and filter their drills by); the
//   exercise list shows the active exercises of the current topic (all active ones with the link
//   box ticked) and drives GLO:ExerciseNumber.
// - "Do Lesson" acts only on the highlighted exercise: with an empty list it does nothing.
// - The menu writes no table; the own note is written by its form.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/WindowManager.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableView;

namespace lexo {
class BrowseList;
class BrowseListModel;
class RichTextControl;
}  // namespace lexo

namespace lexo::grammar {

// What "Do Lesson" does with an exercise.
struct LessonLaunch {
  enum Kind { Nothing, Hybrid, Drill, Movie, Slides, Notes } kind = Nothing;
  QString procedure;  // the window called
  QString file;       // the file bound first (or given to the program)
  QString program;    // the outside program
};
// The dispatch by HEAD:TYPE and HEAD:LESSONTYPE of the exercise in the buffer.
LessonLaunch lessonLaunchOf(const QString& type, int lessonType, const QString& fileNameF,
                            const QString& fileNameStrukturen, const QString& videoFile, const QString& pPointFile,
                            const QString& fileNameNotes);
// The picture beside "Do Lesson" for a lesson type.
QString lessonTypeIcon(int lessonType);

class MNU_Grammar : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::MNU_Grammar;

  explicit MNU_Grammar(Context& context);
  ~MNU_Grammar() override;

  QString caption() const;
  int topicCount() const;
  int exerciseCount() const;

 protected:
  void openTables() override;
  QWidget* createWindow() override;

 private:
  void loadWordTypes();
  void loadTopics();
  // Reads the exercise list again; the highlight goes to the exercise of that record when it is
  // still listed, else to the first.
  void loadExercises(std::int64_t keepRow = 0);
  void takeWordType(int index);
  void takeTopic(int index);
  void takeExercise(int index);
  void showCaption();
  void showTopic();
  // Puts the topic's note into the pane of that language tab (1 to 8) unless it holds it already.
  void showTabNote(int tab);
  void takeLanguageButton(int language);
  void doLesson();
  void printTopic();
  void changeMyNotes();

  std::unique_ptr<BrowseList> wordTypes_, topics_, exercises_;
  BrowseListModel* wordTypeModel_ = nullptr;
  BrowseListModel* topicModel_ = nullptr;
  BrowseListModel* exerciseModel_ = nullptr;
  QTableView* wordTypeView_ = nullptr;
  QTableView* topicView_ = nullptr;
  QTableView* exerciseView_ = nullptr;
  QTabBar* topicOrder_ = nullptr;
  int exerciseFilter_ = 0;  // Loc:ExerFilter
  bool tabToggle_ = true;
  QString topicReference_;
  QString caption_;
  std::array<QLabel*, 8> wordSays_{};
  std::array<RichTextControl*, 8> smallNotes_{};
  std::array<RichTextControl*, 8> tabNotes_{};
  // The topic's notes in the eight languages; a language's tab takes its note when it is shown.
  std::array<QString, 8> notes_;
  std::array<bool, 8> tabNoteStale_{};
  QLabel* title_ = nullptr;
  QTabWidget* sheet_ = nullptr;
  RichTextControl* grammar_ = nullptr;
  RichTextControl* ownNote_ = nullptr;
  QLabel* filterShow_ = nullptr;
  QLabel* filterShow2_ = nullptr;
  QLabel* captionShow_ = nullptr;
  QLabel* captionShow2_ = nullptr;
  QCheckBox* filterOn_ = nullptr;
  QCheckBox* active_ = nullptr;
  QCheckBox* exerFilter_ = nullptr;
  QLabel* lessonPicture_ = nullptr;
};

void registerMNU_Grammar();

}  // namespace lexo::grammar
