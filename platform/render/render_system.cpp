/*
 * Turns the world's current state into a finished picture, for the window, a PNG or a caller that
 * wants pixels. renderFrame is the shared core: it sizes the targets, has buildFrame gather the
 * scene, draws it, resolves or stretches it, and adds the overlays. onRender drives it once per
 * frame and presents, while captureNow and renderImage draw a fresh frame and read it back. The
 * flag intoWindow_, set by each renderFrame that gets as far as choosing its targets, tells the
 * later steps whether the pixels are in the window or in resolvedTarget_.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_api.h"
#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_lighting.h"

namespace rs {

bool isScreenshotPath(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "screenshot path '" + path + "': " + why;
    return false;
  };
  if (path.empty()) return fail("empty");
  // A C string ends at the first NUL, so "a.txt", NUL, ".png" would pass the extension test below
  // yet open "a.txt".
  if (path.find('\0') != std::string::npos) return fail("contains a NUL byte");
  const std::filesystem::path p(path);
  std::string extension = p.extension().string();
  // Lower-cased so that ".PNG" is accepted too.
  std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
  if (extension != ".png") return fail("must end in .png");
  // Whole path parts are compared: "shots/../a.png" is refused, while "a..b.png" is fine.
  for (const auto& part : p)
    if (part == "..") return fail("must not contain '..'");
  return true;
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderContext> context,
                           RenderSettings settings)
    : world_(world), context_(std::move(context)), settings_(settings) {
  // ready_ stays false here, so renderFrame refuses to draw and hands out this message.
  if (!context_) {
    error_ = "renderer: no GL context";
    return;
  }
  // Negative means choose automatically. This needs the context to be current already, since the
  // driver is asked for its name; a driver that gives none is treated as a GPU and gets 4 samples.
  if (settings_.msaaSamples < 0) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("SwiftShader") != std::string::npos;
    settings_.msaaSamples = software ? 0 : 4;
  }
  ready_ = renderer_.init(context_->dialect(), &error_);
  if (!ready_) logError("renderer: " + error_);
  // Gives the camera code a window size before the first frame; renderFrame refreshes it each time
  // because the window can be resized.
  Camera::setWindowSize(context_->drawableSize(), settings_.landscapeOnly);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::addOverlay(std::unique_ptr<RenderOverlay> overlay) {
  overlays_.push_back(std::move(overlay));
}

void RenderSystem::requestScreenshot(const std::string& path) {
  pendingScreenshot_ = path;
}

void RenderSystem::buildFrame(FrameDescription& frame) {
  if (Camera* camera = Camera::main()) {
    frame.camera = camera->view();
    frame.drawSky = camera->drawSky;
    frame.clearColor = camera->clearColor;
  } else {
    // No camera: still a sky, looking along +Z from head height, so a frame is never blank.
    frame.camera.position = {0, 1.6f, 0};
    frame.camera.view = viewFromPose(frame.camera.position, Quat::identity());
    frame.camera.projection = Mat4::perspective(
        60, Camera::targetSize().width / float(Camera::targetSize().height), 0.1f, 500);
  }
  // A missing or disabled light leaves the sun that FrameDescription starts with, and the sky
  // below works the same way.
  if (auto* light = world_.findComponent<DirectionalLight>(); light && light->enabled()) {
    frame.sun = light->sun();
  }
  if (auto* sky = world_.findComponent<SkyBackground>(); sky && sky->enabled()) {
    frame.sky = sky->gradient();
  }
  FrameBuilder builder(frame, gpu_, world_.resources());
  // Projection times view takes world positions to clip space, so the planes come out in world
  // space, where the renderers' bounds are.
  const FrustumPlanes planes = frustumPlanesFrom(frame.camera.projection * frame.camera.view);
  for (Renderer* renderer : world_.findComponents<Renderer>()) {
    if (!renderer->enabled()) continue;
    Vec3 lo, hi;
    // Skipped only when the renderer allows culling, can give bounds, and those bounds miss the
    // view; one without bounds is drawn. The test takes a centre and a full size: lo.x = -1 and
    // hi.x = 3 become centre 1, size 4.
    if (renderer->cullable() && renderer->worldBounds(&lo, &hi) &&
        !boxTouchesFrustum(planes, (lo + hi) * 0.5f, hi - lo)) {
      continue;
    }
    renderer->collect(builder);
  }
}

bool RenderSystem::renderFrame(std::string* error) {
  if (!ready_) {
    if (error) *error = error_;
    return false;
  }
  const SurfaceSize size = context_->drawableSize();
  // Checked before any target is allocated or an aspect ratio is divided by the height.
  if (size.width <= 0 || size.height <= 0) {
    if (error) *error = "renderer: the window has no area (minimised)";
    return false;
  }
  Camera::setWindowSize(size, settings_.landscapeOnly);
  const SurfaceRect band =
      settings_.landscapeOnly ? landscapeBand(size) : SurfaceRect{0, 0, size.width, size.height};
  const float scale = std::clamp(settings_.renderScale, 0.25f, 1.0f);
  // Adding 0.5 rounds to the nearest pixel: a band 1001 wide at scale 0.5 gives 501. The floor of
  // 1 keeps a thin band from producing a zero-sized target.
  const SurfaceSize sceneSize{std::max(1, int(band.width * scale + 0.5f)),
                              std::max(1, int(band.height * scale + 0.5f))};
  // An upright window always goes through the band-sized target, copied in between the bars.
  const bool scaled = sceneSize != size;
  const bool msaa = settings_.msaaSamples > 0;
  // With nothing to resolve or stretch, the frame goes straight into the window: a software
  // rasteriser copies a full-screen blit pixel by pixel, about a fifth of a frame.
  const int window = context_->presentFramebuffer();
  // Framebuffer 0 is a real window, hence >= 0; headless contexts report -1 and so always use
  // resolvedTarget_.
  intoWindow_ = window >= 0 && !msaa && !scaled;
  if (!intoWindow_ && !resolvedTarget_.ensure(size, 0, error)) return false;
  if (msaa && !sceneTarget_.ensure(sceneSize, settings_.msaaSamples, error)) return false;
  if (scaled && !scaledTarget_.ensure(sceneSize, 0, error)) return false;

  FrameDescription frame;
  buildFrame(frame);
  // Where single-sampled scene pixels end up: the scene-sized target if a stretch follows,
  // otherwise directly the one the overlays draw on. With MSAA it receives the resolve, without it
  // the drawing itself.
  RenderTarget& plain = scaled ? scaledTarget_ : resolvedTarget_;
  if (intoWindow_) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(window));
  } else {
    (msaa ? sceneTarget_ : plain).bind();
  }
  stats_ = renderer_.render(frame, sceneSize);
  // A multisampled target resolves only at its own size; stretching is a second, filtered copy.
  if (msaa) sceneTarget_.blitTo(plain);
  if (scaled) {
    // The stretched copy covers just the band, so without this the bars would keep an earlier
    // frame's pixels.
    if (band.size() != size) resolvedTarget_.clearToBlack();
    scaledTarget_.blitTo(resolvedTarget_.framebuffer(), band);
  }
  // The overlays draw at full window size over the stretched scene, which is why they stay sharp
  // at a low renderScale.
  if (!intoWindow_) resolvedTarget_.bind();
  for (auto& overlay : overlays_) overlay->drawOverlay(size, band);
  return true;
}

// Call after a successful renderFrame and before present(): a window's back buffer need not keep
// its contents once it has been shown.
PixelImage RenderSystem::readFrame() {
  if (!intoWindow_) return resolvedTarget_.readPixels();
  return readFramebuffer(static_cast<unsigned>(context_->presentFramebuffer()),
                         context_->drawableSize());
}

bool RenderSystem::captureNow(const std::string& path, std::string* error) {
  // The path is checked first, so a bad one costs no rendering and creates no file.
  if (!isScreenshotPath(path, error)) return false;
  if (!renderFrame(error)) return false;
  PixelImage image = readFrame();
  if (!writePng(path, image, error)) return false;
  log("screenshot: wrote " + path + " (" + std::to_string(image.width) + "x" +
      std::to_string(image.height) + ")");
  Records::add("screenshot", {{"path", path}, {"width", image.width}, {"height", image.height}});
  return true;
}

PixelImage RenderSystem::renderImage() {
  std::string error;
  // A failed render returns an empty 0 x 0 image and drops the message, so callers test empty().
  if (!renderFrame(&error)) return {};
  return readFrame();
}

void RenderSystem::onRender() {
  if (!settings_.renderEveryFrame && pendingScreenshot_.empty()) return;
  std::string error;
  if (!pendingScreenshot_.empty()) {
    // The request is cleared before it is tried, so a failing screenshot is reported once and not
    // repeated every frame.
    const std::string path = std::exchange(pendingScreenshot_, {});
    // Braced initialisers run left to right, so captureNow has filled `error` by the time it is
    // copied into the result.
    lastScreenshot_ = {path, captureNow(path, &error), error};
    if (!lastScreenshot_.written) logError(error);
  } else if (!renderFrame(&error)) {
    // A lasting condition such as a minimised window fails every frame, so it goes through logOnce
    // to keep the log readable.
    logOnce(error);
    return;
  }
  // Needed only when there is a window and the frame was drawn off to the side; a frame drawn
  // straight into the window is already in place.
  if (context_->presentFramebuffer() >= 0 && !intoWindow_) {
    resolvedTarget_.blitTo(static_cast<unsigned>(context_->presentFramebuffer()),
                           context_->drawableSize());
  }
  context_->present();
}

}  // namespace rs
