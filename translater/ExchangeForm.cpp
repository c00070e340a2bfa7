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
  // The record as stored, which may differ from the buffer: a window may have put a shown value
  // into it (a blank frame letter shown as "S").
  tables::FileManager& file = primary();
  asRead_ = std::make_unique<tables::Record>(file.buffer().decl());
  asShown_ = std::make_unique<tables::Record>(file.buffer().decl());
  asShown_->copyFrom(file.buffer());
  if (file.hasCurrent() && file.fetchRow(file.currentRow()) == tables::Status::Ok) asRead_->copyFrom(file.buffer());
  else asRead_->copyFrom(*asShown_);
  file.buffer().copyFrom(*asShown_);
  ownSlots_.clear();
  for (int slot = 0; slot < asRead_->decl().slotCount(); ++slot)
    if (asShown_->slotText(slot) != asRead_->slotText(slot)) ownSlots_.push_back(slot);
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
    // What this window itself put into the record before the form goes on top of the stored one.
    for (int slot : ownSlots_) file.buffer().slot(slot) = asShown_->slot(slot);
    acceptStoredRecord();  // asked above
  }
  takeOk();
}

}  // namespace lexo::translater
