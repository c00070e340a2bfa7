// The mailer; see Mailbox.h.
#include "Mailbox.h"

#include "NoteRules.h"
#include "Print_StudentMailNote.h"
#include "common/TextTranslation.h"
#include "dictionary/Dictionary.h"
#include "platform/mail/MailErrors.h"
#include "platform/mail/SmtpSender.h"
#include "platform/paths/DataPaths.h"
#include "platform/process/ProgramEnd.h"
#include "platform/text/Text.h"
#include "platform/window/ScreenFit.h"
#include "platform/window/Procedures.h"
#include "platform/window/Theme.h"
#include "platform/window/WindowKeys.h"
#include "platform/window/WrappingLabel.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lexo::grammar {

using dictionary::GLO;
using dictionary::SMTP;

namespace {
int& sendTimeLimit() {
  static int seconds = 0;
  return seconds;
}
}  // namespace

Mailbox::Mailbox(Context& context)
    : WindowManager(context, QLatin1String(Procedure)), lookUps_(common::lookUpCopies::Mailbox) {}

Mailbox::~Mailbox() {
  // The window closes during a send only at the program's end, which stops the send first; this
  // only guards an end that freed the window without closing it.
  if (!sender_.joinable()) return;
  if (cancel_) cancel_->cancel();
  sender_.join();
}

void Mailbox::setSendTimeLimit(int seconds) { sendTimeLimit() = seconds; }

void Mailbox::openTables() {
  auto& d = dictionary::dict(context());
  addTable(d.Relate.Lexo_Student_Notes);
  addTable(d.Relate.MultiMessage);
}

QString Mailbox::translated(const char* english) { return lookUps_.text(context(), QLatin1String(english)); }

int Mailbox::Kill() {
  lookUps_.addMissing(context());
  return WindowManager::Kill();
}

QWidget* Mailbox::createWindow() {
  auto& s = dictionary::dict(context()).VOTNS;
  auto* w = new QWidget;
  w->setObjectName(QLatin1String(Procedure));
  w->setWindowFlag(Qt::Dialog);
  screenfit::declarePlacement(w, screenfit::Placement::CentredOnScreen);
  w->setWindowTitle(QStringLiteral(" "));
  auto* layout = new QVBoxLayout(w);
  // The status line has room for the longest of its texts from the start; it shows the opening
  // text at once, so the window is laid out and painted once.
  const QString notMailed = translated("Document NOT Mailed");
  GLO.Message1 = translated("Mail this Document?");
  status_ = new QLabel(GLO.Message1.clipped(), w);
  status_->setObjectName(QStringLiteral("GLO:Message1"));
  QFont big = status_->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  status_->setFont(big);
  theme::setTextColour(status_, Qt::blue);
  status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(notMailed));
  layout->addWidget(status_);
  auto* title = new QLabel(s.TITLEHEADER.str(), w);
  title->setObjectName(QStringLiteral("VOTNS:TitleHeader"));
  auto* header = new QLabel(s.HEADER.str(), w);
  header->setObjectName(QStringLiteral("VOTNS:Header"));
  auto* fromName = new QLabel(SMTP.FromHeaderName.str(), w);
  fromName->setObjectName(QStringLiteral("SMTP:FromHeaderName"));
  auto* fromAddress = new QLabel(SMTP.FromHeaderAddress.str(), w);
  fromAddress->setObjectName(QStringLiteral("SMTP:FromHeaderAddress"));
  layout->addWidget(title);
  layout->addWidget(header);
  layout->addWidget(fromName);
  layout->addWidget(fromAddress);
  // The hint shows only while the learner's mail name is still the anonymous one; it is part of
  // the window's size when it shows at all.
  if (SMTP.FromHeaderName.clipped() == QLatin1String("Anonymous Student")) {
    auto* hint = new window::WrappingLabel(
        QStringLiteral("Please enter your email details under password change (lock icon) for return mail."), w);
    hint->setObjectName(QStringLiteral("Hint"));
    layout->addWidget(hint);
  }
  busy_ = new QProgressBar(w);
  busy_->setObjectName(QStringLiteral("Sending"));
  busy_->setRange(0, 0);  // busy: how long the server takes is not known
  busy_->setTextVisible(false);
  // Its room is kept from the start, so the buttons stay in view when it shows.
  screenfit::keepRoomWhenHidden(busy_);
  busy_->hide();
  layout->addWidget(busy_);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK?"), w);
  ok_->setObjectName(QStringLiteral("OKBUTTON"));
  ok_->setToolTip(QStringLiteral("Finalise Choice!"));
  ok_->setDefault(true);
  no_ = new QPushButton(QStringLiteral("No"), w);
  no_->setObjectName(QStringLiteral("BNO"));
  no_->setToolTip(QStringLiteral("Do not send!"));
  // Escape is the learner's "No": the notes window then says the note was not mailed instead of
  // still asking.
  window::setButtonRole(no_, window::ButtonRole::Cancel);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(no_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { takeOkButton(); });
  connect(no_, &QPushButton::clicked, this, [this] { takeNo(); });
  w->setMinimumWidth(380);
  w->adjustSize();
  return w;
}

void Mailbox::showStatus() {
  if (status_) status_->setText(GLO.Message1.clipped());
}

void Mailbox::takeNo() {
  GLO.Message1 = translated("Document NOT Mailed");
  dictionary::dict(context()).VOTNS.HAVEMAILED = 0;
  showStatus();
  post();
}

bool Mailbox::storeNote(bool markMailed) {
  // The buffer holds the note as the list left it (with the mail text typed there); the report
  // read the stored record since, so the note is fetched again and the kept buffer put back.
  auto& d = dictionary::dict(context());
  auto& notes = d.Access.Lexo_Student_Notes;
  dictionary::Lexo_Student_NotesRecord kept;
  kept.copyFrom(d.VOTNS);
  if (notes.fetch(d.VOTNS.NoKey) != tables::Status::Ok) return false;
  const std::int64_t storedMark = d.VOTNS.HAVEMAILED.toInt();
  d.VOTNS.copyFrom(kept);
  d.VOTNS.HAVEMAILED = markMailed ? std::int64_t(1) : storedMark;
  return notes.update() == tables::Status::Ok;
}

void Mailbox::takeOkButton() {
  if (sending()) return;
  auto& d = dictionary::dict(context());
  const SelectedNote selected = selectedNote(context());
  ok_->setEnabled(false);
  no_->setEnabled(false);
  d.VOTNS.NO = selected.number;

  kept_.copyFrom(d.VOTNS);
  GLO.NotPrinted = 0;
  procedures::call(context(), QLatin1String(Print_StudentMailNote::Procedure));
  d.VOTNS.copyFrom(kept_);
  if (GLO.NotPrinted == 1) {
    GLO.Message1 = translated("Document NOT Mailed");
    d.VOTNS.HAVEMAILED = 0;
    showStatus();
    post();
    return;
  }

  GLO.Message1 = translated("Mailing Document");
  showStatus();
  // The mail text first: it is kept whether or not the send succeeds.
  storeNote(false);
  d.VOTNS.copyFrom(kept_);

  const NoteMailSettings settings = noteMailSettings();
  mail::Message message;
  message.from = {settings.fromName, settings.fromAddress};
  if (!text::clipped(settings.teacherAddress).isEmpty())
    message.to << mail::Address{settings.teacherName, settings.teacherAddress};
  message.subject = settings.subject;
  message.text = d.VOTNS.MYMAILNOTE.str();
  message.messageIdDomain = settings.smtp.domain;
  const QString localPdf = paths::resolve(selected.pdfFileName).localPath;
  QFile pdf(localPdf);
  if (localPdf.isEmpty() || !pdf.open(QIODevice::ReadOnly)) {
    mail::SendResult result;
    result.error = QStringLiteral("The note's PDF file %1 could not be read.").arg(paths::shownName(selected.pdfFileName));
    takeSendResult(result);
    return;
  }
  message.attachments << mail::Attachment{QFileInfo(localPdf).fileName(), mail::contentTypeForFile(localPdf), pdf.readAll()};
  startSend(settings.smtp, std::move(message));
}

void Mailbox::startSend(mail::SmtpSettings smtp, mail::Message message) {
  if (sendTimeLimit() > 0) {
    smtp.totalTimeoutSeconds = sendTimeLimit();
    smtp.connectTimeoutSeconds = std::min(smtp.connectTimeoutSeconds, sendTimeLimit());
  }
  if (busy_) busy_->show();
  cancel_ = std::make_shared<mail::SendCancel>();
  smtp.cancel = cancel_;
  // The worker only talks to the server; its outcome comes back to this window's thread.
  sender_ = std::thread([this, smtp = std::move(smtp), message = std::move(message)] {
    sent_ = mail::sendMail(smtp, message);  // read once the worker is joined
    // The one recipient is the teacher: a refused address is said to be the teacher's.
    if (!sent_.refusedRecipient.isEmpty())
      sent_.error = QStringLiteral("The mail server %1:%2 refused the teacher's address %3, so the note was not sent.")
                        .arg(smtp.server)
                        .arg(smtp.port)
                        .arg(sent_.refusedRecipient) +
                    (sent_.serverReason.isEmpty() ? QString() : QStringLiteral("  The server said: \"%1\"").arg(sent_.serverReason));
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Taken already when the program's end stopped the send.
          if (!sender_.joinable()) return;
          sender_.join();
          takeSendResult(sent_);
        },
        Qt::QueuedConnection);
  });
}

void Mailbox::takeSendResult(const mail::SendResult& result) {
  cancel_.reset();
  if (busy_) busy_->hide();
  auto& d = dictionary::dict(context());
  if (result.sent) {
    mailed_ = true;
    d.VOTNS.copyFrom(kept_);
    storeNote(true);
    d.VOTNS.HAVEMAILED = 1;
  } else {
    mailed_ = false;
    GLO.Message1 = translated("Document NOT Mailed");
    showStatus();
    // At the program's end the window is closing already and nobody is left to read it.
    if (ending_) return;
    mail::MailErrors::instance().log(result.error);
    mail::MailErrors::instance().viewHistory();
  }
  if (!ending_) post();
}

bool Mailbox::takeCloseRequest() {
  if (!sending()) return true;
  // Closing now would leave the learner without the outcome of a mail already on its way; but
  // the program's end must not wait for a server that stopped answering.  The mail text is
  // stored already and the mark is stored only for a mail the server took, so nothing is lost.
  if (!programEnd::endRequested()) return false;
  ending_ = true;
  cancel_->cancel();
  // The worker ends at once (a mail the server took meanwhile is marked as such); the outcome it
  // queued finds it taken.
  sender_.join();
  takeSendResult(sent_);
  return true;
}

void registerMailbox() {
  procedures::define(QLatin1String(Mailbox::Procedure), [](Context& c) { return std::make_unique<Mailbox>(c); });
}

}  // namespace lexo::grammar
