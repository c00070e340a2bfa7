#include "DataPaths.h"

#include "FileState.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>

namespace lexo::paths {

namespace {
QMutex& lock() {
  static QMutex m;
  return m;
}
QHash<QChar, QString>& overrides() {
  static QHash<QChar, QString> h;
  return h;
}
QString& startFolderValue() {
  static QString s;
  return s;
}

// A folder's entries by their case-folded names, as listed at one state of the folder.  Windows
// look up the same icons, pictures and sounds again and again, and most names reach here in
// another case than the file's, so listing the folder each time cost more than the window.
struct Listing {
  FileState state;
  QHash<QString, QString> byFolded;
};
QHash<QString, Listing>& listings() {
  static QHash<QString, Listing> h;
  return h;
}

// The entry of `folder` named `name` without regard to case; the exact spelling wins.
QString matchEntry(const QString& folder, const QString& name) {
  if (QFileInfo::exists(folder + QLatin1Char('/') + name)) return name;
  const std::optional<FileState> state = fileStateOf(folder);
  if (!state || !state->isFolder) return name;
  const QString folded = name.toCaseFolded();
  {
    QMutexLocker guard(&lock());
    const auto it = listings().constFind(folder);
    if (it != listings().constEnd() && it->state == *state) return it->byFolded.value(folded, name);
  }
  Listing listing;
  listing.state = *state;
  // In the folder's own order, so that of two names differing only in case the first is found.
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QString& e : entries) {
    const QString key = e.toCaseFolded();
    if (!listing.byFolded.contains(key)) listing.byFolded.insert(key, e);
  }
  const QString found = listing.byFolded.value(folded, name);
  // A listing made in the same tick as the folder's last change may miss an entry made later in
  // that tick: used once, not kept.
  QMutexLocker guard(&lock());
  if (state->settled())
    listings().insert(folder, std::move(listing));
  else
    listings().remove(folder);
  return found;
}
// A drive letter followed by an absolute Unix path ("C" & "/home/..."): what a name made of the
// data drive and a stored path becomes when the stored path is a Unix one.  Taken as a folder
// named after the letter, it would put the file somewhere nobody looks.
bool absoluteAfterDriveLetter(const QString& path) {
  return path.size() >= 2 && path.at(0).isLetter() && path.at(0).unicode() < 128 && path.at(1) == QLatin1Char('/');
}

// Where a link met on the way lands: its target's own path, or, for a target that is not there,
// what a file made through the link would be (the target's folder's own path and its name);
// empty when that cannot be told, as for a link to a link to nothing.
QString landingOf(const QString& link) {
  const QFileInfo info(link);
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  const QFileInfo target(info.symLinkTarget());
  if (target.isSymLink()) return {};
  const QString folder = QFileInfo(target.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + target.fileName();
}
bool isInside(const QString& path, const QString& folder) {
  return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}
}  // namespace

QString startFolder() {
  QMutexLocker guard(&lock());
  if (startFolderValue().isEmpty()) startFolderValue() = QDir::currentPath();
  return startFolderValue();
}

void setStartFolder(const QString& folder) {
  QMutexLocker guard(&lock());
  startFolderValue() = folder;
}

QString driveFolder(QChar letter) {
  const QChar upper = letter.toUpper();
  {
    QMutexLocker guard(&lock());
    const auto it = overrides().constFind(upper);
    if (it != overrides().constEnd()) return *it;
  }
  const QByteArray env = qgetenv(QStringLiteral("LEXO_DRIVE_%1").arg(upper).toLatin1().constData());
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return startFolder();
}

void setDriveFolder(QChar letter, const QString& folder) {
  QMutexLocker guard(&lock());
  if (folder.isEmpty())
    overrides().remove(letter.toUpper());
  else
    overrides().insert(letter.toUpper(), folder);
}

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QLatin1Char(':')) && !name.contains(QChar(0));
}

Resolved resolve(const QString& programPath) {
  QString rest = programPath.trimmed();
  if (rest.isEmpty()) return {{}, QStringLiteral("the file name is blank")};
  QString base;
  if (rest.size() >= 2 && rest.at(1) == QLatin1Char(':') && rest.at(0).isLetter() && rest.at(0).unicode() < 128) {
    base = driveFolder(rest.at(0));
    rest = rest.mid(2);
  } else if (rest.startsWith(QLatin1Char('/')) || absoluteAfterDriveLetter(rest)) {
    return {{}, QStringLiteral("%1 is an absolute path outside the data folders").arg(programPath)};
  } else {
    base = startFolder();
  }
  rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
  const QStringList parts = rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  QString path = base;
  QString ownBase;  // the drive folder's own path, once a link is met
  bool exists = true;
  for (const QString& part : parts) {
    if (part == QLatin1String("..") || part.contains(QLatin1Char(':')) || part.contains(QChar(0)))
      return {{}, QStringLiteral("%1 leaves the data folder").arg(programPath)};
    if (part == QLatin1String(".")) continue;
    const QString entry = exists ? matchEntry(path, part) : part;
    path += QLatin1Char('/') + entry;
    if (!exists) continue;
    // On a tree every learner may write, anyone can put a link in place of a file or folder:
    // followed out of the drive's folder, it would have the program write or create files
    // elsewhere with the learner's rights.  A link that stays inside leads where the name
    // itself could.
    struct stat entryState {};
    if (::lstat(QFile::encodeName(path).constData(), &entryState) != 0) {
      exists = false;
      continue;
    }
    if (!S_ISLNK(entryState.st_mode)) continue;
    if (ownBase.isEmpty()) ownBase = QFileInfo(base).canonicalFilePath();
    const QString landing = landingOf(path);
    if (ownBase.isEmpty() || landing.isEmpty() || !isInside(landing, ownBase)) {
      const QString target = QFileInfo(path).symLinkTarget();
      return {{}, QStringLiteral("%1 leaves the data folder: %2 is a link to %3").arg(programPath, path, target)};
    }
    exists = QFileInfo::exists(path);
  }
  return {path, {}};
}

QString shownName(const QString& name) {
  const QString trimmed = name.trimmed();
  const bool driveLetter = trimmed.size() >= 2 && trimmed.at(1) == QLatin1Char(':') && trimmed.at(0).isLetter();
  if (!driveLetter && !trimmed.contains(QLatin1Char('\\'))) return name;
  const Resolved resolved = resolve(trimmed);
  return resolved.ok() ? QDir::toNativeSeparators(resolved.localPath) : name;
}

}  // namespace lexo::paths
