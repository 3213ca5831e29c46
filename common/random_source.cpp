#include "common/random_source.h"

#include <chrono>
#include <cmath>
#include <random>

namespace orv {
namespace {

class DefaultRandom final : public RandomSource {
 public:
  double next() override { return dist_(engine_); }
  void reseed_from_time() override {
    // Seconds since midnight, as the timer clock gives them; mixed with the sub-second
    // part so that two draws in the same second still differ.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    engine_.seed(static_cast<std::uint64_t>(micros % (86400LL * 1000000LL)) ^ (counter_++ * 0x9E3779B97F4A7C15ull));
  }

 private:
  std::mt19937_64 engine_{std::random_device{}()};
  std::uniform_real_distribution<double> dist_{0.0, 1.0};
  std::uint64_t counter_ = 1;
};

DefaultRandom& default_random() {
  static DefaultRandom random;
  return random;
}

RandomSource*& installed() {
  static RandomSource* source = nullptr;
  return source;
}

}  // namespace

RandomSource& random_source() {
  RandomSource* source = installed();
  return source ? *source : default_random();
}

void set_random_source(RandomSource* source) { installed() = source; }

long round_half_even(double value) { return static_cast<long>(std::nearbyint(value)); }

}  // namespace orv
