/*
 * Connects the UI to the rest of the engine. It registers the UI's components and records under
 * the names used for data and operations, adds the driver operations that simulate pointers, and
 * installs the canvas system in a world with an overlay that draws it. Both driver operations
 * follow the same path: lay out the canvases, feed samples into the shared pointer queue and have
 * the canvas system deliver them at once, without waiting for a frame.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/driver.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

// Forwards the renderer's overlay call to the canvas system. It holds only a reference, so the
// system must outlive it.
class UiOverlay : public RenderOverlay {
 public:
  UiOverlay(CanvasSystem& ui, GlDialect dialect) : ui_(ui), dialect_(dialect) {}
  void drawOverlay(SurfaceSize window, const SurfaceRect& band) override {
    ui_.draw(window, band, dialect_);
  }

 private:
  CanvasSystem& ui_;
  GlDialect dialect_;
};

CanvasSystem& uiOf(World& world) {
  auto* ui = world.system<CanvasSystem>();
  if (!ui) throw DriverError("this run has no UI system");
  return *ui;
}

// Describes what lies under a canvas point, with a null target when nothing is hit. The test
// depends on current rects, so callers lay out first.
nlohmann::json targetReply(CanvasSystem& ui, int id, Vec2 at) {
  Object* hit = ui.pointers().hitTest(at, ui.hitTargets());
  return {{"target", hit ? nlohmann::json(hit->path()) : nlohmann::json(nullptr)},
          {"x", at.x},
          {"y", at.y},
          {"id", id}};
}

// Checks presence and type before converting, so a bad request ends in a driver error that names
// the key.
float number(const nlohmann::json& r, const char* key) {
  if (!r.contains(key) || !r[key].is_number()) {
    throw DriverError(std::string("pointer: \"") + key + "\" must be a number (canvas units)");
  }
  return r[key].get<float>();
}

// Feeds a single pointer state, so a press, drag and release take several calls with the same id.
// Omitting \"down\" means the pointer is up. The target in the reply is found after delivery and
// so reflects any change the event handlers made.
nlohmann::json pointerOp(World& world, const nlohmann::json& r) {
  CanvasSystem& ui = uiOf(world);
  const int id = r.value("id", 0);
  const Vec2 at{number(r, "x"), number(r, "y")};
  if (r.contains("down") && !r["down"].is_boolean())
    throw DriverError("pointer: \"down\" must be true or false");
  ui.layout(Camera::targetSize());
  PointerInput::feed(
      {id, at, PointerSpace::Canvas, r.value("down", false), r.value("gone", false)});
  ui.deliverPointers();
  return targetReply(ui, id, at);
}

// Presses and releases at the centre of the named element. The events go through ordinary hit
// testing, so an element lying on top can receive them instead; the reply's target shows which one
// was hit.
nlohmann::json tapOp(World& world, const nlohmann::json& r) {
  CanvasSystem& ui = uiOf(world);
  if (!r.contains("path") || !r["path"].is_string())
    throw DriverError("tap: \"path\" must be a string");
  const std::string path = r["path"];
  Object* o = world.findObject(path);
  if (!o) throw DriverError("tap: no active object at '" + path + "'");
  auto* rect = o->getComponent<UiRect>();
  if (!rect || !o->getComponentInParent<Canvas>()) {
    throw DriverError("tap: '" + path + "' is not a UI element under a canvas");
  }
  // The centre is only meaningful after a layout pass for the current target size.
  ui.layout(Camera::targetSize());
  const Vec2 at = rect->rect().centre();
  // The default differs from the pointer operation's 0, so a tap does not disturb a pointer held
  // down under that id.
  const int id = r.value("id", 9);
  // The reply is built before delivery because a click may hide or remove the element.
  nlohmann::json reply = targetReply(ui, id, at);
  PointerInput::feed({id, at, PointerSpace::Canvas, true, false});
  // Being gone as well as up, the pointer is released and leaves no hover behind.
  PointerInput::feed({id, at, PointerSpace::Canvas, false, true});
  ui.deliverPointers();
  return reply;
}

}  // namespace

void registerUiTypes() {
  // Repeated calls return early, so types and operations are registered once per process.
  static bool done = false;
  if (done) return;
  done = true;

  registerRecord<SliceBorders>("SliceBorders")
      .field<&SliceBorders::left>()
      .field<&SliceBorders::bottom>()
      .field<&SliceBorders::right>()
      .field<&SliceBorders::top>();
  registerRecord<ButtonCall>("ButtonCall")
      .field<&ButtonCall::target>()
      .field<&ButtonCall::component>()
      .field<&ButtonCall::operation>()
      .field<&ButtonCall::argument>();

  registerComponent<UiRect>("UiRect")
      .field<&UiRect::anchorMin>()
      .field<&UiRect::anchorMax>()
      .field<&UiRect::pivot>()
      .field<&UiRect::anchoredPosition>()
      .field<&UiRect::size>();
  registerComponent<Canvas>("Canvas")
      .field<&Canvas::referenceWidth>()
      .field<&Canvas::referenceHeight>()
      .field<&Canvas::matchWidthOrHeight>()
      .field<&Canvas::sortOrder>();
  // Image and Text below name Graphic as their base, and their own lists add only what they
  // introduce.
  registerComponent<Graphic>("Graphic").field<&Graphic::color>().field<&Graphic::raycastTarget>();
  registerComponent<Image, Graphic>("Image")
      .field<&Image::sprite>()
      .field<&Image::slice>()
      .field<&Image::sliceScale>()
      .field<&Image::preserveAspect>();
  registerComponent<Text, Graphic>("Text")
      .field<&Text::text>()
      .field<&Text::font>()
      .field<&Text::fontSize>()
      .field<&Text::alignment>()
      .field<&Text::wrap>()
      .field<&Text::lineSpacing>()
      .field<&Text::outlineColor>()
      .field<&Text::outlineWidth>()
      .field<&Text::shadowColor>()
      .field<&Text::shadowOffset>()
      .op("preferredWidth", &Text::preferredWidth)
      .op("preferredHeight", &Text::preferredHeight);
  registerComponent<Slider>("Slider")
      .field<&Slider::value>()
      .field<&Slider::minValue>()
      .field<&Slider::maxValue>()
      .field<&Slider::direction>()
      .field<&Slider::fill>()
      .op("setValue", &Slider::setValue)
      .op("normalizedValue", &Slider::normalizedValue);
  registerComponent<Button>("Button")
      .field<&Button::interactable>()
      .field<&Button::targetGraphic>()
      .field<&Button::normalColor>()
      .field<&Button::highlightedColor>()
      .field<&Button::pressedColor>()
      .field<&Button::disabledColor>()
      .field<&Button::onClick>()
      .op("Click", &Button::Click)
      .op("isPressed", &Button::isPressed);

  Driver::addOp("pointer", pointerOp);
  Driver::addOp("tap", tapOp);
}

// Returns the world's canvas system, creating it if needed. The world owns it; the result is a
// plain pointer.
CanvasSystem* installUi(World& world) {
  if (auto* existing = world.system<CanvasSystem>()) return existing;
  auto system = std::make_unique<CanvasSystem>(world);
  // Taken before ownership moves into the world, which empties the unique pointer.
  CanvasSystem* ui = system.get();
  world.addSystem(std::move(system));
  // The overlay is added only on the call that creates the system, so a renderer must already be
  // in the world for the UI to be drawn. Without one, layout and pointer input still have their
  // system.
  if (auto* renderer = world.system<RenderSystem>()) {
    renderer->addOverlay(std::make_unique<UiOverlay>(*ui, renderer->context().dialect()));
  }
  return ui;
}

}  // namespace rs
