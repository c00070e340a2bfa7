// Full-screen windows hidden behind another full-screen window of the program give their
// window-system image back, so a program showing its frame behind its hub holds one screen-sized
// image instead of two.
//
// What must stay true: the learner never sees a difference.  A maximised or full-screen window
// lets go of its image only while a later shown or activated window of the program covers it
// entirely; it takes it back (and paints everything) before it can be seen again: when it is
// activated or exposed, or when the covering window hides, closes, shrinks or moves.  Popups,
// tool tips and tool windows never cover anything.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace lexo {

class CoveredWindows : public QObject {
 public:
  // Installs the one watcher of the application (again: nothing more happens); remove() takes it
  // away and gives every released window its image back.
  static void install();
  static void remove();
  // Whether the window holds no image now because it is covered.
  static bool isReleased(const QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
  void raise(QWidget* window);
  void settle(const QWidget* leaving = nullptr);
  static bool counts(const QWidget* w);

  std::vector<QPointer<QWidget>> order_;  // top-level windows, the last one on top
  std::vector<QPointer<QWidget>> released_;
};

}  // namespace lexo
