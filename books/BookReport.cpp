/*
 * Holds the plain text rules and the shared page parts of the printed book reports. The
 * constructor gives the header and footer bands callbacks that read the members when called, so
 * values filled in later by fetchHeaderRecords and openReport still reach the page.
 * fetchHeaderRecords settles the learn and home language numbers and loads the record buffers, and
 * titleBlock and printVocabulary depend on it having run. StackedBand collects drawing steps while
 * it counts a running height, and take turns both into one band.
 */
#include "BookReport.h"

#include "common/TextTranslation.h"
#include "dictionary/Dictionary.h"
#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>

namespace lexo::books {

using dictionary::GLO;
using namespace report;

namespace {
constexpr int WordWidth = 40;
constexpr int StoryTextWidth = 5000;
constexpr int Grey = 0xC0;
constexpr int WritingLineHeight = 300;  // about 7.5 mm, as on ruled paper
constexpr const char* Blanked = "X";
}  // namespace

// ---- Rules -----------------------------------------------------------------------------------

int bookLanguageNumber(const QString& code) {
  const QString c = text::clipped(code);
  // The size test has to come first, because c[0] does not exist in an empty code. "12", "9" and
  // the "X" of reportHomeCode all give 0, which callers read as no language.
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return 0;
  return c[0].digitValue();
}

QChar bookLanguageLetter(int number) {
  return number >= 1 && number <= 8 ? QChar(u'A' + number - 1) : QChar(u' ');
}

QString bookLanguageName(int number) {
  // The table starts at 0 and the language numbers at 1, so number 3 reads names[2], which is
  // Lan3. The range test guards the index.
  const String<12>* names[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4, &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
  return number >= 1 && number <= 8 ? names[number - 1]->clipped() : QString();
}

QString reportHomeCode(const QString& home, const QString& learn) {
  // The codes are compared as they stand, without clipping. A learner with home "2" and learn "2"
  // gets "X", which bookLanguageNumber turns into 0.
  return home == learn ? QLatin1String(Blanked) : home;
}

DialogueLineTexts dialogueLineTexts(const QString& languages, bool homeKnown, const DialogueLineSource& line) {
  DialogueLineTexts t;
  // Texts are filled by language first and then thinned out by speaker and teacher, so the later
  // steps can only remove lexo and teacher texts, not add them.
  const bool learnToo = languages == QLatin1String("L") || languages == QLatin1String("B");
  const bool homeToo = languages == QLatin1String("B") && homeKnown;
  if (learnToo) {
    t.lexo1 = text::clipped(line.learnFirst);
    t.lexo1B = text::clipped(line.learnSecond);
    t.teacher1 = text::clipped(line.learnTeacher);
  }
  if (homeToo) {
    t.lexo2 = text::clipped(line.homeFirst);
    t.lexo2B = text::clipped(line.homeSecond);
    t.teacher2 = text::clipped(line.homeTeacher);
  }
  // With languages "B" and ShowPerson "F", say1, lexo1 and lexo2 stay while lexo1B and lexo2B are
  // cleared. A value other than "B", "F" or "S" keeps the lines of both speakers but leaves say1
  // and say2 empty.
  if (line.showPerson == QLatin1String("B")) {
    t.say1 = line.person1;
    t.say2 = line.person2;
  } else if (line.showPerson == QLatin1String("F")) {
    t.say1 = line.person1;
    t.lexo1B.clear();
    t.lexo2B.clear();
  } else if (line.showPerson == QLatin1String("S")) {
    t.say2 = line.person2;
    t.lexo1.clear();
    t.lexo2.clear();
  }
  if (line.teacherOn == 0) {
    t.teacher1.clear();
    t.teacher2.clear();
  }
  return t;
}

StoryPageTexts storyPageTexts(const QString& languages, bool homeKnown, int teacherOn, const QString& learnStory,
                              const QString& learnTeacher, const QString& homeStory, const QString& homeTeacher) {
  StoryPageTexts t;
  if (languages == QLatin1String("L") || languages == QLatin1String("B")) {
    // The cut comes after the clipping and applies to the story text alone; teacher texts keep
    // their full length.
    t.lexo1 = text::clipped(learnStory).left(StoryTextWidth);
    t.teacher1 = text::clipped(learnTeacher);
  }
  if (languages == QLatin1String("B") && homeKnown) {
    t.lexo2 = text::clipped(homeStory).left(StoryTextWidth);
    t.teacher2 = text::clipped(homeTeacher);
  }
  if (teacherOn == 0) {
    t.teacher1.clear();
    t.teacher2.clear();
  }
  return t;
}

QString printedLearnWord(const QString& word, const QString& wordType, const QString& rowWordType) {
  // Word "run", type "V" and row type "N" give "run (V)  / N". The width limit applies to the
  // joined line, so a long word costs the types at the end first.
  return text::truncated(text::clipped(word) + QStringLiteral(" (") + text::clipped(wordType) + QStringLiteral(")  / ") +
                             text::clipped(rowWordType),
                         WordWidth);
}

QString printedHomeWord(const QString& word, const QString& wordType) {
  // An empty word with an empty type still gives " ()", so leaving the home column blank is up to
  // the caller.
  return text::truncated(text::clipped(word) + QStringLiteral(" (") + text::clipped(wordType) + QLatin1Char(')'), WordWidth);
}

PrintedQuestion printedQuestion(int number, const QString& question, const std::array<QString, 4>& answers,
                                bool multipleChoice) {
  PrintedQuestion q;
  q.question = QString::number(number) + QStringLiteral(") ") + text::clipped(question);
  // Answers stay in the order they arrive in; nothing is drawn or moved here.
  for (size_t n = 0; n < 4; ++n) q.rows[n] = text::clipped(answers[n]);
  if (multipleChoice) {
    // Row 1 is numbered even when blank, the others only when filled. Numbers belong to the row,
    // so "yes", "", "no", "" prints "1) yes", "", "3) no", "".
    q.rows[0] = QStringLiteral("1) ") + q.rows[0];
    for (int n = 1; n < 4; ++n)
      if (!q.rows[size_t(n)].isEmpty()) q.rows[size_t(n)] = QString::number(n + 1) + QStringLiteral(") ") + q.rows[size_t(n)];
  }
  return q;
}

void BookReport::frame(const QString& letter, const QString& picture, QString& kept, bool& sideways) {
  // The comma joins both assignments under the one condition, so picture and direction change
  // together or not at all.
  if (letter == QLatin1String("R")) kept = picture, sideways = false;
  else if (letter == QLatin1String("S")) kept = picture, sideways = true;
}

QString localPicture(const QString& programPath) {
  // A blank path and a refused one give the same empty answer, so callers need a single test for
  // no picture.
  if (text::clipped(programPath).isEmpty()) return {};
  const paths::Resolved resolved = paths::resolve(programPath);
  return resolved.ok() ? resolved.localPath : QString();
}

// ---- A band of stacked texts -------------------------------------------------------------------

int StackedBand::text(int x, int width, const QString& value, const FontSpec& font) {
  const int top = y_;
  // The top is answered even when nothing is added, so a caller can place something beside the
  // text in either case.
  if (value.isEmpty()) return top;
  const std::vector<QString> lines = wrapText(value, font, width);
  // Rounding up keeps a fractional line spacing from cutting the last line: three lines of 190.5
  // take 572 units.
  const int height = int(std::ceil(double(std::max<size_t>(lines.size(), 1)) * metricsOf(font).lineSpacing));
  // The step runs later, in take, when these locals are gone, so it must hold copies of them.
  blocks_.push_back([=](Band& band) { band.multiLineText(x, top, width, height, [value] { return value; }, font); });
  y_ += height;
  return top;
}

void StackedBand::rule(int x, int length) {
  // The line sits 20 units down and the stack moves on by 60: from 500 the line is at 520 and the
  // next block starts at 560.
  const int at = y_ + 20;
  blocks_.push_back([=](Band& band) { band.line(x, at, length); });
  y_ += 60;
}

void StackedBand::writingLines(int x, int width, const QString& leftOut, const FontSpec& font) {
  if (leftOut.isEmpty()) return;
  // The text is only measured, never printed, and it must be measured with the font and width it
  // would have been printed with.
  const size_t lines = std::max<size_t>(wrapText(leftOut, font, width).size(), 1);
  for (size_t n = 0; n < lines; ++n) {
    // Moving down before drawing puts the writing room above its line. From 100, two lines are
    // ruled at 400 and 700, and the stack goes on at 760.
    y_ += WritingLineHeight;
    const int at = y_;
    blocks_.push_back([=](Band& band) { band.line(x, at, width); });
  }
  y_ += 60;
}

Band StackedBand::take(int minHeight) const {
  // The height comes from y_ alone. A beside block reaching further down does not enlarge the
  // band, so its caller must use setY or minHeight.
  Band band(std::max(y_, minHeight), width_);
  // Steps run in the order they were added. They stay in blocks_, so take can be called again.
  for (const auto& add : blocks_) add(band);
  return band;
}

// ---- The family of reports ---------------------------------------------------------------------

BookReport::BookReport(Context& context, const BookReportKind& kind)
    : ReportWindowManager(context, QLatin1String(kind.copy.procedure)), kind_(kind) {
  PageGeometry& g = geometry();
  // The three areas must not overlap: the header ends at 920 above the detail at 1000, and the
  // detail ends at 10550 above the footer at 10600.
  g.header = QRect(740, 500, 7208, 420);
  g.detail = QRect(750, 1000, PageWidth, 9550);
  g.footer = QRect(740, 10600, 7208, 360);

  Band header(420, 7208);
  header.text(0, 60, [this] { return lessonText_; }, arial(8, Bold), Align::Left, 2400)
      .text(2400, 60, [this] { return lessonTypeText_; }, arial(8, Bold), Align::Center, 2400)
      .text(4800, 60, [this] { return lessonHeader_; }, arial(8, Bold), Align::Right, 2400)
      .line(0, 330);
  setPageHeader(std::move(header));

  Band footer(360, 7208);
  footer.line(0, 0)
      .text(0, 80, [this] { return QStringLiteral("Page ") + QString::number(pageNumber()); }, arial(8))
      .text(1800, 80, [] { return GLO.Programmer.clipped(); }, arial(8, Italic))
      .text(kind_.secondPageNumber ? 5200 : 5900, 80, [this] { return dateStamp_; }, arial(8));
  // The date starts at 5200 instead of 5900 in this case, which leaves the place from 6400 to 7200
  // free for the bold number.
  if (kind_.secondPageNumber)
    footer.text(6400, 80, [this] { return QString::number(pageNumber()); }, arial(8, Bold), Align::Right, 800);
  setPageFooter(std::move(footer));

  DocumentInfo& info = documentInfo();
  info.title = QLatin1String(kind.documentTitle);
  info.subject = QStringLiteral("Print_Dialogue");
  info.producer = QStringLiteral("Print_Dialogue");
  info.creator = QStringLiteral("Alexobasic");
  info.author.clear();
  info.keywords.clear();
  presetFileName(QLatin1String(PdfFileName));
}

void BookReport::openTables() {
  auto& d = dictionary::dict(context());
  // fetchHeaderRecords reads the first two tables and printVocabulary the third, so an override
  // that adds tables must still call this one.
  addTable(d.Relate.Lexo_SubTheme);
  addTable(d.Relate.Lexo_BookTitle);
  addTable(d.Relate.Lexo_Unlimited);
  addTable(d.Relate.StorybookComprehension);
  addTable(d.Relate.MultiMessage);
}

QString BookReport::translated(const QString& key) {
  return common::LookUpMessageText(context(), kind_.copy, key);
}

void BookReport::fetchHeaderRecords() {
  auto& d = dictionary::dict(context());
  // The key field has to be set before the fetch, which looks the record up by it; the same goes
  // for BookNo below.
  d.VOH.NUMBER = int(GLO.HeadNumber);
  d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO);  // missing: the header prints what the buffer holds
  d.MAIC.BookNo = int(GLO.BookNo);
  d.Access.Lexo_BookTitle.fetch(d.MAIC.HeadNoKey);

  learn_ = bookLanguageNumber(GLO.LanguageLearn.str());
  // Blanking works on a local copy of the code, so home_ becomes 0 for this run while the global
  // stays as it is.
  home_ = bookLanguageNumber(reportHomeCode(GLO.LanguageHome.str(), GLO.LanguageLearn.str()));
  // Cleared first, because an unknown learn language skips the block below and would otherwise
  // keep the texts of an earlier run.
  lessonHeader_ = diaTitle_ = diaSubtitle_ = diaTeacherComment_ = learnLanText_ = QString();
  if (learn_ > 0) {
    const QChar x = learnLetter();
    lessonHeader_ = text::clipped(d.VOH.field(QStringLiteral("VOH:HEADERSTUSHOW%1").arg(learn_)).str());
    // Field names are built from the language: for learn 2 this reads VOH:HEADERSTUSHOW2, while
    // the title, subtitle and comment fields end in the letter "B".
    diaTitle_ = text::clipped(d.VOH.field(QLatin1String(kind_.titleField) + x).str());
    if (kind_.subtitleField) diaSubtitle_ = text::clipped(d.VOH.field(QLatin1String(kind_.subtitleField) + x).str());
    diaTeacherComment_ = text::clipped(d.VOH.field(QLatin1String(kind_.commentField) + x).str());
    learnLanText_ = bookLanguageName(learn_);
  }
  homeLanText_ = bookLanguageName(home_);
  lessonTypeText_ = translated(QLatin1String(kind_.lessonType));
  lessonText_ = text::clipped(translated(QStringLiteral("Lesson"))) + QLatin1Char(' ') + QString::number(GLO.PrintLessonNumber);
  vocabularyText_ = translated(QStringLiteral("Vocabulary"));
}

// Taken once at opening, so a report printed across midnight carries the same date on every page.
void BookReport::openReport() { dateStamp_ = shortDate(today()); }

Band BookReport::titleBlock(const QString& lessonPicture, bool sideways, bool withVocabularyHeading) {
  auto& d = dictionary::dict(context());
  StackedBand s(PageWidth);
  const bool withPicture = !lessonPicture.isEmpty();
  if (withPicture) {
    // The frame is centred: a sideways picture 5600 wide starts at (7198 - 5600) / 2 = 799, an
    // upright one at 1599.
    const QSize size = sideways ? QSize(5600, 4200) : QSize(4000, 3000);
    const int x = (PageWidth - size.width()) / 2;
    s.beside([=](Band& b) { b.picture(x, 0, size.width(), size.height(), [lessonPicture] { return lessonPicture; }); });
    // beside does not move the stack, so the room for the picture is made by hand. Under a
    // sideways picture the title stands at 4300, the subtitle at 4620 and the next text at 4860.
    s.setY(size.height() + 100);
    const FontSpec title = arial(14, Bold), subtitle = arial(10, Bold);
    const QString t = diaTitle_, st = diaSubtitle_;
    const int y = s.y();
    s.beside([=](Band& b) {
      b.text(0, y, [t] { return t; }, title, Align::Center, PageWidth)
          .text(0, y + 320, [st] { return st; }, subtitle, Align::Center, PageWidth);
    });
    s.setY(y + 560);
  } else {
    // Without a picture the titles wrap and push the rest down, and an empty subtitle leaves no
    // gap.
    s.text(0, PageWidth, diaTitle_, arial(14, Bold));
    s.text(0, PageWidth, diaSubtitle_, arial(10, Bold));
    s.gap(60);
  }
  s.text(0, PageWidth, text::clipped(d.VOH.AUTHOR.str()), arial(8));
  s.text(0, PageWidth, diaTeacherComment_, arial(8));
  s.text(0, PageWidth, text::clipped(d.VOH.ARTIST.str()), arial(8));
  if (withPicture) {
    s.rule();
  } else {
    const int y = s.y() + 40;
    // From a stack height of 500 the bar covers 540 to 620, and the next text starts at 700.
    s.beside([=](Band& b) { b.box(0, y, PageWidth, 80, Grey, false); });
    s.setY(y + 160);
  }
  if (withVocabularyHeading) {
    s.text(0, PageWidth, vocabularyText_, arial(12, Bold));
    s.rule();
  }
  return s.take();
}

void BookReport::printVocabulary(const QString& select) {
  auto& d = dictionary::dict(context());
  tables::FileManager& words = d.Access.Lexo_Unlimited;
  bool headed = false;
  words.setOrder(nullptr);
  while (words.next() == tables::Status::Ok) {
    // The select value is compared exactly, so blanks in it count.
    if (d.VOU.StoryDiaLexo.str() != select) continue;
    // An unknown code leaves its column as the row before left it (blank when never filled).
    if (learn_ > 0) lexoLearn_ = d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(learn_)).str().left(WordWidth);
    if (home_ > 0) lexoHome_ = d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(home_)).str().left(WordWidth);
    // The heading waits for the first matching row, so a lesson without vocabulary prints no empty
    // heading.
    if (!headed) {
      headed = true;
      Band heading(700, PageWidth);
      heading.line(0, 60)
          .text(0, 120, [this] { return vocabularyText_; }, arial(12, Bold))
          .text(0, 420, [this] { return learnLanText_; }, arial(11, Bold))
          .text(3600, 420, [this] { return homeLanText_; }, arial(11, Bold));
      if (!print(heading)) return;
    }
    Band row(200, PageWidth);
    // Each row's callbacks own copies, because lexoLearn_ and lexoHome_ are overwritten by the
    // next row.
    const QString learnWord = lexoLearn_, homeWord = lexoHome_;
    row.text(0, 20, [learnWord] { return learnWord; }, arial(8)).text(3600, 20, [homeWord] { return homeWord; }, arial(8));
    if (!print(row)) return;
  }
}

}  // namespace lexo::books
