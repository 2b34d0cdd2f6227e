/*
 * Checks the order in which the world calls component hooks, and what handles, lookups and
 * transforms report around those calls. Most tests build objects in the fixture's world, run
 * frames of 1/60 s and compare the journal, where Probe writes its label and the hook's name. The
 * journal grows until it is cleared, so tests clear it after their setup to keep only the entries
 * of the step under test. Destroyed objects are gone only once a frame has ended, which is why
 * those checks follow a call to frames.
 */
#include "tests/platform/core/core_fixture.h"

namespace rs::test {
namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public CoreTest {};

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesTheFirstFrame) {
  Object* o = w().createObject("A");
  o->addComponent<Probe>()->label = "a";
  EXPECT_EQ(journal(), (Journal{"probe.create", "probe.enable"}));  // label set after create
  journal().clear();
  frames(1);
  // 1/60 s holds no whole 0.02 s physics step yet.
  EXPECT_EQ(journal(), (Journal{"a.start", "a.frame", "a.end"}));
  journal().clear();
  frames(1);
  // Two frames add up to 0.0333 s, which holds one 0.02 s step and leaves 0.0133 s over. The step
  // runs before the frame hook.
  EXPECT_EQ(journal(), (Journal{"a.step", "a.frame", "a.end"}));
}

// Creates an object from inside its own frame hook. The flag limits it to one, as further objects
// would add their own create and enable entries to the journal.
struct Spawner : Component {
  bool made = false;
  void onFrame() override {
    if (made) return;
    made = true;
    object().world().createObject("Late")->addComponent<Probe>()->label = "late";
  }
};

TEST_F(Lifecycle, ComponentsMadeMidFrameStartAtTheNextFrame) {
  w().createObject("S")->addComponent<Spawner>();
  frames(1);
  // Made during onFrame: no frame or end hook in the frame that made it.
  EXPECT_EQ(journal(), (Journal{"probe.create", "probe.enable"}));
  journal().clear();
  frames(1);
  // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
  // written.
  ASSERT_FALSE(journal().empty());
  EXPECT_EQ(journal().front(), "late.start");
}

TEST_F(Lifecycle, DisabledComponentsStartWhenFirstEnabled) {
  Object* o = w().createObject("A");
  auto* p = o->addComponent<Probe>();
  p->setEnabled(false);
  // Frames that pass while the component is off do not use up its start hook, which still comes
  // before its first step and frame below.
  frames(2);
  journal().clear();
  p->setEnabled(true);
  // The two earlier frames left 0.0133 s after one step. This one raises that to 0.03 s, so
  // exactly one physics step falls into it.
  frames(1);
  EXPECT_EQ(journal(),
            (Journal{"probe.enable", "probe.start", "probe.step", "probe.frame", "probe.end"}));
}

TEST_F(Lifecycle, DeactivationRunsDisableDownTheHierarchyAndActivationEnable) {
  Object* parent = w().createObject("P");
  Object* child = w().createObject("C", parent);
  parent->addComponent<Probe>()->label = "p";
  child->addComponent<Probe>()->label = "c";
  frames(1);
  journal().clear();
  // Only the parent is switched. The child keeps its own flag but is no longer active in the
  // hierarchy, and its component is disabled after the parent's.
  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(journal(), (Journal{"p.disable", "c.disable"}));
  journal().clear();
  frames(1);
  EXPECT_TRUE(journal().empty());  // inactive objects get no calls
  parent->setActive(true);
  EXPECT_EQ(journal(), (Journal{"p.enable", "c.enable"}));
}

TEST_F(Lifecycle, ObjectsMadeInactiveAreCreatedWhenFirstActivated) {
  Object* parent = w().createObject("P");
  // Under an inactive parent even the create hook is held back, so addComponent below returns with
  // the journal still empty. The first activation then runs create, followed by enable.
  parent->setActive(false);
  Object* child = w().createObject("C", parent);
  child->addComponent<Probe>();
  EXPECT_TRUE(journal().empty());
  parent->setActive(true);
  EXPECT_EQ(journal(), (Journal{"probe.create", "probe.enable"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameThenHandlesReadEmpty) {
  Object* o = w().createObject("A");
  Object* child = w().createObject("B", o);
  auto* p = o->addComponent<Probe>();
  ObjectRef ref = o, childRef = child;
  Ref<Probe> pref = p;
  frames(1);
  journal().clear();
  // One call on the parent takes its child and its components along, so all three handles are
  // expected to empty together.
  w().destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  frames(1);
  // There is no frame or end entry: a component waiting for destruction gets no more frame hooks,
  // although its object can still be reached through a handle.
  EXPECT_EQ(journal(), (Journal{"probe.disable", "probe.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(pref);
  EXPECT_EQ(pref.get(), nullptr);
  // A new object may take the freed slot; the old handle must not see it.
  w().createObject("New");
  EXPECT_FALSE(ref);
  EXPECT_EQ(w().findObject("A"), nullptr);
}

// Handles kept in process-wide lists outlive scenes and worlds; they must read as empty, never
// as whatever object took their slot later.
TEST_F(Lifecycle, HandlesFromAnEarlierSceneOrWorldReadEmpty) {
  put("scenes/One.json", R"({"objects": [ {"name": "A", "components": [{"type": "Probe"}]} ]})");
  put("scenes/Two.json", R"({"objects": [ {"name": "B", "components": [{"type": "Probe"}]} ]})");
  std::string error;
  // Goes through Two so that the A of an earlier call is gone before One is loaded again.
  auto loadA = [&] {
    EXPECT_TRUE(w().loadSceneNow("Two", &error)) << error;
    EXPECT_TRUE(w().loadSceneNow("One", &error)) << error;
    return w().findObject("A");
  };
  Object* first = loadA();
  ASSERT_NE(first, nullptr);
  ObjectRef kept = first;
  Ref<Probe> keptProbe = first->getComponent<Probe>();

  Object* second = loadA();
  ASSERT_NE(second, nullptr);
  // The test depends on this. Only when the slot number is the same does an empty handle prove
  // that handles compare more than the number.
  EXPECT_EQ(ObjectRef(second).index, kept.index) << "the reload reuses the slot";
  EXPECT_FALSE(kept);
  EXPECT_FALSE(keptProbe);

  // A fresh world fills its slots in the same order as the first one did.
  makeWorld();
  Object* third = loadA();
  ASSERT_NE(third, nullptr);
  // The same precondition across worlds: object and component slots both match, so the old handles
  // can read empty only by something beyond their index.
  EXPECT_EQ(ObjectRef(third).index, kept.index);
  EXPECT_EQ(ComponentRef(third->getComponent<Probe>()).index, keptProbe.raw.index);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(keptProbe);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  Object* o = w().createObject("A");
  auto* p = o->addComponent<Probe>();
  o->addComponent<Quiet>();
  frames(1);
  // Given a component, destroy removes just that one; the object and its Quiet stay.
  w().destroy(p);
  frames(1);
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  EXPECT_NE(o->getComponent<Quiet>(), nullptr);
  EXPECT_TRUE(ObjectRef(o));
}

TEST_F(Lifecycle, DelayedDestructionFollowsGameTime) {
  Object* o = w().createObject("A");
  ObjectRef ref = o;
  w().destroy(o, 0.5);
  // 29 frames make 0.483 s, short of the 0.5 s delay, and two more make 0.517 s. Frame 30 lands on
  // the limit itself, where rounding could decide, so it is not checked.
  frames(29);
  EXPECT_TRUE(ref);
  frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, TimeScaleZeroStopsStepsButNotFrames) {
  w().createObject("A")->addComponent<Probe>();
  // Gets the start hook out of the way, so that the journal below holds only what repeats in each
  // frame.
  frames(1);
  w().setTimeScale(0);
  journal().clear();
  frames(3);
  // Scaled time adds nothing to the 0.0167 s left by the first frame, so the total never reaches a
  // 0.02 s step.
  EXPECT_EQ(journal(), (Journal{"probe.frame", "probe.end", "probe.frame", "probe.end",
                                "probe.frame", "probe.end"}));
  EXPECT_EQ(w().deltaTime(), 0.0f);
}

TEST_F(Lifecycle, PhysicsStepsFollowTheScaledAccumulator) {
  frames(60);  // one second at 1/60
  EXPECT_EQ(w().clock().physicsStepCount, 50u);
  w().setTimeScale(0.5);
  frames(60);
  // At half speed these 60 frames add 0.5 s of game time, which is 25 steps on top of the first
  // 50.
  EXPECT_EQ(w().clock().physicsStepCount, 75u);
}

TEST_F(Lifecycle, TransformHierarchyComposesAndReparentingKeepsTheWorldPose) {
  Object* a = w().createObject("A");
  Object* b = w().createObject("B", a);
  // A quarter turn about y carries +z onto +x. B's local (0, 0, 2) becomes (2, 0, 0), and A's
  // offset of 1 brings it to (3, 0, 0); its forward turns to +x in the same way.
  a->transform().setLocalPose({1, 0, 0}, Quat::angleAxis(90, {0, 1, 0}));
  b->transform().setLocalPosition({0, 0, 2});
  Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  Vec3 f = b->transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  // Without a second argument setParent keeps the world pose, so the local position is rewritten
  // from (0, 0, 2) to the world value.
  b->transform().setParent(nullptr);
  EXPECT_NEAR(b->transform().localPosition().x, 3, 1e-5);
  EXPECT_EQ(a->transform().find("B"), nullptr);
  b->transform().setParent(a);
  EXPECT_EQ(a->transform().find("B"), b);
  EXPECT_EQ(b->transform().find(".."), a);
  // No cycles.
  a->transform().setParent(b);
  // B is A's child at this point, so the request would close a loop. It is ignored and A stays a
  // root.
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(Lifecycle, ChangeStampsRiseWithEveryChangeUpTheParentChainAndNotWithRewrites) {
  Object* parent = w().createObject("Parent");
  Object* child = w().createObject("Child", parent);
  Transform& c = child->transform();
  c.setLocalPosition({0, 0, 0.0f});
  uint64_t seen = c.worldChangeStamp();
  // Compares with the last stamp seen and then moves the mark, so each call answers only for what
  // happened since the one before.
  auto changed = [&] {
    const bool rose = c.worldChangeStamp() > seen;
    seen = c.worldChangeStamp();
    return rose;
  };
  c.setLocalPosition({0, 0, 0.0f});
  c.setLocalRotation(c.localRotation());
  EXPECT_FALSE(changed()) << "writing what it already holds";
  // The two zeros compare equal as floats, so an ordinary == would take this for a rewrite and
  // leave the stamp alone.
  c.setLocalPosition({0, 0, -0.0f});
  EXPECT_TRUE(changed()) << "-0 is other bits than 0";
  parent->transform().setLocalScale({2, 2, 2});
  EXPECT_TRUE(changed()) << "a parent's change moves the child";
  Object* other = w().createObject("Other");
  c.setParent(other, false);
  EXPECT_TRUE(changed()) << "a new parent, the local values kept";
  // The reparenting was the last change made, so the child's stamp must also be the newest one
  // handed out.
  EXPECT_EQ(Transform::latestChangeStamp(), c.worldChangeStamp());
}

// Subclasses of a looked-up type are found whether they were registered with it as their base,
// registered on their own, or not registered at all; asking again gives the same answer.
struct QuietHeir : Quiet {};
struct QuietLoner : Quiet {};
struct QuietStray : Quiet {};

TEST_F(Lifecycle, LookupsByTypeFindEverySubclassAndNothingElse) {
  registerComponent<QuietHeir, Quiet>("QuietHeir");
  registerComponent<QuietLoner>("QuietLoner");
  Object* o = w().createObject("O");
  Quiet* plain = o->addComponent<Quiet>();
  Quiet* heir = o->addComponent<QuietHeir>();
  Quiet* loner = o->addComponent<QuietLoner>();
  Quiet* stray = o->addComponent<QuietStray>();
  // Built from its registry entry and not from a C++ type, so the result is a plain Component
  // pointer and needs the cast below.
  Component* made = o->addComponent(*Registry::find("QuietHeir"));
  Probe* probe = o->addComponent<Probe>();
  // Nothing changes between the rounds, so a remembered answer has to equal the one worked out
  // first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(w().findComponents<Quiet>(),
              (std::vector<Quiet*>{plain, heir, loner, stray, static_cast<Quiet*>(made)}));
    EXPECT_EQ(w().findComponents<QuietHeir>().size(), 2u);
    EXPECT_EQ(w().findComponents<Probe>(), (std::vector<Probe*>{probe}));
    EXPECT_EQ(w().findComponent<QuietStray>(), stray);
  }
}

// The finders remember each type's matches; what was added or destroyed since must show.
TEST_F(Lifecycle, LookupsByTypeFollowComponentsAddedAndDestroyed) {
  Object* o = w().createObject("O");
  Quiet* first = o->addComponent<Quiet>();
  EXPECT_EQ(w().findComponents<Quiet>(), (std::vector<Quiet*>{first}));
  // Quiet has already been looked up once, so this component shows only if the remembered matches
  // take in later additions.
  Quiet* second = w().createObject("P")->addComponent<Quiet>();
  EXPECT_EQ(w().findComponents<Quiet>(), (std::vector<Quiet*>{first, second}));
  // Lookups drop a component as soon as destroy is called, whereas a handle to a destroyed object
  // stays set until the frame ends.
  w().destroy(first);
  EXPECT_EQ(w().findComponents<Quiet>(), (std::vector<Quiet*>{second}));  // going at once
  frames(1);
  EXPECT_EQ(w().findComponent<Quiet>(), second);
  w().destroy(&second->object());
  frames(1);
  EXPECT_EQ(w().findComponent<Quiet>(), nullptr);
  // Passing true lists inactive components too, so an empty result means that none are left and
  // not that they are hidden.
  EXPECT_TRUE(w().findComponents<Quiet>(true).empty());
}

TEST_F(Lifecycle, LookupsSeeActiveObjectsInCreationOrder) {
  Object* a = w().createObject("A");
  Object* b = w().createObject("B");
  Object* c = w().createObject("C", b);
  a->setTag("Enemy");
  c->setTag("Enemy");
  b->addComponent<Quiet>();
  c->addComponent<Quiet>();
  EXPECT_EQ(w().findAllWithTag("Enemy"), (std::vector<Object*>{a, c}));
  EXPECT_EQ(w().findObject("B/C"), c);
  EXPECT_EQ(w().findComponents<Quiet>().size(), 2u);
  // Switching off B hides C as well, since lookups go by the state of the whole hierarchy. Passing
  // true still lists both components.
  b->setActive(false);
  EXPECT_EQ(w().findAllWithTag("Enemy"), (std::vector<Object*>{a}));
  EXPECT_EQ(w().findComponents<Quiet>().size(), 0u);
  EXPECT_EQ(w().findComponents<Quiet>(true).size(), 2u);
  LogCapture log;
  // An unknown tag is refused: the old one stays in place and the log names the rejected one.
  a->setTag("Nobody");
  EXPECT_EQ(a->tag(), "Enemy");
  EXPECT_TRUE(log.containsSubstring("Nobody"));
}

}  // namespace
}  // namespace rs::test
