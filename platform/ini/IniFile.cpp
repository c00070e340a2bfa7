// The settings file's reading and line-preserving writing (see IniFile.h for what must stay true).
//
// The file is held as its raw lines, each with its own line ending, and only ever edited a line at
// a time; parsing looks at a decoded copy, so bytes that are not valid UTF-8 survive untouched.
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <system_error>

namespace lexo {

namespace {

// A file changed this recently may change again within the file system's timestamp granularity
// without its stamp moving, so a copy read that soon is not trusted.
constexpr auto kRacyWindow = std::chrono::seconds(2);

// Folds only A to Z, independent of locale: "XPos" equals "xpos", but an accented capital differs
// from its small letter.
bool sameName(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode();
    char16_t y = b[i].unicode();
    if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
    if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
    if (x != y) return false;
  }
  return true;
}

// Tests "\r\n" first, since such a line also ends with '\n'. An empty result means the file's last
// line has no ending.
QByteArray lineEnding(const QByteArray& line) {
  if (line.endsWith("\r\n")) return "\r\n";
  if (line.endsWith('\n')) return "\n";
  return {};
}

QByteArray withoutEnding(const QByteArray& line) {
  return line.left(line.size() - lineEnding(line).size());
}

bool hasLineBreak(const QString& s) {
  return s.contains(u'\n') || s.contains(u'\r');
}

// A name must read back as it was written: reparse() trims it and ends it at the first ']', so
// outer blanks or a ']' would make the section impossible to find again.
bool validSection(const QString& s) {
  return !s.isEmpty() && s == s.trimmed() && !hasLineBreak(s) && !s.contains(u']');
}

// Rejects a key that reparse() would take for a comment or a section header, or would cut short at
// its first '='.
bool validKey(const QString& k) {
  return !k.isEmpty() && k == k.trimmed() && !hasLineBreak(k) && !k.contains(u'=') &&
         !k.startsWith(u';') && !k.startsWith(u'#') && !k.startsWith(u'[');
}

bool isQuoted(const QString& v) {
  return v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"');
}

// Quotes the value when reading it back would otherwise lose its outer blanks or its quotes.
QByteArray encodeValue(const QString& value) {
  // valueAt() trims and then strips one pair of quotes. A value that already has quotes therefore
  // gets a second pair: "a" is stored as ""a"" and reads back as "a".
  if (value != value.trimmed() || isQuoted(value)) return '"' + value.toUtf8() + '"';
  return value.toUtf8();
}

std::filesystem::path toFsPath(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

}  // namespace

// ---- Document ------------------------------------------------------------------------------

IniFile::Document IniFile::Document::parse(const QByteArray& bytes) {
  Document doc;
  qsizetype pos = 0;
  // Splits after each '\n' and keeps it with its line, so joining the lines gives the same bytes
  // again. "a\nb" becomes "a\n" and "b".
  while (pos < bytes.size()) {
    const qsizetype nl = bytes.indexOf('\n', pos);
    const qsizetype end = nl < 0 ? bytes.size() : nl + 1;
    doc.lines.append(bytes.mid(pos, end - pos));
    pos = end;
  }
  const qsizetype firstNl = bytes.indexOf('\n');
  // The first line break decides the ending for lines added later; existing lines keep their own,
  // even in a mixed file.
  if (firstNl > 0 && bytes.at(firstNl - 1) == '\r') doc.eol = "\r\n";
  doc.reparse();
  return doc;
}

// Rebuilds info with exactly one entry per line, so an index is valid in both lists. Key entries
// refer to their section by the header's line index, which shifts when lines are inserted or
// removed, so every edit of lines must be followed by a call.
void IniFile::Document::reparse() {
  info.clear();
  info.reserve(lines.size());
  qsizetype currentSection = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    LineInfo li;
    QString text = QString::fromUtf8(withoutEnding(lines.at(i)));
    // A byte order mark would otherwise hide a section header on the first line. Only the decoded
    // copy loses it; the raw line keeps it.
    if (i == 0 && text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) {
      // comment or blank
    } else if (t.startsWith(u'[') && t.indexOf(u']') > 0) {
      li.kind = LineKind::Section;
      li.name = t.mid(1, t.indexOf(u']') - 1).trimmed();
      currentSection = i;
    } else if (const qsizetype eq = t.indexOf(u'='); eq > 0) {
      li.name = t.left(eq).trimmed();
      if (!li.name.isEmpty()) {
        li.kind = LineKind::Key;
        // Stays -1 for a key above the first header; findKey() and keys() pass over such keys.
        li.section = currentSection;
      }
    }
    info.append(li);
  }
}

QByteArray IniFile::Document::bytes() const {
  QByteArray out;
  for (const QByteArray& l : lines) out += l;
  return out;
}

// The first match wins. Sections that repeat under the same name act as one, because the
// comparison is by header name and not by header line.
qsizetype IniFile::Document::findKey(const QString& section, const QString& key) const {
  for (qsizetype i = 0; i < info.size(); ++i) {
    const LineInfo& li = info.at(i);
    if (li.kind == LineKind::Key && li.section >= 0 && sameName(li.name, key) &&
        sameName(info.at(li.section).name, section))
      return i;
  }
  return -1;
}

// The line must be a key line. The value starts after the first '=', so "a=b=c" gives "b=c".
QString IniFile::Document::valueAt(qsizetype line) const {
  const QString text = QString::fromUtf8(withoutEnding(lines.at(line)));
  QString v = text.mid(text.indexOf(u'=') + 1).trimmed();
  if (isQuoted(v)) v = v.mid(1, v.size() - 2);
  return v;
}

// Returns whether the lines changed, which lets the caller skip a needless write. The names must
// have passed validSection() and validKey() before they get here.
bool IniFile::Document::set(const QString& section, const QString& key, const QString& value) {
  const QByteArray encoded = encodeValue(value);

  if (const qsizetype at = findKey(section, key); at >= 0) {
    // Keep everything up to the value's first character: the key's spelling and its spacing.
    const QByteArray& old = lines.at(at);
    const QByteArray body = withoutEnding(old);
    qsizetype p = body.indexOf('=') + 1;
    while (p < body.size() && (body.at(p) == ' ' || body.at(p) == '\t')) ++p;
    // Setting "Width = 640" to 800 gives "Width = 800": the old value goes, along with any blanks
    // after it, and the line ending stays.
    const QByteArray replaced = body.left(p) + encoded + lineEnding(old);
    if (replaced == old) return false;
    lines[at] = replaced;
    reparse();
    return true;
  }

  const QByteArray newLine = key.toUtf8() + '=' + encoded + eol;
  qsizetype header = -1;
  for (qsizetype i = 0; i < info.size() && header < 0; ++i)
    if (info.at(i).kind == LineKind::Section && sameName(info.at(i).name, section)) header = i;

  if (header >= 0) {
    // The new key goes after the section's last key, or directly under a header without keys.
    // Blank lines and comments that trail the section stay below it, next to the header that
    // follows.
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < info.size() && info.at(i).kind != LineKind::Section; ++i)
      if (info.at(i).kind == LineKind::Key) insertAt = i + 1;
    // Without an ending on the line before, the new key would run on in that same line.
    if (lineEnding(lines.at(insertAt - 1)).isEmpty()) lines[insertAt - 1] += eol;
    lines.insert(insertAt, newLine);
  } else {
    if (!lines.isEmpty()) {
      if (lineEnding(lines.last()).isEmpty()) lines.last() += eol;
      // Puts one blank line between the old content and the new section, unless the file already
      // ends with one.
      if (!withoutEnding(lines.last()).trimmed().isEmpty()) lines.append(eol);
    }
    lines.append('[' + section.toUtf8() + ']' + eol);
    lines.append(newLine);
  }
  reparse();
  return true;
}

bool IniFile::Document::erase(const QString& section, const QString& key) {
  bool removed = false;
  // Removes duplicates as well, since a second entry would otherwise come into force once the
  // first is gone. The search starts afresh each time because the removal shifts the indexes.
  for (qsizetype at = findKey(section, key); at >= 0; at = findKey(section, key)) {
    lines.removeAt(at);
    reparse();
    removed = true;
  }
  return removed;
}

// ---- IniFile -------------------------------------------------------------------------------

IniFile::IniFile(QString path) : m_path(std::move(path)), m_fsPath(toFsPath(m_path)) {}

// Brings m_doc up to date with the disk; the caller must hold m_mutex. A missing file counts as
// readable and empty, so the first write can create it, while one that fails to open or read
// leaves an empty document with m_readable false.
void IniFile::refreshLocked() const {
  std::error_code ec;
  DiskStamp now;
  now.exists = std::filesystem::exists(m_fsPath, ec);
  if (now.exists) {
    now.size = std::filesystem::file_size(m_fsPath, ec);
    if (ec) now.size = 0;
    now.modified = std::filesystem::last_write_time(m_fsPath, ec);
    if (ec) now.modified = {};
  }
  // The copy is reused only if existence, size and time are unchanged and it was not read too soon
  // after a change. A file read one second after it was modified is read again at the next access.
  if (m_loaded && !m_racy && now == m_stamp) return;

  QByteArray bytes;
  bool readable = true;
  if (now.exists) {
    QFile f(m_path);
    if (f.open(QIODevice::ReadOnly)) {
      bytes = f.readAll();
      readable = f.error() == QFileDevice::NoError;
    } else {
      readable = false;
    }
  }
  m_doc = readable ? Document::parse(bytes) : Document{};
  m_readable = readable;
  m_stamp = now;
  m_racy = now.exists && std::filesystem::file_time_type::clock::now() - now.modified < kRacyWindow;
  m_loaded = true;
}

// Writes through QSaveFile, which replaces the old file only on commit(), so a failure before that
// leaves it as it was. The caller must hold m_mutex.
bool IniFile::commitLocked(const Document& doc) {
  // Creates the folder if needed, so the first save works before it exists.
  if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return false;
  QSaveFile out(m_path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = doc.bytes();
  // Flushed here because commit() does not report every failed flush (a full disk or a file
  // size limit) and would then put a cut-off file in place of the old one.
  if (out.write(bytes) != bytes.size() || !out.flush()) {
    out.cancelWriting();
    m_loaded = false;
    return false;
  }
  const bool ok = out.commit();
  // Whatever happened, the next access reads what is on disk rather than trusting our copy.
  m_loaded = false;
  return ok;
}

// Applies the values as one batch: all names and values are checked before anything is touched,
// and a single commit writes them together. The caller must hold m_mutex.
bool IniFile::writeLocked(const QString& section,
                          const QList<std::pair<QString, QString>>& values) {
  if (!validSection(section)) return false;
  for (const auto& [key, value] : values)
    if (!validKey(key) || hasLineBreak(value)) return false;

  refreshLocked();
  // A file we could not read must not be replaced by one holding only our value.
  if (!m_readable) return false;
  // Edits a copy, so a failed commit leaves m_doc without changes that never reached the disk.
  Document doc = m_doc;
  bool changed = false;
  // set() must stand before the ||, or the first change would short-circuit the remaining calls.
  for (const auto& [key, value] : values) changed = doc.set(section, key, value) || changed;
  // Values that are already there count as success and leave the file and its timestamp alone.
  return !changed || commitLocked(doc);
}

// The default stands in only for an absent key; a key with nothing after its '=' gives an empty
// string.
QString IniFile::fetch(const QString& section, const QString& key,
                       const QString& defaultValue) const {
  QMutexLocker lock(&m_mutex);
  refreshLocked();
  const qsizetype at = m_doc.findKey(section, key);
  return at < 0 ? defaultValue : m_doc.valueAt(at);
}

// Text that is not a whole number, or that overflows an int, gives the default just as an absent
// key does. The lock is taken inside fetch().
int IniFile::fetchInt(const QString& section, const QString& key, int defaultValue) const {
  bool ok = false;
  const int v = fetch(section, key).toInt(&ok);
  return ok ? v : defaultValue;
}

bool IniFile::update(const QString& section, const QString& key, const QString& value) {
  QMutexLocker lock(&m_mutex);
  return writeLocked(section, {{key, value}});
}

// Removing a key that is not there succeeds without writing; false means the file could not be
// read or written.
bool IniFile::remove(const QString& section, const QString& key) {
  QMutexLocker lock(&m_mutex);
  refreshLocked();
  if (!m_readable) return false;
  Document doc = m_doc;
  return !doc.erase(section, key) || commitLocked(doc);
}

QStringList IniFile::sections() const {
  QMutexLocker lock(&m_mutex);
  refreshLocked();
  QStringList out;
  for (const LineInfo& li : m_doc.info) {
    if (li.kind != LineKind::Section) continue;
    // A repeated section is listed once, in its first spelling and at its first position.
    const bool seen = std::any_of(out.cbegin(), out.cend(),
                                  [&](const QString& s) { return sameName(s, li.name); });
    if (!seen) out.append(li.name);
  }
  return out;
}

// Gathers keys from every section of that name, in file order, and lists a repeated key once, the
// entry findKey() would return.
QStringList IniFile::keys(const QString& section) const {
  QMutexLocker lock(&m_mutex);
  refreshLocked();
  QStringList out;
  for (const LineInfo& li : m_doc.info) {
    if (li.kind != LineKind::Key || li.section < 0 ||
        !sameName(m_doc.info.at(li.section).name, section))
      continue;
    const bool seen = std::any_of(out.cbegin(), out.cend(),
                                  [&](const QString& k) { return sameName(k, li.name); });
    if (!seen) out.append(li.name);
  }
  return out;
}

// Reads all the values under one lock and after one refresh, so they come from the same state of
// the file.
std::optional<WindowPlacement> IniFile::fetchPlacement(const QString& procedure) const {
  QMutexLocker lock(&m_mutex);
  refreshLocked();
  // XPos marks a saved placement; without it the other keys are ignored.
  if (m_doc.findKey(procedure, QStringLiteral("XPos")) < 0) return std::nullopt;
  const auto number = [&](const QString& key) {
    const qsizetype at = m_doc.findKey(procedure, key);
    bool ok = false;
    // An absent, malformed or overflowing number becomes 0, because ok stays or turns false.
    const int v = at < 0 ? 0 : m_doc.valueAt(at).toInt(&ok);
    return ok ? v : 0;
  };
  WindowPlacement p;
  // The flags are stored as "Yes" or "No"; a number is read too, for files edited by hand.
  const auto flag = [&](const QString& key) {
    const qsizetype at = m_doc.findKey(procedure, key);
    const QString v = at < 0 ? QString() : m_doc.valueAt(at).trimmed();
    // "yes", "1" and "-1" are true; "No", "0" and an absent key are false, as toInt() gives 0 for
    // text that is no number.
    return v.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 || v.toInt() != 0;
  };
  p.maximized = flag(QStringLiteral("Maximize"));
  p.minimized = flag(QStringLiteral("Minimize"));
  p.x = number(QStringLiteral("XPos"));
  p.y = number(QStringLiteral("YPos"));
  p.width = number(QStringLiteral("Width"));
  p.height = number(QStringLiteral("Height"));
  if (const qsizetype at = m_doc.findKey(procedure, QStringLiteral("Screen")); at >= 0) {
    const QStringList parts = m_doc.valueAt(at).trimmed().split(QLatin1Char('x'));
    bool okWidth = false, okHeight = false;
    // Needs exactly two parts: "1920x1080" gives 1920 and 1080, while "1920" or "1x2x3" leaves the
    // screen fields at their defaults.
    const int w = parts.size() == 2 ? parts[0].toInt(&okWidth) : 0;
    const int h = parts.size() == 2 ? parts[1].toInt(&okHeight) : 0;
    if (okWidth && okHeight && w > 0 && h > 0) {
      p.screenWidth = w;
      p.screenHeight = h;
    }
  }
  return p;
}

bool IniFile::savePlacement(const QString& procedure, const WindowPlacement& p) {
  QMutexLocker lock(&m_mutex);
  const auto flag = [](bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); };
  QList<std::pair<QString, QString>> values = {
      {QStringLiteral("Maximize"), flag(p.maximized)},
      {QStringLiteral("Minimize"), flag(p.minimized)},
      {QStringLiteral("XPos"), QString::number(p.x)},
      {QStringLiteral("YPos"), QString::number(p.y)},
      {QStringLiteral("Width"), QString::number(p.width)},
      {QStringLiteral("Height"), QString::number(p.height)},
  };
  // The size is written only when both sides are positive, the same condition under which
  // fetchPlacement() accepts it.
  if (p.screenWidth > 0 && p.screenHeight > 0)
    values.emplace_back(QStringLiteral("Screen"), QStringLiteral("%1x%2").arg(p.screenWidth).arg(p.screenHeight));
  // The procedure name becomes the section name, so one that validSection() rejects saves nothing
  // and returns false.
  return writeLocked(procedure, values);
}

}  // namespace lexo
