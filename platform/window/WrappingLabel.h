// A word-wrapped label that measures its text once per width.
//
// Why: a layout holding a word-wrapped label asks the label's height for a width again and again
// while a window is laid out (each nesting level asks for its own minimum and its own height, and
// Qt keeps none of those answers for a label), and each answer lays the whole text out anew: a
// sound exercise's window asked 92 times for a handful of widths before its first paint.
//
// What must stay true: every answer is the one QLabel gives for the label as it is now; a change of
// anything the measure depends on (text, font, format, margins, indent, frame, alignment,
// wrapping) forgets the answers kept.
#pragma once

#include <QLabel>

#include <vector>

namespace lexo::window {

class WrappingLabel : public QLabel {
 public:
  explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);
  explicit WrappingLabel(QWidget* parent = nullptr) : WrappingLabel(QString(), parent) {}

  int heightForWidth(int width) const override;

 private:
  // What the kept answers were measured for.
  struct Measured {
    QString text;
    QFont font;
    Qt::TextFormat format = Qt::AutoText;
    QMargins contents;
    int margin = 0;
    int indent = 0;
    int frameWidth = 0;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool operator==(const Measured&) const = default;
  };
  Measured now() const;

  mutable Measured measured_;
  mutable std::vector<std::pair<int, int>> heights_;  // width -> height, the few widths asked
};

}  // namespace lexo::window
