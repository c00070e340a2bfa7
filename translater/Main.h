// The tool's frame "Translater": the choice of the language being added ("A" to "H", of which
// "A" and "B" are the given languages and cannot be chosen) and of the exchange drive ("E" to
// "H"), the header browse behind "Translate" and the dictionary exchange files behind
// "Dictionary".
//
// Init sets the program's fixed values before the frame shows: the root folder, the language
// names, the start language "A" and drive "E", the shown language name and the word-type file
// (always on drive C).  Closing the frame (its close box or "Exit") finishes a recording still
// running, closes every window of the tool, called ones first, and so ends the program.
// The temporary takes a killed run left in an exchange folder are removed the first time the
// frame uses that folder's drive in this run: the drive it starts on, a drive chosen later.
//
// "Tile", "Cascade" and "Arrange Icons" place every open window of the tool, started or called,
// inside the frame's client area, each window's frame included.  An arranged place is never kept
// as the window's own remembered one.
#pragma once

#include "platform/window/WindowManager.h"

#include <QDateTime>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QSet>
#include <QString>
#include <vector>

class QButtonGroup;
class QLabel;

namespace lexo::translater {

// The frame's start values and language names (Init's step 2).
void setStartValues();
// GLO.TranslaterLan from GLO.Translater; another letter leaves it as it was.
void ShowLanguage();
// The header file the Translate button opens: drive ":\LexoTrans\Transdata" letter ".tps".
QString transDataFileName(const QString& drive, const QString& letter);

// Client rectangles of the arrangements, each with room for its frame inside area.  Tile: the
// smallest square grid that holds count windows, filled row by row.  Cascade: each window at its
// own size (bounded by what is left of the area) one step further down and right, starting again
// at the corner past half the area.  Icons: along the foot of the area, left to right.
std::vector<QRect> tiledPlaces(int count, const QRect& area, const QMargins& frame);
std::vector<QRect> cascadedPlaces(const std::vector<QSize>& sizes, const QRect& area, const QMargins& frame, int step);
std::vector<QRect> iconPlaces(const std::vector<QSize>& sizes, const QRect& area, const QMargins& frame);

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
  // The "Window" menu.
  void tile();
  void cascade();
  void arrangeIcons();
  // The frame's client area in screen coordinates.
  QRect clientArea() const;

 protected:
  QWidget* createWindow() override;
  bool isProgramFrame() const override { return true; }
  bool takeCloseRequest() override;
  void takeOpened() override;

 private:
  void redisplay();
  // The tool's visible windows other than the frame, minimised ones or the others.
  std::vector<QWidget*> openWindows(bool minimised) const;
  void removeStaleTakesOnce();
  QLabel* languageShow_ = nullptr;
  const QDateTime started_ = QDateTime::currentDateTime();
  QSet<QChar> drivesSeen_;
  QButtonGroup* drives_ = nullptr;
  QButtonGroup* languages_ = nullptr;
};

void registerMain();

}  // namespace lexo::translater
