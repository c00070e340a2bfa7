/*
 * Passes the collected mail errors to the viewer, or to a message box when none is set.
 */
#include "MailErrors.h"

#include "platform/errors/GlobalErrors.h"

namespace lexo::mail {

MailErrors& MailErrors::instance() {
  static MailErrors errors;
  return errors;
}

void MailErrors::viewHistory() {
  if (history_.isEmpty()) return;
  // Copied and cleared first, so an error logged during the display waits for the next one.
  const QStringList shown = history_;
  history_.clear();
  const QString title = QStringLiteral("Errors History");
  if (viewer_) {
    viewer_(title, shown);
    return;
  }
  ShownMessage message;
  message.title = title;
  message.text = shown.join(QLatin1Char('\n'));
  message.level = LevelNotify;
  ErrorManager::showMessageBox(message);
}

}  // namespace lexo::mail
