/*
 * Loads the words, answer comments and rules texts that the word games work with, and hands words
 * out at random. A load reads the bound word file row by row, filters it by scope and game, and
 * passes what is left through add(), which keeps the word list and the sorted pair list in step.
 * Draws then shrink the word list while the pair list stays whole. Languages and scope come from
 * the shared GLO record at the moment of each call, so GLO must be set before a load.
 */
#include "GameWordList.h"

#include "dictionary/Dictionary.h"
#include "platform/chance/RandomSource.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <array>

namespace lexo::games {

using dictionary::GLO;

int gameLanguageNumber(const QString& code) {
  // The result is 0 for anything but a single digit 1 to 8: "3" gives 3, while "0", "9" and "12"
  // give 0. Callers test for that 0 before they index an array or build a field name.
  const QString c = text::clipped(code);
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return 0;
  return c[0].digitValue();
}

QString gameLanguageName(const QString& code) {
  switch (gameLanguageNumber(code)) {
    case 1: return GLO.Lan1.clipped();
    case 2: return GLO.Lan2.clipped();
    case 3: return GLO.Lan3.clipped();
    case 4: return GLO.Lan4.clipped();
    case 5: return GLO.Lan5.clipped();
    case 6: return GLO.Lan6.clipped();
    case 7: return GLO.Lan7.clipped();
    case 8: return GLO.Lan8.clipped();
    default: return {};
  }
}

QString GameWord::inLanguage(const QString& code) const {
  const int n = gameLanguageNumber(code);
  // The array counts from 0, so language "3" is text[2].
  return n == 0 ? QString() : text[size_t(n - 1)];
}

void chooseGameWordFile() {
  const QString view = GLO.LexoView.clipped();
  if (view == QLatin1String("P")) GLO.F_LEXOUNLIMITED = GLO.F_PhraseFile.str();
  else if (view == QLatin1String("V")) GLO.F_LEXOUNLIMITED = GLO.F_VocabFile.str();
}

// ---------------------------------------------------------------------------------------------
// The word list

QString GameWordList::learnText(const GameWord& word) { return word.inLanguage(GLO.LanguageLearn.str()); }
QString GameWordList::homeText(const GameWord& word) { return word.inLanguage(GLO.LanguageHome.str()); }

void GameWordList::clear() {
  words_.clear();
  pairs_.clear();
  loaded_ = 0;
}

void GameWordList::load(Context& context) {
  clear();
  // No word list chosen yet (the menu opened with another window's scope): nothing to read.
  if (GLO.F_LEXOUNLIMITED.isBlank()) return;
  auto& d = dictionary::dict(context);
  const bool lessonOnly = GLO.LexoView.clipped() == QLatin1String("V") && GLO.LexolistSelect.clipped() == QLatin1String("L");
  // The eight sentences bound once by name: the buffer is read again for every row.
  std::array<tables::FieldRef, 8> sentences;
  for (int l = 1; l <= 8; ++l) sentences[size_t(l - 1)] = d.VOU.field(QStringLiteral("VOU:SENTENCE%1").arg(l));
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.setOrder(nullptr);
  while (d.Access.Lexo_Unlimited.next() == tables::Status::Ok) {
    const auto& row = d.VOU;
    if (lessonOnly && row.HeaderNO.toInt() != GLO.HeadNumber) continue;
    if (kind_ == GameKind::Snakes && row.SELECT.toInt() == 0) continue;
    GameWord word;
    // The texts are cut before add() compares them, so two rows that differ only beyond
    // GameTextWidth count as one learn text.
    for (size_t l = 0; l < sentences.size(); ++l) word.text[l] = text::truncated(sentences[l].str(), GameTextWidth);
    word.picture = text::truncated(row.IMAGE.str(), GamePictureWidth);
    word.wordNumber = int(row.VOCABNO.toInt());
    word.lessonNumber = int(row.HeaderNO.toInt());
    word.wordType = row.WORDTYPE.str();
    word.select = int(row.SELECT.toInt());
    word.lastUpdate = row.LASTUPDATE.toInt();
    add(word);
  }
  d.Relate.Lexo_Unlimited.Close();
  // Taken once, after the last add, so later draws lower left() but not loaded().
  loaded_ = int(words_.size());
}

bool GameWordList::add(const GameWord& word) {
  const QString learn = learnText(word);
  // Binary search in the sorted pairs for the first one not below the new text. With "Baum" and
  // "Haus" listed, "Haus" lands on its equal and is no new pair, while "Dach" lands on "Haus" and
  // is inserted before it. The comparison is case-sensitive, so "haus" would be a pair of its own.
  const auto at = std::lower_bound(pairs_.begin(), pairs_.end(), learn,
                                   [](const WordPair& p, const QString& text) { return p.learn < text; });
  const bool isNew = at == pairs_.end() || at->learn != learn;
  if (isNew) pairs_.insert(at, WordPair{learn, homeText(word), word.wordNumber});
  if (isNew || kind_ == GameKind::Snakes) words_.push_back(word);
  return isNew;
}

std::optional<GameWord> GameWordList::draw() {
  if (words_.empty()) return std::nullopt;
  // The random number runs from 1 to the count, so with 5 words a 5 becomes index 4.
  const int at = randomBetween(1, int(words_.size())) - 1;
  GameWord word = std::move(words_[size_t(at)]);
  words_.erase(words_.begin() + at);
  return word;
}

QString GameWordList::randomPairLearnText() const {
  if (pairs_.empty()) return {};
  return pairs_[size_t(randomBetween(1, int(pairs_.size())) - 1)].learn;
}

void WrongAnswers::add(const GameWord& word) {
  rows_.push_back({GameWordList::learnText(word), GameWordList::homeText(word), word.wordNumber});
}

// ---------------------------------------------------------------------------------------------
// Comments

int GameComments::load(Context& context) {
  for (auto& l : lists_) l.clear();
  const int n = gameLanguageNumber(GLO.LanguageLearn.str());
  auto& d = dictionary::dict(context);
  int taken = 0;
  d.Relate.GameMessage.Open();
  d.Access.GameMessage.setOrder(nullptr);
  while (d.Access.GameMessage.next() == tables::Status::Ok) {
    const auto& row = d.SAYSO;
    if (row.ACTIVE.toInt() == 0 || n == 0) continue;
    // Counted before the blank check, so an active row without a text in the learn language still
    // counts as taken but enters no list.
    ++taken;
    const QString text = d.SAYSO.field(QStringLiteral("SAYSO:MESSAGE%1").arg(n)).str();
    if (text::clipped(text).isEmpty()) continue;
    const bool positive = row.POSITIVE.toInt() == 1;
    const bool negative = row.NEGATIVE.toInt() == 1;
    const bool strong = row.PLUSPLUS.toInt() == 1;
    // One row can enter several lists: a positive row with PLUSPLUS goes into both Praise and
    // StrongPraise. PLUSPLUS alone enters none.
    if (positive) lists_[size_t(List::Praise)].push_back(text);
    if (negative) lists_[size_t(List::Blame)].push_back(text);
    if (strong && positive) lists_[size_t(List::StrongPraise)].push_back(text);
    if (strong && negative) lists_[size_t(List::StrongBlame)].push_back(text);
    if (row.NEUTRAL.toInt() == 1) lists_[size_t(List::Neutral)].push_back(text);
  }
  d.Relate.GameMessage.Close();
  for (auto& l : lists_) std::sort(l.begin(), l.end());
  return taken;
}

QString GameComments::pick(Context& context, List which) {
  GLO.Message1 = QString();
  GLO.Message2 = QString();
  GLO.Message3 = QString();
  if (list(which).empty()) load(context);
  const auto& l = list(which);
  if (l.empty()) return {};  // no comment of that kind in the learn language: play on without one
  const QString comment = text::clipped(l[size_t(randomBetween(1, int(l.size())) - 1)]);
  GLO.Message1 = comment;
  return comment;
}

QString rulesTextIn(dictionary::GamesConfigDefaultsRecord& game, const QString& code) {
  const int n = gameLanguageNumber(code);
  if (n == 0) return {};
  return text::clipped(game.field(QStringLiteral("GAMC:HowToPlay%1").arg(n)).str());
}

}  // namespace lexo::games
