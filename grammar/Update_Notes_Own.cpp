// The own-note form; see Update_Notes_Own.h.
#include "Update_Notes_Own.h"

#include "NoteRules.h"
#include "dictionary/Dictionary.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"
#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace lexo::grammar {

// Adds, changes, views or deletes a student's note: a topic line, a formatted memo, a date and a
// mail line. Most widgets are bound to VOTNS fields, but the date takes its own path:
// displayRecord loads it into date_, pickDate replaces it and updateRecord stores it. OK goes
// through takeOkChecked, which asks before a delete and checks the memo's length before a save.
// The locking methods and displayRecord use widgets made by createWindow, so that must run first.
Update_Notes_Own::Update_Notes_Own(Context& context)
    : FormBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_Student_Notes) {}

// Requests without their own case, such as DeleteRecord, get the base form's caption.
QString Update_Notes_Own::captionFor(int request) {
  switch (request) {
    case InsertRecord: return QStringLiteral("Record Will Be Added");
    case ChangeRecord: return QStringLiteral("Record Will Be Changed");
    case ViewRecord: return QStringLiteral("View Record");
    default: return FormBase::captionFor(request);
  }
}

QString Update_Notes_Own::nameField() { return dictionary::dict(context()).VOTNS.HEADER.str(); }

QWidget* Update_Notes_Own::createWindow() {
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  auto* layout = new QVBoxLayout(w);
  titleHeader_ = new QLabel(w);
  titleHeader_->setObjectName(QStringLiteral("VOTNS:TitleHeader"));
  layout->addWidget(titleHeader_);
  auto* about = new QHBoxLayout;
  header_ = new QLineEdit(w);
  header_->setObjectName(QStringLiteral("VOTNS:Header"));
  header_->setToolTip(QStringLiteral("Main Topic"));
  // The line edit stops accepting characters at 100, whereas the memo's length is judged only when
  // OK is pressed.
  header_->setMaxLength(100);
  about->addWidget(new QLabel(QStringLiteral("About"), w));
  about->addWidget(header_, 1);
  layout->addLayout(about);

  memo_ = new RichTextControl(w);
  memo_->setAccessibleName(QStringLiteral("Memo"));  // no label stands beside it
  memo_->setObjectName(QStringLiteral("VOTNS:Memo"));
  memo_->setStoredLimit(2000);
  memo_->showEditorTools();
  // Stretch 3 here against 1 for the topic text gives the memo about three quarters of the height
  // the two share.
  layout->addWidget(memo_, 3);

  topic_ = new RichTextControl(w);
  topic_->setObjectName(QStringLiteral("VOTNS:TopicAZ"));
  topic_->setReadOnly(true);
  topic_->setToolTip(QStringLiteral("Memo"));
  layout->addWidget(topic_, 1);

  auto* grid = new QGridLayout;
  noteDate_ = new QLineEdit(w);
  noteDate_->setObjectName(QStringLiteral("VOTNS:NoteDate"));
  noteDate_->setReadOnly(true);
  noteDate_->setMaximumWidth(100);
  calendar_ = new QPushButton(QStringLiteral("Calendar"), w);
  calendar_->setObjectName(QStringLiteral("CALENDAR"));
  calendar_->setToolTip(QStringLiteral("Calendar"));
  mailNote_ = new QLineEdit(w);
  mailNote_->setObjectName(QStringLiteral("VOTNS:MyMailNote"));
  mailNote_->setToolTip(QStringLiteral("Note sent with Email"));
  mailNote_->setMaxLength(200);
  note_ = new QPushButton(QStringLiteral("Note"), w);
  note_->setObjectName(QStringLiteral("BMAIL"));
  grid->addWidget(new QLabel(QStringLiteral("Date"), w), 0, 0);
  grid->addWidget(noteDate_, 0, 1);
  grid->addWidget(calendar_, 0, 2);
  grid->addWidget(mailNote_, 1, 0, 1, 2);
  grid->addWidget(note_, 1, 2);
  layout->addLayout(grid);
  connect(calendar_, &QPushButton::clicked, this, [this] { pickDate(); });
  // The button only puts the cursor in the mail line; nothing is sent from here.
  connect(note_, &QPushButton::clicked, this, [this] { mailNote_->setFocus(); });

  const auto [ok, cancel] = window::addOkCancelRow(layout, w);
  connect(ok, &QPushButton::clicked, this, [this] { takeOkChecked(); });
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);
  // noteDate_ is left out of these bindings because it shows formatted text while the field holds
  // a number; displayRecord and updateRecord carry that value instead.
  auto& s = dictionary::dict(context()).VOTNS;
  bindField(titleHeader_, s.TITLEHEADER, Bound::Shown, History::Unlisted);
  bindField(header_, s.HEADER);
  bindField(memo_, s.Memo, Bound::Edited, History::Unlisted);
  bindField(topic_, s.TOPICAZ, Bound::Shown, History::Unlisted);
  bindField(mailNote_, s.MYMAILNOTE);
  w->resize(720, 620);
  return w;
}

void Update_Notes_Own::displayRecord() {
  // The date is kept as a day number and chosen with the calendar, never typed.
  date_ = dictionary::dict(context()).VOTNS.NOTEDATE.toInt();
  noteDate_->setText(noteDateText(date_));
  if (request() == DeleteRecord) lockForDelete();
}

// The qualified call runs the base's version and not the override below, so the same four widgets
// are locked here too. A control added to one of the two methods needs adding to the other if
// delete and view are to stay alike.
void Update_Notes_Own::lockForDelete() {
  // The note is shown to be recognised, not to be edited: what is typed would be deleted anyway.
  FormBase::takeViewMode();
  header_->setReadOnly(true);
  memo_->setReadOnly(true);
  calendar_->setEnabled(false);
  note_->setEnabled(false);
}

// Until this runs, a date picked in the calendar exists only in date_ and the record keeps its old
// one.
void Update_Notes_Own::updateRecord() { dictionary::dict(context()).VOTNS.NOTEDATE = std::int64_t(date_); }

void Update_Notes_Own::takeViewMode() {
  FormBase::takeViewMode();
  header_->setReadOnly(true);
  memo_->setReadOnly(true);
  calendar_->setEnabled(false);
  note_->setEnabled(false);
}

// A delete leaves through its own branch and never reaches the length check, as the memo's size
// does not matter for a note about to go.
void Update_Notes_Own::takeOkChecked() {
  if (request() == DeleteRecord) {
    const QString title = text::clipped(dictionary::dict(context()).VOTNS.HEADER.str());
    // No is the default button, so pressing Enter straight away keeps the note. Any answer but Yes
    // returns to the open form.
    const auto answer = QMessageBox::question(window(), QStringLiteral("Delete Note"),
                                              QStringLiteral("Delete the note \"%1\"?").arg(title),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    takeOk();
    return;
  }
  // A viewed note cannot have been edited, so the test is skipped for it; for insert and change, a
  // memo that does not fit keeps the form open.
  if (request() != ViewRecord &&
      !editorTextFits(context(), *memo_, QStringLiteral("The note's text")))
    return;
  takeOk();
}

// The picker starts at the current date, or at a null QDate when date_ is 0, which stands for no
// date. Cancelling returns nothing and leaves date_ and the shown text as they were.
void Update_Notes_Own::pickDate() {
  const auto chosen = datePicker()(date_ ? tables::dateOfDayNumber(date_) : QDate(), window());
  if (!chosen) return;
  date_ = tables::dayNumber(*chosen);
  noteDate_->setText(noteDateText(date_));
}

void registerUpdate_Notes_Own() {
  // The factory builds a new form for each call, on the context it is handed.
  procedures::define(QLatin1String(Update_Notes_Own::Procedure),
                     [](Context& c) { return std::make_unique<Update_Notes_Own>(c); });
}

}  // namespace lexo::grammar
