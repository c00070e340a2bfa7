// The sub-theme header browse "TranslateHeader File": the rows of one exchange packet's header
// file, from which the translator opens the dialogue, story or vocabulary translation of the
// highlighted sub-theme, each in a window of its own, and translates the two titles.
//
// What must stay true: the three exchange file names of a row are the drive this window opened
// with, ":\LexoTrans\" and the row's clipped file name; highlighting a row puts its names and
// number into the program-wide values, and a translation window is started with the highlighted
// row's values in them.  "Story" and "Dialog" are enabled only for a row naming that file;
// "Vocab" always, but a row naming no vocabulary file (or an empty list) opens no window: it is
// told instead, since a window on the bare exchange folder could only end the tool with a fatal
// error.  Rows are neither added nor removed here.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/BrowseBase.h"

#include <QString>

class QLabel;
class QPushButton;

namespace lexo::translater {

// What the browse says when the highlighted row names no file for the window asked for.
inline constexpr const char* NoExchangeFileText = "This sub-theme names no exchange file for that window.";

struct HeaderFiles {
  QString story;
  QString dialogue;
  QString lexo;
};
// The exchange files a header row names, on `drive`.
HeaderFiles headerFiles(QChar drive, const QString& storyFile, const QString& dialogueFile, const QString& lexoFile);

class TranslaterDo : public BrowseBase {
  Q_OBJECT

 public:
  explicit TranslaterDo(Context& context);

  // What the three buttons do.
  void takeStart(const QString& procedure);

  QPushButton* storyButton() const { return story_; }
  QPushButton* dialogueButton() const { return dialogue_; }
  QPushButton* vocabButton() const { return vocab_; }
  QLabel* rectangular() const { return rectangular_; }
  QLabel* sideways() const { return sideways_; }
  const QString& showLanguage() const { return showLanguage_; }

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  QString columnText(int column) override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::UpdateTranslateHeader); }
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override { return QStringLiteral("TranslateHeader File"); }
  QWidget* createWindow() override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeRowLoaded() override;
  void takeNewSelection() override;

 private:
  void ShowImage();
  void showPicture(const QString& image, const QString& display);
  void putFileNames();
  // The window's reset after a start: the highlighted row into the buffer and the globals again,
  // without reading the list again.
  void resetFromBuffer();

  QChar drive_;
  QString showLanguage_;
  QLabel* language_ = nullptr;
  QLabel* combiName_ = nullptr;
  QLabel* titles_[6] = {};
  QLabel* rectangular_ = nullptr;
  QLabel* sideways_ = nullptr;
  QLabel* fileNames_[3] = {};
  QPushButton* vocab_ = nullptr;
  QPushButton* story_ = nullptr;
  QPushButton* dialogue_ = nullptr;
};

void registerTranslaterDo();

}  // namespace lexo::translater
