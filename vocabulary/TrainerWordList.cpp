/*
 * Loads the matching words of the word table into memory, then hands them out in random pages
 * until none are left. Drawing moves entries out of the list, so the number left falls while the
 * loaded number stands until the next load.
 */
#include "TrainerWordList.h"

#include "dictionary/Dictionary.h"
#include "platform/chance/RandomSource.h"
#include "platform/text/Text.h"

namespace lexo::vocabulary {

using dictionary::GLO;

const QString* wordInLanguage(const TrainerWord& word, const QString& code) {
  if (code.size() != 1 || !code[0].isDigit()) return nullptr;
  const int digit = code[0].digitValue();
  // Code "1" gives index 0, "9" index 8 and "0" index 9. The pointer leads into the given word, so
  // it must not outlive it.
  return &word.sentence[digit == 0 ? 9 : digit - 1];
}

MediaFolders mediaFoldersFor(const QString& lexolistSelect) {
  if (lexolistSelect == QLatin1String("P")) return {QStringLiteral("\\LexoSays\\"), QStringLiteral("\\LexoImag\\")};
  return {QStringLiteral("\\LexoPhrase\\"), QStringLiteral("\\LexoPhrase\\")};
}


void TrainerWordList::load(Context& context) {
  toDo_.clear();
  auto& d = dictionary::dict(context);
  const QString select = GLO.LexolistSelect.clipped();
  const bool everySource = select == QLatin1String("A");
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.setOrder(nullptr);
  while (d.Access.Lexo_Unlimited.next() == tables::Status::Ok) {
    if (d.VOU.HeaderNO.toInt() != GLO.HeadNumber) continue;
    if (!everySource && d.VOU.StoryDiaLexo.str() != select) continue;
    TrainerWord word;
    word.lexoNo = int(d.VOU.VOCABNO.toInt());
    for (int l = 1; l <= 8; ++l)
      word.sentence[l - 1] = text::truncated(d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(l)).str(), TrainerWordWidth);
    word.imageIs = d.VOU.IMAGENAME.str();
    toDo_.push_back(std::move(word));
  }
  d.Relate.Lexo_Unlimited.Close();
  loaded_ = int(toDo_.size());
}

std::vector<TrainerWord> TrainerWordList::drawPage() {
  std::vector<TrainerWord> page;
  while (int(page.size()) < TrainerRows && !toDo_.empty()) {
    // The range is rebuilt for each draw because the list shrinks by one each time; the loop's
    // empty test keeps size() - 1 from wrapping.
    std::uniform_int_distribution<size_t> position(0, toDo_.size() - 1);
    const auto at = toDo_.begin() + std::ptrdiff_t(position(RandomSource::instance().engine()));
    page.push_back(std::move(*at));
    toDo_.erase(at);
  }
  return page;
}

}  // namespace lexo::vocabulary
