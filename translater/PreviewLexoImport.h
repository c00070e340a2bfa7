// The vocabulary translation window "Vocabulary External Update": the rows of one sub-theme's
// vocabulary exchange file, each a word or phrase with its description in the given languages
// and their translation; the translated sentence is recorded and played back under a name made
// from the sentence itself.  "&Change" opens the form for the row's translations.
//
// What must stay true: the sound name is the exchange drive of the window's opening, the cleaned
// translated sentence and the row's letter; a blank translated sentence gives no name, so nothing
// is recorded for it (a press still stops a recording that runs).
#pragma once

#include "common/ProcedureNames.h"
#include "TranslationPreview.h"
#include "platform/window/BrowseBase.h"
#include "platform/window/FieldBindings.h"

class QLabel;
class QPushButton;

namespace lexo::translater {

class PreviewLexoImport : public BrowseBase {
  Q_OBJECT

 public:
  explicit PreviewLexoImport(Context& context);

  const WindowOpening& opening() const { return opening_; }
  void takePlay();
  void takeRecord();
  QString soundFile() const { return soundFile_; }
  RecordIndicator* indicator() const { return indicator_; }
  // The sound name of the highlighted row (empty for a blank translated sentence).
  QString rowSoundName();

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  QString columnText(int column) override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::UpdateLexo_UnlimitedX); }
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  QString caption() const override { return QStringLiteral("Vocabulary External Update"); }
  QWidget* createWindow() override;
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;

 private:
  WindowOpening opening_;
  QString soundFile_;
  QLabel* language_ = nullptr;
  FieldBindings shownTexts_;  // the highlighted row's texts beside the list
  QLabel* soundFileShow_ = nullptr;
  RecordIndicator* indicator_ = nullptr;
};

void registerPreviewLexoImport();

}  // namespace lexo::translater
