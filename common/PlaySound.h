// Plays a sound without waiting, as every play button of the program does: the caller's window is
// redrawn first, a new sound cuts off the one still playing, and a missing or unplayable file
// plays the program's default sound instead (nothing is reported).
// A learner's take is played from his own folder, or from where it lay before (LearnerTakes.h).
#pragma once

#include <QString>

class QWidget;

namespace lexo::common {

// file is the program path the caller built (and keeps in GLO:SoundFile or its own variable).
void PlaySound(const QString& file, QWidget* window = nullptr);

}  // namespace lexo::common
