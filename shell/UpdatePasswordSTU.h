// The learner's own password and e-mail form over the student register.
//
// The password check lives in plain functions apart from the widgets.  What must stay true:
// - "&Change" only changes the record buffer; the record is written by "&OK" alone, so Cancel
//   leaves the stored password as it was;
// - each check compares the typed old password (without trailing blanks, any letter case) with
//   the buffer's current password, so after one change the new password is the old one;
// - a new password shorter than 5 characters is refused; a longer one keeps its first 6;
// - the form only changes or views: an insert or delete request never opens the window;
// - OK writes only what this window changed (the password through "&Change", the e-mail typed)
//   onto the record as stored then (the form base's change write), so a change another window
//   saved meanwhile is kept; only when the other changed the same field is the learner told
//   ("Record Changed") first.
#pragma once

#include "platform/tables/Record.h"
#include "platform/window/FormBase.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lexo::shell {

inline const QString OldPasswordMismatch = QStringLiteral("Your old password does NOT match!");
inline const QString NewPasswordTooShort = QStringLiteral("Your new password is too short!");
inline const QString PasswordChangeReady = QStringLiteral("Press OK to finalise password change!");

// The "&Change" check against the password in the buffer; puts the new password into the buffer
// when it is accepted.  Answers the result line.
QString checkPasswordChange(tables::FieldRef storedPassword, const QString& oldPassword, const QString& newPassword);

// The student's photo the form shows: the photo folder's "Lexostud\" sub-folder, by number.
QString formPhotoPath(const QString& photoFolder, std::int64_t regNumber);

class UpdatePasswordSTU : public FormBase {
  Q_OBJECT

 public:
  explicit UpdatePasswordSTU(Context& context);

 protected:
  QWidget* createWindow() override;
  bool allowsRequest(int request) const override;
  QString captionFor(int request) override;
  void takeViewMode() override;
  void takeOpened() override;

 private:
  void takeChangePassword();

  QLineEdit* regNumber_ = nullptr;
  QLineEdit* surname_ = nullptr;
  QLineEdit* firstNames_ = nullptr;
  QCheckBox* status_ = nullptr;
  QLineEdit* dateArrived_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* oldPassword_ = nullptr;
  QLineEdit* newPassword_ = nullptr;
  QPushButton* change_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* messageIs_ = nullptr;
  QLabel* image_ = nullptr;
};

void registerUpdatePasswordSTU();

}  // namespace lexo::shell
