// The tests' hook into the device module (kept apart so the programs never link Qt Multimedia).
#include "SoundTesting.h"

#include "SoundBackend.h"

namespace lexo::sound {

void setInputDeviceSource(std::function<QAudioDevice()> source) {
  if (const SoundBackend* b = soundBackend()) b->setInputDeviceSource(std::move(source));
}

void setOutputDeviceSource(std::function<QAudioDevice()> source) {
  if (const SoundBackend* b = soundBackend()) b->setOutputDeviceSource(std::move(source));
}

}  // namespace lexo::sound
