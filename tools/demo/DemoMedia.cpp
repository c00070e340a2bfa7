// Draws the demo pictures with QPainter and makes the demo sounds with the espeak-ng synthesiser
// (or a libsndfile tone when it is not there).
//
// What must stay true: a picture's data format is chosen from the formats Qt can write, never
// assumed; a sound file is checked with libsndfile after the synthesiser wrote it, and replaced
// by a tone when it is not a readable 16-bit PCM mono wav with frames; the synthesiser is started
// with an argument list and reads the text from its input, so no text is ever taken as an option.
#include "DemoMedia.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>
#include <QRawFont>
#include <QFontInfo>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sndfile.h>

namespace lexo::demo {

namespace {

// Sets the text only when the caller wants one, and returns false so that a failing method can end
// with return fail(...). Unlike the one in the grammar writer, it overwrites an earlier text.
bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// Creates the folder of a file with its missing parents. An existing folder counts as success, so
// savePicture and speakToWav can call this for each file.
bool makeFolderOf(const QString& localPath, QString* error) {
  const QString folder = QFileInfo(localPath).absolutePath();
  if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) return true;
  return fail(error, QStringLiteral("the folder %1 could not be created").arg(QDir::toNativeSeparators(folder)));
}

// ---------------------------------------------------------------------------------------------
// Pictures

bool canDraw(QString* error) {
  // The cast gives null both without an application object and with a plain QCoreApplication, so a
  // console program gets an error text here before any font is touched.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
  return fail(error, QStringLiteral("pictures are drawn with fonts, which need a QGuiApplication"));
}

// The data format for a file name: its own where Qt writes it, PNG where Qt only reads it (Qt
// reads pictures by their content, so the program still loads them).
QByteArray dataFormatFor(const QString& localPath) {
  // Lower case first, because the names come in mixed case: "TELPHON1.BMP" has to give bmp.
  QByteArray suffix = QFileInfo(localPath).suffix().toLower().toLatin1();
  // One spelling from here on, so the quality and transparency tests in savePicture need to look
  // for "jpg" only.
  if (suffix == "jpeg") suffix = "jpg";
  static const QList<QByteArray> known{"jpg", "png", "bmp", "gif", "ico"};
  // An empty result means an extension outside the list; savePicture turns it into an error
  // instead of writing data of some default type.
  if (!known.contains(suffix)) return {};
  return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray("png");
}

// Writes an image under the format chosen for its name. The extension is checked before the folder
// is made, so a refused name leaves no new folder behind.
bool savePicture(const QImage& image, const QString& localPath, QString* error) {
  const QByteArray format = dataFormatFor(localPath);
  if (format.isEmpty())
    return fail(error, QStringLiteral("%1: no picture type for this extension").arg(QDir::toNativeSeparators(localPath)));
  if (!makeFolderOf(localPath, error)) return false;
  // The format is passed explicitly, because it can differ from the file's extension: a .gif name
  // may hold PNG data.
  QImageWriter writer(localPath, format);
  if (format == "jpg") writer.setQuality(90);
  // JPEG and BMP keep no transparency: flatten onto white so a transparent corner is not black.
  QImage out = image;
  if ((format == "jpg" || format == "bmp") && image.hasAlphaChannel()) {
    out = QImage(image.size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white must be laid down before the picture is
    // drawn over it.
    out.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // writer reads the image.
    QPainter(&out).drawImage(0, 0, image);
  }
  if (!writer.write(out))
    return fail(error, QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(localPath), writer.errorString()));
  return true;
}

// The size is in pixels, not points, so a picture comes out the same whatever the screen
// resolution. The style hint asks for another sans serif where DejaVu Sans is not installed.
QFont boldFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setPixelSize(pixelSize);
  return font;
}

// Draws text centred in box, in the largest bold font up to maxPixels that fits, down to 6
// pixels.  The measure wraps at blanks only, so a long word makes the font smaller; drawing a
// text that does not fit would break words anywhere and cut off what overflows.
void drawFittedText(QPainter& p, const QRect& box, const QString& text, int maxPixels) {
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  int size = maxPixels;
  // Tries one pixel less each time. Size 6 is used without being measured, so the loop ends for
  // any text, and a maximum of 6 or less is taken as it is.
  for (; size > 6; --size) {
    // Measured with the flags that drawText uses below; with other flags the wrapping could differ
    // and the fit would not hold.
    const QRect needed = QFontMetrics(boldFont(size)).boundingRect(box, flags, text);
    if (needed.width() <= box.width() && needed.height() <= box.height()) break;
  }
  p.setFont(boldFont(size));
  p.drawText(box, flags, text);
}

// Light backgrounds that dark text reads well on, each with its border and text colour.
struct CardColours {
  // The values are 0xRRGGBB with no alpha part. They are turned into colours with QColor::fromRgb,
  // which ignores alpha and gives an opaque colour.
  QRgb background;
  QRgb border;
  QRgb text;
};

// The position is the colour index callers pass, so inserting or removing a row changes the
// colours of cards and photos drawn later.
constexpr CardColours cardColours[] = {
    {0xfff4c2, 0xd9a400, 0x3a2a00},  // yellow
    {0xcfe8ff, 0x3a7bd5, 0x0b2a55},  // blue
    {0xd6f5d6, 0x3c9a3c, 0x103d10},  // green
    {0xffd6d6, 0xd04545, 0x4d0b0b},  // red
    {0xe8dcff, 0x7b52c7, 0x2a145a},  // violet
    {0xffe2c4, 0xe07b1a, 0x4a2300},  // orange
};

// Accepts any index, negative ones too. With six colours, 7 gives 1 (blue); -1 % 6 is -1 in C++,
// and adding 6 before the second remainder makes it 5 (orange) instead of an index before the
// array.
const CardColours& cardColour(int index) {
  const int n = int(std::size(cardColours));
  return cardColours[((index % n) + n) % n];
}

// A smiling, sad or astonished face filling rect.
enum class Mouth { Smile, Sad, Open };

// Eyes, mouth and line width are fractions of the rectangle, so the same code serves a 28 pixel
// icon and the 104 pixel cartoon face. It leaves its own pen and brush set on the painter, so
// callers must choose theirs again afterwards.
void drawFace(QPainter& p, const QRectF& r, QColor skin, Mouth mouth) {
  // One pixel at least, so the outline does not fade on small faces; a width of 104 gives a line
  // of about 4.3.
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), std::max(1.0, r.width() / 24)));
  p.setBrush(skin);
  p.drawEllipse(r.adjusted(1, 1, -1, -1));
  p.setBrush(QColor(0x30, 0x30, 0x30));
  // The eyes are taller than wide: the radii are eye / 2 across and eye / 1.4 down.
  const double eye = r.width() / 10;
  p.drawEllipse(QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.38), eye / 2, eye / 1.4);
  p.drawEllipse(QPointF(r.left() + r.width() * 0.65, r.top() + r.height() * 0.38), eye / 2, eye / 1.4);
  p.setBrush(Qt::NoBrush);
  const QRectF mouthBox(r.left() + r.width() * 0.28, r.top() + r.height() * 0.5, r.width() * 0.44, r.height() * 0.26);
  switch (mouth) {
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 200 to 340
    // degrees is the lower part of the ellipse, which curves up at the ends.
    case Mouth::Smile: p.drawArc(mouthBox.adjusted(0, -mouthBox.height() / 2, 0, 0), 200 * 16, 140 * 16); break;
    // 20 to 160 degrees is the upper part of the ellipse. The box is moved down so that the top of
    // the arc lies in the mouth area and not up between the eyes.
    case Mouth::Sad: p.drawArc(mouthBox.translated(0, mouthBox.height() * 0.6), 20 * 16, 140 * 16); break;
    case Mouth::Open:
      p.setBrush(QColor(0x60, 0x10, 0x10));
      p.drawEllipse(mouthBox.center(), mouthBox.width() / 4, mouthBox.height() / 2);
      break;
  }
}

// The shapes drawIcon can draw. Label stands for a coloured tile with a short text, for icons that
// have no shape of their own.
enum class Symbol { Smile, Sad, Open, Tick, Cross, Dot, Left, Right, Play, Lock, Dice, Label };

struct IconDrawing {
  const char* name;
  Symbol symbol;
  QRgb colour;
  // Null for the other symbols; drawIcon reads it in the Label case alone.
  const char* label;  // Symbol::Label only
};

// Every icon the windows name, by the file name they use.
constexpr IconDrawing icons[] = {
    {"Facelagh.ico", Symbol::Smile, 0xffd83b, nullptr},   {"Facesmle.ico", Symbol::Smile, 0xffe066, nullptr},
    {"Sacoldep.ico", Symbol::Smile, 0xffa94d, nullptr},   {"Facesad.ico", Symbol::Sad, 0xffe066, nullptr},
    {"Cryboy.ico", Symbol::Sad, 0x9ecbff, nullptr},       {"Ohno.ico", Symbol::Open, 0xffb84d, nullptr},
    {"Greentik.ico", Symbol::Tick, 0x2e9e3e, nullptr},    {"Check02.ico", Symbol::Tick, 0x2e7dd1, nullptr},
    {"Check03.ico", Symbol::Tick, 0x7b52c7, nullptr},     {"Sacolmrk.ico", Symbol::Tick, 0xe07b1a, nullptr},
    {"Redcross.ico", Symbol::Cross, 0xd62828, nullptr},   {"Exit2.ico", Symbol::Cross, 0xb02020, nullptr},
    {"Dot01.ico", Symbol::Dot, 0x9a9a9a, nullptr},        {"Dot02.ico", Symbol::Dot, 0xf2b705, nullptr},
    {"Dot03.ico", Symbol::Dot, 0xe01010, nullptr},        {"SndRecord.ico", Symbol::Dot, 0xc81e1e, nullptr},
    {"Left.ico", Symbol::Left, 0x2e9e3e, nullptr},        {"Xleft.ico", Symbol::Left, 0x2e7dd1, nullptr},
    {"Point02.ico", Symbol::Left, 0x555555, nullptr},     {"Right.ico", Symbol::Right, 0x2e9e3e, nullptr},
    {"Xright.ico", Symbol::Right, 0x2e7dd1, nullptr},     {"Point04.ico", Symbol::Right, 0x555555, nullptr},
    {"SndPlay.ico", Symbol::Play, 0x2e9e3e, nullptr},     {"SndPlayQ.ico", Symbol::Play, 0x7b52c7, nullptr},
    {"Lock.ico", Symbol::Lock, 0xc8961e, nullptr},        {"Dice6.ico", Symbol::Dice, 0xffffff, nullptr},
    {"Alarmc.ico", Symbol::Label, 0xd62828, "!"},         {"TimeUp.ico", Symbol::Label, 0xd62828, "T!"},
    {"PPoint.ico", Symbol::Label, 0xe07b1a, "PP"},        {"Zvqgrey.ico", Symbol::Label, 0x808080, "Z"},
    {"Zvq.ico", Symbol::Label, 0x2e7dd1, "Z"},            {"Ruvoi.ico", Symbol::Label, 0x2e7dd1, "i"},
    {"Eye.ico", Symbol::Label, 0x2e7dd1, "Eye"},          {"WhoDidIt.ico", Symbol::Label, 0x7b52c7, "?"},
    {"Multcho2.ico", Symbol::Label, 0x2e9e3e, "ABC"},     {"Test.ico", Symbol::Label, 0xd04545, "T"},
    {"MultchoiTst.ico", Symbol::Label, 0xd04545, "MT"},   {"SeeAndHear.ico", Symbol::Label, 0x2e7dd1, "SH"},
    {"StuSay.ico", Symbol::Label, 0xe07b1a, "Say"},       {"Flashcrd.ico", Symbol::Label, 0xd9a400, "FC"},
    {"Filter.ico", Symbol::Label, 0x3a7bd5, "F"},         {"Memo.ico", Symbol::Label, 0x8a6d3b, "M"},
    {"Struktur.ico", Symbol::Label, 0x3c9a3c, "St"},      {"Video.ico", Symbol::Label, 0x303030, "V"},
    {"basic.ico", Symbol::Label, 0x3a7bd5, "B"},          {"bookx.ico", Symbol::Label, 0x8a4b2a, "Bk"},
    {"BookCompre.ico", Symbol::Label, 0x8a4b2a, "BC"},    {"Bookread.ico", Symbol::Label, 0x8a4b2a, "BR"},
    {"Alpha.ico", Symbol::Label, 0x2e7dd1, "A"},          {"Dialog.ico", Symbol::Label, 0x7b52c7, "D"},
};

// The shapes in drawIcon use fixed coordinates for a 32 pixel square, so a new size needs new
// coordinates as well.
constexpr int IconSize = 32;

// Draws one icon on a transparent square. Faces, dots and tiles derive from the inner rectangle r,
// which leaves 2 pixels free on each side; the rest use points on the 32 pixel grid with y growing
// downwards.
QImage drawIcon(const IconDrawing& d) {
  QImage image(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
  // Needed because a new image has undefined pixels, which would show wherever the symbol does not
  // cover them.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour = QColor::fromRgb(d.colour);
  const QRectF r(2, 2, IconSize - 4, IconSize - 4);
  const QPen line(colour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (d.symbol) {
    case Symbol::Smile: drawFace(p, r, colour, Mouth::Smile); break;
    case Symbol::Sad: drawFace(p, r, colour, Mouth::Sad); break;
    case Symbol::Open: drawFace(p, r, colour, Mouth::Open); break;
    case Symbol::Tick:
      p.setPen(line);
      p.drawPolyline(QPolygonF{{6, 17}, {13, 25}, {26, 7}});
      break;
    case Symbol::Cross:
      p.setPen(line);
      p.drawLine(QPointF(8, 8), QPointF(24, 24));
      p.drawLine(QPointF(24, 8), QPointF(8, 24));
      break;
    case Symbol::Dot:
      p.setPen(QPen(colour.darker(150), 1.5));
      p.setBrush(colour);
      // Four pixels in from r on each side, which gives a circle 20 pixels across.
      p.drawEllipse(r.adjusted(4, 4, -4, -4));
      break;
    case Symbol::Left:
    case Symbol::Right: {
      QPolygonF arrow{{4, 16}, {15, 5}, {15, 11}, {28, 11}, {28, 21}, {15, 21}, {15, 27}};
      // Only the left arrow has coordinates. The transform maps x to 32 - x, so its tip moves from
      // (4, 16) to (28, 16).
      if (d.symbol == Symbol::Right) arrow = QTransform(-1, 0, 0, 1, IconSize, 0).map(arrow);
      p.setPen(QPen(colour.darker(150), 1));
      p.setBrush(colour);
      p.drawPolygon(arrow);
      break;
    }
    case Symbol::Play:
      p.setPen(QPen(colour.darker(150), 1));
      p.setBrush(colour);
      p.drawPolygon(QPolygonF{{9, 5}, {27, 16}, {9, 27}});
      break;
    case Symbol::Lock:
      p.setPen(QPen(QColor(0x50, 0x50, 0x50), 3));
      // The half circle ends at y = 11, the middle of its box, at x = 9 and x = 23, which is where
      // the two straight lines take over. The body is painted last and covers their lower ends.
      p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
      p.drawLine(QPointF(9, 11), QPointF(9, 15));
      p.drawLine(QPointF(23, 11), QPointF(23, 15));
      p.setPen(QPen(colour.darker(150), 1));
      p.setBrush(colour);
      p.drawRoundedRect(QRectF(5, 14, 22, 15), 3, 3);
      break;
    case Symbol::Dice: {
      p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
      p.setBrush(colour);
      p.drawRoundedRect(r, 5, 5);
      p.setBrush(QColor(0x30, 0x30, 0x30));
      // Two columns by three rows make the six spots.
      for (double x : {10.0, 22.0})
        for (double y : {9.0, 16.0, 23.0}) p.drawEllipse(QPointF(x, y), 2.2, 2.2);
      break;
    }
    case Symbol::Label:
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawRoundedRect(r, 6, 6);
      p.setPen(Qt::white);
      // The tile leaves a square of 24 pixels for the text, so one letter can be large while "Say"
      // or "ABC" is set in a smaller size.
      drawFittedText(p, r.toRect().adjusted(2, 2, -2, -2), QString::fromLatin1(d.label), 22);
      break;
  }
  return image;
}

// A soft diagonal pattern, tiled behind a window's own controls.
QImage drawWallpaper(QSize size, QColor from, QColor to, const QString& caption) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient covers the whole image, so the image needs no fill before it.
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  p.fillRect(image.rect(), gradient);
  p.setPen(QPen(QColor(255, 255, 255, 70), 6));
  // Each stripe rises from the bottom edge to the top at 45 degrees. Starting at minus the height
  // covers the upper left corner too. On the 256 by 256 pictures the step of 32 divides the size,
  // so the stripes continue across the edges of neighbouring tiles.
  for (int x = -size.height(); x < size.width(); x += 32) p.drawLine(x, size.height(), x + size.height(), 0);
  // The tiled backgrounds pass no caption, as a text would be repeated with each tile.
  if (!caption.isEmpty()) {
    p.setPen(QColor(255, 255, 255, 150));
    drawFittedText(p, image.rect().adjusted(16, 16, -16, -16), caption, 40);
  }
  return image;
}

// A smiling face with a speech bubble. The face comes first because the bubble overlaps its upper
// right part.
QImage drawCartoon() {
  QImage image(200, 160, QImage::Format_RGB32);
  image.fill(QColor(0xc0, 0xe0, 0xff));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawFace(p, QRectF(14, 40, 104, 104), QColor(0xff, 0xd8, 0x3b), Mouth::Smile);
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(100, 10, 92, 56), 16, 16);
  // The tail begins and ends a few pixels inside the bubble, whose lower edge is at y = 66, so
  // that the two outlines overlap and can be joined.
  bubble.moveTo(118, 62);
  bubble.lineTo(104, 84);
  bubble.lineTo(136, 64);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
  p.setBrush(Qt::white);
  // simplified() merges bubble and tail into one outline. Drawn as they are, the edge between them
  // would show and their overlap would be left unfilled.
  p.drawPath(bubble.simplified());
  p.setPen(QColor(0xd0, 0x20, 0x20));
  drawFittedText(p, QRect(106, 16, 80, 44), QStringLiteral("Hello!"), 22);
  return image;
}

// Draws on top of a finished wallpaper: a circle, a narrower ellipse inside it and a level line
// make the globe, with the greeting below.
QImage drawLogonPicture() {
  QImage image = drawWallpaper(QSize(240, 180), QColor(0x1e, 0x5a, 0xa8), QColor(0x6f, 0xb8, 0xf0), {});
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 3));
  p.setBrush(QColor(255, 255, 255, 40));
  const QRectF globe(80, 18, 80, 80);
  p.drawEllipse(globe);
  p.drawEllipse(globe.adjusted(22, 0, -22, 0));
  p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
  p.setPen(Qt::white);
  drawFittedText(p, QRect(10, 108, 220, 60), QStringLiteral("Welcome - please log on"), 24);
  return image;
}

// The first letters of up to three words in upper case: "one two three four" gives "OTT". A blank
// name gives an empty text.
QString initialsOf(const QString& name) {
  QString initials;
  // Empty parts are skipped because front() needs at least one character, and double blanks would
  // otherwise produce such parts.
  for (const QString& part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) initials += part.front().toUpper();
  return initials.left(3);
}

// A portrait built from back to front: shoulders, face, then a pale band that carries the caption.
// The colour index is wrapped by cardColour, so a student number can be passed as it is.
QImage drawPhoto(const QString& caption, int colourIndex) {
  const CardColours& c = cardColour(colourIndex);
  QImage image(120, 150, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(c.background));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(c.border));
  // The ellipse reaches to y = 168, below the image height of 150, so only its upper part shows as
  // shoulders.
  p.drawEllipse(QRectF(20, 88, 80, 80));  // shoulders
  drawFace(p, QRectF(30, 14, 60, 70), QColor(0xf5, 0xd0, 0xa9), Mouth::Smile);
  p.setPen(QColor::fromRgb(c.text));
  // Half transparent, so the shoulders show through while the dark caption stays readable on any
  // card colour.
  p.fillRect(QRect(0, 118, 120, 32), QColor(255, 255, 255, 180));
  drawFittedText(p, QRect(4, 120, 112, 28), caption, 22);
  return image;
}

// The gallows after `strokes` wrong letters (1 to 10); at 10 the figure is complete.
QImage drawGallows(int strokes, QColor figure, const QString& caption) {
  QImage image(160, 160, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen wood(QColor(0x8a, 0x5a, 0x2b), 6, Qt::SolidLine, Qt::RoundCap);
  const QPen body(figure, 4, Qt::SolidLine, Qt::RoundCap);
  // The order is the order of drawing: three pieces of wood, the rope, the head, the trunk, two
  // arms and two legs. After 5 strokes the head has just appeared.
  const std::vector<std::pair<QPen, QLineF>> lines{
      {wood, {20, 145, 100, 145}}, {wood, {40, 145, 40, 15}}, {wood, {40, 15, 110, 15}}, {body, {110, 15, 110, 35}},
      {body, {0, 0, 0, 0}},  // the head, drawn as a circle
      {body, {110, 59, 110, 100}}, {body, {110, 70, 92, 88}}, {body, {110, 70, 128, 88}},
      {body, {110, 100, 95, 128}}, {body, {110, 100, 125, 128}},
  };
  // The count is held to the ten entries, so a larger number draws the complete figure and 0 draws
  // an empty picture.
  for (int i = 0; i < std::min(strokes, int(lines.size())); ++i) {
    p.setPen(lines[size_t(i)].first);
    // Entry 4 supplies only its pen. The circle has its centre at y = 47 and a radius of 12, so it
    // meets the rope at 35 and the trunk at 59.
    if (i == 4)
      p.drawEllipse(QPointF(110, 47), 12, 12);
    else
      p.drawLine(lines[size_t(i)].second);
  }
  if (!caption.isEmpty()) {
    p.setPen(figure);
    drawFittedText(p, QRect(48, 120, 50, 22), caption, 16);
  }
  return image;
}

// True when a file of that name, in any letter case, is already in folder.
bool alreadyThere(const QString& folder, const QString& name) {
  // QDir compares name filters without regard to case unless CaseSensitive is set, so an existing
  // HANG1.BMP counts as Hang1.bmp. The filter is a wildcard pattern, so a name with * or ? would
  // match more than itself. A folder that does not exist gives an empty list.
  return !QDir(folder).entryList(QStringList{name}, QDir::Files | QDir::Hidden).isEmpty();
}

// Takes a function instead of an image, so nothing is drawn for a file that is there already.
bool writeUnlessThere(const QString& folder, const QString& name, const std::function<QImage()>& draw, QString* error) {
  if (alreadyThere(folder, name)) return true;
  return savePicture(draw(), folder + QLatin1Char('/') + name, error);
}

// ---------------------------------------------------------------------------------------------
// Sounds

constexpr int SampleRate = 22050;
constexpr int NormalSpeed = 160;  // words a minute
// Chosen by the slow flag of a speech job; writeTone lengthens its tone for the same flag.
constexpr int SlowSpeed = 110;

// Maps a language digit to the synthesiser's voice name. The first four follow the learn languages
// of the demo course. Any other character gives an empty text, which speakToWav reports as an
// error.
QString voiceOf(QChar code) {
  switch (code.unicode()) {
    case '1': return QStringLiteral("de");
    case '2': return QStringLiteral("en");
    case '3': return QStringLiteral("fr");
    case '4': return QStringLiteral("es");
    case '5': return QStringLiteral("it");
    case '6': return QStringLiteral("tr");
    case '7': return QStringLiteral("pt");
    case '8': return QStringLiteral("ko");
  }
  return {};
}

// Guards programOverride, which the worker threads of speakAll read through speechProgram.
QMutex programMutex;
// Empty means that no program was set and the search path decides.
QString programOverride;

// True when localPath is a wav that libsndfile reads as 16-bit PCM mono with frames.
bool isGoodWav(const QString& localPath) {
  // libsndfile expects a cleared structure when it opens a file for reading and fills it in
  // itself.
  SF_INFO info{};
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_READ, &info);
  if (!file) return false;
  sf_close(file);
  // The masks separate the container type from the sample format, so both can be compared on their
  // own.
  return (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV && (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 &&
         info.channels == 1 && info.frames > 0;
}

// A sine tone with soft ends, as long as the text would take to say, in a pitch of its language.
bool writeTone(const QString& localPath, const QString& text, QChar code, bool slow, QString* error) {
  // Ten characters last 0.35 + 0.7 = 1.05 seconds. The limit of 3 seconds is reached at about 38
  // characters, and the slow factor applies after it, so a slow tone can last 4.5 seconds.
  const double seconds = std::min(3.0, 0.35 + 0.07 * double(text.size())) * (slow ? 1.5 : 1.0);
  // 40 Hz higher for each language: code '1' sounds at 330 Hz and code '4' at 450 Hz.
  const double frequency = 330.0 + 40.0 * (code.unicode() - '1');
  const auto frames = sf_count_t(seconds * SampleRate);
  const auto fade = sf_count_t(0.01 * SampleRate);
  std::vector<short> samples(size_t(frames), 0);
  for (sf_count_t i = 0; i < frames; ++i) {
    // Rises from 0 to 1 over the first 220 samples and falls back to 0 at the last one, because a
    // wave cut off abruptly is heard as a click. The shortest tone has over 7000 samples, so the
    // two slopes do not meet.
    const double edge = std::min({1.0, double(i) / double(fade), double(frames - 1 - i) / double(fade)});
    // A peak of 9000 is well within the range of a 16-bit sample.
    samples[size_t(i)] = short(9000.0 * edge * std::sin(2 * std::numbers::pi * frequency * double(i) / SampleRate));
  }
  SF_INFO info{};
  info.samplerate = SampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(QFile::encodeName(localPath).constData(), SFM_WRITE, &info);
  if (!file)
    return fail(error, QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(localPath), QString::fromLocal8Bit(sf_strerror(nullptr))));
  const sf_count_t written = sf_writef_short(file, samples.data(), frames);
  // Closing also finishes the file, so its result counts along with the number of frames. It is
  // called even after a short write, to release the handle.
  const int closed = sf_close(file);
  if (written != frames || closed != 0)
    return fail(error, QStringLiteral("%1 could not be written completely").arg(QDir::toNativeSeparators(localPath)));
  return true;
}

// Runs the synthesiser; true when it wrote a good wav.
bool synthesise(const QString& localPath, const QString& text, const QString& voice, bool slow) {
  // A false result is no final failure: speakToWav then writes a tone instead, which is why no
  // error text is passed back.
  QProcess process;
  process.setProgram(speechProgram());
  // -s sets the words per minute, -w names the wav to write, and -b 1 declares the input as UTF-8,
  // which must match the toUtf8 call below.
  process.setArguments({QStringLiteral("-v"), voice, QStringLiteral("-s"), QString::number(slow ? SlowSpeed : NormalSpeed),
                        QStringLiteral("-b"), QStringLiteral("1"), QStringLiteral("-w"), localPath, QStringLiteral("--stdin")});
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  // A file left from an earlier run must not pass for this one's result.
  QFile::remove(localPath);
  process.start();
  // Fails when the program is not installed, which leads straight to the tone.
  if (!process.waitForStarted(10000)) return false;
  process.write(text.toUtf8());
  // Ends the input. The program reads until then, so without this it would wait for more text
  // until the time limit.
  process.closeWriteChannel();
  if (!process.waitForFinished(60000)) {
    // A program that hangs is stopped after 60 seconds. The second wait lets it end, so it can no
    // longer write to the file when the tone takes its place.
    process.kill();
    process.waitForFinished();
    return false;
  }
  // A clean exit is not enough: the file has to pass the format check too.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && isGoodWav(localPath);
}

}  // namespace

// Draws a bordered card with one text and saves it. The painter lives in an inner block so that it
// has ended before the image is saved.
bool drawWordCard(const QString& localPath, const QString& text, int colourIndex, QString* error) {
  if (!canDraw(error)) return false;
  const CardColours& c = cardColour(colourIndex);
  QImage image(CardWidth, CardHeight, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(c.background));
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(c.border), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(image.rect()).adjusted(6, 6, -6, -6), 18, 18);
    p.setPen(QColor::fromRgb(c.text));
    drawFittedText(p, image.rect().adjusted(24, 24, -24, -24), text, 64);
  }
  return savePicture(image, localPath, error);
}

// Tells whether the colour font is installed and has a glyph for each symbol. drawPictogram asks
// this first, since Qt would otherwise put in another font or an empty box without a word.
bool canDrawPictograms(const QString& symbols) {
  QFont font{QString::fromLatin1(PictogramFont)};
  font.setPixelSize(64);
  // QFontInfo names the font really used, which differs from the one asked for when Qt had to
  // substitute.
  if (QFontInfo(font).family() != QLatin1String(PictogramFont)) return false;
  const QRawFont raw = QRawFont::fromFont(font);
  // Working on whole code points keeps symbols such as U+1F34E in one piece, where a QString holds
  // two units. Characters up to U+2000, the variation selector FE0F and the joiner 200D are not
  // tested.
  for (const char32_t c : symbols.toUcs4())
    if (c > 0x2000 && c != 0xFE0F && c != 0x200D && !raw.supportsCharacter(c)) return false;
  // Still needed at the end: with no symbols, or only exempt ones, the loop has tested nothing.
  return raw.isValid();
}

// Draws a card like drawWordCard, but with symbols from the colour font. Without that font it
// still writes a picture, with a dashed frame in place of the symbols, and reports success.
bool drawPictogram(const QString& localPath, const QString& symbols, int colourIndex, QString* error) {
  if (!canDraw(error)) return false;
  const CardColours& c = cardColour(colourIndex);
  QImage image(CardWidth, CardHeight, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(c.background));
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Smooths the glyph image when it is scaled into the card.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(QPen(QColor::fromRgb(c.border), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(image.rect()).adjusted(6, 6, -6, -6), 18, 18);
    if (canDrawPictograms(symbols)) {
      // The symbols are drawn once large on their own and scaled into the card, so that
      // bitmap glyphs of the colour font come out at any size.
      QFont font{QString::fromLatin1(PictogramFont)};
      font.setPixelSize(109);
      const QFontMetrics metrics(font);
      // The advance, not the ink: variation selectors make the ink box of colour glyphs unreliable.
      const QRect needed(0, 0, metrics.horizontalAdvance(symbols) + 8, metrics.height() + 8);
      QImage glyphs(needed.size(), QImage::Format_ARGB32_Premultiplied);
      glyphs.fill(Qt::transparent);
      {
        QPainter g(&glyphs);
        g.setFont(font);
        g.drawText(glyphs.rect(), Qt::AlignCenter, symbols);
      }
      const QRect box = image.rect().adjusted(22, 22, -22, -22);
      // Scales up or down to the largest size that fits the box without distortion, so one symbol
      // fills the height or width and a row of them becomes smaller.
      const QSize fitted = glyphs.size().scaled(box.size(), Qt::KeepAspectRatio);
      p.drawImage(QRect(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted), glyphs);
    } else {
      // Marks the card as one whose symbols could not be drawn, so the program still finds a file
      // under the name.
      p.setPen(QPen(QColor::fromRgb(c.border), 3, Qt::DashLine));
      p.drawRoundedRect(QRectF(image.rect()).adjusted(40, 40, -40, -40), 12, 12);
    }
  }
  return savePicture(image, localPath, error);
}

// The program set by setSpeechProgram comes first, then the one found on the search path. The lock
// is held only while the override is read, not during the search.
QString speechProgram() {
  {
    QMutexLocker lock(&programMutex);
    if (!programOverride.isEmpty()) return programOverride;
  }
  const QString found = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  // The bare name is returned when nothing is found; starting it then fails in synthesise and a
  // tone is written.
  return found.isEmpty() ? QStringLiteral("espeak-ng") : found;
}

// An empty text takes the override away again. Speech that has already started keeps the program
// it began with.
void setSpeechProgram(const QString& program) {
  QMutexLocker lock(&programMutex);
  programOverride = program;
}

// Writes one spoken text, or a tone when speech fails, and returns true in both cases. Errors are
// left for an unknown language code, a blank text, a folder that cannot be made and a tone that
// cannot be written.
bool speakToWav(const QString& localPath, const QString& text, QChar languageCode, bool slow, QString* error) {
  const QString voice = voiceOf(languageCode);
  if (voice.isEmpty()) return fail(error, QStringLiteral("%1: no voice for the language code \"%2\"").arg(QDir::toNativeSeparators(localPath), languageCode));
  if (text.trimmed().isEmpty()) return fail(error, QStringLiteral("%1: there is no text to speak").arg(QDir::toNativeSeparators(localPath)));
  if (!makeFolderOf(localPath, error)) return false;
  // Whatever a failed attempt left at the path is overwritten by the tone.
  if (synthesise(localPath, text, voice, slow)) return true;
  return writeTone(localPath, text, languageCode, slow, error);
}

// Speaks the jobs on several threads and waits for them. One failure does not stop the rest. The
// jobs need different paths, as each one removes and rewrites its file.
bool speakAll(const std::vector<SpeechJob>& jobs, QString* error) {
  QMutex mutex;
  QString firstError;
  int failed = 0;
  QThreadPool pool;
  // idealThreadCount can be as low as 1, and the lower bound keeps at least one worker in any
  // case.
  pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
  for (const SpeechJob& job : jobs) {
    // The captures are references to locals and to the caller's list; they hold because
    // waitForDone is reached before this function returns.
    pool.start([&job, &mutex, &firstError, &failed] {
      QString jobError;
      if (speakToWav(job.path, job.text, job.languageCode, job.slow, &jobError)) return;
      // Taken only for a failure, as the counter and the text are shared by the workers.
      QMutexLocker lock(&mutex);
      // This is the first failure to happen, which need not be the first in the list.
      if (failed++ == 0) firstError = jobError;
    });
  }
  // After this no worker is left, so failed and firstError are read without the lock.
  pool.waitForDone();
  if (failed == 0) return true;
  // The error text is inserted last, so a percent sign in it is not taken for a place marker.
  return fail(error, QStringLiteral("%1 of %2 sounds failed; the first: %3").arg(failed).arg(jobs.size()).arg(firstError));
}

// The icon table plus four background pictures. Those four names are repeated in
// writeInstallationPictures, so a picture added to the icons folder there has to be added here
// too.
QStringList installationIconNames() {
  QStringList names;
  for (const IconDrawing& d : icons) names << QString::fromLatin1(d.name);
  names << QStringLiteral("Wizbck02.gif") << QStringLiteral("WIZBCK06.gif") << QStringLiteral("TELPHON1.BMP")
        << QStringLiteral("Cartoon.gif");
  return names;
}

// Draws the pictures of the installation that are not there yet: icons first, then backgrounds,
// game pictures and photos. It stops at the first failure; what was written stays, and a later run
// skips it.
bool writeInstallationPictures(const QString& iconsFolder, const QString& dataRoot,
                               const std::vector<StudentPhoto>& photos, QString* error) {
  if (!canDraw(error)) return false;
  for (const IconDrawing& d : icons)
    if (!writeUnlessThere(iconsFolder, QString::fromLatin1(d.name), [&d] { return drawIcon(d); }, error)) return false;

  // A picture still to be drawn. The drawing is kept as a function, so the list can be built
  // without painting anything.
  struct Named {
    QString folder;
    QString name;
    std::function<QImage()> draw;
  };
  const QString gameFolder = dataRoot + QStringLiteral("/LexoData");
  const QString photoFolder = dataRoot + QStringLiteral("/StuData");
  std::vector<Named> pictures{
      {iconsFolder, QStringLiteral("Wizbck02.gif"),
       [] { return drawWallpaper({256, 256}, QColor(0xcf, 0xe3, 0xf7), QColor(0xf4, 0xe7, 0xc8), {}); }},
      {iconsFolder, QStringLiteral("WIZBCK06.gif"),
       [] { return drawWallpaper({256, 256}, QColor(0xd8, 0xf0, 0xd0), QColor(0xc8, 0xd8, 0xf4), {}); }},
      {iconsFolder, QStringLiteral("TELPHON1.BMP"),
       [] { return drawWallpaper({320, 240}, QColor(0x2a, 0x4d, 0x7a), QColor(0x8f, 0xb8, 0xe0), QStringLiteral("Log on")); }},
      {iconsFolder, QStringLiteral("Cartoon.gif"), drawCartoon},
      {dataRoot, QStringLiteral("WaloMain.jpg"), drawLogonPicture},
      {photoFolder, QLatin1String(MasterPhotoName) + QStringLiteral(".jpg"), [] { return drawPhoto(QStringLiteral("KWZ"), 1); }},
      // The word game asks for its gallows picture by the number of wrong letters, then for the
      // lost and the won word.
      {gameFolder, QStringLiteral("Hangexec.bmp"), [] { return drawGallows(10, QColor(0xd0, 0x20, 0x20), QStringLiteral("Lost")); }},
      {gameFolder, QStringLiteral("Hangsave.bmp"), [] { return drawGallows(3, QColor(0x2e, 0x9e, 0x3e), QStringLiteral("Saved!")); }},
  };
  // n is captured by value, because the function runs after this loop has ended.
  for (int n = 1; n <= 10; ++n)
    pictures.push_back({gameFolder, QStringLiteral("Hang%1.bmp").arg(n), [n] { return drawGallows(n, QColor(0x30, 0x30, 0x30), {}); }});
  // Named by the student's number, which also selects the colour: number 7 gives 7.jpg on the blue
  // card. The photo is copied into the function along with its name.
  for (const StudentPhoto& photo : photos)
    pictures.push_back({photoFolder, QStringLiteral("%1.jpg").arg(photo.number),
                        [photo] { return drawPhoto(initialsOf(photo.name), photo.number); }});

  for (const Named& picture : pictures)
    if (!writeUnlessThere(picture.folder, picture.name, picture.draw, error)) return false;
  return true;
}

}  // namespace lexo::demo
