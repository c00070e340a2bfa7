/*
 * Turns a source, a lesson and a play style into a practice list and a sorted word list, and
 * supplies the letter games, the answer check and the saving of words. For lesson words,
 * listingFor names the media the style needs, listFoldersOnce reads those folders into a
 * MediaListing, and keepsLessonRow tests each row against it; own words go through keepsOwnRow,
 * which looks at no folder. Both paths end in one shared step that resolves the media with
 * wordMediaOf, treats duplicates and numbers the entry. Nothing is remembered here between calls,
 * but a build sets the global word file name, and builds and saves both work in the dictionary's
 * shared record buffers.
 */
#include "FlashPractice.h"

#include "TrainerModes.h"

#include "common/MediaNames.h"
#include "common/OwnWordMedia.h"
#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "platform/chance/RandomSource.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace lexo::vocabulary {

using tables::Status;

namespace {

struct StyleText {
  int style;
  const char* caption;
  const char* instruction;
};
// The flash-card styles: the option's caption and what a flashed word of the style says.
constexpr StyleText FlashStyles[] = {
    {1, "Look & Write!", "Look & Write!"},
    {2, "Translate & Write!", "Translate & Write!"},
    {3, "What is on the Picture?", "What is on the Picture?"},
    {4, "Listen & Write!", "Listen & Write!"},
    {5, "Listen & Translate!", "Listen, Translate & Write!"},
    {6, "Unscramble & Write!", "Unscramble & Write!"},
    {7, "Random Show", "Random Show"},
    {8, "Unhide & Guess!", "Unhide & Guess!"},
};
// Indexed by style - 1, so the order is the test's style numbering; testInstruction's upper bound
// of 5 has to follow the length of this table.
constexpr const char* TestInstructions[] = {"Translate!", "What is on the Picture?", "Listen & Write!",
                                            "Listen & Translate!", "Look, Listen & Translate!"};

const StyleText* flashStyle(int style) {
  for (const StyleText& s : FlashStyles)
    if (s.style == style) return &s;
  return nullptr;
}

QString root(const BuildSettings& s) { return text::clipped(s.drive) + text::clipped(s.userDir); }

// The language code sits directly before the extension, which is what the "*<code>.wav" patterns
// of listingFor rely on: code "1" gives names ending in "1.wav". A change here has to be made
// there too, or no sound is found in the listing.
QString wavName(const QString& word, const QString& code) {
  return common::mediaNamePart(word) + text::clipped(code) + QStringLiteral(".wav");
}
// The capital extension does no harm to the look-up, because MediaListing lower-cases names both
// when storing and when asking.
QString jpgName(const QString& imageName) { return common::mediaNamePart(imageName) + QStringLiteral(".JPG"); }

// Maps the codes "1" to "8" to column indexes 0 to 7, so "3" gives 2. Anything else, including an
// empty or two-character code, gives -1, which callers must test before they index an array with
// it.
int languageIndex(const QString& code) {
  const QString c = text::clipped(code);
  if (c.size() != 1 || c[0] < QLatin1Char('1') || c[0] > QLatin1Char('8')) return -1;
  return c[0].unicode() - '1';
}

}  // namespace

QString flashStyleCaption(int style) {
  const StyleText* s = flashStyle(style);
  return s ? QString::fromUtf8(s->caption) : QString();
}

QString flashInstruction(int style) {
  const StyleText* s = flashStyle(style);
  return s ? QString::fromUtf8(s->instruction) : QString();
}

// Style 7 is Random Show itself and so cannot be the style of a single word. Since 7 is turned
// into 8, two of the eight possible draws lead to style 8 and one to each of the others.
int drawRandomFlashStyle() {
  const int drawn = randomBetween(1, 8);
  return drawn == 7 ? 8 : drawn;
}

QString testInstruction(int style) {
  return style >= 1 && style <= 5 ? QString::fromUtf8(TestInstructions[style - 1]) : QString();
}

QString pictureFolderOf(const QString& source) {
  return QString::fromLatin1(text::clipped(source) == QLatin1String("P") ? common::PictureBookPictureFolder
                                                                          : common::PhraseMediaFolder);
}

// Own words have a sound folder of their own here, while pictureFolderOf has no such case: an own
// word's picture path comes from its record.
QString soundFolderOf(const QString& source) {
  const QString s = text::clipped(source);
  if (s == QLatin1String("P")) return QString::fromLatin1(common::PictureBookSoundFolder);
  if (s == QLatin1String("O")) return QStringLiteral("\\MyLexo\\");
  return QString::fromLatin1(common::PhraseMediaFolder);
}

// Source "A" reads the file of all vocabulary only in view "V"; in other views it falls through to
// the phrase file, as the remaining sources do.
QString wordFileFor(const BuildSettings& s) {
  const QString source = text::clipped(s.source);
  if (source == QLatin1String("O")) return {};
  if (source == QLatin1String("P")) return s.vocabFile;
  if (source == QLatin1String("A") && text::clipped(s.view) == QLatin1String("V"))
    return root(s) + QStringLiteral("\\LexoMain\\VocAll.tps");
  return s.phraseFile;
}

// A folder that cannot be resolved adds nothing and reports nothing. Only bare file names are
// kept, so the same name in two folders counts once.
void MediaListing::add(const QString& programFolder, const QString& pattern) {
  const paths::Resolved folder = paths::resolve(programFolder);
  if (!folder.ok()) return;
  QDir dir(folder.localPath);
  const QStringList found = dir.entryList({pattern}, QDir::Files);
  for (const QString& name : found) names_.insert(name.toLower());
}

namespace {
// A listing pattern as matched against the names of one folder read: the usual "*<suffix>"
// compares the end of the name, anything else goes through the wildcard.
struct NameMatch {
  QString suffix;
  QRegularExpression wildcard;
  bool plainSuffix = false;
  bool matches(const QString& name) const {
    return plainSuffix ? name.endsWith(suffix, Qt::CaseInsensitive) : wildcard.match(name).hasMatch();
  }
};

// "*1.wav" becomes the plain suffix "1.wav", which spares a regular expression per file. A further
// wildcard character in the rest, as in "*a?.wav", or a pattern without a leading star takes the
// slower branch.
NameMatch nameMatch(const QString& pattern) {
  NameMatch m;
  const QString rest = pattern.mid(1);
  if (pattern.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*')) && !rest.contains(QLatin1Char('?')) &&
      !rest.contains(QLatin1Char('['))) {
    m.suffix = rest;
    m.plainSuffix = true;
  } else {
    m.wildcard = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
  }
  return m;
}

// The sounds and pictures of most sources share one folder: each folder is read once per build,
// unsorted, and every pattern of that folder is matched here (letter case ignored, as the
// folder's own name filter does).
void listFoldersOnce(MediaListing& listing, const std::vector<ListingPattern>& patterns) {
  // Marks patterns already served by an earlier one with the same folder. Flash style 7 asks for
  // three patterns: outside the picture book they share one folder and cost one read, while for
  // "P" the two sound patterns share a read and the pictures need a second.
  std::vector<bool> done(patterns.size(), false);
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (done[i]) continue;
    std::vector<NameMatch> wanted;
    for (size_t j = i; j < patterns.size(); ++j) {
      if (done[j] || patterns[j].folder != patterns[i].folder) continue;
      done[j] = true;
      wanted.push_back(nameMatch(patterns[j].pattern));
    }
    const paths::Resolved folder = paths::resolve(patterns[i].folder);
    // The patterns of this folder are already marked done, so they simply contribute no names;
    // rows that need those media are then dropped by keepsLessonRow.
    if (!folder.ok()) continue;
    QDirIterator it(folder.localPath, QDir::Files);
    while (it.hasNext()) {
      it.next();
      const QString name = it.fileName();
      for (const NameMatch& w : wanted)
        if (w.matches(name)) {
          listing.addName(name);
          // One matching pattern is enough, as the listing does not record which pattern a name
          // came from.
          break;
        }
    }
  }
}
}  // namespace

// Has to agree with the need tables in keepsLessonRow: a style that needs a picture or sound but
// lists nothing here would lose every row. Styles that need only texts return an empty list, so no
// folder is read for them.
std::vector<ListingPattern> listingFor(Exercise exercise, const BuildSettings& s) {
  if (text::clipped(s.source) == QLatin1String("O")) return {};
  const QString base = root(s);
  const ListingPattern pictures{base + pictureFolderOf(s.source), QStringLiteral("*.JPG")};
  const ListingPattern learnSounds{base + soundFolderOf(s.source), QStringLiteral("*") + text::clipped(s.learn) + QStringLiteral(".wav")};
  const ListingPattern homeSounds{base + soundFolderOf(s.source), QStringLiteral("*") + text::clipped(s.home) + QStringLiteral(".wav")};
  if (exercise == Exercise::FlashCards) {
    switch (s.style) {
      case 3: return {pictures};
      case 4: return {learnSounds};
      case 5: return {homeSounds};
      case 7: return {homeSounds, learnSounds, pictures};
      default: return {};
    }
  }
  switch (s.style) {
    case 2: return {pictures};
    case 3: return {learnSounds};
    case 4: return {homeSounds};
    case 5: return {homeSounds, learnSounds, pictures};
    default: return {};
  }
}

bool keepsLessonRow(Exercise exercise, int style, const LessonRowMedia& row, const QString& learn,
                    const QString& home, const MediaListing& listing) {
  // A blank word or image name never counts as listed, whatever files the folder holds, because
  // each look-up is guarded by its own text.
  const bool hasLearn = !row.learnText.isEmpty();
  const bool hasHome = !row.homeText.isEmpty();
  const bool pictureListed = !row.imageName.isEmpty() && listing.lists(jpgName(row.imageName));
  const bool learnSoundListed = hasLearn && listing.lists(wavName(row.learnText, learn));
  const bool homeSoundListed = hasHome && listing.lists(wavName(row.homeText, home));
  // The flash cards' styles mapped onto the test's needs: picture, learn sound, home sound, all.
  enum Need { Texts, LearnOnly, Picture, LearnSound, HomeSound, Everything, Nothing };
  // Stays in force for a style outside the table, so an unknown style keeps every row. Flash style
  // 8 maps to the same value on purpose of the table and therefore filters nothing, not even rows
  // with blank words.
  Need need = Nothing;
  if (exercise == Exercise::FlashCards) {
    constexpr Need byStyle[] = {Texts, Texts, Picture, LearnSound, HomeSound, LearnOnly, Everything, Nothing};
    if (style >= 1 && style <= 8) need = byStyle[style - 1];
  } else {
    constexpr Need byStyle[] = {Texts, Picture, LearnSound, HomeSound, Everything};
    if (style >= 1 && style <= 5) need = byStyle[style - 1];
  }
  switch (need) {
    case Texts: return hasLearn && hasHome;
    case LearnOnly: return hasLearn;
    case Picture: return hasLearn && pictureListed;
    case LearnSound: return hasLearn && learnSoundListed;
    case HomeSound: return hasLearn && hasHome && homeSoundListed;
    case Everything: return hasLearn && hasHome && pictureListed && learnSoundListed && homeSoundListed;
    case Nothing: return true;
  }
  return true;
}

// Judges an own word by its fields alone: a non-blank image path counts as a picture without a
// look at the disk. Values that are blank after clipping count as missing, and a style not named
// in the switch keeps the row.
bool keepsOwnRow(Exercise exercise, int style, const QString& homeWord, const QString& learnWord,
                 const QString& image) {
  const bool home = !text::clipped(homeWord).isEmpty();
  const bool learn = !text::clipped(learnWord).isEmpty();
  const bool picture = !text::clipped(image).isEmpty();
  if (exercise == Exercise::FlashCards) {
    switch (style) {
      case 1: case 2: case 7: return home && learn;
      case 3: return picture && learn;
      case 4: case 5: case 6: return learn;
      default: return true;
    }
  }
  switch (style) {
    case 1: case 2: return home && learn;
    case 3: return picture && learn;
    case 4: case 5: return learn;
    default: return true;
  }
}

WordMedia wordMediaOf(const PracticeEntry& e, const BuildSettings& s) {
  WordMedia m;
  const QString base = root(s);
  const QString folder = soundFolderOf(s.source);
  // Only the drive goes in front, since lesson entries already carry the user folder in their
  // picture path; the sounds below start from drive plus user folder. With drive "C" and user
  // folder ":\ZVQ_Main" the sound path starts "C:\ZVQ_Main". An entry without a picture leaves
  // just the drive here.
  m.pictureFile = text::clipped(s.drive) + text::clipped(e.picture);
  if (languageIndex(s.learn) >= 0) {
    m.learnWord = e.word(s.learn);
    m.learnSound = base + folder + wavName(m.learnWord, s.learn);
  }
  if (languageIndex(s.home) >= 0) {
    m.homeWord = e.word(s.home);
    m.homeSound = base + folder + wavName(m.homeWord, s.home);
  }
  return m;
}

PracticeBuild buildPracticeList(Context& context, Exercise exercise, const BuildSettings& s) {
  PracticeBuild build;
  auto& d = dictionary::dict(context);
  const QString source = text::clipped(s.source);
  QSet<QString> learnWords;  // the flash cards offer each learn word once
  // The common end of both branches. In the flash cards a repeated lesson word is dropped
  // altogether, whereas a repeated own word stays in the practice list and is left out of the word
  // list only. Two own rows with the same learn word thus give two practice entries, numbered 1
  // and 2, and one word row. The test keeps both in both lists.
  auto addWord = [&](PracticeEntry entry, WordListRow row, bool lessonRow) {
    const WordMedia m = wordMediaOf(entry, s);
    row.learnWord = m.learnWord;
    row.homeWord = m.homeWord;
    row.learnSound = m.learnSound;
    row.pictureFile = m.pictureFile;
    const QString key = text::clipped(m.learnWord);
    const bool duplicate = learnWords.contains(key);
    if (exercise == Exercise::FlashCards && duplicate && lessonRow) return;
    learnWords.insert(key);
    if (exercise == Exercise::Test || !duplicate) build.words.push_back(std::move(row));
    // Taken from the size before the entry is added, so numbers run from 1 without gaps even when
    // rows are skipped.
    entry.runningNumber = int(build.practice.size()) + 1;
    build.practice.push_back(std::move(entry));
  };

  if (source == QLatin1String("O")) {
    auto& own = d.Access.Lexo_Own;
    auto& v = d.VMEIN;
    d.Relate.Lexo_Own.Open();
    own.setOrder(nullptr);
    while (own.next() == Status::Ok) {
      // Counted before any filter, so rowsRead also covers rows that are not kept.
      ++build.rowsRead;
      const QString filter = text::clipped(s.ownFilter);
      if (filter != QLatin1String("A") && !(v.Filter == filter)) continue;
      const QString home = v.Sentence1.str(), learn = v.Sentence2.str();
      if (!keepsOwnRow(exercise, s.style, home, learn, v.IMAGE.str())) continue;
      PracticeEntry e;
      // The languages the row was saved with (LANA and LANB) are not consulted; the words go under
      // whatever codes the build was given.
      e.setWord(s.home, home);
      e.setWord(s.learn, learn);
      e.picture = v.IMAGE.str();
      e.lessonNumber = int(v.HEADERNO.toInt());
      e.wordType = v.WORDTYPE.str();
      e.dictionaryNumber = int(v.DICTNUMBER.toInt());
      addWord(std::move(e), WordListRow{}, false);
    }
    d.Relate.Lexo_Own.Close();
  } else {
    // Must be filled before the row loop, because keepsLessonRow asks only this listing and never
    // the disk.
    MediaListing listing;
    listFoldersOnce(listing, listingFor(exercise, s));
    // Set before the table is opened, so that Open meets the file of this source. The global keeps
    // this value after the build.
    dictionary::GLO.F_LEXOUNLIMITED = wordFileFor(s);
    auto& words = d.Access.Lexo_Unlimited;
    auto& u = d.VOU;
    d.Relate.Lexo_Unlimited.Open();
    words.setOrder(nullptr);
    // References into the record buffer, made once and read anew for each row. They let a language
    // index choose the column: index 2 stands for SENTENCE3, WHATABOUT3 and BubbleExample3.
    const tables::FieldRef sentences[] = {u.SENTENCE1, u.SENTENCE2, u.SENTENCE3, u.SENTENCE4,
                                          u.SENTENCE5, u.SENTENCE6, u.SENTENCE7, u.SENTENCE8};
    const tables::FieldRef notes[] = {u.WHATABOUT1, u.WHATABOUT2, u.WHATABOUT3, u.WHATABOUT4,
                                      u.WHATABOUT5, u.WHATABOUT6, u.WHATABOUT7, u.WHATABOUT8};
    const tables::FieldRef examples[] = {u.BubbleExample1, u.BubbleExample2, u.BubbleExample3, u.BubbleExample4,
                                         u.BubbleExample5, u.BubbleExample6, u.BubbleExample7, u.BubbleExample8};
    const int L = languageIndex(s.learn), H = languageIndex(s.home);
    while (words.next() == Status::Ok) {
      ++build.rowsRead;
      if (u.HeaderNO.toInt() != s.lesson) continue;
      if (source != QLatin1String("A") && !(u.StoryDiaLexo == source)) continue;
      LessonRowMedia media;
      // An unknown language code leaves the text empty, so each style that needs that word drops
      // all rows.
      media.learnText = L >= 0 ? sentences[L].str() : QString();
      media.homeText = H >= 0 ? sentences[H].str() : QString();
      media.imageName = u.IMAGENAME.str();
      if (!keepsLessonRow(exercise, s.style, media, s.learn, s.home, listing)) continue;
      PracticeEntry e;
      // All eight languages are stored, not just the chosen pair, each cut to 40 characters.
      for (int i = 0; i < 8; ++i) e.column[size_t(i)] = text::truncated(sentences[i].str(), 40);
      // Stored without the drive, which wordMediaOf puts in front later; adding it here would
      // double it.
      e.picture = text::clipped(s.userDir) + pictureFolderOf(source) + media.imageName + QStringLiteral(".jpg");
      e.wordNumber = int(u.VOCABNO.toInt());
      e.lessonNumber = int(u.HeaderNO.toInt());
      e.wordType = u.WORDTYPE.str();
      e.select = int(u.SELECT.toInt());
      WordListRow row;
      if (L >= 0) {
        row.learnNote = notes[L].str();
        row.learnExample = examples[L].str();
      }
      if (H >= 0) {
        row.homeNote = notes[H].str();
        row.homeExample = examples[H].str();
      }
      addWord(std::move(e), std::move(row), true);
    }
    d.Relate.Lexo_Unlimited.Close();
  }
  // Only the word list is sorted, so a position in it does not match a position in practice. The
  // stable sort keeps equal learn words in building order, and the plain comparison puts capital
  // letters before small ones.
  std::stable_sort(build.words.begin(), build.words.end(),
                   [](const WordListRow& a, const WordListRow& b) { return a.learnWord < b.learnWord; });
  return build;
}

// Draws letters without putting them back, so each occurs as often as in the word. For "cat" the
// draws 2, 1, 1 take "a" from "cat", "c" from "ct" and then "t", giving "act". The result can
// equal the original word; a blank word gives an empty text.
QString scrambleLetters(const QString& word) {
  QString pool = text::clipped(word);
  QString result;
  result.reserve(pool.size());
  while (!pool.isEmpty()) {
    const int k = randomBetween(1, int(pool.size())) - 1;
    result += pool[k];
    pool.remove(k, 1);
  }
  return result;
}

QString hideLetters(const QString& word) {
  QString work = text::clipped(word);
  const int n = int(work.size());
  // Whole-number division: of 10 characters 8 are hidden and 2 stay, of 4 characters 3 are hidden,
  // and a word of up to 3 characters is hidden completely.
  const int hidden = n - n / 4;
  std::vector<int> positions(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i) positions[size_t(i)] = i;
  for (int k = 0; k < hidden; ++k) {
    const int pick = randomBetween(1, int(positions.size())) - 1;
    work[positions[size_t(pick)]] = QLatin1Char('_');
    // Removing the used position keeps the draws distinct, so exactly the planned number of
    // characters is replaced. Spaces inside the word can be drawn like letters.
    positions.erase(positions.begin() + pick);
  }
  return work;
}

bool typedAnswerIsRight(const QString& typed, const QString& expected) {
  // The trainer's check, except that nothing typed never matches (a word whose text is blank).
  if (text::clipped(typed).isEmpty()) return false;
  return answerIsRight(typed, expected);
}

OwnSaveResult saveToOwnVocabulary(Context& context, Exercise exercise, const std::vector<OwnSaveRow>& rows,
                                  const std::function<QString(const QString&)>& translate) {
  OwnSaveResult result;
  result.total = int(rows.size());
  auto& d = dictionary::dict(context);
  auto& own = d.Access.Lexo_Own;
  auto& v = d.VMEIN;
  const bool test = exercise == Exercise::Test;
  d.Relate.Lexo_Own.Open();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const QString home = text::clipped(it->homeWord), learn = text::clipped(it->learnWord);
    // Skipped without a message, yet still part of the total: one stored word and one blank pair
    // give "Added 1/2".
    if (home.isEmpty() && learn.isEmpty()) continue;
    const std::optional<int> number = dictionary::nextOwnWordNumber(context);
    if (!number) {
      result.messages << translate(QStringLiteral("Not saved!"));
      // Without a number the whole save stops, and the rows still to come get no message; a failed
      // insert further down affects only its own row. The table is closed and the summary written
      // in either case.
      break;
    }
    // Read before the insert, so with 12 records present a test word gets HEADERNO 13.
    const std::int64_t stored = own.records();
    own.primeRecord();
    v.ExerciseNO = *number;
    v.Sentence1 = home;
    v.Sentence2 = learn;
    // The drive is removed because wordMediaOf puts the current one in front when the word is
    // practised later.
    const QString picture = common::pathWithoutDrive(it->picture);
    v.IMAGE = picture;
    v.IMAGENAME = common::pictureNameOf(picture);
    v.WORDTYPE = text::clipped(it->wordType).isEmpty() ? QStringLiteral("ZZZ") : it->wordType;
    v.DICTNUMBER = it->dictionaryNumber;
    // The languages come from the global settings at the moment of saving, not from the row, so
    // the words must belong to the pair that is set then.
    v.LANA = dictionary::GLO.LanguageHome.str();
    v.LANB = dictionary::GLO.LanguageLearn.str();
    v.FROM = test ? "Test" : "Flashcards";
    // The same letter can later be given as ownFilter, which makes buildPracticeList read only
    // words saved from that exercise.
    v.Filter = test ? "T" : "F";
    v.HEADERNO = test ? int(stored + 1) : 0;
    const Status added = own.tryInsert();
    if (added == Status::Ok) {
      ++result.added;
      result.messages << translate(QStringLiteral("Save to MyVocab!"));
    } else if (added == Status::DuplicateKey) {
      ++result.duplicates;
      result.messages << translate(QStringLiteral("Duplicate!"));
    } else {
      result.messages << translate(QStringLiteral("Not saved!")) + QLatin1Char(' ') + tables::statusText(added);
    }
  }
  d.Relate.Lexo_Own.Close();
  result.summary = translate(QStringLiteral("Added")) + QLatin1Char(' ') + QString::number(result.added) +
                   QLatin1Char('/') + QString::number(result.total);
  return result;
}

}  // namespace lexo::vocabulary
