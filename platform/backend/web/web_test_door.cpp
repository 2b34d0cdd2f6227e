/*
 * Answers three driver requests about the running world, each handler taking the request's JSON
 * and returning the reply's. A request that lacks what its handler needs ends in a DriverError
 * before any stored key is changed. The driver knows these ops only once registerWebTestDoor has
 * run.
 */
#include "platform/backend/web/web_test_door.h"

#include "platform/core/driver.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/ui_rect.h"

namespace rs {
namespace {

using nlohmann::json;

// The element's centre as 0..1 across the drawn image, origin top-left, y down (the page's
// way round), whatever the canvas's pixel size.
json placeOp(World& world, const json& request) {
  if (!request.contains("path") || !request["path"].is_string())
    throw DriverError("place: \"path\" must be a string");
  const std::string path = request["path"];
  Object* object = world.findObject(path);
  if (!object) throw DriverError("place: no active object at '" + path + "'");
  auto* rect = object->getComponent<UiRect>();
  Canvas* canvas = object->getComponentInParent<Canvas>();
  auto* ui = world.system<CanvasSystem>();
  if (!rect || !canvas || !ui) throw DriverError("place: '" + path + "' is not a UI element");
  const SurfaceSize target = Camera::targetSize();
  if (target.width <= 0 || target.height <= 0) throw DriverError("place: nothing is drawn yet");
  // Laid out for this target first, so the rectangle and scale read below belong to the image
  // being measured.
  ui->layout(target);
  const Vec2 centre = rect->rect().centre();
  const float scale = canvas->scale();
  // Scale turns canvas units into pixels, and y is flipped because the canvas counts it upwards:
  // at scale 2 on a 1600 by 800 target, a centre of (640, 120) gives x 0.8 and y 1 - 0.3 = 0.7.
  return {{"x", centre.x * scale / float(target.width)},
          {"y", 1.0f - centre.y * scale / float(target.height)}};
}

json storeKeyOp(World& world, const json& request) {
  if (!request.contains("key") || !request["key"].is_string())
    throw DriverError("storeKey: \"key\" must be a string");
  if (!request.contains("value") || !request["value"].is_number_integer())
    throw DriverError("storeKey: \"value\" must be a whole number");
  // Only the world's prefs change here; the browser write starts at the next onRender of the
  // system keepWebStore adds.
  world.prefs().SetInt(request["key"].get<std::string>(), request["value"].get<int>());
  return {{"key", request["key"]}, {"value", request["value"]}};
}

json sceneOp(World& world, const json&) {
  return {{"scene", world.sceneName()}, {"index", world.sceneIndex()}};
}

}  // namespace

void registerWebTestDoor() {
  Driver::addOp("place", placeOp);
  Driver::addOp("storeKey", storeKeyOp);
  Driver::addOp("scene", sceneOp);
}

}  // namespace rs
