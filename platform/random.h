// The source of chance: RandomRange's uniform whole numbers, both ends
// included. The game seeds it differently on every run; tests seed it.
#pragma once

#include <cstdint>
#include <random>

namespace vantrell {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed) : engine_(seed) {}

  int Range(int minimum, int maximum) {
    if (maximum < minimum) return minimum;
    return std::uniform_int_distribution<int>(minimum, maximum)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace vantrell
