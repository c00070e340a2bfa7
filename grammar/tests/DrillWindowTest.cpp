// The structure drills on the demo's drill file: a line typed and checked in the window, the
// selected drill read from its own row (two references alike in their first 20 characters), a
// cleared line leaving the others, and the tabs by the reader mode.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "contract/WindowContract.h"
#include "dictionary/Dictionary.h"
#include "platform/window/RichTextControl.h"
#include "grammar/DrillRules.h"
#include "grammar/GrammarProcedures.h"
#include "grammar/StrukturUbungenStudent.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

class DrillWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::BookSelected));
    grammar::registerGrammarProcedures();
    GLO.F_StrukturUbung = strukturUbungFileName(QStringLiteral(":\\ZVQ_Main\\LexoMain\\GStru1.tps"));
    GLO.HeadNumber = 2;  // the demo's verb topic, which the drills belong to
    GLO.ReaderMode = 1;
  }
  void TearDown() override { endLearnerSession(); }

  static QTableView* list(QWidget* w) { return w->findChild<QTableView*>(); }
  static void typeLine(QWidget* w, char line, const QStringList& words) {
    for (int k = 0; k < words.size(); ++k) typeInto(w, QStringLiteral("%1%2").arg(QLatin1Char(line)).arg(k + 1), words[k]);
  }
  static QString result(QWidget* w, int line) { return child<QLabel>(w, QStringLiteral("SHOWLINE%1").arg(line))->text(); }

  DataTree tree;
  Context ctx;
};

TEST_F(DrillWindow, LinesCheckedOnTheSelectedDrillsOwnRecord) {
  callAndDrive(ctx, QStringLiteral("StrukturUbungenStudent"), [&](QWidget* w) {
    QTableView* drills = list(w);
    ASSERT_EQ(drills->model()->rowCount(), 2);
    // Both references show alike, cut to 20 characters.
    EXPECT_EQ(drills->model()->index(0, 3).data().toString(), drills->model()->index(1, 3).data().toString());
    clickRow(drills, 0);
    EXPECT_TRUE(child<QGroupBox>(w, QStringLiteral("SHEET4"))->isVisible());  // drill A has three lines
    EXPECT_FALSE(child<QGroupBox>(w, QStringLiteral("SHEET5"))->isVisible());
    typeLine(w, 'A', {"Anna", "kauft", "das Brot", "heute"});
    click(w, QStringLiteral("BCHECK1"));
    EXPECT_EQ(result(w, 1), QStringLiteral("Anna kauft das Brot heute."));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("CHECKER1"))->toolTip(), QStringLiteral("Right"));
    // Line 3 asks a question: the capital retry, and a full stop where "?" is expected.
    typeLine(w, 'C', {"Kaufst", "du", "heute", "das Brot"});
    click(w, QStringLiteral("BCHECK3"));
    EXPECT_EQ(result(w, 3), QStringLiteral("Kaufst du heute das Brot. .!?X"));
    click(child<QRadioButton>(w, QStringLiteral("SATZENDE3_3")));
    click(w, QStringLiteral("BCHECK3"));
    EXPECT_EQ(result(w, 3), QStringLiteral("Kaufst du heute das Brot?"));
    // Clearing line 3 leaves line 1 and line 3's ending.
    click(w, QStringLiteral("BCLEAR3"));
    EXPECT_TRUE(result(w, 3).isEmpty());
    EXPECT_TRUE(child<QLineEdit>(w, QStringLiteral("C1"))->text().isEmpty());
    EXPECT_EQ(result(w, 1), QStringLiteral("Anna kauft das Brot heute."));
    EXPECT_TRUE(child<QRadioButton>(w, QStringLiteral("SATZENDE3_3"))->isChecked());

    // The second drill is its own record: two lines, and a new drill clears every line.
    clickRow(drills, 1);
    EXPECT_FALSE(child<QGroupBox>(w, QStringLiteral("SHEET4"))->isVisible());
    EXPECT_TRUE(result(w, 1).isEmpty());
    EXPECT_EQ(GLO.Message1.str(), QStringLiteral("Strukturübungen"));
    // The instruction in the learn language, and with the box off in the home language.
    EXPECT_EQ(child<RichTextControl>(w, QStringLiteral("LOC:INSTRUCTIONA"))->plainText(),
              QStringLiteral("Setze die Wörter zu Sätzen zusammen."));
    click(child<QCheckBox>(w, QStringLiteral("LOC:SHOW")));
    EXPECT_FALSE(child<RichTextControl>(w, QStringLiteral("LOC:INSTRUCTIONA"))->isVisible());
    EXPECT_EQ(child<RichTextControl>(w, QStringLiteral("LOC:INSTRUCTIONB"))->plainText(),
              QStringLiteral("Put the words together into sentences."));
    EXPECT_TRUE(child<RichTextControl>(w, QStringLiteral("LOC:INSTRUCTIONB"))->isVisible());
  }, {.closeAfter = true});
}

TEST_F(DrillWindow, ALongResultLineLeavesTheWindowsWidth) {
  callAndDrive(ctx, QStringLiteral("StrukturUbungenStudent"), [&](QWidget* w) {
    clickRow(list(w), 0);
    typeLine(w, 'A', {"Anna", "kauft", "das Brot", "heute"});
    click(w, QStringLiteral("BCHECK1"));
    QApplication::processEvents();
    const int width = w->width();
    const int least = w->minimumSizeHint().width();
    // The longest line a drill of long words can give, as the window shows it.
    auto* line = child<QLabel>(w, QStringLiteral("SHOWLINE1"));
    line->setText(QStringLiteral("Donaudampfschifffahrt ").repeated(5).left(grammar::DrillResultWidth));
    QApplication::processEvents();
    EXPECT_EQ(w->width(), width);
    EXPECT_EQ(w->minimumSizeHint().width(), least);
    EXPECT_LE(line->width(), w->width());
  }, {.closeAfter = true});
}

// A drill of long words shows them in the columns' own room: the list beside them keeps its
// width and the columns their places.
TEST_F(DrillWindow, LongWordsLeaveTheListAndTheColumnsWhereTheyAre) {
  callAndDrive(ctx, QStringLiteral("StrukturUbungenStudent"), [&](QWidget* w) {
    clickRow(list(w), 0);
    QApplication::processEvents();
    const auto places = [&] {
      QStringList out;
      for (QWidget* part : {static_cast<QWidget*>(list(w)), child<QWidget>(w, QStringLiteral("Columns")),
                            child<QWidget>(w, QStringLiteral("STR:FIELDC1"))})
        out << QStringLiteral("%1 %2,%3 %4x%5")
                   .arg(part->objectName())
                   .arg(part->mapTo(w, QPoint(0, 0)).x())
                   .arg(part->mapTo(w, QPoint(0, 0)).y())
                   .arg(part->width())
                   .arg(part->height());
      return out.join(QLatin1Char('\n')).toStdString();
    };
    const std::string shown = places();
    // The longest words a drill holds, as the window shows them.
    for (QLabel* cell : w->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^STR:FIELD[A-E][1-8]$"))))
      cell->setText(QStringLiteral("WOHNUNGSWIRTSCHAFTEN"));
    QApplication::processEvents();
    EXPECT_EQ(places(), shown);
    // And each is shown whole, in the room a 1366x768 screen gives the window.
    w->resize(1366 - 8, w->height());
    QApplication::processEvents();
    w->repaint();
    for (const auto& fault : test::contract::wordFaults(w)) ADD_FAILURE() << fault.what.toStdString();
  }, {.closeAfter = true});
}

// The tabs, the order and the highlight are set before the list is read.  A list the reader mode
// leaves empty shows no drill's instruction, nor lines.
TEST_F(DrillWindow, ReaderModeShowsOnlyTheLessonsDrills) {
  struct Case {
    int readerMode;
    int lesson;
    std::vector<bool> tabs;
    int rows;
    int currentTab;
  } cases[] = {
      {1, 2, {true, true, false}, 2, 0},
      {2, 2, {false, false, true}, 2, 2},
      {2, 7, {false, false, true}, 0, 2},
      {3, 7, {true, true, true}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.readerMode << " " << c.lesson);
    GLO.ReaderMode = std::uint8_t(c.readerMode);
    GLO.HeadNumber = std::int16_t(c.lesson);
    callAndDrive(ctx, QStringLiteral("StrukturUbungenStudent"), [&](QWidget* w) {
      QTabBar* tabs = w->findChild<QTabBar*>();
      ASSERT_NE(tabs, nullptr);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs->isTabVisible(i), c.tabs[size_t(i)]) << i;
      EXPECT_EQ(tabs->currentIndex(), c.currentTab);
      EXPECT_EQ(list(w)->model()->rowCount(), c.rows);
      const bool drill = c.rows > 0;
      EXPECT_EQ(list(w)->currentIndex().row(), drill ? 0 : -1);
      const auto* sheet = w->findChild<QGroupBox*>(QStringLiteral("SHEET2"));  // made with the first drill
      EXPECT_EQ(sheet && sheet->isVisible(), drill);
      EXPECT_EQ(child<RichTextControl>(w, QStringLiteral("LOC:INSTRUCTIONA"))->plainText(),
                drill ? QStringLiteral("Setze die Wörter zu Sätzen zusammen.") : QString());
      // The home language's pane, turned to after the opening, shows the same drill's instruction.
      click(child<QCheckBox>(w, QStringLiteral("LOC:SHOW")));
      EXPECT_EQ(child<RichTextControl>(w, QStringLiteral("LOC:INSTRUCTIONB"))->plainText(),
                drill ? QStringLiteral("Put the words together into sentences.") : QString());
    }, {.closeAfter = true});
  }
}

// The four lines are made when a drill first shows them; the window keeps their room till then,
// so it opens at the size, and with everything it shows at the places, it had with them made.
TEST_F(DrillWindow, LinesMadeLateLeaveTheWindowAsItWas) {
  // Where each shown control stands in the window, by its place among the window's controls.
  const auto shownPlaces = [](QWidget* w) {
    std::vector<std::pair<QString, QRect>> places;
    for (QWidget* c : w->findChildren<QWidget*>())
      if (c->isVisible())
        places.emplace_back(QLatin1String(c->metaObject()->className()) + u' ' + c->objectName(),
                            QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
    return places;
  };
  GLO.ReaderMode = 2;
  GLO.HeadNumber = 7;  // a lesson without drills: the list opens empty
  callAndDrive(ctx, QStringLiteral("StrukturUbungenStudent"), [&](QWidget* w) {
    QApplication::processEvents();
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("SHEET2")), nullptr);
    const QSize size = w->size(), least = w->minimumSize();
    const auto before = shownPlaces(w);

    // The learner turns to the sort order that lists every drill: the first one shows.
    QTabBar* tabs = w->findChild<QTabBar*>();
    tabs->setTabVisible(0, true);
    clickTab(tabs, 0);
    QApplication::processEvents();
    ASSERT_EQ(list(w)->currentIndex().row(), 0);
    auto* sheet = child<QGroupBox>(w, QStringLiteral("SHEET2"));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(w->size(), size);
    // Made in the Tab order where they stood: the first line's first entry comes before the switch.
    QWidget* after = child<QLineEdit>(w, QStringLiteral("D6"));
    while (after->focusPolicy() == Qt::NoFocus || child<QGroupBox>(w, QStringLiteral("SHEET5"))->isAncestorOf(after))
      after = after->nextInFocusChain();
    EXPECT_EQ(after, child<QCheckBox>(w, QStringLiteral("LOC:SHOW")));

    // The room kept for them is what the four made ask for together.
    QLayout* linesBox = nullptr;
    for (QLayout* l : w->findChildren<QLayout*>())
      if (l->indexOf(sheet) >= 0) linesBox = l;
    ASSERT_NE(linesBox, nullptr);
    for (int n = 2; n <= 5; ++n) child<QGroupBox>(w, QStringLiteral("SHEET%1").arg(n))->show();
    linesBox->invalidate();
    EXPECT_EQ(linesBox->minimumSize(),
              grammar::drillLinesRoom(w, !child<QPushButton>(w, QStringLiteral("BCHECK1"))->icon().isNull(),
                                      !child<QPushButton>(w, QStringLiteral("BCLEAR1"))->icon().isNull()));

    // Back to the lesson's empty list: the window as it opened, lines made and hidden.
    clickTab(tabs, 2);
    QApplication::processEvents();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(w->size(), size);
    EXPECT_EQ(w->minimumSize(), least);
    EXPECT_EQ(shownPlaces(w), before);
  }, {.closeAfter = true});
}

}  // namespace
