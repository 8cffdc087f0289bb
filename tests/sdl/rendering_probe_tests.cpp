// The start-up probe against a real X server: it answers, and with what
// SDL's accelerated renderer runs on there.
#include <gtest/gtest.h>

#include "platform/sdl/presentation.h"
#include "platform/sdl/rendering_probe.h"
#include "tests/support/scoped_environment.h"

namespace vantrell::sdl {
namespace {

using vantrell::testing::ScopedEnvironment;

// Xvfb's only OpenGL is Mesa's CPU rasteriser, which SDL's OpenGL renderer
// takes as accelerated: the probe must come back with its name, not give
// up before the child has answered. The game probes only when no renderer
// is named, and a named one would be the child's renderer too.
TEST(RenderingProbe, UnderXvfbOffersMesasCpuRasteriserByName) {
  const ScopedEnvironment plain("SDL_RENDER_DRIVER", std::nullopt);
  const RenderingOffer offer = ProbeRendering();
  EXPECT_TRUE(offer.accelerated);
  ASSERT_TRUE(offer.glRenderer.has_value());
  EXPECT_NE(offer.glRenderer->find("llvmpipe"), std::string::npos) << *offer.glRenderer;
  EXPECT_EQ(ChoosePresentation(std::nullopt, offer), Presentation::WindowSurface);
}

}  // namespace
}  // namespace vantrell::sdl
