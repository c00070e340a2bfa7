/*
 * Turns the first row of the pass into the entire printout: takeRecord runs printWords and then,
 * when SHOWCOMPREHENSION is 1, printQuestions, and ignores later rows. Both routines walk their
 * tables themselves and print a heading only once a fitting record turns up, so an empty list
 * leaves no lone heading. The lesson picture chosen in fetchHeaderRecords reaches the paper
 * through the title block, which makes that step come before the first row.
 */
#include "Print_SelectedPicturebook.h"

#include "ComprehensionQuestions.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/chance/RandomSource.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

namespace lexo::books {

using dictionary::GLO;
using namespace report;

namespace {


// The nullptr stands where the story report names its subtitle field: this book has none.
const BookReportKind PictureKind{common::lookUpCopies::Print_SelectedPicturebook, "Picturebook", "VOH:PICTURETITLE", nullptr,
                                 "VOH:PicturebookCompComment", "Picturebook", false};

}  // namespace

Print_SelectedPicturebook::Print_SelectedPicturebook(Context& context) : BookReport(context, PictureKind) {
  auto& d = dictionary::dict(context);
  // The pass runs over the same word table that printWords walks, so its rows serve only to start
  // the printing.
  setPass({&d.Access.Lexo_Unlimited, &d.VOU.NO, {}, {}, {}});
}

void Print_SelectedPicturebook::fetchHeaderRecords() {
  BookReport::fetchHeaderRecords();
  // The maximum keeps the first page at 1 or above: a stored 0 gives 1, a stored 7 stays 7.
  setFirstPageNumber(std::max(1, int(GLO.ReportPageNo)));
  auto& d = dictionary::dict(context());
  const QString display = d.VOH.IMAGEPICTUREBOOKDISPLAY.str();
  const QString picture = localPicture(GLO.D_DataPath.str() + text::clipped(d.VOH.IMAGEPICTUREBOOK.str()));
  // Any display letter other than "R" or "S" leaves the lesson picture empty, even when a file
  // name is stored.
  if (display == QLatin1String("R")) lessonPicture_ = picture, lessonSideways_ = false;
  else if (display == QLatin1String("S")) lessonPicture_ = picture, lessonSideways_ = true;
}

int Print_SelectedPicturebook::Kill() {
  GLO.ReportPageNo = 1;
  return BookReport::Kill();
}

void Print_SelectedPicturebook::takeRecord() {
  // printWords moves the pass's own table to its end, so a second run from a later row must not
  // happen.
  if (printed_) return;
  printed_ = true;
  printWords();
  if (dictionary::dict(context()).MAIC.SHOWCOMPREHENSION.toInt() == 1) printQuestions();
}

void Print_SelectedPicturebook::printWords() {
  auto& d = dictionary::dict(context());
  const bool withLessonPicture = !text::clipped(d.VOH.IMAGEPICTUREBOOK.str()).isEmpty();
  tables::FileManager& words = d.Access.Lexo_Unlimited;
  bool titled = false;
  QString lexoHome;  // a home code naming no language leaves it as it was: blank
  words.setOrder(nullptr);
  while (words.next() == tables::Status::Ok) {
    // The table is read from end to end, so rows of other lessons and of other kinds of text are
    // skipped here; only "P" rows of the current lesson count.
    if (d.VOU.HeaderNO.toInt() != GLO.HeadNumber || d.VOU.StoryDiaLexo.str() != QLatin1String("P")) continue;
    QString lexoLearn, indexLine, whatAbout;
    if (learn() > 0) {
      // The language number completes the field name: with learn() at 2 the word comes from
      // VOU:SENTENCE2 and its type from VOU:WORDTYPE2.
      lexoLearn = printedLearnWord(d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(learn())).str(),
                                   d.VOU.field(QStringLiteral("VOU:WORDTYPE%1").arg(learn())).str(), d.VOU.WORDTYPE.str());
      indexLine = text::clipped(d.VOU.field(QStringLiteral("VOU:INDEXLINE%1").arg(learn())).str());
      whatAbout = text::truncated(text::clipped(d.VOU.field(QStringLiteral("VOU:WHATABOUT%1").arg(learn())).str()), 50);
    }
    if (home() > 0)
      lexoHome = printedHomeWord(d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(home())).str(),
                                 d.VOU.field(QStringLiteral("VOU:WORDTYPE%1").arg(home())).str());
    const QString picture = localPicture(dictionary::dataRoot() + QStringLiteral("\\LexoImag\\") +
                                         text::clipped(d.VOU.IMAGENAME.str()) + QStringLiteral(".jpg"));
    // The title block waits for the first fitting word, and the flag keeps it from coming again.
    if (!titled) {
      titled = true;
      if (!print(titleBlock(withLessonPicture ? lessonPicture_ : QString(), lessonSideways_, true))) return;
    }
    const int number = int(d.VOU.VOCABNO.toInt());
    // The band is 820 high: the picture fills 40 to 760 and the closing line lies at 800, clear of
    // it. The lambdas capture by value, so each band keeps its own word whatever the loop reads
    // next.
    Band word(820, PageWidth);
    word.picture(0, 40, 960, 720, [picture] { return picture; })
        .text(1100, 60, [lexoLearn] { return lexoLearn; }, arial(8, Bold))
        .text(4200, 60, [whatAbout] { return whatAbout; }, arial(8))
        .text(1100, 280, [indexLine] { return indexLine; }, arial(8))
        .text(1100, 500, [lexoHome] { return lexoHome; }, arial(8, Italic))
        .text(6700, 60, [number] { return QString::number(number); }, arial(10, Bold), Align::Right, 498)
        .line(0, 800);
    if (!print(word)) return;
  }
}

void Print_SelectedPicturebook::printQuestions() {
  auto& d = dictionary::dict(context());
  const QString comprehensionText = translated(QStringLiteral("Comprehension"));
  const bool multipleChoice = d.MAIC.SHOWMULTICHOICE.toInt() == 1;
  const QString instructionLine =
      translated(multipleChoice ? QStringLiteral("Select the correct answer:") : QStringLiteral("Answer the following questions:"));
  tables::FileManager& questions = d.Access.StorybookComprehension;
  bool headed = false;
  questions.setOrder(nullptr);
  while (questions.next() == tables::Status::Ok) {
    if (learn() == 0) break;  // no learn language: no question to print
    const StoredQuestion stored = storedQuestion(d.STC);
    // Languages count from 1 in learn() but from 0 here, so language 1 is passed as 0; the check
    // above keeps -1 out.
    const MultiChoice choice = setupMultiChoice(stored, learn() - 1, MultiChoice{}, RandomSource::instance());
    const PrintedQuestion q = printedQuestion(stored.number, choice.question, choice.answers, multipleChoice);
    // The heading and the instruction go out with the first question read.
    if (!headed) {
      headed = true;
      StackedBand s(PageWidth);
      s.gap(120);
      s.text(0, PageWidth, comprehensionText, arial(12, Bold));
      s.text(0, PageWidth, instructionLine, arial(8));
      s.text(0, PageWidth, diaTeacherComment_, arial(8));
      s.gap(60);
      if (!print(s.take())) return;
    }
    StackedBand s(PageWidth);
    s.gap(40);
    if (multipleChoice) {
      s.text(0, PageWidth, q.question, arial(10, Bold));
      // The answers are indented by 300 and narrowed by the same amount, so they end at the
      // question's right edge.
      for (const QString& row : q.rows) s.text(300, PageWidth - 300, row, arial(10));
    } else {
      s.text(0, PageWidth, q.question, arial(10));
    }
    s.rule();
    if (!print(s.take())) return;
  }
}

void registerPrint_SelectedPicturebook() {
  procedures::define(QLatin1String(Print_SelectedPicturebook::Procedure),
                     [](Context& context) { return std::make_unique<Print_SelectedPicturebook>(context); });
}

}  // namespace lexo::books
