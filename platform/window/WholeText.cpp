// Data lines shown whole; see WholeText.h.
#include "WholeText.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

namespace lexo::window {

namespace {

constexpr const char* OwnFont = "lexo_wholeTextFont";   // the line's own font
constexpr const char* Fitted = "lexo_wholeTextFitted";  // the smaller font it was given last

double widthOf(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  double widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

QFont scaled(const QFont& font, double scale) {
  QFont f = font;
  if (font.pointSizeF() > 0) f.setPointSizeF(font.pointSizeF() * scale);
  else f.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
  return f;
}

// The font the label's text is drawn in: its own where the text fits, else the largest smaller
// size that fits (or the smallest allowed).
void fit(QLabel* label) {
  // A font set by the window since (a mark, a colour scheme) is the line's own from then on.
  if (label->font() != label->property(Fitted).value<QFont>()) label->setProperty(OwnFont, label->font());
  const QFont own = label->property(OwnFont).value<QFont>();
  const QMargins m = label->contentsMargins();
  const double room = label->width() - m.left() - m.right() - 2 * label->margin() - std::max(0, label->indent());
  const QString text = label->text();
  QFont wanted = own;
  const double needed = widthOf(own, text);
  if (needed > room && room > 0 && !text.isEmpty()) {
    double scale = std::max(SmallestTextScale, room / needed);
    wanted = scaled(own, scale);
    // Sizes are rounded to what the font has: step down until it fits.
    while (widthOf(wanted, text) > room && scale > SmallestTextScale) {
      scale = std::max(SmallestTextScale, scale - 0.02);
      wanted = scaled(own, scale);
    }
  }
  if (wanted == label->font()) return;
  label->setProperty(Fitted, wanted);
  label->setFont(wanted);
}

class WholeTextWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) fit(static_cast<QLabel*>(watched));
    return false;
  }
};

WholeTextWatcher* watcher() {
  static auto* w = new WholeTextWatcher(qApp);
  return w;
}

}  // namespace

void showTextWhole(QLabel* label) {
  if (!label || label->property(OwnFont).isValid()) return;
  label->setProperty(OwnFont, label->font());
  label->setProperty(Fitted, QFont());
  // The line's height stays that of its own font, whatever size its text is drawn in.
  label->setMinimumHeight(std::max(label->minimumHeight(), label->fontMetrics().height() + 2 * label->margin()));
  label->installEventFilter(watcher());
}

}  // namespace lexo::window
