// The layout of a sealed table file, shared by the table layer and its encryption module:
// magic, salt, nonce, tag, then the encrypted image.
#pragma once

namespace lexo::tables::crypto::format {

inline constexpr char Magic[] = "LXSEAL01";
inline constexpr int MagicSize = 8;
inline constexpr int SaltSize = 16;
inline constexpr int IvSize = 12;
inline constexpr int TagSize = 16;
inline constexpr int KeySize = 32;
inline constexpr int Iterations = 20000;
inline constexpr int HeaderSize = MagicSize + SaltSize + IvSize + TagSize;

}  // namespace lexo::tables::crypto::format
