// The translator's frame as it starts, for a test of its windows: the Lite build on the demo
// tree's packet for French ("C") on drive E, with the packet files of one lesson head.
#pragma once

namespace lexo::test {

// Globals reset and set as the frame leaves them, then the translator's language and files:
// GLO:TransData, and the head's dialogues (DIX<head>), story (STX<head>) and word list (VOX<head>).
void beginTranslatorSession(int head);

}  // namespace lexo::test
