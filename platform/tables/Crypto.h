// Encryption at rest for a table file that carries an owner password.
//
// The whole stored image is sealed with AES-256-GCM under a key derived from the password, so a
// file written under another password, or not encrypted at all, is recognised and refused
// instead of being read as garbage.  The cipher lives in a module of its own (lexo_crypto),
// loaded with the first seal or opening; error says why when it cannot be loaded.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lexo::tables::crypto {

// nullopt, with the reason in error, when the seal cannot be made: nothing may then be written.
std::optional<QByteArray> seal(const QByteArray& plain, const QString& password, QString* error = nullptr);
// nullopt when the data is not sealed, not sealed under this password, or damaged.  damaged is
// set when the password is right (the start of the image reads as a database) but the rest does
// not match its seal.  error is set only when the data could not be tried at all (the module
// could not be loaded): the file is then neither wrong nor damaged.
std::optional<QByteArray> open(const QByteArray& sealed, const QString& password, bool* damaged = nullptr,
                               QString* error = nullptr);
bool looksSealed(const QByteArray& data);

}  // namespace lexo::tables::crypto
