#include "PlaySound.h"

#include "platform/paths/DataPaths.h"
#include "platform/sound/Sound.h"

#include <QWidget>

namespace lexo::common {

void PlaySound(const QString& file, QWidget* window) {
  if (window) window->repaint();
  // A name that cannot be resolved is a sound that cannot be played: the default sound.
  const paths::Resolved resolved = paths::resolve(file);
  sound::play(resolved.ok() ? resolved.localPath : QString());
}

}  // namespace lexo::common
