// Hooks for tests of the sound library: which input device the recorder opens and which output
// device the player plays to.
#pragma once

#include <QAudioDevice>
#include <functional>

namespace lexo::sound {

// The system's default unless replaced (tests replace it with a null device to act as a machine
// without one).  An empty function restores the default.
void setInputDeviceSource(std::function<QAudioDevice()> source);
// Which output device the player plays to, likewise (tests give it a sink of their own, which no
// other test plays into meanwhile).
void setOutputDeviceSource(std::function<QAudioDevice()> source);

}  // namespace lexo::sound
