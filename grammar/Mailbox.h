// The small window that mails one own note to the teacher: "Mail this Document?", the note and
// the sender; "OK?" prints the note into its PDF file and sends it with the mail text over SMTP.
// Called by My_Own_Notes on its context, with the selected note in the record buffer (its mail
// text just typed included) and handed over as SelectedNote.
//
// What must stay true:
// - The mail text is stored before the send; the mailed mark is stored only after the server
//   took the mail.  A failed send shows the mail error history and leaves the note unmarked.
// - The note mailed is the one My_Own_Notes handed over on this context, whatever the shared
//   globals say by then.
// - The send runs on a thread of its own and ends within the mail time-out, the goodbye to the
//   server included: the window shows "Mailing Document" with a busy bar and keeps repainting,
//   the rest of the program goes on working, and the window closes only once the outcome is in.
//   No widget is touched off the window's thread.
// - The program's end (a logout, a shutdown) is the one close a send does not hold: the send is
//   stopped at once and the window closes; the note stays unmarked, its mail text stored.
#pragma once

#include "common/ProcedureNames.h"
#include "common/TextTranslation.h"
#include "dictionary/Dictionary.h"
#include "platform/mail/SmtpSender.h"
#include "platform/window/WindowManager.h"

#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

namespace lexo::grammar {

class Mailbox : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = common::procedure::Mailbox;
  explicit Mailbox(Context& context);
  ~Mailbox() override;

  void takeOkButton();
  void takeNo();
  // What the last "OK?" ended in (for the window and for tests).
  bool mailed() const { return mailed_; }
  bool sending() const { return sender_.joinable(); }

  // The longest a send may take, in seconds (0: the transport's own); tests shorten it.
  static void setSendTimeLimit(int seconds);

 protected:
  QWidget* createWindow() override;
  void openTables() override;
  bool takeCloseRequest() override;

 private:
  QString translated(const char* english);
  void showStatus();
  bool storeNote(bool markMailed);
  void startSend(mail::SmtpSettings smtp, mail::Message message);
  void takeSendResult(const mail::SendResult& result);

  // The status texts; those the message table lacks are added to it when the window is done.
  common::LookUpsAddedLater lookUps_;
  QLabel* status_ = nullptr;
  QProgressBar* busy_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* no_ = nullptr;
  bool mailed_ = false;
  dictionary::Lexo_Student_NotesRecord kept_;  // the note as the list handed it over
  std::shared_ptr<mail::SendCancel> cancel_;  // of the send under way
  mail::SendResult sent_;  // the worker's outcome, read once it is joined
  bool ending_ = false;    // the program's end stopped the send
  std::thread sender_;
};

void registerMailbox();

}  // namespace lexo::grammar
