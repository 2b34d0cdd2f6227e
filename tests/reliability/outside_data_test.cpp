// Data files that ask too much of the loaders: deep nesting, long base chains, templates
// that multiply, numbers outside their field's range. Each is one clear error, never a crash.
#include <limits>
#include <string>

#include "platform/core/json_text.h"
#include "platform/core/template_library.h"
#include "tests/platform/core/core_fixture.h"

namespace rs::test {
namespace {

// Repeats open and close around inner, so nested(2, "[", "1", "]") gives [[1]]. The depth counts
// copies, not JSON levels: an opening that holds both an object and an array adds two levels per
// copy.
std::string nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

class OutsideData : public CoreTest {
 protected:
  // Expects the template to be refused and hands back the reason, so that a test can look for the
  // part it cares about.
  std::string templateError(const std::string& name) {
    std::string error;
    EXPECT_EQ(w().templates().get(name, &error), nullptr);
    return error;
  }
};

TEST_F(OutsideData, DeepNestingIsRefusedBeforeAnythingIsBuilt) {
  // Three shapes of the same fault: arrays in a field value, bare objects, and child objects,
  // where 20000 copies make 40000 JSON levels.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a field value",
       R"({"components": [{"type": "Probe", "label": )" + nested(100000, "[", "1", "]") + "}]}"},
      {"objects", nested(100000, "{", "", "}")},
      {"children", nested(20000, R"({"name": "C", "children": [)", R"({"name": "Leaf"})", "]}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("templates/Deep.json", c.text);
    // The cases reuse one file name, so a result cached from an earlier text must not answer for
    // this one.
    w().templates().clearCache();
    EXPECT_NE(templateError("Deep").find("nested more than 128"), std::string::npos);
  }
  // Under the JSON bound but nested deeper in objects than a scene may be.
  put("templates/Tall.json",
      nested(40, R"({"name": "C", "children": [)", R"({"name": "L", "base": "Taller"})", "]}"));
  // Each file has about 80 JSON levels, two per child, which is below 128, and about 40 objects,
  // which is below 64. The innermost object of Tall is based on Taller, so joined they nest about
  // 80 objects deep, and only a count kept across files sees that.
  put("templates/Taller.json",
      nested(40, R"({"name": "C", "children": [)", R"({"name": "L"})", "]}"));
  EXPECT_NE(templateError("Tall").find("nests objects more than 64 deep"), std::string::npos);
  // Brackets inside a string or a comment do not count, which leaves the outer object and the
  // array of b: two levels.
  EXPECT_EQ(jsonNestingDepth(R"({"a": "[[[[", "b": [1] /* {{{ */ })", 10), 2);
}

TEST_F(OutsideData, LongBaseChainsAndMultiplyingTemplatesAreBounded) {
  for (int i = 0; i < 200; ++i)
    put("templates/Chain" + std::to_string(i) + ".json",
        R"({"base": "Chain)" + std::to_string(i + 1) + R"("})");
  // The chain has a real end, so its length is the only thing to complain about, not a missing
  // base or a loop.
  put("templates/Chain200.json", R"({"name": "End"})");
  EXPECT_NE(templateError("Chain0").find("more than 32 templates"), std::string::npos);

  // Each level holds ten children based on the next: 10^9 objects if nothing stopped it.
  for (int i = 0; i < 9; ++i) {
    // Each file stays short and shallow; the size appears only when the bases are expanded, so no
    // check on a single file can see it.
    std::string children;
    for (int c = 0; c < 10; ++c)
      children += std::string(c ? "," : "") + R"({"name": "K)" + std::to_string(c) +
                  R"(", "base": "Laugh)" + std::to_string(i + 1) + R"("})";
    put("templates/Laugh" + std::to_string(i) + ".json", R"({"children": [)" + children + "]}");
  }
  put("templates/Laugh9.json", R"({"name": "Lol"})");
  EXPECT_NE(templateError("Laugh0").find("builds more than 20000 objects"), std::string::npos);
  // Spawning a refused template gives no object at all, not a partly built one.
  EXPECT_EQ(w().spawn("Laugh0", {}, {}), nullptr);
  // Five levels of bases remain below the limit: 1 + 10 + 100 + 1000 + 10000 = 11111 objects.
  // Starting one level higher, at Laugh4, would give 111111.
  EXPECT_NE(w().templates().get("Laugh5", nullptr), nullptr);  // 1111 objects: fine
}

TEST_F(OutsideData, NumbersOutsideTheirFieldAreRefusedNotWrapped) {
  // The first two lie one step outside the 32-bit int range and the third is one past the signed
  // 64-bit range. 2.5 is not whole, 1e39 is beyond a float, and 4294967296 is 2^32, which would
  // wrap to 0 inside the list.
  const char* refused[] = {
      R"("counter": 2147483648)",
      R"("counter": -2147483649)",
      R"("counter": 9223372036854775808)",
      R"("counter": 1e20)",
      R"("counter": 2.5)",
      R"("speed": 1e39)",
      R"("speed": -1e39)",
      R"("values": [1, 4294967296])",
  };
  for (const char* field : refused) {
    SCOPED_TRACE(field);
    put("templates/Num.json", std::string(R"({"components": [{"type": "Probe", )") + field + "}]}");
    w().templates().clearCache();
    // One bad field refuses the whole template; the object is not built with a default in its
    // place.
    Object* o = w().spawn("Num", {}, {});
    EXPECT_EQ(o, nullptr);
  }
  int counter = 0;
  // The limits themselves are still accepted: the lowest int here, and below it a float close to
  // the largest, about 3.4e38.
  Convert<int>::fromJson(Json(-2147483648LL), counter);
  EXPECT_EQ(counter, std::numeric_limits<int>::min());
  float speed = 0;
  Convert<float>::fromJson(Json(3.0e38), speed);
  EXPECT_FLOAT_EQ(speed, 3.0e38f);
  // Narrow and unsigned types need their own check: 256 would wrap to 0 in a byte, and -1 would
  // become 18446744073709551615.
  uint8_t small = 0;
  EXPECT_THROW(Convert<uint8_t>::fromJson(Json(256), small), ConvertError);
  uint64_t count = 0;
  EXPECT_THROW(Convert<uint64_t>::fromJson(Json(-1), count), ConvertError);
}

TEST_F(OutsideData, ASceneHasOneNameAndTheTimeScaleStaysInRange) {
  put("scenes/One.json", R"({"objects": [{"name": "A"}]})");
  // Spellings such as ./One and sub/../One could lead to the same file under a second name, and
  // sceneName() would then no longer identify the scene. An empty name gets the same error.
  for (const char* name : {"./One", "One/", "/One", "sub/../One", "One\\", ""}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(w().loadSceneNow(name, &error));
    EXPECT_NE(error.find("not a plain scene name"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(w().loadSceneNow("One", &error)) << error;
  EXPECT_EQ(w().sceneName(), "One");

  // Values outside the range are brought to its nearest end, 100 above and 0 below.
  w().setTimeScale(1e39);
  EXPECT_EQ(w().timeScale(), 100.0);
  w().setTimeScale(-5);
  EXPECT_EQ(w().timeScale(), 0.0);
  // A value that is neither end of the range, so the NaN below can be seen to leave it alone. NaN
  // compares false with both bounds, so it needs a test of its own; it is refused with a log line
  // instead of being clamped.
  w().setTimeScale(0.5);
  LogCapture log;
  w().setTimeScale(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(w().timeScale(), 0.5);
  EXPECT_TRUE(log.containsSubstring("time scale refused"));
  frames(3);
}

}  // namespace
}  // namespace rs::test
