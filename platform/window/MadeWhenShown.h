// A part of a window made when the learner first needs it (a page first turned to, a sheet first
// switched on, a mode's controls first shown) instead of at every opening: the making and its
// made-yet state in one place.
//
// What must stay true:
// - The part is made once.  It counts as made from the moment its making starts, so a making that
//   asks for the part again (a page made shows itself) does not run twice.
// - Watching a control (makeWhenShown), the part is made as that control is shown the first time,
//   inside its show, before its first paint: it is laid out and painted once, made.  Made earlier
//   by ensure, nothing more happens at the show.
// - Code that needs the part (a fill, a key) calls ensure, never the making itself.
// - reset forgets the making, for a part that goes stale (a list filled from words read anew): it
//   is made again at the next ensure, or at the next show of a control watched after the reset.
// - MadeWhenShownEach keeps one such state per index (the pages of a sheet, each made when first
//   turned to); an index outside its count is never made.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace lexo::window {

class MadeWhenShown final : public QObject {
 public:
  explicit MadeWhenShown(std::function<void()> make) : make_(std::move(make)) {}

  bool made() const { return made_; }
  // Makes the part now unless it is made.
  void ensure();
  // Makes the part as control is first shown (unless it was made before); at once when it shows
  // already.  No control: nothing.
  void makeWhenShown(QWidget* control);
  // The part is no longer made and no control is watched for it.  Not from its own making.
  void reset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stopWatching();

  std::function<void()> make_;
  bool made_ = false;
  QPointer<QWidget> watched_;
};

// One part per index, 0 to count - 1, each made once when first needed.
class MadeWhenShownEach {
 public:
  MadeWhenShownEach(int count, std::function<void(int index)> make);

  bool made(int index) const { return has(index) && parts_[size_t(index)]->made(); }
  void ensure(int index) {
    if (has(index)) parts_[size_t(index)]->ensure();
  }
  void makeWhenShown(int index, QWidget* control) {
    if (has(index)) parts_[size_t(index)]->makeWhenShown(control);
  }

 private:
  bool has(int index) const { return index >= 0 && size_t(index) < parts_.size(); }

  std::vector<std::unique_ptr<MadeWhenShown>> parts_;
};

}  // namespace lexo::window
