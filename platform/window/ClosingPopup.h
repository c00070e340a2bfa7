// What makes a small popup close at the learner's first sign of being done with it: a mouse click
// anywhere on it (its child controls included) or the focus leaving it.
//
// What must stay true:
// - Only a popup that has been the active window closes when it stops being active, so a popup
//   shown while another window keeps the focus stays until its click or its time.
// - The close is asked for once: a click after the focus left, or the focus leaving after a
//   click, posts no second close.
// - The close on leaving is queued, because the activation change is still being handed round
//   when the popup hears of it.
// - A right click opens no context menu on the popup.
// - Every control counts, also one made or put in after watch() (a picture shown later, a line
//   added when the text comes): a click on it closes as on the others.
#pragma once

#include <QObject>

class QWidget;

namespace lexo {

class WindowManager;

class ClosingPopup : public QObject {
  Q_OBJECT

 public:
  // Closes the manager's window on a press or double-click of one of these buttons.
  explicit ClosingPopup(WindowManager& manager, Qt::MouseButtons buttons = Qt::LeftButton | Qt::RightButton);

  // Watches the window and every control in it, now and added later; called once the window
  // is built.
  void watch(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void close(bool queued);
  void watchTree(QWidget* widget);

  WindowManager& manager_;
  Qt::MouseButtons buttons_;
  QWidget* window_ = nullptr;
  bool wasActive_ = false;
  bool closePosted_ = false;
};

}  // namespace lexo
