// "Browse the StrukturUbung File": the structure drills.  The learner picks a drill; it shows five
// columns of words and up to four sentence lines; for each line he types up to six words, picks
// the ending and checks it: the line comes back rebuilt, wrong words replaced by markers, with a
// tick or a cross.  Nothing is stored or scored.
//
// What must stay true:
// - A drill is read from the row the learner selected, never looked up again by its reference
//   (references may repeat and may be longer than the list shows).
// - The tabs follow GLO:ReaderMode: 1 the two sort orders, 2 only "Linked" (the drills of the
//   lesson GLO:HeadNumber), 3 all three.
// - Selecting a drill clears all four lines; clearing one line leaves the others and its ending.
// - The panes show the drill's instruction: in the learn language with the box on, in the home
//   language with it off (the two information panes stay empty: the drill holds nothing for them).
#pragma once

#include "common/ProcedureNames.h"
#include "DrillRules.h"

#include "platform/window/BrowseBase.h"
#include "platform/window/MadeWhenShown.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

namespace lexo {
class RichTextControl;
}

namespace lexo::grammar {

class StrukturUbungenStudent : public BrowseBase {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::StrukturUbungenStudent;

  explicit StrukturUbungenStudent(Context& context);

  // The line's result as checked (whole) and whether it was wrong.
  const DrillResult& result(int line) const { return lines_[size_t(line - 1)].result; }

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool acceptRecord() override;
  QString columnText(int column) override;
  bool offersInsert() const override { return false; }
  bool offersChange() const override { return false; }
  bool offersDelete() const override { return false; }
  bool offersLocator() const override { return false; }
  QString caption() const override { return QStringLiteral("Browse the StrukturUbung File"); }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;

 private:
  struct Line {
    QGroupBox* sheet = nullptr;
    QLabel* task = nullptr;
    QLabel* hint = nullptr;
    std::array<QLineEdit*, 6> entries{};
    QButtonGroup* ending = nullptr;
    QLabel* resultLine = nullptr;
    QLabel* picture = nullptr;
    DrillResult result;
  };
  // The four lines are made when a drill first shows them.
  void makeLines();
  void showTabsByReaderMode();
  void fillColumns();
  void checkLine(int line);
  void clearLine(int line);
  static void keepLineRoom(Line& line, bool keep);
  void showPanes();
  void makeHomePanes();
  void addPane(size_t index, QWidget* parent);
  QString endingOf(int line) const;

  DrillColumns columns_;
  std::array<Line, 4> lines_;
  window::MadeWhenShown linesMade_{[this] { makeLines(); }};
  QVBoxLayout* linesBox_ = nullptr;
  QSpacerItem* linesPlace_ = nullptr;  // their room until they are made
  QIcon checkIcon_, clearIcon_;  // the lines' buttons', read with the window: they size its room
  std::array<std::array<QLabel*, 8>, 5> cells_{};
  QCheckBox* show_ = nullptr;
  QHBoxLayout* panesRow_ = nullptr;
  // The home language's panes (2 and 3) are made when the box is first turned off (homePanesMade_).
  std::array<RichTextControl*, 4> panes_{};
  window::MadeWhenShown homePanesMade_{[this] { makeHomePanes(); }};
  QString homeInstruction_;  // what pane 2 shows, kept while it is not made
  QPixmap writePicture_;
  bool writeRead_ = false;
};

// What the four line sheets ask for together, one below the other, in the window's style and
// font: the window is fitted with this room whether they are made yet or not.
// (the Check and Clear buttons with their icons, when they have them).
QSize drillLinesRoom(QWidget* window, bool checkIcon, bool clearIcon);

void registerStrukturUbungenStudent();

}  // namespace lexo::grammar
