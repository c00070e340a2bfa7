/*
 * Lays out the common frame of the printed vocabulary lists and turns language codes into the
 * columns they print. The constructor sets header, footer and a wide record pass; openReport later
 * resolves the chosen languages and narrows the pass to the fields they need. A resolved source
 * refers to fields of the word record, so a column is made from whichever record is current when
 * listColumn is called.
 */
#include "VocabularyListReport.h"

#include "dictionary/Dictionary.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace lexo::vocabulary {

using dictionary::GLO;
using namespace report;

namespace {
constexpr int WordWidth = 40;
constexpr int HeadingWidth = 12;
constexpr int ExampleWidth = 500;
constexpr int HeaderTextWidth = 40;
constexpr int Grey = 0xC0;
}  // namespace

// Accepts exactly one character from "1" to "8" after clipping. "3" gives 3, while "0", "9", "12"
// and a blank code give no column, which leaves the source unpicked.
std::optional<int> languageColumn(const QString& code) {
  const QString c = text::clipped(code);
  if (c.size() != 1 || c[0] < u'1' || c[0] > u'8') return std::nullopt;
  return c[0].digitValue();
}

LanguageSource languageSource(Context& context, const QString& languageCode) {
  LanguageSource source;
  const std::optional<int> n = languageColumn(languageCode);
  if (!n) return source;
  auto& d = dictionary::dict(context);
  const tables::FieldRef words[] = {d.VOU.SENTENCE1, d.VOU.SENTENCE2, d.VOU.SENTENCE3, d.VOU.SENTENCE4,
                                    d.VOU.SENTENCE5, d.VOU.SENTENCE6, d.VOU.SENTENCE7, d.VOU.SENTENCE8};
  const tables::FieldRef examples[] = {d.VOU.BubbleExample1, d.VOU.BubbleExample2, d.VOU.BubbleExample3,
                                       d.VOU.BubbleExample4, d.VOU.BubbleExample5, d.VOU.BubbleExample6,
                                       d.VOU.BubbleExample7, d.VOU.BubbleExample8};
  const lexo::String<12>* names[] = {&GLO.Lan1, &GLO.Lan2, &GLO.Lan3, &GLO.Lan4,
                                     &GLO.Lan5, &GLO.Lan6, &GLO.Lan7, &GLO.Lan8};
  source.picked = true;
  // The tables count from 0 and the codes from 1, so code "4" reads entry 3 of all three. The
  // entries of the three tables must stay in the same language order.
  source.word = words[*n - 1];
  source.example = examples[*n - 1];
  source.heading = text::truncated(names[*n - 1]->clipped(), HeadingWidth);
  return source;
}

ListColumn listColumn(const LanguageSource& source, bool withExample) {
  ListColumn column;
  // An unpicked source has no fields behind it, so it must not be read; the column stays empty.
  if (!source.picked) return column;
  column.word = text::truncated(source.word.str(), WordWidth);
  column.heading = source.heading;
  // The "> " mark counts towards the 500 characters, which leaves 498 for the example. A blank
  // example still prints the mark.
  if (withExample)
    column.example = text::truncated(QStringLiteral("> ") + text::clipped(source.example.str()), ExampleWidth);
  return column;
}

// Resolves the code on each call; for many records it is cheaper to keep one LanguageSource and
// use the other overload.
ListColumn listColumn(Context& context, const QString& languageCode, bool withExample) {
  return listColumn(languageSource(context, languageCode), withExample);
}

VocabularyListReport::VocabularyListReport(Context& context, const QString& procedureName,
                                           std::initializer_list<Heading> headings)
    : ReportWindowManager(context, procedureName) {
  auto& d = dictionary::dict(context);
  Band header(1156, 7208);
  // Texts given as functions are read when the header is printed, not here, so lesson and date may
  // be set later. The two centred lines lie on the title's axis: 7031 - 2 * 1865 is 3301 wide, and
  // 1865 plus half of that is 3515.5, half of 7031.
  header.label(0, 52, QStringLiteral("Vocabulary List"), arial(14, Bold), Align::Center, 7031)
      .number(94, 313, [] { return qint64(GLO.HeadNumber); }, NumberFormat{7, false, true, true}, arial(12, Bold),
              Align::Right, 700)
      .text(1865, 292, [&d] { return text::truncated(text::clipped(d.VOH.COMBINAME.str()), HeaderTextWidth); },
            arial(12, Bold), Align::Center, 7031 - 2 * 1865)
      .text(2052, 521, [&d] { return text::truncated(text::clipped(d.VOH.COMBISUBHEADER.str()), HeaderTextWidth); },
            arial(12), Align::Center, 7031 - 2 * 2052)
      .text(5813, 521, [this] { return dateStamp_; }, arial(10))
      .box(0, 938, 7188, 208, Grey)
      .label(21, 958, QStringLiteral("NO"), arial(10, Bold));
  // The pointer is copied out of the heading because the list ends with the constructor call. The
  // string it points to must live as long as the report.
  for (const Heading& h : headings) header.text(h.x, h.y, [text = h.text] { return *text; }, arial(10, Bold));
  setPageHeader(std::move(header));
  // Every print of the list, and its PDF, is named as its page is headed.
  documentInfo().title = QStringLiteral("Vocabulary List");

  Band footer(219, 7208);
  footer.text(0, 0, [] { return GLO.Programmer.clipped(); }, arial(8, Italic))
      .text(6281, 0, [this] { return QStringLiteral("Page ") + QString::number(pageNumber()); }, arial(8));
  setPageFooter(std::move(footer));

  // The word file holds one lesson (or every word, "VocAll.tps"): all of it, in number order.
  // Only the number, the words and the examples are read of each record.
  std::vector<int> fields{d.VOU.VOCABNO.slot()};
  for (const tables::FieldRef& f : {d.VOU.SENTENCE1, d.VOU.SENTENCE2, d.VOU.SENTENCE3, d.VOU.SENTENCE4, d.VOU.SENTENCE5,
                                    d.VOU.SENTENCE6, d.VOU.SENTENCE7, d.VOU.SENTENCE8, d.VOU.BubbleExample1,
                                    d.VOU.BubbleExample2, d.VOU.BubbleExample3, d.VOU.BubbleExample4,
                                    d.VOU.BubbleExample5, d.VOU.BubbleExample6, d.VOU.BubbleExample7, d.VOU.BubbleExample8})
    fields.push_back(f.slot());
  setPass({&d.Access.Lexo_Unlimited, &d.VOU.NO, {}, {}, {}, std::move(fields)});
}

void VocabularyListReport::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Lexo_SubTheme);
  addTable(d.Relate.Lexo_Unlimited);
}

void VocabularyListReport::fetchHeaderRecords() {
  // A missing header record leaves the header as the record buffer holds it.
  auto& d = dictionary::dict(context());
  // The key field has to hold the story number before the fetch, which looks the record up by it.
  d.VOH.NUMBER = int(GLO.StoryNumber);
  // The header shows the lesson's name and subheading: only these are read of its record.
  d.Access.Lexo_SubTheme.setReadColumns({d.VOH.COMBINAME.slot(), d.VOH.COMBISUBHEADER.slot()});
  d.Access.Lexo_SubTheme.fetch(d.VOH.RefNO);
  d.Access.Lexo_SubTheme.setReadColumns({});  // the context's next reader reads whole records
}

// Prepares one run: the date, the line counter and the languages are set afresh, so a language
// changed since construction takes effect.
void VocabularyListReport::openReport() {
  dateStamp_ = shortDate(today());
  lineCounter_ = 0;
  home_ = languageSource(context(), GLO.LanguageHome.str());
  learn_ = languageSource(context(), GLO.LanguageLearn.str());
  // A report that does not read a third language gets an unpicked source, which the loop below
  // skips.
  third_ = readsThird_ ? languageSource(context(), GLO.LanguageThird.str()) : LanguageSource();
  // Of each word only its number and what the list prints of it are read.
  auto& d = dictionary::dict(context());
  std::vector<int> fields{d.VOU.VOCABNO.slot()};
  for (const LanguageSource* source : {&home_, &learn_, &third_}) {
    if (!source->picked) continue;
    fields.push_back(source->word.slot());
    if (readsExamples_) fields.push_back(source->example.slot());
  }
  // Two sources can share a language, for example home and third both "1", and would list its
  // slots twice. unique drops only neighbouring duplicates, so the sort must come first.
  std::sort(fields.begin(), fields.end());
  fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
  // Replaces the pass set in the constructor; table and order stay the same, but fields of
  // unchosen languages are no longer read.
  setPass({&d.Access.Lexo_Unlimited, &d.VOU.NO, {}, {}, {}, std::move(fields)});
}

}  // namespace lexo::vocabulary
