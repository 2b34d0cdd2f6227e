/*
 * Connects the renderer to the registry, the driver and the world. registerRenderTypes() describes
 * the material and component types and adds the screenshot op, while installRenderer() hands a
 * working RenderSystem to a world. Both screenshot routes look that system up in the world, so
 * they fail with an error until it is installed. The driver op captures during the call, whereas
 * requestScreenshot() only leaves a path with the renderer.
 */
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

namespace rs {
namespace {

// Failures are thrown as DriverError, including the text captureNow() supplies. On success the
// reply repeats the path and gives the context's drawable size in pixels.
nlohmann::json screenshotOp(World& world, const nlohmann::json& request) {
  // The key is tested before it is indexed because operator[] on a const json object requires the
  // key to exist. The type test keeps get<std::string>() from throwing a json exception in place
  // of a DriverError.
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
  // Later calls return at once, so the types and the op are registered a single time however many
  // callers ask.
  static bool done = false;
  if (done) return;
  done = true;

  // Each chain lists what gets registered for its type, so a member added to the struct has to be
  // added here too. Op names are separate strings, and renaming a C++ method does not change the
  // name it is registered under.
  registerRecord<Material>("Material")
      .field<&Material::shading>()
      .field<&Material::baseColor>()
      .field<&Material::texture>()
      .field<&Material::emissive>()
      .field<&Material::rimColor>()
      .field<&Material::rimStrength>()
      .field<&Material::shadowTone>()
      .field<&Material::highlight>()
      .field<&Material::outline>()
      .field<&Material::outlineColor>()
      .field<&Material::outlineWidth>()
      .field<&Material::doubleSided>();

  registerComponent<Camera>("Camera")
      .field<&Camera::fieldOfView>()
      .field<&Camera::nearClip>()
      .field<&Camera::farClip>()
      .field<&Camera::drawSky>()
      .field<&Camera::clearColor>()
      .op("worldToScreenPoint", &Camera::worldToScreenPoint)
      .op("screenToWorldPoint", &Camera::screenToWorldPoint)
      .op("boxInView", &Camera::boxInView)
      .op("aspect", &Camera::aspect);

  registerComponent<Renderer>("Renderer");
  registerComponent<MeshRenderer, Renderer>("MeshRenderer")
      .field<&MeshRenderer::mesh>()
      .field<&MeshRenderer::material>();
  registerComponent<BlobShadow, Renderer>("BlobShadow")
      .field<&BlobShadow::size>()
      .field<&BlobShadow::color>();
  registerComponent<ParticleSystem, Renderer>("ParticleSystem")
      .field<&ParticleSystem::playOnStart>()
      .field<&ParticleSystem::loop>()
      .field<&ParticleSystem::duration>()
      .field<&ParticleSystem::rate>()
      .field<&ParticleSystem::burst>()
      .field<&ParticleSystem::maxParticles>()
      .field<&ParticleSystem::lifetime>()
      .field<&ParticleSystem::lifetimeRandom>()
      .field<&ParticleSystem::speed>()
      .field<&ParticleSystem::speedRandom>()
      .field<&ParticleSystem::direction>()
      .field<&ParticleSystem::spread>()
      .field<&ParticleSystem::emitRadius>()
      .field<&ParticleSystem::gravity>()
      .field<&ParticleSystem::drag>()
      .field<&ParticleSystem::startSize>()
      .field<&ParticleSystem::endSize>()
      .field<&ParticleSystem::startColor>()
      .field<&ParticleSystem::endColor>()
      .field<&ParticleSystem::palette>()
      .field<&ParticleSystem::shape>()
      .field<&ParticleSystem::additive>()
      .field<&ParticleSystem::spin>()
      .field<&ParticleSystem::destroyWhenDone>()
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop)
      .op("Clear", &ParticleSystem::Clear)
      .op("Emit", &ParticleSystem::Emit)
      .op("isPlaying", &ParticleSystem::isPlaying)
      .op("particleCount", &ParticleSystem::particleCount);
  registerComponent<DirectionalLight>("DirectionalLight")
      .field<&DirectionalLight::color>()
      .field<&DirectionalLight::intensity>()
      .field<&DirectionalLight::skyAmbient>()
      .field<&DirectionalLight::groundAmbient>();
  registerComponent<SkyBackground>("SkyBackground")
      .field<&SkyBackground::zenith>()
      .field<&SkyBackground::horizon>()
      .field<&SkyBackground::ground>();

  Driver::addOp("screenshot", screenshotOp);
}

RenderSystem* installRenderer(World& world, std::unique_ptr<RenderContext> context,
                              RenderSettings settings, std::string* error) {
  // The context is moved in before readiness is known, so the caller has given it up even when
  // null is returned.
  auto system = std::make_unique<RenderSystem>(world, std::move(context), settings);
  if (!system->ready()) {
    // Copied out now, since the failed system is destroyed on return and never reaches the world.
    if (error) *error = system->error();
    return nullptr;
  }
  // Taken before the move, which leaves the unique_ptr empty. The returned pointer does not own
  // the system; ownership goes to addSystem().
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
  // Checked up front so that a bad path is reported to the caller here and never reaches the
  // renderer.
  if (!isScreenshotPath(path, error)) return false;
  renderer->requestScreenshot(path);
  return true;
}

}  // namespace rs
