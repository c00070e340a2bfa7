#include "RulesPage.h"

#include "dictionary/Globals.h"
#include "platform/paths/DataPaths.h"
#include "platform/text/Text.h"

#include "platform/process/ExternalProgram.h"

#include <QFileInfo>

namespace lexo::vocabulary {

using dictionary::GLO;

QString rulesPagePath(const QString& name) {
  // STRING(1) codes as they stand: a blank one is a blank.
  const QString home = GLO.LanguageHome.str().leftJustified(1, QLatin1Char(' '));
  return dictionary::rootOnDrive(GLO.D_MasterDrive.str()) + QStringLiteral("\\LexoHelp\\") +
         name.left(5).leftJustified(5, QLatin1Char(' ')) + QLatin1Char('_') + home + QStringLiteral(".html");
}

void ShowRulesPage() { GLO.RulesPage = rulesPagePath(QLatin1String(TrainerRulesName)); }

bool openRulesPage(ErrorStatus status) {
  const QString page = GLO.RulesPage.str();
  status.file = page;
  const paths::Resolved resolved = paths::resolve(page);
  if (!resolved.ok()) {
    status.errorText = resolved.error;
    GlobalErrors().throwMessage(msg::PathRefused, status);
    return false;
  }
  if (!QFileInfo(resolved.localPath).isFile()) {
    GlobalErrors().throwMessage(msg::PageNotFound, status);
    return false;
  }
  // The desktop's opener starts the browser on its own; nothing here waits for it, but an opener
  // that finds no browser is reported when it ends.
  status.message = QStringLiteral("web browser");
  return external::startWatched(QLatin1String(DesktopOpener), {resolved.localPath}, status);
  return true;
}

}  // namespace lexo::vocabulary
