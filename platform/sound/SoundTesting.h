// A hook for tests of the sound library: which input device the recorder opens.
#pragma once

#include <QAudioDevice>
#include <functional>

namespace lexo::sound {

// The system's default unless replaced (tests replace it with a null device to act as a machine
// without one).  An empty function restores the default.
void setInputDeviceSource(std::function<QAudioDevice()> source);

}  // namespace lexo::sound
