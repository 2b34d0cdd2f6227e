#include "platform/render/render_types.h"

#include "platform/core/driver.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_lighting.h"

RS_ENUM_NAMES(rs::Shading, {"Toon", 0}, {"Unlit", 1}, {"BlobShadow", 2});
RS_ENUM_NAMES(rs::ParticleShape, {"SoftDot", 0}, {"Spark", 1}, {"Square", 2}, {"Ring", 3});

namespace rs {
namespace {

nlohmann::json screenshotOp(World& world, const nlohmann::json& request) {
  if (!request.contains("path") || !request["path"].is_string()) {
    throw DriverError("screenshot: \"path\" must be a string ending in .png");
  }
  auto* renderer = world.system<RenderSystem>();
  if (!renderer) throw DriverError("screenshot: this run has no renderer");
  std::string error;
  const std::string path = request["path"].get<std::string>();
  if (!renderer->captureNow(path, &error)) throw DriverError(error);
  const SurfaceSize size = renderer->context().drawableSize();
  return {{"path", path}, {"width", size.width}, {"height", size.height}};
}

}  // namespace

void registerRenderTypes() {
  static bool done = false;
  if (done) return;
  done = true;

  registerRecord<Material>("Material")
      .field("shading", &Material::shading)
      .field("baseColor", &Material::baseColor)
      .field("texture", &Material::texture)
      .field("emissive", &Material::emissive)
      .field("rimColor", &Material::rimColor)
      .field("rimStrength", &Material::rimStrength)
      .field("shadowTone", &Material::shadowTone)
      .field("highlight", &Material::highlight)
      .field("outline", &Material::outline)
      .field("outlineColor", &Material::outlineColor)
      .field("outlineWidth", &Material::outlineWidth)
      .field("doubleSided", &Material::doubleSided);

  registerComponent<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("drawSky", &Camera::drawSky)
      .field("clearColor", &Camera::clearColor)
      .op("worldToScreenPoint", &Camera::worldToScreenPoint)
      .op("screenToWorldPoint", &Camera::screenToWorldPoint)
      .op("boxInView", &Camera::boxInView)
      .op("aspect", &Camera::aspect);

  registerComponent<Renderer>("Renderer");
  registerComponent<MeshRenderer, Renderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("material", &MeshRenderer::material);
  registerComponent<BlobShadow, Renderer>("BlobShadow")
      .field("size", &BlobShadow::size)
      .field("color", &BlobShadow::color);
  registerComponent<ParticleSystem, Renderer>("ParticleSystem")
      .field("playOnStart", &ParticleSystem::playOnStart)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("rate", &ParticleSystem::rate)
      .field("burst", &ParticleSystem::burst)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("lifetimeRandom", &ParticleSystem::lifetimeRandom)
      .field("speed", &ParticleSystem::speed)
      .field("speedRandom", &ParticleSystem::speedRandom)
      .field("direction", &ParticleSystem::direction)
      .field("spread", &ParticleSystem::spread)
      .field("emitRadius", &ParticleSystem::emitRadius)
      .field("gravity", &ParticleSystem::gravity)
      .field("drag", &ParticleSystem::drag)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("palette", &ParticleSystem::palette)
      .field("shape", &ParticleSystem::shape)
      .field("additive", &ParticleSystem::additive)
      .field("spin", &ParticleSystem::spin)
      .field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop)
      .op("Clear", &ParticleSystem::Clear)
      .op("Emit", &ParticleSystem::Emit)
      .op("isPlaying", &ParticleSystem::isPlaying)
      .op("particleCount", &ParticleSystem::particleCount);
  registerComponent<DirectionalLight>("DirectionalLight")
      .field("color", &DirectionalLight::color)
      .field("intensity", &DirectionalLight::intensity)
      .field("skyAmbient", &DirectionalLight::skyAmbient)
      .field("groundAmbient", &DirectionalLight::groundAmbient);
  registerComponent<SkyBackground>("SkyBackground")
      .field("zenith", &SkyBackground::zenith)
      .field("horizon", &SkyBackground::horizon)
      .field("ground", &SkyBackground::ground);

  Driver::addOp("screenshot", screenshotOp);
}

RenderSystem* installRenderer(World& world, std::unique_ptr<RenderContext> context,
                              RenderSettings settings, std::string* error) {
  auto system = std::make_unique<RenderSystem>(world, std::move(context), settings);
  if (!system->ready()) {
    if (error) *error = system->error();
    return nullptr;
  }
  RenderSystem* raw = system.get();
  world.addSystem(std::move(system));
  return raw;
}

bool requestScreenshot(World& world, const std::string& path, std::string* error) {
  auto* renderer = world.system<RenderSystem>();
  if (!renderer) {
    if (error) *error = "screenshot: this run has no renderer";
    return false;
  }
  if (!isScreenshotPath(path, error)) return false;
  renderer->requestScreenshot(path);
  return true;
}

}  // namespace rs
