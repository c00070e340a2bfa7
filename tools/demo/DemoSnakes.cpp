// The Snakes and Ladders part of the demo tree (see the header for what must stay true).
#include "DemoSnakes.h"

#include "DemoCourse.h"
#include "dictionary/VocabularyTables.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/FileManager.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace lexo::demo {

namespace {

using tables::Status;

// Writes only into an empty string, so the first reason survives and a caller that passes old text
// in *error keeps that text. A null error is allowed.
bool fail(QString* error, const QString& text) {
  if (error && error->isEmpty()) *error = text;
  return false;
}

// The drawings below use fixed coordinates on a 64 by 64 grid, so changing this number alone would
// not scale them.
constexpr int Size = 64;

QImage canvas() {
  QImage image(Size, Size, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; without the fill the background would be random instead of
  // see-through.
  image.fill(Qt::transparent);
  return image;
}

// Painted from back to front: the body as a thick stroked curve, the head over its end at (50,
// 12), then the eye and the tongue.
QImage drawSnake() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath body;
  body.moveTo(10, 56);
  body.cubicTo(0, 36, 40, 40, 30, 24);
  body.cubicTo(24, 14, 40, 6, 50, 12);
  p.setPen(QPen(QColor(0x2e, 0x8b, 0x2e), 9, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x6b, 0x1f));
  p.drawEllipse(QPointF(52, 13), 8, 6);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(54, 11), 2, 2);
  // The pen was switched off for the head and the eye; a line needs one again.
  p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2));
  p.drawLine(QPointF(59, 14), QPointF(63, 17));
  return image;
}

QImage drawLadder() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x8a, 0x5a, 0x2b), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(18, 4, 18, 60);
  p.drawLine(46, 4, 46, 60);
  p.setPen(QPen(QColor(0xa8, 0x74, 0x3c), 4));
  // Rungs fall at y = 12, 23, 34, 45 and 56; the next, 67, would lie below the rails.
  for (int y = 12; y < 60; y += 11) p.drawLine(18, y, 46, y);
  return image;
}

QImage drawPit() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3a, 0x26, 0x1a));
  p.drawEllipse(QRectF(4, 22, 56, 34));
  p.setPen(QPen(QColor(0x2e, 0x8b, 0x2e), 4, Qt::SolidLine, Qt::RoundCap));
  // The three snakes start inside the pit at y = 46 and end at 18, above its top edge at 22, so
  // they seem to rise out of it.
  for (int x : {18, 32, 46}) {
    QPainterPath s;
    s.moveTo(x, 46);
    s.cubicTo(x - 6, 36, x + 6, 30, x, 18);
    p.drawPath(s);
  }
  return image;
}

QImage drawGoblin() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
  p.setBrush(QColor(0x7b, 0x52, 0xc7));
  p.drawEllipse(QRectF(14, 16, 36, 40));
  // The ears mirror each other about x = 32: each pair of x values adds up to 64, as 14 and 50 or
  // 2 and 62.
  QPolygonF ears{{14, 28}, {2, 14}, {20, 22}};
  p.drawPolygon(ears);
  QPolygonF ears2{{50, 28}, {62, 14}, {44, 22}};
  p.drawPolygon(ears2);
  p.setBrush(QColor(0xff, 0xe0, 0x40));
  p.drawEllipse(QPointF(25, 32), 4, 5);
  p.drawEllipse(QPointF(39, 32), 4, 5);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. From 200
  // degrees over 140 it runs to 340, through the bottom at 270, which makes a smile.
  p.drawArc(QRectF(22, 38, 20, 10), 200 * 16, 140 * 16);
  return image;
}

// The only drawing with text, so it needs a running QGuiApplication. Where the named font is
// missing, Qt substitutes another and the sign may look different.
QImage drawSign(const QString& sign, QColor colour) {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(140), 3));
  p.setBrush(colour);
  p.drawEllipse(QRectF(4, 4, 56, 56));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  // A pixel size keeps the sign fitted to the circle whatever the resolution of the image.
  f.setPixelSize(38);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, sign);
  return image;
}

// The hands overlap between x = 28 and 36. The second is darker and painted on top, which keeps
// the two apart.
QImage drawHands() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x80, 0x50, 0x30), 2));
  p.setBrush(QColor(0xf2, 0xc2, 0x94));
  p.drawRoundedRect(QRectF(4, 24, 32, 18), 8, 8);
  p.setBrush(QColor(0xd9, 0xa0, 0x70));
  p.drawRoundedRect(QRectF(28, 22, 32, 18), 8, 8);
  return image;
}

QImage drawCat() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
  p.setBrush(QColor(0xf0, 0x90, 0x30));
  // The ears come before the head, so that its ellipse covers their lower edges.
  p.drawPolygon(QPolygonF{{12, 26}, {16, 4}, {30, 18}});
  p.drawPolygon(QPolygonF{{52, 26}, {48, 4}, {34, 18}});
  p.drawEllipse(QRectF(8, 14, 48, 44));
  p.setBrush(QColor(0x20, 0x80, 0x20));
  p.drawEllipse(QPointF(24, 32), 4, 6);
  p.drawEllipse(QPointF(40, 32), 4, 6);
  p.drawLine(32, 42, 32, 46);
  p.drawLine(8, 42, 24, 44);
  p.drawLine(56, 42, 40, 44);
  return image;
}

QImage drawComputer() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
  p.setBrush(QColor(0xb0, 0xb8, 0xc4));
  p.drawRoundedRect(QRectF(6, 6, 52, 38), 4, 4);
  p.setBrush(QColor(0x2e, 0x7d, 0xd1));
  p.drawRect(QRectF(11, 11, 42, 28));
  p.setBrush(QColor(0x80, 0x88, 0x94));
  // Stand and base follow on without a gap: the case ends at 6 + 38 = 44, the stand at 44 + 8 =
  // 52.
  p.drawRect(QRectF(24, 44, 16, 8));
  p.drawRoundedRect(QRectF(10, 52, 44, 8), 3, 3);
  return image;
}

QImage drawRabbit() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
  p.setBrush(QColor(0xf4, 0xf4, 0xf4));
  // Ears first again: they reach down to y = 32 while the head starts at 24, so it hides where
  // they join.
  p.drawEllipse(QRectF(16, 2, 12, 30));
  p.drawEllipse(QRectF(36, 2, 12, 30));
  p.drawEllipse(QRectF(10, 24, 44, 36));
  p.setBrush(QColor(0xe0, 0x60, 0x90));
  p.drawEllipse(QPointF(32, 44), 3, 2);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(24, 38), 3, 3);
  p.drawEllipse(QPointF(40, 38), 3, 3);
  return image;
}

QImage drawClock() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(4, 4, 56, 56));
  // The long hand points straight up and the shorter one to the lower right, so the clock shows
  // about four.
  p.drawLine(32, 32, 32, 12);
  p.drawLine(32, 32, 46, 38);
  return image;
}

QImage drawLamp() {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x60, 0x50, 0x10), 2));
  p.setBrush(QColor(0xff, 0xe0, 0x40));
  p.drawEllipse(QRectF(14, 4, 36, 38));
  p.setBrush(QColor(0x90, 0x90, 0x90));
  p.drawRect(QRectF(24, 42, 16, 14));
  return image;
}

// Comparing names without case matters on file systems that tell case apart, where a second file
// would otherwise appear beside the first. A kept picture counts as success.
bool writePicture(const QString& folder, const QString& name, const QImage& image, QString* error) {
  // A picture already there, under any letter case, is kept.
  for (const QString& existing : QDir(folder).entryList(QDir::Files))
    if (existing.compare(name, Qt::CaseInsensitive) == 0) return true;
  const QString path = folder + QLatin1Char('/') + name;
  // Qt writes no icon files everywhere: PNG data, which the program reads by its content.
  QImageWriter writer(path, QImageWriter::supportedImageFormats().contains("ico") ? QByteArray("ico") : QByteArray("png"));
  if (!writer.write(image)) return fail(error, QStringLiteral("%1 could not be written: %2").arg(path, writer.errorString()));
  return true;
}

bool writePictures(QString* error) {
  const paths::Resolved icons = paths::resolve(QStringLiteral("C:\\ZVQ_Main\\Icons"));
  if (!icons.ok()) return fail(error, icons.error);
  QDir().mkpath(icons.localPath);
  // std::function lets the plain drawing functions and the lambda, which supplies the sign and its
  // colour, share one table.
  const std::pair<const char*, std::function<QImage()>> pictures[] = {
      {"Snake.ico", drawSnake},
      {"Ladder.ico", drawLadder},
      {"SnakPit.ico", drawPit},
      {"Tokke.ico", drawGoblin},
      {"Question.ico", [] { return drawSign(QStringLiteral("?"), QColor(0x2e, 0x7d, 0xd1)); }},
      {"HndShake.ico", drawHands},
      {"Cat.ico", drawCat},
      {"Computer.ico", drawComputer},
      {"rabbit.ico", drawRabbit},
      {"Clock.ico", drawClock},
      {"Lighton.ico", drawLamp},
  };
  for (const auto& [name, draw] : pictures)
    if (!writePicture(icons.localPath, QLatin1String(name), draw(), error)) return false;
  return true;
}

// Marks the rows of one word list in use, all but every fifth in file order.
bool markInUse(const QString& programPath, QString* error) {
  const paths::Resolved resolved = paths::resolve(programPath);
  if (!resolved.ok()) return fail(error, resolved.error);
  // A list the course did not write is no error; the book's lists rely on this.
  if (!QFileInfo::exists(resolved.localPath)) return true;
  // The list gets a record buffer and file manager of its own, so the walk does not move the
  // dictionary's own record.
  tables::Record buffer(dictionary::Lexo_UnlimitedTable());
  ErrorStatus status;
  tables::FileManager file(dictionary::Lexo_UnlimitedTable(), buffer, status, [programPath] { return programPath; });
  if (file.open() != 0) return fail(error, QStringLiteral("%1 could not be opened").arg(programPath));
  file.setOrder(nullptr);
  int row = 0;
  bool ok = true;
  while (ok && file.next() == Status::Ok) {
    // Rows 1 .. 4 get 1, row 5 gets 0, rows 6 .. 9 get 1, row 10 gets 0. A list with fewer than
    // five rows is in use completely.
    const int wanted = ++row % 5 == 0 ? 0 : 1;
    tables::FieldRef select = buffer.field(QStringLiteral("VOU:Select"));
    // Only rows that differ are written, which is why a repeated run leaves the file alone. The
    // row was counted already, so skipping it does not shift the pattern.
    if (select.toInt() == wanted) continue;
    select = wanted;
    if (file.tryUpdate() != Status::Ok) ok = fail(error, QStringLiteral("%1: a row could not be marked").arg(programPath));
  }
  // A failed update ends the loop through ok rather than returning, so the file is closed here in
  // that case too.
  file.close();
  return ok;
}

}  // namespace

bool writeSnakesDemo(QString* error) {
  if (!writePictures(error)) return false;
  QStringList lists{QStringLiteral("VocPic.tps"), QStringLiteral("VocAll.tps")};
  for (int lesson : DemoLessons) lists << QStringLiteral("PHRA%1.tps").arg(lesson);
  // The book's lists, where the course has them.
  lists << QStringLiteral("PHRBk1.tps") << QStringLiteral("VocBk1.tps");
  // Stops at the first list that fails; the lists before it stay marked.
  for (const QString& list : lists)
    if (!markInUse(QStringLiteral("C:\\ZVQ_Main\\LexoMain\\") + list, error)) return false;
  return true;
}

}  // namespace lexo::demo
