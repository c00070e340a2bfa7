/*
 * Answers a label's height for a width from a short list of earlier answers and asks QLabel only
 * for a width not in it. Before the lookup the label's present state is compared with the state
 * those answers were measured for, and a difference empties the list.
 */
#include "WrappingLabel.h"

#include <algorithm>

namespace lexo::window {

namespace {
// A layout asks for a few widths; more than this means the window is being resized.
constexpr std::size_t KeptWidths = 8;
}  // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { setWordWrap(true); }

WrappingLabel::Measured WrappingLabel::now() const {
  Measured m;
  m.text = text();
  m.font = font();
  m.format = textFormat();
  m.contents = contentsMargins();
  m.margin = margin();
  m.indent = indent();
  m.frameWidth = frameWidth();
  m.alignment = alignment();
  m.wordWrap = wordWrap();
  return m;
}

int WrappingLabel::heightForWidth(int width) const {
  Measured state = now();
  if (!(state == measured_)) {
    measured_ = std::move(state);
    heights_.clear();
  }
  const auto kept = std::find_if(heights_.begin(), heights_.end(), [width](const auto& h) { return h.first == width; });
  if (kept != heights_.end()) return kept->second;
  const int height = QLabel::heightForWidth(width);
  // With eight widths kept, the oldest goes to make room for the ninth, so the plain search above
  // stays short.
  if (heights_.size() == KeptWidths) heights_.erase(heights_.begin());
  heights_.emplace_back(width, height);
  return height;
}

}  // namespace lexo::window
