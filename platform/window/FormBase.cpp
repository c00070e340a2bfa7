#include "FormBase.h"

#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QKeyEvent>
#include <QShortcut>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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
    takeBoundFields();
    updateRecord();
    primary().buffer().slot(field.slot()) = saved->slot(field.slot());
    showBoundFields();
    displayRecord();
    return;
  }
}

void FormBase::addBinding(QWidget* control, tables::FieldRef field, std::function<void()> show, std::function<void()> take) {
  bindings_.push_back({std::move(show), std::move(take)});
  addHistoryField(control, field);
}

void FormBase::showBoundFields() {
  for (const Binding& b : bindings_) b.show();
}

void FormBase::takeBoundFields() {
  for (const Binding& b : bindings_)
    if (b.take) b.take();
}

void FormBase::bindField(QLineEdit* entry, tables::FieldRef field, Bound bound) {
  QPointer<QLineEdit> e(entry);
  addBinding(
      entry, field, [e, field] { if (e) e->setText(field.str()); },
      bound == Bound::Shown ? std::function<void()>() : [e, field]() mutable { if (e) field = e->text(); });
}

void FormBase::bindField(QLabel* shown, tables::FieldRef field) {
  QPointer<QLabel> l(shown);
  addBinding(shown, field, [l, field] { if (l) l->setText(field.str()); }, {});
}

void FormBase::bindDate(QLineEdit* entry, tables::FieldRef field) {
  QPointer<QLineEdit> e(entry);
  addBinding(entry, field, [e, field] {
    if (!e) return;
    const std::int64_t day = field.toInt();
    e->setText(day == 0 ? QString() : tables::shortDateOfDayNumber(day));
  }, {});
}

void FormBase::bindCheck(QAbstractButton* box, tables::FieldRef field, Bound bound, const QString& on, const QString& off) {
  QPointer<QAbstractButton> b(box);
  addBinding(
      box, field, [b, field, on] { if (b) b->setChecked(field.str() == on); },
      bound == Bound::Shown ? std::function<void()>()
                            : [b, field, on, off]() mutable { if (b) field = b->isChecked() ? on : off; });
}

void FormBase::bindOptions(QWidget* box, QButtonGroup* group, tables::FieldRef field,
                           std::vector<std::pair<int, QString>> options) {
  QPointer<QButtonGroup> g(group);
  auto show = [g, field, options] {
    if (!g) return;
    QAbstractButton* radio = nullptr;
    for (const auto& [id, value] : options)
      if (field.str() == value) radio = g->button(id);
    if (radio && radio->isEnabled()) {
      radio->setChecked(true);
      return;
    }
    // An exclusive group keeps one radio checked; let go of it to show none.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
  };
  auto take = [g, field, options]() mutable {
    if (!g) return;
    const int checked = g->checkedId();
    for (const auto& [id, value] : options)
      if (id == checked) field = value;
  };
  addBinding(box, field, std::move(show), std::move(take));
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
  showBoundFields();
  displayRecord();
  if (request() == ViewRecord) takeViewMode();
  return WindowManager::Ask();
}

void FormBase::takeOk() {
  if (request() == ViewRecord) {
    post();
    return;
  }
  takeBoundFields();
  updateRecord();
  if (!storedAsRead()) return;
  tables::FileManager& file = primary();
  tables::Status status = tables::Status::Ok;
  switch (request()) {
    case InsertRecord: status = file.insert(); break;
    case ChangeRecord: status = file.update(); break;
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

bool FormBase::storedAsRead() {
  if (!readAs_ || (request() != ChangeRecord && request() != DeleteRecord)) return true;
  tables::Record& buffer = primary().buffer();
  tables::Record edited(buffer.decl());
  edited.copyFrom(buffer);
  // The record as it is stored now (another window or learner may have written it meanwhile).
  const tables::Status read = primary().fetchRow(readRow_);
  const bool same = read == tables::Status::Ok && buffer.sameValues(*readAs_);
  if (read == tables::Status::Ok) readAs_->copyFrom(buffer);
  buffer.copyFrom(edited);
  if (same) return true;
  // What was typed stays in the form: a second OK writes it over the other change knowingly.
  ErrorStatus status = context().GlobalErrorStatus;
  status.file = primary().programFileName();
  GlobalErrors().throwMessage(msg::RecordChanged, status);
  return false;
}

void FormBase::acceptStoredRecord() {
  if (!readAs_) return;
  tables::Record& buffer = primary().buffer();
  tables::Record edited(buffer.decl());
  edited.copyFrom(buffer);
  if (primary().fetchRow(readRow_) == tables::Status::Ok) readAs_->copyFrom(buffer);
  buffer.copyFrom(edited);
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
