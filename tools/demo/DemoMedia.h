// The pictures and sounds of the demo tree, made here so that the tree needs no file from
// elsewhere: word cards, spoken words, and the installation's icons, wallpapers and photos.
//
// What must stay true: every picture written loads with QPixmap by its content whatever its
// extension says (Qt writes no GIF, so a ".gif" holds PNG data, and so does an ".ico" where no
// icon writer is installed); every sound written is a 16-bit PCM mono wav with at least one
// frame: when the speech synthesiser is missing or fails, a tone takes its place, never a broken
// or missing file.  An installation picture already in the tree, under any letter case, is left
// as it is.  Drawing needs a QGuiApplication (fonts); without one the calls fail with a reason.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace lexo::demo {

// The size of a word card.
inline constexpr int CardWidth = 320;
inline constexpr int CardHeight = 240;

// Draws text centred on a card of colour colourIndex (any int; the colours repeat) and saves it
// as the extension of localPath says: .jpg/.jpeg, .png, .bmp, or .gif (PNG data).  Creates the
// folder when missing; overwrites an existing file.
bool drawWordCard(const QString& localPath, const QString& text, int colourIndex, QString* error);

// The font the pictures of things are rendered from: Noto Color Emoji (SIL Open Font License,
// Debian package fonts-noto-color-emoji).
inline constexpr const char* PictogramFont = "Noto Color Emoji";
// Whether that font is installed with a glyph for every character of symbols.
bool canDrawPictograms(const QString& symbols);

// Draws the pictograms (one or a few symbols of the pictogram font, side by side, as large as
// they fit) on a card of colour colourIndex, with no word on it, so that the picture shows the
// thing and never gives its name away.  Without the font the card shows a plain scene frame.
// Saves as drawWordCard does.
bool drawPictogram(const QString& localPath, const QString& symbols, int colourIndex, QString* error);

// One sound to speak.
struct SpeechJob {
  QString path;        // local .wav path
  QString text;
  QChar languageCode;  // "1" German ... "8" Korean, as the tables number languages
  bool slow = false;
};

// Speaks text into a wav at localPath in the voice of languageCode, slower when slow is set;
// falls back to a tone (longer for longer texts, and when slow) when the synthesiser cannot be
// started or fails.  False only for an unknown language code, an empty text or a file that cannot
// be written.  Creates the folder when missing; overwrites an existing file.
bool speakToWav(const QString& localPath, const QString& text, QChar languageCode, bool slow, QString* error);

// Speaks every job, as many at once as there are cores.  Every job is tried; false with the
// first failure (and how many failed) when any did.
bool speakAll(const std::vector<SpeechJob>& jobs, QString* error);

// The synthesiser program: "espeak-ng" from PATH unless set.  An empty program restores that.
QString speechProgram();
void setSpeechProgram(const QString& program);

// A learner's photo: "<number>.jpg" in the photo folder, showing the name's initials.
struct StudentPhoto {
  int number = 0;
  QString name;
};

// The master logon's photo in the photo folder (the logon window adds the picture extension).
inline constexpr const char* MasterPhotoName = "IchBinEs";

// Writes every picture the windows name: icons, wallpapers and the cartoon into iconsFolder; the
// game's gallows pictures into dataRoot/LexoData; the logon picture "WaloMain.jpg" into dataRoot;
// the photos of the learners and of the master logon into dataRoot/StuData.  Pictures already
// there are kept.
bool writeInstallationPictures(const QString& iconsFolder, const QString& dataRoot,
                               const std::vector<StudentPhoto>& photos, QString* error);

// The file names writeInstallationPictures puts into iconsFolder.
QStringList installationIconNames();

}  // namespace lexo::demo
