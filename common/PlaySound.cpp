#include "PlaySound.h"

#include "common/LearnerTakes.h"
#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"

#include <QWidget>

namespace lexo::common {

void PlaySound(const QString& file, QWidget* window) {
  if (window) window->repaint();
  // A name that cannot be resolved is a sound that cannot be played: the default sound.
  // A learner's take is played from his own folder, or from where it lay before.
  const paths::Resolved resolved = paths::resolve(takeToPlay(file));
  sound::play(resolved.ok() ? resolved.localPath : QString());
}

}  // namespace lexo::common
