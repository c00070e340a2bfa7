// The mail error manager: the errors logged during a send, shown once in the "Errors History"
// window and then cleared, so the next send starts with an empty history.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace lexo::mail {

class MailErrors {
 public:
  static MailErrors& instance();

  void log(const QString& error) { history_ << error; }
  const QStringList& history() const { return history_; }
  // Shows the history in its window (nothing when it is empty), then clears it.
  void viewHistory();

  // What shows the window; the default is the program's message window.  Tests note the texts.
  using Viewer = std::function<void(const QString& title, const QStringList& errors)>;
  void setViewer(Viewer viewer) { viewer_ = std::move(viewer); }

 private:
  MailErrors() = default;
  QStringList history_;
  Viewer viewer_;
};

}  // namespace lexo::mail
