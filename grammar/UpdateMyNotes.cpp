// The own note form on a grammar topic (see the header).
#include "UpdateMyNotes.h"

#include "dictionary/Dictionary.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/window/FormButtons.h"
#include "platform/window/Procedures.h"
#include "platform/window/RichTextControl.h"

#include <QBoxLayout>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace lexo::grammar {

// Edits the learner's note on one grammar topic, below three bold read-outs that identify the
// topic. createWindow builds the widgets and ties them to the VOW1 record of the context's
// dictionary; OK then measures the note before the base form's takeOk may run. takeViewMode uses
// note_, which createWindow sets, so the window has to be built first.
UpdateMyNotes::UpdateMyNotes(Context& context)
    : FormBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.Lexo_WordType1) {}

bool UpdateMyNotes::allowsRequest(int request) const { return request == ChangeRecord || request == ViewRecord; }

// The empty default stands for requests that allowsRequest turns down, so the two captions cover
// both permitted ones.
QString UpdateMyNotes::captionFor(int request) {
  switch (request) {
    case ChangeRecord: return QStringLiteral("Changing Word Type");
    case ViewRecord: return QStringLiteral("View Record");
    default: return {};
  }
}

QWidget* UpdateMyNotes::createWindow() {
  auto& d = dictionary::dict(context());
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowTitle(QStringLiteral("My Grammar Notes"));
  auto* outer = new QVBoxLayout(w);
  auto* tabs = new QTabWidget(w);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, QStringLiteral("General"));
  outer->addWidget(tabs);
  auto* grid = new QGridLayout(page);
  int row = 0;
  // Each pass fills one grid row, prompt in column 0 and value in column 1; row++ moves on only
  // after both are placed. Three passes leave row at 3, which is where the note goes, across both
  // columns.
  for (const auto& [name, prompt] : {std::pair{"VOW1:WordType", "Word Type:"}, std::pair{"VOW1:WORDDETAIL", "Topic:"},
                                     std::pair{"VOW1:Reference", "Reference:"}}) {
    auto* shown = new QLabel(page);
    shown->setObjectName(QLatin1String(name));
    QFont bold = shown->font();
    bold.setBold(true);
    shown->setFont(bold);
    grid->addWidget(new QLabel(QLatin1String(prompt), page), row, 0);
    grid->addWidget(shown, row++, 1);
    bindField(shown, d.VOW1.field(QLatin1String(name)));
  }
  note_ = new RichTextControl(page);
  note_->setAccessibleName(QStringLiteral("My Notes"));  // no label stands beside it
  note_->setObjectName(QStringLiteral("VOW1:NOTESOWN"));
  note_->editor()->setFont(QFont(QStringLiteral("Arial"), 10));
  note_->setMinimumSize(420, 200);
  note_->setStoredLimit(1000);  // VOW1:NOTESOWN
  grid->addWidget(note_, row, 0, 1, 2);
  bindField(note_, d.VOW1.NotesOwn, Bound::Edited, History::Unlisted);
  const auto [ok, cancel] = window::addOkCancelRow(outer, w);
  connect(ok, &QPushButton::clicked, this, [this] {
    // The note is kept whole or not at all: a note too long for its field is not cut.
    if (!note_->fitsStoredLimit()) {
      // The limit has to be in the status before throwMessage, since the text defined for this
      // message has a %Message place for it: here it asks for 1000 characters. The return keeps
      // the form open with the note as typed.
      context().GlobalErrorStatus.message = QString::number(note_->storedLimit());
      ErrorManager::instance().throwMessage(TooLongMessage, context().GlobalErrorStatus);
      return;
    }
    takeOk();
  });
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);
  return w;
}

// The base handles view mode first; the editor is then made read-only here, so the text can still
// be read and scrolled.
void UpdateMyNotes::takeViewMode() {
  FormBase::takeViewMode();
  note_->setReadOnly(true);
}

void registerUpdateMyNotes() {
  // The message is defined at registration, ahead of any form that could throw it.
  ErrorManager::instance().define(UpdateMyNotes::TooLongMessage, QStringLiteral("My Grammar Notes"),
                                  QStringLiteral("This note is too long to be kept: shorten it to %Message characters "
                                                 "(formatting counts too)."),
                                  LevelNotify);
  procedures::define(QLatin1String(UpdateMyNotes::Procedure),
                     [](Context& context) { return std::make_unique<UpdateMyNotes>(context); });
}

}  // namespace lexo::grammar
