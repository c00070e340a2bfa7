/*
 * Turns a Message into the bytes of one multipart/mixed mail: headers, the text as
 * quoted-printable, then the attachments as base64. composeMessage encodes the parts first,
 * because the boundary is tested against them, and then appends everything in sending order.
 * Names, addresses, the subject and the Message-ID domain go through headerSafe before they are
 * encoded or quoted, so a line break in them does not end the header. Nothing is kept between
 * calls.
 */
#include "MailMessage.h"

#include "platform/clock/ProgramClock.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>

namespace lexo::mail {
namespace {

bool isPrintableAscii(const QString& value) {
  for (const QChar c : value)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  return true;
}

// RFC 2047 "B" words: each word holds whole UTF-8 characters and stays within 75 characters.
QByteArray encodedWords(const QString& value) {
  QList<QByteArray> words;
  QByteArray chunk;
  const auto flush = [&] {
    if (chunk.isEmpty()) return;
    words << QByteArrayLiteral("=?UTF-8?B?") + chunk.toBase64() + QByteArrayLiteral("?=");
    chunk.clear();
  };
  for (int i = 0; i < value.size(); ++i) {
    // A surrogate pair is taken as one piece, and i++ skips its second half, so no word ends
    // inside a character's UTF-8 bytes. With 44 bytes collected, a two-byte letter would make 46,
    // so the word is closed first.
    QString one = value.mid(i, 1);
    if (value.at(i).isHighSurrogate() && i + 1 < value.size()) one = value.mid(i++, 2);
    const QByteArray bytes = one.toUtf8();
    // 45 bytes give 60 base64 characters, 72 with the markers.
    if (chunk.size() + bytes.size() > 45) flush();
    chunk += bytes;
  }
  flush();
  // The blank after the line break marks a continued header; readers drop this gap between two
  // encoded words.
  return words.join(QByteArrayLiteral("\r\n "));
}

QByteArray quotedPrintable(const QByteArray& data) {
  QByteArray out;
  int lineLength = 0;
  const auto put = [&](const QByteArray& piece) {
    // The limit of 75 leaves room for the "=" of a soft line break, 76 in all. Pieces arrive
    // whole, so an escape such as =C3 is never split.
    if (lineLength + piece.size() > 75) {
      out += "=\r\n";
      lineLength = 0;
    }
    out += piece;
    lineLength += piece.size();
  };
  // Reduces CRLF to LF so the loop writes one CRLF per line end; otherwise the CR would come out
  // as =0D, as a lone CR still does.
  const QByteArray text = QByteArray(data).replace("\r\n", "\n");
  for (int i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text.at(i));
    if (c == '\n') {
      out += "\r\n";
      lineLength = 0;
      continue;
    }
    // Blanks at a line end may be stripped on the way, so "a " before a line break is written as
    // "a=20".
    const bool lineEndBlank = (c == ' ' || c == '\t') && (i + 1 == text.size() || text.at(i + 1) == '\n');
    // A line starting with a dot is also encoded, so no SMTP transparency rule can touch it.
    const bool leadingDot = c == '.' && lineLength == 0;
    if ((c >= 33 && c <= 126 && c != '=' && !leadingDot) || ((c == ' ' || c == '\t') && !lineEndBlank))
      put(QByteArray(1, char(c)));
    else
      put(QByteArray("=") + QByteArray::number(c, 16).rightJustified(2, '0').toUpper());
  }
  return out;
}

QByteArray base64Lines(const QByteArray& data) {
  const QByteArray encoded = data.toBase64();
  QByteArray out;
  // 100 bytes give 136 characters, written as lines of 76 and 60. Empty data gives no line at all.
  for (int i = 0; i < encoded.size(); i += 76) out += encoded.mid(i, 76) + "\r\n";
  return out;
}

QByteArray rfc2822Date(const QDateTime& when) {
  return (when.isValid() ? when : ProgramClock::instance().now()).toString(Qt::RFC2822Date).toLatin1();
}

QByteArray fileNameParameter(const QString& fileName) {
  // Quotes and backslashes are dropped, not escaped, since the name is set between quotes below.
  const QString safe = headerSafe(fileName).remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
  if (isPrintableAscii(safe)) return "\"" + safe.toLatin1() + "\"";
  return "\"" + encodedWords(safe).replace("\r\n ", "") + "\"";
}

}  // namespace

QString headerSafe(const QString& value) {
  QString out = value;
  // Each character is replaced on its own, so "a", CR, LF, "b" becomes "a", two blanks, "b".
  out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return out.trimmed();
}

QByteArray encodedHeaderText(const QString& value) {
  const QString safe = headerSafe(value);
  if (isPrintableAscii(safe)) return safe.toLatin1();
  return encodedWords(safe);
}

QByteArray headerAddress(const Address& address) {
  const QByteArray mailbox = "<" + envelopeAddress(address.address) + ">";
  const QString name = headerSafe(address.name);
  if (name.isEmpty()) return mailbox;
  // Returns before the quoting below, because encoded words are not decoded inside a quoted
  // string.
  if (!isPrintableAscii(name)) return encodedWords(name) + " " + mailbox;
  // Specials in a display name need a quoted string.
  static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
  bool needsQuotes = false;
  for (const QChar c : name) needsQuotes = needsQuotes || specials.contains(c);
  if (!needsQuotes) return name.toLatin1() + " " + mailbox;
  QByteArray quoted = name.toLatin1();
  // Backslashes go first: in the other order, the backslash added before a quote would itself be
  // doubled.
  quoted.replace("\\", "\\\\").replace("\"", "\\\"");
  return "\"" + quoted + "\" " + mailbox;
}

QByteArray envelopeAddress(const QString& address) {
  QString safe = headerSafe(address);
  safe.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char(' '));
  return safe.toUtf8();
}

QByteArray contentTypeForFile(const QString& fileName) {
  // Only the last extension counts, in any case: "scan.PDF" is a PDF, while "a.txt.zip" falls
  // through to the general type.
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("pdf")) return "application/pdf";
  if (suffix == QLatin1String("txt")) return "text/plain";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "image/jpeg";
  if (suffix == QLatin1String("png")) return "image/png";
  if (suffix == QLatin1String("wav")) return "audio/wav";
  return "application/octet-stream";
}

QByteArray composeMessage(const Message& message) {
  const QByteArray body = quotedPrintable(message.text.toUtf8());
  QList<QByteArray> attachmentParts;
  // Kept in the order of message.attachments, since the writing loop below reads both lists with
  // one index.
  for (const Attachment& a : message.attachments) attachmentParts << base64Lines(a.data);

  // The boundary must not occur in any part; the encoded parts use only their own alphabets,
  // but the check costs nothing.
  QByteArray boundary;
  for (quint32 n = QRandomGenerator::global()->generate();; ++n) {
    // The "=_" at the start cannot come from either encoding: quoted-printable follows "=" with
    // hex digits or a line break, and base64 has no underscore.
    boundary = "=_lexo_" + QByteArray::number(n, 16) + "_part";
    bool inUse = body.contains(boundary);
    for (const QByteArray& part : attachmentParts) inUse = inUse || part.contains(boundary);
    if (!inUse) break;
  }

  QByteArray out;
  out += "From: " + headerAddress(message.from) + "\r\n";
  QList<QByteArray> to;
  for (const Address& a : message.to) to << headerAddress(a);
  if (!to.isEmpty()) out += "To: " + to.join(",\r\n ") + "\r\n";
  out += "Subject: " + encodedHeaderText(message.subject) + "\r\n";
  out += "Date: " + rfc2822Date(message.date) + "\r\n";
  const QString domain = headerSafe(message.messageIdDomain).remove(QLatin1Char('>')).remove(QLatin1Char('<'));
  // The random boundary goes into the hash, so the same text sent twice in one second still gets a
  // different ID. 24 of the 40 hex digits are kept.
  out += "Message-ID: <" +
         QCryptographicHash::hash(body + boundary + rfc2822Date(message.date), QCryptographicHash::Sha1).toHex().left(24) +
         "@" + (domain.isEmpty() ? QByteArray("localhost") : domain.toUtf8()) + ">\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
  out += "\r\nThis is a multi-part message in MIME format.\r\n";
  out += "--" + boundary + "\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
  // The added CRLF belongs to the boundary that follows, which must start on its own line even
  // when the text has no final line break.
  out += body + "\r\n";
  for (int i = 0; i < message.attachments.size(); ++i) {
    const Attachment& a = message.attachments.at(i);
    const QByteArray name = fileNameParameter(a.fileName);
    out += "--" + boundary + "\r\n";
    out += "Content-Type: " + a.contentType + "; name=" + name + "\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=" + name + "\r\n\r\n";
    out += attachmentParts.at(i);
  }
  // The two closing dashes mark the end of the last part.
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace lexo::mail
