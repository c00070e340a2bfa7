// The names of the sounds the book readers and the own-text forms play and record.
//
// Every name is the root (the data drive letter and CLIP(GLO:UserDir), ":\ZVQ_Main"), a folder
// and a file name: lesson speech under "\LexoBook\", the learner's recordings under "\MyLexo\",
// dictionary words under "\LexoSays\".  Numbers are written as digits without blanks; a language
// letter is used as it stands, a blank one included, because the stored sound files were named
// that way.  A name with speed variants ends ".wav" for speed "N" and "s.wav" for speed "S"; for
// any other speed no name is built (empty), and the caller plays the last name again.
#pragma once

#include <QChar>
#include <QString>

namespace lexo::books {

// ".wav" for "N", "s.wav" for "S", empty for any other speed.
QString speedEnding(QChar speed);

// A dialogue line's part: "\LexoBook\D" + story + language letter + part letter ("T" teacher,
// "A" first person, "B" second person) + line + speed ending.
QString dialogueLineSound(const QString& root, int story, QChar language, QChar part, int line, QChar speed);
// A story page: "\LexoBook\S" + story + language letter + page + speed ending.
QString storyPageSound(const QString& root, int story, QChar language, int page, QChar speed);
// A story page's teacher part: "\LexoBook\S" + story + language letter + "T" + page + speed ending.
QString storyTeacherSound(const QString& root, int story, QChar language, int page, QChar speed);
// A comprehension question or answer: "\LexoBook\" + reader ("D" dialogue reader, "S" story
// reader) + list selector + story + question language letter (blanks removed) + question number
// + answer part ("Q" question, "A" correct answer, "T", "U", "V" the wrong ones) + ".wav".
QString questionSound(const QString& root, QChar reader, QChar listSelector, int story, const QString& questionLanguage,
                      int question, QChar answerPart);
// The learner's recording of a dialogue line's part (no slow form): "\MyLexo\D" + story +
// language letter + part letter + line + ".wav".
QString ownLinePartRecording(const QString& root, int story, QChar language, QChar part, int line);
// The learner's own dialogue line: "\MyLexo\" + story + "XA" (first person) or "XB" (second
// person) + line + speed ending; person is 'A' or 'B'.
QString ownDialogueLineSound(const QString& root, int story, QChar person, int line, QChar speed);
// The learner's own story text: "\MyLexo\" + story + "X" + page + ".wav" for "N",
// "\MyLexo\" + story + "XS" + page + ".wav" for "S".
QString ownStoryTextSound(const QString& root, int story, int page, QChar speed);
// A dictionary word: "\LexoSays\" + CLIP(word) + CLIP(language code) + ".wav", the word made safe
// for a file name as the trainer's media names are (common::mediaNamePart).
QString dictionaryWordSound(const QString& root, const QString& word, const QString& languageCode);

}  // namespace lexo::books
