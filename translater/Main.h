// The tool's frame "Translater": the choice of the language being added ("A" to "H", of which
// "A" and "B" are the given languages and cannot be chosen) and of the exchange drive ("E" to
// "H"), the header browse behind "Translate" and the dictionary exchange files behind
// "Dictionary".
//
// Init sets the program's fixed values before the frame shows: the root folder, the language
// names, the start language "A" and drive "E", the shown language name and the word-type file
// (always on drive C).  Closing the frame finishes a recording still running.
#pragma once

#include "platform/window/WindowManager.h"

#include <QString>

class QButtonGroup;
class QLabel;

namespace lexo::translater {

// The frame's start values and language names (Init's step 2).
void setStartValues();
// GLO.TranslaterLan from GLO.Translater; another letter leaves it as it was.
void ShowLanguage();
// The header file the Translate button opens: drive ":\LexoTrans\Transdata" letter ".tps".
QString transDataFileName(const QString& drive, const QString& letter);

class Main : public WindowManager {
  Q_OBJECT

 public:
  explicit Main(Context& context);
  int Init() override;
  int Kill() override;

  void takeTranslate();
  void takeDictionary();
  void takeLanguage(const QString& letter);
  void takeDrive(const QString& drive);

 protected:
  QWidget* createWindow() override;
  bool isProgramFrame() const override { return true; }

 private:
  void redisplay();
  QLabel* languageShow_ = nullptr;
  QButtonGroup* drives_ = nullptr;
  QButtonGroup* languages_ = nullptr;
};

void registerMain();

}  // namespace lexo::translater
