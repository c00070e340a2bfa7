#include "FormBase.h"

#include "platform/text/Text.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QShortcut>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace lexo {

namespace {

// The record each form last saved in one context, by procedure name; it lives as long as the
// context, so a form called again on the same context finds what it saved before.
class FormHistory : public ContextExtension {
 public:
  QHash<QString, std::shared_ptr<tables::Record>> saved;
};

FormHistory& historyOf(Context& context) {
  if (!context.extension<FormHistory>()) context.setExtension(std::make_unique<FormHistory>());
  return *context.extension<FormHistory>();
}

}  // namespace

FormBase::FormBase(Context& context, const QString& procedureName, tables::RelationManager& primary)
    : WindowManager(context, procedureName), primary_(primary) {}

void FormBase::addHistoryField(QWidget* control, tables::FieldRef field) {
  if (history_.empty() && control) {
    // The window is being built: one shortcut serves the whole form.
    QWidget* top = control->window();
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), top);
    connect(key, &QShortcut::activated, this, &FormBase::takeHistory);
  }
  history_.emplace_back(control, field);
}

void FormBase::saveHistory() {
  if (history_.empty()) return;
  const tables::Record& buffer = primary().buffer();
  auto copy = std::make_shared<tables::Record>(buffer.decl());
  copy->copyFrom(buffer);
  historyOf(context()).saved.insert(procedureName(), copy);
}

void FormBase::takeHistory() {
  if (request() == ViewRecord) return;
  const std::shared_ptr<tables::Record> saved = historyOf(context()).saved.value(procedureName());
  if (!saved) return;
  QWidget* focus = QApplication::focusWidget();
  for (const auto& [control, field] : history_) {
    if (!control || !focus || (control != focus && !control->isAncestorOf(focus))) continue;
    // The other controls keep what was typed into them: they go to the buffer first.
    takeControls();
    primary().buffer().slot(field.slot()) = saved->slot(field.slot());
    bindings_.show();
    displayRecord();
    return;
  }
}

void FormBase::bindField(QWidget* control, tables::FieldRef field, Bound bound, History history) {
  bindings_.text(control, field, bound);
  if (history == History::Listed) addHistoryField(control, field);
}

void FormBase::bindDate(QWidget* control, tables::FieldRef field, History history) {
  bindings_.date(control, field);
  if (history == History::Listed) addHistoryField(control, field);
}

void FormBase::bindCheck(QAbstractButton* box, tables::FieldRef field, Bound bound, const QString& on, const QString& off,
                         History history) {
  bindings_.check(box, field, bound, on, off);
  if (history == History::Listed) addHistoryField(box, field);
}

void FormBase::bindOptions(QWidget* box, QButtonGroup* group, tables::FieldRef field,
                           std::vector<std::pair<int, QString>> options, History history) {
  bindings_.options(group, field, std::move(options));
  if (history == History::Listed) addHistoryField(box, field);
}

void FormBase::takeControls() {
  bindings_.take();
  updateRecord();
}

void FormBase::openTables() { addTable(primary_); }

bool FormBase::allowsRequest(int) const { return true; }

QString FormBase::standardCaption(int request, const QString& name) {
  const QString named = QStringLiteral("  (") + text::clipped(name) + QLatin1Char(')');
  switch (request) {
    case ViewRecord: return QStringLiteral("View Record");
    case InsertRecord: return QStringLiteral("Record Will Be Added  (New)");
    case ChangeRecord: return QStringLiteral("Record Will Be Changed") + named;
    case DeleteRecord: return named;
    default: return {};
  }
}

QString FormBase::captionFor(int request) { return standardCaption(request, nameField()); }

int FormBase::Init() {
  const int answer = WindowManager::Init();
  if (answer != LevelBenign) return answer;
  if (request() == InsertRecord && allowsRequest(InsertRecord)) primary().primeRecord();
  return LevelBenign;
}

bool FormBase::eventFilter(QObject* watched, QEvent* event) {
  // Escape is the form's Cancel, wherever the focus is in it: a control that does not use the key
  // passes it on to the window.  (A window shortcut would need the form to be the active window.)
  if (watched == window() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    takeCancel();
    return true;
  }
  return WindowManager::eventFilter(watched, event);
}

int FormBase::Ask() {
  if (!allowsRequest(request())) {
    // The window was built but is never shown; Run answers cancelled.
    if (request() == InsertRecord) GlobalErrors().throwMessage(msg::InsertRefused, context().GlobalErrorStatus);
    else if (request() == DeleteRecord) GlobalErrors().throwMessage(msg::DeleteRefused, context().GlobalErrorStatus);
    return LevelBenign;
  }
  const QString caption = captionFor(request());
  if (window() && !caption.isEmpty()) window()->setWindowTitle(caption);
  if ((request() == ChangeRecord || request() == DeleteRecord) && primary().hasCurrent()) {
    // The record as stored now is what a later write must still find; the buffer the caller left
    // (which it may have prepared) is what the form shows.
    tables::Record& buffer = primary().buffer();
    tables::Record shown(buffer.decl());
    shown.copyFrom(buffer);
    readRow_ = primary().currentRow();
    if (primary().fetchRow(readRow_) == tables::Status::Ok) {
      readAs_ = std::make_unique<tables::Record>(buffer.decl());
      readAs_->copyFrom(buffer);
    }
    buffer.copyFrom(shown);
  }
  bindings_.show();
  displayRecord();
  if (request() == ViewRecord) takeViewMode();
  return WindowManager::Ask();
}

void FormBase::takeOk() {
  if (request() == ViewRecord) {
    post();
    return;
  }
  takeControls();
  if ((request() == InsertRecord || request() == ChangeRecord) && !acceptsRecord()) return;
  if (!writesOntoStored()) return;
  tables::FileManager& file = primary();
  tables::Status status = tables::Status::Ok;
  switch (request()) {
    case InsertRecord: status = file.insert(); break;
    case ChangeRecord: status = writeChange(); break;
    case DeleteRecord: status = file.deleteRecord(); break;
    default: post(); return;
  }
  if (status == tables::Status::RuleFailed) {
    // The manager refuses a failing rule silently; the form names the field to the learner.
    if (const int field = file.firstFailingRule()) file.validateFieldServer(field, true);
    return;
  }
  if (status != tables::Status::Ok) return;  // the manager has shown why; the learner may correct
  if (request() != DeleteRecord) saveHistory();
  setResponse(RequestCompleted);
  post();
}

namespace {

// Whether two records hold the same value in one slot, as the field shows it: a text read back
// from its control may differ from the stored one only in trailing blanks.
bool sameIn(const tables::Record& a, const tables::Record& b, int slot) { return a.slotText(slot) == b.slotText(slot); }

}  // namespace

bool FormBase::writesOntoStored() {
  if (!readAs_ || (request() != ChangeRecord && request() != DeleteRecord)) return true;
  tables::Record& buffer = primary().buffer();
  tables::Record edited(buffer.decl());
  edited.copyFrom(buffer);
  ErrorStatus status = context().GlobalErrorStatus;
  status.file = primary().programFileName();
  // The record as it is stored now (another window or learner may have written it meanwhile).
  if (primary().fetchRow(readRow_) != tables::Status::Ok) {
    buffer.copyFrom(edited);
    GlobalErrors().throwMessage(msg::RecordRemoved, status);
    return false;
  }
  if (buffer.sameValues(*readAs_)) {
    // Nobody wrote it meanwhile: the form's record is written as it stands.
    buffer.copyFrom(edited);
    return true;
  }
  tables::Record stored(buffer.decl());
  stored.copyFrom(buffer);
  const int slotCount = buffer.decl().slotCount();
  bool clash = request() == DeleteRecord;  // a delete would lose whatever the other wrote
  for (int s = 0; s < slotCount && !clash; ++s)
    clash = !sameIn(edited, *readAs_, s) && !sameIn(stored, *readAs_, s) && !sameIn(stored, edited, s);
  // This form's own changes go onto the stored record; the other writer's stay.
  for (int s = 0; s < slotCount; ++s)
    if (!sameIn(edited, *readAs_, s)) buffer.slot(s) = edited.slot(s);
  readAs_->copyFrom(stored);
  if (!clash) return true;
  // The form shows the record as the next OK would write it: what was typed, and the other's
  // values where nothing was (or a second OK would take them for changes and write them back).
  bindings_.show();
  displayRecord();
  // Told once, the learner's next OK writes what is typed over the other change knowingly.
  GlobalErrors().throwMessage(msg::RecordChanged, status);
  return false;
}

void FormBase::takeCancel() {
  setResponse(RequestCancelled);
  post();
}

void FormBase::takeViewMode() {
  if (!window()) return;
  for (QLineEdit* e : window()->findChildren<QLineEdit*>()) e->setReadOnly(true);
  for (QTextEdit* e : window()->findChildren<QTextEdit*>()) e->setReadOnly(true);
  for (QPlainTextEdit* e : window()->findChildren<QPlainTextEdit*>()) e->setReadOnly(true);
  for (QAbstractSpinBox* e : window()->findChildren<QAbstractSpinBox*>()) e->setReadOnly(true);
  for (QCheckBox* b : window()->findChildren<QCheckBox*>()) b->setEnabled(false);
  for (QRadioButton* b : window()->findChildren<QRadioButton*>()) b->setEnabled(false);
  for (QComboBox* b : window()->findChildren<QComboBox*>()) b->setEnabled(false);
}

}  // namespace lexo
