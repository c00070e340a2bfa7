// The trainer's media names: the names of the course's words as they stand, and words holding
// separators, drive colons, runs of dots or control characters kept inside their folder, the
// same for playing and recording.
#include "TestSupport.h"
#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "common/MediaNames.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lexo;
using namespace lexo::dictionary;
using namespace lexo::common;

namespace {

// Checks the names built from a word, first the cleaned word alone, then whole sound, picture and
// recording names, and last where those names lead on disk. The builders read drive, folder and
// learn code from GLO, so the fixture sets these before each test.
struct NameCase {
  QString word;
  QString part;
};

TEST(TrainerMedia, TheWordPartOfEveryName) {
  // Trailing blanks are cut, and each separator, colon or control character becomes one "_", even
  // at the end: "line\nbreak\r" gives "line_break_". Dots are replaced only when the whole word is
  // "." or "..". In "../x" they may stay, because ".._x" is a single plain name.
  const NameCase cases[] = {
      {"Haus", "Haus"},
      {"guten Morgen  ", "guten Morgen"},
      {QString::fromUtf8("über Ärger"), QString::fromUtf8("über Ärger")},
      {"z.B.", "z.B."},
      {"a.b.c", "a.b.c"},
      {"100% & more?", "100% & more?"},
      {"", ""},
      {"a/b", "a_b"},
      {"a\\b", "a_b"},
      {"../x", ".._x"},
      {"..\\..\\Windows\\evil", ".._.._Windows_evil"},
      {"..", "__"},
      {"etc...", "etc..."},
      {QString::fromUtf8("Ich möchte..."), QString::fromUtf8("Ich möchte...")},
      {".", "_"},
      {"...", "..."},
      {"C:x", "C_x"},
      {"tab\there", "tab_here"},
      {"line\nbreak\r", "line_break_"},
      {QString(QChar(0x7F)) + "x", "_x"},
      {QString(QChar(0x85)) + "x", "_x"},
      {QString(QChar(0)) + "x", "_x"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(mediaNamePart(c.word), c.part) << c.word.toStdString();
}

class TrainerMediaNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier test may have left in the globals before the values below are set.
    resetGlobals();
    GLO.D_DataPath = "D";
    GLO.UserDir = ":\\ZVQ_Main";
    GLO.LanguageLearn = "1";
  }
  test::DataTree tree;
};

TEST_F(TrainerMediaNames, SoundPictureAndOwnRecording) {
  struct Case {
    QString built;
    QString expected;
  };
  // Sounds carry the learn code after the word, so "Haus   " gives "Haus1.wav", while pictures
  // carry none. A recording wraps word and code in "V": "guten Morgen" gives "Vguten
  // Morgen1V.wav". Blanks after the folder name are cut too, and an empty word still yields a
  // name, ".jpg".
  const Case cases[] = {
      {rowSoundFile(QLatin1String(PhraseMediaFolder), "guten Morgen"), "D:\\ZVQ_Main\\LexoPhrase\\guten Morgen1.wav"},
      {rowSoundFile(QLatin1String(PictureBookSoundFolder), "Haus   "), "D:\\ZVQ_Main\\LexoSays\\Haus1.wav"},
      {rowSoundFile("\\LexoSays\\          ", "a/b"), "D:\\ZVQ_Main\\LexoSays\\a_b1.wav"},
      {rowPictureFile(QLatin1String(PictureBookPictureFolder), "house"), "D:\\ZVQ_Main\\LexoImag\\house.jpg"},
      {rowPictureFile(QLatin1String(PhraseMediaFolder), ""), "D:\\ZVQ_Main\\LexoPhrase\\.jpg"},
      {rowPictureFile(QLatin1String(PictureBookPictureFolder), "..\\Icons\\Dot03"), "D:\\ZVQ_Main\\LexoImag\\.._Icons_Dot03.jpg"},
      {ownRecordingFile("guten Morgen"), "D:\\ZVQ_Main\\MyLexo\\Vguten Morgen1V.wav"},
      {ownRecordingFile("..\\..\\Lexo"), "D:\\ZVQ_Main\\MyLexo\\V.._.._Lexo1V.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);

  // A blank learn code stays a blank, as the stored names have it.
  GLO.LanguageLearn = "";
  EXPECT_EQ(ownRecordingFile("Haus"), "D:\\ZVQ_Main\\MyLexo\\VHaus V.wav");
}

// Whatever the word, the file played or recorded lies in the folder its name starts with.
TEST_F(TrainerMediaNames, AHostileWordStaysInItsFolder) {
  for (const char* folder : {"ZVQ_Main/MyLexo", "ZVQ_Main/LexoPhrase", "ZVQ_Main/LexoImag"})
    ASSERT_TRUE(QDir().mkpath(tree.path(QLatin1String(folder))));
  const QString words[] = {"..", "../..", "..\\..\\..\\etc\\passwd", "/etc/passwd", "C:\\x", "x\\..\\..\\y",
                           QStringLiteral("a\nb"), "....", "D:..\\x", ".", "...", "..\\"};
  for (const QString& word : words) {
    const std::pair<QString, QString> names[] = {
        {ownRecordingFile(word), "ZVQ_Main/MyLexo"},
        {rowSoundFile(QLatin1String(PhraseMediaFolder), word), "ZVQ_Main/LexoPhrase"},
        {rowPictureFile(QLatin1String(PictureBookPictureFolder), word), "ZVQ_Main/LexoImag"},
    };
    for (const auto& [name, folder] : names) {
      const paths::Resolved r = paths::resolve(name);
      // A refused name does not count as contained here: each word must still resolve to a usable
      // file.
      ASSERT_TRUE(r.ok()) << name.toStdString() << ": " << r.error.toStdString();
      // Compares the parent folder exactly, so a word that opened a subfolder would fail as well
      // as one that climbed out. For example "x\..\..\y" becomes the one name "x_.._.._y1.wav" in
      // LexoPhrase.
      EXPECT_EQ(QFileInfo(r.localPath).absolutePath(), QFileInfo(tree.path(folder)).absoluteFilePath()) << name.toStdString();
    }
  }
}

}  // namespace
