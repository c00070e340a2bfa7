// Speed of "&Select" on the selection screen: the lessons of a book of 500 rebuilt from their
// headers through the table layer, against hand-written SQLite statements doing the same.
//
// What must stay true: both sides do the same work per lesson, in one write transaction on the
// same files: read every lesson record in file order, read the header of each lesson of the book
// by its number, build the texts in the learn and home languages, and write the lesson's columns
// back (with the shadow columns of its keys).  The raw side reads only the header columns it
// needs; the difference is what the layer adds.  One run each, as the learner presses "&Select"
// once; the ratio is printed (goal at most 2).
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "shell/SelectionScreen.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using namespace lexo;
using namespace lexo::dictionary;
using tables::Status;

constexpr int Lessons = 500;
constexpr int OtherBookLessons = 50;

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

Context& context() {
  static Context c;
  return c;
}

QString lessonsFile() { return folder().path() + QStringLiteral("/ZVQ_Main/LexoMain/BookLes.tps"); }
QString headersFile() { return folder().path() + QStringLiteral("/ZVQ_Main/LexoMain/LexoHead.tps"); }

// 500 headers with every title in every language and 550 lesson records, 500 of them book 1.
bool fillCourse() {
  QDir(folder().path()).mkpath(QStringLiteral("ZVQ_Main/LexoMain"));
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

bool fail(benchmark::State& state, const char* why) {
  state.SkipWithError(why);
  return false;
}

void layerSelect(benchmark::State& state) {
  for (auto _ : state) {
    const shell::LessonLoad load = shell::loadBookLessons(context(), [](int read, int, int) { benchmark::DoNotOptimize(read); });
    if (!load.ok || load.countLessons != Lessons) fail(state, "the lessons were not rebuilt");
  }
}

// The hand-written side.
class Raw {
 public:
  ~Raw() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    if (lessons_) sqlite3_close(lessons_);
    if (headers_) sqlite3_close(headers_);
  }
  bool open() {
    return sqlite3_open(lessonsFile().toUtf8().constData(), &lessons_) == SQLITE_OK &&
           sqlite3_open(headersFile().toUtf8().constData(), &headers_) == SQLITE_OK;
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

void rawSelect(benchmark::State& state) {
  const tables::TableDecl& lessonDecl = Lexo_BookLessonTable();
  const tables::TableDecl& headerDecl = Lexo_SubThemeTable();
  auto lessonColumn = [&](const QString& name) { return lessonDecl.columnOf(lessonDecl.slotOf(QStringLiteral("VOHC:") + name)); };
  auto headerColumn = [&](const QString& name) { return headerDecl.columnOf(headerDecl.slotOf(QStringLiteral("VOH:") + name)); };
  // Texts of learn language 4 (D) and home language 1 (A); the width cuts the joined text.
  struct Joined {
    const char* lesson;
    QString learn, home;
    int width;
  };
  const std::vector<Joined> joined = {
      {"LESSONHEADER", "HEADERSTUSHOW4", "HEADERSTUSHOW1", 80},
      {"LESSONSUBHEADER", "SUBHEADERSTUSHOW4", "SUBHEADERSTUSHOW1", 80},
      {"STORYTITLE", "STORYTITLED", "STORYTITLEA", 80},
      {"DIALOGUETITLE", "DIALOGUETITLED", "DIALOGUETITLEA", 80},
      {"STORYSUBTITLE", "STORYSUBTITLED", "STORYSUBTITLEA", 60},
      {"DIASUBTITLE", "DIASUBTITLED", "DIASUBTITLEA", 60},
      {"PICTURETITLE", "PICTURETITLED", "PICTURETITLEA", 80},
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
  for (auto _ : state) {
    state.PauseTiming();
    Raw raw;
    if (!raw.open()) {
      fail(state, "the files did not open");
      return;
    }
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
    std::vector<QString> written;
    for (const Joined& j : joined) written.push_back(lessonColumn(QLatin1String(j.lesson)));
    for (const auto& [lesson, header] : copied) written.push_back(lessonColumn(QLatin1String(lesson)));
    written.push_back(lessonColumn("COMPILEDBY"));
    std::vector<std::pair<QString, int>> shadowWrites;  // shadow column, index into written
    for (size_t i = 0; i < written.size(); ++i) {
      setColumns << quoted(written[i]) + QStringLiteral("=?");
      for (const char* p : {"f_", "c_"})
        if (shadows.count(QLatin1String(p) + written[i])) shadowWrites.push_back({QLatin1String(p) + written[i], int(i)});
    }
    for (const auto& [column, index] : shadowWrites) setColumns << quoted(column) + QStringLiteral("=?");
    sqlite3_stmt* scan = raw.prepare(raw.lessons_, QStringLiteral("SELECT rid,%1,%2 FROM records ORDER BY rid")
                                                       .arg(quoted(lessonColumn("BookNo")), quoted(lessonColumn("SUBTHEMENUMBER"))));
    sqlite3_stmt* header = raw.prepare(raw.headers_, QStringLiteral("SELECT %1 FROM records WHERE %2=? LIMIT 1")
                                                         .arg(headerColumns.join(QLatin1Char(',')), quoted(headerColumn("NUMBER"))));
    sqlite3_stmt* update = raw.prepare(raw.lessons_, QStringLiteral("UPDATE records SET %1 WHERE rid=?").arg(setColumns.join(QLatin1Char(','))));
    if (!scan || !header || !update) {
      fail(state, "a statement did not prepare");
      return;
    }
    state.ResumeTiming();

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
      if (sqlite3_step(update) != SQLITE_DONE) {
        fail(state, "an update failed");
        break;
      }
      sqlite3_reset(update);
      ++count;
    }
    sqlite3_reset(scan);
    sqlite3_exec(raw.lessons_, "COMMIT", nullptr, nullptr, nullptr);
    if (count != Lessons) fail(state, "the lessons were not rebuilt");
  }
}

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) failed = true;
      times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> times;
  bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!folder().isValid()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  paths::setStartFolder(folder().path());
  installContextHooks();
  resetGlobals();
  DctInit(context());
  GLO.F_Lexo_BookLesson = "C:\\ZVQ_Main\\LexoMain\\BookLes.tps";
  GLO.F_Lexo_SubTheme = "C:\\ZVQ_Main\\LexoMain\\LexoHead.tps";
  GLO.LanguageLearn = "4";
  GLO.LanguageHome = "1";
  GLO.BookNo = 1;
  if (!fillCourse()) {
    std::fprintf(stderr, "the course could not be written\n");
    return 1;
  }
  using Body = void (*)(benchmark::State&);
  for (auto [name, fn] : {std::pair<const char*, Body>{"select/layer", layerSelect}, std::pair<const char*, Body>{"select/raw", rawSelect}})
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double layer = reporter.times["select/layer"];
  const double raw = reporter.times["select/raw"];
  if (layer > 0 && raw > 0)
    std::printf("\n\"&Select\" of %d lessons, one run, layer/raw (goal at most 2.00): %.2f   (layer %.1f ms, raw %.1f ms)\n",
                Lessons, layer / raw, layer, raw);
  return reporter.failed ? 1 : 0;
}
