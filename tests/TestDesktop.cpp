/*
 * Reads the name of the wanted desktop from the environment and moves this process onto it, before
 * Qt picks its platform. The name leads to two further variables, one with the reason the desktop
 * is missing and one with the assignments to take over. For "xfwm4" these are
 * LEXO_TEST_DESKTOP_XFWM4_MISSING and LEXO_TEST_DESKTOP_XFWM4.
 */
#include "TestDesktop.h"

#include <QByteArray>
#include <QStringList>

namespace lexo::test {

QString testDesktop() { return qEnvironmentVariable("LEXO_TEST_DESKTOP").trimmed().toLower(); }

bool enterTestDesktop(QString* why) {
  const QString name = testDesktop();
  if (name.isEmpty()) return true;
  const QString key = QStringLiteral("LEXO_TEST_DESKTOP_") + name.toUpper();
  const QString missing = qEnvironmentVariable((key + QStringLiteral("_MISSING")).toLatin1().constData());
  if (!missing.isEmpty()) {
    *why = QStringLiteral("the desktop %1 did not start: %2").arg(name, missing);
    return false;
  }
  const QString assignments = qEnvironmentVariable(key.toLatin1().constData());
  if (assignments.isEmpty()) {
    *why = QStringLiteral("the desktop %1 is not running (%2 is not set): scripts/test starts it").arg(name, key);
    return false;
  }
  // A display of the other kind left in the environment would draw a Wayland program's helpers
  // (or an X one's) onto the caller's desktop.
  qunsetenv("DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  // Assignments are parted at spaces, so a value cannot hold one.
  for (const QString& assignment : assignments.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype at = assignment.indexOf(QLatin1Char('='));
    // Refuses an entry without an equals sign and one with nothing before it. Only the first sign
    // divides, so a value may hold more of them.
    if (at <= 0) {
      *why = QStringLiteral("%1 holds \"%2\", not NAME=value").arg(key, assignment);
      return false;
    }
    qputenv(assignment.left(at).toLatin1().constData(), assignment.mid(at + 1).toLocal8Bit());
  }
  return true;
}

}  // namespace lexo::test
