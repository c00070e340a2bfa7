// AES-256-GCM sealing of table files: a module of its own (lexo_crypto) beside the programs,
// loaded with the first sealed register, so a start that opens none does not load the crypto
// library (nor relocate its tables).
//
// What must stay true: the sealed layout (SealFormat.h) and the key derivation never change, or
// existing registers no longer open; a seal that cannot be made fully (no random bytes, a cipher
// error) returns false instead of a file that could not be opened again.
#include "platform/tables/SealFormat.h"

#include <QByteArray>
#include <QString>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

using namespace lexo::tables::crypto::format;

bool deriveKey(const QString& password, const unsigned char* salt, QByteArray& key) {
  key = QByteArray(KeySize, 0);
  const QByteArray pw = password.toUtf8();
  return PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), salt, SaltSize, Iterations, EVP_sha256(), KeySize,
                           reinterpret_cast<unsigned char*>(key.data())) == 1;
}

}  // namespace

extern "C" Q_DECL_EXPORT bool lexoSeal(const QByteArray& plain, const QString& password, QByteArray* sealed) {
  unsigned char salt[SaltSize];
  unsigned char iv[IvSize];
  if (RAND_bytes(salt, SaltSize) != 1 || RAND_bytes(iv, IvSize) != 1) return false;
  QByteArray key;
  if (!deriveKey(password, salt, key)) return false;
  QByteArray out;
  out.reserve(HeaderSize + plain.size());
  out.append(Magic, MagicSize);
  out.append(reinterpret_cast<const char*>(salt), SaltSize);
  out.append(reinterpret_cast<const char*>(iv), IvSize);
  const qsizetype tagAt = out.size();
  out.append(QByteArray(TagSize, 0));
  const qsizetype bodyAt = out.size();
  out.resize(bodyAt + plain.size());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0;
  int tail = 0;
  const bool ok =
      EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvSize, nullptr) == 1 &&
      EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), iv) == 1 &&
      EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data() + bodyAt), &len,
                        reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data() + bodyAt + len), &tail) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TagSize, out.data() + tagAt) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return false;
  *sealed = std::move(out);
  return true;
}

// False when the data is not sealed under this password or was changed; damaged is set when the
// password is right (the start of the image reads as a database) but the rest does not match.
extern "C" Q_DECL_EXPORT bool lexoOpenSealed(const QByteArray& sealed, const QString& password, QByteArray* plain,
                                             bool* damaged) {
  *damaged = false;
  const auto* base = reinterpret_cast<const unsigned char*>(sealed.constData());
  const unsigned char* salt = base + MagicSize;
  const unsigned char* iv = salt + SaltSize;
  const unsigned char* tag = iv + IvSize;
  const unsigned char* body = tag + TagSize;
  const int bodySize = int(sealed.size() - HeaderSize);
  QByteArray key;
  if (!deriveKey(password, salt, key)) return false;
  QByteArray out(bodySize, 0);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return false;
  int len = 0;
  int tail = 0;
  const bool started =
      EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvSize, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), iv) == 1 &&
      EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len, body, bodySize) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagSize, const_cast<unsigned char*>(tag)) == 1;
  const bool ok = started && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &tail) > 0;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) {
    // The counter mode decrypts every block on its own: under the right password an undamaged
    // first block still reads as a database header.
    *damaged = started && out.startsWith(QByteArrayLiteral("SQLite format 3"));
    return false;
  }
  *plain = std::move(out);
  return true;
}
