#include "Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace lexo::tables::crypto {

namespace {
constexpr char Magic[] = "LXSEAL01";
constexpr int MagicSize = 8;
constexpr int SaltSize = 16;
constexpr int IvSize = 12;
constexpr int TagSize = 16;
constexpr int KeySize = 32;
constexpr int Iterations = 20000;

QByteArray deriveKey(const QString& password, const unsigned char* salt) {
  QByteArray key(KeySize, 0);
  const QByteArray pw = password.toUtf8();
  PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(), salt, SaltSize, Iterations, EVP_sha256(), KeySize,
                    reinterpret_cast<unsigned char*>(key.data()));
  return key;
}
}  // namespace

bool looksSealed(const QByteArray& data) {
  return data.size() >= MagicSize + SaltSize + IvSize + TagSize && data.startsWith(Magic);
}

QByteArray seal(const QByteArray& plain, const QString& password) {
  unsigned char salt[SaltSize];
  unsigned char iv[IvSize];
  RAND_bytes(salt, SaltSize);
  RAND_bytes(iv, IvSize);
  const QByteArray key = deriveKey(password, salt);
  QByteArray out;
  out.reserve(MagicSize + SaltSize + IvSize + TagSize + plain.size());
  out.append(Magic, MagicSize);
  out.append(reinterpret_cast<const char*>(salt), SaltSize);
  out.append(reinterpret_cast<const char*>(iv), IvSize);
  const qsizetype tagAt = out.size();
  out.append(QByteArray(TagSize, 0));
  const qsizetype bodyAt = out.size();
  out.resize(bodyAt + plain.size());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0;
  EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvSize, nullptr);
  EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), iv);
  EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data() + bodyAt), &len,
                    reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
  EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data() + bodyAt + len), &len);
  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TagSize, out.data() + tagAt);
  EVP_CIPHER_CTX_free(ctx);
  return out;
}

std::optional<QByteArray> open(const QByteArray& sealed, const QString& password, bool* damaged) {
  if (damaged) *damaged = false;
  if (!looksSealed(sealed)) return std::nullopt;
  const auto* base = reinterpret_cast<const unsigned char*>(sealed.constData());
  const unsigned char* salt = base + MagicSize;
  const unsigned char* iv = salt + SaltSize;
  const unsigned char* tag = iv + IvSize;
  const unsigned char* body = tag + TagSize;
  const int bodySize = int(sealed.size() - (MagicSize + SaltSize + IvSize + TagSize));
  const QByteArray key = deriveKey(password, salt);
  QByteArray plain(bodySize, 0);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0;
  EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, IvSize, nullptr);
  EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), iv);
  EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, body, bodySize);
  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagSize, const_cast<unsigned char*>(tag));
  const int ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &len);
  EVP_CIPHER_CTX_free(ctx);
  if (ok <= 0) {
    // The counter mode decrypts every block on its own: under the right password an undamaged
    // first block still reads as a database header.
    if (damaged) *damaged = plain.startsWith(QByteArrayLiteral("SQLite format 3"));
    return std::nullopt;
  }
  return plain;
}

}  // namespace lexo::tables::crypto
