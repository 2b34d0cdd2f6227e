/*
 * Checks how JSON files become live objects, and how single values and component types convert and
 * register. The fixture writes two templates, Hero being based on Fighter, and the tests spawn
 * them or load scenes that use them through the world. Failing data is tested as closely as good
 * data: an error must name its place in the file and leave the world as it was. The last tests use
 * the conversion functions and the Registry directly, without a world.
 */
#include "platform/core/enum_names.h"
#include "platform/core/log.h"
#include "platform/core/template_library.h"
#include "tests/platform/core/core_fixture.h"

// No member has the value 0, so a value-initialized TestSide matches none of the names; the
// conversion test depends on that.
RS_ENUM(TestSide, int, Right = -1, Left = 1);

namespace rs::test {
namespace {

class Data : public CoreTest {
 protected:
  void SetUp() override {
    // Must run first, since it creates the folder that put() writes into.
    CoreTest::SetUp();
    // References are paths from the object that holds them: "Model" is a child of the root, while
    // "../Model/Hand" goes up from Model to the root and down again.
    put("templates/Fighter.json", R"({
      "tag": "Player",
      "components": [ { "type": "Probe", "label": "body", "counter": 1, "partner": "Model" } ],
      "children": [
        { "name": "Model", "position": [0, 1, 0],
          "components": [ { "type": "Probe", "label": "model", "target": "../Model/Hand" } ],
          "children": [ { "name": "Hand" } ] }
      ]
    })");
    // Entries are matched with the base's, components by type and children by name. The Probe and
    // Model entries therefore change what Fighter has, while Quiet and Cape are added.
    put("templates/Hero.json", R"({
      "base": "Fighter",
      "components": [ { "type": "Probe", "counter": 7, "values": [1, 2] }, { "type": "Quiet" } ],
      "children": [ { "name": "Model", "scale": [2, 2, 2] }, { "name": "Cape" } ]
    })");
  }
};

TEST_F(Data, TemplatesMergeOverridesIntoTheirBase) {
  Object* o = w().spawn("Hero", {1, 0, 2}, Quat::fromEuler({0, 90, 0}));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), std::string("Hero") + World::kCopySuffix);
  EXPECT_EQ(o->tag(), "Player");
  auto* body = o->getComponent<Probe>();
  EXPECT_EQ(body->label, "body");  // from the base
  EXPECT_EQ(body->counter, 7);     // overridden
  EXPECT_EQ(body->values, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(body->speed, 1.5f);  // the default
  EXPECT_NE(o->getComponent<Quiet>(), nullptr);
  Object* model = o->transform().find("Model");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().localScale(), (Vec3{2, 2, 2}));
  // The override gave just a scale, so the position still comes from the base.
  EXPECT_EQ(model->transform().localPosition(), (Vec3{0, 1, 0}));
  EXPECT_NE(o->transform().find("Cape"), nullptr);
  // References were resolved within the copy.
  EXPECT_EQ(body->partner.get(), model->getComponent<Probe>());
  EXPECT_EQ(model->getComponent<Probe>()->target.get(), o->transform().find("Model/Hand"));
  EXPECT_NEAR(o->transform().position().x, 1, 1e-6);
  // Hooks ran once the whole copy existed.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "model.create"), 1);
}

TEST_F(Data, EveryKindOfDataErrorNamesTheFileThePathAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* expected;  // a part of the error
  };
  // Places are written as paths with indexes from 0: /components/0/values/1 is the second value of
  // the first component.
  const Case cases[] = {
      {R"({"components": [ {"type": "Probe",, } ]})", "templates/Bad.json: syntax error at line 1"},
      {R"({"components": [ {"type": "Nope"} ]})",
       "templates/Bad.json: /components/0/type: unknown component type \"Nope\""},
      {R"({"components": [ {"type": "Probe", "colour": 3} ]})",
       "templates/Bad.json: /components/0/colour: unknown field \"colour\" of component Probe"},
      {R"({"components": [ {"type": "Probe", "counter": "three"} ]})",
       "templates/Bad.json: /components/0/counter: expected an integer, got a string"},
      {R"({"components": [ {"type": "Probe", "values": [1, "x"]} ]})",
       "templates/Bad.json: /components/0/values/1: expected an integer"},
      {R"({"components": [ {"type": "Probe", "target": "../Missing"} ]})",
       "templates/Bad.json: /components/0/target: dangling reference"},
      {R"({"position": [1, 2]})", "templates/Bad.json: /position: expected [x, y, z]"},
      {R"({"tag": "Ghost"})", "templates/Bad.json: /tag: unknown tag \"Ghost\""},
      {R"({"layer": "Nowhere"})", "templates/Bad.json: /layer: unknown layer"},
      {R"({"colour": 1})", "templates/Bad.json: /colour: unknown key"},
      {R"({"base": "Missing"})", "templates/Bad.json: /base: cannot use template \"Missing\""},
      {R"({"base": "Bad"})", "is its own base"},
      {R"({"children": [ {"name": "X", "components": 1} ]})",
       "templates/Bad.json: /children/0/components"},
      {R"({"children": [ {"components": []} ]})",
       "templates/Bad.json: /children/0: expected a \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put("templates/Bad.json", c.text);
    // Each case rewrites the same file, so without this a cached result from an earlier case could
    // be used in place of the new text.
    w().templates().clearCache();
    LogCapture log;
    size_t before = w().objects().size();
    EXPECT_EQ(w().spawn("Bad", {}, {}), nullptr);
    // One mistake gives one log line. The ASSERT also guards the index into lines() below.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(c.expected), std::string::npos) << log.lines()[0].text;
    // Destroyed objects go at the end of a frame, so one has to pass before the count can show
    // leftovers.
    frames(1);
    EXPECT_EQ(w().objects().size(), before);  // nothing half-made is left behind
  }
  // The Probes in these cases set no label, so a create hook would have been noted under the
  // default "probe".
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "probe.create"), 0);
}

TEST_F(Data, ScenesLoadAtTheEndOfTheFrameAndKeptObjectsSurvive) {
  put("scenes/One.json",
      R"({"objects": [ {"name": "First", "components": [{"type": "Probe"}]} ]})");
  put("scenes/Two.json", R"({"objects": [ {"base": "Hero"}, {"name": "Second"} ]})");
  ASSERT_TRUE(w().loadSceneNow("One"));
  EXPECT_EQ(w().sceneName(), "One");
  // Indexes follow the "scenes" list in the fixture's project.json: One is 0 and Two is 1.
  EXPECT_EQ(w().sceneIndex(), 0);
  Object* first = w().findObject("First");
  ASSERT_NE(first, nullptr);
  Object* kept = w().createObject("Kept");
  w().keepAcrossLoads(kept);
  // An ObjectRef turns false once its object is gone, whereas the plain pointer first would dangle
  // after the load.
  ObjectRef firstRef = first;

  ASSERT_TRUE(w().loadScene(1));
  EXPECT_EQ(w().sceneName(), "One");  // not before the frame ends
  frames(1);
  EXPECT_EQ(w().sceneName(), "Two");
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(w().findObject("Kept"), kept);
  EXPECT_NE(w().findObject("Hero"), nullptr);  // a scene entry with a base takes its name
  EXPECT_NE(w().findObject("Second"), nullptr);

  LogCapture log;
  EXPECT_FALSE(w().loadScene("Nowhere"));
  // The project lists two scenes, so 7 is out of range. It is refused and logged at once, like the
  // unknown name.
  EXPECT_FALSE(w().loadScene(7));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(Data, ASceneThatCannotLoadLeavesTheCurrentOneRunning) {
  put("scenes/One.json", R"({"objects": [ {"name": "First"} ]})");
  // The first object is valid and the fault sits in the second, so the test shows that "Ok" does
  // not stay behind from a half-built scene.
  put("scenes/Two.json",
      R"({"objects": [ {"name": "Ok"}, {"name": "B", "components": [{"type": "Probe", "speed": "fast"}]} ]})");
  ASSERT_TRUE(w().loadSceneNow("One"));
  std::string error;
  EXPECT_FALSE(w().loadSceneNow("Two", &error));
  EXPECT_NE(error.find("scenes/Two.json: /objects/1/components/0/speed: expected a number"),
            std::string::npos)
      << error;
  EXPECT_EQ(w().sceneName(), "One");
  EXPECT_NE(w().findObject("First"), nullptr);
  EXPECT_EQ(w().findObject("Ok"), nullptr);
}

TEST_F(Data, AsyncLoadsActivateOverTheNextFrames) {
  put("scenes/One.json", R"({"objects": []})");
  put("scenes/Two.json", R"({"objects": [ {"name": "There"} ]})");
  ASSERT_TRUE(w().loadSceneNow("One"));
  auto load = w().loadSceneAsync("Two");
  // The first frame makes progress without finishing, and the second one activates the scene.
  frames(1);
  EXPECT_FALSE(load->isDone);
  EXPECT_GT(load->progress, 0);
  frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(w().sceneName(), "Two");
}

TEST(ConvertTest, EnumsReadAsNamesAndAcceptNamesOrNumbers) {
  EXPECT_EQ(toJson(TestSide::Right), Json("Right"));
  EXPECT_EQ(fromJson<TestSide>(Json("Left")), TestSide::Left);
  EXPECT_EQ(fromJson<TestSide>(Json(-1)), TestSide::Right);
  EXPECT_THROW(fromJson<TestSide>(Json("Up")), ConvertError);
  // Numbers are checked against the members too, and 2 is none of them.
  EXPECT_THROW(fromJson<TestSide>(Json(2)), ConvertError);
  // A field not yet set holds 0, which is no member: it reads as its number and writes back.
  EXPECT_EQ(toJson(TestSide{}), Json(0));
  EXPECT_EQ(fromJson<TestSide>(toJson(TestSide{})), TestSide{});
  EXPECT_EQ(Convert<Color>::toJson({1, 0, 0, 1}), Json({1.0, 0.0, 0.0, 1.0}));
  Color c;
  Convert<Color>::fromJson("#ff8000", c);
  // 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
  Quat q;
  Convert<Quat>::fromJson(Json{0, 90, 0}, q);
  // The three numbers are Euler angles in degrees; a quarter turn about y carries +z onto +x.
  EXPECT_NEAR((q * Vec3{0, 0, 1}).x, 1, 1e-5);
  // A number with a fraction is refused and not rounded, while 2.0 is whole and passes as an int.
  EXPECT_THROW(fromJson<int>(Json(1.5)), ConvertError);
  EXPECT_EQ(fromJson<int>(Json(2.0)), 2);
}

struct Fighter : Component {
  int stamina = 3;
};
struct Boxer : Fighter {
  float reach = 1.5f;
};

TEST(Registry, ADerivedTypeRegisteredBeforeItsBaseFindsItOnceLinked) {
  registerComponent<Boxer, Fighter>("TestBoxer").field<&Boxer::reach>();
  registerComponent<Fighter>("TestFighter").field<&Fighter::stamina>();
  // Boxer was registered while its base was still unknown, so the link between them is made here,
  // after both are in. Looking up inherited fields before this call would be too early.
  Registry::linkBases();
  const TypeInfo* boxer = Registry::find("TestBoxer");
  ASSERT_NE(boxer, nullptr);
  EXPECT_TRUE(boxer->isA(Registry::find("TestFighter")));
  ASSERT_NE(boxer->findField("stamina"), nullptr) << "the base's field, under its member's name";
  // The defaults hold the base's fields as well as the type's own, taken from the member
  // initializers.
  EXPECT_EQ(boxer->defaults(), Json({{"reach", 1.5}, {"stamina", 3}}));
}

}  // namespace
}  // namespace rs::test
