#include "MediaNames.h"

#include "dictionary/Globals.h"
#include "platform/text/Text.h"

namespace lexo::common {

using dictionary::GLO;

QString mediaNamePart(const QString& text) {
  QString part = text::clipped(text);
  // Dots only lead out of the folder as a whole name ("Ich möchte..." is a course's own name).
  if (part == QLatin1String(".") || part == QLatin1String("..")) return QString(part.size(), MediaNameSafeChar);
  for (QChar& c : part)
    if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
      c = MediaNameSafeChar;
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
