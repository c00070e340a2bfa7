// The file names of the own vocabulary's sounds and pictures: the learner's own recordings of
// an own word (one per side under "\MyLexo\"), the course sound of a dictionary word (under
// "\LexoSays\" with its language code) and the picture of a result row.
//
// What must stay true: every word part goes through mediaNamePart(), as every other media name
// does, so a typed own word can never name a file outside its folder; a recording is played
// back from the very name it was recorded into.
#pragma once

#include <QString>

namespace lexo::common {

enum class OwnSide { Home, Learn };

// root & "\MyLexo\" & word & "1.wav" (home) or "2.wav" (learn).
QString ownWordRecordingFile(const QString& word, OwnSide side);
// root & "\LexoSays\" & word & language code & ".wav".
QString dictionaryWordSoundFile(const QString& word, const QString& languageCode);
// root & "\LexoImag\" & picture name & ".jpg".
QString dictionaryPictureFile(const QString& pictureName);

// The sound an own word plays on one side: the course sound of a word copied from the
// dictionary (direct = 1, with its side's language code), else the learner's own recording.
QString ownWordSoundFile(bool direct, const QString& word, const QString& languageCode, OwnSide side);

// An empty picture name is the lower-case file name without its three-letter extension, blank
// when the name is too short to have one (the stored path drops its drive letter first:
// pathWithoutDrive, common/Pictures.h).
QString pictureNameOf(const QString& image);

}  // namespace lexo::common
