// The link form's window: one "General" tab with the command line, the shown name and the
// description, and OK and Cancel.
//
// What must stay true: the entry takes at most the 99 characters the field keeps and the
// description is cut to the memo's 1000, so what the form shows is what the file keeps; a
// longer entry would lose its last character silently on saving.
#include "Update_Default_FilesDirs.h"

#include "dictionary/Dictionary.h"
#include "platform/errors/GlobalErrors.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"
#include "platform/window/FormButtons.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace lexo::shell {

Update_Default_FilesDirs::Update_Default_FilesDirs(Context& context)
    : FormBase(context, QLatin1String(Procedure), dictionary::dict(context).Relate.MasterFiles) {}

QWidget* Update_Default_FilesDirs::createWindow() {
  auto* window = new QWidget;
  window->setObjectName(QLatin1String(Procedure));
  window->setWindowTitle(QStringLiteral("Update External Resources Link"));
  auto* layout = new QVBoxLayout(window);

  auto* tabs = new QTabWidget(window);
  tabs->setObjectName(QStringLiteral("CurrentTab"));
  auto* general = new QWidget(tabs);
  general->setObjectName(QStringLiteral("Tab:1"));
  auto* fields = new QFormLayout(general);

  fileName_ = new QLineEdit(general);
  fileName_->setObjectName(QStringLiteral("MAF:FileName"));
  fileName_->setMaxLength(FileNameLength);
  fileName_->setStatusTip(QStringLiteral("Name of the Datafile"));
  fileName_->setToolTip(QStringLiteral("Name of the Datafile with full path - excluding drive"));
  auto* prompt = new QLabel(QStringLiteral(" Path and File:"), general);
  prompt->setObjectName(QStringLiteral("MAF:FileName:Prompt"));
  prompt->setBuddy(fileName_);
  fields->addRow(prompt, fileName_);

  globalName_ = new QLabel(general);
  globalName_->setObjectName(QStringLiteral("MAF:GlobalName"));
  fields->addRow(globalName_);

  detail_ = new QPlainTextEdit(general);
  detail_->setObjectName(QStringLiteral("MAF:Detail"));
  detail_->setToolTip(QStringLiteral("Description and Function of this file"));
  detail_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  detail_->setTabChangesFocus(true);
  fields->addRow(detail_);

  tabs->addTab(general, QStringLiteral("General"));
  layout->addWidget(tabs, 1);

  window::OkCancelLook look;
  look.okText = QStringLiteral("OK");
  look.cancelText = QStringLiteral("Cancel");
  const window::OkCancel buttons = window::addOkCancelRow(layout, window, look);
  buttons.ok->setAutoDefault(true);
  connect(buttons.ok, &QPushButton::clicked, this, &FormBase::takeOk);
  connect(buttons.cancel, &QPushButton::clicked, this, &FormBase::takeCancel);

  auto& r = dictionary::dict(context()).MAF;
  bindField(fileName_, r.FILENAME);
  // The name is only shown: the buffer keeps whatever it held (blank after an insert's priming).
  bindField(globalName_, r.GlobalName);
  bindField(detail_, r.Detail);

  window->resize(460, 300);
  return window;
}

QString Update_Default_FilesDirs::nameField() { return dictionary::dict(context()).MAF.GlobalName.str(); }

void Update_Default_FilesDirs::updateRecord() {
  auto& r = dictionary::dict(context()).MAF;
  r.Detail = r.Detail.str().left(DetailLength);
}

bool Update_Default_FilesDirs::acceptsRecord() {
  if (!text::clipped(dictionary::dict(context()).MAF.FILENAME.str()).trimmed().isEmpty()) return true;
  static const bool defined = [] {
    GlobalErrors().define(NoFileMessage, QStringLiteral("No File Given"),
                          QStringLiteral("The link names no program, so nothing was saved.  Type the program's "
                                         "path and file, then press OK."),
                          LevelNotify);
    return true;
  }();
  Q_UNUSED(defined);
  GlobalErrors().throwMessage(NoFileMessage, context().GlobalErrorStatus);
  fileName_->setFocus();
  return false;
}

void registerUpdateDefaultFilesDirs() {
  procedures::define(QLatin1String(Update_Default_FilesDirs::Procedure),
                     [](Context& context) { return std::make_unique<Update_Default_FilesDirs>(context); });
}

}  // namespace lexo::shell
