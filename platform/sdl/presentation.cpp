#include "platform/sdl/presentation.h"

#include <algorithm>
#include <cctype>

namespace vantrell::sdl {
namespace {

// What Mesa's CPU rasterisers call themselves: llvmpipe and softpipe
// (Gallium), swrast and the classic "Software Rasterizer".
constexpr std::string_view SoftwareRasteriserNames[] = {"llvmpipe", "softpipe", "swrast",
                                                        "software rasterizer"};

constexpr std::string_view SoftwareDriver = "software";

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameIgnoringCase(char a, char b) {
  return Lower(a) == Lower(b);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return !std::ranges::search(text, part, SameIgnoringCase).empty();
}

}  // namespace

bool SameDriverName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, SameIgnoringCase);
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  return std::ranges::any_of(SoftwareRasteriserNames, [&](std::string_view name) {
    return ContainsIgnoringCase(glRenderer, name);
  });
}

Presentation ChoosePresentation(std::optional<std::string_view> namedDriver,
                                const RenderingOffer& offer) {
  if (namedDriver && !namedDriver->empty()) {
    return SameDriverName(*namedDriver, SoftwareDriver) ? Presentation::WindowSurface
                                                        : Presentation::Renderer;
  }
  // A renderer on a CPU rasteriser only copies the painted frame once more,
  // and keeps the GL driver's memory and threads for it.
  if (!offer.accelerated) return Presentation::WindowSurface;
  if (offer.glRenderer && IsSoftwareRasteriser(*offer.glRenderer)) {
    return Presentation::WindowSurface;
  }
  return Presentation::Renderer;
}

}  // namespace vantrell::sdl
