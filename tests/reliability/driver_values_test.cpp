// Driver requests that carry values the game must not take quietly: deep nesting, numbers that
// would wrap or overflow, unknown layers, second names of a scene, endless steps, NUL bytes.
#include <string>

#include "platform/core/driver.h"
#include "tests/platform/core/core_fixture.h"

namespace rs::test {
namespace {

// Gives each test a world with one loaded scene, holding one object with a Probe, and a driver
// that is spoken to in request lines.
class DriverValues : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // These are the only layers the test declares, which is why "Nowhere" and 40 are refused later
    // while "Player" is accepted.
    put("physics.json", R"({"layers": ["Default", "Player"]})");
    put("scenes/One.json",
        R"({"objects": [{"name": "A", "tag": "Player", "components": [{"type": "Probe"}]}]})");
    makeWorld();
    // The callback is how the driver advances the game: one call runs one frame of a sixtieth of a
    // second.
    driver_ = std::make_unique<Driver>(w(), [](World& w) { w.runFrame(1.0 / 60.0); });
    EXPECT_TRUE(ask(R"({"op":"load","scene":"One"})")["ok"].get<bool>());
    // The id is kept as decimal text because the tests paste it straight into request lines.
    id_ =
        std::to_string(ask(R"({"op":"find","tag":"Player"})")["objects"][0]["id"].get<uint64_t>());
  }
  // Parsing throws on a reply that is not JSON, so each request also checks that the driver
  // answers in well-formed JSON, even to a line it refuses.
  Json ask(const std::string& line) { return Json::parse(driver_->handleLine(line)); }
  std::unique_ptr<Driver> driver_;
  std::string id_;
};

TEST_F(DriverValues, RefusedValuesNameWhatIsWrongAndTheGameGoesOn) {
  // The brackets balance, so the depth is the only thing wrong with the value.
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  // A fragment such as "id":5, spliced in after the op of a request.
  const std::string object = R"("id":)" + id_;
  struct Case {
    std::string line;
    const char* error;
  } cases[] = {
      {R"({"op":"set",)" + object + R"(,"component":"Probe","field":"values","value":)" + deep +
           "}",
       "nested more than 128"},
      {R"({"op":"send",)" + object + R"(,"message":"Bump","argument":)" + deep + "}",
       "nested more than 128"},
      {R"({"op":"call",)" + object + R"(,"component":"Probe","method":"Add","args":)" + deep + "}",
       "nested more than 128"},
      {R"({"op":"set",)" + object + R"(,"component":"Probe","field":"counter","value":4294967297})",
       "an integer in"},
      {R"({"op":"call",)" + object + R"(,"component":"Probe","method":"Add","args":[1e10]})",
       "an integer in"},
      {R"({"op":"set",)" + object +
           R"(,"component":"Transform","field":"position","value":[1e39,0,0]})",
       "finite numbers"},
      {R"({"op":"set",)" + object + R"(,"component":"Probe","field":"speed","value":1e39})",
       "a finite number"},
      {R"({"op":"set",)" + object +
           R"(,"component":"Transform","field":"layer","value":"Nowhere"})",
       "unknown layer"},
      {R"({"op":"set",)" + object + R"(,"component":"Transform","field":"layer","value":40})",
       "unknown layer"},
      {R"({"op":"load","scene":"./One"})", "not a plain scene name"},
      {R"({"op":"step","frames":9223372036854775808})", "frames one step may run"},
      {R"({"op":"step","frames":1000001})", "frames one step may run"},
      {R"({"op":"seed","value":-1})", "not below 0"},
      {R"({"op":"get","id":-1,"component":"Probe","field":"counter"})", "must be an object id"},
      {R"({"op":"records","since":-5})", "a record number"},
      {std::string(R"({"op":"load","scene":"One)") + '\0' + R"("})", "NUL byte"},
      {R"({"op":"load","scene":"One\u0000Two"})", "NUL byte"},
  };
  for (const Case& c : cases) {
    // The deep requests are over 200,000 characters long, so the trace shows only their beginning.
    SCOPED_TRACE(c.line.substr(0, 120));
    Json reply = ask(c.line);
    EXPECT_FALSE(reply["ok"].get<bool>());
    // With the empty default, a reply that has no error text fails here and prints the reply
    // instead of throwing.
    EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << reply.dump();
  }
  // The refused requests must leave nothing behind. A wrapped 4294967297 would show here as 1, and
  // an Add that ran despite its bad argument could show as well.
  Json counter = ask(R"({"op":"get",)" + object + R"(,"component":"Probe","field":"counter"})");
  EXPECT_EQ(counter["value"], 0);
  EXPECT_EQ(
      ask(R"({"op":"get",)" + object + R"(,"component":"Transform","field":"layer"})")["value"],
      "Default");
  // A proper value for the same field still works, so the refusals neither blocked the field nor
  // stopped the driver, which then steps and tells the time.
  EXPECT_TRUE(ask(R"({"op":"set",)" + object +
                  R"(,"component":"Transform","field":"layer","value":"Player"})")["ok"]
                  .get<bool>());
  EXPECT_TRUE(ask(R"({"op":"step","frames":2})")["ok"].get<bool>());
  EXPECT_EQ(ask(R"({"op":"time"})")["ok"], true);
}

}  // namespace
}  // namespace rs::test
