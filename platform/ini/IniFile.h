// The program's settings file: one INI file of [Section] headers and Key=Value lines that every
// window shares (window positions under the window's procedure name, plus other settings).
//
// What must stay true:
//  - Writing never reformats the file.  Every line that is not being changed keeps its exact bytes
//    and its place; a changed key keeps its own spelling and the spacing before its value.
//  - The file on disk is always a whole old file or a whole new file (written beside, then
//    renamed over); a failed write leaves the old file as it was and reports false.
//  - Section and key names match without regard to ASCII letter case.
//  - Reads see another program's edits, and every write starts from the current file on disk.
//  - One object may be used from any number of threads.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace lexo {

// Where a window was and how it was shown, as every window saves it under its procedure name.
struct WindowPlacement {
  bool maximized = false;
  bool minimized = false;
  int x = 0, y = 0, width = 0, height = 0;
  // The available size of the screen the window was on when saved (0 when unknown): a size made
  // to fit a small screen is not applied on a larger one.
  int screenWidth = 0, screenHeight = 0;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

class IniFile {
 public:
  explicit IniFile(QString path);
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  QString path() const { return m_path; }

  // The value of key in section: the text after the first '=' without surrounding blanks, and
  // without the double quotes when it is quoted.  defaultValue when the key is absent.
  QString fetch(const QString& section, const QString& key, const QString& defaultValue = {}) const;
  // The value as a whole number; defaultValue when absent or not a number.
  int fetchInt(const QString& section, const QString& key, int defaultValue) const;

  // Writes one value (creating the file, its folder, the section or the key as needed).  False
  // when it cannot write, when the existing file cannot be read, or when a name or the value
  // cannot be stored on one line; the file is then left as it was.
  bool update(const QString& section, const QString& key, const QString& value);
  // Removes the key's line(s) from the section.  True when the key is gone afterwards.
  bool remove(const QString& section, const QString& key);

  // Section names in file order (first spelling of each, case-blind duplicates left out).
  QStringList sections() const;
  // Key names of a section in file order (first spelling of each).
  QStringList keys(const QString& section) const;

  // nullopt when the procedure's section has no XPos, i.e. it was never saved.
  std::optional<WindowPlacement> fetchPlacement(const QString& procedure) const;
  // Writes Maximize, Minimize (as Yes/No), XPos, YPos, Width, Height and, when known, the screen's
  // size as Screen ("1366x768") in one file write.
  bool savePlacement(const QString& procedure, const WindowPlacement& p);

 private:
  enum class LineKind { Other, Section, Key };
  struct LineInfo {
    LineKind kind = LineKind::Other;
    QString name;            // section name or key name as written
    qsizetype section = -1;  // for keys: index of the owning section's header line, -1 before any
  };
  struct Document {
    QList<QByteArray> lines;  // each with its own line ending (the last may have none)
    QList<LineInfo> info;     // parallel to lines
    QByteArray eol = "\n";    // the file's line ending, used for new lines

    static Document parse(const QByteArray& bytes);
    void reparse();
    QByteArray bytes() const;
    qsizetype findKey(const QString& section, const QString& key) const;
    QString valueAt(qsizetype line) const;
    // Both return whether any line changed.
    bool set(const QString& section, const QString& key, const QString& value);
    bool erase(const QString& section, const QString& key);
  };
  struct DiskStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
  };

  void refreshLocked() const;
  bool writeLocked(const QString& section, const QList<std::pair<QString, QString>>& values);
  bool commitLocked(const Document& doc);

  QString m_path;
  std::filesystem::path m_fsPath;
  mutable QMutex m_mutex;
  mutable Document m_doc;
  mutable DiskStamp m_stamp;
  mutable bool m_loaded = false;
  mutable bool m_readable = true;  // false when the file exists but could not be read
  mutable bool m_racy = false;     // read so soon after a change that the stamp proves nothing
};

}  // namespace lexo
