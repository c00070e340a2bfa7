// The own-notes window; see My_Own_Notes.h.
#include "My_Own_Notes.h"

#include "NoteRules.h"
#include "common/Pictures.h"
#include "NoteWindowParts.h"
#include "Mailbox.h"
#include "Print_StudentNote.h"
#include "dictionary/Dictionary.h"
#include "platform/window/ScreenFit.h"
#include "platform/tables/DayNumber.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"
#include "platform/window/RichTextFormat.h"
#include "platform/window/Theme.h"
#include "platform/window/WholeText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableView>

namespace lexo::grammar {

using dictionary::GLO;

namespace {

// A shown field keeps one line's height while it is empty, so the content below never moves
// when a note without it is chosen.
QLabel* shownField(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  // Measured with the font the label has at this moment. A label given a larger font afterwards,
  // as status_ is, must have its minimum height set again.
  l->setMinimumHeight(l->fontMetrics().height());
  return l;
}

}  // namespace

My_Own_Notes::My_Own_Notes(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_Student_Notes) {}

// The position in this list, counted from 0, is the number columnText switches on: Memo is 2, the
// note number 3, Topic AZ 5 and Sub Theme NO 7. A column inserted or moved here needs those cases
// changed too. Entry 3 names no table field, so its text can only come from columnText.
std::vector<BrowseColumn> My_Own_Notes::columns() const {
  return {{QStringLiteral("VOTNS:NO"), QStringLiteral("NO"), 40},
          {QStringLiteral("VOTNS:HEADER"), QStringLiteral("Title"), 180},
          {QStringLiteral("VOTNS:Memo"), QStringLiteral("Memo"), 160},
          {QString(), QStringLiteral("GLO : Note Number"), 0, true},
          {QStringLiteral("VOTNS:HAVEMAILED"), QStringLiteral("Have Mailed"), 70},
          {QStringLiteral("VOTNS:TOPICAZ"), QStringLiteral("Topic AZ"), 120},
          {QStringLiteral("VOTNS:TITLEHEADER"), QStringLiteral("Point AZ"), 120},
          {QStringLiteral("VOTNS:SUBTHEMENO"), QStringLiteral("Sub Theme NO"), 70},
          {QStringLiteral("VOTNS:REFERENCE"), QStringLiteral("Reference"), 60},
          {QStringLiteral("VOTNS:LANGUAGEIS"), QStringLiteral("Language Is"), 80},
          {QStringLiteral("VOTNS:TRANSFERHEADER"), QStringLiteral("Transfer Header"), 120}};
}

std::vector<BrowseOrder> My_Own_Notes::orders() const {
  return {{QStringLiteral("&1) NoKey"), QStringLiteral("VOTNS:NoKey")}};
}

QString My_Own_Notes::columnText(int column) {
  auto& s = dictionary::dict(context()).VOTNS;
  switch (column) {
    // Memo and topic are stored as formatted text. They are reduced to plain text, and
    // simplified() then folds line breaks and runs of spaces into single spaces, so a memo of "a",
    // an empty line and "b" reads "a b" in its row.
    case 2: return plainTextOfStored(s.Memo.str()).simplified();
    // Not a field of the record: this shows whatever takeRowLoaded or rememberSelected put into
    // the global last.
    case 3: return QString::number(GLO.NoteNumber);
    case 5: return plainTextOfStored(s.TOPICAZ.str()).simplified();
    case 7: return s.SUBTHEMENO.isBlank() ? QString() : s.SUBTHEMENO.str();
    default: return BrowseBase::columnText(column);
  }
}

// Every row loaded moves these two globals along, so after a read of the list they may belong to a
// row other than the highlighted one. That is why rememberSelected sets them again before a note
// is mailed or printed.
void My_Own_Notes::takeRowLoaded() {
  auto& s = dictionary::dict(context()).VOTNS;
  GLO.NoteNumber = std::int16_t(s.NO.toInt());
  GLO.PDF_FileName = ownNotePdfFileName(int(s.NO.toInt()), GLO.UserID.str());
}

QWidget* My_Own_Notes::createWindow() {
  QWidget* w = BrowseBase::createWindow();  // makes the list
  return roomForNotes(w, listView(), {920, 780});
}

// Builds the window from the outside in: the status line and the field row go in at places 0 and
// 1, above the list. The note group and then the mail box go in just before the last item, so the
// mail box ends up under the note group and the button row stays at the bottom.
void My_Own_Notes::addControls(QWidget* w, QBoxLayout* layout) {
  listView()->setObjectName(QStringLiteral("Browse:1"));
  insertButton()->setText(QStringLiteral("&Insert"));
  changeButton()->setText(QStringLiteral("&Change"));
  deleteButton()->setText(QStringLiteral("&Delete"));
  closeButton()->setText(QStringLiteral("&Close"));

  status_ = shownField(w, "GLO:Message1");
  QFont big = status_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.3);
  status_->setFont(big);
  theme::setTextColour(status_, Qt::blue);
  // One line's height whether a message shows or not, so the window's content never moves when
  // the line empties.
  status_->setMinimumHeight(QFontMetrics(big).height());
  layout->insertWidget(0, status_);

  auto* info = new QHBoxLayout;
  subThemeNo_ = shownField(w, "VOTNS:SubThemeNo");
  reference_ = shownField(w, "VOTNS:Reference");
  transferHeader_ = shownField(w, "VOTNS:TransferHeader");
  titleHeader_ = shownField(w, "VOTNS:TitleHeader");
  languageIs_ = shownField(w, "VOTNS:LanguageIs");
  mailed_ = shownField(w, "MAILED");
  mailed_->setPixmap(theme::drawnIcon(theme::Drawn::Tick).pixmap(24, 24));
  mailed_->setToolTip(QStringLiteral("Mailed"));
  // The tick is a picture without text, so a screen reader needs this name.
  mailed_->setAccessibleName(QStringLiteral("Mailed"));
  mailed_->hide();
  screenfit::keepRoomWhenHidden(mailed_);
  // Each field has its share of the row whatever the note chosen shows in it (a long text is drawn
  // smaller, whole), so choosing another note moves none beside it.
  const std::pair<QLabel*, int> shares[] = {{subThemeNo_, 1}, {reference_, 2}, {titleHeader_, 4}, {transferHeader_, 4}, {languageIs_, 2}};
  for (auto [field, share] : shares) {
    // With an ignored width the text no longer counts in the layout and only the shares divide the
    // row. They add up to 13, so the title header gets about 4/13 of the room beside the tick,
    // however long its text is.
    field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    window::showTextWhole(field);
    info->addWidget(field, share);
  }
  info->addWidget(mailed_);
  layout->insertLayout(1, info);

  auto* note = new QGroupBox(QStringLiteral("&1) NoKey"), w);
  note->setObjectName(QStringLiteral("Tab:1"));
  auto* grid = new QGridLayout(note);
  header_ = new QLineEdit(note);
  header_->setObjectName(QStringLiteral("VOTNS:Header"));
  header_->setReadOnly(true);
  header_->setToolTip(QStringLiteral("Main Topic"));
  noteDate_ = new QLineEdit(note);
  noteDate_->setObjectName(QStringLiteral("VOTNS:NoteDate"));
  noteDate_->setReadOnly(true);
  noteDate_->setMaximumWidth(100);
  memo_ = shownRichText(note, QStringLiteral("VOTNS:Memo"));
  topic_ = shownRichText(note, QStringLiteral("VOTNS:TopicAZ"));
  grid->addWidget(header_, 0, 0);
  grid->addWidget(noteDate_, 0, 1);
  grid->addWidget(memo_, 1, 0, 1, 2);
  grid->addWidget(topic_, 2, 0, 1, 2);
  layout->insertWidget(layout->count() - 1, note, 1);

  auto* mailBox = new QGroupBox(QStringLiteral("Email Note:"), w);
  mailBox->setObjectName(QStringLiteral("EmailNote"));
  auto* mailRow = new QHBoxLayout(mailBox);
  mailNote_ = new QLineEdit(mailBox);
  mailNote_->setObjectName(QStringLiteral("VOTNS:MyMailNote"));
  mailNote_->setMaxLength(200);
  haveMailed_ = new QCheckBox(QStringLiteral("Have Mailed"), mailBox);
  haveMailed_->setObjectName(QStringLiteral("VOTNS:HaveMailed"));
  // The learner cannot tick this: it only mirrors HAVEMAILED, which the mailer sets once the
  // server took the mail.
  haveMailed_->setEnabled(false);
  auto* mailto = noteButton(mailBox, QStringLiteral("Mailto"), "BMAILTO", QStringLiteral("Email selected Note & Document"));
  mailRow->addWidget(mailNote_, 1);
  mailRow->addWidget(haveMailed_);
  mailRow->addWidget(mailto);
  layout->insertWidget(layout->count() - 1, mailBox);

  auto* print = noteButton(w, QStringLiteral("Print Only"), "BPRINT", QStringLiteral("Print selected Note"));
  auto* calendar = noteButton(w, QStringLiteral("Calendar"), "CALENDAR", QStringLiteral("Calendar"));
  // The cast gives null when the last item is not a box layout. Inserting at count() - 1 keeps the
  // row's own last item at its end, with Print before Calendar.
  if (auto* row = qobject_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout())) {
    row->insertWidget(row->count() - 1, print);
    row->insertWidget(row->count() - 1, calendar);
  }
  // Change and Delete (and a double-click) on a note deleted elsewhere open no form: the list is
  // read again instead.
  for (QPushButton* request : {changeButton(), deleteButton()})
    connect(request, &QPushButton::clicked, this, [this] { checkStillThere(); });
  connect(listView(), &QTableView::doubleClicked, this, [this] { checkStillThere(); });
  connect(mailto, &QPushButton::clicked, this, [this] { mailSelected(); });
  connect(print, &QPushButton::clicked, this, [this] { printSelected(); });
  connect(calendar, &QPushButton::clicked, this, [this] { pickDate(); });
}

// Takes the number from the record buffer, so a caller must first know through holdsSelected that
// the buffer holds the highlighted note. Otherwise another note's number and PDF name would be
// handed on.
void My_Own_Notes::rememberSelected() {
  auto& s = dictionary::dict(context()).VOTNS;
  SelectedNote& selected = selectedNote(context());
  selected.number = int(s.NO.toInt());
  selected.pdfFileName = ownNotePdfFileName(selected.number, GLO.UserID.str());
  GLO.NoteNumber = std::int16_t(selected.number);
  GLO.PDF_FileName = selected.pdfFileName;
}

void My_Own_Notes::showSelected() {
  // Without a window the field pointers may still be null.
  if (!window()) return;
  auto& s = dictionary::dict(context()).VOTNS;
  // A highlighted note whose record could not be read (deleted elsewhere) shows nothing, and the
  // list is read again once the event that highlighted it is done.
  const bool any = holdsSelected();
  // While readAgain is refreshing, this must not queue another read: a row that stays unreadable
  // would otherwise make the list read itself over and over.
  if (selectedIndex() >= 0 && !any && !readingAgain_)
    QMetaObject::invokeMethod(this, [this] { readAgain(); }, Qt::QueuedConnection);
  if (any) rememberSelected();
  // Each showing of a selection empties the status line, so a message meant to outlast a refresh
  // has to be set after it, as readAgain and mailSelected do.
  GLO.Message1 = "";
  status_->setText(GLO.Message1.clipped());
  mailed_->setVisible(any && s.HAVEMAILED.toInt() == 1);
  subThemeNo_->setText(any && !s.SUBTHEMENO.isBlank() ? s.SUBTHEMENO.str() : QString());
  reference_->setText(any ? s.REFERENCE.str() : QString());
  transferHeader_->setText(any ? s.TRANSFERHEADER.str() : QString());
  titleHeader_->setText(any ? s.TITLEHEADER.str() : QString());
  languageIs_->setText(any ? s.LANGUAGEIS.str() : QString());
  header_->setText(any ? s.HEADER.str() : QString());
  noteDate_->setText(any ? noteDateText(s.NOTEDATE.toInt()) : QString());
  memo_->setStoredText(any ? s.Memo.str() : QString());
  topic_->setStoredText(any ? s.TOPICAZ.str() : QString());
  mailNote_->setText(any ? s.MYMAILNOTE.str() : QString());
  haveMailed_->setChecked(any && s.HAVEMAILED.toInt() == 1);
}

// Compares the record in the buffer with the row the list highlights. If row 12 is highlighted but
// its record is gone, the buffer may still hold row 11, and 11 against 12 gives false. An empty
// list has no selected index and gives false as well.
bool My_Own_Notes::holdsSelected() { return selectedIndex() >= 0 && primary().currentRow() == selectedRow(); }

void My_Own_Notes::checkStillThere() {
  if (!window() || selectedIndex() < 0) return;
  // Fetching the record anew is the test, because the list itself may still show a row that no
  // longer exists in the table.
  if (primary().fetchRow(selectedRow()) != tables::Status::Ok) readAgain();
}

void My_Own_Notes::readAgain() {
  if (!window()) return;  // closed meanwhile
  {
    // The flag falls back when this block ends, so a later unreadable note can ask for a new read
    // again.
    const QScopedValueRollback<bool> again(readingAgain_, true);
    refresh();  // the gone note is not listed any more: the highlight keeps its place
  }
  GLO.Message1 = "That note was deleted; the list was read again.";
  status_->setText(GLO.Message1.clipped());
}

bool My_Own_Notes::eventFilter(QObject* watched, QEvent* event) {
  const bool enter = watched == listView() && event->type() == QEvent::KeyPress &&
                     (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
  // The base class handles the key first, and its answer is returned unchanged. The check
  // afterwards runs only for an Enter the base class used.
  const bool used = BrowseBase::eventFilter(watched, event);
  if (enter && used) checkStillThere();  // Enter on the list asked the form for the note
  return used;
}

// Puts the typed mail text into the record buffer only; on the way to the mailer, Mailbox stores
// it. Without the guard the text could land in the buffer of a different note.
void My_Own_Notes::saveFields() {
  if (!holdsSelected()) return;
  dictionary::dict(context()).VOTNS.MYMAILNOTE = mailNote_->text();
}

void My_Own_Notes::mailSelected() {
  if (!holdsSelected()) return;
  // Both steps must come before the call: Mailbox takes the number and PDF name from SelectedNote
  // and the mail text from the record buffer.
  rememberSelected();
  saveFields();
  context().GlobalRequest = ChangeRecord;
  procedures::call(context(), QLatin1String(Mailbox::Procedure));
  // Kept before the refresh, which shows the selection again and so empties GLO.Message1. The
  // mailer's last words, such as "Document NOT Mailed", then go back into the label.
  const QString message = GLO.Message1.clipped();
  refresh();
  status_->setText(message);
}

void My_Own_Notes::printSelected() {
  if (!holdsSelected()) return;
  rememberSelected();
  saveFields();
  // The report reads the number when it opens, which start does before it returns.
  procedures::start(QLatin1String(Print_StudentNote::Procedure));
  // Must follow the start: reading the list again runs takeRowLoaded, which overwrites the
  // GLO.NoteNumber the report needs.
  refresh();
}

void My_Own_Notes::pickDate() {
  if (!holdsSelected()) return;
  saveFields();
  auto& s = dictionary::dict(context()).VOTNS;
  const qint64 day = s.NOTEDATE.toInt();
  // Day number 0 stands for no date, so the picker then opens with a null QDate instead of a
  // converted day 0.
  const auto chosen = datePicker()(day ? tables::dateOfDayNumber(day) : QDate(), window());
  // No choice made: the note's date and the field stay as they were.
  if (!chosen) return;
  s.NOTEDATE = std::int64_t(tables::dayNumber(*chosen));
  noteDate_->setText(noteDateText(s.NOTEDATE.toInt()));
}

// Makes the window known by its procedure name. The factory builds a new window on the caller's
// context at each request, so this has to run before anything asks for that name.
void registerMy_Own_Notes() {
  procedures::define(QLatin1String(My_Own_Notes::Procedure), [](Context& c) { return std::make_unique<My_Own_Notes>(c); });
}

}  // namespace lexo::grammar
