// The password and e-mail form; see UpdatePasswordSTU.h.
#include "UpdatePasswordSTU.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/tables/DayNumber.h"
#include "platform/text/Text.h"
#include "platform/window/FormButtons.h"
#include "platform/window/FormPage.h"
#include "platform/window/Procedures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace lexo::shell {

using dictionary::GLO;

namespace {
// Counted after trailing blanks are dropped, so "abcd  " has 4 characters and is refused, while
// "abcde" passes.
constexpr int MinimumPasswordLength = 5;
// The entry takes up to 10 characters, but only these first 6 reach the record: "abcdefgh" is kept
// as "abcdef", and the next old-password check compares with that.
constexpr int StoredPasswordLength = 6;  // REGN:PASSWORD, and what the logon's entry takes
}  // namespace

// Works on the field through the reference, so an accepted password is in the caller's record
// buffer on return; both refusals return before the assignment and leave the field untouched. The
// old password is checked first, so its message wins when both entries are wrong.
QString checkPasswordChange(tables::FieldRef storedPassword, const QString& oldPassword, const QString& newPassword) {
  if (text::clipped(storedPassword.str()).toUpper() != text::clipped(oldPassword).toUpper()) return OldPasswordMismatch;
  const QString typed = text::clipped(newPassword);
  if (text::characterCount(typed) < MinimumPasswordLength) return NewPasswordTooShort;
  storedPassword = text::truncated(typed, StoredPasswordLength);
  return PasswordChangeReady;
}

// The folder must already end in its backslash, since none is added: "C:\ZVQ_Main\StuData\" and 42
// give "C:\ZVQ_Main\StuData\Lexostud\42.jpg".
QString formPhotoPath(const QString& photoFolder, std::int64_t regNumber) {
  return text::clipped(photoFolder) + QStringLiteral("Lexostud\\") + QString::number(regNumber) + QStringLiteral(".jpg");
}

UpdatePasswordSTU::UpdatePasswordSTU(Context& context)
    : FormBase(context, QLatin1String(common::procedure::UpdatePasswordSTU), dictionary::dict(context).Relate.RegistrationNeu) {}

bool UpdatePasswordSTU::allowsRequest(int request) const { return request != InsertRecord && request != DeleteRecord; }

QString UpdatePasswordSTU::captionFor(int request) {
  // Unlike the standard form, no name is appended.
  switch (request) {
    case ChangeRecord: return QStringLiteral("Record Will Be Changed");
    case ViewRecord: return QStringLiteral("View Record");
    // Any other request gets an empty caption.
    default: return {};
  }
}

QWidget* UpdatePasswordSTU::createWindow() {
  const window::FormPage form =
      window::makeFormPage(QStringLiteral("UpdatePasswordSTU"), QStringLiteral("ZVQ Student"), QStringLiteral("&1) General"));
  form.tabs->setObjectName(QStringLiteral("CurrentTab"));
  QWidget* page = form.page;
  QGridLayout* grid = form.grid;

  int row = 0;
  // Adds a prompt and its entry on the next grid row. The row counter is captured by reference, so
  // the order of the calls is the order on the form; widgets placed without this helper must
  // advance the counter themselves.
  auto entry = [&](const char* name, const QString& prompt, bool readOnly) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    auto* label = new QLabel(prompt, page);
    label->setBuddy(e);
    grid->addWidget(label, row, 0);
    grid->addWidget(e, row, 1);
    ++row;
    return e;
  };
  regNumber_ = entry("RegN:RegNumber", QStringLiteral("Student No:"), true);
  surname_ = entry("REGN:SURNAMESTUDENT", QStringLiteral("Surname"), true);
  firstNames_ = entry("REGN:FIRSTNAMESTUDENT", QStringLiteral("Names, Initials:"), true);
  status_ = new QCheckBox(QStringLiteral("Active"), page);
  status_->setObjectName(QStringLiteral("REGN:STATUS"));
  status_->setEnabled(false);
  grid->addWidget(status_, row++, 1);
  dateArrived_ = entry("REGN:DATEARRIVED", QStringLiteral("Date Add:"), true);
  password_ = entry("REGN:PASSWORD", QStringLiteral("Pass Word:"), true);
  password_->setEchoMode(QLineEdit::Password);
  password_->setToolTip(QStringLiteral("Logon Password"));
  oldPassword_ = entry("OldPassword", QStringLiteral("Type Old Password:"), false);
  oldPassword_->setEchoMode(QLineEdit::Password);
  oldPassword_->setMaxLength(10);
  newPassword_ = entry("NewPassword", QStringLiteral("Type New Password:"), false);
  newPassword_->setEchoMode(QLineEdit::Password);
  newPassword_->setMaxLength(10);
  change_ = new QPushButton(QStringLiteral("&Change"), page);
  change_->setObjectName(QStringLiteral("Button3"));
  change_->setToolTip(QStringLiteral("Change Password"));
  // Keeps Enter from pressing this button as a dialog's automatic default.
  change_->setAutoDefault(false);
  grid->addWidget(change_, row++, 1);
  email_ = entry("REGN:EMAIL", QStringLiteral("Email:"), false);
  email_->setMaxLength(30);
  messageIs_ = new QLineEdit(page);
  messageIs_->setObjectName(QStringLiteral("MessageIs"));
  messageIs_->setReadOnly(true);
  // The entry cuts longer text. The longest result line, PasswordChangeReady, has 37 characters
  // and fits.
  messageIs_->setMaxLength(40);
  messageIs_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(messageIs_, row++, 0, 1, 2);
  image_ = new QLabel(page);
  image_->setObjectName(QStringLiteral("Image1"));
  image_->setFixedSize(120, 140);
  image_->setScaledContents(true);
  // Must come after the last row is added: the counter, now 11, is the number of rows the picture
  // spans in the third column.
  grid->addWidget(image_, 0, 2, row, 1, Qt::AlignTop);

  const auto [ok, cancel] = window::addOkCancelRow(form.outer, form.window);

  // The register fields shown; the e-mail is the one value edited here (the password reaches the
  // buffer through "&Change").
  auto& RegN = dictionary::dict(context()).RegN;
  bindField(regNumber_, RegN.RegNumber, Bound::Shown);
  bindField(surname_, RegN.SURNAMESTUDENT, Bound::Shown);
  bindField(firstNames_, RegN.FIRSTNAMESTUDENT, Bound::Shown);
  bindCheck(status_, RegN.STATUS, Bound::Shown);
  bindDate(dateArrived_, RegN.DATEARRIVED);
  bindField(password_, RegN.PASSWORD, Bound::Shown);
  bindField(email_, RegN.EMAIL);

  connect(change_, &QPushButton::clicked, this, &UpdatePasswordSTU::takeChangePassword);
  connect(ok, &QPushButton::clicked, this, &FormBase::takeOk);
  connect(cancel, &QPushButton::clicked, this, &FormBase::takeCancel);
  return form.window;
}

// The button is no bound field and writes to the buffer by itself, so it is switched off here in
// addition to what the base does for a view.
void UpdatePasswordSTU::takeViewMode() {
  FormBase::takeViewMode();
  change_->setEnabled(false);
}

// The photo is named by the record's number, so the register record must be in the buffer by now.
void UpdatePasswordSTU::takeOpened() {
  const auto& RegN = dictionary::dict(context()).RegN;
  image_->setPixmap(common::loadPicture(formPhotoPath(GLO.PhotoFolder, RegN.RegNumber.toInt())));
  if (window()) window()->update();
}

void UpdatePasswordSTU::takeChangePassword() {
  auto& RegN = dictionary::dict(context()).RegN;
  messageIs_->setText(checkPasswordChange(RegN.PASSWORD, oldPassword_->text(), newPassword_->text()));
  // Read back after the check, which may have changed the buffer: an accepted password appears
  // (masked) as it was cut, and a refused one leaves the former value showing. The two typed
  // entries are not cleared.
  password_->setText(RegN.PASSWORD.str());
  if (window()) window()->update();
}

void registerUpdatePasswordSTU() {
  // The name must be the one the constructor hands to the form base; each call by that name builds
  // a new form on the caller's context.
  procedures::define(QLatin1String(common::procedure::UpdatePasswordSTU), [](Context& c) { return std::make_unique<UpdatePasswordSTU>(c); });
}

}  // namespace lexo::shell
