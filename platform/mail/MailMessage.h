// A mail with a plain-text body and file attachments, written as one MIME message.
//
// What must stay true:
// - No header can be injected: every header value (names, addresses, subject, file names) has
//   its CR and LF taken out before it is written, and a value with non-ASCII characters is
//   written as RFC 2047 encoded words, so a learner's name or a subject never breaks a line.
// - The body is text/plain in UTF-8 (quoted-printable) and every attachment is base64 with its
//   own content type (a PDF is application/pdf); the decoded parts are byte-equal to the input.
// - Lines end in CRLF and no line is longer than 78 characters, as SMTP servers expect.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace lexo::mail {

struct Address {
  QString name;
  QString address;
};

struct Attachment {
  QString fileName;  // the name the receiver sees (no folder)
  QByteArray contentType = QByteArrayLiteral("application/octet-stream");
  QByteArray data;
};

struct Message {
  Address from;
  QList<Address> to;
  QString subject;
  QString text;
  QList<Attachment> attachments;
  QDateTime date;       // the Date header; now when invalid
  QString messageIdDomain;  // the domain of the Message-ID header
};

// A header value on one line: CR and LF replaced by blanks, surrounding blanks removed.
QString headerSafe(const QString& value);
// The header text of a value: as it stands when it is printable ASCII, else RFC 2047 encoded
// words ("=?UTF-8?B?...?=") of at most 75 characters each.
QByteArray encodedHeaderText(const QString& value);
// "Name <address>" for a header, the name encoded (and quoted when it needs it).
QByteArray headerAddress(const Address& address);
// The bare address for the SMTP envelope, made header-safe, without angle brackets.
QByteArray envelopeAddress(const QString& address);
// The content type of a file by its extension (.pdf -> application/pdf).
QByteArray contentTypeForFile(const QString& fileName);

// The whole message with its headers, boundary chosen so it occurs in no part.
QByteArray composeMessage(const Message& message);

}  // namespace lexo::mail
