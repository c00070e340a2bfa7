// Alert keys: key combinations a window takes for itself before the control with the focus sees
// them (the special letters a learner types with Alt, Ctrl, Shift and the function keys).
//
// Keys are numbered as the program stores them: the letters A to Z are 65 to 90, the digits 48 to
// 57, the function keys F1 to F24 are 112 to 135; Shift adds 256, Ctrl 512, Alt 1024.  Other keys
// have no number and are never alert keys.
//
// What must stay true:
// - A key of one of the window's ranges never reaches the focused control, nor a mnemonic of the
//   window's captions: the handler gets it instead, with the control that had the focus.  Only a
//   key the window declared for itself or bound to an explicit shortcut (WindowKeys.h,
//   keyIsTakenOtherwise) goes on as if there were no filter.
// - Only key presses inside the window itself count; a message box or form it called keeps its
//   own keys.
// - The keys go with the window: the filter is a child of the window and ends with it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QKeyEvent;

namespace lexo {

inline constexpr int ShiftKeyCode = 256;
inline constexpr int CtrlKeyCode = 512;
inline constexpr int AltKeyCode = 1024;

// Both ends included.
struct KeyCodeRange {
  int first = 0;
  int last = 0;
};

// The program's number of a key press; 0 for a key that has none.
int keyCodeOf(const QKeyEvent& event);

class AlertKeys : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(int keyCode, QWidget* focus)>;

  // Starts watching window's keys at once.
  AlertKeys(QWidget* window, std::vector<KeyCodeRange> ranges, Handler handler);
  ~AlertKeys() override;

  bool isAlertKey(int keyCode) const;
  // Makes the key numbered from act as the key numbered to (a help key that stands for another).
  void addAlias(int from, int to);
  // The number a press of keyCode is handled as.
  int handledAs(int keyCode) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  std::vector<KeyCodeRange> ranges_;
  std::map<int, int> aliases_;
  Handler handler_;
};

}  // namespace lexo
