#pragma once
// One random generator for the whole program. Draws take r uniform in [0, 1); most
// callers first re-seed it from the time of day. Tests install a source that returns
// pinned values, so the program's (deliberately non-uniform) picks can be checked.

#include <cstdint>

namespace orv {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double next() = 0;  // in [0, 1)
  virtual void reseed_from_time() = 0;
};

RandomSource& random_source();
// nullptr puts back the default generator.
void set_random_source(RandomSource* source);

inline double random_unit() { return random_source().next(); }
inline void random_reseed() { random_source().reseed_from_time(); }

// The nearest integer, an exact half going to the even one (2.5 -> 2, 3.5 -> 4), as the
// program's index conversions round.
long round_half_even(double value);

}  // namespace orv
