// Every window of the learner's main roads, opened by a real click, against the same window's
// controls built and painted by plain Qt code.
//
// The layer side runs the learner's program in this process (offscreen unless told otherwise, see
// "The platform" below), on a fresh demo tree,
// with the demo learner logged on through the real logon window; from there it presses the real
// buttons (QTest::mouseClick) of the hub, the lesson menu and the other menus, as a learner would:
// the hub after the logon; Talk and, on the first lesson, each activity of the lesson menu, with
// "Mailto" on the first own note (the mailing window is opened and closed, never sent: the tree's
// INI points the mail at a local port nothing listens on); Sound and the first sound's three
// exercises; Tutor and "Do Lesson" on its first two exercises with "All" lessons listed (the
// picture exercise and the sentence drill); Game and each game.  A window named "*..." is
// whichever window the click opens, printed by its name.
// Its time runs from the click until the window has SETTLED: it has painted, every fill it
// deferred past its first paint (window::afterFirstPaint) and whatever those queued (zero timers,
// posted events, layouts, update requests) has run, and the window has painted that.  How that is
// seen: the application's notify() is wrapped; a zero-interval probe timer of the bench (its own
// events are not counted) asks, each time the event loop fires it, whether any event at all was
// delivered since its last turn and whether a fill of the window still waits; two quiet turns in
// a row after the first paint mean nothing is left to do, and the settled time is the end of the
// last event delivered before them (the last fill or its paint).  The window is known by its
// address from the moment a widget of its name is shown (a message box by the same token), so
// neither side pays the bench for a search through the program's widgets.  A timer set for later (a
// blink, a clock, a game's tick) is the window's own timing, not a deferred job: its firing is
// not counted, though what it posts (a repaint) is.  The event loop fires a zero
// timer only once the posted events are through, so a quiet turn is a true idle; no wall wait is
// involved, and with the clock driven (--shots) the program's timers due now fire on each turn.
// The first paint (the end of the window-system delivery, expose or update request, during which
// the window or one of its controls got its first paint event) is printed beside it.
//
// The raw side is the same window's controls, captured from the real window once it has settled
// (so filled): every control visible in it, with its Qt class (the nearest class of
// Qt's own for a class of ours), its geometry, its texts, its icon or picture (a picture the
// label scales to itself is scaled once to that size, as plain code would), its item-view
// cells, column widths and headings, a label's wrapping and alignment, a frame's style, a
// scroll area's scroll bar policies, its check state, font, palette, filled background and
// style sheet where the window set them; the controls inside tab pages, scroll areas, frames,
// group boxes and tool bars are captured and built alike, and a control of our own that paints
// itself (a drawing, a board) is shown as the picture it paints.  A run
// of the raw side builds those controls as children of a plain window of the same size, at
// the same places (no layout), with the same texts, shows it and ends, as the layer side, when
// it has settled (its first paint and what that set off).  It is shown as a tool window, so the program's watch over windows
// that cover its full-screen windows (which would let their images go and take them back) does
// not act on it: plain Qt has no such watch.  What it shows was copied into memory beforehand;
// on a first opening it first reads, with plain SQLite calls, the rows of the table files the
// window read, and decodes the picture files it opened (see "what the window read, read again
// plainly" below), at later openings nothing.
//
// Every process of this program, layer and raw alike, keeps freed heap as the programs do
// (platform/process/HeapTuning.h), set first thing: the two sides run under the same allocator.
//
// The FIRST opening, the one a learner mostly gets, is measured in fresh processes of this
// program, per window: the layer side (--first LABEL TREE FILE) logs on on a copy of the tree as
// made and takes the road to the window, every window before it on the road opened once as a
// learner's would, and times the click on it; the raw side (--first-raw FILE LABEL) builds and
// paints the twins of that same road in the same order (so both processes have used the same
// kinds of control before) and times the last one.  The twins of the windows still open on the
// layer side when the window is clicked (the frame with the hub, the menu it is called from) stay
// open on the raw side too: a window opened over them takes memory they do not hold, and memory
// never used before costs the system a trap per page on its first touch, on both sides alike.
// The raw side's time starts, as the layer side's, with the click: on the twin of the window the
// click falls in, at the same place (the control there drawn pressed and released and taking the
// focus, as in any program), and the hub's with the click on the logon twin's "OK".
// A first opening takes a few milliseconds once per process, so one pair of processes says
// little: each window's first opening is measured in N pairs (N as --runs), layer and raw
// alternating, and the printed pair `settled/raw` is the ratio of their medians.  Later openings
// are timed in this process, layer and raw alternating run by run, window by window, and their
// medians printed beside it.  The click -> loop figure is the time
// from the click until a zero timer started just before it fires: the event loop (the
// program's, or a called window's own) running again; the figure compared with the goal is the
// worse of the first openings' median and the later openings' median.
//
// --instructions runs each first-opening side once more under callgrind (valgrind must be on the
// PATH; otherwise the line says it was not counted): the instructions from the click (the watch
// zeroes the counts) to settled (a dump named "layer <window>" or "raw <window>").
//
// The logon -> hub window can be opened only once per process, so each of its runs, layer and
// raw alike, is a fresh process of this program, cold against cold (see "logon -> hub" below).
// The translator's tool runs afterwards in a second process of this
// program (--translater), on a demo tree of its own, through its Translate and Dictionary
// buttons and their windows: the header form, the vocabulary, story and dialogue previews and
// each one's translation form on its first row, and the dictionary list with the word form of
// its first word.
//
// --shots DIR saves each window's image as DIR/<procedure>.png, once, the first time it opens:
// after its fills have run and the event loop has settled, the top-level window grabbed.  So
// that two runs give the same images, the program's random source is seeded, its clock stands
// at a fixed date and time (only the timers due at once fire), the tree's files bear that time,
// Qt's animations stand still and the caret does not blink; the figures of such a run are not
// comparable with a plain one, and no first openings are measured.  shots_compare compares two
// folders.
//
// The platform: offscreen on a 1920x1080 screen unless QT_QPA_PLATFORM names another (xcb with
// a display and a window manager, as a learner's desktop; wayland, with QT_IM_MODULE=none where
// the compositor offers no keyboard, as a headless one: Qt's text input then fails on the keys
// the bench sends), which every process of the run then uses; the first line printed names it.
// Figures of one platform are compared only with figures of the same platform, and the goals are
// judged where a learner's windows are, on X (or Wayland): offscreen serves to compare one change
// with another quickly.  Offscreen, a window's image is a block of the program's heap: a
// closed window's image leaves a hole there that what the program keeps (the toolkit's glyph
// and style caches, the windows still open) may split, so a first opening can have to grow the
// heap by its image's size, a trap into the system per new page, while the raw side's smaller
// heap happens to hold a hole large enough (or the other way round).  On X and Wayland a window's
// image is shared memory, new for every window on both sides alike.  On X the toolkit waits for
// the server's answer four times for each window it makes (reading back the window's hints and
// state, and a sync as it makes it and as it shows it) and once for each paint of a control
// whose last image the server may still be reading (a button pressed and released at once is
// painted twice), on both sides alike: give the X server and the window manager a core the bench
// does not use, as a desktop's server has (`taskset -c 6 Xvfb :63 &`, the bench on cores 2-5), or
// each answer waits until the scheduler comes round to them and a first opening's click -> loop
// grows by milliseconds.
//
//   window_bench [--runs N] [--only PROCEDURE] [--shots DIR] [--instructions]   (default 5 runs)
//   (--hub-layer, --hub-raw FILE, --first and --first-raw are runs in processes of their own)
#include "apps/LexoStudent2012_GOLD/StudentProgram.h"
#include "platform/chance/RandomSource.h"
#include "platform/clock/ProgramClock.h"
#include "platform/process/HeapTuning.h"
#include "platform/window/AfterFirstPaint.h"
#include "platform/window/Procedures.h"
#include "tools/demo/DemoTree.h"
#include "translater/Build.h"
#include "translater/ProgramStart.h"
#include "translater/TranslaterProcedures.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAnimationDriver>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(label) (void)(label)
#endif
#include <vector>

namespace {

constexpr double Goal = 1.5;
constexpr double FrameMs = 16.0;
// How long a window may take to paint or settle; under callgrind everything runs some fifty times
// slower.
constexpr int PlainWaitMs = 10000;
int waitMs() { return RUNNING_ON_VALGRIND ? 60 * PlainWaitMs : PlainWaitMs; }
bool instructions = false;  // --instructions: first openings counted under callgrind too
// How long a whole process of this program may run: the first openings' processes (and under
// callgrind, their counts) add to the road.
int watchdogMs() { return RUNNING_ON_VALGRIND || instructions ? 8 * 3600000 : 20 * 60000; }
constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

double nowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return double(clock.nsecsElapsed()) / 1e6;
}

// Under callgrind, the window each measured run is for: its instructions from the click to the
// settled window are dumped as "layer <procedure>" or "raw <procedure>" (only where dumping is on:
// the runs whose count is read).
QString measuring;
bool dumpInstructions = false;
bool dumpRequested = false;  // --dump: this child's measured window's instructions are dumped

QWidget* shown(const QString& name);

// ---- the end of a window's first paint, and the window settled ------------------------------

class BenchApp : public QApplication {
 public:
  BenchApp(int& argc, char** argv) : QApplication(argc, argv) {
    probe_.setInterval(0);
    QObject::connect(&probe_, &QTimer::timeout, [this] { probe(); });
  }

  // Watches the window of that object name (or a plain widget) from now on: its first paint, and
  // the moment it has settled, when settled is called (inside whatever event loop runs then).
  void watch(const QString& name, QWidget* widget = nullptr, std::function<void(bool)> settled = {}) {
    name_ = name;
    widget_ = widget;
    found_ = nullptr;
    paintedAt_ = -1;
    settledAt_ = -1;
    lastEventEnd_ = -1;
    delivered_ = 0;
    quiet_ = 0;
    paints_ = 0;
    watchedAt_ = nowMs();
    settled_ = std::move(settled);
    syncs_.clear();
    // A window of that name already shown (none is, on the roads taken) is found before the clock runs.
    if (!widget_ && name_ != QLatin1String("*")) found_ = shown(name_);
    boxes_.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes_.emplace_back(box);
    watching_ = true;
    probe_.start();
    if (RUNNING_ON_VALGRIND) CALLGRIND_ZERO_STATS;
  }
  double paintedAt() const { return paintedAt_; }
  double settledAt() const { return settledAt_; }
  // Paint events the watched window's controls got since the watch.
  int paints() const { return paints_; }
  // The window watched for: the name given, or the first window shown when it was "*".
  const QString& target() const { return name_; }
  void stop() {
    watching_ = false;
    probe_.stop();
    settled_ = nullptr;
    afterPaint_ = nullptr;
  }
  // A job posted as a zero timer the moment the watched window has first painted (so counted).
  void afterFirstPaint(std::function<void()> job) { afterPaint_ = std::move(job); }

  bool notify(QObject* receiver, QEvent* event) override {
    // The probe's own timer is the bench's, not the window's: it neither ends a quiet turn nor
    // moves the settled time.
    if (!watching_ || receiver == &probe_) return QApplication::notify(receiver, event);
    const QEvent::Type type = event->type();
    const bool sync = type == QEvent::Expose || type == QEvent::UpdateRequest;
    if (sync) syncs_.push_back(false);
    if (type == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(receiver)) boxes_.emplace_back(box);
      if (!widget_) noteShown(receiver);
    }
    const bool targetPaint = type == QEvent::Paint && isTarget(receiver);
    const bool paint = targetPaint && paintedAt_ < 0;
    // A timer set for later (a blink, a clock, a game's tick) is the window's own timing, not a
    // deferred job: it neither ends a quiet turn nor moves the settled time, though what it
    // posts (a repaint) does.
    const bool later = type == QEvent::Timer && isTimerForLater(receiver, static_cast<QTimerEvent*>(event)->timerId());
    const bool handled = QApplication::notify(receiver, event);
    if (later) return handled;
    ++delivered_;
    // Every delivery's end, however deeply nested: a called window runs its own loop inside the
    // click's delivery, which ends only when the window has closed (long after it settled).
    lastEventEnd_ = nowMs();
    if (targetPaint) ++paints_;
    if (paint) {
      if (syncs_.empty())
        finish();
      else
        syncs_.back() = true;
    }
    if (sync) {
      const bool painted = syncs_.back();
      syncs_.pop_back();
      if (painted) {
        if (syncs_.empty())
          finish();
        else
          syncs_.back() = true;
      }
    }
    return handled;
  }

 private:
  static bool isTimerForLater(QObject* receiver, int id) {
    auto* dispatcher = QAbstractEventDispatcher::instance(receiver->thread());
    if (!dispatcher) return false;
    for (const QAbstractEventDispatcher::TimerInfo& t : dispatcher->registeredTimers(receiver))
      if (t.timerId == id) return t.interval > 0;
    return false;
  }
  // The window watched by name is looked for once, when a widget of that name is shown (the
  // window the click opens), and from then on known by its address: a lookup by name at every
  // event or turn would charge the program with the bench's own search through all the
  // program's widgets (hundreds in the frame and the menus behind the window), which the raw
  // side, watching its twin by address, never pays.
  void noteShown(QObject* receiver) {
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w) return;
    if (name_ == QLatin1String("*")) {
      if (w->isWindow() && !qobject_cast<QMessageBox*>(w) && !w->objectName().isEmpty()) {
        name_ = w->objectName();
        found_ = w;
      }
    } else if (w->objectName() == name_) {
      found_ = w;
    }
  }
  // A message box the program shows while the window is awaited (a lesson without words) is
  // answered with its first button, as the learner would; the boxes are noted as they are
  // shown, so no turn searches the program's widgets for them.
  void clickAwayBoxes() {
    // A click may show another box (noted meanwhile); a box still open is tried again next turn.
    const std::vector<QPointer<QMessageBox>> boxes = std::exchange(boxes_, {});
    for (const QPointer<QMessageBox>& box : boxes)
      if (box && box->isVisible())
        if (QAbstractButton* b = box->buttons().value(0)) QTest::mouseClick(b, Qt::LeftButton);
    for (const QPointer<QMessageBox>& box : boxes)
      if (box && box->isVisible()) boxes_.push_back(box);
  }
  QWidget* watched() const { return widget_ ? widget_.data() : found_.data(); }
  bool isTarget(QObject* receiver) const {
    const QWidget* t = watched();
    if (!t) return false;
    for (auto* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget()) {
      if (w == t) return true;
      if (w->isWindow()) break;
    }
    return false;
  }
  void finish() {
    if (paintedAt_ >= 0) return;
    paintedAt_ = nowMs();
    if (afterPaint_) QTimer::singleShot(0, std::exchange(afterPaint_, nullptr));
  }

  // Settled: the window has painted, none of its fills waits (window::afterFirstPaint), and two
  // turns of the event loop in a row delivered nothing at all (no posted event, no timer due, no
  // paint): what the fills queued has run and been painted.  The probe is a zero timer, which
  // the event loop fires only once the posted events are through; the settled time is the end
  // of the last event delivered before the quiet turns (a fill, its paint), so the probe's own
  // turns are not counted.  No wall wait is involved: the window is settled the moment the
  // loop has nothing left to do for it.
  void probe() {
    if (!watching_) return;
    const bool lost = nowMs() - watchedAt_ > waitMs();
    QWidget* w = watched();
    if (w && !w->isVisible()) w = nullptr;
    if (paintedAt_ < 0 || !w) {
      delivered_ = 0;
      quiet_ = 0;
      clickAwayBoxes();
      if (lost) done(false);
      return;
    }
    if (lexo::ProgramClock::instance().driven()) lexo::ProgramClock::instance().advance(0);
    const bool idle = delivered_ == 0 && !lexo::window::fillPending(w);
    delivered_ = 0;
    quiet_ = idle ? quiet_ + 1 : 0;
    if (quiet_ >= 2) {
      settledAt_ = std::max(lastEventEnd_, paintedAt_);
      done(true);
    } else if (lost) {
      done(false);
    }
  }
  void done(bool settled) {
    probe_.stop();
    if (settled && RUNNING_ON_VALGRIND && dumpInstructions) {
      const QByteArray label = (widget_ ? "raw " : "layer ") + measuring.toUtf8();
      CALLGRIND_DUMP_STATS_AT(label.constData());
    }
    // Called from a turn of its own, off the probe's stack: the caller may run nested loops.
    if (auto call = std::move(settled_)) QTimer::singleShot(0, this, [call, settled] { call(settled); });
    settled_ = nullptr;
  }

  QString name_;
  QPointer<QWidget> widget_;
  QPointer<QWidget> found_;  // the window watched by name, once shown
  std::vector<QPointer<QMessageBox>> boxes_;  // message boxes shown since the watch began
  double paintedAt_ = -1, settledAt_ = -1, lastEventEnd_ = -1, watchedAt_ = 0;
  long delivered_ = 0;
  int quiet_ = 0, paints_ = 0;
  std::function<void(bool)> settled_;
  std::function<void()> afterPaint_;
  QTimer probe_;
  std::vector<bool> syncs_;
  bool watching_ = false;
};

BenchApp* app() { return static_cast<BenchApp*>(qApp); }

QWidget* shown(const QString& name) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// --shots: the folder the windows' images go to (empty: none are taken).
QString shotsDir;

// Runs the event loop until done holds or the wait is over.  With the clock driven (--shots) the
// program's timers due now fire on the way, as they would in real time.
bool spinUntil(const std::function<bool()>& done, int ms = -1) {
  if (ms < 0) ms = waitMs();
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    if (lexo::ProgramClock::instance().driven()) lexo::ProgramClock::instance().advance(0);
  }
  return done();
}

// ---- the windows' images (--shots) ----------------------------------------------------------

std::set<QString> shotsTaken;

// Qt's own animations (a busy bar's stripes, a style's fades) stand at their start: this driver
// never moves their time on.
class StillAnimations : public QAnimationDriver {
 public:
  using QAnimationDriver::QAnimationDriver;
  qint64 elapsed() const override { return 0; }
};

// Every file of the tree dated as the driven clock: windows that list files show their times.
void dateTreeFiles(const QString& tree) {
  const QDateTime when = lexo::ProgramClock::instance().now();
  for (QDirIterator it(tree, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadWrite)) file.setFileTime(when, QFileDevice::FileModificationTime);
  }
}

// Saves the window's image as <name>.png, once per name: after its fills have run and the event
// loop has settled (layouts done, pictures in), so the image is the window as the learner sees it.
void takeShot(const QString& name, QWidget* window) {
  if (shotsDir.isEmpty() || !window || name.isEmpty() || shotsTaken.count(name)) return;
  shotsTaken.insert(name);
  QPointer<QWidget> w = window;
  QElapsedTimer settled;
  settled.start();
  while (w && settled.elapsed() < 150) {
    lexo::window::fillNow(w);
    lexo::ProgramClock::instance().advance(0);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  if (!w) return;
  const QString file = QDir(shotsDir).filePath(name + QStringLiteral(".png"));
  if (!w->grab().save(file)) std::fprintf(stderr, "window_bench: could not save %s\n", qPrintable(file));
}

// ---- the raw twin -------------------------------------------------------------------------

struct Control {
  QString kind;  // the Qt class built
  QRect geometry;
  QString text;
  QStringList items;  // combo box items, tab titles, menu and tool bar actions
  QIcon icon;
  QSize iconSize;
  QPixmap picture;
  // A label that scales its picture to itself: the size it is shown at (empty: shown as it is).
  QSize pictureShownAt;
  bool checked = false;
  bool checkable = false;
  bool enabled = true;
  bool fillsBackground = false;
  int value = 0, minimum = 0, maximum = 0;
  std::unique_ptr<QFont> font;
  std::unique_ptr<QPalette> palette;
  QString styleSheet;
  // Item views: the header texts and every cell's text.
  QStringList headers;
  std::vector<QStringList> rows;
  // Item views: the column widths and which headings show, so the twin's columns (and scroll
  // bars) come out as the window's.
  QList<int> columnWidths;
  bool columnHeadings = true, rowHeadings = true;
  // Labels: how the text is laid out (a wrapped text costs a layout a single line does not).
  bool wordWrap = false;
  int alignment = 0;
  // Frames and labels: the frame drawn around them.
  int frameStyle = 0;
  std::vector<Control> children;
};

struct Twin {
  QSize size;
  QString title;
  QString styleSheet;
  std::unique_ptr<QFont> font;
  std::unique_ptr<QPalette> palette;
  std::vector<Control> controls;
  int count = 0;
};

const char* const QtKinds[] = {
    "QMenuBar",  "QToolBar",    "QStatusBar", "QTabWidget", "QTabBar", "QScrollArea", "QTableView",    "QTreeView",
    "QListView", "QTextEdit",   "QPlainTextEdit", "QComboBox", "QLineEdit", "QSpinBox",      "QProgressBar",
    "QSlider",   "QCheckBox",   "QRadioButton", "QPushButton", "QToolButton", "QGroupBox", "QLabel",
    "QFrame",    "QWidget",
};

QString qtKind(const QWidget* w) {
  for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
    for (const char* k : QtKinds)
      if (qstrcmp(m->className(), k) == 0) return QLatin1String(k);
  return QStringLiteral("QWidget");
}

void captureChildren(const QWidget* parent, const QWidget* window, std::vector<Control>& into, int& count);

// The icon as a plain program holds it: a picture per size it has, drawn beforehand (an icon
// the program draws on demand keeps no pictures of its own, and would reach the twin's file
// empty).
QIcon plainIcon(const QIcon& icon) {
  const QList<QSize> sizes = icon.availableSizes();
  if (sizes.isEmpty()) return icon;
  QIcon plain;
  for (const QSize& size : sizes) plain.addPixmap(icon.pixmap(size));
  return plain;
}

// A control of a class of our own that paints itself (a book's drawing, a game's board): what it
// paints, without its children, as one picture; plain code would show the same as a picture.
// A plain container of ours paints nothing and keeps none.
QPixmap ownDrawing(const QWidget* w) {
  if (QByteArray(w->metaObject()->className()).startsWith('Q') || w->size().isEmpty()) return {};
  QPixmap own(w->size());
  own.fill(Qt::transparent);
  const_cast<QWidget*>(w)->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
  const QImage image = own.toImage().convertToFormat(QImage::Format_ARGB32);
  bool painted = false, opaque = true;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      painted = painted || qAlpha(line[x]) != 0;
      opaque = opaque && qAlpha(line[x]) == 255;
    }
  }
  if (!painted) return {};
  // An opaque drawing is kept without an alpha channel, as a program keeps a picture it blits.
  return opaque ? QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32)) : own;
}

Control capture(const QWidget* w, const QWidget* window, int& count) {
  Control c;
  c.kind = qtKind(w);
  c.geometry = w->geometry();
  c.enabled = w->isEnabled();
  c.fillsBackground = w->autoFillBackground();
  ++count;
  if (w->testAttribute(Qt::WA_SetFont)) c.font = std::make_unique<QFont>(w->font());
  if (w->testAttribute(Qt::WA_SetPalette)) c.palette = std::make_unique<QPalette>(w->palette());
  c.styleSheet = w->styleSheet();
  if (auto* f = qobject_cast<const QFrame*>(w)) c.frameStyle = f->frameStyle();
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    c.text = l->text();
    c.wordWrap = l->wordWrap();
    c.alignment = int(l->alignment());
    c.picture = l->pixmap();
    if (l->hasScaledContents() && !c.picture.isNull()) c.pictureShownAt = l->contentsRect().size();
  } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    c.text = b->text();
    c.icon = plainIcon(b->icon());
    c.iconSize = b->iconSize();
    c.checkable = b->isCheckable();
    c.checked = b->isChecked();
  } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    c.text = e->text();
  } else if (auto* t = qobject_cast<const QTextEdit*>(w)) {
    c.text = t->toHtml();
  } else if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
    c.text = p->toPlainText();
  } else if (auto* box = qobject_cast<const QComboBox*>(w)) {
    for (int i = 0; i < box->count(); ++i) c.items << box->itemText(i);
    c.value = box->currentIndex();
  } else if (auto* s = qobject_cast<const QSpinBox*>(w)) {
    c.value = s->value();
    c.minimum = s->minimum();
    c.maximum = s->maximum();
  } else if (auto* p = qobject_cast<const QProgressBar*>(w)) {
    c.value = p->value();
    c.minimum = p->minimum();
    c.maximum = p->maximum();
  } else if (auto* s = qobject_cast<const QSlider*>(w)) {
    c.value = s->value();
    c.minimum = s->minimum();
    c.maximum = s->maximum();
  } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    c.text = g->title();
    c.checkable = g->isCheckable();
    c.checked = g->isChecked();
  } else if (auto* v = qobject_cast<const QAbstractItemView*>(w)) {
    if (QAbstractItemModel* m = v->model()) {
      for (int col = 0; col < m->columnCount(); ++col) c.headers << m->headerData(col, Qt::Horizontal).toString();
      for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int col = 0; col < m->columnCount(); ++col) row << m->index(r, col).data().toString();
        c.rows.push_back(row);
      }
    }
    if (auto* table = qobject_cast<const QTableView*>(v)) {
      c.columnHeadings = !table->horizontalHeader()->isHidden();
      c.rowHeadings = !table->verticalHeader()->isHidden();
      for (int col = 0; col < table->horizontalHeader()->count(); ++col) c.columnWidths << table->columnWidth(col);
    } else if (auto* tree = qobject_cast<const QTreeView*>(v)) {
      c.columnHeadings = !tree->header()->isHidden();
      for (int col = 0; col < tree->header()->count(); ++col) c.columnWidths << tree->columnWidth(col);
    }
  } else if (auto* tabs = qobject_cast<const QTabWidget*>(w)) {
    c.value = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      c.items << tabs->tabText(i);
      Control page;
      page.kind = QStringLiteral("QWidget");
      ++count;
      captureChildren(tabs->widget(i), window, page.children, count);
      c.children.push_back(std::move(page));
    }
  } else if (auto* bar = qobject_cast<const QTabBar*>(w)) {
    // A tab bar of its own (no pages under it): its tabs, the one current, how it is drawn.
    c.value = bar->currentIndex();
    c.minimum = int(bar->shape());
    c.checkable = bar->drawBase();
    c.checked = bar->expanding();
    c.maximum = bar->documentMode() ? 1 : 0;
    for (int i = 0; i < bar->count(); ++i) c.items << bar->tabText(i);
  } else if (auto* area = qobject_cast<const QScrollArea*>(w)) {
    c.minimum = int(area->horizontalScrollBarPolicy());
    c.maximum = int(area->verticalScrollBarPolicy());
    if (area->widget()) {
      Control inner = capture(area->widget(), window, count);
      c.children.push_back(std::move(inner));
    }
  } else if (qobject_cast<const QMenuBar*>(w)) {
    for (QAction* a : w->actions()) c.items << a->text();
  } else if (qobject_cast<const QToolBar*>(w)) {
    // A tool bar's buttons and the fields put in it are controls of their own, at their places.
    captureChildren(w, window, c.children, count);
  } else if (c.kind == QLatin1String("QWidget") || c.kind == QLatin1String("QFrame") || c.kind == QLatin1String("QStatusBar")) {
    if (c.kind != QLatin1String("QStatusBar")) c.picture = ownDrawing(w);
    captureChildren(w, window, c.children, count);
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) captureChildren(g, window, c.children, count);
  return c;
}

void captureChildren(const QWidget* parent, const QWidget* window, std::vector<Control>& into, int& count) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || !w->isVisibleTo(window)) continue;
    into.push_back(capture(w, window, count));
  }
}

Twin captureTwin(QWidget* window) {
  Twin t;
  t.size = window->size();
  t.title = window->windowTitle();
  t.styleSheet = window->styleSheet();
  if (window->testAttribute(Qt::WA_SetFont)) t.font = std::make_unique<QFont>(window->font());
  if (window->testAttribute(Qt::WA_SetPalette)) t.palette = std::make_unique<QPalette>(window->palette());
  captureChildren(window, window, t.controls, t.count);
  return t;
}

void build(const Control& c, QWidget* parent);

void buildChildren(const std::vector<Control>& children, QWidget* parent) {
  for (const Control& c : children) build(c, parent);
}

void build(const Control& c, QWidget* parent) {
  QWidget* w = nullptr;
  const QString& k = c.kind;
  if (k == QLatin1String("QLabel")) {
    auto* l = new QLabel(c.text, parent);
    l->setWordWrap(c.wordWrap);
    l->setAlignment(Qt::Alignment(c.alignment));
    l->setFrameStyle(c.frameStyle);
    // Scaled once to the size it is shown at, smoothly, as the label scales a picture it fits to
    // itself: the twin does the same work written plainly.
    if (!c.picture.isNull())
      l->setPixmap(c.pictureShownAt.isEmpty() || c.pictureShownAt == c.picture.size()
                       ? c.picture
                       : c.picture.scaled(c.pictureShownAt, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    w = l;
  } else if (k == QLatin1String("QPushButton") || k == QLatin1String("QToolButton") || k == QLatin1String("QCheckBox") ||
             k == QLatin1String("QRadioButton")) {
    QAbstractButton* b = k == QLatin1String("QPushButton")   ? static_cast<QAbstractButton*>(new QPushButton(parent))
                         : k == QLatin1String("QToolButton") ? static_cast<QAbstractButton*>(new QToolButton(parent))
                         : k == QLatin1String("QCheckBox")   ? static_cast<QAbstractButton*>(new QCheckBox(parent))
                                                             : static_cast<QAbstractButton*>(new QRadioButton(parent));
    b->setText(c.text);
    if (!c.icon.isNull()) {
      b->setIcon(c.icon);
      b->setIconSize(c.iconSize);
    }
    b->setCheckable(c.checkable);
    b->setChecked(c.checked);
    w = b;
  } else if (k == QLatin1String("QLineEdit")) {
    w = new QLineEdit(c.text, parent);
  } else if (k == QLatin1String("QTextEdit")) {
    auto* t = new QTextEdit(parent);
    t->setHtml(c.text);
    w = t;
  } else if (k == QLatin1String("QPlainTextEdit")) {
    w = new QPlainTextEdit(c.text, parent);
  } else if (k == QLatin1String("QComboBox")) {
    auto* box = new QComboBox(parent);
    box->addItems(c.items);
    box->setCurrentIndex(c.value);
    w = box;
  } else if (k == QLatin1String("QSpinBox")) {
    auto* s = new QSpinBox(parent);
    s->setRange(c.minimum, c.maximum);
    s->setValue(c.value);
    w = s;
  } else if (k == QLatin1String("QProgressBar")) {
    auto* p = new QProgressBar(parent);
    p->setRange(c.minimum, c.maximum);
    p->setValue(c.value);
    w = p;
  } else if (k == QLatin1String("QSlider")) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setRange(c.minimum, c.maximum);
    s->setValue(c.value);
    w = s;
  } else if (k == QLatin1String("QGroupBox")) {
    auto* g = new QGroupBox(c.text, parent);
    g->setCheckable(c.checkable);
    if (c.checkable) g->setChecked(c.checked);
    buildChildren(c.children, g);  // the controls the box holds, as captured
    w = g;
  } else if (k == QLatin1String("QTableView") || k == QLatin1String("QTreeView") || k == QLatin1String("QListView")) {
    QAbstractItemView* v = k == QLatin1String("QTableView") ? static_cast<QAbstractItemView*>(new QTableView(parent))
                           : k == QLatin1String("QTreeView") ? static_cast<QAbstractItemView*>(new QTreeView(parent))
                                                             : static_cast<QAbstractItemView*>(new QListView(parent));
    auto* model = new QStandardItemModel(int(c.rows.size()), int(c.headers.size()), v);
    model->setHorizontalHeaderLabels(c.headers);
    for (int r = 0; r < int(c.rows.size()); ++r)
      for (int col = 0; col < c.rows[r].size(); ++col) model->setItem(r, col, new QStandardItem(c.rows[r][col]));
    v->setModel(model);
    if (auto* table = qobject_cast<QTableView*>(v)) {
      table->horizontalHeader()->setVisible(c.columnHeadings);
      table->verticalHeader()->setVisible(c.rowHeadings);
      for (int col = 0; col < c.columnWidths.size(); ++col) table->setColumnWidth(col, c.columnWidths[col]);
    } else if (auto* tree = qobject_cast<QTreeView*>(v)) {
      tree->header()->setVisible(c.columnHeadings);
      for (int col = 0; col < c.columnWidths.size(); ++col) tree->setColumnWidth(col, c.columnWidths[col]);
    }
    w = v;
  } else if (k == QLatin1String("QTabWidget")) {
    auto* tabs = new QTabWidget(parent);
    for (int i = 0; i < c.items.size(); ++i) {
      auto* page = new QWidget;
      if (i < int(c.children.size())) buildChildren(c.children[i].children, page);
      tabs->addTab(page, c.items[i]);
    }
    tabs->setCurrentIndex(c.value);
    w = tabs;
  } else if (k == QLatin1String("QTabBar")) {
    auto* bar = new QTabBar(parent);
    bar->setShape(QTabBar::Shape(c.minimum));
    bar->setDrawBase(c.checkable);
    bar->setExpanding(c.checked);
    bar->setDocumentMode(c.maximum != 0);
    for (const QString& text : c.items) bar->addTab(text);
    bar->setCurrentIndex(c.value);
    w = bar;
  } else if (k == QLatin1String("QScrollArea")) {
    auto* area = new QScrollArea(parent);
    area->setFrameStyle(c.frameStyle);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy(c.minimum));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarPolicy(c.maximum));
    if (!c.children.empty()) {
      auto* inner = new QWidget;
      inner->resize(c.children.front().geometry.size());
      buildChildren(c.children.front().children, inner);
      area->setWidget(inner);
    }
    w = area;
  } else if (k == QLatin1String("QMenuBar")) {
    auto* bar = new QMenuBar(parent);
    for (const QString& text : c.items) bar->addAction(text);
    w = bar;
  } else if (k == QLatin1String("QToolBar")) {
    auto* bar = new QToolBar(parent);
    buildChildren(c.children, bar);
    w = bar;
  } else if (k == QLatin1String("QStatusBar")) {
    w = new QStatusBar(parent);
    buildChildren(c.children, w);
  } else {
    if (!c.picture.isNull()) {
      // A drawing of ours: its picture, which holds its frame too.
      auto* l = new QLabel(parent);
      l->setPixmap(c.picture);
      w = l;
    } else if (k == QLatin1String("QFrame")) {
      auto* f = new QFrame(parent);
      f->setFrameStyle(c.frameStyle);
      w = f;
    } else {
      w = new QWidget(parent);
    }
    buildChildren(c.children, w);
  }
  if (c.font) w->setFont(*c.font);
  if (c.palette) w->setPalette(*c.palette);
  if (!c.styleSheet.isEmpty()) w->setStyleSheet(c.styleSheet);
  w->setEnabled(c.enabled);
  if (c.fillsBackground) w->setAutoFillBackground(true);
  w->setGeometry(c.geometry);
}

// A twin kept open stays as it was painted when another window takes the activation: the
// program's windows repaint nothing of theirs then (their inactive colours are their active ones,
// and their lists repaint only the current row), where Qt's controls would repaint whole.
class KeptAsPainted final : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
  }
};

// ---- what the window read, read again plainly ------------------------------------------------
// A window that shows rows of a table file cannot show them without reading the file: the raw
// side of a first opening reads, with plain SQLite calls, what the layer side's window read
// between its click and settled, so that the pair compares the same work.  A run of the layer
// side of its own, with --record-reads FILE, notes every query that read rows (a SELECT with its
// values, on the file it ran on, and the rows it gave; the tables layer's own look at a file's
// schema and its bookkeeping table are left out, as is every write) and copies the files read
// at settled; the raw side opens each file read-only, as a careful plain program would, runs
// the queries (see QueryRun: the rows a file gave are fetched once, in one query), steps
// through all their rows and takes every column (a text as a QString), in the timed part just
// after the twin's first paint (see runRaw); the printed raw figure says how long its reads took.  A file the
// layer side had open before the click is opened before the raw side's click too and those
// queries run once on it first, so that its schema and pages are at hand as they were for the
// layer; the others are read once before the click as well, on connections closed again (the
// library's code and memory used once, as on the layer side's road), and opened afresh in the
// timed part.  Only the recording run traces queries; the runs that are timed do not.  The
// hub's twin (logon -> hub) and the later openings' twins read nothing.
// Pictures alike: a window that shows a picture file cannot show it without decoding it, where
// the twin holds the decoded picture.  The recording run watches the tree's folders (inotify)
// from the click to settled and notes every picture file opened there (a file Qt can read as a
// picture); the raw side decodes a copy of each with QImageReader, in the timed part with the
// rows, at the size the settled window shows it where that is smaller (see decodeSize).  A
// picture the window had decoded before the click (kept in a cache) is not opened again and not
// decoded on the raw side either; a file the window only opened to learn its size is decoded
// there all the same (none of the roads' windows does that).

struct ReadFile {
  QString path;       // the copy of the file the window read
  bool openBefore = false;  // the layer side had it open before the click
};
struct PlainReads {
  std::vector<ReadFile> files;
  std::vector<std::pair<int, QByteArray>> queries;  // file index, the query with its values
  QStringList pictures;  // copies of the picture files the window opened
  QList<QSize> decodeAt;  // per picture, the size it is decoded at (empty: its own)
};

QString recordReadsFile;  // --record-reads FILE: the layer side's run that notes what it read
QString readsFile;        // --reads FILE: the raw side reads that again
bool recordingReads = false;
std::map<sqlite3*, bool> openedWhileRecording;
// One run of a query that read rows.  A query on a table file's rows that names the row id
// first (as the tables layer's do) is kept as its columns and the rows it gave: the raw side
// fetches all the rows a file gave, each once, in one query by row id, so that the layer's own
// way of asking (a row at a time, the same row twice) is not copied into the floor.  Any other
// query, and one that found no row, is kept as it ran.
struct QueryRun {
  QString file;        // noted as it ran: the connection may be closed by settled
  bool openBefore = false;
  QByteArray sql;      // as it ran, with its values
  QByteArray columns;  // for a query on rows by row id: the columns it took
  std::vector<qint64> rows;
};
std::vector<QueryRun> readsRecorded;
std::map<sqlite3_stmt*, size_t> runOf;  // the run a query is in now

// --record-reads: the picture files opened in the tree between the click and settled.
struct PictureWatch {
  int fd = -1;
  std::map<int, QString> folders;  // watch -> folder
  QStringList opened;

  void start(const QString& tree) {
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return;
    const auto add = [&](const QString& folder) {
      const int wd = inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ONLYDIR);
      if (wd >= 0) folders[wd] = folder;
    };
    add(tree);
    QDirIterator it(tree, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) add(it.next());
  }
  // The events queued since start, read at settled (nothing is read while the window opens);
  // the watch ends before the files are looked at, as looking opens them too.
  void stop() {
    if (fd < 0) return;
    QStringList files;
    alignas(inotify_event) char buffer[16384];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
      for (char* at = buffer; at < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(at);
        at += sizeof(inotify_event) + e->len;
        if (!e->len || (e->mask & IN_ISDIR) || !folders.count(e->wd)) continue;
        const QString path = folders[e->wd] + QLatin1Char('/') + QFile::decodeName(e->name);
        if (!files.contains(path)) files << path;
      }
    ::close(fd);
    fd = -1;
    for (const QString& path : files)
      if (!QImageReader::imageFormat(path).isEmpty()) opened << path;
  }
  // The pictures the settled window shows: its labels' pictures and its buttons' icons.
  void noteShown(const QWidget* window) {
    for (const QLabel* l : window->findChildren<QLabel*>())
      if (!l->pixmap().isNull()) shown << l->pixmap().toImage();
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
      if (!b->icon().isNull()) shown << b->icon().pixmap(b->iconSize()).toImage();
  }
  // A plain program decodes a picture it shows smaller at the size it shows it (a scaled read):
  // the largest picture shown that is this file's, scaled, is its size (empty: decoded whole).
  // Which picture is the file's is told by its look: the file read whole and scaled to that
  // size differs from it by a few levels at most.
  QSize decodeSize(const QString& path) const {
    const QImage whole = QImageReader(path).read();
    QSize best;
    if (whole.isNull()) return best;
    for (const QImage& s : shown) {
      const QSize size = s.size();
      if (size.width() > whole.width() || size.height() > whole.height() || size == whole.size() ||
          size.width() * size.height() <= best.width() * best.height())
        continue;
      const QImage a = whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
      const QImage b = s.convertToFormat(QImage::Format_ARGB32_Premultiplied);
      double sum = 0;
      for (int y = 0; y < size.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
          sum += std::abs(qRed(p[x]) - qRed(q[x])) + std::abs(qGreen(p[x]) - qGreen(q[x])) +
                 std::abs(qBlue(p[x]) - qBlue(q[x])) + std::abs(qAlpha(p[x]) - qAlpha(q[x]));
      }
      if (sum / (4.0 * size.width() * size.height()) < 8) best = size;
    }
    return best;
  }
  QList<QImage> shown;
};
PictureWatch pictureWatch;
QString benchTree;  // the tree the program runs on

int traceQuery(unsigned type, void*, void* p, void* x) {
  if (!recordingReads) return 0;
  auto* stmt = static_cast<sqlite3_stmt*>(p);
  if (type == SQLITE_TRACE_ROW) {
    const auto at = runOf.find(stmt);
    if (at != runOf.end() && !readsRecorded[at->second].columns.isEmpty())
      readsRecorded[at->second].rows.push_back(sqlite3_column_int64(stmt, 0));
    return 0;
  }
  if (type != SQLITE_TRACE_STMT) return 0;
  runOf.erase(stmt);
  const char* text = static_cast<const char*>(x);
  if (!text || std::strncmp(text, "--", 2) == 0 || !sqlite3_stmt_readonly(stmt)) return 0;  // a trigger's, or a write
  const QByteArray sql = QByteArray(text).trimmed();
  const QByteArray lower = sql.toLower();
  if (!(lower.startsWith("select") || lower.startsWith("with")) || lower.contains("sqlite_master") || lower.contains("sqlite_schema") ||
      lower.contains("lexo_meta"))
    return 0;
  QueryRun run;
  sqlite3* db = sqlite3_db_handle(stmt);
  const char* name = sqlite3_db_filename(db, "main");
  if (!name || !*name) return 0;  // a table held in memory: nothing on disk to read again
  run.file = QString::fromLocal8Bit(name);
  run.openBefore = !openedWhileRecording[db];
  char* expanded = sqlite3_expanded_sql(stmt);
  run.sql = QByteArray(expanded ? expanded : text);
  sqlite3_free(expanded);
  const qsizetype from = lower.indexOf(" from records");
  const char* first = sqlite3_column_name(stmt, 0);
  if (lower.startsWith("select ") && from > 0 && first && qstricmp(first, "rid") == 0) run.columns = sql.mid(7, from - 7).trimmed();
  runOf[stmt] = readsRecorded.size();
  readsRecorded.push_back(std::move(run));
  return 0;
}

int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, traceQuery, nullptr);
  openedWhileRecording[db] = recordingReads;
  return SQLITE_OK;
}

// --record-reads: from the start, every connection the program opens is traced.
void traceReads() {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* db, char** error, const sqlite3_api_routines* api) {
    return traceConnection(db, error, api);
  }));
}

// --record-reads: the queries noted and a copy of each file they read, saved at settled.
bool saveReads() {
  recordingReads = false;
  pictureWatch.stop();
  QFile out(recordReadsFile);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QDir dir = QFileInfo(recordReadsFile).dir();
  PlainReads reads;
  std::map<std::pair<QString, bool>, int> index;
  // The rows fetched by row id, per file and columns taken, where that was first asked for.
  std::map<std::pair<int, QByteArray>, std::set<qint64>> rows;
  std::vector<std::pair<int, QByteArray>> order;  // (file, columns) or (file, a query as it ran)
  std::vector<bool> byRow;
  for (const QueryRun& run : readsRecorded) {
    const std::pair<QString, bool> file{run.file, run.openBefore};
    auto at = index.find(file);
    if (at == index.end()) {
      const QString copy = dir.filePath(QStringLiteral("read-%1.db").arg(reads.files.size()));
      QFile::remove(copy);
      if (!QFile::copy(run.file, copy)) return false;
      at = index.emplace(file, int(reads.files.size())).first;
      reads.files.push_back({copy, run.openBefore});
    }
    // A query that found nothing is asked again as it was: a plain program asks too.
    if (run.columns.isEmpty() || run.rows.empty()) {
      order.emplace_back(at->second, run.sql);
      byRow.push_back(false);
      continue;
    }
    const std::pair<int, QByteArray> key{at->second, run.columns};
    if (!rows.count(key)) {
      order.push_back(key);
      byRow.push_back(true);
    }
    rows[key].insert(run.rows.begin(), run.rows.end());
  }
  for (size_t i = 0; i < order.size(); ++i) {
    if (!byRow[i]) {
      reads.queries.push_back(order[i]);
      continue;
    }
    const std::set<qint64>& ids = rows[order[i]];
    QByteArray sql = "SELECT " + order[i].second + " FROM records WHERE rid IN (";
    for (qint64 id : ids) sql += QByteArray::number(id) + ',';
    sql.chop(1);
    reads.queries.emplace_back(order[i].first, sql + ')');
  }
  for (const QString& picture : pictureWatch.opened) {
    const QString copy =
        dir.filePath(QStringLiteral("picture-%1.%2").arg(reads.pictures.size()).arg(QFileInfo(picture).suffix()));
    QFile::remove(copy);
    if (!QFile::copy(picture, copy)) return false;
    reads.pictures << copy;
    reads.decodeAt << pictureWatch.decodeSize(picture);
  }
  QDataStream o(&out);
  o << quint32(reads.files.size());
  for (const ReadFile& f : reads.files) o << f.path << f.openBefore;
  o << quint32(reads.queries.size());
  for (const auto& [i, sql] : reads.queries) o << qint32(i) << sql;
  o << reads.pictures << reads.decodeAt;
  return o.status() == QDataStream::Ok;
}

bool loadReads(const QString& file, PlainReads& reads) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QDataStream i(&in);
  quint32 n = 0;
  i >> n;
  reads.files.resize(n);
  for (ReadFile& f : reads.files) i >> f.path >> f.openBefore;
  i >> n;
  reads.queries.resize(n);
  for (auto& [index, sql] : reads.queries) {
    qint32 at = 0;
    i >> at >> sql;
    index = at;
  }
  i >> reads.pictures >> reads.decodeAt;
  return i.status() == QDataStream::Ok;
}

// The plain reads: each query prepared, stepped to its end and every column taken.
struct PlainReader {
  const PlainReads& reads;
  std::vector<sqlite3*> dbs = std::vector<sqlite3*>(reads.files.size(), nullptr);
  qint64 sink = 0;
  QString failure;

  bool open(size_t i) {
    if (dbs[i]) return true;
    if (sqlite3_open_v2(QFile::encodeName(reads.files[i].path).constData(), &dbs[i], SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK)
      return true;
    failure = QStringLiteral("%1 could not be opened").arg(reads.files[i].path);
    return false;
  }
  bool run(int file, const QByteArray& sql) {
    if (!open(size_t(file))) return false;
    sqlite3* db = dbs[size_t(file)];
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      failure = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(db)));
      sqlite3_finalize(stmt);
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const int columns = sqlite3_column_count(stmt);
      for (int c = 0; c < columns; ++c) switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_INTEGER: sink += sqlite3_column_int64(stmt, c); break;
          case SQLITE_FLOAT: sink += qint64(sqlite3_column_double(stmt, c)); break;
          case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            sink += QString::fromUtf8(text, sqlite3_column_bytes(stmt, c)).size();
            break;
          }
          case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt, c));
            sink += QByteArray(blob, sqlite3_column_bytes(stmt, c)).size();
            break;
          }
          default: break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) failure = QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(db)));
    return rc == SQLITE_DONE;
  }
  // The rows read, the files opened for them closed again: the plain program needs them no more.
  // Also run once before the click: the files the layer side had open stay open with their
  // schema and pages at hand; the others are closed again, as the layer side's process had used
  // the library on the road (its code run, its memory taken and given back).
  bool readAll() {
    for (const auto& [file, sql] : reads.queries)
      if (!run(file, sql)) return false;
    closeOpenedHere();
    for (qsizetype p = 0; p < reads.pictures.size(); ++p) {
      const QString& picture = reads.pictures[p];
      QImageReader reader(picture);
      if (!reads.decodeAt.value(p).isEmpty()) reader.setScaledSize(reads.decodeAt[p]);
      const QImage image = reader.read();
      if (image.isNull()) {
        failure = QStringLiteral("%1: %2").arg(picture, reader.errorString());
        return false;
      }
      sink += image.width();
    }
    return true;
  }
  void closeOpenedHere() {
    for (size_t i = 0; i < dbs.size(); ++i)
      if (!reads.files[i].openBefore) {
        sqlite3_close(dbs[i]);
        dbs[i] = nullptr;
      }
  }
};

// The click that opens a window, on the twin of the window it is clicked in: the control there is
// pressed and released (drawn so, and takes the focus), as in a plain program.
void clickTwin(QWidget* twin, QPoint at) {
  if (!twin) return;
  if (QWidget* target = twin->childAt(at)) QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(twin, at));
}

// Builds and shows the twin; answers the milliseconds until it has settled (for a twin, its
// first paint and whatever layout the paint set off), or a negative number.  With a reader, the
// plain reads are part of the timed work.
// With opening, what opens the twin (the click on the twin of the window it is opened from, as the
// layer side's window is opened by a click) is timed as well, just before the twin is built.
double runRaw(const Twin& twin, double* firstPaint = nullptr, std::vector<std::unique_ptr<QWidget>>* keepOpen = nullptr,
              PlainReader* reader = nullptr, double* readMs = nullptr, const std::function<void()>& opening = {}) {
  bool finished = false, settled = false;
  const double t0 = nowMs();
  // A tool window: the program's own watch over windows that cover others leaves it alone, as
  // plain Qt would (it is painted as any other window).
  auto* w = new QWidget(nullptr, Qt::Tool);
  app()->watch(QString(), w, [&](bool ok) {
    finished = true;
    settled = ok;
  });
  if (opening) opening();
  w->setWindowTitle(twin.title);
  if (twin.font) w->setFont(*twin.font);
  if (twin.palette) w->setPalette(*twin.palette);
  if (!twin.styleSheet.isEmpty()) w->setStyleSheet(twin.styleSheet);
  buildChildren(twin.controls, w);
  w->resize(twin.size);
  // The reads are timed in a zero timer of their own just after the first paint, not before the
  // build: read first, their memory (the connections' caches, taken and given back) broke up
  // the heap the window's surface is taken from, which then came from memory never used before,
  // about 950 page faults (10 ms) for the story reader, where the layer side's surface had none.
  // Where they run in the timed part changes nothing else.
  bool readFailed = false;
  if (reader)
    app()->afterFirstPaint([&] {
      const double r0 = nowMs();
      readFailed = !reader->readAll();
      if (readMs) *readMs = nowMs() - r0;
    });
  w->show();
  spinUntil([&] { return finished; });
  const double ms = settled && !readFailed ? app()->settledAt() - t0 : -1;
  if (firstPaint) *firstPaint = app()->paintedAt() >= 0 ? app()->paintedAt() - t0 : -1;
  app()->stop();
  if (keepOpen) {
    static KeptAsPainted kept;
    w->installEventFilter(&kept);
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(&kept);
    keepOpen->emplace_back(w);
  } else {
    delete w;
  }
  QCoreApplication::processEvents();
  return ms;
}

// ---- the layer side -----------------------------------------------------------------------

struct Figures {
  std::vector<double> layer, raw, loop, paint;  // settled, settled, click -> loop, first paint
  int controls = 0;
  bool failed = false;
  // The first opening, each side in a fresh process: settled, first paint, raw, click -> loop;
  // and with --instructions, each side's instructions from the click to settled.
  // The first openings' medians.
  double firstLayer = -1, firstPaint = -1, firstRaw = -1, firstLoop = -1;
  double firstReads = -1;  // of firstRaw, the plain reads of what the window read
  int firstRuns = 0;
  double layerInstructions = -1, rawInstructions = -1;
};

std::map<QString, Figures> figures;
std::vector<QString> order;
std::map<QString, Twin> twins;
// What a window measured as "*<label>" (whichever window the click opens) turned out to be.
std::map<QString, QString> openedAs;
int runs = 5;
QString only;
// --first LABEL: this process opens only that window's first opening (on the road to it every
// window before it opens once, as a learner's would), prints it and saves every twin of the road
// to firstTwins, for --first-raw to build the same road's twins and time the last.
QString firstLabel, firstTwins, firstRawFile;

bool wanted(const QString& procedure) { return only.isEmpty() || only == procedure; }

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void putTwin(QDataStream& out, const Twin& t);
[[noreturn]] void leave(int code);

// --first: each twin of the road goes to firstTwins as it is captured, and is let go at once.
// Kept in this process until the end, the copies would lie between the memory of the windows
// closed on the road and keep it in pieces, so that a larger window opened later took its
// surface from memory never used before (about 400 page faults more for the story preview)
// where the learner's program reuses what the closed windows gave back.
// The window each twin was captured from is followed too: the windows still open when the
// measured window is clicked (the frame, the menu it was called from) are kept open on the raw
// side as well, so that both sides' window takes its surface and pictures from memory the open
// windows do not hold.
struct RoadFile {
  QFile file;
  QDataStream out;
  quint32 count = 0;
  std::vector<QPointer<QWidget>> windows;
  QList<bool> openAtClick;
  // Where the click fell: the road's window it fell in (-1: none of them) and the point in it.
  qint32 clickedWindow = -1;
  QPoint clickedAt;
};
RoadFile* roadFile = nullptr;

void saveOnRoad(const Twin& twin, QWidget* window) {
  if (!roadFile) {
    roadFile = new RoadFile;
    roadFile->file.setFileName(firstTwins);
    if (!roadFile->file.open(QIODevice::WriteOnly)) return;
    roadFile->out.setDevice(&roadFile->file);
    roadFile->out << quint32(0);  // the count, written at the end
  }
  if (!roadFile->file.isOpen()) return;
  putTwin(roadFile->out, twin);
  ++roadFile->count;
  roadFile->windows.emplace_back(window);
}

// --first: which windows of the road are open as the measured window is clicked, and where in
// which of them the click falls (the raw side clicks its twin there: the pressed button, its
// focus and its release are drawn by a plain program too).
void noteOpenOnRoad(const QWidget* clicked, QPoint at) {
  if (!roadFile) return;
  roadFile->openAtClick.clear();
  roadFile->clickedWindow = -1;
  for (const QPointer<QWidget>& w : roadFile->windows) {
    const bool open = w && w->isVisible();
    if (open && clicked && (w == clicked || w->isAncestorOf(clicked))) {
      roadFile->clickedWindow = qint32(roadFile->openAtClick.size());
      roadFile->clickedAt = clicked->mapTo(w, at);
    }
    roadFile->openAtClick.push_back(open);
  }
}

// --first: the road's twins saved, the window's figures printed, the process ended.
[[noreturn]] void endFirst(double settled, double paint, double loop) {
  bool saved = roadFile && roadFile->file.isOpen();
  if (saved) {
    QDataStream& out = roadFile->out;
    roadFile->openAtClick.resize(qsizetype(roadFile->count));  // the measured window's own: not open yet
    out << roadFile->openAtClick << roadFile->clickedWindow << roadFile->clickedAt;  // after the twins
    saved = roadFile->file.seek(0);
    out << roadFile->count;
    saved = saved && out.status() == QDataStream::Ok;
    roadFile->file.close();  // written out now: the process ends without unwinding
    saved = saved && roadFile->file.error() == QFileDevice::NoError;
  }
  if (!recordReadsFile.isEmpty() && !saveReads()) {
    std::fprintf(stderr, "window_bench: what %s read could not be saved to %s\n", qPrintable(firstLabel), qPrintable(recordReadsFile));
    saved = false;
  }
  std::printf("first-layer %.3f %.3f %.3f\n", settled, paint, loop);
  std::fflush(stdout);
  leave(saved && settled >= 0 ? 0 : 1);
}

// One layer run: clicks the button and waits for the window of that procedure to settle (its
// fills run and painted), plays inside on it (nested windows), closes it, and waits until it has
// gone.  The click may run the window in a nested loop of its own (a call): then everything after
// the paint happens inside it.
bool openOnce(const QString& procedure, QAbstractButton* button, const std::function<void(QWidget*)>& inside,
              bool measure) {
  if (!button || !button->isEnabled()) {
    std::fprintf(stderr, "window_bench: no enabled button for %s\n", qPrintable(procedure));
    return false;
  }
  bool done = false, settled = false;
  double t0 = 0, loopAt = -1, paintedAt = -1, settledAt = -1;
  measuring = procedure;
  QPointer<QWidget> window;
  const bool any = procedure.startsWith(QLatin1Char('*'));
  QString opened = any ? QString() : procedure;
  const bool firstRun = !firstLabel.isEmpty() && procedure == firstLabel;
  auto whenSettled = [&](bool ok) {
    recordingReads = false;
    pictureWatch.stop();
    if (any && app()->target() != QLatin1String("*")) opened = app()->target();
    window = opened.isEmpty() ? nullptr : shown(opened);
    paintedAt = app()->paintedAt();
    settledAt = app()->settledAt();
    app()->stop();
    if (!ok || !window) {
      done = true;
      return;
    }
    settled = true;
    if (any) openedAs[procedure] = opened;
    if (measure && !twins.count(procedure)) twins[procedure] = captureTwin(window);
    if (!firstLabel.isEmpty()) saveOnRoad(captureTwin(window), window);
    if (firstRun && !recordReadsFile.isEmpty()) pictureWatch.noteShown(window);
    if (firstRun) endFirst(settledAt - t0, paintedAt - t0, loopAt - t0);
    takeShot(opened, window);
    if (inside && window) inside(window);
    if (window) window->close();
    QTimer::singleShot(0, [&] { done = true; });
  };
  dumpInstructions = firstRun && dumpRequested;
  app()->watch(any ? QStringLiteral("*") : procedure, nullptr, whenSettled);
  if (firstRun) noteOpenOnRoad(button, button->rect().center());
  recordingReads = firstRun && !recordReadsFile.isEmpty();
  if (recordingReads) pictureWatch.start(benchTree);
  t0 = nowMs();
  QTimer::singleShot(0, [&] { loopAt = nowMs(); });
  QTest::mouseClick(button, Qt::LeftButton);
  spinUntil([&] { return done; }, waitMs() * 4);
  // A started window is freed a few turns after it closed: that work belongs to neither side.
  spinUntil(
      [&] {
        if (!opened.isEmpty() && shown(opened)) return false;
        for (lexo::WindowManager* m : lexo::procedures::running())
          if (m->procedureName() == opened) return false;
        return true;
      },
      2000);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  app()->stop();
  if (!settled) {
    std::fprintf(stderr, "window_bench: %s did not %s\n", qPrintable(procedure), paintedAt < 0 ? "paint" : "settle");
    figures[procedure].failed = true;
    if (firstRun) endFirst(-1, -1, -1);
    return false;
  }
  if (measure) {
    Figures& f = figures[procedure];
    f.layer.push_back(settledAt - t0);
    f.paint.push_back(paintedAt - t0);
    f.loop.push_back(loopAt - t0);
  }
  return true;
}

// Runs a window runs times, each layer run followed by a raw run.
void measureWindow(const QString& procedure, const std::function<QAbstractButton*()>& button,
                   const std::function<void(QWidget*)>& inside = {}) {
  if (std::find(order.begin(), order.end(), procedure) == order.end()) order.push_back(procedure);
  if (!firstLabel.isEmpty()) {
    // The road to one window's first opening: every window on it opens once.
    openOnce(procedure, button(), inside, false);
    return;
  }
  bool measured = wanted(procedure);
  int from = 0;
  if (!measured && procedure.startsWith(QLatin1Char('*'))) {
    // Known by name only once opened: a first run tells whether it is the one asked for.
    if (!openOnce(procedure, button(), inside, false)) return;
    if (openedAs[procedure] != only) return;
    measured = true;
    from = 1;
  }
  const int times = measured ? runs + from : 1;
  for (int i = from; i < times; ++i) {
    // Nested windows are measured in the first run of their parent only.
    const bool first = i == 0;
    if (!openOnce(procedure, button(), first ? inside : std::function<void(QWidget*)>(), measured)) return;
    if (measured && twins.count(procedure)) {
      measuring = procedure;
      const double raw = runRaw(twins[procedure]);
      figures[procedure].raw.push_back(raw);
      figures[procedure].controls = twins[procedure].count;
    }
  }
}

template <typename T = QAbstractButton>
std::function<QAbstractButton*()> buttonOf(QPointer<QWidget> window, const char* name) {
  return [window, name]() -> QAbstractButton* { return window ? window->findChild<T*>(QLatin1String(name)) : nullptr; };
}

void clickRow(QWidget* window, const char* list, int row);
std::function<QAbstractButton*()> rowThen(QPointer<QWidget> window, const char* list, int row, const char* button);
void inOwnNotes(QWidget* notes);

void inLessonMenu(QWidget* menu) {
  auto* lessons = menu->findChild<QTableView*>(QStringLiteral("Browse"));
  if (lessons && lessons->model()->rowCount() > 0)
    QTest::mouseClick(lessons->viewport(), Qt::LeftButton, {}, lessons->visualRect(lessons->model()->index(0, 0)).center());
  QPointer<QWidget> m = menu;
  const std::pair<const char*, const char*> activities[] = {
      {"BDialogue", "StudentDialogueRead"},   {"BStory", "StudentStoryRead"},  {"BPictureBK", "StudentLexoPictureBook"},
      {"BLexo", "LexoTutor_Student_New"},     {"BFlashcard", "FlashCardsViewLexo"}, {"BTest", "Do_Test_New"},
      {"BooBoo", "Make_MultiChoiceExercise"}, {"NewNote", "LessonThemeNotes"}, {"BMyLexo", "My_Own_Vocab"},
      {"BMyNotes", "My_Own_Notes"},
  };
  for (const auto& [button, procedure] : activities) {
    if (!m) return;
    measureWindow(QLatin1String(procedure), buttonOf(m, button),
                  qstrcmp(procedure, "My_Own_Notes") == 0 ? inOwnNotes : std::function<void(QWidget*)>());
  }
}

// "Mailto" on the first own note: the mailing window, opened and closed unsent.  The tree's INI
// points the mail at a port of this machine nothing listens on, so not even a stray OK mails out.
void inOwnNotes(QWidget* notes) {
  QPointer<QWidget> n = notes;
  lexo::window::fillNow(notes);
  measureWindow(QStringLiteral("Mailbox"), rowThen(n, "Browse", 0, "BMAILTO"));
}

// Clicks the row of a list (a table view or widget of that name) of the window.
void clickRow(QWidget* window, const char* list, int row) {
  auto* view = window->findChild<QAbstractItemView*>(QLatin1String(list));
  if (view && view->model() && view->model()->rowCount() > row)
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
}

int rowsOf(QWidget* window, const char* list) {
  auto* view = window->findChild<QAbstractItemView*>(QLatin1String(list));
  return view && view->model() ? view->model()->rowCount() : 0;
}

// The button of the window with that row of its list clicked first, on every run: a window may
// put its highlight back where it likes when the window it called has closed.
std::function<QAbstractButton*()> rowThen(QPointer<QWidget> window, const char* list, int row, const char* button) {
  return [window, list, row, button]() -> QAbstractButton* {
    if (!window) return nullptr;
    clickRow(window, list, row);
    // A learner sees the row chosen (the window shows what it holds) before pressing the button:
    // that repaint is the row's, not the next window's.
    for (int i = 0; i < 3 && window; ++i) QCoreApplication::processEvents();
    if (!window) return nullptr;
    return window->findChild<QAbstractButton*>(QLatin1String(button));
  };
}

// Each game of the games menu: its row, then "Play Game".
void inGames(QWidget* games) {
  QPointer<QWidget> g = games;
  const int count = std::min(rowsOf(games, "LIST:2"), 8);
  for (int r = 0; r < count && g; ++r) measureWindow(QStringLiteral("*game%1").arg(r + 1), rowThen(g, "LIST:2", r, "BPlayGame"));
}

// The sound's three exercises, on the first sound.
void inSounds(QWidget* sounds) {
  QPointer<QWidget> s = sounds;
  clickRow(sounds, "Browse", 0);
  measureWindow(QStringLiteral("SoundLearnExercises"), buttonOf(s, "BLEARNL"));
  measureWindow(QStringLiteral("SoundLearnExercisesWrite"), buttonOf(s, "BLEARNW"));
  measureWindow(QStringLiteral("SoundLearnExercisesTest"), buttonOf(s, "BTESTL"));
}

// "Do Lesson" on the Tutor's exercises that open a window of the program, listed with "All" as
// the demo tree's first word types have no topics: the picture exercise and the sentence drill
// (the notes exercise is the lesson menu's notes window; films and slides run outside programs).
void inTutor(QWidget* tutor) {
  QPointer<QWidget> t = tutor;
  lexo::window::fillNow(tutor);
  if (auto* all = tutor->findChild<QAbstractButton*>(QStringLiteral("LOC:EXERFILTER")); all && !all->isChecked())
    QTest::mouseClick(all, Qt::LeftButton);
  for (int r = 0; r < std::min(rowsOf(tutor, "LIST"), 2) && t; ++r)
    measureWindow(QStringLiteral("*tutor-lesson%1").arg(r + 1), rowThen(t, "LIST", r, "BPREVIEW"));
}

void inHub(QWidget* hub) {
  QPointer<QWidget> h = hub;
  takeShot(QStringLiteral("SelectionScreen"), hub);
  if (auto* home = hub->findChild<QAbstractButton*>(QStringLiteral("GLO:LanguageHome_2"))) QTest::mouseClick(home, Qt::LeftButton);
  if (auto* learn = hub->findChild<QAbstractButton*>(QStringLiteral("GLO:LanguageLearn_1"))) QTest::mouseClick(learn, Qt::LeftButton);
  if (auto* books = hub->findChild<QComboBox*>(QStringLiteral("MAIC:BookNo"))) {
    books->setFocus();
    QTest::keyClick(books, Qt::Key_Down);
  }
  if (auto* select = hub->findChild<QAbstractButton*>(QStringLiteral("Close"))) QTest::mouseClick(select, Qt::LeftButton);
  spinUntil([&] { return h && h->findChild<QAbstractButton*>(QStringLiteral("BStoryBook"))->isEnabled(); });
  if (!h) return;
  measureWindow(QStringLiteral("MNU_Storybook"), buttonOf(h, "BStoryBook"), inLessonMenu);
  measureWindow(QStringLiteral("MNU_SoundMake"), buttonOf(h, "BSound"), inSounds);
  measureWindow(QStringLiteral("MNU_Grammar"), buttonOf(h, "BStoryBookGrammar"), inTutor);
  measureWindow(QStringLiteral("MNU_Storybook_Games"), buttonOf(h, "BGame"), inGames);
}

// A list window's form on its first row: "&Change", the translation form of that kind.
void changeFirstRow(QWidget* list) {
  QPointer<QWidget> l = list;
  lexo::window::fillNow(list);
  const std::map<QString, QString> forms = {
      {QStringLiteral("PreviewLexoImport"), QStringLiteral("UpdateLexo_UnlimitedX")},
      {QStringLiteral("PreviewStoryImport"), QStringLiteral("UpdateStoryImport")},
      {QStringLiteral("PreviewDiaImport"), QStringLiteral("UpdateDiaImport")},
      {QStringLiteral("TranslaterDic"), QStringLiteral("UpdateDictionaryTransDic")}};
  const auto form = forms.find(list->objectName());
  if (form != forms.end()) measureWindow(form->second, rowThen(l, "Browse", 0, "Change"));
}

void inPreview(QWidget* preview) { changeFirstRow(preview); }

// The translator's road: "Translate", the header form and the previews of its first row with
// their forms, "Dictionary" and the word list of its first file with its word form.

void inTranslate(QWidget* translate) {
  QPointer<QWidget> t = translate;
  // The first row whose story, dialogue and vocabulary buttons are all on.
  if (auto* rows = translate->findChild<QTableView*>(QStringLiteral("Browse")))
    for (int r = 0; r < rows->model()->rowCount(); ++r) {
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(r, 0)).center());
      bool allOn = true;
      for (const char* b : {"BLexo", "BStory", "BDia"})
        if (auto* button = translate->findChild<QAbstractButton*>(QLatin1String(b)); !button || !button->isEnabled()) allOn = false;
      if (allOn) break;
    }
  // The header form of that row ("&Change").
  measureWindow(QStringLiteral("UpdateTranslateHeader"), buttonOf(t, "Change"));
  const std::pair<const char*, const char*> previews[] = {
      {"BLexo", "PreviewLexoImport"}, {"BStory", "PreviewStoryImport"}, {"BDia", "PreviewDiaImport"}};
  for (const auto& [button, procedure] : previews) {
    if (!t) return;
    measureWindow(QLatin1String(procedure), buttonOf(t, button), inPreview);
  }
}

void inDictionaries(QWidget* dictionaries) {
  QPointer<QWidget> d = dictionaries;
  if (auto* files = dictionaries->findChild<QTableWidget*>(QStringLiteral("List1")); files && files->rowCount() > 0)
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(files->model()->index(0, 0)).center());
  measureWindow(QStringLiteral("TranslaterDic"), buttonOf(d, "ButtonDic"), changeFirstRow);
}

// The tool button that stands for a tool bar's action of that name.
std::function<QAbstractButton*()> toolOf(QPointer<QWidget> window, const char* action) {
  return [window, action]() -> QAbstractButton* {
    if (!window) return nullptr;
    for (QToolBar* bar : window->findChildren<QToolBar*>())
      for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String(action)) return qobject_cast<QAbstractButton*>(bar->widgetForAction(a));
    return nullptr;
  };
}

void inTranslaterFrame(QWidget* frame) {
  QPointer<QWidget> f = frame;
  takeShot(QStringLiteral("Main"), frame);
  if (auto* language = frame->findChild<QAbstractButton*>(QStringLiteral("LanguageC"))) QTest::mouseClick(language, Qt::LeftButton);
  measureWindow(QStringLiteral("TranslaterDo"), toolOf(f, "BTranslate"), inTranslate);
  measureWindow(QStringLiteral("Dictio"), toolOf(f, "BTranslateDic"), inDictionaries);
}

// The learner's INI in the tree sends mail to port 9 of this machine, where nothing listens: the
// mailing window opens as it would, and nothing the bench does can reach a real server.
void pointMailAtNothing(const QString& tree) {
  QFile ini(QDir(tree).filePath(QLatin1String(lexo::student::IniFileName)));
  QByteArray text;
  if (ini.open(QIODevice::ReadOnly)) text = ini.readAll();
  ini.close();
  if (text.contains("[Global]")) {
    std::fprintf(stderr, "window_bench: the tree's INI has a [Global] section already; mail left as it is\n");
    return;
  }
  text += "\r\n[Global]\r\nServer=127.0.0.1\r\nPort=9\r\nMailTo=teacher@example.invalid\r\n";
  if (ini.open(QIODevice::WriteOnly)) ini.write(text);
}

// The later openings: every run after the first in this process (all of them if there was one).
std::vector<double> later(const std::vector<double>& runs) {
  return runs.size() > 1 ? std::vector<double>(runs.begin() + 1, runs.end()) : runs;
}

void print(const QString& measured) {
  const Figures& f = figures[measured];
  const QString procedure = openedAs.count(measured) ? openedAs[measured] : measured;
  const QByteArray nameBytes = procedure.toLocal8Bit();
  const char* name = nameBytes.constData();
  if (f.failed || f.layer.empty()) {
    std::printf("window-%s: not measured\n", name);
    return;
  }
  const double settled = median(later(f.layer)), paint = median(later(f.paint)), raw = median(later(f.raw));
  std::printf("window-%s: %d controls; later openings (median of %zu): first paint %.1f ms, settled %.1f ms, raw %.1f ms, "
              "settled/raw %.2f\n",
              name, f.controls, later(f.layer).size(), paint, settled, raw, raw > 0 ? settled / raw : -1.0);
  const bool first = f.firstLayer >= 0 && f.firstRaw > 0;
  if (first)
    std::printf("window-%s: first opening (median of %d fresh processes a side): first paint %.1f ms, settled %.1f ms, raw %.1f ms%s\n",
                name, f.firstRuns, f.firstPaint, f.firstLayer, f.firstRaw,
                f.firstReads >= 0 ? qPrintable(QStringLiteral(" (its plain reads %1 ms)").arg(f.firstReads, 0, 'f', 2)) : "");
  else
    std::printf("window-%s: first opening not measured; the figures below are the later openings'\n", name);
  if (f.layerInstructions > 0 && f.rawInstructions > 0)
    std::printf("window-%s: instructions, first opening, click -> settled: layer %.1f M, raw %.1f M, settled/raw = %.2f\n", name,
                f.layerInstructions / 1e6, f.rawInstructions / 1e6, f.layerInstructions / f.rawInstructions);
  else if (instructions)
    std::printf("window-%s: instructions not counted\n", name);
  const double loopLater = median(later(f.loop));
  const double loop = first && f.firstLoop >= 0 ? std::max(f.firstLoop, loopLater) : loopLater;
  std::printf("window-%s: click -> loop = %.1f ms (goal %.0f; first opening %.1f, later %.1f, worst run %.1f)\n", name, loop,
              FrameMs, f.firstLoop, loopLater, *std::max_element(f.loop.begin(), f.loop.end()));
  const double ratio = first ? f.firstLayer / f.firstRaw : raw > 0 ? settled / raw : -1.0;
  std::printf("window-%s: settled/raw = %.2f (goal %.1f)\n", name, ratio, Goal);
}

}  // namespace

namespace {

// ---- logon -> hub, cold against cold --------------------------------------------------------
// The hub can be opened once per process, after the first logon: its layer side is always a
// cold run (first use of its classes, its tables and its pictures in that process).  So each of
// its runs is a process of its own, on both sides: the layer side is this program with
// --hub-layer (a copy of the demo tree as made, the logon, the click on "Logon!", the hub
// painted; the first of these runs is the main process's own); the raw
// side is this program with --hub-raw FILE, which reads the captured controls from FILE (saved
// by the first, in-process run), builds and paints the logon window's twin first, as the layer
// side's process has painted the logon window before the click, and then times the hub's twin,
// cold.  The twin is the whole frame with the hub in it, as the click ends with the frame (its
// menu, tool and status bars) and the hub painted.  The runs alternate layer and raw.

QDataStream& operator<<(QDataStream& out, const Control& c);
QDataStream& operator>>(QDataStream& in, Control& c);

template <typename T>
void putOptional(QDataStream& out, const std::unique_ptr<T>& v) {
  out << bool(v);
  if (v) out << *v;
}

template <typename T>
void getOptional(QDataStream& in, std::unique_ptr<T>& v) {
  bool has = false;
  in >> has;
  if (!has) return;
  v = std::make_unique<T>();
  in >> *v;
}

QDataStream& operator<<(QDataStream& out, const Control& c) {
  out << c.kind << c.geometry << c.text << c.items << c.icon << c.iconSize << c.picture << c.pictureShownAt << c.checked << c.checkable
      << c.enabled << c.fillsBackground << c.value << c.minimum << c.maximum << c.styleSheet << c.headers
      << c.columnWidths << c.columnHeadings << c.rowHeadings << c.wordWrap << c.alignment << c.frameStyle;
  putOptional(out, c.font);
  putOptional(out, c.palette);
  out << quint32(c.rows.size());
  for (const QStringList& row : c.rows) out << row;
  out << quint32(c.children.size());
  for (const Control& child : c.children) out << child;
  return out;
}

QDataStream& operator>>(QDataStream& in, Control& c) {
  in >> c.kind >> c.geometry >> c.text >> c.items >> c.icon >> c.iconSize >> c.picture >> c.pictureShownAt >> c.checked >> c.checkable >>
      c.enabled >> c.fillsBackground >> c.value >> c.minimum >> c.maximum >> c.styleSheet >> c.headers >>
      c.columnWidths >> c.columnHeadings >> c.rowHeadings >> c.wordWrap >> c.alignment >> c.frameStyle;
  getOptional(in, c.font);
  getOptional(in, c.palette);
  quint32 n = 0;
  in >> n;
  c.rows.resize(n);
  for (QStringList& row : c.rows) in >> row;
  in >> n;
  c.children.resize(n);
  for (Control& child : c.children) in >> child;
  return in;
}

void putTwin(QDataStream& out, const Twin& t) {
  out << t.size << t.title << t.styleSheet << qint32(t.count);
  putOptional(out, t.font);
  putOptional(out, t.palette);
  out << quint32(t.controls.size());
  for (const Control& c : t.controls) out << c;
}

void getTwin(QDataStream& in, Twin& t) {
  qint32 count = 0;
  in >> t.size >> t.title >> t.styleSheet >> count;
  t.count = count;
  getOptional(in, t.font);
  getOptional(in, t.palette);
  quint32 n = 0;
  in >> n;
  t.controls.resize(n);
  for (Control& c : t.controls) in >> c;
}

const QString Hub = QStringLiteral("SelectionScreen");
QString hubTwinFile;    // --hub-raw: the twins to build
bool hubLayer = false;  // --hub-layer TREE: one layer run of the hub on a copy of TREE, printed
QString hubTree;        // the demo tree as made, before the program ran on it
QString workDir;        // this process's temporary folder (its tree, the twins' file)

// Every way this process ends without returning from main() goes here: the temporary folder (a
// whole demo tree, in memory under /dev/shm) goes with it, or each run would leave one behind.
[[noreturn]] void leave(int code) {
  if (!workDir.isEmpty()) QDir(workDir).removeRecursively();
  std::_Exit(code);
}
Twin logonTwin;         // the logon window as it was before the click
QPoint logonClickAt;    // where its "OK" is clicked

int countOf(const std::vector<Control>& controls) {
  int n = 0;
  for (const Control& c : controls) n += 1 + countOf(c.children);
  return n;
}

// The frame with the hub in it: what the click ends with on screen.  The frame's controls are
// captured as they are; the hub, which the frame holds beside its (covered) client area, is
// captured as a control of its own on top, at its place in the frame.
Twin frameWithHub(QWidget* frame, QWidget* hub) {
  Twin t = captureTwin(frame);
  int count = 0;
  Control inner = capture(hub, hub, count);
  inner.geometry = QRect(hub->mapTo(frame, QPoint()), hub->size());
  t.controls.push_back(std::move(inner));
  t.count = countOf(t.controls);
  return t;
}

bool saveHubTwins(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QDataStream out(&f);
  putTwin(out, logonTwin);
  putTwin(out, twins[Hub]);
  out << logonClickAt;
  return out.status() == QDataStream::Ok;
}

// One run in a process of its own; answers what it printed on the line starting with tag.
QStringList runChild(const QStringList& arguments, const char* tag) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), arguments);
  if (!child.waitForFinished(RUNNING_ON_VALGRIND ? -1 : 180000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "window_bench: the run %s in a process of its own failed (%s)\n", qPrintable(arguments.join(QLatin1Char(' '))),
                 child.exitStatus() == QProcess::NormalExit ? qPrintable(QStringLiteral("code %1").arg(child.exitCode())) : "crashed");
    return {};
  }
  for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
    if (line.startsWith(tag)) return QString::fromLatin1(line.mid(qstrlen(tag))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return {};
}



// The instructions of the run dumped as label by a child run under callgrind, or -1.
double countInstructions(const QStringList& arguments, const QString& label) {
  const QDir dir(workDir);
  for (const QString& old : dir.entryList({QStringLiteral("callgrind.out*")})) QFile::remove(dir.filePath(old));
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.setStandardOutputFile(QProcess::nullDevice());
  child.start(QStringLiteral("valgrind"), QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"),
                                                      QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("callgrind.out")),
                                                      QStringLiteral("--dump-line=no"), QCoreApplication::applicationFilePath()} +
                                              arguments + QStringList{QStringLiteral("--dump")});
  if (!child.waitForFinished(3600000)) return -1;
  const QByteArray desc = "desc: Trigger: Client Request: " + label.toUtf8() + '\n';
  for (const QString& name : dir.entryList({QStringLiteral("callgrind.out*")})) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = f.readAll();
    if (!text.contains(desc)) continue;
    // The dump's own events ("totals:"): its "summary:" line also held costs from outside the
    // timed part, more than twice the totals for some windows.
    for (const QByteArray& line : text.split('\n'))
      if (line.startsWith("totals:")) return line.mid(line.indexOf(':') + 1).trimmed().toDouble();
  }
  return -1;
}

// The first opening of a window, each side in a fresh process of this program: the layer side
// (--first) takes the road to it on a copy of the tree as made, every window on the way opened
// once, and times the click on it; the raw side (--first-raw) builds and paints the twins of the
// same road in the same order, and times the last.
void measureFirst(const QString& label, bool translater) {
  if (hubTree.isEmpty() || !shotsDir.isEmpty()) return;
  Figures& f = figures[label];
  const QString file = QDir(workDir).filePath(QStringLiteral("first-twins.bin"));
  QStringList side;
  if (translater) side << QStringLiteral("--translater");
  const QString readsFile = QDir(workDir).filePath(QStringLiteral("first-reads.bin"));
  const QStringList layerArgs = side + QStringList{QStringLiteral("--first"), label, hubTree, file};
  const QStringList rawArgs = side + QStringList{QStringLiteral("--first-raw"), file, label, QStringLiteral("--reads"), readsFile};
  // What the window reads, noted in a run of its own: the timed runs trace nothing.
  if (runChild(layerArgs + QStringList{QStringLiteral("--record-reads"), readsFile}, "first-layer ").size() != 3) return;
  // One fresh process measures a first opening once, and its few milliseconds move with what
  // the machine does meanwhile: the figure is the median of `runs` pairs, layer and raw
  // alternating (each raw run builds the twins its layer run just saved).
  std::vector<double> settled, paint, loop, rawRuns, readRuns;
  for (int i = 0; i < runs; ++i) {
    const QStringList layer = runChild(layerArgs, "first-layer ");
    if (layer.size() != 3) return;
    settled.push_back(layer[0].toDouble());
    paint.push_back(layer[1].toDouble());
    loop.push_back(layer[2].toDouble());
    const QStringList raw = runChild(rawArgs, "first-raw ");
    if (raw.size() >= 1) rawRuns.push_back(raw[0].toDouble());
    if (raw.size() >= 3) readRuns.push_back(raw[2].toDouble());
  }
  f.firstReads = median(readRuns);
  f.firstLayer = median(settled);
  f.firstPaint = median(paint);
  f.firstLoop = median(loop);
  f.firstRuns = int(settled.size());
  if (!rawRuns.empty()) f.firstRaw = median(rawRuns);
  if (instructions) {
    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty()) return;
    f.layerInstructions = countInstructions(layerArgs, QStringLiteral("layer ") + label);
    f.rawInstructions = countInstructions(rawArgs, QStringLiteral("raw ") + label);
  }
}

// The rest of the hub's runs, each side in a fresh process, layer and raw alternating (the
// first layer run was this process's own).
void measureHubCold(Figures& f, const QString& dir) {
  const QString file = QDir(dir).filePath(QStringLiteral("hub-twin.bin"));
  if (hubTree.isEmpty() || !saveHubTwins(file)) {
    std::fprintf(stderr, "window_bench: the hub's twin could not be saved\n");
    return;
  }
  for (int i = 0; i < runs; ++i) {
    if (i > 0) {
      const QStringList layer = runChild({QStringLiteral("--hub-layer"), hubTree}, "hub-layer ");
      if (layer.size() == 3) {
        f.layer.push_back(layer[0].toDouble());
        f.loop.push_back(layer[1].toDouble());
        f.paint.push_back(layer[2].toDouble());
      }
    }
    const QStringList raw = runChild({QStringLiteral("--hub-raw"), file}, "hub-raw ");
    if (raw.size() == 1) f.raw.push_back(raw[0].toDouble());
  }
  // Every run of the hub is a first opening in a process of its own.
  f.firstLayer = median(f.layer);
  f.firstPaint = median(f.paint);
  f.firstLoop = median(f.loop);
  f.firstRaw = median(f.raw);
  f.firstRuns = int(f.layer.size());
  if (instructions && !QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty()) {
    f.layerInstructions = countInstructions({QStringLiteral("--hub-layer"), hubTree}, QStringLiteral("layer ") + Hub);
    f.rawInstructions = countInstructions({QStringLiteral("--hub-raw"), file}, QStringLiteral("raw ") + Hub);
  }
}

// --hub-raw: the logon's twin painted and closed, then the hub's twin timed.
int runHubRaw() {
  Twin hub;
  QFile f(hubTwinFile);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  QDataStream in(&f);
  getTwin(in, logonTwin);
  getTwin(in, hub);
  QPoint clickAt;
  in >> clickAt;
  if (in.status() != QDataStream::Ok) return 1;
  f.close();
  QTimer::singleShot(0, [&] {
    // The logon's twin as the tool window runRaw builds, left on screen until the click, as
    // the logon window is; the hub's twin is built the moment it closes.
    auto* logon = new QWidget(nullptr, Qt::Tool);
    app()->watch(QString(), logon);
    logon->setWindowTitle(logonTwin.title);
    if (logonTwin.font) logon->setFont(*logonTwin.font);
    if (logonTwin.palette) logon->setPalette(*logonTwin.palette);
    buildChildren(logonTwin.controls, logon);
    logon->resize(logonTwin.size);
    logon->show();
    spinUntil([] { return app()->paintedAt() >= 0; });
    app()->stop();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // As the layer side's click on "OK" closes the logon window, the raw side's time starts with
    // the click on its twin, which closes it.
    measuring = Hub;
    dumpInstructions = dumpRequested;
    const double ms = runRaw(hub, nullptr, nullptr, nullptr, nullptr, [&] {
      clickTwin(logon, clickAt);
      delete logon;
    });
    std::printf("hub-raw %.3f\n", ms);
    std::fflush(stdout);
    leave(ms < 0 ? 1 : 0);
  });
  return QApplication::exec();
}

// --first-raw FILE LABEL: the road's twins built and painted one after another, as the layer
// side's process opened those windows (its first use of each kind of control), the last one,
// the window's own, timed until settled.
int runFirstRaw() {
  std::vector<Twin> twinsOfRoad;
  QFile f(firstRawFile);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  QDataStream in(&f);
  quint32 n = 0;
  in >> n;
  twinsOfRoad.resize(n);
  for (Twin& t : twinsOfRoad) getTwin(in, t);
  QList<bool> openAtClick;
  qint32 clickedWindow = -1;
  QPoint clickedAt;
  in >> openAtClick >> clickedWindow >> clickedAt;
  if (n == 0 || in.status() != QDataStream::Ok || openAtClick.size() != qsizetype(n)) {
    std::fprintf(stderr, "window_bench: the road's twins could not be read from %s\n", qPrintable(firstRawFile));
    return 1;
  }
  f.close();
  PlainReads reads;
  if (!readsFile.isEmpty() && !loadReads(readsFile, reads)) {
    std::fprintf(stderr, "window_bench: what %s read could not be read from %s\n", qPrintable(firstLabel), qPrintable(readsFile));
    return 1;
  }
  PlainReader reader{reads};
  // Windows open on the layer side at the click stay open here too (ended with the process).
  static std::vector<std::unique_ptr<QWidget>> open;
  QTimer::singleShot(0, [&] {
    QWidget* clickIn = nullptr;
    for (size_t i = 0; i + 1 < twinsOfRoad.size(); ++i) {
      if (runRaw(twinsOfRoad[i], nullptr, openAtClick[qsizetype(i)] ? &open : nullptr) < 0)
        std::fprintf(stderr, "window_bench: twin %zu of the road did not settle\n", i);
      if (qint32(i) == clickedWindow && openAtClick[qsizetype(i)]) clickIn = open.back().get();
    }
    if (!reader.readAll()) {
      std::fprintf(stderr, "window_bench: %s\n", qPrintable(reader.failure));
      leave(1);
    }
    measuring = firstLabel;
    dumpInstructions = dumpRequested;
    double paint = -1, readMs = 0;
    const double ms = runRaw(twinsOfRoad.back(), &paint, nullptr, &reader, &readMs, [&] { clickTwin(clickIn, clickedAt); });
    if (!reader.failure.isEmpty()) std::fprintf(stderr, "window_bench: %s\n", qPrintable(reader.failure));
    if (ms < 0) std::fprintf(stderr, "window_bench: the twin of %s did not settle\n", qPrintable(firstLabel));
    std::printf("first-raw %.3f %.3f %.3f\n", ms, paint, readMs);
    std::fflush(stdout);
    leave(ms < 0 ? 1 : 0);
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  lexo::process::keepFreedHeap();
  bool translaterSide = false;
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--translater")
      translaterSide = true;
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, atoi(argv[++i]));
    else if (a == "--only" && i + 1 < argc)
      only = QString::fromLocal8Bit(argv[++i]);
    else if (a == "--shots" && i + 1 < argc)
      shotsDir = QDir(QString::fromLocal8Bit(argv[++i])).absolutePath();
    else if (a == "--hub-layer" && i + 1 < argc) {
      hubLayer = true;
      hubTree = QString::fromLocal8Bit(argv[++i]);
    }
    else if (a == "--hub-raw" && i + 1 < argc)
      hubTwinFile = QString::fromLocal8Bit(argv[++i]);
    else if (a == "--first" && i + 3 < argc) {
      firstLabel = QString::fromLocal8Bit(argv[++i]);
      hubTree = QString::fromLocal8Bit(argv[++i]);
      firstTwins = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--first-raw" && i + 2 < argc) {
      firstRawFile = QString::fromLocal8Bit(argv[++i]);
      firstLabel = QString::fromLocal8Bit(argv[++i]);
    } else if (a == "--record-reads" && i + 1 < argc)
      recordReadsFile = QString::fromLocal8Bit(argv[++i]);
    else if (a == "--reads" && i + 1 < argc)
      readsFile = QString::fromLocal8Bit(argv[++i]);
    else if (a == "--dump")
      dumpRequested = true;
    else if (a == "--instructions")
      instructions = true;
    else {
      std::fprintf(stderr, "usage: window_bench [--runs N] [--only PROCEDURE] [--shots DIR] [--instructions]\n");
      return 2;
    }
  }
  const bool child = hubLayer || !hubTwinFile.isEmpty() || !firstLabel.isEmpty();
  if (!recordReadsFile.isEmpty()) traceReads();
  // The translator's side, started by the learner's, takes its images into the same folder.
  if (shotsDir.isEmpty() && !child) shotsDir = qEnvironmentVariable("LEXO_WINDOW_BENCH_SHOTS");
  if (!shotsDir.isEmpty()) {
    qputenv("LEXO_WINDOW_BENCH_SHOTS", shotsDir.toLocal8Bit());
    if (!QDir().mkpath(shotsDir)) {
      std::fprintf(stderr, "window_bench: cannot make %s\n", qPrintable(shotsDir));
      return 2;
    }
    // What would differ from run to run is fixed: the draws, the date and time (the clock stands
    // still but for the timers due now) and the caret, which stays on.
    lexo::RandomSource::instance().seed(36);
    lexo::ProgramClock::instance().drive();
  }
  QTemporaryDir temp(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lexo-window-bench-XXXXXX")
                                                             : QDir::tempPath() + QStringLiteral("/lexo-window-bench-XXXXXX"));
  workDir = temp.path();
  const std::string screens = QDir(temp.path()).filePath(QStringLiteral("screen.json")).toStdString();
  if (FILE* f = std::fopen(screens.c_str(), "w")) {
    std::fprintf(f, R"({"screens":[{"name":"bench","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":96,"logicalBpi":96,"dpr":1}]})",
                 ScreenWidth, ScreenHeight);
    std::fclose(f);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).c_str(), 1);
  BenchApp application(argc, argv);
  if (!shotsDir.isEmpty()) {
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    (new StillAnimations(&application))->install();
  }
  QApplication::setApplicationName(translaterSide ? QStringLiteral("Translater") : QStringLiteral("LexoStudent2012_GOLD"));
  if (!hubTwinFile.isEmpty()) return runHubRaw();
  if (!firstRawFile.isEmpty()) return runFirstRaw();
  const bool firstRoad = !firstLabel.isEmpty();
  const QString tree = QDir(temp.path()).filePath(QStringLiteral("tree"));
  benchTree = tree;
  // The hub's runs in processes of their own start on a copy of the tree as it was made: a
  // copy takes a fraction of a second, making one takes many.
  const auto copyTree = [](const QString& from, const QString& to) {
    return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from, to}) == 0;
  };
  if ((hubLayer || firstRoad) && !copyTree(hubTree, tree)) return 1;
  // The program starts in the tree: the generator puts the start folder back as it found it.
  QString error;
  if (!QDir().mkpath(tree) || chdir(tree.toLocal8Bit().constData()) != 0) return 1;
  if (!hubLayer && !firstRoad) {
    if (!lexo::demo::createDemoTree(tree, &error)) {
      std::fprintf(stderr, "window_bench: demo tree: %s\n", qPrintable(error));
      return 1;
    }
    hubTree = QDir(temp.path()).filePath(QStringLiteral("tree-as-made"));
    if (!copyTree(tree, hubTree)) hubTree.clear();
  }
  pointMailAtNothing(tree);
  if (!shotsDir.isEmpty()) dateTreeFiles(tree);
  if (translaterSide) {
    lexo::translater::setBuild(lexo::translater::Build::Full);
    lexo::translater::registerTranslaterProcedures();
    std::function<void()> drive = [&] {
      QWidget* frame = shown(QStringLiteral("Main"));
      if (!frame || !frame->windowHandle() || !frame->windowHandle()->isExposed()) {
        QTimer::singleShot(10, drive);
        return;
      }
      if (firstRoad) saveOnRoad(captureTwin(frame), frame);
      inTranslaterFrame(frame);
      if (firstRoad) {
        std::fprintf(stderr, "window_bench: %s is not on the road\n", qPrintable(firstLabel));
        leave(1);
      }
      for (const QString& p : order)
        if (!figures[p].failed && !figures[p].layer.empty()) measureFirst(p, true);
      for (const QString& p : order) print(p);
      std::fflush(stdout);
      leave(0);
    };
    QTimer::singleShot(0, drive);
    QTimer::singleShot(watchdogMs(), [] { leave(3); });
    return lexo::translater::runProgram();
  }
  lexo::student::registerProcedures();
  if (!hubLayer && !firstRoad) {
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    std::printf("%d runs per window, layer and raw interleaved, on %s with a %dx%d screen\n", runs,
                qPrintable(QGuiApplication::platformName()), screen.width(), screen.height());
  }

  // The logon: the demo learner's number and password, then "OK" to the hub.
  std::function<void()> logon = [&] {
    QWidget* w = shown(QStringLiteral("Pass_Logon"));
    if (!w || !w->windowHandle() || !w->windowHandle()->isExposed()) {
      QTimer::singleShot(10, logon);
      return;
    }
    for (const auto& [field, text] : {std::pair{"LOC:Pass_ID", "7"}, std::pair{"LOC:Password", "abc123"}}) {
      auto* edit = w->findChild<QLineEdit*>(QLatin1String(field));
      if (!edit) continue;
      w->activateWindow();
      QApplication::setActiveWindow(w);
      edit->setFocus();
      QTest::keyClicks(edit, QString::fromLatin1(text));
      QTest::keyClick(edit, Qt::Key_Tab);
    }
    if (!hubLayer) logonTwin = captureTwin(w);
    if (firstRoad) saveOnRoad(captureTwin(w), w);
    order.push_back(Hub);
    // The logon's OK returns to the frame, which starts the hub: the road goes on from there.
    QPointer<QAbstractButton> ok = w->findChild<QAbstractButton*>(QStringLiteral("OkButton"));
    if (ok) logonClickAt = ok->mapTo(w, ok->rect().center());
    // What was typed is drawn before the click, as it is when a learner clicks a moment later.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // The logon's loop ends with this click: what waits for the hub outlives this function.
    static double t0 = 0, loopAt = -1;
    measuring = Hub;
    dumpInstructions = hubLayer && dumpRequested;
    static std::function<void(bool)> hubSettled = [](bool settled) {
      QWidget* hub = shown(Hub);
      const double layer = app()->settledAt() - t0, paint = app()->paintedAt() - t0;
      app()->stop();
      if (!settled || !hub) {
        std::fprintf(stderr, "window_bench: the hub did not settle\n");
        leave(1);
      }
      if (hubLayer) {
        std::printf("hub-layer %.3f %.3f %.3f\n", layer, loopAt - t0, paint);
        std::fflush(stdout);
        leave(0);
      }
      if (!firstLabel.isEmpty()) {
        saveOnRoad(frameWithHub(shown(QStringLiteral("Main")), hub), shown(QStringLiteral("Main")));
        inHub(hub);
        std::fprintf(stderr, "window_bench: %s is not on the road\n", qPrintable(firstLabel));
        leave(1);
      }
      Figures& f = figures[Hub];
      f.layer.push_back(layer);
      f.paint.push_back(paint);
      f.loop.push_back(loopAt - t0);
      twins[Hub] = frameWithHub(shown(QStringLiteral("Main")), hub);
      f.controls = twins[Hub].count;
      measureHubCold(f, workDir);
      if (only != Hub) inHub(hub);
      for (const QString& p : order)
        if (p != Hub && !figures[p].failed && !figures[p].layer.empty()) measureFirst(p, false);
      for (const QString& p : order) print(p);
      std::fflush(stdout);
      // Its temporary folder goes too: the exit below skips its destructor.
      if (only == Hub) {
        leave(0);
      }
      // The translator's tool in a process of its own: the two programs do not share one.
      QStringList arguments{QStringLiteral("--translater"), QStringLiteral("--runs"), QString::number(runs)};
      if (!only.isEmpty()) arguments << QStringLiteral("--only") << only;
      if (instructions) arguments << QStringLiteral("--instructions");
      QProcess translater;
      translater.setProcessChannelMode(QProcess::ForwardedChannels);
      translater.start(QCoreApplication::applicationFilePath(), arguments);
      const bool ended = translater.waitForFinished(-1);
      leave(ended && translater.exitCode() == 0 ? 0 : 1);
    };
    app()->watch(Hub, nullptr, hubSettled);
    t0 = nowMs();
    QTimer::singleShot(0, [] { loopAt = nowMs(); });
    QTest::mouseClick(ok, Qt::LeftButton);
  };
  QTimer::singleShot(0, logon);
  QTimer::singleShot(watchdogMs(), [] {
    std::fprintf(stderr, "window_bench: gave up after %d minutes\n", watchdogMs() / 60000);
    leave(3);
  });
  return lexo::common::runProgram(lexo::student::program());
}
