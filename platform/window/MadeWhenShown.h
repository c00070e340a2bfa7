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
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

class QWidget;

namespace lexo::window {

class MadeWhenShown final : public QObject {
 public:
  explicit MadeWhenShown(std::function<void()> make) : make_(std::move(make)) {}

  bool made() const { return made_; }
  // Makes the part now unless it is made.
  void ensure();
  // Makes the part as control is first shown (unless it was made before).
  void makeWhenShown(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stopWatching();

  std::function<void()> make_;
  bool made_ = false;
  QPointer<QWidget> watched_;
};

}  // namespace lexo::window
