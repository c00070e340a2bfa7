// The report engine against a bare program: a word list of 2,000 words written to a PDF file and
// to a text file, and the peak memory of the PDF run for a short and a long list.
//
// What must stay true: both sides do the same work in a fresh process each, under the same
// conditions, alternately run by run (the PDF pair's runs first, then the text pair's, the side
// that runs first in a pair alternating): read the lesson's name and subheading from the header file
// and the words of the word file in number order, then put the same strings at the same places
// on 52 pages (header, 39 lines a page, footer) with Qt's PDF writer, or write the same lines to a
// UTF-8 text file (80 pages of 25 words on the text's grid of 6 rows an inch; the files are equal
// byte for byte).  The bare side reads the files with hand-written SQLite and draws with QPainter
// or writes with QTextStream directly; the layer side is the real word-list report with its
// bands, its pages and its document information.  A run is timed inside the child from just
// before the work to its end; its peak memory is the child's ru_maxrss from wait4.  The program's
// set-up is not timed on either side: the application, and on the layer side the context a print
// runs in (the window's, whose button the user presses); the report procedure itself, opening its
// tables, fetching the header, the pass and the file are.
//
//   report_bench [RUNS]      (default 5)
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/report/ReportOutputs.h"
#include "vocabulary/Print_Vocabulary_List_Three.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace lexo;
using namespace lexo::dictionary;

namespace {

constexpr double TimeGoal = 1.5;

QString wordFile(int words) { return QStringLiteral("C:\\ZVQ_Main\\LexoMain\\PHRA%1.tps").arg(words); }

void setGlobals(int words) {
  GLO.F_Lexo_SubTheme = "C:\\ZVQ_Main\\LexoMain\\LexoHead.tps";
  GLO.F_LEXOUNLIMITED = wordFile(words);
  GLO.Lan1 = "Deutsch";
  GLO.Lan2 = "English";
  GLO.Lan3 = "Français";
  GLO.LanguageHome = "2";
  GLO.LanguageLearn = "1";
  GLO.LanguageThird = "3";
  GLO.Programmer = "Demo Language School";
  GLO.HeadNumber = 7;
  GLO.StoryNumber = 7;
}

bool makeTree(const QString& root, const std::vector<int>& sizes) {
  QDir(root).mkpath(QStringLiteral("ZVQ_Main/LexoMain"));
  Context ctx;
  auto& d = dict(ctx);
  setGlobals(sizes.front());
  d.Relate.Lexo_SubTheme.Open();
  d.Access.Lexo_SubTheme.primeRecord();
  d.VOH.NUMBER = 7;
  d.VOH.COMBINAME = "At the Market";
  d.VOH.COMBISUBHEADER = "Buying fruit";
  bool ok = d.Access.Lexo_SubTheme.insertDirect() == tables::Status::Ok;
  d.Relate.Lexo_SubTheme.Close();
  for (int size : sizes) {
    GLO.F_LEXOUNLIMITED = wordFile(size);
    d.Relate.Lexo_Unlimited.Open();
    ok = ok && d.Access.Lexo_Unlimited.beginTransaction();
    for (int n = 1; ok && n <= size; ++n) {
      d.Access.Lexo_Unlimited.primeRecord();
      d.VOU.VOCABNO = n;
      d.VOU.HeaderNO = 7;
      d.VOU.SENTENCE1 = QStringLiteral("Hund Nummer %1").arg(n);
      d.VOU.SENTENCE2 = QStringLiteral("dog number %1").arg(n);
      d.VOU.SENTENCE3 = QStringLiteral("chien numéro %1").arg(n);
      ok = d.Access.Lexo_Unlimited.insertDirect() == tables::Status::Ok;
    }
    ok = ok && d.Access.Lexo_Unlimited.commit();
    d.Relate.Lexo_Unlimited.Close();
  }
  return ok;
}

// ---- the layer side ----

class BenchList : public vocabulary::Print_Vocabulary_List_Three {
 public:
  BenchList(Context& c, report::Target target, const QString& path) : Print_Vocabulary_List_Three(c) {
    fixTarget(target, path);
  }
  bool go() {
    openTables();
    fetchHeaderRecords();
    return runPassNow();
  }
};

// A real print runs in the context of the window whose button was pressed, so the context exists
// before the timer starts (as the bare side's program set-up does); everything the press does --
// the report procedure, opening its tables, the header fetch, the pass, the file -- is timed.
__attribute__((noinline)) bool layerRun(Context& ctx, bool pdf, const QString& out) {
  BenchList list(ctx, pdf ? report::Target::Pdf : report::Target::Text, out);
  return list.go();
}

// Only the table layer's part of a layer run: the words read in number order, the number and the
// three words of each (the bare reading's columns), every word taken as text.
__attribute__((noinline)) bool layerRead(Context& ctx) {
  auto& d = dict(ctx);
  d.Relate.Lexo_Unlimited.Open();
  d.Access.Lexo_Unlimited.setReadColumns(
      {d.VOU.VOCABNO.slot(), d.VOU.SENTENCE1.slot(), d.VOU.SENTENCE2.slot(), d.VOU.SENTENCE3.slot()});
  d.Access.Lexo_Unlimited.setOrder(&d.VOU.NO);
  qint64 sum = 0;
  while (d.Access.Lexo_Unlimited.next() == tables::Status::Ok)
    sum += d.VOU.VOCABNO.toInt() > 0 ? d.VOU.SENTENCE1.str().size() + d.VOU.SENTENCE2.str().size() + d.VOU.SENTENCE3.str().size() : 0;
  d.Relate.Lexo_Unlimited.Close();
  return sum > 0;
}

// ---- the bare side ----

struct Word {
  int number;
  QString home, learn, third;
};

// The lesson's name and subheading from the header file, as the page header shows them.
bool readHeader(const QString& file, int number, QString& name, QString& subheader) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* stmt = nullptr;
  const char* sql = "SELECT COMBINAME, COMBISUBHEADER FROM records WHERE NUMBER = ? LIMIT 1";
  bool found = false;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
    sqlite3_bind_int(stmt, 1, number);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      subheader = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
      found = true;
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return found;
}

// Reads the words in number order, one step at a time as a report would.
template <typename Each>
bool readWords(const QString& file, Each each) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* stmt = nullptr;
  const char* sql = "SELECT VOCABNO, SENTENCE2, SENTENCE1, SENTENCE3 FROM records ORDER BY VOCABNO";
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))); };
  while (sqlite3_step(stmt) == SQLITE_ROW) each(Word{sqlite3_column_int(stmt, 0), text(1), text(2), text(3)});
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return true;
}

// Each font made once, as a careful programmer would.
const QFont& font(double points, bool bold = false, bool italic = false) {
  static std::map<std::tuple<double, bool, bool>, QFont> fonts;
  auto [it, added] = fonts.try_emplace({points, bold, italic});
  if (added) {
    it->second = QFont(QStringLiteral("Liberation Sans"));
    it->second.setPointSizeF(points);
    it->second.setBold(bold);
    it->second.setItalic(italic);
  }
  return it->second;
}

__attribute__((noinline)) bool rawPdf(const QString& headFile, const QString& file, const QString& out) {
  QString name, subheader;
  if (!readHeader(headFile, 7, name, subheader)) return false;
  QPdfWriter writer(out);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(QStringLiteral("Report"));
  writer.setCreator(QStringLiteral("Alexobasic"));
  QPainter p(&writer);
  const double k = writer.resolution() / 1000.0;
  const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  int page = 0, onPage = 39, count = 0;
  const QFont* last = nullptr;
  auto at = [&](double x, double y, const QFont& f, const QString& s) {
    if (&f != last) p.setFont(f);
    last = &f;
    p.drawText(QPointF(x * k, y * k), s);
  };
  auto footer = [&] {
    at(740, 10792 + 150, font(8, false, true), QStringLiteral("Demo Language School"));
    at(740 + 6281, 10792 + 150, font(8), QStringLiteral("Page %1").arg(page));
  };
  const bool ok = readWords(file, [&](const Word& w) {
    if (onPage == 39) {
      if (page > 0) {
        footer();
        writer.newPage();
      }
      ++page;
      onPage = 0;
      at(740 + 2800, 1000 + 250, font(14, true), QStringLiteral("Vocabulary List"));
      at(740 + 700, 1000 + 500, font(12, true), QStringLiteral("7"));
      at(740 + 2700, 1000 + 480, font(12, true), name);
      at(740 + 3000, 1000 + 700, font(12), subheader);
      at(740 + 5813, 1000 + 700, font(10), date);
      p.fillRect(QRectF(740 * k, 1938 * k, 7188 * k, 208 * k), QColor(0xC0, 0xC0, 0xC0));
      p.drawRect(QRectF(740 * k, 1938 * k, 7188 * k, 208 * k));
      at(761, 2120, font(10, true), QStringLiteral("NO"));
      at(1042, 2120, font(10, true), QStringLiteral("English"));
      at(3209, 2100, font(10, true), QStringLiteral("Deutsch"));
      at(5365, 2100, font(10, true), QStringLiteral("Français"));
    }
    const double y = 2135 + onPage * 219;
    at(760, y + 130, font(8, true), QString::number(w.number));
    at(1031, y + 130, font(8, true), w.home);
    at(3198, y + 130, font(8), w.learn);
    at(5375, y + 130, font(8), w.third);
    at(7521, y + 130, font(8), QString::number(++count));
    p.drawLine(QPointF(750 * k, (y + 208) * k), QPointF(7948 * k, (y + 208) * k));
    ++onPage;
  });
  footer();
  return ok && p.end();
}

__attribute__((noinline)) bool rawText(const QString& headFile, const QString& file, const QString& out) {
  QString name, subheader;
  if (!readHeader(headFile, 7, name, subheader)) return false;
  QFile f(out);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QTextStream s(&f);
  const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
  // The page as the text output lays it out at 12 columns and 6 rows an inch: a header of 8
  // rows, 25 words of two rows each, a footer row.
  int page = 0, onPage = 25, count = 0;
  const QString rule(86, QLatin1Char('-'));
  const QChar shade(u'\u2591');
  // A column's text stops one blank before the next column.
  auto cell = [](const QString& text, int width) { return text.left(width - 1).leftJustified(width); };
  auto footer = [&] { s << QStringLiteral("Demo Language School").leftJustified(75) << QStringLiteral("Page ") << page << '\n'; };
  const bool ok = readWords(file, [&](const Word& w) {
    if (onPage == 25) {
      if (page > 0) {
        footer();
        s << '\f';
      }
      ++page;
      onPage = 0;
      s << QString(34, QLatin1Char(' ')) << "Vocabulary List\n\n" << QString(9, QLatin1Char(' ')) << '7'
        << QString(22 + (40 - int(name.size())) / 2 - 10, QLatin1Char(' ')) << name << '\n'
        << QString(25 + (35 - int(subheader.size())) / 2, QLatin1Char(' ')) << subheader
        << QString(70 - 25 - (35 - int(subheader.size())) / 2 - int(subheader.size()), QLatin1Char(' ')) << date << "\n\n\n"
        << "NO" << QString(2, shade) << QStringLiteral("English").leftJustified(26, shade)
        << QStringLiteral("Deutsch").leftJustified(26, shade) << QStringLiteral("Fran\u00e7ais").leftJustified(31, shade) << '\n'
        << '\\' << QString(85, QLatin1Char('-')) << "/\n";
    }
    const QString counted = QString::number(++count);
    const int third = 86 - int(counted.size()) - 56;
    s << cell(QString::number(w.number), 3) << cell(w.home, 26) << cell(w.learn, 27) << cell(w.third, third) << counted
      << '\n' << rule << '\n';
    ++onPage;
  });
  footer();
  s.flush();
  return ok && f.error() == QFileDevice::NoError;
}

// ---- the runs ----

int child(int argc, char** argv) {
  if (argc < 6) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString mode = QString::fromLocal8Bit(argv[2]);
  const QString root = QString::fromLocal8Bit(argv[3]);
  const int words = QString::fromLocal8Bit(argv[4]).toInt();
  const QString out = QString::fromLocal8Bit(argv[5]);
  for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), root);
  paths::setStartFolder(root);
  installContextHooks();
  setGlobals(words);
  const QString file = root + QStringLiteral("/ZVQ_Main/LexoMain/PHRA%1.tps").arg(words);
  const QString head = root + QStringLiteral("/ZVQ_Main/LexoMain/LexoHead.tps");
  std::optional<Context> caller;  // the calling window's context, for the layer side only
  if (mode.startsWith(QLatin1String("layer"))) caller.emplace();
  QElapsedTimer clock;
  clock.start();
  bool ok = false;
  if (mode == QLatin1String("layer-pdf")) ok = layerRun(*caller, true, out);
  else if (mode == QLatin1String("layer-text")) ok = layerRun(*caller, false, out);
  else if (mode == QLatin1String("raw-pdf")) ok = rawPdf(head, file, out);
  else if (mode == QLatin1String("raw-text")) ok = rawText(head, file, out);
  else if (mode == QLatin1String("layer-read")) ok = layerRead(*caller);
  else if (mode == QLatin1String("raw-read")) {
    qint64 sum = 0;
    ok = readWords(file, [&](const Word& w) { sum += w.learn.size(); }) && sum > 0;
  }
  const double ms = double(clock.nsecsElapsed()) / 1e6;
  std::printf("%.3f\n", ms);
  return ok ? 0 : 1;
}

struct Sample {
  double ms = -1;
  long rssKiB = 0;
};

Sample runChild(const char* self, const char* mode, const QString& root, int words, const QString& out) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const QByteArray rootBytes = QFile::encodeName(root), outBytes = QFile::encodeName(out);
  const QByteArray wordsBytes = QByteArray::number(words);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    execl(self, self, "child", mode, rootBytes.constData(), wordsBytes.constData(), outBytes.constData(), nullptr);
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[64] = {};
  const ssize_t got = read(pipeFds[0], buffer, sizeof buffer - 1);
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Sample s;
  if (got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) s.ms = std::atof(buffer);
  s.rssKiB = usage.ru_maxrss;
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "child") return child(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  if (qEnvironmentVariableIsSet("REPORT_BENCH_KEEP")) dir.setAutoRemove(false);
  {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (char c = 'A'; c <= 'Z'; ++c) paths::setDriveFolder(QLatin1Char(c), dir.path());
    paths::setStartFolder(dir.path());
    installContextHooks();
    if (!makeTree(dir.path(), {2000, 500, 8000})) {
      std::fprintf(stderr, "report_bench: the word files could not be written\n");
      return 1;
    }
  }
  const char* self = "/proc/self/exe";
  char exe[4096] = {};
  if (readlink(self, exe, sizeof exe - 1) <= 0) return 1;
  const char* modes[] = {"layer-pdf", "raw-pdf", "layer-text", "raw-text"};
  std::vector<double> times[4];
  for (int w = 0; w < 1; ++w)  // a warm-up of each, so the file cache serves both alike
    for (const char* m : modes) runChild(exe, m, dir.path(), 2000, dir.path() + QStringLiteral("/warm"));
  // One pair at a time, so a text run never follows a heavy PDF run of the other side only; within
  // a pair the side that runs first alternates run by run.
  for (int pair = 0; pair < 2; ++pair)
    for (int r = 0; r < runs; ++r)
      for (int k = 0; k < 2; ++k) {
        const int m = 2 * pair + ((r + k) % 2);
        const Sample s = runChild(exe, modes[m], dir.path(), 2000, dir.path() + QStringLiteral("/out-%1").arg(m));
        if (s.ms < 0) {
          std::fprintf(stderr, "report_bench: run %s failed\n", modes[m]);
          return 1;
        }
        times[m].push_back(s.ms);
      }
  for (int m = 0; m < 4; ++m) std::printf("%-10s 2000 words: median %.1f ms over %d runs\n", modes[m], median(times[m]), runs);
  std::vector<double> reads, rawReads;
  for (int r = 0; r < runs; ++r)
    for (int k = 0; k < 2; ++k) {
      const bool layer = (r + k) % 2 == 0;
      const double ms = runChild(exe, layer ? "layer-read" : "raw-read", dir.path(), 2000, QString()).ms;
      (layer ? reads : rawReads).push_back(ms);
    }
  std::printf("of which reading the 2000 words (number and three words each) through the table layer: median %.1f ms (bare: %.1f ms)\n",
              median(reads), median(rawReads));
  const Sample small = runChild(exe, "layer-pdf", dir.path(), 500, dir.path() + QStringLiteral("/small.pdf"));
  const Sample big = runChild(exe, "layer-pdf", dir.path(), 8000, dir.path() + QStringLiteral("/big.pdf"));
  const Sample bigText = runChild(exe, "layer-text", dir.path(), 8000, dir.path() + QStringLiteral("/big.txt"));
  const Sample smallText = runChild(exe, "layer-text", dir.path(), 500, dir.path() + QStringLiteral("/small.txt"));
  std::printf("peak memory, PDF: 500 words (13 pages) %ld KiB, 8000 words (206 pages) %ld KiB\n", small.rssKiB, big.rssKiB);
  std::printf("peak memory, text: 500 words %ld KiB, 8000 words %ld KiB\n", smallText.rssKiB, bigText.rssKiB);
  if (qEnvironmentVariableIsSet("REPORT_BENCH_KEEP")) std::printf("files kept in %s\n", qPrintable(dir.path()));
  std::printf("pdf: layer/raw = %.2f (goal %.1f)\n", median(times[0]) / median(times[1]), TimeGoal);
  std::printf("text: layer/raw = %.2f (goal %.1f)\n", median(times[2]) / median(times[3]), TimeGoal);
  return 0;
}
