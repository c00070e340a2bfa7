// The list the frame's Password button starts: the student register filtered down to the
// logged-on learner's own record, whose "&Change" calls UpdatePasswordSTU.
//
// What must stay true: the list shows the record whose number equals GLO:UserID and no other
// (a user ID that is not a number, such as the master logon's, reads as 0, which no numbered
// student has); it offers no insert and no delete, and no change when opened in view mode.
#pragma once

#include "common/ProcedureNames.h"
#include "platform/window/BrowseBase.h"

class QLabel;

namespace lexo::shell {

// Whether a register number is the logged-on learner's: the user ID read as a number.
bool isLoggedOnLearner(std::int64_t regNumber, const QString& userId);

class PasswordChangeSTU : public BrowseBase {
  Q_OBJECT

 public:
  explicit PasswordChangeSTU(Context& context);

 protected:
  std::vector<BrowseColumn> columns() const override;
  std::vector<BrowseOrder> orders() const override;
  bool acceptRecord() override;
  QString updateProcedure() const override { return QLatin1String(common::procedure::UpdatePasswordSTU); }
  bool offersInsert() const override { return false; }
  bool offersDelete() const override { return false; }
  bool offersChange() const override { return request() != ViewRecord; }
  // The one tab names the list's order, so it shows although there is nothing to switch to.
  bool showsTabs() const override { return true; }
  QString caption() const override { return QStringLiteral("Update Password & Email"); }
  void addControls(QWidget* window, QBoxLayout* layout) override;
  void takeNewSelection() override { showPhoto(); }

 private:
  void showPhoto();

  QLabel* image_ = nullptr;
};

void registerPasswordChangeSTU();

}  // namespace lexo::shell
