#include "WindowCapture.h"

namespace windowbench {

BenchApp* app() { return static_cast<BenchApp*>(qApp); }

QWidget* shown(const QString& name) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// --shots: the folder the windows' images go to (empty: none are taken).

bool spinUntil(const std::function<bool()>& done, int ms) {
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


}  // namespace windowbench
