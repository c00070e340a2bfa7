#include "ExchangeForm.h"

#include <QMessageBox>

namespace lexo::translater {

ExchangeForm::ExchangeForm(Context& context, const QString& procedureName, tables::RelationManager& primary)
    : FormBase(context, procedureName, primary) {}

QString ExchangeForm::captionFor(int request) {
  switch (request) {
    case ChangeRecord: return QStringLiteral("Change Detail");
    case ViewRecord: return QStringLiteral("View Record");
    default: return {};
  }
}

int ExchangeForm::Ask() {
  asRead_ = std::make_unique<tables::Record>(primary().buffer().decl());
  asRead_->copyFrom(primary().buffer());
  return FormBase::Ask();
}

void ExchangeForm::takeOkChecked() {
  tables::FileManager& file = primary();
  if (request() == ChangeRecord && file.hasCurrent() && asRead_) {
    if (file.fetchRow(file.currentRow()) != tables::Status::Ok) {
      QMessageBox::warning(window(), QLatin1String(RecordChangedTitle), QLatin1String(RecordGoneText));
      return;
    }
    if (!file.buffer().sameValues(*asRead_)) {
      const auto answer = QMessageBox::question(window(), QLatin1String(RecordChangedTitle),
                                                QLatin1String(RecordChangedText), QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::No);
      if (answer != QMessageBox::Yes) return;
      asRead_->copyFrom(file.buffer());
    }
  }
  takeOk();
}

}  // namespace lexo::translater
