// The book sound names, as a table of the names the readers and forms build.
#include "books/BookSoundNames.h"

#include "dictionary/Globals.h"
#include "common/MediaNames.h"

#include <gtest/gtest.h>

namespace lexo::books {
namespace {

// Compares the file names built for book sounds with literal paths under one fixed root. The first
// test passes Root straight to the name builders and so sets up no global state. The other two
// take the root from dictionary::dataRoot(), which is made from fields of GLO, so they copy GLO,
// set the fields they need and put the copy back at the end for tests that run later in the same
// process.
const QString Root = QStringLiteral("C:\\ZVQ_Main");

// The builders run while the table is being initialised, so built holds finished names before the
// loop checks the first row.
struct NameCase {
  const char* what;
  QString built;
  const char* expected;  // after the root; nullptr: no name is built
};

// Slow speed usually adds an s before the extension: 12, 'B', 'A', 3 gives D12BA3.wav with 'N' and
// D12BA3s.wav with 'S'. The own story text differs and puts a capital S before the last number, so
// 9 and 4 give 9X4.wav and 9XS4.wav.
TEST(BookSoundNames, EveryKindAtBothSpeeds) {
  const NameCase cases[] = {
      {"line part, normal", dialogueLineSound(Root, 12, 'B', 'A', 3, 'N'), "\\LexoBook\\D12BA3.wav"},
      {"line part, slow", dialogueLineSound(Root, 12, 'B', 'A', 3, 'S'), "\\LexoBook\\D12BA3s.wav"},
      {"teacher part on tab A", dialogueLineSound(Root, 1, 'A', 'T', 10, 'N'), "\\LexoBook\\D1AT10.wav"},
      {"second person", dialogueLineSound(Root, 7, 'H', 'B', 255, 'S'), "\\LexoBook\\D7HB255s.wav"},
      {"blank language letter kept", dialogueLineSound(Root, 2, ' ', 'A', 1, 'N'), "\\LexoBook\\D2 A1.wav"},
      {"other speed", dialogueLineSound(Root, 12, 'B', 'A', 3, 'X'), nullptr},
      {"lower-case n is another speed", dialogueLineSound(Root, 12, 'B', 'A', 3, 'n'), nullptr},
      {"story page", storyPageSound(Root, 4, 'C', 2, 'N'), "\\LexoBook\\S4C2.wav"},
      {"story page, slow", storyPageSound(Root, 4, 'C', 2, 'S'), "\\LexoBook\\S4C2s.wav"},
      {"story page after the own tab", storyPageSound(Root, 4, 'X', 2, 'N'), "\\LexoBook\\S4X2.wav"},
      {"story page, other speed", storyPageSound(Root, 4, 'C', 2, ' '), nullptr},
      {"story teacher part", storyTeacherSound(Root, 4, 'C', 2, 'N'), "\\LexoBook\\S4CT2.wav"},
      {"story teacher part, slow", storyTeacherSound(Root, 4, 'C', 2, 'S'), "\\LexoBook\\S4CT2s.wav"},
      {"dialogue question", questionSound(Root, 'D', 'D', 12, QStringLiteral("B"), 3, 'Q'), "\\LexoBook\\DD12B3Q.wav"},
      {"story wrong answer", questionSound(Root, 'S', 'S', 5, QStringLiteral("A"), 11, 'V'), "\\LexoBook\\SS5A11V.wav"},
      {"question letter blanks removed", questionSound(Root, 'D', 'D', 1, QStringLiteral(" C "), 2, 'A'), "\\LexoBook\\DD1C2A.wav"},
      {"own line part recording", ownLinePartRecording(Root, 12, 'B', 'A', 3), "\\MyLexo\\D12BA3.wav"},
      {"own first-person line", ownDialogueLineSound(Root, 12, 'A', 3, 'N'), "\\MyLexo\\12XA3.wav"},
      {"own second-person line, slow", ownDialogueLineSound(Root, 12, 'B', 3, 'S'), "\\MyLexo\\12XB3s.wav"},
      {"own line, other speed", ownDialogueLineSound(Root, 12, 'B', 3, 'Q'), nullptr},
      {"own story text", ownStoryTextSound(Root, 9, 4, 'N'), "\\MyLexo\\9X4.wav"},
      {"own story text, slow", ownStoryTextSound(Root, 9, 4, 'S'), "\\MyLexo\\9XS4.wav"},
      {"own story text, other speed", ownStoryTextSound(Root, 9, 4, 'F'), nullptr},
      {"dictionary word", dictionaryWordSound(Root, QStringLiteral("Haus   "), QStringLiteral("1")), "\\LexoSays\\Haus1.wav"},
      {"dictionary word with blanks inside", dictionaryWordSound(Root, QStringLiteral("la casa "), QStringLiteral("4 ")),
       "\\LexoSays\\la casa4.wav"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A refused speed must give a wholly empty string; a builder that returned just the root would
    // fail here.
    if (c.expected)
      EXPECT_EQ(c.built, Root + QString::fromUtf8(c.expected));
    else
      EXPECT_TRUE(c.built.isEmpty()) << c.built.toStdString();
  }
}

// Each backslash, slash, colon or control character becomes one underscore, while dots, inner
// blanks, apostrophes and accented letters stay.
TEST(BookSoundNames, ADictionaryWordNamesAFileInsideTheWordSoundFolder) {
  // The word is free text: a separator, a drive colon or a control character would
  // otherwise play a file from elsewhere.
  const struct {
    const char* word;
    const char* expected;  // after the root
  } cases[] = {
      {"..\\..\\Windows\\win", "\\LexoSays\\.._.._Windows_win1.wav"},
      {"a/b", "\\LexoSays\\a_b1.wav"},
      {"D:evil", "\\LexoSays\\D_evil1.wav"},
      {"tab\there", "\\LexoSays\\tab_here1.wav"},  // a control character
      {"Mr. Smith ", "\\LexoSays\\Mr. Smith1.wav"},  // ordinary words keep their names
      {"Ich möchte...", "\\LexoSays\\Ich möchte...1.wav"},
      {"l'été", "\\LexoSays\\l'été1.wav"},
  };
  auto& glo = dictionary::GLO;
  // A copy by value, unlike the reference above it, so the assignments below leave it untouched.
  const auto saved = glo;
  // Drive letter and folder join to "C" + ":\ZVQ_Main", which equals Root, so the expected names
  // can be compared with Root.
  glo.D_DataPath = "C";
  glo.UserDir = ":\\ZVQ_Main";
  // The same code as the "1" passed to dictionaryWordSound; rowSoundFile gets no language
  // argument, yet both names must end in 1.
  glo.LanguageLearn = "1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const QString word = QString::fromUtf8(c.word);
    const QString built = dictionaryWordSound(dictionary::dataRoot(), word, QStringLiteral("1"));
    EXPECT_EQ(built, Root + QString::fromUtf8(c.expected));
    // The same word finds the same sound as in the trainer's picture-book words.
    EXPECT_EQ(built, common::rowSoundFile(QLatin1String(common::PictureBookSoundFolder), word));
  }
  // Reached even after a failed row, because the loop uses EXPECT; an ASSERT would return early
  // and leave GLO changed.
  glo = saved;
}

TEST(BookSoundNames, RootIsTheDriveLetterAndTheClippedUserFolder) {
  auto& glo = dictionary::GLO;
  const auto saved = glo;
  glo.D_DataPath = "E";
  // The three trailing blanks must be cut, or they would stand in the middle of each path, before
  // \MyLexo.
  glo.UserDir = ":\\ZVQ_Main   ";
  EXPECT_EQ(dictionary::dataRoot(), QStringLiteral("E:\\ZVQ_Main"));
  // The learner's recording of a part is the same at either speed: it has no slow form.
  EXPECT_EQ(ownLinePartRecording(dictionary::dataRoot(), 3, 'A', 'T', 1), QStringLiteral("E:\\ZVQ_Main\\MyLexo\\D3AT1.wav"));
  glo = saved;
}

}  // namespace
}  // namespace lexo::books
