// Every field the game registers, on every component of the shipped scenes, reads through the
// automation driver and takes the value it read back: outside tools can set whatever they see.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/driver.h"
#include "platform/core/launch_options.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "tests/support/ring_fixture.h"

namespace rs::test {
namespace {

class DriverFieldsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    launchOptions() = {{"autoplay", true}, {"headless", true}};  // the bot's pieces are there too
    installSceneSystems();
    driver = std::make_unique<Driver>(world, [](World& w) { w.runFrame(kDisplayFrame); });
  }
  void TearDown() override {
    launchOptions() = Json::object();
    CombatTest::TearDown();
  }
  Json ask(const Json& request) { return Json::parse(driver->handleLine(request.dump())); }

  // The first object that has a component of type `t`, or nullptr.
  Object* holderOf(const TypeInfo& t) const {
    for (Object* o : world.objects())
      if (o->getComponent(t)) return o;
    return nullptr;
  }

  std::unique_ptr<Driver> driver;
};

TEST_F(DriverFieldsTest, EveryRegisteredFieldInTheShippedScenesWritesBackWhatItReads) {
  for (const char* scene : {"Training", "Gauntlet", "TeamGame"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(ask({{"op", "load"}, {"scene", scene}})["ok"]);
    ask({{"op", "step"}, {"frames", 30}});
    int written = 0;
    for (const TypeInfo* t : Registry::all()) {
      Object* holder = t->isComponent ? holderOf(*t) : nullptr;
      if (!holder) continue;
      std::set<std::string> done;  // a base's field once, under the most derived type
      for (const TypeInfo* level = t; level; level = level->base)
        for (const FieldInfo& f : level->fields) {
          if (!done.insert(f.name).second) continue;
          Json request = {
              {"op", "get"}, {"id", holder->id()}, {"component", t->name}, {"field", f.name}};
          const Json read = ask(request);
          ASSERT_TRUE(read["ok"]) << read.dump();
          request["op"] = "set";
          request["value"] = read["value"];
          const Json wrote = ask(request);
          EXPECT_TRUE(wrote["ok"]) << t->name << "." << f.name << " = "
                                   << read["value"].dump().substr(0, 200) << ": " << wrote.dump();
          ++written;
        }
    }
    EXPECT_GT(written, 100);
  }
}

}  // namespace
}  // namespace rs::test
