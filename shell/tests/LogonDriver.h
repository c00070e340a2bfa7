// Drives the logon window as a learner would: steps played one after the other on the real
// window, every warning popup closed with a click and its first line noted.
#pragma once

#include "TestSupport.h"
#include "WindowDriving.h"
#include "dictionary/Globals.h"
#include "shell/Pass_Logon.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace lexo::test {

using dictionary::GLO;


inline int endedWith = -1;
inline void recordEnd(int code) {
  endedWith = code;
  if (QWidget* w = shownWindow("Pass_Logon")) w->close();
}

// Plays a learner's steps on the logon window, one after the other, and closes every warning
// popup with a click, noting its first line.
class Learner : public QObject {
 public:
  std::deque<std::function<void(QWidget*)>> steps;
  QStringList warnings;

  Learner() {
    poll_.setInterval(15);
    connect(&poll_, &QTimer::timeout, this, [this] { tick(); });
    poll_.start();
  }

  // The demo learner's number and password typed, then "OK": the road into the frame and its hub.
  void logOnAsDemo() {
    steps = {
        [this](QWidget* w) { type(w, "LOC:Pass_ID", "7"); },
        [this](QWidget* w) { type(w, "LOC:Password", "abc123"); },
        [](QWidget* w) { click(w, "OkButton"); },
    };
  }

  QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  void type(QWidget* w, const char* field, const QString& text) {
    QLineEdit* e = edit(w, field);
    // The learner clicks back into the logon window after a popup.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    typeInto(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
  }

 private:
  void tick() {
    // A step may be waiting inside a popup's own loop: popups are handled even then.
    if (QWidget* popup = shownWindow("ShowLogonWarning"); popup && popup != lastPopup_) {
      lastPopup_ = popup;
      warnings << GLO.Message1.clipped();
      QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(5, 5));
      return;
    }
    if (busy_) return;
    // A scenario that left the window open would hang the suite: give up after a while.
    if (steps.empty() && ++idleTicks_ > 200) {
      if (QWidget* logon = shownWindow("Pass_Logon")) {
        ADD_FAILURE() << "the logon window stayed open";
        logon->close();
      }
      return;
    }
    if (QWidget* logon = shownWindow("Pass_Logon"); logon && !steps.empty() && !shownWindow("ShowLogonWarning")) {
      busy_ = true;
      auto step = steps.front();
      steps.pop_front();
      // Run the step outside this timer's slot: a timer does not fire again while its slot runs,
      // and the step may wait inside a popup.
      QTimer::singleShot(0, this, [this, step] {
        if (QWidget* w = shownWindow("Pass_Logon")) step(w);
        busy_ = false;
      });
    }
  }
  QPointer<QWidget> lastPopup_;
  int idleTicks_ = 0;
  QTimer poll_;
  bool busy_ = false;
};

}  // namespace lexo::test
