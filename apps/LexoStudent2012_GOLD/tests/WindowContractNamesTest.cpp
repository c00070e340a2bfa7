// What a screen reader is told of a window: the names check on small windows that each show one
// fault, the window layer naming a form's controls from its labels, and the windows a learner
// reached with a reader and found unnamed (the logon, the hub in the frame, the trainer, the
// lesson menu).
#include "DemoTrees.h"
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "common/ProcedureNames.h"
#include "contract/WindowContract.h"
#include "dictionary/Globals.h"
#include "platform/window/Procedures.h"
#include "platform/window/ReaderNames.h"
#include "platform/window/RichTextControl.h"
#include "shell/Pass_Logon.h"
#include "shell/tests/LogonDriver.h"
#include "tools/demo/DemoFlash.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QHBoxLayout>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace lexo;
using namespace lexo::test;
using lexo::dictionary::GLO;

namespace {

// Puts the text of each fault on its own line, without its rule, so that one contains() can search
// them all. With no faults it gives an empty string.
QString listed(const contract::Faults& faults) {
  QStringList lines;
  for (const contract::Fault& f : faults) lines << f.what;
  return lines.join(QLatin1Char('\n'));
}

// A small window of the cases below: a dialog (already a dialog to the reader) holding what the
// case builds in a grid.
struct Fixture {
  const char* name;
  std::function<void(QWidget* window, QGridLayout* grid)> build;
  // Compared with contains(), so it may stop in the middle of a message.
  QString fault;  // a part of the one fault found, or empty for none
};

// Takes ownership of top; without one it makes a dialog. The case is built before the window
// shows, so it can hide a control or set its policies first. Every window gets the caption
// "Fixture", which is why that word turns up below as the name of texts that have no label.
std::unique_ptr<QWidget> shownFixture(const Fixture& c, QWidget* top = nullptr) {
  std::unique_ptr<QWidget> window(top ? top : new QDialog);
  window->setWindowTitle(QStringLiteral("Fixture"));
  auto* grid = new QGridLayout(window.get());
  c.build(window.get(), grid);
  window->show();
  return window;
}

// Leaves the label without a buddy: a case that wants the two linked fetches the label from column
// 0 and links it itself. An empty label still takes its cell, which gives an entry with no text
// beside it to name it.
QLineEdit* entryBeside(QWidget* w, QGridLayout* grid, const QString& label, int row = 0) {
  auto* l = new QLabel(label, w);
  auto* e = new QLineEdit(w);
  grid->addWidget(l, row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

// Runs the check on windows as they were built, without calling nameForReaders first. Being near a
// label is therefore not enough here; the entry needs a buddy or an accessible name.
TEST(WindowContractNames, EachKindOfUnnamedControlIsFound) {
  const std::vector<Fixture> cases = {
      {"an entry its label is the buddy of",
       [](QWidget* w, QGridLayout* g) {
         auto* e = entryBeside(w, g, QStringLiteral("User &ID:"));
         qobject_cast<QLabel*>(g->itemAtPosition(0, 0)->widget())->setBuddy(e);
       }, {}},
      {"an entry beside a label that is not its buddy",
       [](QWidget* w, QGridLayout* g) { entryBeside(w, g, QStringLiteral("Password >>"))->setObjectName("Password"); },
       QStringLiteral("QLineEdit Password has no name")},
      {"an entry named by its own accessible name",
       [](QWidget* w, QGridLayout* g) { entryBeside(w, g, QString())->setAccessibleName(QStringLiteral("Answer 1")); }, {}},
      {"a read-only entry showing a text no label names",
       [](QWidget* w, QGridLayout* g) {
         QLineEdit* e = entryBeside(w, g, QString());
         e->setObjectName("GLO:UnitName");
         // The text is what makes this field count, since neither Tab nor a click can focus it.
         // The empty field with the same focus policy further down is expected to give no fault.
         e->setText(QStringLiteral("Student Trainer"));
         e->setReadOnly(true);
         e->setFocusPolicy(Qt::NoFocus);
       }, QStringLiteral("QLineEdit GLO:UnitName has no name")},
      {"an empty read-only text box a click focuses",
       [](QWidget* w, QGridLayout* g) {
         auto* t = new QTextEdit(w);
         t->setObjectName("DIA:StudentA");
         t->setReadOnly(true);
         // The reverse of the case before: the box is empty, but a click can put the focus in it,
         // so it still needs a name.
         t->setFocusPolicy(Qt::ClickFocus);
         g->addWidget(t, 0, 0);
       }, QStringLiteral("QTextEdit DIA:StudentA has no name")},
      {"a read-only entry showing a text, named by its label",
       [](QWidget* w, QGridLayout* g) {
         QLineEdit* e = entryBeside(w, g, QStringLiteral("In List:"));
         qobject_cast<QLabel*>(g->itemAtPosition(0, 0)->widget())->setBuddy(e);
         e->setText(QStringLiteral("10"));
         e->setReadOnly(true);
       }, {}},
      {"an empty read-only entry no click focuses shows nothing to read",
       [](QWidget* w, QGridLayout* g) {
         QLineEdit* e = entryBeside(w, g, QString());
         e->setReadOnly(true);
         e->setFocusPolicy(Qt::NoFocus);
       }, {}},
      {"a hidden entry is not read out",
       [](QWidget* w, QGridLayout* g) { entryBeside(w, g, QString())->hide(); }, {}},
      {"a combo whose name is only its value",
       [](QWidget* w, QGridLayout* g) {
         auto* c = new QComboBox(w);
         c->setObjectName("Book");
         // The first item becomes the current text. "Demo Book" says what is chosen, not what the
         // box is for, so the check must not accept it as a name.
         c->addItem(QStringLiteral("Demo Book"));
         g->addWidget(c, 0, 0);
       }, QStringLiteral("QComboBox Book has no name")},
      {"a combo named by its label, its drop-down list by nothing",
       [](QWidget* w, QGridLayout* g) {
         auto* l = new QLabel(QStringLiteral("Book"), w);
         auto* c = new QComboBox(w);
         c->setObjectName("BookNo");
         c->addItem(QStringLiteral("Demo Book"));
         // The buddy names the combo but not the list that drops down from it, which is a widget
         // of its own. The one fault expected is therefore the list's.
         l->setBuddy(c);
         g->addWidget(l, 0, 0);
         g->addWidget(c, 0, 1);
       }, QStringLiteral("the drop-down list of QComboBox BookNo has no name")},
      {"a combo and its drop-down list named",
       [](QWidget* w, QGridLayout* g) {
         auto* c = new QComboBox(w);
         c->setAccessibleName(QStringLiteral("Book"));
         // view() makes the list if the combo has none yet, so it can be named before it is ever
         // opened.
         c->view()->setAccessibleName(QStringLiteral("Book"));
         g->addWidget(c, 0, 0);
       }, {}},
      {"an icon-only button whose tool tip is not read",
       [](QWidget* w, QGridLayout* g) {
         auto* b = new QPushButton(w);
         b->setObjectName("SAY1");
         // Qt offers a tool tip to a reader as a description, not as a name. The fault is expected
         // to quote the tip.
         b->setToolTip(QStringLiteral("Read Language to Learn!"));
         g->addWidget(b, 0, 0);
       }, QStringLiteral("QPushButton SAY1 has no name (its tool tip \"Read Language to Learn!\"")},
      {"an icon-only button with a name of its own",
       [](QWidget* w, QGridLayout* g) {
         auto* b = new QPushButton(w);
         b->setToolTip(QStringLiteral("Check the field."));
         b->setAccessibleName(QStringLiteral("Right"));
         g->addWidget(b, 0, 0);
       }, {}},
      {"an icon-only button with neither tip nor name",
       [](QWidget* w, QGridLayout* g) {
         auto* b = new QPushButton(w);
         b->setObjectName("STALKSPEAK1");
         g->addWidget(b, 0, 0);
       }, QStringLiteral("QPushButton STALKSPEAK1 has no name")},
      {"an unnamed table",
       [](QWidget* w, QGridLayout* g) {
         auto* t = new QTableWidget(1, 1, w);
         t->setObjectName("Lessons");
         g->addWidget(t, 0, 0);
       }, QStringLiteral("QTableWidget Lessons has no name")},
      {"a named table reading out a hidden column",
       [](QWidget* w, QGridLayout* g) {
         auto* t = new QTableWidget(1, 2, w);
         t->setObjectName("Lessons");
         t->setAccessibleName(QStringLiteral("Lessons"));
         t->setHorizontalHeaderLabels({QStringLiteral("Lesson"), QStringLiteral("GLO:F_LexoOwn")});
         // Hiding a column leaves its header text in the model. The table has a name of its own,
         // so the hidden header is the one fault left to find.
         t->setColumnHidden(1, true);
         g->addWidget(t, 0, 0);
       }, QStringLiteral("QTableWidget Lessons reads out its hidden columns (GLO:F_LexoOwn)")},
      {"an entry in a part its parent does not list",
       [](QWidget* w, QGridLayout* g) {
         // A widget made a window of its own is left out of its parent's children, with all it holds.
         auto* part = new QWidget(w, Qt::Window);
         auto* e = new QLineEdit(part);
         e->setObjectName("Pass_ID");
         // The entry is named, so that its place outside the tree is the one thing wrong with it.
         e->setAccessibleName(QStringLiteral("User ID"));
         // Showing a window does not show child widgets that are windows themselves, so this part
         // needs its own call. Otherwise the entry would be hidden, and a hidden entry is not
         // checked.
         part->show();
         (void)g;
       }, QStringLiteral("QLineEdit Pass_ID is not in the accessibility tree")},
  };
  for (const Fixture& c : cases) {
    const auto window = shownFixture(c);
    const contract::Faults faults = contract::nameFaults(window.get());
    if (c.fault.isEmpty()) {
      EXPECT_TRUE(faults.empty()) << c.name << ":\n" << listed(faults).toStdString();
    } else {
      // Asserted, because the next lines read faults[0]. A case that shows two faults fails here
      // as well, which keeps each case to the one thing it is about.
      ASSERT_EQ(faults.size(), 1u) << c.name << ":\n" << listed(faults).toStdString();
      EXPECT_TRUE(faults[0].what.contains(c.fault)) << c.name << ": " << faults[0].what.toStdString();
      EXPECT_EQ(faults[0].rule, QStringLiteral("names"));
    }
  }
}

TEST(WindowContractNames, AWindowIsReadByItsCaptionAsAWindow) {
  // With no controls inside, any fault found must be about the window itself.
  const Fixture empty{"", [](QWidget*, QGridLayout*) {}, {}};
  {
    const auto dialog = shownFixture(empty);
    EXPECT_TRUE(contract::nameFaults(dialog.get()).empty()) << listed(contract::nameFaults(dialog.get())).toStdString();
  }
  {
    const auto dialog = shownFixture(empty);
    // In Qt an accessible name set on a widget goes before the window title, so a reader would say
    // this text in place of the caption.
    dialog->setAccessibleName(QStringLiteral("Something else"));
    EXPECT_TRUE(listed(contract::nameFaults(dialog.get())).contains("is named \"Something else\", not by its caption \"Fixture\""));
  }
  {
    const auto dialog = shownFixture(empty);
    // Takes away the caption that shownFixture gave.
    dialog->setWindowTitle(QString());
    EXPECT_TRUE(listed(contract::nameFaults(dialog.get())).contains("has no caption"));
  }
}

// The window layer names what a form leaves unnamed, as the window manager does before a window
// first shows.
TEST(WindowContractNames, TheWindowLayerNamesAFormsControlsFromItsLabels) {
  // Called first, so that the roles are in force before the plain window below is asked for its
  // own.
  window::installReaderRoles();
  {
    // A plain widget as a window: a filler to the reader until the layer gives it a window's role.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("LexoLearn"));
    plain.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&plain);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("LexoLearn"));
  }
  // Here an empty fault means that the layer found a name for every control the check looks at.
  // forms[1] and forms[4] are used again by position after the loop, so a new case belongs at the
  // end of the list.
  const std::vector<Fixture> forms = {
      {"a label left of its entry in a grid",
       [](QWidget* w, QGridLayout* g) {
         entryBeside(w, g, QStringLiteral("User ID:"), 0);
         entryBeside(w, g, QStringLiteral("Password >>"), 1);
       }, {}},
      {"a label of a form layout's row",
       [](QWidget* w, QGridLayout* g) {
         auto* inner = new QWidget(w);
         auto* form = new QFormLayout(inner);
         // Given a string, addRow makes the label and sets its buddy itself. The next row passes a
         // ready label, which Qt does not link, so that link is left to the layer.
         form->addRow(QStringLiteral("&Surname"), new QLineEdit(inner));
         form->addRow(new QLabel(QStringLiteral("Language"), inner), new QComboBox(inner));
         g->addWidget(inner, 0, 0);
       }, {}},
      {"a heading over a list in a column",
       [](QWidget* w, QGridLayout* g) {
         auto* column = new QVBoxLayout;
         // The heading stands above the list, in a layout nested in the grid, so looking to the
         // left in a grid row would not find it.
         column->addWidget(new QLabel(QStringLiteral("Vocabulary in List"), w));
         column->addWidget(new QListWidget(w));
         g->addLayout(column, 0, 0);
       }, {}},
      {"a table in a titled box, a table with nothing around it",
       [](QWidget* w, QGridLayout* g) {
         auto* box = new QGroupBox(QStringLiteral("&Lessons"), w);
         (new QVBoxLayout(box))->addWidget(new QTableWidget(1, 1, box));
         g->addWidget(box, 0, 0);
         // No label or titled box belongs to this second table, yet no fault is expected: the
         // layer has to find it a name from something else.
         g->addWidget(new QTableWidget(1, 1, w), 1, 0);
       }, {}},
      {"an icon-only button with a tool tip",
       [](QWidget* w, QGridLayout* g) {
         auto* b = new QPushButton(w);
         // The same kind of button was a fault in the first test. After nameForReaders its tip has
         // to serve as its name.
         b->setToolTip(QStringLiteral("Peek image"));
         g->addWidget(b, 0, 0);
       }, {}},
      {"a row's label over texts shown for reference names the entry typed into",
       [](QWidget* w, QGridLayout* g) {
         g->addWidget(new QLabel(QStringLiteral("Info"), w), 0, 0);
         // The two read-only fields fill columns 1 and 2, between the label in column 0 and the
         // entry in column 3. The layer has to look past them to reach the label.
         for (int c = 1; c <= 2; ++c) {
           auto* shown = new QLineEdit(QStringLiteral("source"), w);
           shown->setReadOnly(true);
           g->addWidget(shown, 0, c);
         }
         g->addWidget(new QLineEdit(w), 0, 3);
       }, {}},
      {"an entry with no label but its tool tip",
       [](QWidget* w, QGridLayout* g) {
         auto* e = new QLineEdit(w);
         // With no label in the window, the tip is the one text that describes the entry.
         e->setToolTip(QStringLiteral("Word description"));
         g->addWidget(e, 0, 0);
       }, {}},
      {"the rich-text control beside its label",
       [](QWidget* w, QGridLayout* g) {
         g->addWidget(new QLabel(QStringLiteral("Memo"), w), 0, 0);
         g->addWidget(new RichTextControl(w), 0, 1);
       }, {}},
      {"the rich-text control with a name of its own and no label",
       [](QWidget* w, QGridLayout* g) {
         auto* rich = new RichTextControl(w);
         rich->setAccessibleName(QStringLiteral("My Notes"));
         g->addWidget(rich, 0, 0);
       }, {}},
      {"a label whose \"&\" is no mnemonic is left as it is",
       [](QWidget* w, QGridLayout* g) { entryBeside(w, g, QStringLiteral("Q & A")); },
       QStringLiteral("has no name")},
  };
  for (const Fixture& c : forms) {
    // A plain widget is passed in place of the default dialog, so these cases also depend on the
    // window role installed at the top of the test.
    const auto window = shownFixture(c, new QWidget);
    window::nameForReaders(window.get());
    const contract::Faults faults = contract::nameFaults(window.get());
    if (c.fault.isEmpty()) {
      EXPECT_TRUE(faults.empty()) << c.name << ":\n" << listed(faults).toStdString();
    } else {
      EXPECT_TRUE(listed(faults).contains(c.fault)) << c.name << ":\n" << listed(faults).toStdString();
      // A label with a buddy treats "&" as the mark of a shortcut and stops drawing it, so linking
      // "Q & A" would spoil the text on screen. The entry therefore stays unnamed, and no label
      // may have been given a buddy.
      for (QLabel* label : window->findChildren<QLabel*>()) EXPECT_EQ(label->buddy(), nullptr) << c.name;
    }
  }
  // A popup its procedure gives no caption is said by the text it shows.
  {
    QWidget popup;
    // The object name is set so that the test can tell the two apart: the reader must say the
    // label's text and not "Smiley".
    popup.setObjectName(QStringLiteral("Smiley"));
    (new QVBoxLayout(&popup))->addWidget(new QLabel(QStringLiteral("Well &done!"), &popup));
    window::nameForReaders(&popup);
    popup.show();
    // The "&" of "Well &done!" must not be read out.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&popup)->text(QAccessible::Name), QStringLiteral("Well done!"));
    EXPECT_TRUE(contract::nameFaults(&popup).empty()) << listed(contract::nameFaults(&popup)).toStdString();
  }
  // Each control takes its own label's text, without the mnemonic's "&".
  const auto window = shownFixture(forms[1], new QWidget);
  window::nameForReaders(window.get());
  QStringList names;
  // The element type is written out because the two pointers are of different classes. The form
  // holds one entry and one combo, so the first match is the right one.
  for (QWidget* control : std::initializer_list<QWidget*>{window->findChild<QLineEdit*>(), window->findChild<QComboBox*>()}) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    const auto labels = iface->relations(QAccessible::Label);
    // Each relation pairs an interface with its kind, and first.first is the label's interface. A
    // control with no label adds an empty string, so the comparison below fails in place of a read
    // past the end of the list.
    names << (labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name));
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("Surname"), QStringLiteral("Language")}));
  // A combo's drop-down list is read by the combo's name, also a list the combo is given or makes
  // only when the learner first opens it (the hub's book list).
  {
    QWidget form;
    form.setWindowTitle(QStringLiteral("Books"));
    auto* grid = new QGridLayout(&form);
    grid->addWidget(new QLabel(QStringLiteral("&Book"), &form), 0, 0);
    auto* labelled = new QComboBox(&form);
    grid->addWidget(labelled, 0, 1);
    auto* ownName = new QComboBox(&form);
    ownName->setAccessibleName(QStringLiteral("Language"));
    grid->addWidget(ownName, 1, 1);
    window::nameForReaders(&form);
    form.show();
    // The tree replaces whatever list the combo had when the form was named, so a name put on that
    // list once would be lost with it. The new view must still be called "Book", after the combo's
    // label.
    labelled->setView(new QTreeView(labelled));
    EXPECT_TRUE(contract::nameFaults(&form).empty()) << listed(contract::nameFaults(&form)).toStdString();
    EXPECT_EQ(labelled->view()->accessibleName(), QStringLiteral("Book"));
    EXPECT_EQ(ownName->view()->accessibleName(), QStringLiteral("Language"));
  }
  // A tip the window changes later names the button then.
  const auto tipped = shownFixture(forms[4], new QWidget);
  window::nameForReaders(tipped.get());
  auto* button = tipped->findChild<QPushButton*>();
  // The button was named while its tip was "Peek image". A copy of the tip made at that moment
  // would now be out of date.
  button->setToolTip(QStringLiteral("Record / Playback own voice"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QStringLiteral("Record / Playback own voice"));
}

// Makes a text that is shown but cannot be focused; the caller lays it out. The default text
// matters, since the check passes over an empty field of this kind. The object name is what the
// cases look the field up by.
QLineEdit* shownText(QWidget* parent, const char* name, const QString& text = QStringLiteral("Haus")) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

// A read-only text a reader lands on is read by the label before it: the one at its left in its
// line, else the heading over it (over a column of like texts, the column's heading), found where
// they show, in the page or box it stands in; with none, by the box's title or the window's caption.
TEST(WindowContractNames, TheWindowLayerNamesShownTextsByTheLabelBeforeThem) {
  struct Case {
    const char* name;
    std::function<void(QWidget* window, QGridLayout* grid)> build;
    // Lists only the texts whose names are compared. The check at the end of each round still
    // covers the whole window.
    std::vector<std::pair<QString, QString>> names;  // object -> the name a reader says
  };
  const std::vector<Case> cases = {
      {"the words of a column under its heading, laid out apart",
       [](QWidget* w, QGridLayout* g) {
         auto* headings = new QHBoxLayout;
         // The headings are in a line of their own, so no shared grid column ties them to the
         // words and only their places on screen do. The 40 pixels make room above the number
         // buttons, which are 28 wide, so each heading stands roughly over its words.
         headings->addSpacing(40);
         headings->addWidget(new QLabel(QStringLiteral("Deutsch"), w), 1);
         headings->addWidget(new QLabel(QStringLiteral("English"), w), 1);
         g->addLayout(headings, 0, 0);
         auto* rowsBox = new QWidget(w);
         auto* rows = new QVBoxLayout(rowsBox);
         // Only the third row gets names that are looked up. It is the hardest one: the words of
         // rows 1 and 2 stand between it and the heading, and the layer has to look past these
         // like texts.
         for (int row = 1; row <= 3; ++row) {
           auto* line = new QWidget(rowsBox);
           auto* h = new QHBoxLayout(line);
           auto* peek = new QPushButton(QString::number(row), line);
           peek->setFixedWidth(28);
           h->addWidget(peek);
           h->addWidget(shownText(line, row == 3 ? "SHOWQ3" : "learn"), 1);
           h->addWidget(shownText(line, row == 3 ? "SHOWA3" : "home", QStringLiteral("house")), 1);
           rows->addWidget(line);
         }
         g->addWidget(rowsBox, 1, 0);
       }, {{"SHOWQ3", "Deutsch"}, {"SHOWA3", "English"}}},
      {"a text with a label at its left, outside its grid",
       [](QWidget* w, QGridLayout* g) {
         auto* line = new QHBoxLayout;
         line->addWidget(new QLabel(QStringLiteral("Lesson:"), w));
         // The field has a parent and a layout of its own, so it shares no layout with the label,
         // though both show in one line.
         auto* inner = new QWidget(w);
         (new QVBoxLayout(inner))->addWidget(shownText(inner, "Lesson"));
         line->addWidget(inner, 1);
         g->addLayout(line, 0, 0);
       }, {{"Lesson", "Lesson:"}}},
      {"a caption text standing first, with no label before it",
       [](QWidget* w, QGridLayout* g) {
         g->addWidget(shownText(w, "GLO:UnitName", QStringLiteral("Student Trainer")), 0, 0, 1, 2);
         // This label comes below the text and belongs to the entry beside it, so the text must
         // fall back to the window's caption.
         g->addWidget(new QLabel(QStringLiteral("User ID:"), w), 1, 0);
         g->addWidget(new QLineEdit(w), 1, 1);
       }, {{"GLO:UnitName", "Fixture"}}},
      {"a heading with a list between it and the text",
       [](QWidget* w, QGridLayout* g) {
         g->addWidget(new QLabel(QStringLiteral("Lessons"), w), 0, 0);
         // The list takes "Lessons" as its heading. The text under the list must not take it too,
         // and so gets the caption.
         g->addWidget(new QListWidget(w), 1, 0);
         g->addWidget(shownText(w, "VisioComment"), 2, 0);
       }, {{"VisioComment", "Fixture"}}},
      {"a text in a titled box with no label",
       [](QWidget* w, QGridLayout* g) {
         // This label stands right over the box but outside it. The text inside must be read by
         // the title "Check" and not as homework.
         g->addWidget(new QLabel(QStringLiteral("Homework:"), w), 0, 0);
         auto* box = new QGroupBox(QStringLiteral("Check"), w);
         (new QVBoxLayout(box))->addWidget(shownText(box, "COUNTMARKS", QStringLiteral("3")));
         g->addWidget(box, 1, 0);
       }, {{"COUNTMARKS", "Check"}}},
      {"the texts of a page, with the labels above the sheet, also a page turned to later",
       [](QWidget* w, QGridLayout* g) {
         // Standing outside the sheet, this label must not name the texts on its pages, or both
         // student fields would be read by it.
         g->addWidget(new QLabel(QStringLiteral("Zu Hause / At home"), w), 0, 0);
         auto* sheet = new QTabWidget(w);
         sheet->setObjectName("Sheet2");
         auto* first = new QWidget(sheet);
         auto* firstGrid = new QGridLayout(first);
         firstGrid->addWidget(new QLabel(QStringLiteral("Anna"), first), 0, 0);
         firstGrid->addWidget(shownText(first, "DIA:StoryA1"), 0, 1);
         sheet->addTab(first, QStringLiteral("1"));
         // The second page has no label at all, so its two texts are expected to fall back to the
         // window's caption.
         auto* own = new QWidget(sheet);
         auto* ownGrid = new QGridLayout(own);
         ownGrid->addWidget(shownText(own, "DIA:StudentA"), 0, 0);
         ownGrid->addWidget(shownText(own, "DIA:StudentB"), 1, 0);
         sheet->addTab(own, QStringLiteral("S"));
         g->addWidget(sheet, 1, 0);
       }, {{"DIA:StoryA1", "Anna"}, {"DIA:StudentA", "Fixture"}, {"DIA:StudentB", "Fixture"}}},
  };
  for (const Case& c : cases) {
    const auto window = shownFixture({c.name, c.build, {}}, new QWidget);
    window::nameForReaders(window.get());
    // The page is turned after the naming, so the texts on page 2 were still hidden when the layer
    // ran. Their names have to be right all the same, and Anna's text keeps its name although its
    // page is now hidden.
    if (auto* sheet = window->findChild<QTabWidget*>()) sheet->setCurrentIndex(1);
    for (const auto& [object, expected] : c.names) {
      auto* text = window->findChild<QWidget*>(object);
      ASSERT_NE(text, nullptr) << c.name;
      // Compared as standard strings, so that a failure prints readable text.
      EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name).toStdString(), expected.toStdString()) << c.name << ": " << object.toStdString();
    }
    EXPECT_TRUE(contract::nameFaults(window.get()).empty()) << c.name << ":\n" << listed(contract::nameFaults(window.get())).toStdString();
  }
  // A popup with no caption that shows its messages in read-only fields is read by its first
  // message, not by its procedure's name, and so are its fields.
  QWidget popup;
  // The popup has no caption, so this name is what a reader might wrongly be given in place of
  // "Saved".
  popup.setObjectName(QStringLiteral("FlashSaved"));
  auto* lines = new QVBoxLayout(&popup);
  lines->addWidget(shownText(&popup, "Message1", QStringLiteral("Saved")));
  lines->addWidget(shownText(&popup, "Message2", QStringLiteral("3 words")));
  // Called before the popup shows, so the texts must be found in a window that has not been on
  // screen yet.
  window::nameForReaders(&popup);
  popup.show();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&popup)->text(QAccessible::Name).toStdString(), "Saved");
  EXPECT_TRUE(contract::nameFaults(&popup).empty()) << listed(contract::nameFaults(&popup)).toStdString();
}

// The windows a learner with a screen reader found unnamed, each opened as the program opens it.
class ReaderNamesOfWindows : public ::testing::Test {
 protected:
  void TearDown() override {
    // The suites after this one in the same run find the registry as they left it.
    for (const QString& name : added) procedures::undefine(name);
    endLearnerSession();
  }
  void registerEveryProcedure() {
    // Has to run before the registration below. Afterwards the names would already be defined,
    // added would stay empty, and TearDown would leave them in the registry.
    for (const char* name : common::procedure::all)
      if (!procedures::isDefined(QLatin1String(name))) added.push_back(QLatin1String(name));
    student::registerProcedures();
  }
  // The procedure's name only labels the message. A fault is expected against, not asserted, so
  // the caller goes on and still gets to close its windows.
  void expectNamed(const QString& procedure, QWidget* window) {
    const contract::Faults faults = contract::nameFaults(window);
    EXPECT_TRUE(faults.empty()) << procedure.toStdString() << ":\n" << listed(faults).toStdString();
  }
  DataTree tree;
  MessageBoxWatcher boxes;
  Context ctx;
  // Stays empty in a test that does not call registerEveryProcedure, and TearDown then takes
  // nothing out of the registry.
  std::vector<QString> added;
};

TEST_F(ReaderNamesOfWindows, TheLogonWindowAndTheHubInTheFrame) {
  ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::TreeCopied));
  shell::Pass_Logon::endProgram = recordEnd;
  Learner learner;
  // The steps are only stored here. They hold the test's locals by reference, so these must live
  // until the call of "Main" returns.
  learner.steps = {
      [&](QWidget* w) {
        expectNamed(QStringLiteral("Pass_Logon"), w);
        // The unit's name over the entries has no label: it is read as the window's heading.
        auto* unit = w->findChild<QLineEdit*>(QStringLiteral("GLO:UnitName"));
        // Inside a step, a failed assertion leaves that step and not the test, so the user ID
        // below would not be typed.
        ASSERT_TRUE(unit);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(unit)->text(QAccessible::Name).toStdString(), "ZVQ Language Tutor - STUDENT");
        // The heading can be read but is no stop for the keyboard, so Tab does not land on it.
        EXPECT_FALSE(unit->focusPolicy() & Qt::TabFocus);
        // Typed last, after the window has been checked in its first state; the next step relies
        // on the user ID having been taken.
        learner.type(w, "LOC:Pass_ID", "7");
      },
      [&](QWidget* w) {
        // The password shows with its label once the user ID is taken, and is read by that label,
        // not by its tip.
        auto* password = w->findChild<QLineEdit*>(QStringLiteral("LOC:Password"));
        ASSERT_TRUE(password && password->isVisible());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(password)->text(QAccessible::Name).toStdString(), "Password >>");
        expectNamed(QStringLiteral("Pass_Logon with the user ID taken"), w);
        learner.type(w, "LOC:Password", "abc123");
      },
      [&](QWidget* w) { click(w, "OkButton"); },
  };
  bool hubChecked = false;
  // Looks for both windows every 20 ms and sets itself up again until they show. It is a
  // std::function so that the lambda can name itself, and it is held by reference, so it must
  // outlive the call below.
  std::function<void()> watch = [&] {
    QWidget* frame = shownWindow("Main");
    QWidget* hub = shownWindow("SelectionScreen");
    if (!frame || !hub) {
      QTimer::singleShot(20, watch);
      return;
    }
    hubChecked = true;
    expectNamed(QStringLiteral("SelectionScreen"), hub);
    expectNamed(QStringLiteral("Main"), frame);
    // Done after both checks, since closing the frame is what lets the call of "Main" come back.
    frame->close();
  };
  QTimer::singleShot(20, watch);
  procedures::call(ctx, "Main");
  // Without this the test would pass even if the program ended before both windows had been seen
  // together.
  EXPECT_TRUE(hubChecked);
}

TEST_F(ReaderNamesOfWindows, TheTrainerAndTheLessonMenu) {
  ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::BookSelected));
  // Done before any window opens, so that the menu and the trainer can be called by name.
  registerEveryProcedure();
  callAndDrive(ctx, QStringLiteral("MNU_Storybook"), [&](QWidget* menu) { expectNamed(QStringLiteral("MNU_Storybook"), menu); },
               {.closeAfter = true});
  chooseLesson(demo::FlashDemoLesson);
  GLO.LexolistSelect = "A";
  GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile;  // as the lesson menu binds the lesson's phrases
  Drive drive;
  // The trainer is driven only once this field shows a text, so the names are not checked on a
  // window that is still being filled.
  drive.ready = [](QWidget* w) { return !child<QLineEdit>(w, QStringLiteral("LEXOLIST"))->text().isEmpty(); };
  drive.closeWith = QStringLiteral("CLOSE");
  callAndDrive(ctx, QStringLiteral("LexoTutor_Student_New"), [&](QWidget* trainer) {
    expectNamed(QStringLiteral("LexoTutor_Student_New"), trainer);
    // The words shown for reading are read by their column's heading, the language they are in.
    for (const auto& [word, heading] : {std::pair{"SHOWQ3", "LEARNLANGUAGE"}, std::pair{"SHOWA3", "HOMELANGUAGE"}}) {
      // Read from the heading on screen, so the test does not depend on which two languages the
      // demo session uses.
      const QString language = child<QLabel>(trainer, QLatin1String(heading))->text();
      // An empty heading would equal an empty name, and the comparison below would pass while the
      // word had no name at all.
      EXPECT_FALSE(language.isEmpty());
      EXPECT_EQ(QAccessible::queryAccessibleInterface(child<QLineEdit>(trainer, QLatin1String(word)))->text(QAccessible::Name).toStdString(),
                language.toStdString());
    }
    // The answers are made when a mode first shows them, the talk buttons when the sheet first
    // shows: each is named as it is made.
    for (QAbstractButton* mode : trainer->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^DONOW\\d+$")))) {
      click(mode);
      // Checked after each click and not once at the end, because a later mode may hide what this
      // one has just made.
      expectNamed(QStringLiteral("LexoTutor_Student_New in mode ") + mode->objectName(), trainer);
    }
    click(trainer, QStringLiteral("RECORDMYVOICE"));
    // Lets the work queued by the click finish before the sheet's buttons are looked for.
    runQueuedEvents();
    // Proves that the talk buttons have been made. Without them the check below would find nothing
    // unnamed and pass for the wrong reason.
    ASSERT_NE(trainer->findChild<QWidget*>(QStringLiteral("STALKSPEAK10")), nullptr);
    expectNamed(QStringLiteral("LexoTutor_Student_New with the talk sheet"), trainer);
    click(trainer, QStringLiteral("RECORDMYVOICE"));
  }, drive);
}

}  // namespace
