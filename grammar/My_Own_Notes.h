// "My Notes": the learner's own notes (Lexo_Student_Notes on GLO:F_StudentNotes) with the note's
// text, the copied teacher or topic text, the mail text and the mailed mark; buttons to add,
// change and delete a note, to print it, to mail it to the teacher and to pick its date.
// Started by the lesson menu's "My Notes".
//
// What must stay true: the selected note's number and PDF file go to the mailer on this window's
// own context (SelectedNote), so the teacher-notes window on another context cannot change which
// note is mailed; a mail text typed here goes with the note into the mailer, which stores it.
// The fields always show the highlighted note (or nothing): a note deleted elsewhere is never
// shown, mailed or printed under another note's row; the list is read again and the status line
// says why.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/BrowseBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace lexo {
class RichTextControl;
}

namespace lexo::grammar {

class My_Own_Notes : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::My_Own_Notes;
  explicit My_Own_Notes(Context& context);

  void mailSelected();
  void printSelected();
  void pickDate();

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  QString columnText(int column) override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::Update_Notes_Own); }
  QString caption() const override { return QStringLiteral("My Notes"); }
  QWidget* createWindow() override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  // The highlighted note is shown as the list is read, before the window shows: once.
  void takeNewSelection() override { showSelected(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void takeRowLoaded() override;

 private:
  void showSelected();
  void saveFields();
  void rememberSelected();
  // Whether the buffer holds the highlighted note (not so when it was deleted elsewhere: the
  // buffer then still holds the note read before).
  bool holdsSelected();
  // After a request on the highlighted note: when the note is gone, the list is read again.
  void checkStillThere();
  // The list read again, the highlight in the gone note's place, and the status line says why.
  void readAgain();

  bool readingAgain_ = false;
  QLabel* status_ = nullptr;
  QLabel* subThemeNo_ = nullptr;
  QLabel* reference_ = nullptr;
  QLabel* transferHeader_ = nullptr;
  QLabel* titleHeader_ = nullptr;
  QLabel* languageIs_ = nullptr;
  QLabel* mailed_ = nullptr;
  QLineEdit* header_ = nullptr;
  QLineEdit* noteDate_ = nullptr;
  RichTextControl* memo_ = nullptr;
  RichTextControl* topic_ = nullptr;
  QLineEdit* mailNote_ = nullptr;
  QCheckBox* haveMailed_ = nullptr;
};

void registerMy_Own_Notes();

}  // namespace lexo::grammar
