/*
 * Seals and opens table images by passing the bytes to entry points fetched by name from the
 * cipher module, and turns their bool results into optionals. Opening checks the header first, so
 * data without it is turned away before the module is asked for.
 */
#include "Crypto.h"

#include "SealFormat.h"
#include "platform/process/ProgramModule.h"

namespace lexo::tables::crypto {

namespace {

using SealEntry = bool (*)(const QByteArray&, const QString&, QByteArray*);
using OpenEntry = bool (*)(const QByteArray&, const QString&, QByteArray*, bool*);

const ModuleEntry<SealEntry> sealEntry{"lexo_crypto", "lexoSeal", "encryption"};
const ModuleEntry<OpenEntry> openEntry{"lexo_crypto", "lexoOpenSealed", "encryption"};

}  // namespace

// The module takes the salt, nonce and tag at fixed offsets without checking the length, so the
// size test must come before it.
bool looksSealed(const QByteArray& data) {
  return data.size() >= format::HeaderSize && data.startsWith(format::Magic);
}

std::optional<QByteArray> seal(const QByteArray& plain, const QString& password, QString* error) {
  const SealEntry sealWith = sealEntry.get(error);
  if (!sealWith) return std::nullopt;
  QByteArray sealed;
  if (!sealWith(plain, password, &sealed)) {
    if (error) *error = QStringLiteral("the register could not be encrypted");
    return std::nullopt;
  }
  return sealed;
}

std::optional<QByteArray> open(const QByteArray& sealed, const QString& password, bool* damaged, QString* error) {
  if (damaged) *damaged = false;
  if (error) error->clear();
  if (!looksSealed(sealed)) return std::nullopt;
  const OpenEntry openWith = openEntry.get(error);
  if (!openWith) return std::nullopt;
  QByteArray plain;
  // The module writes this flag unconditionally, while the caller's pointer may be null.
  bool broken = false;
  if (!openWith(sealed, password, &plain, &broken)) {
    if (damaged) *damaged = broken;
    return std::nullopt;
  }
  return plain;
}

}  // namespace lexo::tables::crypto
