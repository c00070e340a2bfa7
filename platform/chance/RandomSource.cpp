/*
 * Draws numbers from one shared engine, which is seeded from the device when first used and
 * restarted by any later seed().
 */
#include "RandomSource.h"

namespace lexo {

RandomSource& RandomSource::instance() {
  static RandomSource source;
  return source;
}

RandomSource::RandomSource() { seed(std::nullopt); }

void RandomSource::seed(std::optional<quint32> seed) {
  engine_.seed(seed ? *seed : std::random_device{}());
}

int RandomSource::between(int low, int high) {
  // The distribution is undefined when low exceeds high.
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high)(engine_);
}

bool RandomSource::oneIn(int outOf) { return outOf >= 1 && between(1, outOf) == 1; }

int randomBetween(int low, int high) { return RandomSource::instance().between(low, high); }

}  // namespace lexo
