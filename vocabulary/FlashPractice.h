// The rules the flash cards (FlashCardsViewLexo) and the vocabulary test (Do_Test_New) share,
// apart from their windows: the play styles, the word file and media listing a build uses, the
// media filter, the practice list and word list, the letters games (scramble, hidden letters),
// the answer check and the save of wrong words into the own vocabulary.
//
// What must stay true:
// - A build keeps only words whose media exist where the style needs them; the folder a build
//   lists is the folder the card later shows or plays from (pictures and sounds of the picture
//   book under "\LexoImag\" and "\LexoSays\", all others under "\LexoPhrase\"); the look-up of a
//   built name in the listing ignores the case of letters, as the course's file system did.
// - The flash cards offer a learn word once (the first row wins); the test keeps every row.
// - Own words are placed into the columns of the chosen codes (home word in the home column,
//   learn word in the learn column), so they play for every language pair.
// - An answer is right when it equals the expected word as 40-character texts: letter case and
//   leading blanks count, trailing blanks do not; an empty answer is never right.
// - Counts, times and running numbers are plain whole numbers; nothing wraps at 255.
// - A save into the own vocabulary writes each whole entry it is given (never an entry found by
//   a number that may have changed), never a pair whose two words are blank, and counts only
//   what was really stored.
#pragma once

#include "common/SaveDontKnow.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lexo {
class Context;
}

namespace lexo::vocabulary {

using common::PracticeEntry;

enum class Exercise { FlashCards, Test };

// ---- Play styles ---------------------------------------------------------------------------------

// The caption of a flash-card style 1 to 8 ("Look & Write!" ...); empty for other values.
QString flashStyleCaption(int style);
// The instruction a flashed word of that style shows (style 5 says "Listen, Translate & Write!").
QString flashInstruction(int style);
// A style drawn for Random Show: 1 to 8, a draw of 7 counting as 8.
int drawRandomFlashStyle();
// The instruction of a test style 1 to 5 ("Translate!" ...); empty for other values.
QString testInstruction(int style);
// Test styles 1 and 4 ask the home word and run a second, reverse pass.
inline bool testAsksHomeWord(int style) { return style == 1 || style == 4; }

// ---- Word file and media -------------------------------------------------------------------------

struct BuildSettings {
  QString source;        // GLO:LexolistSelect: "T", "D", "S", "A", "P", "O" (test: "B" too)
  QString view = "P";    // GLO:LexoView
  int style = 1;         // PLAYOPTION
  QString learn, home;   // language codes
  QString ownFilter = "A";  // SELECTOWN: "A" all, else VMEIN:Filter
  int lesson = 0;        // GLO:HeadNumber
  QString userDir;       // GLO:UserDir, ":\ZVQ_Main"
  QString drive;         // GLO:D_DataPath
  QString phraseFile, vocabFile;  // GLO:F_PhraseFile, GLO:F_VocabFile
};

// The media folder of a source: "\LexoImag\" (pictures) and "\LexoSays\" (sounds) for the picture
// book "P", "\LexoPhrase\" for both otherwise.
QString pictureFolderOf(const QString& source);
QString soundFolderOf(const QString& source);
// The word file a source reads (GLO:F_LEXOUNLIMITED), empty for own words ("O").
QString wordFileFor(const BuildSettings& settings);

// The file names found under the media folders of one build.
class MediaListing {
 public:
  // Lists the files of the program folder that match the pattern ("*.JPG", "*1.wav").
  void add(const QString& programFolder, const QString& pattern);
  void addName(const QString& fileName) { names_.insert(fileName.toLower()); }
  bool lists(const QString& fileName) const { return names_.contains(fileName.toLower()); }
  int size() const { return int(names_.size()); }
  void clear() { names_.clear(); }

 private:
  QSet<QString> names_;
};

// One listing request: a program folder and a file pattern.
struct ListingPattern {
  QString folder;
  QString pattern;
};
// What a build of the exercise lists for its style (nothing for own words).
std::vector<ListingPattern> listingFor(Exercise exercise, const BuildSettings& settings);

// One lesson row as the media filter sees it.
struct LessonRowMedia {
  QString learnText, homeText;  // the row's words in the learn and home language, clipped
  QString imageName;            // VOU:IMAGENAME, clipped
};
// Whether the style keeps the row (the names built from the words are looked up in the listing).
bool keepsLessonRow(Exercise exercise, int style, const LessonRowMedia& row, const QString& learn,
                    const QString& home, const MediaListing& listing);
// Whether the style keeps an own word (home word, learn word, picture path).
bool keepsOwnRow(Exercise exercise, int style, const QString& homeWord, const QString& learnWord,
                 const QString& image);

// ---- Practice list and word list -----------------------------------------------------------------

// One row of the word list (?LIST1).
struct WordListRow {
  QString learnWord, homeWord;
  QString learnNote, homeNote;
  QString learnExample, homeExample;
  QString learnSound;   // program path
  QString pictureFile;  // program path with drive
};

struct PracticeBuild {
  std::vector<PracticeEntry> practice;  // in building order
  std::vector<WordListRow> words;       // sorted by learn word
  int rowsRead = 0;                     // rows of the word file read
};

// The media of one entry as the cards use it.
struct WordMedia {
  QString learnWord, homeWord;
  QString learnSound, homeSound;  // program paths
  QString pictureFile;            // program path with drive (GLO:ImageFile, kept whole)
};
WordMedia wordMediaOf(const PracticeEntry& entry, const BuildSettings& settings);

// Builds the practice list and the word list of a source (reads Lexo_Unlimited on the source's
// word file, or Lexo_Own on GLO:F_LexoOwn) with the media listing of the style.
PracticeBuild buildPracticeList(Context& context, Exercise exercise, const BuildSettings& settings);

// ---- Letters games and the answer check ----------------------------------------------------------

// The same letters in an order drawn from the program's random source.
QString scrambleLetters(const QString& word);
// The clipped word with n - n / 4 of its letters, at drawn positions, replaced by "_".
QString hideLetters(const QString& word);
// Whether the typed answer is right (see above): the trainer's check, and never an empty answer.
bool typedAnswerIsRight(const QString& typed, const QString& expected);

// ---- Save to the own vocabulary ------------------------------------------------------------------

struct OwnSaveRow {
  QString homeWord, learnWord;
  QString picture;      // program path with or without drive
  QString wordType;
  int dictionaryNumber = 0;
};
struct OwnSaveResult {
  int added = 0;
  int total = 0;             // rows offered
  int duplicates = 0;
  QStringList messages;      // one LOC:BOOK text per row saved or refused, in order
  QString summary;           // "Added 2/2"
};
// Adds the rows to the own vocabulary (GLO:F_LexoOwn) from the last to the first, as "Flashcards"
// with filter "F" or "Test" with filter "T".  translate turns a key text into the shown text.
OwnSaveResult saveToOwnVocabulary(Context& context, Exercise exercise, const std::vector<OwnSaveRow>& rows,
                                  const std::function<QString(const QString&)>& translate);

}  // namespace lexo::vocabulary
