// Encryption at rest for a table file that carries an owner password.
//
// The whole stored image is sealed with AES-256-GCM under a key derived from the password, so a
// file written under another password, or not encrypted at all, is recognised and refused
// instead of being read as garbage.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lexo::tables::crypto {

QByteArray seal(const QByteArray& plain, const QString& password);
// nullopt when the data is not sealed, not sealed under this password, or damaged.  damaged is
// set when the password is right (the start of the image reads as a database) but the rest does
// not match its seal.
std::optional<QByteArray> open(const QByteArray& sealed, const QString& password, bool* damaged = nullptr);
bool looksSealed(const QByteArray& data);

}  // namespace lexo::tables::crypto
