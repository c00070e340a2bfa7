// The rules page of the vocabulary trainer: an HTML page in the data tree's help folder, opened
// in the desktop's web browser.
//
// The page of an exercise is named by the first five characters of its name (as they stand,
// blanks included), "_", the home language code and ".html", in "\LexoHelp\" on the master
// drive.  The trainer's own name is fixed (TrainerRulesName), so its page never depends on a
// settings record that may be missing: "\LexoHelp\LexoL_2.html" for home language 2.
//
// What must stay true: the trainer writes its page into GLO:RulesPage when its window opens, and
// the games' rules buttons open whatever GLO:RulesPage holds then.  Opening never waits for the
// browser; every press opens the page again.  The learner is always told when nothing opens: a
// path that would leave the data tree is refused, a page that does not exist is reported before
// any browser starts, and an opener that cannot start or finds no browser is reported.
#pragma once

#include "platform/errors/GlobalErrors.h"

#include <QString>

namespace lexo::vocabulary {

// The name whose first five characters name the trainer's page.
inline constexpr const char* TrainerRulesName = "LexoLearn";

// The desktop's opener, which starts the learner's web browser on the page (found on the path).
inline constexpr const char* DesktopOpener = "xdg-open";

// GLO:D_MasterDrive & CLIP(GLO:UserDir) & "\LexoHelp\" & the first five characters of name &
// "_" & GLO:LanguageHome & ".html".
QString rulesPagePath(const QString& name);

// Sets GLO:RulesPage to the trainer's page (what the window does when it has opened).
void ShowRulesPage();

// Opens the page GLO:RulesPage names in the web browser without waiting (the rules button).
// False, after a message through GlobalErrors with status, when the path is refused (105), the
// page is missing (110) or the opener could not be started (108); an opener that ends with an
// error later (no browser) is reported then (108).
bool openRulesPage(ErrorStatus status);

}  // namespace lexo::vocabulary
