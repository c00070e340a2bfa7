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
//
// Its parts: WindowCapture (the real window watched until settled, its image, its controls
// captured), WindowTwin (the twin built by plain Qt code, and the plain reads), WindowRoad (the
// roads clicked to every window, the first openings and the hub's cold runs in processes of their
// own), WindowFigures (the clock, the goals, each window's figures and the lines printed); this
// file reads the options, sets up the platform and the tree, and starts the roads.
#include "WindowCapture.h"
#include "WindowFigures.h"
#include "WindowRoad.h"
#include "WindowTwin.h"

using namespace windowbench;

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
