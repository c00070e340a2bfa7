// Where a learner's own recordings (takes) lie on a data tree that many learners share.
//
// Every window builds a take's name as a file of the learner folder ("\MyLexo\" under the data
// root: "\MyLexo\D12AA3.wav", "\MyLexo\VHaus1V.wav").  Those names carry no learner, so on a shared
// tree one learner's take would replace another's.  This is the one rule that keeps them apart:
// a take is recorded into the learner's own folder under it ("\MyLexo\<user ID>\D12AA3.wav"), and
// played from there; a take made before takes were kept per learner (at the name without the
// learner) still plays where the learner has no own take of that name yet.
//
// What must stay true: recording always writes the learner's own file, never the shared one; the
// same learner finds the take again under the same name; names outside the learner folder (the
// course's sounds) and names with no learner logged on stay exactly as built.
#pragma once

#include <QString>

namespace lexo::common {

// The name a take of the logged-on learner (GLO:UserID) is recorded into.
QString ownTakeFile(const QString& programPath);
// The same for a given learner and data root, as a rule.
QString ownTakeFileOf(const QString& programPath, const QString& dataRoot, const QString& userId);

// The name a take is played from: the learner's own where it is on disk, else the name as built
// where that is on disk (a take from before), else the learner's own.
QString takeToPlay(const QString& programPath);
// Whether takeToPlay(programPath) names a file that is on disk.
bool takeExists(const QString& programPath);

}  // namespace lexo::common
