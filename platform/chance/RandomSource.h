// The program's one source of chance: every draw (a word's turn, an answer's slot, a dice throw)
// comes from here, so a test that fixes the seed sees the same sequence on every run.
//
// Not thread-safe: draws happen on the GUI thread, like everything that shows their result.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <random>

namespace lexo {

class RandomSource {
 public:
  static RandomSource& instance();

  // A fixed seed for the run (tests), or none for a fresh one from the device.
  void seed(std::optional<quint32> seed);

  // A whole number from low to high, both included; high below low gives low, so a draw over an
  // empty range never leaves the range the caller checks against.
  int between(int low, int high);
  // True with the chance of one in `outOf` (false when outOf < 1).
  bool oneIn(int outOf);

  template <class Iterator>
  void shuffle(Iterator first, Iterator last) {
    std::shuffle(first, last, engine_);
  }

  std::mt19937& engine() { return engine_; }

 private:
  RandomSource();
  std::mt19937 engine_;
};

// Shorthand for RandomSource::instance().between(low, high).
int randomBetween(int low, int high);

}  // namespace lexo
