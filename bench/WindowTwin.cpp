#include "WindowTwin.h"

#include "WindowCapture.h"
#include "WindowFigures.h"
#include "WindowRoad.h"

namespace windowbench {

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
double runRaw(const Twin& twin, double* firstPaint, std::vector<std::unique_ptr<QWidget>>* keepOpen, PlainReader* reader,
              double* readMs, const std::function<void()>& opening) {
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


}  // namespace windowbench
