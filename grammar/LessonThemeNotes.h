// "Lesson Grammar / Notes": the teacher's notes of a lesson or grammar topic
// (Lexo_Teacher_Notes on GLO:F_TeacherNotes) filtered by note type, their texts in the eight
// languages, the note's picture, the lesson's theme words with their examples, the learner's
// remark, and the copy of a "Work ToDo" or "Worksheet" note into the learner's own notes.
// Called by the lesson menu's notes button and by the grammar menu's notes lessons.
//
// What must stay true: the picture paths are held whole; the copy is numbered one above the
// highest own note and a second copy of the same note shows "Duplicate" and adds nothing.
#pragma once

#include "common/ProcedureNames.h"
#include "NoteRules.h"
#include "platform/window/BrowseBase.h"

#include <array>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace lexo {
class RichTextControl;
}

namespace lexo::grammar {

// One entry of the theme vocabulary list.
struct ThemeWord {
  QString learn;      // 50 characters
  QString home;       // 50
  QString learnMore;  // 500
  QString homeMore;   // 500
};
// The theme words ("T") of the word file open in the context, sorted by the learn-language word.
std::vector<ThemeWord> themeVocabulary(Context& context);
// Whether a note of that type shows under the note-type option ("A" shows every note).
bool notePassesType(const QString& noteType, const QString& option);

class LessonThemeNotes : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::LessonThemeNotes;
  explicit LessonThemeNotes(Context& context);

  void setNoteType(const QString& type);
  const QString& noteType() const { return noteType_; }
  void copyToMyNotes();
  void pressLanguage(int language);
  const std::vector<ThemeWord>& themeWords() const { return themeWords_; }

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool acceptRecord() override;
  QString columnText(int column) override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::LessonThemeNotes_Update); }
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override { return QStringLiteral("Lesson Grammar / Notes"); }
  void openTables() override;
  QWidget* createWindow() override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override { showSelected(); }
  void takeRowLoaded() override;
  int Kill() override;

 private:
  void showSelected();
  void showPicture();
  // Puts the note's text into the sheet's language tab (1 to 8) unless it holds it already.
  void showSheetText(int tab);
  void fillThemeVocabulary();
  void pickThemeWord(int row);
  void callAround(const QString& procedure);

  QString noteType_ = QStringLiteral("A");
  LanguageToggle toggle_;
  std::vector<ThemeWord> themeWords_;
  int themePosition_ = 0;

  QLabel* languageIs_ = nullptr;
  QLabel* header_ = nullptr;
  QLabel* message2_ = nullptr;
  QButtonGroup* types_ = nullptr;
  std::vector<RichTextControl*> panes_;
  std::vector<RichTextControl*> sheetPanes_;
  // The note's texts in the eight languages; a tab of the sheet takes its text when it is shown.
  std::array<QString, 8> sheetTexts_;
  std::array<bool, 8> sheetStale_{};
  RichTextControl* memo_ = nullptr;
  RichTextControl* myNotes_ = nullptr;
  QTabWidget* sheet2_ = nullptr;
  QLabel* imageP_ = nullptr;
  QLabel* imageL_ = nullptr;
  QPushButton* region_ = nullptr;
  QTableWidget* lexoList_ = nullptr;
  QPlainTextEdit* learnMore_ = nullptr;
  QPlainTextEdit* homeMore_ = nullptr;
  QPushButton* transfer_ = nullptr;
};

void registerLessonThemeNotes();

}  // namespace lexo::grammar
