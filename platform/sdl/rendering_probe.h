// Finds out what SDL can render with on this machine without loading an
// OpenGL driver into the game's process: a GL driver, once loaded, keeps
// tens of megabytes and a handful of threads there until the process ends,
// and a game that paints on the CPU needs none of it unless a graphics card
// is behind it.
#pragma once

#include "platform/sdl/presentation.h"

namespace vantrell::sdl {

// Asks in a short-lived child process, which makes a hidden window and an
// accelerated renderer and reads its OpenGL's name. Call it before SDL's
// video starts in this process and while no other thread runs: the child
// is a copy of this process that starts SDL afresh. Offers nothing when the
// child cannot be made, cannot start SDL, or does not answer in time.
RenderingOffer ProbeRendering();

}  // namespace vantrell::sdl
