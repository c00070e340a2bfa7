/*
 * Builds sound file names by joining a root, a folder and the parts that identify one sound. Names
 * with speed variants mostly pass through withEnding, where an unknown speed makes the whole name
 * empty. Nothing here looks at the disk, so a changed character means a stored sound is no longer
 * found.
 */
#include "BookSoundNames.h"

#include "dictionary/Globals.h"
#include "platform/text/Text.h"
#include "common/MediaNames.h"

namespace lexo::books {

using dictionary::GLO;


QString speedEnding(QChar speed) {
  if (speed == QLatin1Char('N')) return QStringLiteral(".wav");
  if (speed == QLatin1Char('S')) return QStringLiteral("s.wav");
  return {};
}

namespace {
QString withEnding(const QString& name, QChar speed) {
  const QString ending = speedEnding(speed);
  // The whole name is dropped for an unknown speed, since a name without an ending would look
  // valid to the caller.
  return ending.isEmpty() ? QString() : name + ending;
}

// Plain joins: a QString::arg chain would read a "%" inside an earlier part as a placeholder.
QString n(int number) { return QString::number(number); }
QString c(QChar letter) { return QString(letter); }
}  // namespace

QString dialogueLineSound(const QString& root, int story, QChar language, QChar part, int line, QChar speed) {
  return withEnding(root + QStringLiteral("\\LexoBook\\D") + n(story) + c(language) + c(part) + n(line), speed);
}

QString storyPageSound(const QString& root, int story, QChar language, int page, QChar speed) {
  return withEnding(root + QStringLiteral("\\LexoBook\\S") + n(story) + c(language) + n(page), speed);
}

QString storyTeacherSound(const QString& root, int story, QChar language, int page, QChar speed) {
  return withEnding(root + QStringLiteral("\\LexoBook\\S") + n(story) + c(language) + QLatin1Char('T') + n(page), speed);
}

QString questionSound(const QString& root, QChar reader, QChar listSelector, int story, const QString& questionLanguage,
                      int question, QChar answerPart) {
  QString letter = questionLanguage;
  // Blanks are removed anywhere in the text, not just at its end.
  letter.remove(QLatin1Char(' '));
  return root + QStringLiteral("\\LexoBook\\") + c(reader) + c(listSelector) + n(story) + letter + n(question) + c(answerPart) +
         QStringLiteral(".wav");
}

QString ownLinePartRecording(const QString& root, int story, QChar language, QChar part, int line) {
  return root + QStringLiteral("\\MyLexo\\D") + n(story) + c(language) + c(part) + n(line) + QStringLiteral(".wav");
}

QString ownDialogueLineSound(const QString& root, int story, QChar person, int line, QChar speed) {
  return withEnding(root + QStringLiteral("\\MyLexo\\") + n(story) + QLatin1Char('X') + c(person) + n(line), speed);
}

QString ownStoryTextSound(const QString& root, int story, int page, QChar speed) {
  // The slow mark stands before the page number here, so speedEnding cannot be used: story 7, page
  // 4 is "7X4.wav" at "N" and "7XS4.wav" at "S".
  if (speed == QLatin1Char('N')) return root + QStringLiteral("\\MyLexo\\") + n(story) + QLatin1Char('X') + n(page) + QStringLiteral(".wav");
  if (speed == QLatin1Char('S')) return root + QStringLiteral("\\MyLexo\\") + n(story) + QStringLiteral("XS") + n(page) + QStringLiteral(".wav");
  return {};
}

QString dictionaryWordSound(const QString& root, const QString& word, const QString& languageCode) {
  // The word is free text from the dictionary: mapped as the trainer maps its words, so that it
  // names a file inside the folder and the same word finds the same sound in both.
  return root + QStringLiteral("\\LexoSays\\") + common::mediaNamePart(word) + text::clipped(languageCode) +
         QStringLiteral(".wav");
}

}  // namespace lexo::books
