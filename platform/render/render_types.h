// The render module's front door for the app and the tests: registering its component types
// and driver op, and adding the render system to a world.
#pragma once

#include <memory>
#include <string>

#include "platform/render/render_context.h"
#include "platform/render/render_system.h"

namespace rs {

class World;

// Camera, MeshRenderer, BlobShadow, ParticleSystem, DirectionalLight, SkyBackground, the
// Material record, and the driver op {"op":"screenshot","path":"shot.png"}. Once per process.
void registerRenderTypes();

// Adds a RenderSystem drawing through `context` to the world. Null (error filled and logged)
// when the renderer cannot start; the game then runs without pictures.
RenderSystem* installRenderer(World& world, std::unique_ptr<RenderContext> context,
                              RenderSettings settings, std::string* error);

// For `--screenshot PATH`: the next rendered frame is written to PATH. False (error filled)
// when the world has no renderer or the path is not a .png path.
bool requestScreenshot(World& world, const std::string& path, std::string* error);

}  // namespace rs
