#include "LearnerTakes.h"

#include "MediaNames.h"

#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include <QFileInfo>

namespace lexo::common {

using dictionary::GLO;

namespace {
constexpr const char* LearnerFolder = "\\MyLexo\\";

bool onDisk(const QString& programPath) {
  const paths::Resolved r = paths::resolve(programPath);
  return r.ok() && QFileInfo(r.localPath).isFile();
}
}  // namespace

QString ownTakeFileOf(const QString& programPath, const QString& dataRoot, const QString& userId) {
  // The user ID is typed at the logon: made safe like any other part of a file name.
  const QString learner = mediaNamePart(userId);
  const QString folder = dataRoot + QLatin1String(LearnerFolder);
  if (learner.isEmpty() || !programPath.startsWith(folder, Qt::CaseInsensitive)) return programPath;
  const QString name = programPath.mid(folder.size());
  // Only a file right in the learner folder is a take without a learner; one further down (a
  // learner's own folder already) stays where it is.
  if (name.isEmpty() || name.contains(QLatin1Char('\\'))) return programPath;
  return folder + learner + QLatin1Char('\\') + name;
}

QString ownTakeFile(const QString& programPath) {
  return ownTakeFileOf(programPath, dictionary::dataRoot(), GLO.UserID.str());
}

QString takeToPlay(const QString& programPath) {
  const QString own = ownTakeFile(programPath);
  if (own == programPath || onDisk(own)) return own;
  return onDisk(programPath) ? programPath : own;
}

bool takeExists(const QString& programPath) { return onDisk(takeToPlay(programPath)); }

}  // namespace lexo::common
