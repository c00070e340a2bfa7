#include "Crypto.h"

#include "SealFormat.h"
#include "platform/process/ProgramModule.h"

namespace lexo::tables::crypto {

namespace {

using SealEntry = bool (*)(const QByteArray&, const QString&, QByteArray*);
using OpenEntry = bool (*)(const QByteArray&, const QString&, QByteArray*, bool*);

// The module is looked up once; a module that could not be loaded stays unloaded for the run,
// with its reason kept for every message.
struct Module {
  SealEntry seal = nullptr;
  OpenEntry open = nullptr;
  QString why;
};

const Module& module() {
  static const Module m = [] {
    Module found;
    found.seal = reinterpret_cast<SealEntry>(resolveProgramModule(QStringLiteral("lexo_crypto"), "lexoSeal", &found.why));
    if (found.seal)
      found.open =
          reinterpret_cast<OpenEntry>(resolveProgramModule(QStringLiteral("lexo_crypto"), "lexoOpenSealed", &found.why));
    if (!found.open) found.seal = nullptr;
    return found;
  }();
  return m;
}

QString unavailable() {
  return QStringLiteral("the encryption module could not be loaded (%1)").arg(module().why);
}

}  // namespace

bool looksSealed(const QByteArray& data) {
  return data.size() >= format::HeaderSize && data.startsWith(format::Magic);
}

std::optional<QByteArray> seal(const QByteArray& plain, const QString& password, QString* error) {
  if (!module().seal) {
    if (error) *error = unavailable();
    return std::nullopt;
  }
  QByteArray sealed;
  if (!module().seal(plain, password, &sealed)) {
    if (error) *error = QStringLiteral("the register could not be encrypted");
    return std::nullopt;
  }
  return sealed;
}

std::optional<QByteArray> open(const QByteArray& sealed, const QString& password, bool* damaged, QString* error) {
  if (damaged) *damaged = false;
  if (error) error->clear();
  if (!looksSealed(sealed)) return std::nullopt;
  if (!module().open) {
    if (error) *error = unavailable();
    return std::nullopt;
  }
  QByteArray plain;
  bool broken = false;
  if (!module().open(sealed, password, &plain, &broken)) {
    if (damaged) *damaged = broken;
    return std::nullopt;
  }
  return plain;
}

}  // namespace lexo::tables::crypto
