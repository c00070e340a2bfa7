#include "Theme.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>
#include <cmath>
#include <iterator>
#include <map>

namespace lexo::theme {

namespace {
double luminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor averageColour(const QPixmap& picture) {
  const QImage one = picture.toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return one.isNull() ? QColor() : one.pixelColor(0, 0);
}

const QPen outline(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

// Each picture on a 100 x 100 canvas.
void paintRabbit(QPainter& p) {
  p.setPen(outline);
  p.setBrush(QColor(200, 180, 160));
  p.save();  // the long ears, leaning back
  p.translate(66, 30);
  p.rotate(-15);
  p.drawEllipse(QRectF(-7, -30, 12, 34));
  p.rotate(25);
  p.drawEllipse(QRectF(-2, -28, 12, 32));
  p.restore();
  p.drawEllipse(QRectF(14, 44, 56, 38));  // body
  p.drawEllipse(QRectF(52, 28, 30, 28));  // head
  p.drawEllipse(QRectF(6, 52, 14, 14));   // tail
  p.drawEllipse(QRectF(56, 72, 22, 10));  // front foot
  p.setBrush(QColor(40, 40, 40));
  p.drawEllipse(QRectF(70, 36, 5, 5));  // eye
  p.setPen(QPen(QColor(230, 110, 130), 3));
  p.drawPoint(QPointF(81, 44));  // nose
}

void paintTurtle(QPainter& p) {
  p.setPen(outline);
  p.setBrush(QColor(150, 200, 110));
  p.drawEllipse(QRectF(72, 46, 22, 18));      // head
  p.drawRect(QRectF(20, 66, 12, 14));         // back leg
  p.drawRect(QRectF(60, 66, 12, 14));         // front leg
  p.drawEllipse(QRectF(4, 60, 14, 8));        // tail
  p.setBrush(QColor(70, 140, 60));
  QPainterPath shell;
  shell.moveTo(10, 70);
  shell.cubicTo(14, 22, 80, 22, 84, 70);
  shell.closeSubpath();
  p.drawPath(shell);
  p.setPen(QPen(QColor(30, 80, 30), 2.5));
  p.drawLine(QPointF(47, 34), QPointF(47, 70));  // the shell's plates
  p.drawLine(QPointF(22, 54), QPointF(72, 54));
  p.setBrush(QColor(40, 40, 40));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(85, 51, 4, 4));  // eye
}

void paintStroke(QPainter& p, const QColor& colour, const QPainterPath& path) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 200), 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));  // a halo for dark themes
  p.drawPath(path);
  p.setPen(QPen(colour, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

void paintTick(QPainter& p) {
  QPainterPath path;
  path.moveTo(16, 54);
  path.lineTo(40, 78);
  path.lineTo(86, 22);
  paintStroke(p, QColor(20, 140, 40), path);
}

void paintCross(QPainter& p) {
  QPainterPath path;
  path.moveTo(22, 22);
  path.lineTo(78, 78);
  path.moveTo(78, 22);
  path.lineTo(22, 78);
  paintStroke(p, QColor(200, 30, 30), path);
}

void paintPicture(QPainter& p, Drawn which) {
  switch (which) {
    case Drawn::Rabbit: paintRabbit(p); break;
    case Drawn::Turtle: paintTurtle(p); break;
    case Drawn::Tick: paintTick(p); break;
    case Drawn::Cross: paintCross(p); break;
  }
}

// The sizes a picture is drawn at; any other size is scaled from one of them.
constexpr int DrawnSizes[] = {16, 24, 32, 48, 64, 96};

// The drawn size a request is served from, as an icon holding all of them picks it: the smallest
// at least as large (by area), else the largest.
int drawnSizeFor(const QSize& size) {
  const qint64 wanted = qint64(size.width()) * size.height();
  for (const int s : DrawnSizes)
    if (qint64(s) * s >= wanted) return s;
  return DrawnSizes[std::size(DrawnSizes) - 1];
}

// A picture at one drawn size, as an icon of that one picture: drawn in fixed colours, so once
// per picture and size for the program's life (never destroyed after the application object).
const QIcon& drawnAt(Drawn which, int size) {
  static auto* drawn = new std::map<std::pair<Drawn, int>, QIcon>;
  QIcon& icon = (*drawn)[{which, size}];
  if (icon.isNull()) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    paintPicture(p, which);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

// A drawn picture that draws only the sizes asked for.  Each request is served by the one-size
// icon of the drawn size it picks, so scaling and the disabled look are Qt's own, exactly as for
// an icon holding every drawn size.
class DrawnIconEngine final : public QIconEngine {
 public:
  explicit DrawnIconEngine(Drawn which) : which_(which) {}
  QIconEngine* clone() const override { return new DrawnIconEngine(which_); }
  QString key() const override { return QStringLiteral("DrawnIconEngine"); }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // A ratio of 1 makes QIcon ask its engine for exactly this size.
    return drawnAt(which_, drawnSizeFor(size)).pixmap(size, 1.0, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int drawn = drawnSizeFor(size);
    QSize actual(drawn, drawn);
    if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
    return actual;
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode == QIcon::Normal && state == QIcon::Off)
      for (const int s : DrawnSizes) sizes << QSize(s, s);
    return sizes;
  }

 private:
  Drawn which_;
};
}  // namespace

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable(const QColor& wanted, const QColor& background) {
  if (!wanted.isValid() || !background.isValid() || contrast(wanted, background) >= 4.5) return wanted;
  // Towards white on a dark background, towards black on a light one, keeping the hue.
  const bool lighten = luminance(background) < 0.18;
  QColor c = wanted.toHsl();
  for (int step = 0; step < 40 && contrast(c, background) < 4.5; ++step) {
    const int l = c.lightness();
    c.setHsl(c.hslHue(), c.hslSaturation(), lighten ? std::min(255, l + 8) : std::max(0, l - 8));
  }
  if (contrast(c, background) < 4.5) c = lighten ? QColor(Qt::white) : QColor(Qt::black);
  return c.toRgb();
}

void setTextColour(QWidget* widget, const QColor& wanted) {
  QPalette palette = widget->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, readable(wanted, palette.color(group, QPalette::Window)));
    palette.setColor(group, QPalette::Text, readable(wanted, palette.color(group, QPalette::Base)));
  }
  widget->setPalette(palette);
}

void setBackgroundColour(QWidget* widget, const QColor& colour) {
  if (!colour.isValid()) return;
  QPalette palette = widget->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, colour);
    palette.setColor(group, QPalette::WindowText, readable(palette.color(group, QPalette::WindowText), colour));
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void setWallpaper(QWidget* widget, const QPixmap& wallpaper) {
  if (wallpaper.isNull()) return;
  QPalette palette = widget->palette();
  const QColor average = averageColour(wallpaper);
  palette.setBrush(QPalette::Window, QBrush(wallpaper));
  if (average.isValid())
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      const QColor text = palette.color(group, QPalette::WindowText);
      palette.setColor(group, QPalette::WindowText, readable(text, average));
    }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QIcon drawnIcon(Drawn which) {
  // One icon per picture for the program's life (never destroyed after the application object).
  static auto* icons = new std::map<Drawn, QIcon>;
  QIcon& icon = (*icons)[which];
  if (icon.isNull()) icon = QIcon(new DrawnIconEngine(which));
  return icon;
}

}  // namespace lexo::theme
