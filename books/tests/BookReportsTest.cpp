// The dialogue, story and picture-book reports through the real report procedure: the target
// chosen in the real dialog, the pass in the real progress window, the PDF read back with
// pdftotext and pdfinfo; and their rules as tables of cases.
#include "LearnerSession.h"
#include "PrintServer.h"
#include "TestSupport.h"
#include "WindowDriving.h"
#include "books/BookProcedures.h"
#include "books/BookReport.h"
#include "books/Print_SelectedDialogue.h"
#include "books/Print_SelectedPicturebook.h"
#include "books/Print_SelectedStorybook.h"
#include "dictionary/Dictionary.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/VocabularyTables.h"
#include "platform/chance/RandomSource.h"
#include "platform/paths/DataPaths.h"
#include "platform/report/ProgramPrinter.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportWindowManager.h"
#include "platform/window/Procedures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::books;
using dictionary::GLO;

using lexo::test::pdfText;
namespace {

using report::Target;

constexpr int Lesson = 9;

// The lines of a text with their blanks made single, empty ones left out.
QStringList plainLines(const QString& text) {
  QStringList lines;
  for (const QString& l : text.split(QLatin1Char('\n')))
    if (!l.simplified().isEmpty()) lines << l.simplified();
  return lines;
}

class BookReports : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(test::beginLearnerSession(tree, ctx, test::SessionStage::BookSelected));
    registerBookProcedures();
    GLO.Programmer = "Demo Language School";
    GLO.HeadNumber = Lesson;
    GLO.StoryNumber = Lesson;
    GLO.PrintLessonNumber = 4;
    GLO.Languages = "L";
    report::setToday(QDate(2026, 3, 14));
    writeHeader();
    writeBook(1, 1);
    writeDialogue();
    writeStory();
    writePhrases();
  }
  void TearDown() override {
    report::setToday(std::nullopt);
    test::endLearnerSession();
  }

  dictionary::Dictionary& d() { return dictionary::dict(ctx); }

  // Opens the table on the program path, runs fill for each record and closes it.
  void withTable(tables::RelationManager& relation, CString<100>& name, const QString& path,
                 const std::function<void()>& body) {
    name = path;
    relation.Open();
    body();
    relation.Close();
  }
  void insert(tables::FileManager& file) { ASSERT_EQ(file.insertDirect(), tables::Status::Ok); }

  void writeHeader() {
    d().Relate.Lexo_SubTheme.Open();
    d().Access.Lexo_SubTheme.primeRecord();
    auto& h = d().VOH;
    h.NUMBER = Lesson;
    h.field("VOH:HEADERSTUSHOW1") = "Auf dem Markt";
    h.field("VOH:DIALOGUETITLEA") = "Am Obststand";
    h.field("VOH:DIASUBTITLEA") = "Wir kaufen Obst";
    h.field("VOH:DialogueTeacherCommentA") = "Lies den Dialog laut.";
    h.field("VOH:STORYTITLEA") = "Der Apfelbaum";
    h.field("VOH:STORYSUBTITLEA") = "Eine kurze Geschichte";
    h.field("VOH:StoryTeacherCommentA") = "Lies die Geschichte.";
    h.field("VOH:PICTURETITLEA") = "Bilderbuch: Markt";
    h.field("VOH:PicturebookCompCommentA") = "Schau das Bild genau an.";
    h.AUTHOR = "Anna Autorin";
    h.ARTIST = "Kurt Maler";
    insert(d().Access.Lexo_SubTheme);
    d().Relate.Lexo_SubTheme.Close();
  }

  void writeBook(int showComprehension, int showMultiChoice) {
    d().Relate.Lexo_BookTitle.Open();
    d().MAIC.BookNo = int(GLO.BookNo);
    if (d().Access.Lexo_BookTitle.fetch(d().MAIC.HeadNoKey) == tables::Status::Ok) {
      d().MAIC.SHOWCOMPREHENSION = showComprehension;
      d().MAIC.SHOWMULTICHOICE = showMultiChoice;
      ASSERT_EQ(d().Access.Lexo_BookTitle.updateDirect(), tables::Status::Ok);
    }
    d().Relate.Lexo_BookTitle.Close();
  }

  // Lines 1 (both speakers, teacher), 2 (first speaker only), 5 (second only, no teacher): the
  // gap in the numbering is no end.
  void writeDialogue() {
    withTable(d().Relate.Dialogues, GLO.F_Dialogues, dictionary::dialoguesFileName(Lesson), [&] {
      struct Line {
        int number;
        const char* show;
        int teacherOn;
      } lines[] = {{1, "B", 1}, {2, "F", 1}, {5, "S", 0}};
      for (const Line& l : lines) {
        d().Access.Dialogues.primeRecord();
        auto& r = d().DIA;
        r.Number = l.number;
        r.PERSON1 = "Lena";
        r.PERSON2 = "Ben";
        r.ShowPerson = l.show;
        r.TEACHERON = l.teacherOn;
        r.field("DIA:TEACHERA") = QStringLiteral("Lehrer%1").arg(l.number);
        r.field("DIA:TEACHERB") = QStringLiteral("Teacher%1").arg(l.number);
        r.field("DIA:StoryA1") = QStringLiteral("Eins%1").arg(l.number);
        r.field("DIA:StoryA2") = QStringLiteral("Zwei%1").arg(l.number);
        r.field("DIA:StoryB1") = QStringLiteral("One%1").arg(l.number);
        r.field("DIA:StoryB2") = QStringLiteral("Two%1").arg(l.number);
        insert(d().Access.Dialogues);
      }
    });
  }

  void writeStory() {
    withTable(d().Relate.StoryBook, GLO.F_StoryBook, dictionary::storyBookFileName(Lesson), [&] {
      for (int page : {1, 2}) {
        d().Access.StoryBook.primeRecord();
        d().STO.Number = page;
        d().STO.TEACHERON = page == 1 ? 1 : 0;
        d().STO.field("STO:StoryA") = QStringLiteral("Seite%1 Text").arg(page);
        d().STO.field("STO:StoryB") = QStringLiteral("Page%1 text").arg(page);
        d().STO.field("STO:TeacherA") = QStringLiteral("Hinweis%1").arg(page);
        d().STO.field("STO:TeacherB") = QStringLiteral("Hint%1").arg(page);
        insert(d().Access.StoryBook);
      }
    });
  }

  // Phrases of the dialogue ("D"), the story ("S") and the picture book ("P").
  void writePhrases() {
    withTable(d().Relate.Lexo_Unlimited, GLO.F_LEXOUNLIMITED,
              dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, Lesson), [&] {
                int n = 0;
                for (const char* select : {"D", "S", "P", "D"}) {
                  ++n;
                  d().Access.Lexo_Unlimited.primeRecord();
                  d().VOU.VOCABNO = n;
                  d().VOU.HeaderNO = Lesson;
                  d().VOU.StoryDiaLexo = select;
                  d().VOU.SENTENCE1 = QStringLiteral("Wort%1%2").arg(select).arg(n);
                  d().VOU.SENTENCE2 = QStringLiteral("word%1%2").arg(select).arg(n);
                  insert(d().Access.Lexo_Unlimited);
                }
              });
  }

  // Calls the report, choosing the target in its dialog as the learner would (Target::None
  // cancels the dialog).
  int callReport(const char* procedure, Target target, const QString& file = {}) {
    bool chosen = false;
    QString offered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (chosen) return;
      QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
      if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
      chosen = true;
      if (target == Target::None) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        return;
      }
      auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPdf"));
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
      offered = name->text();
      name->clear();
      QTest::keyClicks(name, file);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    poll.start();
    const int response = procedures::call(ctx, QLatin1String(procedure));
    EXPECT_TRUE(chosen);
    if (target != Target::None) { EXPECT_TRUE(offered.endsWith(QLatin1String("DialogTest.pdf"))) << offered.toStdString(); }
    return response;
  }

  QString printed(const char* procedure) {
    const QString pdf = tree.path(QStringLiteral("%1.pdf").arg(QLatin1String(procedure)));
    QFile::remove(pdf);
    EXPECT_EQ(callReport(procedure, Target::Pdf, pdf), RequestCompleted);
    return pdfText(pdf);
  }

  // Calls the report with the target the learner picks in its dialog: the printer (then "Print"
  // pressed in the preview, whose page count is answered) or a text file, whose offered name is
  // kept in `offered` before the file name is typed.
  int printThroughPreview(const char* procedure) {
    bool chosen = false, printed = false;
    int pages = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!chosen) {
        QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
        if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
        chosen = true;
        auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("TargetPreview"));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        return;
      }
      auto* preview = qobject_cast<report::PreviewWindow*>(test::shownWindow(QStringLiteral("PrintPreview")));
      if (!preview || printed) return;
      printed = true;
      pages = preview->pageCount();
      QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("Print")), Qt::LeftButton);
    });
    poll.start();
    EXPECT_EQ(procedures::call(ctx, QLatin1String(procedure)), RequestCompleted);
    EXPECT_TRUE(printed);
    return pages;
  }
  QString toTextFile(const char* procedure, const QString& typed) {
    QString offered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* dialog = test::shownWindow(QStringLiteral("ReportTarget"));
      if (!offered.isEmpty() || !dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
      auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("TargetText"));
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("FileName"));
      offered = name->text();
      name->clear();
      QTest::keyClicks(name, typed);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    poll.start();
    EXPECT_EQ(procedures::call(ctx, QLatin1String(procedure)), RequestCompleted);
    return offered;
  }

  test::DataTree tree;
  Context ctx;
};

// Through the test print server, after "Print Setup" with each paper and orientation: the job
// holds every page the preview showed, each whole with its footer, under the report's name.
TEST_F(BookReports, DialoguePrintsEveryPreviewedPageWholeOnTheChosenPaperUnderItsName) {
  LEXO_NEEDS_PRINT_SERVER();
  test::PrintServerTurn turn;
  const report::PrinterSetUp before = report::printerSetUp();
  struct Case {
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
  } cases[] = {{QPageSize::Letter, QPageLayout::Landscape}, {QPageSize::A4, QPageLayout::Portrait}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QPageSize(c.paper).name().toStdString() + (c.orientation == QPageLayout::Landscape ? " landscape" : " portrait"));
    ASSERT_TRUE(test::setUpPrinterInDialog(QStringLiteral("LexoPDF"), c.paper, c.orientation));
    const int pages = printThroughPreview(Print_SelectedDialogue::Procedure);
    ASSERT_GE(pages, 1);
    const std::optional<test::PrintedJob> job = turn.nextJob();
    ASSERT_TRUE(job.has_value()) << "no job arrived";
    test::expectPrintedJob(*job, QStringLiteral("LexoPDF"), QStringLiteral("Dialogue"), pages,
                           test::paperPoints(c.paper, c.orientation));
  }
  report::applyPrinterSetUp(before);
}

// The text target offers the family's file name as a text file and writes a ".txt" file, even
// when another ending was typed, and says where it went.
TEST_F(BookReports, TextTargetWritesATextFileAndSaysWhere) {
  const QString offered = toTextFile(Print_SelectedDialogue::Procedure, tree.path("dialogue.pdf"));
  EXPECT_TRUE(offered.endsWith(QLatin1String("DialogTest.txt"))) << offered.toStdString();
  const QString written = tree.path("dialogue.txt");
  EXPECT_FALSE(QFile::exists(tree.path("dialogue.pdf")));
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QLatin1String("Page 1")));
  QWidget* notice = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("ReportOutputNotice") && w->isVisible() &&
        w->findChild<QLabel*>(QStringLiteral("ReportOutputText"))->text().contains(written))
      notice = w;
  ASSERT_NE(notice, nullptr) << "the learner is told where the file is";
  notice->close();
}

// ---- Rules ---------------------------------------------------------------------------------

TEST(BookReportRules, DialogueLineTextsByLanguageChoiceSpeakerAndTeacher) {
  const DialogueLineSource line{"E1", "Z1", "L1", "O1", "T1", "H1", "Lena", "Ben", 1, "B"};
  struct Case {
    const char* languages;
    bool homeKnown;
    const char* show;
    int teacherOn;
    DialogueLineTexts expected;
  } cases[] = {
      {"L", true, "B", 1, {"L1", "", "Lena", "Ben", "E1", "Z1", "", ""}},
      {"B", true, "B", 1, {"L1", "H1", "Lena", "Ben", "E1", "Z1", "O1", "T1"}},
      {"B", false, "B", 1, {"L1", "", "Lena", "Ben", "E1", "Z1", "", ""}},  // home = learn: no home texts
      {"H", true, "B", 1, {"", "", "Lena", "Ben", "", "", "", ""}},         // names only
      {"B", true, "F", 1, {"L1", "H1", "Lena", "", "E1", "", "O1", ""}},
      {"B", true, "S", 0, {"", "", "", "Ben", "", "Z1", "", "T1"}},
      {"L", true, "?", 1, {"L1", "", "", "", "E1", "Z1", "", ""}},          // unknown: no names, texts kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.languages) + c.show);
    DialogueLineSource l = line;
    l.showPerson = QLatin1String(c.show);
    l.teacherOn = c.teacherOn;
    EXPECT_EQ(dialogueLineTexts(QLatin1String(c.languages), c.homeKnown, l), c.expected);
  }
}

TEST(BookReportRules, PrintedQuestionNumbersItsRowsInMultipleChoiceOnly) {
  struct Case {
    std::array<QString, 4> answers;
    bool multi;
    std::array<QString, 4> rows;
  } cases[] = {
      {{"U", "T", "A", "V"}, false, {"U", "T", "A", "V"}},
      {{"U", "T", "A", ""}, true, {"1) U", "2) T", "3) A", ""}},  // no "4) " before a blank row
      {{"xxxxxxx", "", "", ""}, true, {"1) xxxxxxx", "", "", ""}},
      {{"", "", "", ""}, true, {"1) ", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0].toStdString());
    const PrintedQuestion q = printedQuestion(7, QStringLiteral("Was ist das?  "), c.answers, c.multi);
    EXPECT_EQ(q.question, QStringLiteral("7) Was ist das?"));
    EXPECT_EQ(q.rows, c.rows);
  }
}

TEST(BookReportRules, PictureBookWordLinesAndHomeBlanking) {
  EXPECT_EQ(printedLearnWord(QStringLiteral("Haus"), QStringLiteral("n"), QStringLiteral("N")), QStringLiteral("Haus (n)  / N"));
  EXPECT_EQ(printedLearnWord(QStringLiteral("Haus"), QString(), QString()), QStringLiteral("Haus ()  / "));
  EXPECT_EQ(printedHomeWord(QStringLiteral("house"), QStringLiteral("x")), QStringLiteral("house (x)"));
  EXPECT_EQ(reportHomeCode(QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("X"));
  EXPECT_EQ(reportHomeCode(QStringLiteral("2"), QStringLiteral("1")), QStringLiteral("2"));
}

// ---- The dialogue report -------------------------------------------------------------------

TEST_F(BookReports, DialogueByLanguageChoiceWithVocabularyAfterTheLastLine) {
  struct Case {
    const char* languages;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  } cases[] = {
      {"L", {"Eins1", "Zwei1", "Lehrer1", "Eins2", "Zwei5"}, {"One1", "Teacher1", "Zwei2", "Eins5", "Lehrer5"}},
      {"B", {"Eins1", "One1", "Two1", "Teacher1", "Lehrer2", "Teacher2", "Two5"}, {"Two2", "One5", "Teacher5"}},
      {"H", {"Lena", "Ben"}, {"Eins1", "One1", "Lehrer1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languages);
    GLO.Languages = c.languages;
    const QString text = printed(Print_SelectedDialogue::Procedure);
    for (const char* t : c.present) EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
    for (const char* t : c.absent) EXPECT_FALSE(text.contains(QLatin1String(t))) << t;
    // Heading, title block and footer.
    const QStringList lines = plainLines(text);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("Lesson 4"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("Dialog"))) << "the lesson type as the demo translates it for a learner of Deutsch";
    EXPECT_TRUE(lines[0].endsWith(QLatin1String("Auf dem Markt")));
    for (const char* t : {"Am Obststand", "Wir kaufen Obst", "Anna Autorin", "Kurt Maler", "Lies den Dialog laut.",
                          "Page 1", "Demo Language School"})
      EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
    EXPECT_TRUE(text.contains(QLocale::system().toString(QDate(2026, 3, 14), QLocale::ShortFormat)));
    // The dialogue's vocabulary, after the last line and only the "D" rows, learn then home.
    const qsizetype vocabulary = text.indexOf(QLatin1String("Vocabulary"));
    ASSERT_GE(vocabulary, 0);
    EXPECT_GT(vocabulary, text.indexOf(QLatin1String("Ben")));
    EXPECT_TRUE(text.indexOf(QRegularExpression(QStringLiteral("Deutsch\\s+English"))) > vocabulary);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("WortD1\\s+wordD1"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("WortD4\\s+wordD4"))));
    EXPECT_FALSE(text.contains(QLatin1String("WortS2")));
    EXPECT_FALSE(text.contains(QLatin1String("WortP3")));
  }
  // The lines in number order.
  GLO.Languages = "L";
  const QString text = printed(Print_SelectedDialogue::Procedure);
  EXPECT_LT(text.indexOf(QLatin1String("Eins1")), text.indexOf(QLatin1String("Eins2")));
  EXPECT_LT(text.indexOf(QLatin1String("Eins2")), text.indexOf(QLatin1String("Zwei5")));
  // The report bound the lesson's phrase file and dialogue questions, and they stay bound.
  EXPECT_TRUE(QString(GLO.F_LEXOUNLIMITED).endsWith(QStringLiteral("\\LexoMain\\PHRA%1.tps").arg(Lesson)));
  EXPECT_TRUE(QString(GLO.F_StorybookComprehension).endsWith(QStringLiteral("\\LexoMain\\COD%1.tps").arg(Lesson)));

  const QString info = test::toolOutput(QStringLiteral("pdfinfo"), {tree.path("Print_SelectedDialogue.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Dialogue\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Subject:\\s+Print_Dialogue\\n"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Print_Dialogue\\n"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Alexobasic\\n"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:[ ]*\\n"))));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Keywords:[ ]*\\n"))));
}

// The pictures a PDF holds, in the order printed, as width x height.
QStringList pdfPictures(const QString& pdf) {
  QStringList sizes;
  const QStringList lines = test::toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
  for (const QString& l : lines.mid(2)) {
    const QStringList columns = l.simplified().split(QLatin1Char(' '));
    if (columns.size() > 4 && columns[2] == QLatin1String("image")) sizes << columns[3] + QLatin1Char('x') + columns[4];
  }
  return sizes;
}

// The top of the first word of that text in a PDF, in points from the page's top; -1 if none.
double wordTop(const QString& pdf, const QString& word) {
  const QString html = test::toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  const QRegularExpression at(QStringLiteral("<word xMin=\"[^\"]+\" yMin=\"([^\"]+)\"[^>]*>%1</word>")
                                  .arg(QRegularExpression::escape(word)));
  const QRegularExpressionMatch m = at.match(html);
  return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// A line prints its own picture; a blank frame letter counts as the sideways frame, as in the
// reader, never as "keep the picture of the line before".
TEST_F(BookReports, EveryLineAndPagePrintsItsOwnPictureABlankFrameCountingAsSideways) {
  const struct {
    const char* name;
    QSize size;
  } pictures[] = {{"LineA.png", QSize(48, 32)}, {"LineB.png", QSize(30, 50)}};
  for (const auto& p : pictures) {
    const QString file = paths::resolve(QStringLiteral("C:\\ZVQ_Main\\LexoImag\\") + QLatin1String(p.name)).localPath;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    QImage image(p.size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(file));
  }
  const auto stored = [](const char* name) { return QStringLiteral(":\\ZVQ_Main\\LexoImag\\") + QLatin1String(name); };
  const struct {
    int number;
    const char* picture;
    const char* frame;
  } lines[] = {{1, "LineA.png", "R"}, {2, "LineB.png", " "}, {5, "", "R"}};
  withTable(d().Relate.Dialogues, GLO.F_Dialogues, dictionary::dialoguesFileName(Lesson), [&] {
    for (const auto& l : lines) {
      d().DIA.Number = l.number;
      ASSERT_EQ(d().Access.Dialogues.fetch(d().DIA.NO), tables::Status::Ok);
      d().DIA.IMAGE = l.picture[0] ? stored(l.picture) : QString();
      d().DIA.ImageDisplay = l.frame;
      ASSERT_EQ(d().Access.Dialogues.updateDirect(), tables::Status::Ok);
    }
  });
  withTable(d().Relate.StoryBook, GLO.F_StoryBook, dictionary::storyBookFileName(Lesson), [&] {
    for (int page : {1, 2}) {
      d().STO.Number = page;
      ASSERT_EQ(d().Access.StoryBook.fetch(d().STO.NO), tables::Status::Ok);
      d().STO.IMAGE = stored(page == 1 ? "LineA.png" : "LineB.png");
      d().STO.ImageDisplay = page == 1 ? "R" : "";
      ASSERT_EQ(d().Access.StoryBook.updateDirect(), tables::Status::Ok);
    }
  });
  for (const char* procedure : {Print_SelectedDialogue::Procedure, Print_SelectedStorybook::Procedure}) {
    SCOPED_TRACE(procedure);
    printed(procedure);
    EXPECT_EQ(pdfPictures(tree.path(QStringLiteral("%1.pdf").arg(QLatin1String(procedure)))),
              (QStringList{"48x32", "30x50"}));
  }
}

// The blank sheet leaves the texts out but keeps room, ruled, to write each of them in.
TEST_F(BookReports, TheBlankDialogueKeepsRoomToWriteEachText) {
  double gap[2] = {};
  int n = 0;
  for (const char* languages : {"L", "H"}) {
    GLO.Languages = languages;
    printed(Print_SelectedDialogue::Procedure);
    const QString pdf = tree.path("Print_SelectedDialogue.pdf");
    const double first = wordTop(pdf, QStringLiteral("Lena")), second = wordTop(pdf, QStringLiteral("Ben"));
    ASSERT_GT(first, 0) << languages;
    ASSERT_GT(second, first) << languages;
    gap[n++] = second - first;
  }
  // Line 1 prints the first speaker's text between the two names; the blank sheet keeps at least
  // that much room there.
  EXPECT_GE(gap[1], gap[0]);
}

// Home and learn language alike: the home texts and name print blank for this run only; the
// learner's home language stays, so his own files, searches and other lists keep working.
TEST_F(BookReports, HomeLikeLearnBlanksTheHomeColumnOnlyForTheRun) {
  GLO.LanguageHome = "1";
  GLO.Languages = "B";
  for (const char* procedure : {Print_SelectedDialogue::Procedure, Print_SelectedStorybook::Procedure}) {
    SCOPED_TRACE(procedure);
    const QString text = printed(procedure);
    EXPECT_FALSE(text.contains(QLatin1String("English"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("One1")));
    EXPECT_FALSE(text.contains(QLatin1String("Page1 text")));
    EXPECT_FALSE(text.contains(QLatin1String("wordD1")));
    EXPECT_FALSE(text.contains(QLatin1String("wordS2")));
    EXPECT_EQ(GLO.LanguageHome.str(), QStringLiteral("1"));
  }
  // The next report with another home language prints it.
  GLO.LanguageHome = "2";
  EXPECT_TRUE(printed(Print_SelectedDialogue::Procedure).contains(QLatin1String("One1")));
}

TEST_F(BookReports, CancellingTheTargetWritesNothing) {
  test::MessageBoxWatcher boxes;
  for (const char* procedure :
       {Print_SelectedDialogue::Procedure, Print_SelectedStorybook::Procedure, Print_SelectedPicturebook::Procedure}) {
    SCOPED_TRACE(procedure);
    EXPECT_EQ(callReport(procedure, Target::None), RequestCancelled);
    EXPECT_FALSE(test::shownWindow(QLatin1String(procedure)));
  }
  EXPECT_TRUE(QDir(tree.root()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("DialogTest.pdf"))));
  EXPECT_TRUE(boxes.shown().empty());
}

// ---- The story report ----------------------------------------------------------------------

TEST_F(BookReports, StoryPagesWithTeacherRuleAndTheStoryVocabulary) {
  GLO.Languages = "B";
  const QString text = printed(Print_SelectedStorybook::Procedure);
  for (const char* t : {"Geschichte", "Der Apfelbaum", "Eine kurze Geschichte", "Lies die Geschichte.", "Seite1 Text",
                        "Page1 text", "Hinweis1", "Hint1", "Seite2 Text", "Page2 text"})
    EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("Hinweis2")));  // page 2 has no teacher part
  EXPECT_FALSE(text.contains(QLatin1String("Hint2")));
  EXPECT_LT(text.indexOf(QLatin1String("Seite2 Text")), text.indexOf(QLatin1String("WortS2")));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("WortS2\\s+wordS2"))));
  EXPECT_FALSE(text.contains(QLatin1String("WortD1")));
  // The footer's second page number, bold beside the date.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("%1\\s+1\\s*\\n")
                                                   .arg(QRegularExpression::escape(QLocale::system().toString(
                                                       QDate(2026, 3, 14), QLocale::ShortFormat))))))
      << text.toStdString();
  EXPECT_TRUE(QString(GLO.F_StorybookComprehension).endsWith(QStringLiteral("\\LexoMain\\COS%1.tps").arg(Lesson)));

  GLO.Languages = "H";
  const QString names = printed(Print_SelectedStorybook::Procedure);
  EXPECT_FALSE(names.contains(QLatin1String("Seite1")));
  EXPECT_FALSE(names.contains(QLatin1String("Hinweis1")));
}

// ---- The picture-book report ---------------------------------------------------------------

class PictureBookReport : public BookReports {
 protected:
  void SetUp() override {
    BookReports::SetUp();
    GLO.F_LEXOUNLIMITED = dictionary::wordListFileName(dictionary::WordListFile::PictureVocabulary);
    GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(QStringLiteral("P"), Lesson);
    withTable(d().Relate.Lexo_Unlimited, GLO.F_LEXOUNLIMITED, GLO.F_LEXOUNLIMITED.str(), [&] {
      struct Word {
        int number;
        const char* learn;
        const char* learnType;
        const char* home;
        const char* rowType;
        const char* select;
      } words[] = {{2, "Tisch", "n", "table", "NOU", "P"}, {1, "Stuhl", "", "chair", "", "P"}, {3, "Kein", "", "none", "", "D"}};
      for (const Word& w : words) {
        d().Access.Lexo_Unlimited.primeRecord();
        d().VOU.VOCABNO = w.number;
        d().VOU.HeaderNO = Lesson;
        d().VOU.StoryDiaLexo = w.select;
        d().VOU.SENTENCE1 = w.learn;
        d().VOU.SENTENCE2 = w.home;
        d().VOU.WORDTYPE1 = w.learnType;
        d().VOU.WORDTYPE2 = w.learnType;
        d().VOU.WORDTYPE = w.rowType;
        d().VOU.INDEXLINE1 = QStringLiteral("Index %1").arg(QLatin1String(w.learn));
        d().VOU.WHATABOUT1 = QStringLiteral("About %1").arg(QLatin1String(w.learn));
        insert(d().Access.Lexo_Unlimited);
      }
    });
    withTable(d().Relate.StorybookComprehension, GLO.F_StorybookComprehension, GLO.F_StorybookComprehension.str(), [&] {
      for (int n : {1, 2}) {
        d().Access.StorybookComprehension.primeRecord();
        auto& q = d().STC;
        q.NUMBER = n;
        q.QUESTIONA = QStringLiteral("Frage%1?").arg(n);
        if (n == 1) {
          q.AnswerCorrect[1] = "Richtig";
          q.AnswerDummy1[1] = "Falsch1";
          q.ANSWERDUMMY2[1] = "Falsch2";
        }
        insert(d().Access.StorybookComprehension);
      }
    });
  }
};

TEST_F(PictureBookReport, WordsWithTheirTypesThenQuestionsWithNumberedAnswers) {
  RandomSource::instance().seed(5);
  GLO.ReportPageNo = 4;
  const QString text = printed(Print_SelectedPicturebook::Procedure);
  for (const char* t : {"Bilderbuch", "Bilderbuch: Markt", "Vocabulary", "table (n)", "chair ()", "Index Tisch", "About Stuhl", "Comprehension", "Select the correct answer:",
                        "Schau das Bild genau an.", "1) Frage1?", "2) Frage2?", "1) xxxxxxx", "Page 4"})
    EXPECT_TRUE(text.contains(QLatin1String(t))) << t << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Tisch \\(n\\)\\s+/ NOU"))));
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Stuhl \\(\\)\\s+/"))));
  EXPECT_FALSE(text.contains(QLatin1String("Kein")));  // not a picture-book word
  EXPECT_FALSE(text.contains(QLatin1String("Page 1")));
  // Words in file order (as stored), questions after the words.
  EXPECT_LT(text.indexOf(QLatin1String("Tisch")), text.indexOf(QLatin1String("Stuhl")));
  EXPECT_LT(text.indexOf(QLatin1String("Stuhl")), text.indexOf(QLatin1String("Frage1")));
  // Question 1's three answers, numbered 1) to 3), each once; no fourth row.
  const QStringList lines = plainLines(text);
  QStringList answers;
  for (const QString& l : lines)
    if (l.contains(QRegularExpression(QStringLiteral("^[1-4]\\) (Richtig|Falsch)")))) answers << l.mid(3);
  answers.sort();
  EXPECT_EQ(answers, (QStringList{"Falsch1", "Falsch2", "Richtig"})) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("4) ")));
  // The report gives the page numbering back to the windows' start.
  EXPECT_EQ(GLO.ReportPageNo, 1);

  writeBook(1, 0);
  const QString plain = printed(Print_SelectedPicturebook::Procedure);
  EXPECT_TRUE(plain.contains(QLatin1String("Answer the following questions:")));
  EXPECT_TRUE(plain.contains(QLatin1String("1) Frage1?")));
  EXPECT_FALSE(plain.contains(QLatin1String("Richtig")));
  EXPECT_TRUE(plain.contains(QLatin1String("Page 1")));

  writeBook(0, 1);
  EXPECT_FALSE(printed(Print_SelectedPicturebook::Procedure).contains(QLatin1String("Frage1")));
}

}  // namespace
