// The words check of the window contract on small windows that each show one way a caption is cut
// (or kept whole): every kind of control it measures, the room its parents leave, hidden and
// icon-only controls it must not judge.
#include "tests/contract/WindowContract.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace lexo {
namespace {

using test::contract::wordFaults;

// One window to build and the captions the check must report for it. The build function gets a
// window that has an empty vertical layout and is not shown yet, so it may size and hide things
// freely before the first show.
struct WordsCase {
  const char* name;
  std::function<void(QWidget* window)> build;
  // Compared by position, so two cut captions stand in the order wordFaults reports them, each
  // spelled as it was set, with its & or ellipsis. An empty list means that no fault at all may
  // come back.
  QStringList cut;  // the texts reported cut, or none
};

// The window must already have its layout. It also owns the model, because setModel leaves
// ownership where it was; the view is returned so that a case can change its column widths.
QTableView* tableWithHeadings(QWidget* window, const QStringList& headings) {
  auto* model = new QStandardItemModel(1, int(headings.size()), window);
  model->setHorizontalHeaderLabels(headings);
  auto* view = new QTableView(window);
  view->setModel(model);
  window->layout()->addWidget(view);
  return view;
}

const QString LongLine = QStringLiteral("Browse the LexoSoundpractise File");

// The widgets are made only when a case's build function runs, so making this list needs no
// window.
std::vector<WordsCase> cases() {
  return {
      {"a button laid out", [](QWidget* w) { w->layout()->addWidget(new QPushButton(QStringLiteral("&Have Mailed"), w)); }, {}},
      {"a button narrower than its caption",
       [](QWidget* w) {
         auto* b = new QPushButton(QStringLiteral("&Have Mailed"), w);
         // A fixed width outranks the size hint, so the layout cannot widen the button to fit its
         // caption.
         b->setFixedWidth(40);
         w->layout()->addWidget(b);
       },
       {QStringLiteral("&Have Mailed")}},
      {"a label laid out", [](QWidget* w) { w->layout()->addWidget(new QLabel(LongLine, w)); }, {}},
      {"a label narrower than its text",
       [](QWidget* w) {
         auto* l = new QLabel(LongLine, w);
         l->setFixedWidth(60);
         w->layout()->addWidget(l);
       },
       {LongLine}},
      {"a label wide enough but cut by its parent",
       [](QWidget* w) {
         auto* holder = new QWidget(w);
         holder->setFixedSize(60, 30);
         auto* l = new QLabel(LongLine, holder);
         // The holder has no layout, so the label keeps the full size it takes here and only the
         // holder's 60 by 30 pixels cut it. Comparing the label's own width with its text would
         // find nothing wrong.
         l->adjustSize();
         w->layout()->addWidget(holder);
       },
       {LongLine}},
      {"a label the program shortened",
       [](QWidget* w) { w->layout()->addWidget(new QLabel(QStringLiteral("Browse the Lexo") + QChar(0x2026), w)); },
       {QStringLiteral("Browse the Lexo") + QChar(0x2026)}},
      {"a wrapped label given its lines",
       [](QWidget* w) {
         auto* l = new QLabel(LongLine + QStringLiteral(" ") + LongLine, w);
         l->setWordWrap(true);
         w->layout()->addWidget(l);
         // Narrow enough to make the text wrap, and high enough for the lines that follow.
         w->resize(140, 300);
       },
       {}},
      {"a wrapped label held to one line",
       [](QWidget* w) {
         auto* l = new QLabel(LongLine + QStringLiteral(" ") + LongLine, w);
         l->setWordWrap(true);
         // The width alone would do for wrapped text; the height of a single line is what cuts it.
         l->setFixedSize(120, l->fontMetrics().height());
         w->layout()->addWidget(l);
       },
       {LongLine + QStringLiteral(" ") + LongLine}},
      {"a hidden cut label",
       [](QWidget* w) {
         auto* l = new QLabel(LongLine, w);
         l->setFixedWidth(30);
         w->layout()->addWidget(l);
         // An explicit hide outlasts the later show of the window, so the label stays unseen
         // although 30 pixels would cut it.
         l->hide();
       },
       {}},
      {"a check box narrower than its caption",
       [](QWidget* w) {
         auto* b = new QCheckBox(QStringLiteral("&Reference"), w);
         b->setFixedWidth(40);
         w->layout()->addWidget(b);
       },
       {QStringLiteral("&Reference")}},
      {"a radio button laid out", [](QWidget* w) { w->layout()->addWidget(new QRadioButton(QStringLiteral("&1) NoKey"), w)); }, {}},
      {"a group box narrower than its title",
       [](QWidget* w) {
         auto* box = new QGroupBox(QStringLiteral("Change Student Detail"), w);
         box->setFixedWidth(50);
         w->layout()->addWidget(box);
       },
       {QStringLiteral("Change Student Detail")}},
      {"a group box laid out",
       [](QWidget* w) {
         auto* box = new QGroupBox(QStringLiteral("Change Student Detail"), w);
         box->setLayout(new QVBoxLayout);
         box->layout()->addWidget(new QLabel(QStringLiteral("x"), box));
         w->layout()->addWidget(box);
       },
       {}},
      {"tabs squeezed by eliding",
       [](QWidget* w) {
         auto* bar = new QTabBar(w);
         bar->setElideMode(Qt::ElideRight);
         // With scroll buttons the bar could keep its tabs wide and scroll them; without them both
         // tabs must share the window's 90 pixels and are elided.
         bar->setUsesScrollButtons(false);
         bar->addTab(QStringLiteral("Sub Theme NO"));
         bar->addTab(QStringLiteral("Transfer Header"));
         w->setFixedWidth(90);
         w->layout()->addWidget(bar);
       },
       {QStringLiteral("Sub Theme NO"), QStringLiteral("Transfer Header")}},
      {"tabs given their room",
       [](QWidget* w) {
         auto* bar = new QTabBar(w);
         bar->addTab(QStringLiteral("Sub Theme NO"));
         bar->addTab(QStringLiteral("Transfer Header"));
         w->layout()->addWidget(bar);
       },
       {}},
      {"a column heading narrower than its text",
       [](QWidget* w) {
         QTableView* view = tableWithHeadings(w, {QStringLiteral("Have Mailed"), QStringLiteral("Language Is")});
         // A list the window layer does not keep whole (its watch, set up by the first window of a
         // run, widens a section narrowed later): the check must still see the cut heading.
         view->horizontalHeader()->ensurePolished();
         // The null receiver drops every connection to this signal, the view's own included. It
         // has to come before the narrowing below, or a connected slot could widen the column
         // again.
         QObject::disconnect(view->horizontalHeader(), &QHeaderView::sectionResized, nullptr, nullptr);
         view->setColumnWidth(0, 30);
       },
       {QStringLiteral("Have Mailed")}},
      {"column headings at their width", [](QWidget* w) {
         QTableView* view = tableWithHeadings(w, {QStringLiteral("Have Mailed"), QStringLiteral("Reference")});
         // The headings count towards the contents here, so each column becomes at least as wide
         // as its heading.
         view->resizeColumnsToContents();
       },
       {}},
      {"a hidden cut column", [](QWidget* w) {
         QTableView* view = tableWithHeadings(w, {QStringLiteral("GLO : Note Number"), QStringLiteral("Reference")});
         view->setColumnWidth(0, 10);
         view->setColumnHidden(0, true);
         view->resizeColumnToContents(1);
       },
       {}},
      {"an icon-only tool button", [](QWidget* w) {
         auto* b = new QToolButton(w);
         b->setText(LongLine);
         b->setIcon(QIcon(QPixmap(16, 16)));
         // The long text stays set on the button but is not drawn, so there is no caption to cut.
         b->setToolButtonStyle(Qt::ToolButtonIconOnly);
         w->layout()->addWidget(b);
       },
       {}},
  };
}

// Each case gets a fresh window, which is built, shown and then measured. A wrong fault is noted
// and the run goes on, while a window never exposed or a wrong number of faults ends the whole
// test, leaving later cases unrun.
TEST(WindowContractWords, FindsEachCutCaptionAndOnlyThose) {
  for (const WordsCase& c : cases()) {
    SCOPED_TRACE(c.name);
    auto window = std::make_unique<QWidget>();
    // Set before the build function runs, since the cases add their widgets through this layout.
    window->setLayout(new QVBoxLayout);
    c.build(window.get());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const test::contract::Faults faults = wordFaults(window.get());
    if (c.cut.isEmpty()) {
      for (const auto& f : faults) ADD_FAILURE() << f.what.toStdString();
      continue;
    }
    // The loop below indexes both lists with one counter, so their sizes must agree before it
    // starts.
    ASSERT_EQ(faults.size(), size_t(c.cut.size()));
    for (size_t i = 0; i < faults.size(); ++i) {
      EXPECT_EQ(faults[i].rule, QStringLiteral("words"));
      // The quotes are part of the match, so a fault that names only a piece of the caption, or a
      // longer text around it, does not pass.
      EXPECT_TRUE(faults[i].what.contains(QLatin1Char('"') + c.cut[qsizetype(i)] + QLatin1Char('"'))) << faults[i].what.toStdString();
    }
  }
}

}  // namespace
}  // namespace lexo
