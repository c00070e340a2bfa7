// The tool's rules as tables of cases: recording names per part, speed and letter, the cleaning
// of names made from text, the header row's exchange files, the frame's header file name, the
// parts a dialogue line shows, the recording messages and the places the frame's "Window" menu
// gives the open windows.
#include "translater/Main.h"
#include "translater/PreviewDiaImport.h"
#include "translater/PreviewStoryImport.h"
#include "translater/SoundNames.h"
#include "translater/TranslaterDo.h"

#include <QMargins>
#include <QRect>
#include <gtest/gtest.h>
#include <optional>

using namespace lexo::translater;

namespace {
QChar c(char ch) { return QLatin1Char(ch); }
}  // namespace

TEST(TranslaterNames, DialogueAndStoryPartsByPartSpeedAndLetter) {
  struct Case {
    bool story;
    char drive;
    int head;
    char letter;
    char part;
    int number;
    char speed;
    const char* expected;
  } cases[] = {
      {false, 'E', 12, 'C', 'B', 7, 'N', "E:\\LexoTrans\\XD12CB7.wav"},
      {false, 'E', 12, 'C', 'B', 7, 'S', "E:\\LexoTrans\\XD12CB7s.wav"},
      {false, 'E', 5, 'D', 'A', 3, 'S', "E:\\LexoTrans\\XD5DA3s.wav"},
      {false, 'H', 1, 'H', 'T', 250, 'N', "H:\\LexoTrans\\XD1HT250.wav"},
      {true, 'E', 12, 'C', 'A', 4, 'S', "E:\\LexoTrans\\D12CA4s.wav"},
      {true, 'F', 7, 'E', 'T', 1, 'N', "F:\\LexoTrans\\D7ET1.wav"},
      {false, 'E', 12, 'C', 'A', 1, 'X', ""},  // another speed builds no name
      {true, 'E', 12, 'C', 'A', 1, ' ', ""},
  };
  for (const Case& k : cases) {
    const QString name = k.story ? storySound(c(k.drive), k.head, c(k.letter), c(k.part), k.number, c(k.speed))
                                 : dialogueSound(c(k.drive), k.head, c(k.letter), c(k.part), k.number, c(k.speed));
    EXPECT_EQ(name, QString::fromUtf8(k.expected)) << k.expected;
  }
}

TEST(TranslaterNames, VocabularyNamesComeFromTheCleanedSentence) {
  struct Case {
    const char* sentence;
    const char* letter;
    const char* expected;
  } cases[] = {
      {"Wie heißt du?", "C", "E:\\LexoTrans\\Wie heißt duC.wav"},
      {"Was??", "C", "E:\\LexoTrans\\WasC.wav"},             // every "?" goes
      {"la maison   ", "C", "E:\\LexoTrans\\la maisonC.wav"},  // trailing blanks cut, inner ones kept
      {"¿Qué tal?", "D", "E:\\LexoTrans\\¿Qué talD.wav"},
      {"a/b\\c:d*e\"f<g>h|i", "C", "E:\\LexoTrans\\abcdefghiC.wav"},  // never another folder
      {"..\\..\\x", "C", "E:\\LexoTrans\\xC.wav"},        // never a hidden file
      {".hidden", "C", "E:\\LexoTrans\\hiddenC.wav"},
      {"?. .x", "C", "E:\\LexoTrans\\ .xC.wav"},      // only the leading dots go
      {"Etc...", "C", "E:\\LexoTrans\\Etc...C.wav"},
      {"...", "C", ""},
      {"la maison", "", "E:\\LexoTrans\\la maison .wav"},  // a blank letter stays a blank
      {"", "C", ""},                                     // a blank text names nothing
      {"   ", "C", ""},
      {"???", "C", ""},
  };
  for (const Case& k : cases)
    EXPECT_EQ(vocabularySound(c('E'), QString::fromUtf8(k.sentence), QString::fromUtf8(k.letter)), QString::fromUtf8(k.expected))
        << k.sentence;
}

TEST(TranslaterNames, HeaderRowFilesAndTheFramesHeaderFile) {
  const HeaderFiles files = headerFiles(c('G'), QStringLiteral("STX7.tps  "), QStringLiteral("DiX7.Tps"), QString());
  EXPECT_EQ(files.story, QStringLiteral("G:\\LexoTrans\\STX7.tps"));
  EXPECT_EQ(files.dialogue, QStringLiteral("G:\\LexoTrans\\DiX7.Tps"));
  EXPECT_EQ(files.lexo, QStringLiteral("G:\\LexoTrans\\")) << "a blank name leaves the bare folder";
  EXPECT_EQ(transDataFileName(QStringLiteral("E"), QStringLiteral("A")), QStringLiteral("E:\\LexoTrans\\TransdataA.tps"));
  EXPECT_EQ(transDataFileName(QStringLiteral("H"), QStringLiteral("C")), QStringLiteral("H:\\LexoTrans\\TransdataC.tps"));
}

TEST(TranslaterRules, DialoguePartsFollowTheTeacherFlagAndTheSpeakers) {
  struct Case {
    int teacherOn;
    const char* showPerson;
    std::optional<bool> teacher, first, second;
  } cases[] = {
      {0, "B", false, true, true}, {1, "F", true, true, false}, {1, "S", true, false, true},
      {2, "X", std::nullopt, std::nullopt, std::nullopt},  // values outside the rule change nothing
      {0, "", false, std::nullopt, std::nullopt},
  };
  for (const Case& k : cases) {
    const DialogueParts parts = dialogueParts(k.teacherOn, QString::fromLatin1(k.showPerson));
    EXPECT_EQ(parts.teacher, k.teacher) << k.teacherOn << k.showPerson;
    EXPECT_EQ(parts.first, k.first) << k.showPerson;
    EXPECT_EQ(parts.second, k.second) << k.showPerson;
  }
}

TEST(TranslaterRules, RecordingMessages) {
  EXPECT_EQ(dialogueRecordingMessage(c('T'), c('N'), "Anna", "Tom"), QStringLiteral("Recording Intro"));
  EXPECT_EQ(dialogueRecordingMessage(c('T'), c('S'), "Anna", "Tom"), QStringLiteral("Recording Intro SLOW"));
  EXPECT_EQ(dialogueRecordingMessage(c('A'), c('N'), "Anna   ", "Tom"), QStringLiteral("Recording Anna"));
  EXPECT_EQ(dialogueRecordingMessage(c('B'), c('S'), "Anna", "Tom"), QStringLiteral("Recording Tom Story SLOW"));
  EXPECT_EQ(storyRecordingMessage(c('A'), c('N')), QStringLiteral("Recording Story"));
  EXPECT_EQ(storyRecordingMessage(c('A'), c('S')), QStringLiteral("Recording Story SLOW"));
  EXPECT_EQ(storyRecordingMessage(c('T'), c('S')), QStringLiteral("Recording Intro SLOW"));
}

TEST(WindowArrangement, TileCascadeAndIconsPlaceEachWindowWithItsFrameInsideTheArea) {
  const QMargins frame(4, 32, 4, 4);
  const QRect area(0, 0, 1000, 600);
  // Tile: a grid filled row by row, each cell's frame inside it.
  EXPECT_EQ(tiledPlaces(1, area, frame), (std::vector<QRect>{QRect(4, 32, 992, 564)}));
  EXPECT_EQ(tiledPlaces(2, area, frame), (std::vector<QRect>{QRect(4, 32, 492, 564), QRect(504, 32, 492, 564)}));
  EXPECT_EQ(tiledPlaces(3, area, frame),
            (std::vector<QRect>{QRect(4, 32, 492, 264), QRect(504, 32, 492, 264), QRect(4, 332, 492, 264)}));
  // Cascade: own sizes a title bar apart; one as large as a whole screen is bounded by the area.
  EXPECT_EQ(cascadedPlaces({QSize(300, 200), QSize(300, 200), QSize(1920, 1080)}, area, frame, 32),
            (std::vector<QRect>{QRect(4, 32, 300, 200), QRect(36, 64, 300, 200), QRect(68, 96, 928, 500)}));
  // Icons: along the foot, side by side.
  EXPECT_EQ(iconPlaces({QSize(200, 100), QSize(1920, 1080)}, area, frame),
            (std::vector<QRect>{QRect(4, 496, 200, 100), QRect(4, 32, 992, 564)}));

  // Whatever the number of windows and their sizes, on any area large enough for one frame; tiled
  // frames overlap only where the area cannot hold a grid of frames (the last one).
  const QRect areas[] = {QRect(120, 90, 1200, 700), QRect(0, 60, 1366, 640), QRect(-1920, 30, 800, 250), QRect(10, 10, 60, 40)};
  const std::vector<QSize> sizes = {QSize(1920, 1080), QSize(640, 480), QSize(1, 1), QSize(1263, 900), QSize(300, 2000),
                                    QSize(800, 600), QSize(500, 500), QSize(1920, 1080), QSize(100, 100)};
  for (const QRect& a : areas) {
    for (int count = 1; count <= int(sizes.size()); ++count) {
      const std::vector<QSize> some(sizes.begin(), sizes.begin() + count);
      const std::vector<QRect> tiled = tiledPlaces(count, a, frame);
      const std::vector<QRect> cascaded = cascadedPlaces(some, a, frame, 32);
      const std::vector<QRect> icons = iconPlaces(some, a, frame);
      ASSERT_EQ(int(tiled.size()), count);
      ASSERT_EQ(int(cascaded.size()), count);
      ASSERT_EQ(int(icons.size()), count);
      for (int i = 0; i < count; ++i) {
        for (const QRect& r : {tiled[size_t(i)], cascaded[size_t(i)], icons[size_t(i)]}) {
          EXPECT_FALSE(r.isEmpty());
          EXPECT_TRUE(a.contains(r.marginsAdded(frame))) << count << " windows, place " << i;
        }
        for (int j = 0; j < i && a.height() > 100; ++j)
          EXPECT_FALSE(tiled[size_t(i)].marginsAdded(frame).intersects(tiled[size_t(j)].marginsAdded(frame)))
              << "tiled frames overlap: " << i << ", " << j;
      }
    }
  }
}
