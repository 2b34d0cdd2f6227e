/*
 * Feeds pointer events to an on-screen stick and button and checks what arrives at the
 * InputManager. The stick turns a touch into the manager's direction, and the button turns it into
 * combat input events or the defend flag. Touches are given in canvas units and take effect in the
 * frame run right after them. Pointer input, window size and the input event are static, so SetUp
 * prepares them before each test, and it creates the manager and the canvas before any control is
 * added.
 */
#include <gtest/gtest.h>

#include <limits>

#include "combat/input_manager.h"
#include "combat/ui_button.h"
#include "combat/ui_joystick.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_types.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

// A canvas at the reference size holding a 200 x 200 stick centred at (300, 300) and a
// 160 x 160 button centred at (1600, 300).
class TouchControlsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Pointer state is static, so a touch left over from an earlier test would otherwise carry
    // into this one.
    PointerInput::clear();
    Camera::setWindowSize({1920, 1080});
    installUi(world);
    // Events are kept in order of arrival, so a test can compare the whole sequence and notice an
    // extra one.
    InputManager::onCombatInputEvent.subscribe(this,
                                               [this](INPUTACTION a) { actions.push_back(a); });
    manager = world.createObject("InputManager")->addComponent<InputManager>();
    canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>();
  }

  Object* element(Object* parent, const std::string& name, Vec2 centre, Vec2 size) {
    Object* o = world.createObject(name, parent);
    auto* r = o->addComponent<UiRect>();
    // With both anchors at the same corner of the parent, anchoredPosition is simply the element's
    // place on the canvas.
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = centre;
    r->size = size;
    o->addComponent<Image>();
    return o;
  }

  UIJoystick* stick() {
    Object* s = element(canvas, "Stick", {300, 300}, {200, 200});
    s->setActive(false);  // as when loaded: the fields are in place before it is enabled
    Object* knob = world.createObject("Knob", canvas);  // re-parented when enabled
    auto* k = knob->addComponent<UiRect>();
    k->size = {80, 80};
    // The knob lies over the stick, so it must not catch the pointer in the stick's place.
    knob->addComponent<Image>()->raycastTarget = false;
    auto* j = s->addComponent<UIJoystick>();
    // Must be set before setActive(true), because the stick takes the knob as its child when it is
    // enabled.
    j->handle = k;
    s->setActive(true);
    frames(1);
    return j;
  }

  UIButton* button(INPUTACTION down, INPUTACTION up, bool everyFrame) {
    auto* b = element(canvas, "Button", {1600, 300}, {160, 160})->addComponent<UIButton>();
    b->actionDown = down;
    b->actionUp = up;
    b->updateEveryFrame = everyFrame;
    frames(1);
    return b;
  }

  void touch(Vec2 at, bool down) {
    // The last two flags are opposites, so a call is either a press or drag, or a release.
    PointerInput::feed({1, at, PointerSpace::Canvas, down, !down});
    frames(1);
  }

  InputManager* manager = nullptr;
  Object* canvas = nullptr;
  std::vector<INPUTACTION> actions;
};

TEST_F(TouchControlsTest, TheStickFindsItsManagerAndTakesTheKnob) {
  UIJoystick* j = stick();
  EXPECT_EQ(j->inputmanager.get(), manager);
  EXPECT_EQ(j->handle->object().transform().parent(), &j->object());
  EXPECT_EQ(j->parentRect.get(), j->getComponent<UiRect>());
}

TEST_F(TouchControlsTest, AnyPushGivesAUnitDirectionAndTheKnobStaysWithinItsRadius) {
  UIJoystick* j = stick();
  // The offset (5, 0) is scaled to length 1, so even a small push gives full direction, while the
  // knob shows the true 5 units.
  touch({305, 300}, true);  // 5 units right of the centre
  EXPECT_EQ(manager->dir, (Vec2{1, 0}));
  EXPECT_FALSE(j->returnToStartPos);
  EXPECT_FLOAT_EQ(j->handle->anchoredPosition.x, 5);

  // The touch is 90 units above the centre. The knob stops at 40, but the direction is again a
  // plain unit vector.
  touch({300, 390}, true);  // dragged past the rim, straight up
  EXPECT_EQ(manager->dir, (Vec2{0, 1}));
  EXPECT_FLOAT_EQ(j->handle->anchoredPosition.y, 40);
  EXPECT_FLOAT_EQ(j->handle->anchoredPosition.x, 0);
}

TEST_F(TouchControlsTest, OnReleaseTheKnobDriftsBackAndTheDirectionIsZeroAtOnce) {
  UIJoystick* j = stick();
  touch({340, 300}, true);
  touch({340, 300}, false);
  EXPECT_TRUE(j->returnToStartPos);
  // The release frame already returned one step.
  const float step = 1 - 8 * static_cast<float>(kDisplayFrame);
  // Each frame multiplies the offset by the same factor, so it shrinks by a share of what is left:
  // 40 * step, then 40 * step * step.
  EXPECT_NEAR(j->handle->anchoredPosition.x, 40 * step, 1e-3);
  EXPECT_EQ(manager->dir, (Vec2{0, 0}));
  frames(1);
  EXPECT_NEAR(j->handle->anchoredPosition.x, 40 * step * step, 1e-3);
  // Such a shrinking offset only creeps towards zero, so the return counts as finished once the
  // length is within float epsilon. The many frames give it time to get there.
  frames(2000);
  EXPECT_FALSE(j->returnToStartPos);
  EXPECT_LE(j->handle->anchoredPosition.length(), std::numeric_limits<float>::epsilon());
}

TEST_F(TouchControlsTest, AButtonSendsItsDownThenItsUpAction) {
  button(INPUTACTION::PUNCH, INPUTACTION::KICK, false);
  touch({1600, 300}, true);
  touch({1600, 300}, false);
  EXPECT_EQ(actions, (std::vector<INPUTACTION>{INPUTACTION::PUNCH, INPUTACTION::KICK}));
}

TEST_F(TouchControlsTest, ADefendButtonHoldsTheFlagUntilItsNextFrameAfterRelease) {
  // With NONE for both actions, the defend flag is the only output to watch.
  UIButton* b = button(INPUTACTION::NONE, INPUTACTION::NONE, true);
  touch({1600, 300}, true);
  frames(3);
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  // Released outside the frame: the flag follows at the button's next update.
  b->onPointerUp({});
  EXPECT_TRUE(InputManager::isDefendKeyDown());
  frames(1);
  EXPECT_FALSE(InputManager::isDefendKeyDown());
}

}  // namespace
}  // namespace rs::test
