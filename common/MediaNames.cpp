#include "MediaNames.h"

#include "dictionary/Globals.h"
#include "platform/text/Text.h"

namespace lexo::common {

using dictionary::GLO;

QString mediaNamePart(const QString& text) {
  QString part = text::clipped(text);
  const qsizetype size = part.size();
  const QString original = part;
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = original.at(i);
    bool unsafe = c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c.category() == QChar::Other_Control;
    if (c == QLatin1Char('.'))
      unsafe = (i > 0 && original.at(i - 1) == QLatin1Char('.')) || (i + 1 < size && original.at(i + 1) == QLatin1Char('.'));
    if (unsafe) part[i] = MediaNameSafeChar;
  }
  return part;
}


namespace {
// STRING(1) as it stands: a blank code is a blank, as the stored names have it.
QString learnCode() { return GLO.LanguageLearn.str().leftJustified(1, QLatin1Char(' ')); }
}  // namespace

// Plain joins: QString::arg would read a "%" in a word as a placeholder.
QString rowSoundFile(const QString& soundFolder, const QString& learnWord) {
  return dictionary::dataRoot() + text::clipped(soundFolder) + mediaNamePart(learnWord) + learnCode() + QStringLiteral(".wav");
}

QString rowPictureFile(const QString& pictureFolder, const QString& pictureName) {
  return dictionary::dataRoot() + text::clipped(pictureFolder) + mediaNamePart(pictureName) + QStringLiteral(".jpg");
}

QString ownRecordingFile(const QString& learnWord) {
  return dictionary::dataRoot() + QStringLiteral("\\MyLexo\\V") + mediaNamePart(learnWord) + learnCode() + QStringLiteral("V.wav");
}

}  // namespace lexo::common
