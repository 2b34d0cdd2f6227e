/*
 * Drives the game through the driver's text protocol: one JSON request goes in through handleLine,
 * and a JSON reply comes back whose "ok" tells whether it worked. The fixture registers
 * Registry1's statics, writes one scene and gives the driver a callback that runs a single world
 * frame. Tests load that scene first, because the id they address comes from a find reply. They
 * then compare replies with the game's state, read through further requests or straight from the
 * world, the journal and Registry1.
 */
#include "platform/core/driver.h"
#include "platform/core/records.h"
#include "tests/platform/core/core_fixture.h"

namespace rs::test {
namespace {

struct Registry1 {
  // Lives as long as the process, not the test, so a test that reads it sets it first.
  static inline int hits = 0;
  static void Reset() { hits = 0; }
};

class DriverTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    registerStatics<Registry1>("Registry1")
        .staticField<&Registry1::hits>()
        .staticOp("Reset", &Registry1::Reset);
    // The tag is what find looks A up by, and 4 and 5 are the values that the field requests read
    // back.
    put("scenes/One.json",
        R"({"objects": [ {"name": "A", "tag": "Player", "components": [{"type": "Probe", "values": [4, 5]}]} ]})");
    driver_ = std::make_unique<Driver>(w(), [](World& w) { w.runFrame(1.0 / 60.0); });
  }
  Json ask(const std::string& line) { return Json::parse(driver_->handleLine(line)); }
  // The load has to come before the find, as A exists only once the scene is in. The id is taken
  // from the reply, so no test relies on a fixed number.
  uint64_t loadAndFindA() {
    EXPECT_TRUE(ask(R"({"op":"load","scene":"One"})")["ok"].get<bool>());
    return ask(R"({"op":"find","tag":"Player"})")["objects"][0]["id"].get<uint64_t>();
  }
  std::unique_ptr<Driver> driver_;
};

TEST_F(DriverTest, BadRequestsGetAnErrorAndTheGameGoesOn) {
  uint64_t id = loadAndFindA();
  std::string ids = std::to_string(id);
  // Each pair holds a request and a fragment its error must contain. Only the fragment is
  // compared, so the wording around it is free to change.
  const char* expected[][2] = {
      {"not json", "not JSON"},
      {"[1]", "JSON object"},
      {R"({"frames": 1})", "missing \"op\""},
      {R"({"op":"fly"})", "unknown op"},
      {R"({"op":"load","scene":"Nowhere"})", "scenes/Nowhere.json"},
      {R"({"op":"step","frames":-1})", "whole number"},
      {R"({"op":"get","id":999999,"component":"Probe","field":"counter"})", "no object"},
      {R"({"op":"find"})", "needs"},
  };
  for (auto& [line, what] : expected) {
    SCOPED_TRACE(line);
    Json r = ask(line);
    EXPECT_FALSE(r["ok"].get<bool>());
    EXPECT_NE(r["error"].get<std::string>().find(what), std::string::npos) << r.dump();
  }
  // These name a live object, so the refusal has to come from a later stage: the component, the
  // field, the index, the value's type or the method. Quiet is a component A was not given, and
  // values[9] lies past the two elements from the scene.
  std::string bad[] = {
      R"({"op":"get","id":)" + ids + R"(,"component":"Nope","field":"x"})",
      R"({"op":"get","id":)" + ids + R"(,"component":"Quiet","field":"x"})",
      R"({"op":"get","id":)" + ids + R"(,"component":"Probe","field":"nope"})",
      R"({"op":"get","id":)" + ids + R"(,"component":"Probe","field":"values[9]"})",
      R"({"op":"set","id":)" + ids + R"(,"component":"Probe","field":"counter","value":"x"})",
      R"({"op":"call","id":)" + ids + R"(,"component":"Probe","method":"Fly"})",
  };
  for (auto& line : bad) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(ask(line)["ok"].get<bool>());
  }
  // After fourteen refused requests the driver must still be able to run frames.
  EXPECT_TRUE(ask(R"({"op":"step","frames":2})")["ok"].get<bool>());
}

TEST_F(DriverTest, GetSetCallSendAndStatics) {
  std::string ids = std::to_string(loadAndFindA());
  // Puts the shared id and component in front, so rest holds just the remaining members, without
  // braces.
  auto req = [&](const std::string& rest) {
    return ask(R"({"id":)" + ids + R"(,"component":"Probe",)" + rest + "}");
  };
  EXPECT_EQ(req(R"("op":"get","field":"values[1]")")["value"], 5);
  // Writes a single element through an indexed path. Reading the whole array next shows that its
  // neighbour is untouched: [4, 5] becomes [9, 5].
  EXPECT_TRUE(req(R"("op":"set","field":"values[0]","value":9)")["ok"].get<bool>());
  EXPECT_EQ(req(R"("op":"get","field":"values")")["value"], Json({9, 5}));
  EXPECT_EQ(req(R"("op":"call","method":"Twice","args":[21])")["value"], 42);
  // The send names no component. Probe's counter reading 1 afterwards shows that the message
  // reached it.
  EXPECT_TRUE(ask(R"({"op":"send","id":)" + ids + R"(,"message":"Bump"})")["ok"].get<bool>());
  EXPECT_EQ(req(R"("op":"get","field":"counter")")["value"], 1);
  EXPECT_EQ(ask(R"({"op":"get","id":)" + ids +
                R"(,"component":"Transform","field":"position"})")["value"],
            Json({0.0, 0.0, 0.0}));
  // Statics are addressed by their registered name, without an id. The value is set in C++ and
  // read by request, then cleared by request and read in C++, so both directions are checked
  // against the real variable.
  Registry1::hits = 3;
  EXPECT_EQ(ask(R"({"op":"get","component":"Registry1","field":"hits"})")["value"], 3);
  ask(R"({"op":"call","component":"Registry1","method":"Reset"})");
  EXPECT_EQ(Registry1::hits, 0);

  Json step = ask(R"({"op":"step","frames":3})");
  // The load adds no frames of its own: three steps bring the number to exactly 3.
  EXPECT_EQ(step["frame"], 3);
  Json t = ask(R"({"op":"time"})");
  EXPECT_DOUBLE_EQ(t["physicsStep"].get<double>(), 0.02);
  // Taken before the write so that "since" leaves out what the load and the earlier requests
  // recorded. The prefs entry is then the first one returned.
  uint64_t mark = Records::count();
  w().prefs().SetInt("RateUS", 1);
  Json recs = ask(R"({"op":"records","since":)" + std::to_string(mark) + "}");
  ASSERT_GE(recs["records"].size(), 1u);
  EXPECT_EQ(recs["records"][0]["kind"], "prefs");
  EXPECT_EQ(ask(R"({"op":"prefs"})")["prefs"]["RateUS"], 1);
  EXPECT_TRUE(ask(R"({"op":"quit"})")["ok"].get<bool>());
  // Quit gets a normal reply and raises a flag, which is left to the driver's owner to read.
  EXPECT_TRUE(driver_->quitRequested());
}

TEST_F(DriverTest, AComponentsEnabledFlagReadsAndWritesAsAField) {
  std::string ids = std::to_string(loadAndFindA());
  auto req = [&](const std::string& rest) {
    return ask(R"({"id":)" + ids + R"(,"component":"Probe",)" + rest + "}");
  };
  EXPECT_EQ(req(R"("op":"get","field":"enabled")")["value"], true);
  // Drops the entries made while loading, so that what follows comes from the requests alone.
  journal().clear();
  EXPECT_TRUE(req(R"("op":"set","field":"enabled","value":false)")["ok"].get<bool>());
  EXPECT_EQ(req(R"("op":"get","field":"enabled")")["value"], false);
  EXPECT_EQ(journal(), std::vector<std::string>{"probe.disable"}) << "set runs the hooks";
  ask(R"({"op":"step","frames":1})");
  EXPECT_EQ(journal(), std::vector<std::string>{"probe.disable"}) << "no frame hooks while off";

  Json wrong = req(R"("op":"set","field":"enabled","value":"yes")");
  EXPECT_FALSE(wrong["ok"].get<bool>());
  EXPECT_NE(wrong["error"].get<std::string>().find("enabled"), std::string::npos) << wrong.dump();
  EXPECT_EQ(req(R"("op":"get","field":"enabled")")["value"], false)
      << "a bad value changes nothing";

  EXPECT_TRUE(req(R"("op":"set","field":"enabled","value":true)")["ok"].get<bool>());
  // Only the last entry is compared, because the earlier disable is still in the journal.
  EXPECT_EQ(journal().back(), "probe.enable");
}

TEST_F(DriverTest, WithoutAnIdAComponentsOwnMembersReachTheSceneOnlyOne) {
  loadAndFindA();
  auto probe = [&](const std::string& rest) {
    return ask(R"({"component":"Probe",)" + rest + "}");
  };
  EXPECT_TRUE(probe(R"("op":"set","field":"counter","value":6)")["ok"].get<bool>());
  EXPECT_EQ(probe(R"("op":"get","field":"counter")")["value"], 6);
  EXPECT_EQ(probe(R"("op":"call","method":"Twice","args":[4])")["value"], 8);
  // This turns off the only Probe, yet the get below still finds it: disabled components count
  // when an id is left out.
  EXPECT_TRUE(probe(R"("op":"set","field":"enabled","value":false)")["ok"].get<bool>());
  EXPECT_EQ(probe(R"("op":"get","field":"enabled")")["value"], false);

  struct Refused {
    std::string line;
    const char* says;
  };
  // A second Probe makes requests without an id ambiguous. The first is still disabled, and the
  // error counts it all the same.
  w().createObject("B")->addComponent<Probe>();
  // Unknown members are reported as unknown even while the object is ambiguous, so "nope" and
  // "Fly" get the name error and not the count.
  const Refused refused[] = {
      {R"("op":"get","field":"counter")", "2 objects have one: give the \"id\""},
      {R"("op":"call","method":"Twice")", "2 objects have one"},
      {R"("op":"get","field":"nope")", "Probe has no field \"nope\""},
      {R"("op":"call","method":"Fly")", "Probe has no operation \"Fly\""},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.line);
    Json reply = probe(r.line);
    EXPECT_FALSE(reply["ok"].get<bool>());
    EXPECT_NE(reply["error"].get<std::string>().find(r.says), std::string::npos) << reply.dump();
  }
}

}  // namespace
}  // namespace rs::test
