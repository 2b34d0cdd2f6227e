// A world with the UI system (and, when a test asks, a renderer of a given size) and helpers
// that build canvases and elements in a line each.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_system.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "tests/platform/render/offscreen_renderer.h"

namespace rs::testing {

class UiWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerRenderTypes();
    registerUiTypes();
    resetProcessState();
    world = std::make_unique<World>();
    Camera::setWindowSize({1920, 1080});
  }

  // Call before installUi's users: gives the world a renderer drawing `size` pixels.
  void withRenderer(SurfaceSize size) {
    std::string error;
    renderer = installOffscreenRenderer(*world, size, &error);
    ASSERT_TRUE(renderer) << error;
  }

  CanvasSystem& ui() {
    if (!ui_) ui_ = installUi(*world);
    return *ui_;
  }

  Object* canvas(const std::string& name = "Canvas") {
    Object* o = world->createObject(name);
    o->addComponent<Canvas>();
    return o;
  }

  Object* element(Object* parent, const std::string& name, RectLayout l) {
    Object* o = world->createObject(name, parent);
    auto* r = o->addComponent<UiRect>();
    r->anchorMin = l.anchorMin;
    r->anchorMax = l.anchorMax;
    r->pivot = l.pivot;
    r->anchoredPosition = l.anchoredPosition;
    r->size = l.size;
    return o;
  }

  Image* image(Object* parent, const std::string& name, RectLayout l, Color colour = {1, 1, 1, 1}) {
    auto* i = element(parent, name, l)->addComponent<Image>();
    i->color = colour;
    return i;
  }

  // Feeds one canvas-space sample and delivers it at once.
  void pointer(int id, Vec2 at, bool down, bool gone = false) {
    CanvasSystem& system = ui();  // first: a new UI system drops samples fed before it
    PointerInput::feed({id, at, PointerSpace::Canvas, down, gone});
    system.layout(Camera::targetSize());
    system.deliverPointers();
  }

  std::unique_ptr<World> world;
  RenderSystem* renderer = nullptr;

 private:
  CanvasSystem* ui_ = nullptr;
};

}  // namespace rs::testing
