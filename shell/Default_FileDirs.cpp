// The link list's window: the base browse with its two orders, the first tab's two notes, the
// buttons named as the window names them, and a print button that does nothing.
//
// What must stay true: tab positions and sort orders stay paired (tab 0 name order, tab 1 file
// order), so the base's tab switch picks the order the tab names.
#include "Default_FileDirs.h"

#include "Update_Default_FilesDirs.h"
#include "dictionary/Dictionary.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace lexo::shell {

Default_FileDirs::Default_FileDirs(Context& context)
    : BrowseBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.MasterFiles) {}

std::vector<BrowseColumn> Default_FileDirs::columns() const {
  return {{QStringLiteral("MAF:GlobalName"), QStringLiteral("Global Name"), 160},
          {QStringLiteral("MAF:FILENAME"), QStringLiteral("Filename"), 0}};
}

std::vector<BrowseOrder> Default_FileDirs::orders() const {
  return {{QStringLiteral("GlobalNameKey"), QStringLiteral("MAF:GlobalNameKey")},
          {QStringLiteral("File Key"), QStringLiteral("MAF:Filename_Key")}};
}

QString Default_FileDirs::updateProcedure() const { return QLatin1String(Update_Default_FilesDirs::Procedure); }

QString Default_FileDirs::caption() const { return QStringLiteral("External Resources"); }

void Default_FileDirs::addControls(QWidget* window, QBoxLayout* layout) {
  // The two notes belong to the first tab: they sit under the tabs and show only with it.
  firstTabTexts_ = new QWidget(window);
  auto* notes = new QVBoxLayout(firstTabTexts_);
  notes->setContentsMargins(0, 0, 0, 0);
  auto note = [&](const char* name, const QString& text) {
    auto* label = new QLabel(text, firstTabTexts_);
    label->setObjectName(QLatin1String(name));
    notes->addWidget(label);
  };
  note("String1:8", QStringLiteral("External Programs linked in: sound, media player, power point etc"));
  note("String1:11", QStringLiteral("Default values: can be modified by user!"));
  layout->insertWidget(1, firstTabTexts_);
  firstTabTexts_->setVisible(sortOrder() == GlobalNameTab);

  insertButton()->setObjectName(QStringLiteral("Insert:3"));
  changeButton()->setObjectName(QStringLiteral("Change:3"));
  deleteButton()->setObjectName(QStringLiteral("Delete:3"));
  changeButton()->setDefault(true);
  closeButton()->setText(QStringLiteral("Close"));
  // The print button is offered but prints nothing.
  auto* print = new QPushButton(QStringLiteral("Print"), window);
  print->setObjectName(QStringLiteral("Print"));
  for (int i = 0; i < layout->count(); ++i) {
    auto* row = qobject_cast<QBoxLayout*>(layout->itemAt(i)->layout());
    if (row && row->indexOf(closeButton()) >= 0) {
      row->insertWidget(row->indexOf(closeButton()), print);
      break;
    }
  }
  window->resize(560, 360);
}

void Default_FileDirs::takeOrderChanged(int index) {
  if (firstTabTexts_) firstTabTexts_->setVisible(index == GlobalNameTab);
}

void registerDefaultFileDirs() {
  procedures::define(QLatin1String(Default_FileDirs::Procedure),
                     [](Context& context) { return std::make_unique<Default_FileDirs>(context); });
}

}  // namespace lexo::shell
