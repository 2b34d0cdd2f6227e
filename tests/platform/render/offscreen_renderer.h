// A renderer for tests: an EGL surfaceless context of `size` pixels, no multisampling, drawing
// only when a test asks for a picture.
#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/render/render_context.h"
#include "platform/render/render_types.h"

namespace rs::testing {

// Null, with `error` filled, when there is no context or the renderer cannot start.
inline RenderSystem* installOffscreenRenderer(World& world, SurfaceSize size, std::string* error) {
  auto context = createSurfacelessContext(size, error);
  if (!context) return nullptr;
  RenderSettings settings;
  settings.msaaSamples = 0;
  settings.renderEveryFrame = false;
  return installRenderer(world, std::move(context), settings, error);
}

}  // namespace rs::testing
