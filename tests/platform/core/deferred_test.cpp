/*
 * Checks work that happens later than the call that asks for it: messages by operation name, timed
 * calls, routines and events. Most tests start something on a component, run a counted number of
 * 1/60 s frames and read a counter or log, so the frame counts decide what is due. A shared theme
 * is lifetime: calls and routines end with their owner, and routines also end when it is
 * deactivated. The event test needs no world.
 */
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "tests/platform/core/core_fixture.h"

namespace rs::test {
namespace {

class Deferred : public CoreTest {
 protected:
  // Creates the component on first use and returns the same one after that, so a test can call it
  // repeatedly.
  Probe* probe() {
    if (!probe_) probe_ = w().createObject("A")->addComponent<Probe>();
    return probe_;
  }
  Probe* probe_ = nullptr;
};

TEST_F(Deferred, MessagesReachEveryComponentThatHandlesThem) {
  Object* o = w().createObject("A");
  auto* p = o->addComponent<Probe>();
  auto* q = o->addComponent<Quiet>();
  o->send("Bump");
  o->send("Hit");
  o->send("Add", 5);
  o->send("NobodyHandlesThis");  // dropped silently
  // Bump adds 1 and Add adds 5. Hit is unknown to Probe and passes it by without an error.
  EXPECT_EQ(p->counter, 6);
  EXPECT_EQ(q->hits, 1);
}

TEST_F(Deferred, TimedCallsFireOnGameTimeAndCanBeCancelled) {
  Probe* p = probe();
  p->callLater("Bump", 0.1);
  p->callLater("Bump", 0.5);
  EXPECT_TRUE(p->isCallPending("Bump"));
  frames(5);  // 0.083 s
  EXPECT_EQ(p->counter, 0);
  frames(2);  // 0.117 s
  EXPECT_EQ(p->counter, 1);
  p->cancelCalls("Bump");
  EXPECT_FALSE(p->isCallPending("Bump"));
  // 60 frames are 1 s, well past the 0.5 s at which the cancelled second call was due.
  frames(60);
  EXPECT_EQ(p->counter, 1);

  p->callLater("Bump", 0.1);
  w().setTimeScale(0);
  frames(60);
  EXPECT_EQ(p->counter, 1);  // game time stands still
  w().setTimeScale(1);
  frames(7);
  EXPECT_EQ(p->counter, 2);

  p->callLater("Bump", 0.1);
  // Without a name it cancels every pending call of the component.
  p->cancelCalls();
  frames(10);
  EXPECT_EQ(p->counter, 2);
}

TEST_F(Deferred, TimedCallOfAnUnknownOperationIsLogged) {
  LogCapture log;
  probe()->callLater("Nope", 0.1);
  // No frame has run yet, so the name is checked when the call is scheduled and not when it comes
  // due.
  EXPECT_TRUE(log.containsSubstring("Nope"));
  EXPECT_FALSE(probe()->isCallPending("Nope"));
}

TEST_F(Deferred, TimedCallsOfADestroyedComponentAreDropped) {
  Probe* gone = probe();
  auto* kept = w().createObject("B")->addComponent<Probe>();
  gone->callLater("Bump", 0.05);
  kept->callLater("Bump", 0.05);
  w().destroy(&gone->object());
  LogCapture log;
  frames(10);
  EXPECT_EQ(kept->counter, 1);  // the calls came due while the other's owner was gone
  // The text after << is evaluated just on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

struct Waiter : Component {
  std::vector<std::string> log;
  Routine Seconds1() {
    log.push_back("begin");
    co_await Seconds{1.0};
    log.push_back("after 1 s");
  }
  Routine Real1() {
    co_await RealSeconds{1.0};
    log.push_back("after 1 real s");
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await NextFrame{};
      log.push_back("frame");
    }
  }
  Routine Steps() {
    for (int i = 0; i < 2; ++i) {
      co_await NextPhysicsStep{};
      log.push_back("step");
    }
  }
  Routine Inner() {
    log.push_back("inner begin");
    co_await NextFrame{};
    log.push_back("inner end");
  }
  Routine Outer() {
    co_await Inner();
    log.push_back("outer end");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      log.push_back("tick");
    }
  }
  // Counts its frames into a number that outlives the component.
  Routine CountFrames(int* resumed) {
    for (;;) {
      co_await NextFrame{};
      ++*resumed;
    }
  }
};

// Waits for a physics step, then a frame, then a physics step, as a push does.
struct Pusher : Component {
  std::vector<uint64_t> writes;  // frame numbers
  Routine Push() {
    for (int i = 0; i < 4; ++i) {
      co_await NextPhysicsStep{};
      writes.push_back(world().clock().frameCount);
      co_await NextFrame{};
    }
  }
};

class Routines : public CoreTest {
 protected:
  Waiter* make() { return w().createObject("W")->addComponent<Waiter>(); }
  int count(Waiter* r, const std::string& s) {
    return static_cast<int>(std::count(r->log.begin(), r->log.end(), s));
  }
};

TEST_F(Routines, EachWaitKindUnderTimeScaleOneAndZero) {
  struct Case {
    double timeScale;
    int frames;
    std::vector<std::string> expected;
  };
  // At time scale 0 game-time and physics waits stand still; frames and real time go on.
  for (const Case& c :
       {Case{1,
             70,
             {"begin", "frame", "frame", "frame", "step", "step", "after 1 s", "after 1 real s"}},
        Case{0, 70, {"begin", "frame", "frame", "frame", "after 1 real s"}}}) {
    SCOPED_TRACE(c.timeScale);
    // A fresh world for each case, so that routines and time scale from the previous one cannot
    // carry over.
    makeWorld();
    Waiter* r = make();
    w().setTimeScale(c.timeScale);
    r->startRoutine("s", r->Seconds1());
    r->startRoutine("r", r->Real1());
    r->startRoutine("f", r->Frames());
    r->startRoutine("p", r->Steps());
    // 70 frames come to about 1.17 s, enough for both 1 s waits.
    frames(c.frames);
    // Four routines write to one log and their order within a frame is not under test, so both
    // lists are sorted before comparing.
    std::vector<std::string> sorted = r->log, expected = c.expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
  }
}

TEST_F(Routines, SecondsWaitEndsOnTheRightFrame) {
  Waiter* r = make();
  r->startRoutine("s", r->Seconds1());
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
  // 59 frames are 0.983 s and 61 are 1.017 s. The exact 60th frame is left unchecked because
  // rounding could tip it either way.
  frames(59);
  EXPECT_EQ(count(r, "after 1 s"), 0);
  frames(2);
  EXPECT_EQ(count(r, "after 1 s"), 1);
}

TEST_F(Routines, AFrameWaitBegunAtAPhysicsStepEndsInThatFrame) {
  auto* p = w().createObject("P")->addComponent<Pusher>();
  frames(1);
  p->startRoutine("push", p->Push());
  frames(8);
  // 1/60 s frames hold a physics step in all but every sixth frame; the push writes at each
  // frame that has one, never skipping a frame that could.
  ASSERT_EQ(p->writes.size(), 4u);
  for (size_t i = 1; i < p->writes.size(); ++i) EXPECT_LE(p->writes[i] - p->writes[i - 1], 2u);
  // Four writes leave three gaps, and one skipped frame makes them span 4. If the frame wait ended
  // one frame later, the push would write every second frame and span 6.
  EXPECT_LE(p->writes.back() - p->writes.front(), 4u);
}

TEST_F(Routines, AwaitingARoutineRunsItInside) {
  Waiter* r = make();
  r->startRoutine("o", r->Outer());
  // Inner runs straight to its first wait as part of starting Outer, before a frame has passed.
  EXPECT_EQ(r->log, (std::vector<std::string>{"inner begin"}));
  frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"inner begin", "inner end", "outer end"}));
  EXPECT_FALSE(r->isRoutineRunning("o"));
}

TEST_F(Routines, StopByNameAllAtOnceAndByDeactivation) {
  Waiter* r = make();
  r->startRoutine("a", r->Forever());
  r->startRoutine("b", r->Forever());
  frames(2);
  // Two routines tick once in each of two frames, which makes 4. With "a" stopped, the next two
  // frames add 2.
  EXPECT_EQ(count(r, "tick"), 4);
  r->stopRoutine("a");
  EXPECT_FALSE(r->isRoutineRunning("a"));
  EXPECT_TRUE(r->isRoutineRunning("b"));
  frames(2);
  EXPECT_EQ(count(r, "tick"), 6);
  r->stopAllRoutines();
  frames(2);
  EXPECT_EQ(count(r, "tick"), 6);

  r->startRoutine("c", r->Forever());
  r->object().setActive(false);
  // The object is active again before a frame runs, so a routine that was merely paused would go
  // on ticking.
  r->object().setActive(true);
  frames(2);
  EXPECT_EQ(count(r, "tick"), 6);  // deactivation stopped it for good
}

TEST_F(Routines, InactiveObjectsCannotStartRoutines) {
  Waiter* r = make();
  r->object().setActive(false);
  LogCapture log;
  r->startRoutine("f", r->Frames());
  EXPECT_TRUE(log.containsSubstring("inactive"));
  EXPECT_FALSE(r->isRoutineRunning("f"));
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
  Waiter* r = make();
  int resumed = 0;
  r->startRoutine("f", r->CountFrames(&resumed));
  frames(2);
  ASSERT_EQ(resumed, 2);
  w().destroy(&r->object());
  frames(1);  // the owner goes at the end of this frame
  // Taken after the frame, because the routine may still have resumed in it before its owner was
  // removed.
  const int atDestruction = resumed;
  frames(3);
  EXPECT_EQ(resumed, atDestruction);  // nothing resumes into a freed component
}

struct Listener {
  std::vector<int>* seen;
  int tag;
  // Packs the listener and the value into one number: tag 2 hearing 1 writes 201.
  void On(int v) { seen->push_back(tag * 100 + v); }
};

TEST(EventTest, SubscribeByIdentityAndChangesTakeEffectFromTheNextRaise) {
  Event<int> e;
  std::vector<int> seen;
  Listener a{&seen, 1}, b{&seen, 2};
  e.subscribe(&a, &Listener::On);
  e.subscribe(&a, &Listener::On);  // same identity: once
  e.subscribe(&b, &Listener::On);
  e.raise(1);
  EXPECT_EQ(seen, (std::vector<int>{101, 201}));

  // A handler that removes b and adds a lambda during the raise.
  seen.clear();
  int token = 0;
  // The address of token serves as the owner's identity so that the lambda can be removed later;
  // its value is not used.
  e.subscribe(&token, [&](int v) {
    e.unsubscribe(&b, &Listener::On);
    e.subscribe(&seen, [&](int x) { seen.push_back(x); });
    (void)v;
  });
  e.raise(2);
  EXPECT_EQ(seen, (std::vector<int>{102, 202}));  // b still ran; the new one did not
  seen.clear();
  // Left subscribed, this handler would add another lambda on each raise.
  e.unsubscribeOwner(&token);
  e.raise(3);
  // The lambda added during the last raise now runs and writes the plain value 3, after a's 103,
  // while b is gone.
  EXPECT_EQ(seen, (std::vector<int>{103, 3}));
  e.unsubscribe(&a, &Listener::On);
  seen.clear();
  e.raise(4);
  EXPECT_EQ(seen, (std::vector<int>{4}));
}

}  // namespace
}  // namespace rs::test
