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
#pragma once

#include "platform/window/WindowManager.h"

class QLabel;
class QPushButton;

namespace lexo::grammar {

class Mailbox : public WindowManager {
  Q_OBJECT

 public:
  static constexpr const char* Procedure = "Mailbox";
  explicit Mailbox(Context& context);

  void takeOkButton();
  void takeNo();
  // What the last "OK?" ended in (for the window and for tests).
  bool mailed() const { return mailed_; }

 protected:
  QWidget* createWindow() override;
  void openTables() override;
  void takeOpened() override;

 private:
  QString translated(const char* english);
  void showStatus();
  bool storeNote(bool markMailed);

  QLabel* status_ = nullptr;
  QLabel* hint_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* no_ = nullptr;
  bool mailed_ = false;
};

void registerMailbox();

}  // namespace lexo::grammar
