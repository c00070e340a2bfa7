#include "OwnWordMedia.h"

#include "MediaNames.h"

#include "dictionary/Globals.h"

#include "platform/text/Text.h"

namespace lexo::common {

namespace {
// STRING(1) as it stands: a blank code stays a blank, as the stored names have it.
QString codeOf(const QString& code) { return code.left(1).leftJustified(1, QLatin1Char(' ')); }
}  // namespace

QString ownWordRecordingFile(const QString& word, OwnSide side) {
  return dictionary::dataRoot() + QStringLiteral("\\MyLexo\\") + mediaNamePart(word) +
         (side == OwnSide::Home ? QStringLiteral("1.wav") : QStringLiteral("2.wav"));
}

QString dictionaryWordSoundFile(const QString& word, const QString& languageCode) {
  return dictionary::dataRoot() + QLatin1String(PictureBookSoundFolder) + mediaNamePart(word) + codeOf(languageCode) +
         QStringLiteral(".wav");
}

QString dictionaryPictureFile(const QString& pictureName) {
  return rowPictureFile(QLatin1String(PictureBookPictureFolder), pictureName);
}

QString ownWordSoundFile(bool direct, const QString& word, const QString& languageCode, OwnSide side) {
  return direct ? dictionaryWordSoundFile(word, languageCode) : ownWordRecordingFile(word, side);
}

QString pictureNameOf(const QString& image) {
  const QString path = text::clipped(image);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
  const QString file = path.mid(slash + 1);
  // A name of fewer than four characters has no extension to drop: blank, never a negative cut.
  if (file.size() < 4) return QString();
  return file.left(file.size() - 4).toLower().left(20);
}

}  // namespace lexo::common
