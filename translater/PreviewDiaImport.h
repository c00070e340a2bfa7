// The dialogue translation window "Storybook Translate View / Edit": the lines of one
// sub-theme's dialogue exchange file, the given texts at the left and the translation at the
// right, with play and record per part of a line at normal or slow speed.  "&Change" opens the
// form for the line's three translations.
//
// Which parts a line shows follows its teacher flag and its speakers (HideEntry); the indicator
// pictures are read from drive C.
#pragma once

#include "common/ProcedureNames.h"
#include "TranslationPreview.h"

#include <optional>

class QLabel;
class QPushButton;

namespace lexo::translater {

// What HideEntry shows: nullopt leaves a part as it is (a value outside the rule).
struct DialogueParts {
  std::optional<bool> teacher;
  std::optional<bool> first;
  std::optional<bool> second;
};
DialogueParts dialogueParts(int teacherOn, const QString& showPerson);
// LOC:Message at the start of a recording (cut to 20 characters by the window).
QString dialogueRecordingMessage(QChar part, QChar speed, const QString& person1, const QString& person2);

class PreviewDiaImport : public TranslationPreview {
  Q_OBJECT

 public:
  explicit PreviewDiaImport(Context& context);

  // The controls of a part, for the window's rules and its tests.
  struct PartControls {
    std::vector<QWidget*> widgets;
    QPushButton* record = nullptr;
    QPushButton* play = nullptr;
  };
  const PartControls& part(QChar part) const;

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::UpdateDiaImport); }
  QString caption() const override { return QStringLiteral("Storybook Translate View / Edit"); }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override;
  QString soundName(QChar part, QChar speed) override;
  QString recordingMessage(QChar part, QChar speed) override;
  QChar indicatorDrive() const override { return QLatin1Char('C'); }

 private:
  void HideEntry();

  QLabel* person1_ = nullptr;
  QLabel* person2_ = nullptr;
  PartControls parts_[3];
};

void registerPreviewDiaImport();

}  // namespace lexo::translater
