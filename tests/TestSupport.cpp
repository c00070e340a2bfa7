#include "TestSupport.h"

#include "platform/paths/DataPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lexo::test {

DataTree::DataTree() {
  paths::setStartFolder(dir_.path());
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), dir_.path());
}

DataTree::~DataTree() {
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), {});
  paths::setStartFolder({});
}

namespace {
// Shows the real box and lets a timer press its OK button, so nothing waits for a person.
void pressOkOnRealBox(const ShownMessage& shown) {
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (box && box->isVisible() && box->objectName() == QLatin1String("GlobalErrorsMessage")) {
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return;
      }
    }
  });
  ErrorManager::showMessageBox(shown);
}
}  // namespace

MessageBoxWatcher::MessageBoxWatcher() : start_(GlobalErrors().history().size()) {
  GlobalErrors().setPresenter(pressOkOnRealBox);
}

MessageBoxWatcher::~MessageBoxWatcher() { GlobalErrors().setPresenter({}); }

std::vector<ShownMessage> MessageBoxWatcher::shown() const {
  const auto& h = GlobalErrors().history();
  return {h.begin() + qsizetype(std::min(start_, h.size())), h.end()};
}

std::vector<int> MessageBoxWatcher::ids() const {
  std::vector<int> out;
  const auto& h = GlobalErrors().history();
  for (size_t i = start_; i < h.size(); ++i) out.push_back(h[i].id);
  return out;
}

bool MessageBoxWatcher::sawId(int id) const {
  for (int i : ids())
    if (i == id) return true;
  return false;
}

WithoutPermissionOverride::WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  auto* saved = reinterpret_cast<__user_cap_data_struct*>(saved_);
  static_assert(sizeof(saved_) >= 2 * sizeof(__user_cap_data_struct));
  if (syscall(SYS_capget, &header, saved) != 0) return;
  __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
  reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  changed_ = syscall(SYS_capset, &header, reduced) == 0;
}

WithoutPermissionOverride::~WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  if (changed_) syscall(SYS_capset, &header, reinterpret_cast<__user_cap_data_struct*>(saved_));
}

}  // namespace lexo::test
