// The file names of the vocabulary trainer's media: the sound of a row's word, its picture and the
// learner's own recording of it.
//
// Every name is the data drive letter (GLO:D_DataPath), CLIP(GLO:UserDir), a folder and a part
// taken from the course's word text.  That part is free text, so it goes through
// mediaNamePart(): a separator, a drive colon, a control character or a part that is "." or ".."
// would otherwise make a name that records into or plays from a file outside its folder.  Dots
// anywhere else stay, as the course's sound files are named with them ("Ich möchte...").  Reading and
// writing use the same names, so a recording is always played back from where it was made.
//
// What must stay true: words made only of ordinary letters, digits, blanks, dots and signs
// keep their names exactly as the course's files are named (inner blanks kept, trailing blanks
// clipped); the own recording is named by the word and the learn language only.
#pragma once

#include <QChar>
#include <QString>

namespace lexo::common {

// What every unsafe character of a word becomes.
inline constexpr QChar MediaNameSafeChar = QLatin1Char('_');

// CLIP(text) with "\", "/", ":" and control characters made MediaNameSafeChar, and a text that
// is "." or ".." made of MediaNameSafeChar.
QString mediaNamePart(const QString& text);

// The sound folders of SetMediaFolders: picture-book words and all others.
inline constexpr const char* PictureBookSoundFolder = "\\LexoSays\\";
inline constexpr const char* PictureBookPictureFolder = "\\LexoImag\\";
inline constexpr const char* PhraseMediaFolder = "\\LexoPhrase\\";

// The word's sound: root & CLIP(soundFolder) & word & GLO:LanguageLearn & ".wav".
QString rowSoundFile(const QString& soundFolder, const QString& learnWord);
// The row's picture: root & CLIP(pictureFolder) & picture name & ".jpg" (a blank name gives the
// folder and ".jpg", which names no picture).
QString rowPictureFile(const QString& pictureFolder, const QString& pictureName);
// The learner's own recording: root & "\MyLexo\V" & word & GLO:LanguageLearn & "V.wav".
QString ownRecordingFile(const QString& learnWord);

}  // namespace lexo::common
