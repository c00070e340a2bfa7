/*
 * Prints a dialogue line by line, one band for each record, with a title block ahead of the first
 * band and the vocabulary after the line with the highest number. Table names are set first, then
 * a scan finds that highest number, and takeRecord() relies on it to know when the lines are done.
 * Pictures come in two layouts, one for the whole lesson in the title block or one beside each
 * line, and the choice also moves the text and the speaker names.
 */
#include "Print_SelectedDialogue.h"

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


const BookReportKind DialogueKind{common::lookUpCopies::Print_SelectedDialogue, "Dialogue", "VOH:DIALOGUETITLE", "VOH:DIASUBTITLE",
                                  "VOH:DialogueTeacherComment", "Dialogue", false};


}  // namespace

Print_SelectedDialogue::Print_SelectedDialogue(Context& context) : BookReport(context, DialogueKind) {
  setPreviewZoom(100);
  auto& d = dictionary::dict(context);
  setPass({&d.Access.Dialogues, &d.DIA.NO, {}, {}, {}});
}

void Print_SelectedDialogue::openTables() {
  // Both file names are built from GLO.HeadNumber, so it must hold the wanted lesson before the
  // tables are opened.
  GLO.F_LEXOUNLIMITED = dictionary::wordListFileName(dictionary::WordListFile::LessonPhrases, GLO.HeadNumber);
  GLO.F_StorybookComprehension = dictionary::storybookComprehensionFileName(QStringLiteral("D"), GLO.HeadNumber);
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Dialogues);
  BookReport::openTables();
}

void Print_SelectedDialogue::fetchHeaderRecords() {
  auto& d = dictionary::dict(context());
  highestLine_ = 0;
  // The scan does not count on the records arriving by number, hence the maximum: 3, 7, 2 gives 7.
  // With no records it stays 0.
  d.Access.Dialogues.setOrder(nullptr);
  while (d.Access.Dialogues.next() == tables::Status::Ok) highestLine_ = std::max(highestLine_, int(d.DIA.Number.toInt()));
  BookReport::fetchHeaderRecords();
}

void Print_SelectedDialogue::takeRecord() {
  auto& d = dictionary::dict(context());
  const bool oneLessonPicture = d.VOH.USEIMAGEDIALOGUE.toInt() != 0;
  // The line's picture as the reader shows it: a blank frame letter counts as "S", so a line never
  // prints the picture of the line before.
  const LinePicture picture = linePictureFor(oneLessonPicture, d.VOH.IMAGEMAIN.str(), d.VOH.ImageDisplay.str(),
                                             d.DIA.IMAGE.str(), d.DIA.ImageDisplay.str());
  // Without a stored name the path stays empty; otherwise the bare data folder would be passed on
  // as a picture.
  const QString file = picture.storedName.isEmpty() ? QString() : localPicture(GLO.D_DataPath.str() + picture.storedName);
  // The lesson pair of members feeds the title block, the line pair the band further down.
  if (oneLessonPicture) frame(picture.frame, file, lessonPicture_, lessonSideways_);
  else frame(picture.frame, file, linePicture_, lineSideways_);

  DialogueLineSource source;
  if (learn() > 0) {
    const QChar x = learnLetter();
    // For the letter B this reads DIA:StoryB1, and below it DIA:StoryB2 and DIA:TEACHERB. With no
    // learn language the texts stay empty.
    source.learnFirst = d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(x).arg(1)).str();
    source.learnSecond = d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(x).arg(2)).str();
    source.learnTeacher = d.DIA.field(QStringLiteral("DIA:TEACHER%1").arg(x)).str();
  }
  if (home() > 0) {
    const QChar y = homeLetter();
    source.homeFirst = d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(y).arg(1)).str();
    source.homeSecond = d.DIA.field(QStringLiteral("DIA:Story%1%2").arg(y).arg(2)).str();
    source.homeTeacher = d.DIA.field(QStringLiteral("DIA:TEACHER%1").arg(y)).str();
  }
  source.person1 = text::clipped(d.DIA.PERSON1.str());
  source.person2 = text::clipped(d.DIA.PERSON2.str());
  source.teacherOn = int(d.DIA.TEACHERON.toInt());
  source.showPerson = d.DIA.ShowPerson.str();
  const DialogueLineTexts t = dialogueLineTexts(GLO.Languages.str(), home() > 0, source);
  // The blank sheet leaves out the learn-language texts and keeps their room, ruled, so the
  // learner can write the line in.
  const bool blankSheet = GLO.Languages.str() != QLatin1String("L") && GLO.Languages.str() != QLatin1String("B");
  // The same source is laid out a second time as "L" to get the texts the blank sheet lacks. For
  // "L" and "B" the writing lines below receive empty texts.
  const DialogueLineTexts leftOut = blankSheet ? dialogueLineTexts(QStringLiteral("L"), false, source) : DialogueLineTexts{};

  // This waits until the picture has been worked out, because the title block may carry it. The
  // flag is set before printing, so the title is tried once only.
  if (!titlePrinted_) {
    titlePrinted_ = true;
    if (!print(titleBlock(oneLessonPicture ? lessonPicture_ : QString(), lessonSideways_, false))) return;
  }

  // Line A carries its picture at the left; line B (one picture for the lesson) puts the speaker
  // names at the left margin instead.
  const int textX = oneLessonPicture ? 1500 : 1700;
  // Text ends at 6600 in both layouts, 5100 wide from 1500 or 4900 wide from 1700, which leaves
  // 100 before the number column at 6700.
  const int textWidth = 6600 - textX;
  StackedBand s(PageWidth);
  s.gap(60);
  s.text(textX, textWidth, t.teacher1, arial(8, Bold));
  s.writingLines(textX, textWidth, leftOut.teacher1, arial(8, Bold));
  s.text(textX, textWidth, t.teacher2, arial(8, Bold));
  auto speaker = [&](const QString& name) {
    if (oneLessonPicture) {
      // The height is read now and copied along with the name, so the name stays level with the
      // text that follows even as the band grows.
      const int y = s.y();
      s.beside([=](Band& b) { b.text(0, y, [name] { return name; }, arial(11, Bold), Align::Left, 1400); });
    } else {
      s.text(textX, textWidth, name, arial(11, Bold));
    }
  };
  speaker(t.say1);
  s.text(textX, textWidth, t.lexo1, arial(10));
  s.writingLines(textX, textWidth, leftOut.lexo1, arial(10));
  // The rule parts two texts, so it is left out when either is empty, as lexo1 is on the blank
  // sheet.
  if (!t.lexo1.isEmpty() && !t.lexo2.isEmpty()) s.rule(textX, textWidth);
  s.text(textX, textWidth, t.lexo2, arial(10));
  speaker(t.say2);
  s.text(textX, textWidth, t.lexo1B, arial(10));
  s.writingLines(textX, textWidth, leftOut.lexo1B, arial(10));
  s.text(textX, textWidth, t.lexo2B, arial(10));
  const int number = int(d.DIA.Number.toInt());
  s.beside([number](Band& b) {
    b.text(6700, 60, [number] { return QString::number(number); }, arial(10, Bold), Align::Right, 498);
  });
  int minHeight = 300;  // the number at the right always has room
  if (!oneLessonPicture && !linePicture_.isEmpty()) {
    const QSize size = lineSideways_ ? QSize(1600, 1200) : QSize(1200, 1600);
    // A local copy keeps this line's picture with its band, whatever the member holds later.
    const QString picture = linePicture_;
    s.beside([=](Band& b) { b.picture(0, 60, size.width(), size.height(), [picture] { return picture; }); });
    // An upright picture runs from 60 to 1660 and asks for 1700, a sideways one for 1300.
    minHeight = size.height() + 100;
  }
  // Text ending at 900 beside an upright picture is moved down to 1700, while longer text keeps
  // its own end, so the closing rule clears both.
  s.setY(std::max(s.y(), minHeight));
  s.rule();
  if (!print(s.take())) return;

  if (number >= highestLine_) printVocabulary(QStringLiteral("D"));
}

// Each start builds a new report, so the title flag and highest number do not carry over from an
// earlier print.
void registerPrint_SelectedDialogue() {
  procedures::define(QLatin1String(Print_SelectedDialogue::Procedure),
                     [](Context& context) { return std::make_unique<Print_SelectedDialogue>(context); });
}

}  // namespace lexo::books
