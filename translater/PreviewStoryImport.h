// The story translation window "Storybook Translate View / Edit": the pages of one sub-theme's
// story exchange file, the introduction and story text in the given languages at the left and
// their translations at the right, with play and record of the introduction ("T") and the story
// text ("A") at normal or slow speed.  "&Change" opens the form for the two translations.
//
// Unlike the dialogue window the introduction is always shown, the recording message names the
// story, and the indicator pictures are read from the exchange drive.
#pragma once

#include "common/ProcedureNames.h"
#include "TranslationPreview.h"

namespace lexo::translater {

QString storyRecordingMessage(QChar part, QChar speed);

class PreviewStoryImport : public TranslationPreview {
  Q_OBJECT

 public:
  explicit PreviewStoryImport(Context& context);

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::UpdateStoryImport); }
  QString caption() const override { return QStringLiteral("Storybook Translate View / Edit"); }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  QString soundName(QChar part, QChar speed) override;
  QString recordingMessage(QChar part, QChar speed) override { return storyRecordingMessage(part, speed); }
  QChar indicatorDrive() const override { return opening().drive; }
};

void registerPreviewStoryImport();

}  // namespace lexo::translater
