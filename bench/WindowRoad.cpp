#include "WindowRoad.h"

#include "WindowCapture.h"

namespace windowbench {


// --first: each twin of the road goes to firstTwins as it is captured, and is let go at once.
// Kept in this process until the end, the copies would lie between the memory of the windows
// closed on the road and keep it in pieces, so that a larger window opened later took its
// surface from memory never used before (about 400 page faults more for the story preview)
// where the learner's program reuses what the closed windows gave back.
// The window each twin was captured from is followed too: the windows still open when the
// measured window is clicked (the frame, the menu it was called from) are kept open on the raw
// side as well, so that both sides' window takes its surface and pictures from memory the open
// windows do not hold.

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

[[noreturn]] void leave(int code) {
  if (!workDir.isEmpty()) QDir(workDir).removeRecursively();
  std::_Exit(code);
}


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


}  // namespace windowbench
