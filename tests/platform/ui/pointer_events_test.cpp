/*
 * Feeds pointer samples into a canvas and checks which objects hear about them, in what order, and
 * what buttons do as a result. A probe component logs the events its object receives, and a
 * counter component is the target of wired button calls. Samples go in through the fixture's
 * pointer(), through PointerInput directly, or through the text commands of Driver. The UI system
 * has to exist before samples are fed, because a new one discards those already waiting. A press
 * stays with the object that took it until release, while enter and exit follow the pointer's
 * position.
 */
#include <gmock/gmock.h>

#include "platform/core/driver.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/template_library.h"
#include "tests/platform/ui/ui_world_fixture.h"

namespace rs::testing {
namespace {

// Records every pointer event its object gets, as "down 1", "drag 1", ...
class PointerProbe : public Component, public PointerHandler {
 public:
  std::vector<std::string> events;
  bool takeDown = true;
  // The event is logged before takeDown is looked at, so a refused press still appears in the
  // list.
  bool onPointerDown(const PointerEvent& e) override { return note("down", e) && takeDown; }
  bool onPointerUp(const PointerEvent& e) override { return note("up", e); }
  bool onPointerClick(const PointerEvent& e) override { return note("click", e); }
  bool onPointerDrag(const PointerEvent& e) override { return note("drag", e); }
  bool onPointerEnter(const PointerEvent& e) override { return note("enter", e); }
  bool onPointerExit(const PointerEvent& e) override { return note("exit", e); }

 private:
  // Returns true whatever the event, which lets the handlers log and answer in one expression.
  bool note(const char* what, const PointerEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(e.pointerId));
    return true;
  }
};

// The target of the buttons' wired calls.
class ClickCounter : public Component {
 public:
  int clicks = 0;
  int lastAmount = 0;
  void Bump() { ++clicks; }
  // Counts by the amount, so one Bump and one Add(5) leave clicks at 6, and a call that was
  // skipped or repeated changes the total.
  void Add(int amount) {
    clicks += amount;
    lastAmount = amount;
  }
};

using ::testing::ElementsAre;

class PointerEventsTest : public UiWorldTest {
 protected:
  // The base SetUp comes first because it creates the world that canvas() needs. The names
  // registered here are the ones that the scene text and the button calls look up, so they must
  // match exactly.
  void SetUp() override {
    UiWorldTest::SetUp();
    registerComponent<PointerProbe>("PointerProbe");
    registerComponent<ClickCounter>("ClickCounter")
        .field<&ClickCounter::clicks>()
        .op("Bump", &ClickCounter::Bump)
        .op("Add", &ClickCounter::Add);
    root = canvas();
  }

  // The image gives the object something for a pointer to hit, and the probe on the same object
  // handles the events. Siblings are drawn in creation order, so the order of probe() calls
  // decides which one is on top.
  PointerProbe* probe(const std::string& name, RectLayout l) {
    Image* i = image(root, name, l);
    return i->object().addComponent<PointerProbe>();
  }

  Object* root = nullptr;
};

// Two 400x400 squares: left centred at (500, 540), right at (1420, 540).
const RectLayout kLeft{{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 540}, {400, 400}};
// The squares cover x 300..700 and x 1220..1620, both with y 340..740. Points between them, such
// as (900, 600), hit neither.
const RectLayout kRight{{0, 0}, {0, 0}, {0.5f, 0.5f}, {1420, 540}, {400, 400}};

TEST_F(PointerEventsTest, TopmostRaycastTargetGetsThePointer) {
  PointerProbe* under = probe("Under", kLeft);
  PointerProbe* over = probe("Over", kLeft);  // later sibling: drawn on top
  pointer(1, {500, 540}, true);
  pointer(1, {500, 540}, false);
  EXPECT_THAT(over->events, ElementsAre("enter 1", "down 1", "up 1", "click 1"));
  EXPECT_TRUE(under->events.empty());

  // Not a raycast target: pointers pass through to what lies beneath.
  over->getComponent<Image>()->raycastTarget = false;
  over->events.clear();
  // An id not used before, so the list starts with its own enter rather than continuing the hover
  // of pointer 1.
  pointer(2, {500, 540}, true);
  EXPECT_THAT(under->events, ElementsAre("enter 2", "down 2"));
  EXPECT_TRUE(over->events.empty());
}

TEST_F(PointerEventsTest, EventsBubbleFromALabelToItsButton) {
  PointerProbe* button = probe("Button", kLeft);
  Object* label = element(&button->object(), "Label", {});
  label->addComponent<Image>();  // a raycast target on top, with no handler of its own
  pointer(1, {500, 540}, true);
  pointer(1, {510, 545}, false);  // released a little further on: it moved, then let go
  // The release came at a new position, so the move is reported as a drag before the up. It still
  // counts as a click because the pointer is over the button that took the press.
  EXPECT_THAT(button->events, ElementsAre("enter 1", "down 1", "drag 1", "up 1", "click 1"));
}

TEST_F(PointerEventsTest, TwoPointersDriveTwoWidgetsIndependently) {
  PointerProbe* stick = probe("Stick", kLeft);
  PointerProbe* punch = probe("Punch", kRight);
  pointer(1, {500, 540}, true);    // left thumb on the stick
  pointer(2, {1420, 540}, true);   // right thumb on the button
  pointer(1, {560, 600}, true);    // the stick drags...
  pointer(1, {900, 600}, true);    // ...even off its rect, it keeps the press
  pointer(2, {1420, 540}, false);  // the button is released and clicked
  // (560, 600) is still inside the square and gives a plain drag. (900, 600) is outside, so the
  // exit comes first and the drag follows, as the press is still held.
  EXPECT_THAT(stick->events, ElementsAre("enter 1", "down 1", "drag 1", "exit 1", "drag 1"));
  EXPECT_THAT(punch->events, ElementsAre("enter 2", "down 2", "up 2", "click 2"));
  EXPECT_EQ(ui().pointers().pressed(1), &stick->object());
  EXPECT_EQ(ui().pointers().pressed(2), nullptr);
  pointer(1, {900, 600}, false, true);  // lifting the finger away from the stick: no click
  // The exit was already reported when the pointer left the square, so up is the last event even
  // though this pointer is now gone.
  EXPECT_EQ(stick->events.back(), "up 1");
}

TEST_F(PointerEventsTest, ReleasingElsewhereIsNoClickAndHoverEntersAndExits) {
  PointerProbe* left = probe("Left", kLeft);
  PointerProbe* right = probe("Right", kRight);
  pointer(0, {500, 540}, false);  // a mouse hovering
  pointer(0, {500, 540}, true);
  pointer(0, {1420, 540}, false);  // released over the other square
  // The second sample is at the same place as the first, so it adds a down and no drag. The third
  // both moves and releases: exit, then drag, then up, all to the left square. The right one sees
  // the pointer arrive but gets no up or click, since the press was never its own.
  EXPECT_THAT(left->events, ElementsAre("enter 0", "down 0", "exit 0", "drag 0", "up 0"));
  EXPECT_THAT(right->events, ElementsAre("enter 0"));
}

TEST_F(PointerEventsTest, NormalizedPositionsMapOntoTheCanvas) {
  PointerProbe* right = probe("Right", kRight);
  ui().layout({1280, 720});
  // Samples fed for an earlier world are gone once a new UI system starts.
  PointerInput::feed({7, {1420, 540}, PointerSpace::Canvas, true, false});
  CanvasSystem fresh(*world);
  EXPECT_TRUE(PointerInput::take().empty());
  EXPECT_EQ(ui().normalizedToCanvas({0.5f, 0.5f}), (Vec2{960, 540}));
  // Normalized y runs down and canvas y runs up, so 0 maps to the canvas height.
  EXPECT_EQ(ui().normalizedToCanvas({0, 0}), (Vec2{0, 1080})) << "top-left of the window";
  Camera::setWindowSize({1280, 720});
  // 1420/1920 of the width and half the height is canvas point (1420, 540), the centre of the
  // right square. It is fed after both UI systems exist, so neither discards it.
  PointerInput::feed({3, {1420.0f / 1920, 0.5f}, PointerSpace::Normalized, true, false});
  ui().onPlatformEvents();
  EXPECT_THAT(right->events, ElementsAre("enter 3", "down 3"));
}

TEST_F(PointerEventsTest, ButtonClickCallsTheOperationWiredInTheSceneFile) {
  // Target paths start at the button's own object, so "../Counter" is its sibling. The two calls
  // differ in that one passes an argument, which covers both forms of wiring.
  const char* entry = R"({
    "name": "Menu",
    "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Counter", "components": [ { "type": "ClickCounter" } ] },
      { "name": "Play",
        "components": [
          { "type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [300, 120] },
          { "type": "Image", "color": "#ff8800" },
          { "type": "Button", "onClick": [
              { "target": "../Counter", "component": "ClickCounter", "operation": "Bump" },
              { "target": "../Counter", "component": "ClickCounter", "operation": "Add", "argument": 5 } ] }
        ] }
    ] })";
  ObjectSpec spec;
  std::string error;
  ASSERT_TRUE(world->templates().parseObjectText(entry, "test-menu.json", spec, &error)) << error;
  Object* menu = world->instantiate(spec, nullptr, &error);
  ASSERT_NE(menu, nullptr) << error;
  world->runFrame(1.0 / 60);
  auto* counter = menu->transform().find("Counter")->getComponent<ClickCounter>();
  pointer(1, {960, 540}, true);
  auto* button = menu->transform().find("Play")->getComponent<Button>();
  EXPECT_TRUE(button->isPressed());
  // The pressed state is set as soon as the sample is delivered, but the tint is checked after a
  // frame has run.
  world->runFrame(1.0 / 60);
  EXPECT_EQ(button->getComponent<Image>()->tint, button->pressedColor);
  pointer(1, {960, 540}, false);
  // Bump adds 1 and Add adds the 5 from the scene text.
  EXPECT_EQ(counter->clicks, 6);
  EXPECT_EQ(counter->lastAmount, 5);

  button->interactable = false;
  world->runFrame(1.0 / 60);
  EXPECT_EQ(button->getComponent<Image>()->tint, button->disabledColor);
  pointer(1, {960, 540}, true);
  pointer(1, {960, 540}, false);
  EXPECT_EQ(counter->clicks, 6) << "a disabled button does not click";
}

TEST_F(PointerEventsTest, MiswiredButtonLogsOneLineNamingItself) {
  Image* face = image(root, "Broken", kLeft);
  auto* button = face->object().addComponent<Button>();
  LogCapture log;
  struct Case {
    ButtonCall call;
    const char* expected;
  };
  // An empty ObjectRef means the button's own object, which at this point has no ClickCounter. The
  // cases fail at different steps: finding the type, finding the component, and having an
  // operation name at all.
  const Case cases[] = {
      {{ObjectRef(), "NoSuchType", "Go", nullptr}, "no component type 'NoSuchType'"},
      {{ObjectRef(), "ClickCounter", "Go", nullptr}, "the object has no ClickCounter"},
      {{ObjectRef(), "", "", nullptr}, "no operation named"},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the count of one line covers this click alone. The count is
    // asserted before lines()[0] is read.
    log.clear();
    button->onClick = {c.call};
    button->Click();
    ASSERT_EQ(log.lines().size(), 1u) << c.expected;
    EXPECT_TRUE(log.lines()[0].error);
    EXPECT_NE(log.lines()[0].text.find("button Canvas/Broken"), std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << log.lines()[0].text;
  }
  // With the component now on the button's object, the call gets past that check and fails on the
  // operation name instead.
  face->object().addComponent<ClickCounter>();
  log.clear();
  button->onClick = {{ObjectRef(), "ClickCounter", "Explode", nullptr}};
  button->Click();
  EXPECT_TRUE(log.containsSubstring("ClickCounter has no operation 'Explode'"));
}

TEST_F(PointerEventsTest, DriverTapAndPointerOps) {
  PointerProbe* ok = probe("OK", kRight);
  // Installs the UI system, which the fixture creates on first use. SetUp and probe() just build
  // objects, so nothing has asked for it yet.
  ui();
  // The driver is given a function that advances the world by one frame, so the test has no loop
  // of its own.
  Driver driver(*world, [](World& w) { w.runFrame(1.0 / 60); });
  auto ask = [&](const std::string& line) {
    return nlohmann::json::parse(driver.handleLine(line));
  };
  nlohmann::json reply = ask(R"({"op":"tap","path":"Canvas/OK"})");
  ASSERT_EQ(reply["ok"], true) << reply.dump();
  EXPECT_EQ(reply["target"], "Canvas/OK");
  // One tap command gives the whole sequence under pointer id 9. The closing exit shows that the
  // pointer does not stay hovering afterwards.
  EXPECT_THAT(ok->events, ElementsAre("enter 9", "down 9", "up 9", "click 9", "exit 9"));

  reply = ask(R"({"op":"pointer","id":4,"x":1420,"y":540,"down":true})");
  EXPECT_EQ(reply["target"], "Canvas/OK");
  // Nothing lies at (100, 100), so the reply has a null target. The probe still gets the up
  // because it holds the press, and no click follows.
  reply = ask(R"({"op":"pointer","id":4,"x":100,"y":100,"down":false})");
  EXPECT_TRUE(reply["target"].is_null());
  EXPECT_EQ(ok->events.back(), "up 4");

  struct Bad {
    const char* line;
    const char* expected;
  };
  // The second path names an object that exists but has no UiRect, which is reported differently
  // from a missing one. The last two have values of the wrong JSON type.
  const Bad bad[] = {
      {R"({"op":"tap","path":"Canvas/Nope"})", "no active object at 'Canvas/Nope'"},
      {R"({"op":"tap","path":"Canvas"})", "not a UI element"},
      {R"({"op":"pointer","x":"left","y":3})", "\"x\" must be a number"},
      {R"({"op":"pointer","x":1,"y":3,"down":"yes"})", "\"down\" must be true or false"}};
  for (const Bad& b : bad) {
    reply = ask(b.line);
    EXPECT_EQ(reply["ok"], false) << b.line;
    EXPECT_NE(reply["error"].get<std::string>().find(b.expected), std::string::npos)
        << reply.dump();
  }
}

}  // namespace
}  // namespace rs::testing
