// The learner's own register record as a one-row list; see PasswordChangeSTU.h.
#include "PasswordChangeSTU.h"
#include "common/ProcedureNames.h"

#include "common/Pictures.h"
#include "dictionary/Dictionary.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"
#include "platform/window/Procedures.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

namespace lexo::shell {

using dictionary::GLO;

bool isLoggedOnLearner(std::int64_t regNumber, const QString& userId) {
  // The user ID is compared as a number, so "007" is learner 7 and a text such as the master
  // logon's matches no learner.
  bool ok = false;
  // Blanks on either side are dropped, then the whole rest must be a number: " 12 " gives 12,
  // while "12a" or a blank ID fails and counts as 0, so a record numbered 0 would match it.
  const std::int64_t id = text::clipped(userId).trimmed().toLongLong(&ok);
  return regNumber == (ok ? id : 0);
}

PasswordChangeSTU::PasswordChangeSTU(Context& context)
    : BrowseBase(context, QLatin1String(common::procedure::PasswordChangeSTU), dictionary::dict(context).Relate.RegistrationNeu) {}

std::vector<BrowseColumn> PasswordChangeSTU::columns() const {
  return {{QStringLiteral("RegN:RegNumber"), QStringLiteral("Reg No"), 60},
          {QStringLiteral("REGN:SURNAMESTUDENT"), QStringLiteral("Surname:"), 140},
          {QStringLiteral("REGN:FIRSTNAMESTUDENT"), QStringLiteral("First Names:"), 140},
          {QStringLiteral("REGN:SEX"), QStringLiteral("Sex"), 0}};
}

std::vector<BrowseOrder> PasswordChangeSTU::orders() const {
  return {{QStringLiteral("&1) Student Number at School"), QStringLiteral("REGN:REGISMASTER")}};
}

// Judges whatever record is in the RegN buffer, so a row must be read into it before this is
// asked.
bool PasswordChangeSTU::acceptRecord() {
  return isLoggedOnLearner(dictionary::dict(context()).RegN.RegNumber.toInt(), GLO.UserID);
}

void PasswordChangeSTU::addControls(QWidget* window, QBoxLayout* layout) {
  listView()->setObjectName(QStringLiteral("Browse:1"));
  // The pointer is tested because a list may come without a change button; the list view and the
  // close button are used untested and must exist by now.
  if (QPushButton* change = changeButton()) {
    change->setObjectName(QStringLiteral("Change:3"));
    change->setToolTip(QStringLiteral("Change the Record"));
    change->setDefault(true);
  }
  closeButton()->setToolTip(QStringLiteral("Close Window"));
  image_ = new QLabel(window);
  image_->setObjectName(QStringLiteral("Image1"));
  image_->setFixedSize(120, 140);
  // The picture is stretched to fill the label without keeping its proportions: one of 300 by 300
  // shows as 120 by 140.
  image_->setScaledContents(true);
  layout->insertWidget(0, image_, 0, Qt::AlignRight);
  connect(listView(), &QTableView::clicked, this, [this] { showPhoto(); });
  connect(listView(), &QTableView::activated, this, [this] { showPhoto(); });
  // Fills the label at opening, before any click.
  showPhoto();
}

// The picture comes from GLO.StudentPhoto, not from the selected row, so each call reloads
// whatever that global names at the time.
void PasswordChangeSTU::showPhoto() {
  // A selection can be reported before addControls has made the label; there is nothing to fill
  // then.
  if (!image_) return;
  image_->setPixmap(common::loadPicture(GLO.StudentPhoto.clipped()));
  if (window()) window()->update();
}

void registerPasswordChangeSTU() {
  // Each run builds a new list on the context passed in, so no state carries over between
  // openings.
  procedures::define(QLatin1String(common::procedure::PasswordChangeSTU), [](Context& c) { return std::make_unique<PasswordChangeSTU>(c); });
}

}  // namespace lexo::shell
