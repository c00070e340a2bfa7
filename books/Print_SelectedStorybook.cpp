/*
 * Prints one band for each story record of the pass, with the title block ahead of the first and
 * the vocabulary after the page that reaches the highest number. That number is found by a scan in
 * fetchHeaderRecords, before any record is taken. takeRecord settles the picture first, because
 * both the title block and the width left for the text depend on whether one lesson picture serves
 * all pages.
 */
#include "Print_SelectedStorybook.h"

#include "ReaderWindowParts.h"

#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "dictionary/LessonTextTables.h"
#include "dictionary/VocabularyTables.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

namespace lexo::books {

using dictionary::GLO;
using namespace report;

namespace {


const BookReportKind StoryKind{common::lookUpCopies::Print_SelectedStorybook, "Storybook", "VOH:STORYTITLE", "VOH:STORYSUBTITLE",
                               "VOH:StoryTeacherComment", "Storybook", true};


}  // namespace

Print_SelectedStorybook::Print_SelectedStorybook(Context& context) : BookReport(context, StoryKind) {
  setPreviewZoom(100);
  auto& d = dictionary::dict(context);
  setPass({&d.Access.StoryBook, &d.STO.NO, {}, {}, {}});
}

void Print_SelectedStorybook::openTables() {
  // Both file names are built from the lesson number and set before the base class opens its
  // tables.
  GLO.F_LEXOUNLIMITED = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, GLO.HeadNumber);
  GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(QStringLiteral("S"), GLO.HeadNumber);
  auto& d = dictionary::dict(context());
  addTable(d.Relate.StoryBook);
  BookReport::openTables();
}

void Print_SelectedStorybook::fetchHeaderRecords() {
  auto& d = dictionary::dict(context());
  highestPage_ = 0;
  // A full scan finds the highest page number rather than a row count: pages 1, 2 and 5 give 5, so
  // the vocabulary follows page 5 and not the third number.
  d.Access.StoryBook.setOrder(nullptr);
  while (d.Access.StoryBook.next() == tables::Status::Ok) highestPage_ = std::max(highestPage_, int(d.STO.Number.toInt()));
  BookReport::fetchHeaderRecords();
}

void Print_SelectedStorybook::takeRecord() {
  auto& d = dictionary::dict(context());
  const bool oneLessonPicture = d.VOH.USEIMAGESTORYBOOK.toInt() != 0;
  // The page's picture as the reader shows it: a blank frame letter counts as "S".
  const LinePicture picture = linePictureFor(oneLessonPicture, d.VOH.IMAGEMAIN.str(), d.VOH.ImageDisplay.str(),
                                             d.STO.IMAGE.str(), d.STO.ImageDisplay.str());
  const QString file = picture.storedName.isEmpty() ? QString() : localPicture(GLO.D_DataPath.str() + picture.storedName);
  // This comes before the title block, which prints lessonPicture_ when the lesson has one picture
  // for all pages.
  if (oneLessonPicture) frame(picture.frame, file, lessonPicture_, lessonSideways_);
  else frame(picture.frame, file, pagePicture_, pageSideways_);

  QString learnStory, learnTeacher, homeStory, homeTeacher;
  // Texts of a language that is not chosen stay blank; storyPageTexts then decides from the print
  // choice and TEACHERON what is shown.
  if (learn() > 0) {
    learnStory = d.STO.field(QStringLiteral("STO:Story%1").arg(learnLetter())).str();
    learnTeacher = d.STO.field(QStringLiteral("STO:Teacher%1").arg(learnLetter())).str();
  }
  if (home() > 0) {
    homeStory = d.STO.field(QStringLiteral("STO:Story%1").arg(homeLetter())).str();
    homeTeacher = d.STO.field(QStringLiteral("STO:Teacher%1").arg(homeLetter())).str();
  }
  const StoryPageTexts t = storyPageTexts(GLO.Languages.str(), home() > 0, int(d.STO.TEACHERON.toInt()), learnStory,
                                          learnTeacher, homeStory, homeTeacher);

  if (!titlePrinted_) {
    titlePrinted_ = true;
    if (!print(titleBlock(oneLessonPicture ? lessonPicture_ : QString(), lessonSideways_, false))) return;
  }

  // With page pictures the text starts at 1700 and is 4900 wide; without them it takes the full
  // 6600. Either way it ends before the number column at 6700.
  const int textX = oneLessonPicture ? 0 : 1700;
  const int textWidth = 6600 - textX;
  StackedBand s(PageWidth);
  s.gap(60);
  s.text(textX, textWidth, t.teacher1, arial(8, Bold));
  s.text(textX, textWidth, t.teacher2, arial(8, Bold));
  s.text(textX, textWidth, t.lexo1, arial(10));
  // The dividing rule is drawn only between two texts, never beside a blank one.
  if (!t.lexo1.isEmpty() && !t.lexo2.isEmpty()) s.rule(textX, textWidth);
  s.text(textX, textWidth, t.lexo2, arial(10));
  const int number = int(d.STO.Number.toInt());
  s.beside([number](Band& b) {
    b.text(6700, 60, [number] { return QString::number(number); }, arial(10, Bold), Align::Right, 498);
  });
  int minHeight = 300;  // the number at the right always has room
  if (!oneLessonPicture && !pagePicture_.isEmpty()) {
    const QSize size = pageSideways_ ? QSize(1600, 1200) : QSize(1200, 1600);
    const QString picture = pagePicture_;
    s.beside([=](Band& b) { b.picture(0, 60, size.width(), size.height(), [picture] { return picture; }); });
    // The picture starts at 60, so the extra 100 leaves 40 below it: a sideways one, 1200 high,
    // ends at 1260 in a minimum of 1300.
    minHeight = size.height() + 100;
  }
  // Short text is stretched to the minimum height, while longer text keeps its own, so the closing
  // rule cuts through neither text nor picture.
  s.setY(std::max(s.y(), minHeight));
  s.rule();
  if (!print(s.take())) return;

  if (number >= highestPage_) printVocabulary(QStringLiteral("S"));
}

void registerPrint_SelectedStorybook() {
  procedures::define(QLatin1String(Print_SelectedStorybook::Procedure),
                     [](Context& context) { return std::make_unique<Print_SelectedStorybook>(context); });
}

}  // namespace lexo::books
