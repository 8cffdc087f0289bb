// Data carried inside the program (see cmake/Embed.cmake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrell {

struct Blob {
  const std::uint8_t* begin = nullptr;
  const std::uint8_t* end = nullptr;

  std::span<const std::uint8_t> Bytes() const {
    return {begin, static_cast<std::size_t>(end - begin)};
  }
  std::size_t Size() const { return static_cast<std::size_t>(end - begin); }
};

}  // namespace vantrell

// Declares the symbols of one embedded file and names its Blob.
#define VANTRELL_DECLARE_BLOB(symbol)     \
  extern "C" const std::uint8_t symbol[]; \
  extern "C" const std::uint8_t symbol##_end[]
#define VANTRELL_BLOB(symbol) (::vantrell::Blob{symbol, symbol##_end})
