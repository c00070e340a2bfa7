// Data lines shown whole; see WholeText.h.
#include "WholeText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

namespace lexo::window {

namespace {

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

// One line's watcher, a child of the line: the font it is drawn in is chosen when the line is
// given its room (a window lays its lines out before it first shows them, so the first paint is
// already in the right size and nothing is laid out or painted twice) and again as it is
// painted, for a text set later; anew only when its text, its room or its own font changed since
// (a list's lines are painted again and again with the same text).
class WholeLine : public QObject {
 public:
  static constexpr const char* Name = "lexo_wholeLine";
  explicit WholeLine(QLabel* label) : QObject(label), own_(label->font()), given_(label->font()) {
    setObjectName(QLatin1String(Name));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Paint) fit(static_cast<QLabel*>(watched));
    return false;
  }

 private:
  // The font the label's text is drawn in: its own where the text fits, else the largest smaller
  // size that fits (or the smallest allowed).
  void fit(QLabel* label) {
    // A font set by the window since (a mark, a colour scheme) is the line's own from then on.
    const bool ownChanged = label->font() != given_;
    if (ownChanged) own_ = label->font();
    const QMargins m = label->contentsMargins();
    const double room = label->width() - m.left() - m.right() - 2 * label->margin() - std::max(0, label->indent());
    const QString text = label->text();
    if (!ownChanged && room == room_ && text == text_) return;
    room_ = room;
    text_ = text;
    QFont wanted = own_;
    // Drawn in its own font, the label's natural width (its size hint, which the label keeps until
    // its text or font changes) tells without measuring again that the text fits.
    const bool fits = label->font() == own_ && label->sizeHint().width() <= label->width();
    const double needed = fits ? 0 : widthOf(own_, text);
    if (needed > room && room > 0 && !text.isEmpty()) {
      double scale = std::max(SmallestTextScale, room / needed);
      wanted = scaled(own_, scale);
      // Sizes are rounded to what the font has: step down until it fits.
      while (widthOf(wanted, text) > room && scale > SmallestTextScale) {
        scale = std::max(SmallestTextScale, scale - 0.02);
        wanted = scaled(own_, scale);
      }
    }
    given_ = wanted;
    if (wanted != label->font()) label->setFont(wanted);
  }

  QFont own_;     // the line's own font
  QFont given_;   // the font it was given last
  QString text_;  // the text and the room it was given for
  double room_ = -1;
};

}  // namespace

void showTextWhole(QLabel* label) {
  if (!label || label->findChild<QObject*>(QLatin1String(WholeLine::Name), Qt::FindDirectChildrenOnly)) return;
  // The line's height stays that of its own font, whatever size its text is drawn in.
  label->setMinimumHeight(std::max(label->minimumHeight(), label->fontMetrics().height() + 2 * label->margin()));
  label->installEventFilter(new WholeLine(label));
}

}  // namespace lexo::window
