// The raw twin of a window: its controls as captured (Control, Twin), built again by plain Qt code
// as children of a plain window, shown and timed until settled; the plain reads of what the
// window read (table rows with plain SQLite calls, pictures decoded), recorded on the layer side
// and run again on the raw side; and the twins saved to a file and read back for a process of its
// own.  What must stay true: a twin shows what the window showed, and costs what plain code
// would, nothing of the program's layer.
#pragma once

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
#include <vector>

namespace windowbench {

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

inline QString recordReadsFile;  // --record-reads FILE: the layer side's run that notes what it read
inline QString readsFile;        // --reads FILE: the raw side reads that again
inline bool recordingReads = false;
inline std::map<sqlite3*, bool> openedWhileRecording;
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
inline std::vector<QueryRun> readsRecorded;
inline std::map<sqlite3_stmt*, size_t> runOf;  // the run a query is in now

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
inline PictureWatch pictureWatch;
inline QString benchTree;  // the tree the program runs on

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

void buildChildren(const std::vector<Control>& children, QWidget* parent);
// --record-reads: every query that read rows is noted from now on.
void traceReads();
bool saveReads();
bool loadReads(const QString& file, PlainReads& reads);
void clickTwin(QWidget* twin, QPoint at);
double runRaw(const Twin& twin, double* firstPaint = nullptr, std::vector<std::unique_ptr<QWidget>>* keepOpen = nullptr,
              PlainReader* reader = nullptr, double* readMs = nullptr, const std::function<void()>& opening = {});
void putTwin(QDataStream& out, const Twin& t);
void getTwin(QDataStream& in, Twin& t);

}  // namespace windowbench
