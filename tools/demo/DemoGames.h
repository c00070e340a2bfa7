// The demo course's part for the word games (Hangman, Funnels and Buckets): usable speeds and
// points in their settings, the book's own word lists for the "All in Book" scope, and the game
// sounds, synthesised here.  The program's text table stays empty, as the rest of the tree keeps
// it: Hangman's alphabet is the untranslated A to Z there.
//
// What must stay true: it runs after the course is written (it reads the lessons and word lists
// the course wrote) and, like the rest of the tree, changes nothing on a second run.
#pragma once

#include <QString>

namespace lexo::dictionary {
class Dictionary;
}

namespace lexo::demo {

bool writeDemoGames(dictionary::Dictionary& d, QString* error);

// The game sounds by their file names under the data root (LexoData, Lexowave).
struct GameSound {
  const char* folder;
  const char* name;
};
inline constexpr GameSound GameSounds[] = {
    {"LexoData", "drum.wav"},
    {"LexoData", "tada.wav"},
    {"LexoData", "chord.wav"},
    {"Lexowave", "Space menu popup.wav"},
    {"Lexowave", "Sports program error.wav"},
};

}  // namespace lexo::demo
