// Tells a window when its recording indicator changes between the dots, also when another
// window's press set it back to rest (RecordIndicator keeps the dot in its "recording"
// property), so the window shows the buttons that go with the dot, never a mix.
#pragma once

#include <QDynamicPropertyChangeEvent>
#include <QObject>
#include <functional>

namespace lexo::common {

class RecordingDotWatch : public QObject {
 public:
  // Lives as long as the indicator.
  RecordingDotWatch(QObject* indicator, std::function<void(bool recording)> shown)
      : QObject(indicator), shown_(std::move(shown)) {
    indicator->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "recording")
      shown_(watched->property("recording").toBool());
    return false;
  }

 private:
  std::function<void(bool recording)> shown_;
};

}  // namespace lexo::common
