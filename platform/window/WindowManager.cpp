#include "WindowManager.h"

#include "ScreenFit.h"
#include "SparingListRepaints.h"
#include "WholeHeadings.h"
#include "LockWaitNotice.h"
#include "WindowKeys.h"
#include "WindowOwnership.h"
#include "AltCodes.h"
#include "SharedMnemonics.h"
#include "KeyboardReach.h"
#include "FontWarmUp.h"
#include "LayoutBeforePaint.h"
#include "OpeningFocus.h"
#include "ReaderNames.h"

#include "platform/clock/ProgramClock.h"
#include "platform/ini/IniManager.h"
#include "platform/process/ProgramEnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <utility>
#include <unordered_map>

namespace lexo {

namespace {
// The client rectangle a window had when first painted: the place the program and the window
// system gave it, before the learner could move it.  Only a place the learner chose is saved: a
// window the program centred or the window system placed, and not moved since, keeps the place
// it had in the INI file (or none).
const char* const SettledProperty = "lexoSettledPlace";

void settle(QWidget* window) {
  if (!window->isVisible() || window->property(SettledProperty).isValid()) return;
  screenfit::noteFrame(window);
  screenfit::centreAgainWithItsFrame(window);
  window->setProperty(SettledProperty, window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry());
}

// The windows of the procedures running in each context, innermost last.
std::unordered_map<const Context*, std::vector<QPointer<QWidget>>>& windowStacks() {
  static std::unordered_map<const Context*, std::vector<QPointer<QWidget>>> stacks;
  return stacks;
}
}  // namespace

QWidget* WindowManager::activeWindowOf(Context& context) {
  auto it = windowStacks().find(&context);
  if (it == windowStacks().end()) return nullptr;
  for (auto w = it->second.rbegin(); w != it->second.rend(); ++w)
    if (*w) return *w;
  return nullptr;
}

std::vector<QWidget*> WindowManager::windowsOf(const Context& context) {
  std::vector<QWidget*> out;
  if (auto it = windowStacks().find(&context); it != windowStacks().end())
    for (const QPointer<QWidget>& w : it->second)
      if (w) out.push_back(w);
  return out;
}

std::vector<const Context*> WindowManager::contextsWithWindows() {
  std::vector<const Context*> out;
  for (const auto& [context, stack] : windowStacks())
    if (!stack.empty()) out.push_back(context);
  return out;
}

WindowManager::WindowManager(Context& context, const QString& procedureName)
    : context_(context), procedureName_(procedureName) {
  window::installLockWaitNotice();  // a program with windows shows its waits for locked files
  window::installAltCodes();
  window::installSharedMnemonics();
  window::installFocusFrames();
  window::installReaderRoles();
}

WindowManager::~WindowManager() {
  atKill_.clear();  // (6)
  if (stage_ != Stage::Built && stage_ != Stage::Killed) Kill();
  delete window_;
}

int WindowManager::Init() {
  Q_ASSERT(stage_ == Stage::Built);  // (1)
  previousProcedure_ = context_.GlobalErrorStatus.procedure;
  context_.GlobalErrorStatus.procedure = procedureName_;
  request_ = context_.GlobalRequest;
  context_.GlobalRequest = 0;
  context_.GlobalResponse = 0;
  callerWindow_ = started_ ? nullptr : activeWindowOf(context_);
  openTables();
  stage_ = Stage::TablesOpen;
  // An end asked for while the tables opened (a message box shown there was closed by it): no
  // window is built, so the caller unwinds instead of waiting on a window nobody asked for.
  if (programEnd::endRequested()) return LevelNotify;
  window::repaintListsSparingly();
  window::keepHeadingsWhole();
  window::waitForFontWarmUp();  // the first window measures text
  QWidget* w = createWindow();
  if (!w) return LevelFatal;
  window_ = w;
  stage_ = Stage::WindowOpen;
  if (isProgramFrame()) window::setProgramFrame(w);
  if (fillsProgramFrame() && !callerWindow_ && window::showInFrame(w)) {
    inFrame_ = true;
  } else if (callerWindow_) {
    // Owned by the caller's window and holding it only: windows of other contexts go on working.
    w->setParent(callerWindow_, w->windowFlags() | Qt::Window);
    window::holdCaller(callerWindow_, w);
  } else {
    // The window the learner started it from (the lesson menu for flash cards) keeps it in front.
    window::ownByStarter(w, started_ ? QApplication::activeWindow() : nullptr);
  }
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->installEventFilter(this);
  window::watchHeldKeys();
  windowStacks()[&context_].push_back(w);
  if (!inFrame_) {
    restorePosition();
    screenfit::stepAsideFromOpenWindows(w);
  }
  return LevelBenign;
}

int WindowManager::Ask() {
  if (!window_) return LevelBenign;
  if (programEnd::endRequested()) return LevelNotify;  // built while the end began: never shown
  if (!inFrame_) screenfit::fitCaption(window_);  // the caption is final now (forms write the request into it)
  window::keepTabPath(window_);
  window::nameForReaders(window_);  // after the caption and the controls are final
  window_->show();  // its focus frame shows from here on (KeyboardReach.h)
  window::layOutBeforeFirstPaint();
  // Both once every control has its place, before the window is active and takes the focus.
  window::placeInReadingOrder(window_);
  window::chooseOpeningFocus(window_);  // the window's controls are filled and locked as they open
  if (QWindow* handle = window_->windowHandle()) {
    handle->installEventFilter(this);
    if (handle->isExposed()) settle(window_);
  }
  window::showOwner(window_);
  window_->activateWindow();
  QTimer::singleShot(0, this, [this] {
    if (window_ && stage_ == Stage::WindowOpen) takeOpened();  // (2)
  });
  if (started_) return LevelBenign;  // the application's loop runs the window
  QEventLoop loop;
  loop_ = &loop;
  connect(this, &WindowManager::closed, &loop, &QEventLoop::quit);
  if (window_ && window_->isVisible()) loop.exec();
  loop_ = nullptr;
  return LevelBenign;
}

void WindowManager::atKill(std::function<void()> work) { atKill_.push_back(std::move(work)); }

int WindowManager::Kill() {
  if (stage_ == Stage::Killed) return LevelBenign;
  const Stage was = stage_;
  stage_ = Stage::Killed;
  for (const std::function<void()>& work : std::exchange(atKill_, {})) work();
  setTimer(0);
  if (was >= Stage::TablesOpen)
    for (auto it = tables_.rbegin(); it != tables_.rend(); ++it) (*it)->Close();
  tables_.clear();
  if (was >= Stage::WindowOpen) {
    if (callerWindow_) window::releaseCaller(callerWindow_);
    if (isProgramFrame() && window::programFrame() == window_) window::setProgramFrame(nullptr);
    if (restoresPosition() && !inFrame_) savePosition();
    auto& stack = windowStacks()[&context_];
    std::erase_if(stack, [this](const QPointer<QWidget>& w) { return !w || w == window_; });
    if (stack.empty()) windowStacks().erase(&context_);
#ifndef NDEBUG
    const std::vector<QWidget*> left = windowsOf(context_);
    Q_ASSERT(std::find(left.begin(), left.end(), window_.data()) == left.end());  // (4)
#endif
    if (window_) window_->hide();
  }
  context_.GlobalErrorStatus.procedure = previousProcedure_;
  return LevelBenign;
}

int WindowManager::Run() {
  if (Init() == LevelBenign) Ask();
  Kill();
  return response_ == 0 ? RequestCancelled : response_;
}

bool WindowManager::runStarted() {
  started_ = true;
  if (Init() != LevelBenign || Ask() != LevelBenign) {
    Kill();
    return false;
  }
  return true;
}

void WindowManager::post() {
  if (window_) window_->close();
}

void WindowManager::setTimer(int hundredths) {
  timerHundredths_ = hundredths;
  if (hundredths <= 0) {
    if (timerObject_) timerObject_->stop();
    return;
  }
  if (!timerObject_) {
    timerObject_ = new ProgramTimer(this);
    connect(timerObject_, &ProgramTimer::timeout, this, [this] {
      if (stage_ == Stage::WindowOpen) takeTimer();
    });
  }
  timerObject_->start(hundredths * 10);
}

void WindowManager::addTable(tables::RelationManager& relation) {
  relation.Open();
  tables_.push_back(&relation);
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
  // Where the window opened, once the window system has placed it: it is shown on the screen
  // (exposed) only then.
  if (window_ && watched == window_->windowHandle() && event->type() == QEvent::Expose) settle(window_);
  if (watched == window_ && event->type() == QEvent::KeyPress && stage_ == Stage::WindowOpen) {
    if (window::takeWindowKey(window_, *static_cast<QKeyEvent*>(event), closesOnEscape())) return true;
  }
  if (watched == window_ && event->type() == QEvent::Close) {
    if (stage_ != Stage::WindowOpen) return false;
    if (!takeCloseRequest()) {
      event->ignore();
      return true;
    }
    stage_ = Stage::Closing;
    setTimer(0);
    QTimer::singleShot(0, this, [this] {
      if (started_) finishStarted();
      emit closed();
    });
    return false;
  }
  return QObject::eventFilter(watched, event);
}

void WindowManager::finishStarted() {
  // Only while its Kill runs: once that is through, whoever ends every window frees it as any other.
  ending_ = true;
  Kill();
  ending_ = false;
  if (response_ == 0) response_ = RequestCancelled;
}

void WindowManager::restorePosition() {
  if (!window_) return;
  const auto stored = restoresPosition() ? INIMgr().fetchPlacement(procedureName_) : std::nullopt;
  QScreen* screen = callerWindow_ ? callerWindow_->screen() : nullptr;
  if (!stored) {
    screenfit::fitToScreen(window_, screen);
    const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    // Centred at the size it has once fitted to the screen.
    if (screenfit::placementOf(window_) != screenfit::Placement::KeptPlace) {
      screenfit::centreOn(window_, area);
    } else if (screenfit::positionsHonoured()) {
      // Never left to the window system, which may open it partly off the screen: over the
      // window it was called or started from, whole on the screen.
      const QWidget* over = callerWindow_ ? callerWindow_.data() : nullptr;
      if (!over)
        if (const QWindow* handle = window_->windowHandle(); handle && handle->transientParent())
          over = QWidget::find(handle->transientParent()->winId());
      const QRect overRect = over && over->isVisible() ? over->frameGeometry() : QRect();
      window_->setGeometry(screenfit::firstPlace(window_->size(), window_->minimumSize(), overRect, area,
                                                 screenfit::frameAllowance(screen)));
    }
    return;
  }
  // The stored numbers may come from another screen, an older program or a hand edit: they only
  // choose the screen and are then kept inside its available area.
  WindowPlacement p = *stored;
  const QSize size(p.width > 0 ? p.width : window_->width(), p.height > 0 ? p.height : window_->height());
  const QPoint centre(int(std::clamp<qint64>(qint64(p.x) + size.width() / 2, INT_MIN / 2, INT_MAX / 2)),
                      int(std::clamp<qint64>(qint64(p.y) + size.height() / 2, INT_MIN / 2, INT_MAX / 2)));
  if (screenfit::positionsHonoured()) screen = screenfit::screenFor(QRect(centre - QPoint(size.width() / 2, size.height() / 2), size));
  const QRect area = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
  if (p.screenWidth > 0 && (p.screenWidth != area.width() || p.screenHeight != area.height())) {
    // Saved on a screen of another size: the size was made for that screen, only the place is kept.
    p.width = 0;
    p.height = 0;
  }
  screenfit::fitToScreen(window_, screen);
  const QRect placed = screenfit::placeWithin(p.x, p.y, p.width, p.height, window_->size(), window_->minimumSize(),
                                              area, screenfit::frameAllowance(screen));
  if (screenfit::positionsHonoured()) {
    window_->setGeometry(placed);
  } else {
    // The compositor places the window; only the kept size counts.
    window_->resize(placed.size());
    if (screenfit::placementOf(window_) != screenfit::Placement::KeptPlace) screenfit::centreOn(window_, area);
  }
  // A window never opens minimised: nothing else may be on screen to bring it back from.
  if (p.maximized) window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
}

void WindowManager::savePosition() {
  if (!window_ || window_->property(ArrangedProperty).toBool()) return;
  WindowPlacement p;
  const QRect r = window_->normalGeometry().isValid() ? window_->normalGeometry() : window_->geometry();
  p.maximized = window_->isMaximized();
  p.minimized = window_->isMinimized();
  p.x = r.x();
  p.y = r.y();
  p.width = r.width();
  p.height = r.height();
  if (const QScreen* screen = window_->screen()) {
    p.screenWidth = screen->availableGeometry().width();
    p.screenHeight = screen->availableGeometry().height();
  }
  // Only a place the learner chose is the window's own: one the program or the window system gave
  // it (centred, the window manager's choice, a compositor's) is not kept, so the next opening
  // places it the same way again, and a kept place is not moved by a frame the window system
  // counted in once.
  const QVariant settled = window_->property(SettledProperty);
  const bool placedByLearner = screenfit::positionsHonoured() && settled.isValid() && r.topLeft() != settled.toRect().topLeft();
  if (!placedByLearner) {
    const auto stored = INIMgr().fetchPlacement(procedureName_);
    const bool sizedByLearner = settled.isValid() && r.size() != settled.toRect().size();
    if (stored) {
      p.x = stored->x;
      p.y = stored->y;
    } else if (!screenfit::positionsHonoured() || (!sizedByLearner && !p.maximized)) {
      return;  // nothing of the learner's to keep (a size is kept with a place only)
    }
  }
  INIMgr().savePlacement(procedureName_, p);
}

}  // namespace lexo
