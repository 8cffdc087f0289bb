// How a finished frame reaches the window. Every frame is painted on the
// CPU; what is left is handing it over, and that is only worth a renderer
// where a graphics card does the work behind it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrell::sdl {

enum class Presentation {
  // The frame is painted into the window's own pixels, which SDL passes to
  // the window system: no OpenGL in the game's process at all.
  WindowSurface,
  // The frame goes to the graphics card as one texture, shown with the
  // display's vertical sync.
  Renderer,
};

// What SDL can do on this machine, as a probe found it.
struct RenderingOffer {
  // SDL made a renderer that is not its own software one.
  bool accelerated = false;
  // The OpenGL behind that renderer (its GL_RENDERER string), when it
  // could be read.
  std::optional<std::string> glRenderer;
};

// A renderer named in SDL_RENDER_DRIVER is used whatever the machine offers
// ("software" meaning the window surface); otherwise the renderer is taken
// only when SDL offers an accelerated one that is not OpenGL drawn on the CPU.
Presentation ChoosePresentation(std::optional<std::string_view> namedDriver,
                                const RenderingOffer& offer);

// SDL's driver names (of renderers and of video drivers) are the same
// whatever their case.
bool SameDriverName(std::string_view a, std::string_view b);

// Whether an OpenGL with this GL_RENDERER string rasterises on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace vantrell::sdl
