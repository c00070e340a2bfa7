#include "DemoTrees.h"

#include "tools/demo/DemoTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <link.h>
#include <sys/file.h>
#include <unistd.h>

namespace lexo::test {

namespace {

constexpr const char* WriteOption = "--write-demo-tree";

const char* kindName(DemoTreeKind kind) { return kind == DemoTreeKind::Spoken ? "spoken" : "quiet"; }

demo::CourseOptions optionsOf(DemoTreeKind kind) {
  demo::CourseOptions options;
  options.sounds = kind == DemoTreeKind::Spoken;
  // Speech is the slow part: one lesson spoken is what the sound tests play.
  if (options.sounds) options.soundsOfLessonOnly = SpokenDemoLesson;
  return options;
}

// The GNU build id of the test program: the same bytes linked give the same id, any change to
// the generator (linked into the test program) gives another.
QString buildId() {
  QByteArray id;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) -> int {
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_NOTE) continue;
          const char* at = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
          const char* end = at + header.p_memsz;
          // Notes are padded to their segment's alignment (4, or 8 for the property notes).
          const size_t pad = header.p_align == 8 ? 7 : 3;
          auto padded = [pad](size_t n) { return (n + pad) & ~pad; };
          while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            const char* desc = name + padded(note->n_namesz);
            if (desc + note->n_descsz > end) break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
              *static_cast<QByteArray*>(out) = QByteArray(desc, int(note->n_descsz)).toHex();
              return 1;
            }
            at = desc + padded(note->n_descsz);
          }
        }
        return 1;  // the first object is the program itself: the libraries do not matter
      },
      &id);
  if (!id.isEmpty()) return QString::fromLatin1(id);
  // Linked without a build id: the program file's size and time stand in for it.
  const QFileInfo program(QCoreApplication::applicationFilePath());
  return QStringLiteral("%1-%2").arg(program.size()).arg(program.lastModified().toMSecsSinceEpoch());
}

QString cacheFolder() { return QStringLiteral(LEXO_TEST_TREES_DIR); }

// Holds an exclusive lock on a file while it lives; the system drops it if the process dies.
class FileLock {
 public:
  explicit FileLock(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    int r;
    do r = ::flock(fd_, LOCK_EX);
    while (r != 0 && errno == EINTR);
    locked_ = r == 0;
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool locked() const { return locked_; }

 private:
  int fd_ = -1;
  bool locked_ = false;
};

// Writes the tree into dir through a child run of the test program.
::testing::AssertionResult writeTree(DemoTreeKind kind, const QString& dir) {
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("%1=%2").arg(QLatin1String(WriteOption), QLatin1String(kindName(kind))), dir});
  // Under the sanitizers the speech takes a while; ctest's own limit for a test is 300 s.
  if (!child.waitForFinished(240000)) {
    child.kill();
    child.waitForFinished();
    return ::testing::AssertionFailure() << "writing the " << kindName(kind) << " demo tree did not finish";
  }
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    return ::testing::AssertionFailure() << "writing the " << kindName(kind) << " demo tree failed: "
                                         << child.readAll().toStdString();
  return ::testing::AssertionSuccess();
}

// The cached tree of that kind for this build, written when it is not there yet.
::testing::AssertionResult cachedTree(DemoTreeKind kind, QString* folder) {
  const QString cache = cacheFolder();
  if (!QDir().mkpath(cache)) return ::testing::AssertionFailure() << "cannot create " << cache.toStdString();
  const QString prefix = QLatin1String(kindName(kind)) + QLatin1Char('-');
  *folder = cache + QLatin1Char('/') + prefix + buildId();
  if (QFileInfo(*folder).isDir()) return ::testing::AssertionSuccess();

  FileLock lock(cache + QLatin1Char('/') + QLatin1String(kindName(kind)) + QStringLiteral(".lock"));
  if (!lock.locked()) return ::testing::AssertionFailure() << "cannot lock the demo tree cache " << cache.toStdString();
  // Another process may have written it while this one waited.
  if (QFileInfo(*folder).isDir()) return ::testing::AssertionSuccess();
  // Trees of earlier builds are of no use any more.
  for (const QString& old : QDir(cache).entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot))
    QDir(cache + QLatin1Char('/') + old).removeRecursively();
  const QString part = *folder + QStringLiteral(".part");
  if (auto written = writeTree(kind, part); !written) return written;
  if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(*folder).constData()) != 0)
    return ::testing::AssertionFailure() << "cannot move the demo tree into " << folder->toStdString() << ": "
                                         << std::strerror(errno);
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult copyDemoTree(const QString& dir, DemoTreeKind kind) {
  QString cached;
  if (auto ready = cachedTree(kind, &cached); !ready) return ready;
  std::error_code error;
  std::filesystem::create_directories(QFile::encodeName(dir).constData(), error);
  if (!error)
    std::filesystem::copy(QFile::encodeName(cached).constData(), QFile::encodeName(dir).constData(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
  if (error)
    return ::testing::AssertionFailure() << "cannot copy the demo tree into " << dir.toStdString() << ": "
                                         << error.message();
  return ::testing::AssertionSuccess();
}

int writeDemoTreeIfAsked() {
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 2 || !args[1].startsWith(QLatin1String(WriteOption) + QLatin1Char('='))) return -1;
  const QString kind = args[1].section(QLatin1Char('='), 1);
  if (args.size() != 3 || (kind != QLatin1String("quiet") && kind != QLatin1String("spoken"))) {
    std::fprintf(stderr, "usage: %s=quiet|spoken DIR\n", WriteOption);
    return 64;
  }
  QDir(args[2]).removeRecursively();  // a part left by a run that was stopped
  QString error;
  if (!demo::createDemoTree(args[2], optionsOf(kind == QLatin1String("spoken") ? DemoTreeKind::Spoken : DemoTreeKind::Quiet),
                            &error)) {
    std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    return 1;
  }
  return 0;
}

}  // namespace lexo::test
