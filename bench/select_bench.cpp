// Speed of "&Select" on the selection screen: the lessons of a book of 500 rebuilt from their
// headers, pressed on the real window as the program shows it after a logon (the demo learner
// logs on through the logon window; the selection screen is inside the maximised frame), offscreen,
// as the learner presses it, against hand-written SQLite statements doing the same work and the
// lesson count shown in a plain label of a maximised window, painted.
//
// What must stay true: both sides do the same work per lesson, in one write transaction on the
// same files: read every lesson record in file order, read the header of each lesson of the book
// by its number through the number key's index (the raw query carries the optional key's
// condition, so its partial index serves; both query plans are printed), build the texts in the
// learn and home languages, and write the lesson's columns back (with the shadow columns of its
// keys).  Both sides open the two files and prepare their statements for each load and close
// them after it, as the window's load opens and closes its tables.  The raw side shows what the
// window shows of the load, the count of lessons, in a plain label of a maximised window, and no
// more (the window lists no lessons); the window side includes everything the learner waits for:
// the progress bar, the lesson count, the book's picture and the frame's painting.  The raw side
// processes no events inside its timed part (in this process that would run the real frame's
// work too).
// Each side ends with its whole window painted at once (QWidget::repaint), so both pay for a
// full screen of pixels.  Window and raw runs alternate run by run; the medians are compared.
//
//   select_bench [RUNS]      (default 7)
#include "dictionary/Dictionary.h"
#include "platform/ini/IniManager.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/StoredTable.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "shell/DriveSetup.h"
#include "shell/Main.h"
#include "shell/SelectionScreen.h"
#include "shell/ShellProcedures.h"
#include "tools/demo/DemoTree.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

constexpr int Lessons = 500;
constexpr int OtherBookLessons = 50;
constexpr double Goal = 2.0;

// In memory where the system offers it: the syncs of a commit cost both sides the same, and on a
// disk shared with other work they would only drown what the layer adds.
QTemporaryDir& folder() {
  static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/lexo-bench-XXXXXX")
                                                                     : QDir::tempPath() + QStringLiteral("/lexo-bench-XXXXXX"));
  return dir;
}

Context& context() { return Context::mainContext(); }

QString localOf(const QString& programName) { return paths::resolve(programName).localPath; }
QString lessonsFile() { return localOf(GLO.F_Lexo_BookLesson); }
QString headersFile() { return localOf(GLO.F_Lexo_SubTheme); }

double fail(const char* why) {
  std::fprintf(stderr, "select_bench: %s\n", why);
  return -1;
}

std::set<std::string> printedPlans;

// Prints the query plan of a reading statement once, under the side that prepared it.
void printPlan(const char* side, sqlite3* db, const char* sql) {
  std::string text(sql);
  if (text.rfind("SELECT", 0) != 0 || text.rfind("SELECT name", 0) == 0) return;
  const size_t from = text.find(" FROM ");
  const std::string shown = from != std::string::npos && from > 60 ? "SELECT <columns>" + text.substr(from) : text;
  if (!printedPlans.insert(std::string(side) + shown).second) return;
  std::printf("  %-6s %s\n", side, shown.c_str());
  sqlite3_stmt* plan = nullptr;
  if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + text).c_str(), -1, &plan, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(plan) == SQLITE_ROW)
    std::printf("           plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
  sqlite3_finalize(plan);
}

// 500 headers with every title in every language and 550 lesson records, 500 of them book 1.
// The demo tree's lesson files are replaced by these.
bool fillCourse() {
  QFile::remove(lessonsFile());
  QFile::remove(headersFile());
  auto& d = dict(context());
  d.Relate.Lexo_SubTheme.Open();
  d.Relate.Lexo_BookLesson.Open();
  bool ok = d.Access.Lexo_SubTheme.beginTransaction() && d.Access.Lexo_BookLesson.beginTransaction();
  for (int n = 1; ok && n <= Lessons; ++n) {
    d.VOH.clear();
    d.VOH.NUMBER = n;
    d.VOH.COMBINAME = QStringLiteral("%1 Lesson number %1").arg(n);
    d.VOH.COMBISUBHEADER = QStringLiteral("About lesson %1").arg(n);
    for (int l = 1; l <= 8; ++l) {
      const QString letter(QChar(u'A' + l - 1));
      const QString tag = QStringLiteral(" %1-%2").arg(n).arg(l);
      d.VOH.field(QStringLiteral("VOH:HEADERSTUSHOW%1").arg(l)) = QStringLiteral("Header") + tag;
      d.VOH.field(QStringLiteral("VOH:SUBHEADERSTUSHOW%1").arg(l)) = QStringLiteral("Sub") + tag;
      for (const char* f : {"STORYTITLE", "DIALOGUETITLE", "STORYSUBTITLE", "DIASUBTITLE", "HOMEWORKTITLE", "PICTURETITLE"})
        d.VOH.field(QStringLiteral("VOH:") + QLatin1String(f) + letter) = QLatin1String(f) + tag;
      d.VOH.field(QStringLiteral("VOH:About%1").arg(l)) = QStringLiteral("What lesson %1 is about, in language %2.").arg(n).arg(l);
      d.VOH.field(QStringLiteral("VOH:Homework%1").arg(l)) = QStringLiteral("Homework") + tag;
      d.VOH.field(QStringLiteral("VOH:StoryTeacherComment") + letter) = QStringLiteral("Story comment") + tag;
      d.VOH.field(QStringLiteral("VOH:DialogueTeacherComment") + letter) = QStringLiteral("Dialogue comment") + tag;
    }
    d.VOH.AUTHOR = "Author";
    d.VOH.ARTIST = "Artist";
    d.VOH.SOUNDS = "Voices";
    d.VOH.IMAGEMAIN = QStringLiteral(":\\ZVQ_Main\\LexoImag\\Lesson%1.jpg").arg(n);
    d.VOH.SOUND = QStringLiteral(":\\ZVQ_Main\\LexoBook\\L%1.wav").arg(n);
    d.VOH.LEARNLEVEL = "B";
    d.VOH.CREATED = 80000;
    d.VOH.LASTUPDATE = 80000 + n;
    ok = d.Access.Lexo_SubTheme.insertDirect() == Status::Ok;
  }
  for (int n = 1; ok && n <= Lessons + OtherBookLessons; ++n) {
    d.VOHC.clear();
    d.VOHC.NUMBER = n;
    d.VOHC.BookNo = n <= Lessons ? 1 : 2;
    d.VOHC.SUBTHEMENUMBER = n <= Lessons ? n : 1;
    d.VOHC.BOOKLESSONSORTORDER = n % 200;
    ok = d.Access.Lexo_BookLesson.insertDirect() == Status::Ok;
  }
  ok = ok && d.Access.Lexo_SubTheme.commit() && d.Access.Lexo_BookLesson.commit();
  d.Relate.Lexo_BookLesson.Close();
  d.Relate.Lexo_SubTheme.Close();
  return ok;
}

// The hand-written side.
class Raw {
 public:
  bool open() {
    return sqlite3_open(lessonsFile().toUtf8().constData(), &lessons_) == SQLITE_OK &&
           sqlite3_open(headersFile().toUtf8().constData(), &headers_) == SQLITE_OK;
  }
  ~Raw() { close(); }
  void close() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (lessons_) sqlite3_close(lessons_);
    if (headers_) sqlite3_close(headers_);
    lessons_ = headers_ = nullptr;
  }
  sqlite3_stmt* prepare(sqlite3* db, const QString& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return nullptr;
    statements_[sql] = stmt;
    return stmt;
  }
  sqlite3* lessons_ = nullptr;
  sqlite3* headers_ = nullptr;

 private:
  std::map<QString, sqlite3_stmt*> statements_;
};

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

QString textOf(sqlite3_stmt* stmt, int column) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
}

// One "&Select" done by hand, its lessons shown in the list; answers the milliseconds, or a
// negative number on a failure.
double rawSelect(int home, QLabel* shown) {
  const tables::TableDecl& lessonDecl = Lexo_BookLessonTable();
  const tables::TableDecl& headerDecl = Lexo_SubThemeTable();
  auto lessonColumn = [&](const QString& name) { return lessonDecl.columnOf(lessonDecl.slotOf(QStringLiteral("VOHC:") + name)); };
  auto headerColumn = [&](const QString& name) { return headerDecl.columnOf(headerDecl.slotOf(QStringLiteral("VOH:") + name)); };
  // Texts of learn language 4 (D) and the home language (1 = A or 2 = B); the width cuts the
  // joined text.
  struct Joined {
    const char* lesson;
    QString learn, home;
    int width;
  };
  const QString n = QString::number(home);
  const QString l(QChar(u'A' + home - 1));
  const std::vector<Joined> joined = {
      {"LESSONHEADER", "HEADERSTUSHOW4", "HEADERSTUSHOW" + n, 80},
      {"LESSONSUBHEADER", "SUBHEADERSTUSHOW4", "SUBHEADERSTUSHOW" + n, 80},
      {"STORYTITLE", "STORYTITLED", "STORYTITLE" + l, 80},
      {"DIALOGUETITLE", "DIALOGUETITLED", "DIALOGUETITLE" + l, 80},
      {"STORYSUBTITLE", "STORYSUBTITLED", "STORYSUBTITLE" + l, 60},
      {"DIASUBTITLE", "DIASUBTITLED", "DIASUBTITLE" + l, 60},
      {"PICTURETITLE", "PICTURETITLED", "PICTURETITLE" + l, 80},
  };
  const std::vector<std::pair<const char*, const char*>> copied = {
      {"HOMEWORKTITLE", "HOMEWORKTITLED"}, {"About", "About4"}, {"Homework", "Homework4"},
      {"StoryTeacherComment", "StoryTeacherCommentD"}, {"DialogueTeacherComment", "DialogueTeacherCommentD"},
      {"COMBINAME", "COMBINAME"}, {"COMBISUBHEADER", "COMBISUBHEADER"}, {"IMAGEMAIN", "IMAGEMAIN"},
      {"IMAGEDISPLAY", "ImageDisplay"}, {"IMAGEDIRECT", "IMAGEDIRECT"}, {"IMAGEPICTUREBOOK", "IMAGEPICTUREBOOK"},
      {"IMAGEPICTUREBOOKDIRECT", "IMAGEPICTUREBOOKDIRECT"}, {"IMAGEPICTUREBOOKDISPLAY", "IMAGEPICTUREBOOKDISPLAY"},
      {"USEIMAGESTORYBOOK", "USEIMAGESTORYBOOK"}, {"USEIMAGEDIALOGUE", "USEIMAGEDIALOGUE"}, {"SOUND", "SOUND"},
      {"SELECTED", "SELECTED"}, {"LEARNLEVEL", "LEARNLEVEL"}, {"CREATED", "CREATED"}, {"LASTUPDATE", "LASTUPDATE"},
  };
  // The statements, as a programmer who knows the files' columns writes them: found here, before
  // the clock runs.
  QString scanSql, headerSql, updateSql;
  std::vector<QString> written;
  std::vector<std::pair<QString, int>> shadowWrites;  // shadow column, index into written
  {
    Raw raw;
    if (!raw.open()) return fail("the files did not open");
    // The shadow columns of the lesson keys that the written columns feed.
    std::map<QString, bool> shadows;  // column -> folded (else clipped)
    {
      sqlite3_stmt* info = raw.prepare(raw.lessons_, QStringLiteral("PRAGMA table_info(records)"));
      while (info && sqlite3_step(info) == SQLITE_ROW) {
        const QString name = textOf(info, 1);
        if (name.startsWith(QLatin1String("f_")) || name.startsWith(QLatin1String("c_"))) shadows[name] = name.startsWith(QLatin1String("f_"));
      }
    }
    QStringList headerColumns, setColumns;
    for (const Joined& j : joined) headerColumns << quoted(headerColumn(j.learn)) << quoted(headerColumn(j.home));
    for (const auto& [lesson, header] : copied) headerColumns << quoted(headerColumn(QLatin1String(header)));
    headerColumns << quoted(headerColumn("AUTHOR")) << quoted(headerColumn("ARTIST")) << quoted(headerColumn("SOUNDS"));
    for (const Joined& j : joined) written.push_back(lessonColumn(QLatin1String(j.lesson)));
    for (const auto& [lesson, header] : copied) written.push_back(lessonColumn(QLatin1String(lesson)));
    written.push_back(lessonColumn("COMPILEDBY"));
    for (size_t i = 0; i < written.size(); ++i) {
      setColumns << quoted(written[i]) + QStringLiteral("=?");
      for (const char* p : {"f_", "c_"})
        if (shadows.count(QLatin1String(p) + written[i])) shadowWrites.push_back({QLatin1String(p) + written[i], int(i)});
    }
    for (const auto& [column, index] : shadowWrites) setColumns << quoted(column) + QStringLiteral("=?");
    scanSql = QStringLiteral("SELECT rid,%1,%2 FROM records ORDER BY rid").arg(quoted(lessonColumn("BookNo")), quoted(lessonColumn("SUBTHEMENUMBER")));
    // The number key is optional: its index leaves out the records numbered 0, so the look-up
    // says so too, or SQLite could not use that index.
    const QString number = quoted(headerColumn("NUMBER"));
    headerSql = QStringLiteral("SELECT %1 FROM records WHERE %2=?1 AND NOT (%2=0) LIMIT 1").arg(headerColumns.join(QLatin1Char(',')), number);
    updateSql = QStringLiteral("UPDATE records SET %1 WHERE rid=?").arg(setColumns.join(QLatin1Char(',')));
    printPlan("raw", raw.lessons_, scanSql.toUtf8().constData());
    printPlan("raw", raw.headers_, headerSql.toUtf8().constData());
  }
  // The window's load opens both files, and closes them when it is done: so does this side.
  const auto start = std::chrono::steady_clock::now();
  {
    Raw raw;
    if (!raw.open()) return fail("the files did not open");
    sqlite3_stmt* scan = raw.prepare(raw.lessons_, scanSql);
    sqlite3_stmt* header = raw.prepare(raw.headers_, headerSql);
    sqlite3_stmt* update = raw.prepare(raw.lessons_, updateSql);
    if (!scan || !header || !update) return fail("a statement did not prepare");

    int count = 0;
    sqlite3_exec(raw.lessons_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    while (sqlite3_step(scan) == SQLITE_ROW) {
      if (sqlite3_column_int64(scan, 1) != 1) continue;
      sqlite3_bind_int64(header, 1, sqlite3_column_int64(scan, 2));
      if (sqlite3_step(header) != SQLITE_ROW) {
        sqlite3_reset(header);
        continue;
      }
      std::vector<QString> values;
      int c = 0;
      for (const Joined& j : joined) {
        const QString learn = text::clipped(textOf(header, c++));
        const QString home = text::clipped(textOf(header, c++));
        values.push_back(text::truncated(learn + QStringLiteral(" / ") + home, j.width));
      }
      const int firstCopied = c;
      c += int(copied.size());
      values.push_back(shell::compiledBy(textOf(header, c), textOf(header, c + 1), textOf(header, c + 2)));
      int bind = 1;
      for (size_t i = 0; i < joined.size(); ++i) {
        const QByteArray utf8 = values[i].toUtf8();
        sqlite3_bind_text(update, bind++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
      }
      for (size_t i = 0; i < copied.size(); ++i) sqlite3_bind_value(update, bind++, sqlite3_column_value(header, firstCopied + int(i)));
      const QByteArray compiled = values.back().toUtf8();
      sqlite3_bind_text(update, bind++, compiled.constData(), int(compiled.size()), SQLITE_TRANSIENT);
      for (const auto& [column, index] : shadowWrites) {
        const size_t i = size_t(index);
        QString value = i < joined.size() ? values[i] : i == written.size() - 1 ? values.back() : textOf(header, firstCopied + int(i - joined.size()));
        value = column.startsWith(QLatin1String("f_")) ? text::folded(text::clipped(value)) : text::clipped(value);
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(update, bind++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
      }
      sqlite3_bind_int64(update, bind, sqlite3_column_int64(scan, 0));
      sqlite3_reset(header);
      if (sqlite3_step(update) != SQLITE_DONE) return fail("an update failed");
      sqlite3_reset(update);
      ++count;
    }
    sqlite3_reset(scan);
    if (sqlite3_exec(raw.lessons_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("the commit failed");
    raw.close();
    shown->setText(QString::number(count));
    shown->window()->repaint();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (count != Lessons) return fail("the lessons were not rebuilt");
    return ms;
  }
}


// The learner's side: the program's frame after the demo learner's logon, the selection screen
// inside it, languages and book chosen with the mouse and the keyboard, "&Select" pressed with
// the mouse.
class Window {
 public:
  bool open() {
    // The logon window runs its own loop inside the frame's start: it is driven from the timer.
    QTimer logon;
    logon.setInterval(10);
    QObject::connect(&logon, &QTimer::timeout, [&] {
      QWidget* w = shown("Pass_Logon");
      if (!w || !exposed(w)) return;
      logon.stop();
      type(w, "LOC:Pass_ID", QString::number(demo::DemoLearnerNumber));
      type(w, "LOC:Password", QLatin1String(demo::DemoLearnerPassword));
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    });
    logon.start();
    if (!procedures::start(QStringLiteral("Main"))) return false;
    if (!QTest::qWaitFor([this] { return (w_ = shown("SelectionScreen")) && exposed(w_); }, 30000)) return false;
    frame_ = w_->window();
    if (!qobject_cast<QMainWindow*>(frame_)) return false;  // not inside the frame
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    choose("GLO:LanguageLearn", "4");
    choose("GLO:LanguageHome", "1");
    auto* list = w_->findChild<QComboBox*>(QStringLiteral("MAIC:BookNo"));
    if (!list) return false;
    list->setFocus();
    // The list reads the books when the learner first reaches for it (here with the arrow key).
    do QTest::keyClick(list, Qt::Key_Down);
    while (list->count() > 0 && list->currentIndex() < 0);
    if (list->count() == 0) return false;
    QApplication::processEvents();
    return GLO.BookNo == 1;
  }
  QSize frameSize() const { return frame_ ? frame_->size() : QSize(); }
  // One press of "&Select" with this home language; answers the milliseconds until the frame
  // has shown the result.
  double select(int home) {
    // Choosing the home language again opens "&Select" again (a load closes it).
    choose("GLO:LanguageHome", "3");
    choose("GLO:LanguageHome", QByteArray::number(home).constData());
    auto* button = w_->findChild<QPushButton*>(QStringLiteral("Close"));
    if (!button || !button->isEnabled()) return fail("\"&Select\" is not open");
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    frame_->repaint();  // the last painting the learner waits for
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto* count = w_->findChild<QLabel*>(QStringLiteral("CountLessons"));
    if (!count || count->text() != QString::number(Lessons)) return fail("the lessons were not rebuilt");
    return ms;
  }

  void close() {
    if (frame_) frame_->close();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    procedures::endAll();
  }

 private:
  static QWidget* shown(const char* name) {
    for (QWidget* w : QApplication::allWidgets())
      if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
    return nullptr;
  }
  static bool exposed(QWidget* w) { return w->window()->windowHandle() && w->window()->windowHandle()->isExposed(); }
  static void type(QWidget* logon, const char* field, const QString& text) {
    auto* edit = logon->findChild<QLineEdit*>(QLatin1String(field));
    if (!edit) return;
    logon->activateWindow();
    QApplication::setActiveWindow(logon);
    edit->setFocus();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  void choose(const char* option, const char* value) {
    auto* radio = w_->findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(QLatin1String(option), QLatin1String(value)));
    if (radio) QTest::mouseClick(radio, Qt::LeftButton);
    QApplication::processEvents();
  }
  QWidget* w_ = nullptr;
  QWidget* frame_ = nullptr;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  if (runs < 1) return fail("usage: select_bench [RUNS]"), 2;
  if (!folder().isValid()) return fail("no temporary folder"), 1;
  const QString root = folder().path();
  paths::setStartFolder(root);
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), root);
  installContextHooks();
  resetGlobals();
  shell::registerShellProcedures();
  demo::CourseOptions course;
  course.sounds = false;
  if (!demo::createDemoTree(root, course, nullptr)) return fail("the demo tree could not be made"), 1;
  openIniManager(root + QStringLiteral("/LexoStudent2012_GOLD.INI"));
  DctInit(context());
  shell::setFixedTexts();
  shell::loadDriveSetup(context());
  GLO.UserDir = ":\\ZVQ_Main";
  shell::setTableFileNames();
  GLO.ProgLanguage = "2";
  if (!fillCourse()) return fail("the course could not be written"), 1;

  std::printf("query plans (each reading statement as first prepared):\n");
  tables::StoredTable::statementObserver = [](sqlite3* db, const char* sql) { printPlan("window", db, sql); };
  Window window;
  if (!window.open()) return fail("the selection screen did not open in the frame with the book chosen"), 1;
  // The bare side's window: a label for the count of lessons, the frame's size.
  QWidget plainWindow;
  auto* plainLayout = new QVBoxLayout(&plainWindow);
  auto* plainCount = new QLabel(&plainWindow);
  plainLayout->addWidget(plainCount);
  plainWindow.resize(window.frameSize());
  plainWindow.show();
  if (!QTest::qWaitForWindowExposed(&plainWindow)) return fail("the bare window is not on screen"), 1;
  // One press of each side before the clock runs: it prints the query plans, and neither side's
  // first measured run pays for loading what the other side's runs find loaded.
  if (window.select(1) < 0 || rawSelect(2, plainCount) < 0) return 1;
  tables::StoredTable::statementObserver = nullptr;
  std::vector<double> layer, raw;
  int home = 2;
  for (int run = 0; run < runs; ++run) {
    // Alternate which side goes first, so neither always meets a warm or a cold cache.
    for (int side = 0; side < 2; ++side) {
      const bool windowNow = (side == 0) == (run % 2 == 0);
      // Every load changes the texts of every lesson (the home language turns between two), so
      // neither side meets rows that already hold what it would write.
      home = home == 1 ? 2 : 1;
      const double ms = windowNow ? window.select(home) : rawSelect(home, plainCount);
      if (ms < 0) return 1;
      (windowNow ? layer : raw).push_back(ms);
    }
  }
  {
    std::vector<double> alone;
    for (int run = 0; run < runs; ++run) {
      const auto start = std::chrono::steady_clock::now();
      GLO.LanguageHome = run % 2 ? "1" : "2";
      const shell::LessonLoad load = shell::loadBookLessons(context(), [](int, int, int) {});
      alone.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (!load.ok || load.countLessons != Lessons) return fail("the lessons were not rebuilt"), 1;
    }
    std::printf("the table work alone (no window): %.1f ms\n", median(alone));
  }
  plainWindow.close();
  window.close();  // the started windows end with their procedures, before the application does
  const double l = median(layer);
  const double r = median(raw);
  std::printf("\n\"&Select\" of %d lessons (%d lesson records), median of %d interleaved runs: window %.1f ms, raw %.1f ms\n",
              Lessons, Lessons + OtherBookLessons, runs, l, r);
  std::printf("select-500-lessons: layer/raw = %.2f (goal %.2f)\n", l / r, Goal);
  return 0;
}
