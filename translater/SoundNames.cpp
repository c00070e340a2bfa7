/*
 * Builds the program paths of recordings and indicator pictures as plain text, without looking at
 * the disk. Dialogue and story names share one builder fed with numbers and letters, while
 * vocabulary and dictionary names start from a translator's text and go through one cleaning
 * first. An empty recording name means that none could be built, and RecordSound then starts
 * nothing.
 */
#include "SoundNames.h"

#include "Globals.h"
#include "platform/text/Text.h"

namespace lexo::translater {

QString speedEnding(QChar speed) {
  if (speed == QLatin1Char('N')) return QStringLiteral(".wav");
  if (speed == QLatin1Char('S')) return QStringLiteral("s.wav");
  return {};
}

namespace {
QString partSound(const char* prefix, QChar drive, int headNumber, QChar letter, QChar part, int number, QChar speed) {
  const QString ending = speedEnding(speed);
  if (ending.isEmpty()) return {};
  return QString(drive) + QStringLiteral(":\\LexoTrans\\") + QLatin1String(prefix) + QString::number(headNumber) +
         letter + part + QString::number(number) + ending;
}
}  // namespace

QString dialogueSound(QChar drive, int headNumber, QChar letter, QChar part, int line, QChar speed) {
  return partSound("XD", drive, headNumber, letter, part, line, speed);
}

QString storySound(QChar drive, int headNumber, QChar letter, QChar part, int page, QChar speed) {
  return partSound("D", drive, headNumber, letter, part, page, speed);
}

QString cleanRecordingName(const QString& text) {
  static const QString refused = QStringLiteral("?:/\\*\"<>|");
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (!refused.contains(c) && c.unicode() >= 32 && c.unicode() != 127) out += c;
  // A name that begins with a dot is a hidden file, which the exchange listing never shows.
  qsizetype dots = 0;
  while (dots < out.size() && out.at(dots) == QLatin1Char('.')) ++dots;
  // The dots are counted on the filtered text, because "?.a" begins with a dot only once the "?"
  // is gone. A text of dots alone comes out empty.
  return text::clipped(out.mid(dots));
}

QString vocabularySound(QChar drive, const QString& sentenceTrans, const QString& translatorIs) {
  const QString sentence = cleanRecordingName(sentenceTrans);
  if (sentence.isEmpty()) return {};
  // The letter is taken as its one character, a blank one included.
  const QChar letter = translatorIs.isEmpty() ? QLatin1Char(' ') : translatorIs.at(0);
  return QString(drive) + QStringLiteral(":\\LexoTrans\\") + sentence + letter + QStringLiteral(".wav");
}

QString dictionarySound(QChar drive, const QString& langTrans, const QString& language) {
  const QString word = cleanRecordingName(langTrans);
  if (word.isEmpty()) return {};
  const QString l = text::clipped(language);
  // Language "C" lies 2 after "A" and gives "3". An empty, longer or lower-case value gives "Z".
  const QChar digit = l.size() == 1 && l[0] >= QLatin1Char('A') && l[0] <= QLatin1Char('H')
                          ? QChar(QLatin1Char(char('1' + (l[0].unicode() - 'A'))))
                          : QChar(QLatin1Char('Z'));
  return QString(drive) + QStringLiteral(":\\LexoTrans\\") + word + digit + QStringLiteral(".wav");
}

QString indicatorPicture(QChar drive, bool recording) {
  return QString(drive) + text::clipped(GLO.UserDir) +
         (recording ? QStringLiteral("\\Icons\\Dot03.ico") : QStringLiteral("\\Icons\\Dot01.ico"));
}

}  // namespace lexo::translater
