// The room rule of the window contract on small fixture windows, against a free area given by the
// test (the offscreen screen is no learner's): what it finds and what it lets pass.  The window
// layer's scroller is the real one (screenfit::fitToScreen).
#include "contract/WindowContractRoom.h"

#include "TestSupport.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/WindowKeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lexo {
namespace {

using test::contract::Room;
using test::contract::roomFaultsWithin;

// Where a fixture window's Close button sits: alone in its last row, beside a list in its last
// row (as the trainer's foot is), or above a status line, inside the content that scrolls.
enum class Foot { CloseRow, CloseBesideList, CloseInContent };

// A window of a body of the given height and its Close, fitted by the window layer as it opens
// windows, then shown at the given size.
struct Fixture {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QPushButton* close = nullptr;
};

Fixture makeWindow(int contentHeight, Foot foot, QSize shownSize) {
  Fixture f;
  f.window->setObjectName(QStringLiteral("Fixture"));
  auto* column = new QVBoxLayout(f.window.get());
  auto* body = new QWidget(f.window.get());
  body->setFixedSize(500, contentHeight);
  column->addWidget(body);
  auto* row = new QHBoxLayout;
  f.close = new QPushButton(QStringLiteral("Close"), f.window.get());
  f.close->setObjectName(QStringLiteral("CLOSE"));
  window::setButtonRole(f.close, window::ButtonRole::Close);
  row->addWidget(f.close);
  if (foot == Foot::CloseBesideList) {
    auto* list = new QTableWidget(2, 2, f.window.get());
    list->setMaximumHeight(80);
    row->addWidget(list);
  }
  column->addLayout(row);
  if (foot == Foot::CloseInContent) column->addWidget(new QLabel(QStringLiteral("status"), f.window.get()));
  screenfit::fitToScreen(f.window.get(), nullptr);
  f.window->setMinimumSize(0, 0);
  f.window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  f.window->resize(shownSize);
  f.window->move(100, 40);
  f.window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
  return f;
}

QString faultsText(const test::contract::Faults& faults) {
  QString all;
  for (const auto& f : faults) all += f.rule + QStringLiteral(": ") + f.what + QLatin1Char('\n');
  return all;
}

TEST(WindowContractRoom, FindsWhatDoesNotFitAndWhatScrollsWithoutNeed) {
  const QMargins frame(4, 30, 4, 4);
  struct Case {
    const char* what;
    int contentHeight;
    Foot foot;
    QSize shown;
    Room room;
    QStringList found;  // a part of each fault's text, in order; none when empty
  } cases[] = {
      {"fits whole", 300, Foot::CloseRow, {560, 400}, {{0, 0, 1366, 768}, frame, true}, {}},
      {"its frame past the free area's right edge", 300, Foot::CloseRow, {1300, 400}, {{0, 0, 1366, 768}, frame, true},
       {"not inside the screen's free area"}},
      {"its frame past the free area's bottom edge", 300, Foot::CloseRow, {560, 700}, {{0, 0, 1366, 736}, frame, true},
       {"not inside the screen's free area"}},
      {"place unknown: too tall for the free area", 300, Foot::CloseRow, {560, 720}, {{0, 32, 1366, 736}, frame, false},
       {"larger than the screen's free area"}},
      {"place unknown: fits", 300, Foot::CloseRow, {560, 690}, {{0, 32, 1366, 736}, frame, false}, {}},
      // Made smaller than it needs (as a too large allowance for panels makes it), with room for all of it.
      {"scrolls though the free area holds it", 600, Foot::CloseBesideList, {560, 450}, {{0, 0, 1366, 768}, frame, true},
       {"scrolls though it fits"}},
      {"too tall for any screen: scrolls, its closing row stays in view", 1400, Foot::CloseBesideList, {560, 700},
       {{0, 0, 1366, 768}, frame, true}, {}},
      // As wide as its content, the room of the up-and-down bar not beside it, where the screen has it.
      {"too tall for any screen: scrolls sideways too, for the bar", 1400, Foot::CloseRow, {520, 700},
       {{0, 0, 1366, 768}, frame, true}, {"scrolls sideways though its width fits"}},
      {"too tall for any screen: scrolls, its Close in the content scrolls away", 1400, Foot::CloseInContent,
       {560, 700}, {{0, 0, 1366, 768}, frame, true}, {"\"CLOSE\" is scrolled out of view"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f = makeWindow(c.contentHeight, c.foot, c.shown);
    const auto faults = roomFaultsWithin(f.window.get(), c.room);
    EXPECT_EQ(faults.size(), size_t(c.found.size())) << faultsText(faults).toStdString();
    if (faults.size() != size_t(c.found.size())) continue;
    for (size_t i = 0; i < faults.size(); ++i) {
      EXPECT_EQ(faults[i].rule, QStringLiteral("room"));
      EXPECT_TRUE(faults[i].what.contains(c.found[qsizetype(i)])) << faults[i].what.toStdString();
    }
  }
}

// Offscreen the check has no window system to read: it says nothing, rather than judge a window by
// an 800x600 screen no learner has.
TEST(WindowContractRoom, SaysNothingWithoutAWindowSystem) {
  Fixture f = makeWindow(1400, Foot::CloseInContent, {560, 500});
  EXPECT_TRUE(test::contract::roomFaults(f.window.get()).empty());
}

// A page that hides a button beside the tab widget (as the dialogue reader's own page hid its play
// buttons) moves what lies below the button; with its room kept, nothing moves.  The check turns
// back to the page it found.
TEST(WindowContractRoom, FindsAControlMovedByTurningATabPage) {
  for (bool roomKept : {false, true}) {
    SCOPED_TRACE(roomKept ? "room kept" : "room not kept");
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    tabs->addTab(new QLabel(QStringLiteral("first")), QStringLiteral("A"));
    tabs->addTab(new QLabel(QStringLiteral("own")), QStringLiteral("S"));
    row->addWidget(tabs);
    auto* column = new QVBoxLayout;
    auto* play = new QPushButton(QStringLiteral("Play"), &window);
    if (roomKept) screenfit::keepRoomWhenHidden(play);
    auto* below = new QLabel(QStringLiteral("Deutsch"), &window);
    below->setObjectName(QStringLiteral("LanguageName1"));
    column->addWidget(play);
    column->addWidget(below);
    column->addStretch(1);
    row->addLayout(column);
    QObject::connect(tabs, &QTabWidget::currentChanged, play, [play](int page) { play->setVisible(page == 0); });
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto faults = test::contract::stillFaults(&window);
    EXPECT_EQ(tabs->currentIndex(), 0);
    if (roomKept) {
      EXPECT_TRUE(faults.empty()) << faultsText(faults).toStdString();
    } else {
      ASSERT_EQ(faults.size(), size_t(1)) << faultsText(faults).toStdString();
      EXPECT_TRUE(faults[0].what.contains(QStringLiteral("page \"S\""))) << faults[0].what.toStdString();
      EXPECT_TRUE(faults[0].what.contains(QStringLiteral("LanguageName1"))) << faults[0].what.toStdString();
    }
  }
}

// Choosing a mode, an option or a row moves nothing the choice does not concern: a control that
// comes or goes with the choice may appear or vanish, what stays stands still.  The check chooses
// each option by the learner's means (a click, the keys) and chooses the first again after.
TEST(WindowContractRoom, FindsAControlMovedByAChoice) {
  // The window: a column of the choosing control, what it changes, and "Below" under both.
  struct Parts {
    QRadioButton* first = nullptr;
    QComboBox* modes = nullptr;
    QListWidget* list = nullptr;
  };
  using Build = std::function<void(QWidget* window, QVBoxLayout* column, Parts& parts)>;
  auto radios = [](QWidget* window, QVBoxLayout* column, Parts& parts) {
    parts.first = new QRadioButton(QStringLiteral("A"), window);
    parts.first->setChecked(true);
    auto* second = new QRadioButton(QStringLiteral("M"), window);
    column->addWidget(parts.first);
    column->addWidget(second);
    return second;
  };
  auto below = [](QWidget* window, QVBoxLayout* column) {
    auto* label = new QLabel(QStringLiteral("Below"), window);
    label->setObjectName(QStringLiteral("Below"));
    column->addWidget(label);
  };
  // A hint the first option shows, over "Below".
  auto hintOverBelow = [&](bool roomKept) {
    return Build([=](QWidget* window, QVBoxLayout* column, Parts& parts) {
      QRadioButton* second = radios(window, column, parts);
      auto* hint = new QLabel(QStringLiteral("Type the word"), window);
      if (roomKept) screenfit::keepRoomWhenHidden(hint);
      column->addWidget(hint);
      below(window, column);
      QObject::connect(second, &QRadioButton::toggled, hint, [hint](bool on) { hint->setVisible(!on); });
    });
  };
  // A status line beside "Beside" that shows the chosen row's text, at its text's width or in a
  // room of its own.
  auto statusBeside = [](bool roomKept) {
    return Build([=](QWidget* window, QVBoxLayout* column, Parts& parts) {
      parts.list = new QListWidget(window);
      parts.list->addItems({QStringLiteral("short"), QStringLiteral("a note with a much longer subject line")});
      parts.list->setCurrentRow(0);
      column->addWidget(parts.list);
      auto* row = new QHBoxLayout;
      auto* status = new QLabel(QStringLiteral("short"), window);
      status->setObjectName(QStringLiteral("Status"));
      if (roomKept) status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      auto* beside = new QLabel(QStringLiteral("Beside"), window);
      beside->setObjectName(QStringLiteral("Beside"));
      row->addWidget(status, roomKept ? 1 : 0);
      row->addWidget(beside);
      if (!roomKept) row->addStretch(1);
      column->addLayout(row);
      QObject::connect(parts.list, &QListWidget::currentTextChanged, status, &QLabel::setText);
    });
  };
  struct Case {
    const char* what;
    Build build;
    QString found;  // a part of the one fault's text; none when empty
  } cases[] = {
      {"a hint the mode hides lets the label below it move up", hintOverBelow(false), QStringLiteral("choosing \"M\" moves Below")},
      {"the hint keeps its room while hidden", hintOverBelow(true), QString()},
      {"a part the mode shows at the foot only appears",
       [&](QWidget* window, QVBoxLayout* column, Parts& parts) {
         QRadioButton* second = radios(window, column, parts);
         below(window, column);
         auto* extra = new QLabel(QStringLiteral("Say it aloud"), window);
         extra->hide();
         column->addWidget(extra);
         QObject::connect(second, &QRadioButton::toggled, extra, &QWidget::setVisible);
       },
       QString()},
      {"a mode chosen in a list grows the pane above the label",
       [&](QWidget* window, QVBoxLayout* column, Parts& parts) {
         parts.modes = new QComboBox(window);
         parts.modes->setObjectName(QStringLiteral("Modes"));
         parts.modes->addItems({QStringLiteral("Look"), QStringLiteral("Write")});
         column->addWidget(parts.modes);
         auto* pane = new QWidget(window);
         pane->setObjectName(QStringLiteral("Pane"));
         pane->setFixedHeight(20);
         column->addWidget(pane);
         below(window, column);
         QObject::connect(parts.modes, &QComboBox::activated, pane, [pane](int mode) { pane->setFixedHeight(mode == 0 ? 20 : 60); });
       },
       QStringLiteral("choosing \"Write\" in Modes moves Pane")},
      {"a row's text widens the status line beside a label", statusBeside(false), QStringLiteral("to row 2 moves Status")},
      {"the status line keeps its room whatever the row", statusBeside(true), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    Parts parts;
    c.build(&window, column, parts);
    column->addStretch(1);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto faults = test::contract::choiceFaults(&window);
    if (c.found.isEmpty()) {
      EXPECT_TRUE(faults.empty()) << faultsText(faults).toStdString();
    } else {
      ASSERT_EQ(faults.size(), size_t(1)) << faultsText(faults).toStdString();
      EXPECT_TRUE(faults[0].what.contains(c.found)) << faults[0].what.toStdString();
    }
    // What was chosen before is chosen again.
    if (parts.first) {
      EXPECT_TRUE(parts.first->isChecked());
    }
    if (parts.modes) {
      EXPECT_EQ(parts.modes->currentIndex(), 0);
    }
    if (parts.list) {
      EXPECT_EQ(parts.list->currentRow(), 0);
    }
  }
}

}  // namespace
}  // namespace lexo
