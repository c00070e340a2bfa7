#include "Leftovers.h"

#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/StaleTakes.h"
#include "platform/tables/Crypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace lexo::common {

namespace crypto = tables::crypto;

namespace {
bool registerReads(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = f.readAll();
  if (data.isEmpty()) return true;  // an empty register, as the table layer reads it
  return crypto::open(data, dictionary::RegistrationNeuTable().ownerPassword).has_value();
}

// The files of the folder that match name (and not spared) and are older than the run.
QFileInfoList leftoversIn(const QString& folder, const QRegularExpression& name, const QDateTime& olderThan,
                          const QRegularExpression& spared = QRegularExpression()) {
  QFileInfoList found;
  if (folder.isEmpty()) return found;
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& f : entries) {
    if (!name.match(f.fileName()).hasMatch() || f.lastModified() >= olderThan) continue;
    if (!spared.pattern().isEmpty() && spared.match(f.fileName()).hasMatch()) continue;
    found << f;
  }
  return found;
}

QStringList removeAll(const QFileInfoList& files) {
  QStringList removed;
  for (const QFileInfo& f : files)
    if (QFile::remove(f.absoluteFilePath())) removed << f.absoluteFilePath();
  return removed;
}
}  // namespace

QDateTime programStartTime() {
  static const QDateTime start = QDateTime::currentDateTime();
  return start;
}

QStringList removeLeftovers(const QString& registerFile, const QString& learnerFolder, const QDateTime& olderThan) {
  QStringList removed;
  if (!registerFile.isEmpty() && QFileInfo(registerFile).isFile()) {
    const QFileInfo reg(registerFile);
    const QRegularExpression copy(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(reg.fileName())));
    // A name of lower-case letters only ("UStu.dat.backup") is more likely a person's copy
    // than a random one; it stays.
    static const QRegularExpression word(QStringLiteral("\\.[a-z]{6}$"));
    // Reading the sealed register costs a key derivation: only done when there is a copy to remove.
    const QFileInfoList copies = leftoversIn(reg.absolutePath(), copy, olderThan, word);
    if (!copies.isEmpty() && registerReads(registerFile)) removed += removeAll(copies);
  }
  if (learnerFolder.isEmpty()) return removed;
  // Takes are made in the learner folder and in each learner's own folder in it (LearnerTakes.h).
  removed += sound::removeStaleTakes(learnerFolder, olderThan);
  const QFileInfoList learners = QDir(learnerFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  for (const QFileInfo& own : learners) removed += sound::removeStaleTakes(own.absoluteFilePath(), olderThan);
  return removed;
}

void removeLeftoversAtStart() {
  using dictionary::GLO;
  const paths::Resolved reg = paths::resolve(GLO.F_RegistrationNeu.clipped());
  // The learner folder is the one the don't-know list lies in.
  const paths::Resolved learner = paths::resolve(GLO.F_Lexo_StuDontKnow.clipped());
  removeLeftovers(reg.ok() ? reg.localPath : QString(), learner.ok() ? QFileInfo(learner.localPath).absolutePath() : QString(),
                  programStartTime());
}

}  // namespace lexo::common
