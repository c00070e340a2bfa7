// The grammar menu on the demo tree, driven as the Tutor door calls it: the word types filtering
// the topics, the filter box, the exercise list and its link box, the shared language-tab toggle,
// "Do Lesson" by exercise kind (and with nothing highlighted), the own note through its form, and
// the topic report to PDF.
#include "LearnerSession.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Dictionary.h"
#include "grammar/GrammarProcedures.h"
#include "grammar/MNU_Grammar.h"
#include "grammar/PrintGrammar.h"
#include "grammar/UpdateMyNotes.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::test;

namespace {

class GrammarMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(beginLearnerSession(tree, ctx, SessionStage::BookSelected));
    grammar::registerGrammarProcedures();
    // What the Tutor door sets (learning Deutsch).
    GLO.F_Lexo_WordType1 = wordType1FileName(GLO.LanguageLearn.str());
    GLO.F_ExerciseMasterHeader = grammarExerciseFileName(GLO.LanguageLearn.str());
    GLO.WT_Filter = "ZZZ";
  }
  void TearDown() override { endLearnerSession(); }

  static QTableView* view(QWidget* w, const char* name) { return child<QTableView>(w, QLatin1String(name)); }
  static QString cell(QTableView* v, int row, int column) { return v->model()->index(row, column).data().toString(); }
  static int rowOf(QTableView* v, const QString& text, int column = 0) {
    for (int r = 0; r < v->model()->rowCount(); ++r)
      if (cell(v, r, column) == text) return r;
    return -1;
  }

  DataTree tree;
  Context ctx;
};

TEST_F(GrammarMenu, WordTypesTopicsAndExercisesFollowEachOther) {
  callAndDrive(ctx, QStringLiteral("MNU_Grammar"), [](QWidget* w) {
    QTableView* types = view(w, "LIST:2");
    QTableView* topics = view(w, "BROWSE:1");
    QTableView* exercises = view(w, "LIST");
    ASSERT_GT(types->model()->rowCount(), 0);
    // The first word type is current: the filter follows it, away from the door's "ZZZ".
    EXPECT_EQ(GLO.WT_Filter.str(), cell(types, 0, 0));

    const int noun = rowOf(types, QStringLiteral("NOU"));
    ASSERT_GE(noun, 0);
    clickRow(types, noun);
    EXPECT_EQ(GLO.WT_Filter.str(), QStringLiteral("NOU"));
    ASSERT_EQ(topics->model()->rowCount(), 1);
    EXPECT_EQ(cell(topics, 0, 0), QStringLiteral("N01"));
    EXPECT_EQ(GLO.WT_More.str(), QStringLiteral("N01"));
    EXPECT_EQ(GLO.HeadNumber, 1);
    EXPECT_EQ(child<QLabel>(w, "SHOWSELECTED")->text(), QStringLiteral("Nomen"));
    EXPECT_TRUE(child<QLabel>(w, "VOW1:WORDDETAIL")->text().contains(QStringLiteral("Artikel")));
    EXPECT_TRUE(child<RichTextControl>(w, "VOW1:GRAMMAR")->plainText().contains(QStringLiteral("Geschlecht")));

    // The active exercises of the topic: the hybrid one and the notes, not the inactive one.
    QStringList numbers;
    for (int r = 0; r < exercises->model()->rowCount(); ++r) numbers << cell(exercises, r, 0);
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
    EXPECT_EQ(GLO.ExerciseNumber, 101);
    // With the link box every active exercise shows, whatever its topic.
    click(child<QCheckBox>(w, "LOC:EXERFILTER"));
    EXPECT_EQ(exercises->model()->rowCount(), 4);
    click(child<QCheckBox>(w, "LOC:EXERFILTER"));
    EXPECT_EQ(exercises->model()->rowCount(), 2);

    // The filter off: every topic, "All Lessons", the two large filter displays hidden; on again
    // brings them back at once.
    click(child<QCheckBox>(w, "GLO:FilterOn"));
    EXPECT_EQ(GLO.FilterOn, 0);
    EXPECT_EQ(topics->model()->rowCount(), 4);
    EXPECT_EQ(child<QLabel>(w, "SHOWSELECTED")->text(), QStringLiteral("All Lessons"));
    EXPECT_FALSE(child<QLabel>(w, "GLO:WT_Filter")->isVisible());
    EXPECT_FALSE(child<QLabel>(w, "GLO:WT_Filter:2")->isVisible());
    click(child<QCheckBox>(w, "GLO:FilterOn"));
    EXPECT_EQ(topics->model()->rowCount(), 1);
    EXPECT_EQ(child<QLabel>(w, "SHOWSELECTED")->text(), QStringLiteral("Nomen"));
    EXPECT_TRUE(child<QLabel>(w, "GLO:WT_Filter")->isVisible());

    // The language buttons share one toggle: language 2, then language 3 shows "General".
    auto* sheet = child<QTabWidget>(w, "SHEET");
    click(w, QStringLiteral("BX2"));
    EXPECT_EQ(sheet->currentIndex(), 2);
    click(w, QStringLiteral("BX2:2"));
    EXPECT_EQ(sheet->currentIndex(), 0);

    // A language's tab shows the topic's note in that language, also for each topic chosen while
    // the tab is up (the tab takes its note when it shows).
    const auto tabNote = [w](int n) { return child<RichTextControl>(w, QStringLiteral("NOTESTAB%1").arg(n))->storedText(); };
    const auto smallNote = [w](int n) { return child<RichTextControl>(w, QStringLiteral("VOW1:NOTES%1").arg(n))->storedText(); };
    test::clickTab(sheet, 3);
    ASSERT_EQ(sheet->currentIndex(), 3);
    EXPECT_EQ(tabNote(3), smallNote(3));
    click(child<QCheckBox>(w, "GLO:FilterOn"));
    bool someNote = false;
    for (int r = 0; r < topics->model()->rowCount(); ++r) {
      clickRow(topics, r);
      EXPECT_EQ(tabNote(3), smallNote(3)) << r;
      someNote = someNote || !smallNote(3).isEmpty();
    }
    EXPECT_TRUE(someNote) << "no topic with a note in language 3 to show";
    test::clickTab(sheet, 0);
  }, {.closeAfter = true});
}

// What the menu shows at its first paint: the word types are listed and the first one is taken
// already, so the window is not painted empty and then again filled.
TEST_F(GrammarMenu, TheFirstPaintIsOfTheFilledMenu) {
  struct FirstPaint : QObject {
    bool seen = false;
    int wordTypes = -1;
    QString firstType, filterShown;
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (seen || event->type() != QEvent::Paint || !widget || widget->window()->objectName() != QLatin1String("MNU_Grammar"))
        return false;
      QWidget* w = widget->window();
      seen = true;
      wordTypes = view(w, "LIST:2")->model()->rowCount();
      if (wordTypes > 0) firstType = cell(view(w, "LIST:2"), 0, 0);
      filterShown = child<QLabel>(w, "GLO:WT_Filter")->text();
      return false;
    }
  } first;
  qApp->installEventFilter(&first);
  callAndDrive(ctx, QStringLiteral("MNU_Grammar"), [](QWidget*) {}, {.closeAfter = true});
  qApp->removeEventFilter(&first);
  ASSERT_TRUE(first.seen);
  EXPECT_GT(first.wordTypes, 0);
  EXPECT_FALSE(first.firstType.isEmpty());
  EXPECT_EQ(first.filterShown, first.firstType);
}

TEST_F(GrammarMenu, LaunchByTypeAndLessonType) {
  GLO.MovieRunner = "/usr/bin/player";
  GLO.ProgramRunner = "/usr/bin/slides";
  using grammar::LessonLaunch;
  struct Case {
    const char* type;
    int lessonType;
    LessonLaunch::Kind kind;
    const char* procedure;
    const char* file;
    const char* program;
  } cases[] = {
      {"H", 0, LessonLaunch::Hybrid, "Hybrido_Stu", "C:\\ZVQ_Main\\LexoMain\\H.tps", ""},
      {"H", 7, LessonLaunch::Hybrid, "Hybrido_Stu", "C:\\ZVQ_Main\\LexoMain\\H.tps", ""},
      {"P", 3, LessonLaunch::Drill, "StrukturUbungenStudent", "C:\\ZVQ_Main\\LexoMain\\S.tps", ""},
      {"P", 5, LessonLaunch::Movie, "", "C:\\ZVQ_Main\\LexoData\\V.mp4", "/usr/bin/player"},
      {"P", 6, LessonLaunch::Slides, "", ":\\ZVQ_Main\\LexoData\\P.odp", "/usr/bin/slides"},
      {"P", 7, LessonLaunch::Notes, "LessonThemeNotes", "C:\\ZVQ_Main\\LexoBook\\T1N1.NOT", ""},
      {"P", 1, LessonLaunch::Nothing, "", "", ""},
      {"P", 2, LessonLaunch::Nothing, "", "", ""},
      {"P", 4, LessonLaunch::Nothing, "", "", ""},
      {"X", 3, LessonLaunch::Nothing, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << c.lessonType);
    const LessonLaunch l = grammar::lessonLaunchOf(
        QLatin1String(c.type), c.lessonType, QStringLiteral(":\\ZVQ_Main\\LexoMain\\H.tps"),
        QStringLiteral(":\\ZVQ_Main\\LexoMain\\S.tps"), QStringLiteral(":\\ZVQ_Main\\LexoData\\V.mp4"),
        QStringLiteral(":\\ZVQ_Main\\LexoData\\P.odp"), QStringLiteral(":\\ZVQ_Main\\LexoBook\\T1N1.NOT"));
    EXPECT_EQ(l.kind, c.kind);
    EXPECT_EQ(l.procedure, QLatin1String(c.procedure));
    EXPECT_EQ(l.file, QLatin1String(c.file));
    EXPECT_EQ(l.program, QLatin1String(c.program));
  }
}

TEST_F(GrammarMenu, DoLessonByKindAndNothingWithoutAnExercise) {
  QString hybridFile, teacherNotes, phraseFile;
  int hybridNumber = 0;
  ScopedStandIn hybrid(QStringLiteral("Hybrido_Stu"), [&](Context&) {
    hybridFile = GLO.F_Hybrid.str();
    hybridNumber = GLO.ExerciseNumber;
  });
  ScopedStandIn notes(QStringLiteral("LessonThemeNotes"), [&](Context&) {
    teacherNotes = GLO.F_TeacherNotes.str();
    phraseFile = GLO.F_LEXOUNLIMITED.str();
  });
  callAndDrive(ctx, QStringLiteral("MNU_Grammar"), [&](QWidget* w) {
    QTableView* types = view(w, "LIST:2");
    QTableView* exercises = view(w, "LIST");
    clickRow(types, rowOf(types, QStringLiteral("NOU")));
    clickRow(exercises, 0);
    click(w, QStringLiteral("BPREVIEW"));
    EXPECT_EQ(hybrid.runs(), 1);
    EXPECT_EQ(hybridNumber, 101);
    EXPECT_EQ(hybridFile, QStringLiteral("C:\\ZVQ_Main\\LexoMain\\GHyb1.tps"));
    clickRow(exercises, 1);
    click(w, QStringLiteral("BPREVIEW"));
    EXPECT_EQ(notes.runs(), 1);
    EXPECT_EQ(teacherNotes, QStringLiteral("C:\\ZVQ_Main\\LexoBook\\T1N1.NOT"));
    EXPECT_EQ(phraseFile, QStringLiteral("C:\\ZVQ_Main\\LexoMain\\GPHRA103.tps"));

    // A word type without topics leaves no exercise: "Do Lesson" does nothing, whatever the
    // exercise buffer still holds.
    clickRow(types, rowOf(types, QStringLiteral("ZZZ")));
    ASSERT_EQ(exercises->model()->rowCount(), 0);
    click(w, QStringLiteral("BPREVIEW"));
    EXPECT_EQ(hybrid.runs(), 1);
    EXPECT_EQ(notes.runs(), 1);
  }, {.closeAfter = true});
}

// "Do Lesson" on the demo's film on verbs, which is not installed: the learner is told the film's
// name and no player runs; the highlight stays on the film, so the next press is the film again
// and not the exercise above it.
TEST_F(GrammarMenu, DoLessonOnAMissingFilmNamesItAndKeepsTheHighlight) {
  MessageBoxWatcher boxes;
  const QString player = tree.path("player.sh");
  {
    QFile script(player);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho ran >> \"$(dirname \"$0\")/player.out\"\n");
  }
  QFile::setPermissions(player, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  GLO.MovieRunner = player;
  int filmRow = -1;
  std::vector<int> rowsAfter;
  callAndDrive(ctx, QStringLiteral("MNU_Grammar"), [&](QWidget* w) {
    QTableView* types = view(w, "LIST:2");
    QTableView* exercises = view(w, "LIST");
    clickRow(types, rowOf(types, QStringLiteral("VER")));
    filmRow = rowOf(exercises, QStringLiteral("104"));
    ASSERT_GT(filmRow, 0) << "the film is not the first exercise";
    clickRow(exercises, filmRow);
    auto* doLesson = child<QPushButton>(w, QStringLiteral("BPREVIEW"));
    for (int press = 0; press < 2; ++press) {
      doLesson->setFocus();
      QTest::keyClick(doLesson, Qt::Key_Space);
      rowsAfter.push_back(exercises->currentIndex().row());
    }
    EXPECT_EQ(GLO.ExerciseNumber, 104);
  }, {.closeAfter = true});
  EXPECT_EQ(rowsAfter, (std::vector<int>{filmRow, filmRow})) << "the highlight stays on the film";
  EXPECT_FALSE(QFile::exists(tree.path("player.out"))) << "no player was called for a missing file";
  const auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  // Named as it is on this machine; the player is no business of the learner's.
  for (const ShownMessage& m : shown) {
    EXPECT_TRUE(m.text.contains(QStringLiteral("/ZVQ_Main/LexoData/Verbs.mp4"))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(tree.root())) << m.text.toStdString();
    EXPECT_FALSE(m.text.contains(player)) << m.text.toStdString();
  }
}

TEST_F(GrammarMenu, OwnNoteWrittenThroughItsFormAndShownAfterwards) {
  callAndDrive(ctx, QStringLiteral("MNU_Grammar"), [&](QWidget* w) {
    QTableView* types = view(w, "LIST:2");
    clickRow(types, rowOf(types, QStringLiteral("VER")));
    whenShown(QStringLiteral("UpdateMyNotes"), [](QWidget* form) {
      EXPECT_EQ(form->windowTitle(), QStringLiteral("Changing Word Type"));
      auto* note = child<RichTextControl>(form, "VOW1:NOTESOWN");
      typeInto(note->editor(), QStringLiteral("Verb second!"));
      click(form, QStringLiteral("OK"));
    });
    click(w, QStringLiteral("CHANGE:3"));
    EXPECT_EQ(child<RichTextControl>(w, "VOW1:NOTESOWN")->plainText(), QStringLiteral("Verb second!"));
  }, {.closeAfter = true});
  // Stored in the topic file.
  auto& d = dict(ctx);
  d.Relate.Lexo_WordType1.Open();
  d.VOW1.Reference = "V01";
  d.VOW1.WordType = "VER";
  ASSERT_EQ(d.Access.Lexo_WordType1.fetch(d.VOW1.RefKey), tables::Status::Ok);
  EXPECT_TRUE(d.VOW1.NotesOwn.str().contains(QStringLiteral("Verb second!")));
  d.Relate.Lexo_WordType1.Close();
}

TEST_F(GrammarMenu, UpdateMyNotesRefusesInsertAndDelete) {
  MessageBoxWatcher boxes;
  for (const int request : {InsertRecord, DeleteRecord}) {
    ctx.GlobalRequest = request;
    EXPECT_EQ(procedures::call(ctx, QStringLiteral("UpdateMyNotes")), RequestCancelled);
  }
  EXPECT_TRUE(boxes.sawId(23));
  EXPECT_TRUE(boxes.sawId(14));
}

TEST_F(GrammarMenu, NoteTooLongForItsFieldIsNotCut) {
  auto& d = dict(ctx);
  d.Relate.Lexo_WordType1.Open();
  d.VOW1.Reference = "V01";
  d.VOW1.WordType = "VER";
  ASSERT_EQ(d.Access.Lexo_WordType1.fetch(d.VOW1.RefKey), tables::Status::Ok);
  MessageBoxWatcher boxes;
  ctx.GlobalRequest = ChangeRecord;
  const int answer = callAndDrive(ctx, QStringLiteral("UpdateMyNotes"), [&](QWidget* form) {
    typeInto(child<RichTextControl>(form, "VOW1:NOTESOWN")->editor(), QString(1001, QLatin1Char('x')));
    click(form, QStringLiteral("OK"));
    EXPECT_TRUE(boxes.sawId(grammar::UpdateMyNotes::TooLongMessage));
    EXPECT_TRUE(form->isVisible());
    click(form, QStringLiteral("Cancel"));
  });
  EXPECT_EQ(answer, RequestCancelled);
  ASSERT_EQ(d.Access.Lexo_WordType1.fetch(d.VOW1.RefKey), tables::Status::Ok);
  EXPECT_TRUE(d.VOW1.NotesOwn.str().isEmpty());
  d.Relate.Lexo_WordType1.Close();
}

// Prints the topic in the buffer to pdf (empty: cancels the output choice).
int printTopic(Context& ctx, const QString& pdf) {
  bool chosen = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (chosen) return;
    QWidget* dialog = shownWindow(QStringLiteral("ReportTarget"));
    if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
    chosen = true;
    if (pdf.isEmpty()) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
      return;
    }
    auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPdf"));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
    name->clear();
    QTest::keyClicks(name, pdf);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
  });
  poll.start();
  return procedures::call(ctx, QLatin1String(grammar::PrintGrammar::Procedure));
}

TEST_F(GrammarMenu, TopicsOfOneTitlePrintTogether) {
  auto& d = dict(ctx);
  d.Relate.Lexo_WordType1.Open();
  d.VOW1.Reference = "W02";
  d.VOW1.WordType = "ADJ";
  ASSERT_EQ(d.Access.Lexo_WordType1.fetch(d.VOW1.RefKey), tables::Status::Ok);
  const QString pdf = tree.path(QStringLiteral("grammar.pdf"));
  ASSERT_EQ(printTopic(ctx, pdf), RequestCompleted);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Grammar")));
  EXPECT_TRUE(text.contains(QStringLiteral("Die Satzstellung")));
  // Both topics of the title, the other one's text included; no topic of another title.
  EXPECT_TRUE(text.contains(QStringLiteral("Zeitangaben")));
  EXPECT_TRUE(text.contains(QStringLiteral("Adjektiv steht vor dem Nomen")));
  EXPECT_FALSE(text.contains(QStringLiteral("Geschlecht")));
  EXPECT_FALSE(text.contains(QStringLiteral("<p>")));

  const QString none = tree.path(QStringLiteral("none.pdf"));
  EXPECT_EQ(printTopic(ctx, QString()), RequestCancelled);
  EXPECT_FALSE(QFile::exists(none));
  d.Relate.Lexo_WordType1.Close();
}

}  // namespace
