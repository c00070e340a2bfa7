// The window "Dictionary Vocabulary": the dictionary exchange files (W...) and then the
// picture-book exchange files (B...) of the language being added, found in the exchange folder
// when the window opens, the options each dictionary file's name carries, and "Dictionary", which
// opens the highlighted file in the word browse.
//
// What must stay true:
// - The list holds plain files only (no folders, no hidden files), matched without regard to
//   letter case, and is not read again while the window is open.
// - The drive is the one of the window's opening: the folder listed, the file opened and (through
//   the file's name) its recordings are all on it, whatever the frame chooses meanwhile.
// - The name shown, decoded and opened is always the highlighted row's whole name, however the
//   highlight got there (mouse, arrows, page keys, Home, End) and however long the list is.
// - "Dictionary" makes the file's letter (the character before ".tps") the letter of the tool.
#pragma once

#include "platform/window/WindowManager.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace lexo::translater {

struct ExchangeFile {
  QString name;  // without folder, whole
  QDateTime modified;
  qint64 size = 0;
  int attrib = 0;  // 0x20 for a plain file, 0x01 when read-only
};

// The dictionary files of `letter` then its picture-book files in the exchange folder of `drive`,
// each group by name; empty when the folder or drive is missing.
std::vector<ExchangeFile> listExchangeFiles(QChar drive, const QString& letter);

// The three option lines the name's places encode.  `keep` is false for a name that begins with
// neither "W" nor "B": the lines then stay as they were.
struct OptionLines {
  std::array<QString, 3> lines;
  bool keep = false;
};
OptionLines optionLines(const QString& fileName);

// The language letter of an exchange file: the character before ".tps" (blank for a name too short).
QChar exchangeLetter(const QString& fileName);

class Dictio : public WindowManager {
  Q_OBJECT

 public:
  explicit Dictio(Context& context);

  QChar drive() const { return drive_; }
  const std::vector<ExchangeFile>& files() const { return files_; }
  const QString& fileName() const { return fileName_; }
  const std::array<QString, 3>& shownLines() const { return lines_; }
  // What "Dictionary" does.
  void takeDictionary();

 protected:
  QWidget* createWindow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void takeRow(int row);

  QChar drive_;
  QString letter_;
  std::vector<ExchangeFile> files_;
  QString fileName_;
  std::array<QString, 3> lines_;
  QTableWidget* list_ = nullptr;
  QLabel* shown_[3] = {};
  QPushButton* dictionary_ = nullptr;
};

void registerDictio();

}  // namespace lexo::translater
