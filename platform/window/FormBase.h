// The update form over one table: the window a browse calls to insert, change, delete or view
// one record of its primary table.
//
// What must stay true:
// - The request comes from GlobalRequest (taken by Init).  An insert works on a buffer primed in
//   Init; a change, delete or view works on the record the caller left current in the shared
//   buffer, so the caller fetches it before the call.
// - A request the form does not allow never opens the window: an insert shows message 23, a
//   delete message 14, and Run answers cancelled.
// - The caption is written before the window is shown; the controls are filled from the buffer
//   (displayRecord) then, and copied back (updateRecord) only when OK is pressed.
// - OK completes only when the write succeeded; a refused write leaves the form open with the
//   manager's message shown, as does a record the form's own check refuses (acceptsRecord).
//   View mode never writes and answers cancelled, as does Cancel (or Escape, anywhere in the
//   form).
// - A control bound to a field (bindField for entries, labels, text boxes and rich text;
//   bindDate, bindCheck, bindOptions) shows the field before the window opens and after the
//   history key, and an edited one copies it back when OK is pressed, before updateRecord; a
//   form's displayRecord and updateRecord only do what no binding can.  A bound control is on
//   the history list unless bound History::Unlisted.
// - A change writes, onto the record as stored at OK, only the fields this form changed (those
//   that differ from the record as stored when it opened; what the caller put into the buffer
//   counts as the form's); what another window or learner wrote meanwhile in other fields is
//   kept, and with nothing written meanwhile the form's record is written as it stands.  Only
//   when the other changed one of the same fields (to another value) does OK say so ("Record
//   Changed"), write nothing and keep the form open with what was typed (the fields it left
//   alone now show the other's values); a second OK then writes over that change.  A delete
//   asks so whenever the record was changed meanwhile at all; a record removed meanwhile is
//   never written, and OK says so (msg::RecordRemoved).  Every change is written through
//   writeChange, so no form writes one past this check.
// - The history key (Ctrl+H) on a control of the form's history list puts back that control's
//   field as this form last saved it in this context; until it saved one there, and in view mode,
//   the key does nothing, so it never fills a record with blanks.
#pragma once

#include "FieldBindings.h"
#include "WindowManager.h"
#include "platform/tables/Record.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

namespace lexo {

class FormBase : public WindowManager {
  Q_OBJECT

 public:
  FormBase(Context& context, const QString& procedureName, tables::RelationManager& primary);

  tables::FileManager& primary() { return primary_.file(); }

  int Init() override;
  int Ask() override;

  // What the form's OK and Cancel buttons call.
  void takeOk();
  void takeCancel();

  // What the history key does with the focus where it is.
  void takeHistory();

  // The standard caption of a request: "View Record", "Record Will Be Added  (New)",
  // "Record Will Be Changed  (name)", "  (name)" for a delete; empty for any other request.
  static QString standardCaption(int request, const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  void openTables() override;
  // The record's name as the caption shows it (trailing blanks are removed by the caller).
  virtual QString nameField() { return {}; }
  virtual bool allowsRequest(int request) const;
  virtual QString captionFor(int request);
  // Buffer to controls, before the window shows; controls to buffer, when OK is pressed.
  virtual void displayRecord() {}
  virtual void updateRecord() {}
  // Whether OK may write the record of an insert or a change, with the controls taken into the
  // buffer: a form whose record would be blank where it must not be says why (its message) and
  // answers false, and the form stays open with what was typed.
  virtual bool acceptsRecord() { return true; }
  // How OK writes a change, once the buffer holds what it writes; a form whose record must not
  // meet the table's rules writes it directly.
  virtual tables::Status writeChange() { return primary().update(); }
  // The controls into the buffer as OK takes them (the bound fields, then updateRecord), for a
  // form that needs the record as typed before OK.
  void takeControls();
  // View mode: makes the entries read-only and disables the other value controls; a form with
  // controls of its own to lock extends it.
  virtual void takeViewMode();
  // Puts a control (or an option group: any control inside it counts) on the history list.
  void addHistoryField(QWidget* control, tables::FieldRef field);

  // Field bindings: control <-> field of the form's record (see FieldBindings).  Shown: the
  // control only shows the field and OK never copies it back.  Unlisted: kept off the history
  // list, for a form whose history key leaves that field alone.
  using Bound = FieldBindings::Bound;
  enum class History { Listed, Unlisted };
  // A line entry, a label (shown only), a plain or rich text box, a RichTextControl.
  void bindField(QWidget* control, tables::FieldRef field, Bound bound = Bound::Edited,
                 History history = History::Listed);
  // A date field in a line entry or a label (see FieldBindings::date); shown only.
  void bindDate(QWidget* control, tables::FieldRef field, History history = History::Listed);
  // Checked while the field holds on; OK writes on or off.
  void bindCheck(QAbstractButton* box, tables::FieldRef field, Bound bound = Bound::Edited,
                 const QString& on = QStringLiteral("1"), const QString& off = QStringLiteral("0"),
                 History history = History::Listed);
  // An option group: the radio with id options[i].first stands for the value options[i].second;
  // a value two radios stand for shows the first.  A value with no enabled radio checks none; OK with none checked leaves the field as it was.
  // box is the control that holds the radios (on the history list).
  void bindOptions(QWidget* box, QButtonGroup* group, tables::FieldRef field, std::vector<std::pair<int, QString>> options,
                   History history = History::Listed);

 private:
  void saveHistory();
  // True when OK may write: the buffer then holds the record as stored now with this form's
  // changes on it.  False, after the message, when another writer changed the same fields (the
  // form then shows that merged record) or the record went (the buffer keeps what was typed).
  bool writesOntoStored();

  tables::RelationManager& primary_;
  FieldBindings bindings_;
  std::vector<std::pair<QPointer<QWidget>, tables::FieldRef>> history_;
  std::unique_ptr<tables::Record> readAs_;
  std::int64_t readRow_ = 0;
};

}  // namespace lexo
