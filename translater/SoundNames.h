// The names of the translator's recordings in the exchange folder, one rule per window, and the
// one cleaning of a recording name taken from a translator's text.
//
// Dialogue parts: drive ":\LexoTrans\XD" + sub-theme + letter + part ("T" teacher, "A" first
// person, "B" second person) + line + ".wav" ("s.wav" slow).  Story parts: the same with "D" in
// place of "XD" and the parts "T" (introduction) and "A" (story text).  Vocabulary: drive
// ":\LexoTrans\" + the cleaned translated sentence + the row's letter + ".wav".  Numbers are
// written as digits; for a speed other than "N" or "S" no name is built (empty).
//
// What must stay true: a name made from text never leaves the exchange folder and never holds a
// character the file system refuses, nor begins with a dot; every "?" is removed, other accepted characters and inner
// blanks stay, trailing blanks are cut.  Text that cleans to nothing gives no name: a blank
// translation would otherwise record every untranslated row into one file.
#pragma once

#include <QChar>
#include <QString>

namespace lexo::translater {

// ".wav" for "N", "s.wav" for "S", empty otherwise.
QString speedEnding(QChar speed);
QString dialogueSound(QChar drive, int headNumber, QChar letter, QChar part, int line, QChar speed);
QString storySound(QChar drive, int headNumber, QChar letter, QChar part, int page, QChar speed);
// Empty when the sentence cleans to nothing.
QString vocabularySound(QChar drive, const QString& sentenceTrans, const QString& translatorIs);

// A dictionary word's recording: drive ":\LexoTrans\" + the cleaned translated word + the digit of
// the word's language ("1" to "8" for "A" to "H", "Z" for any other) + ".wav".  Empty when the
// word cleans to nothing.
QString dictionarySound(QChar drive, const QString& langTrans, const QString& language);

// The text as a part of a file name: "?" and the characters no file name may hold (":", "/",
// "\", "*", '"', "<", ">", "|", control characters) removed, then its leading dots (a name never
// makes a hidden file), trailing blanks cut.
QString cleanRecordingName(const QString& text);

// The recording indicator pictures under a drive: drive + CLIP(UserDir) + "\Icons\Dot03.ico"
// (recording) or "Dot01.ico" (resting).
QString indicatorPicture(QChar drive, bool recording);

}  // namespace lexo::translater
