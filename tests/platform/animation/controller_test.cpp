// Reading controllers: what a good file becomes, and a clear error for each kind of mistake.
#include <gtest/gtest.h>

#include "platform/animation/animation_types.h"
#include "platform/animation/controller.h"
#include "platform/animation/state_behaviours.h"

namespace rs {
namespace {

using Json = nlohmann::json;

// Parses small controllers held in memory. The types are registered first because a controller's
// behaviours are created by type name.
class ControllerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerAnimationTypes(); }

  // The smallest controller that has all four parameter kinds, a conditional transition, one by
  // exit time and one from any state. Tests edit it by index ("states" 0 is Idle, 1 is Run), so
  // reordering it breaks their paths as well as their edits.
  static Json minimal() {
    return Json::parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 0.5},
                     {"name": "Down", "type": "bool", "default": true}, {"name": "Pick", "type": "int", "default": 3}],
      "states": [{"name": "Idle", "clip": "Idle", "loop": true,
                  "transitions": [{"to": "Run", "conditions": [{"parameter": "Speed", "greater": 1}], "duration": 0.2}]},
                 {"name": "Run", "clip": "Run", "transitions": [{"to": "Idle", "exitTime": 1}]}],
      "anyState": [{"to": "Idle", "conditions": [{"parameter": "Go"}], "canReenter": true}]
    })");
  }

  // Goes through text, as a file would. Without an info source, a controller that names a clip
  // table cannot be read.
  bool parse(const Json& j, AnimationController& out, std::string* error,
             const ClipInfoSource& info = nullptr) {
    return parseController(j.dump(), "controllers/Test.json", info, out, error);
  }
};

TEST_F(ControllerTest, AGoodFileBecomesParametersStatesAndTransitions) {
  AnimationController c;
  std::string error;
  ASSERT_TRUE(parse(minimal(), c, &error)) << error;
  ASSERT_EQ(c.parameters.size(), 4u);
  EXPECT_EQ(c.parameters[1].kind, ParameterKind::Float);
  EXPECT_FLOAT_EQ(c.parameters[1].defaultFloat, 0.5f);
  EXPECT_TRUE(c.parameters[2].defaultBool);
  EXPECT_EQ(c.parameters[3].defaultInt, 3);
  // The file names no default state, so the first one is taken.
  EXPECT_EQ(c.defaultState, 0);
  EXPECT_EQ(c.stateIndex("Run"), 1);
  ASSERT_EQ(c.states[0].transitions.size(), 1u);
  // Transitions live in one list for the whole controller; states and the any-state list hold
  // indices into it.
  const TransitionDef& t = c.transitions[c.states[0].transitions[0]];
  EXPECT_EQ(t.to, 1);
  EXPECT_FLOAT_EQ(t.duration, 0.2f);
  EXPECT_EQ(t.conditions[0].test, ConditionTest::FloatGreater);
  EXPECT_FALSE(t.exitTime.has_value());
  ASSERT_EQ(c.anyStateTransitions.size(), 1u);
  EXPECT_TRUE(c.transitions[c.anyStateTransitions[0]].canReenter);
  // There is no source state, so -1 stands in for its index. Check for it before using it to look
  // up a state.
  EXPECT_EQ(c.transitions[c.anyStateTransitions[0]].from, -1);
}

// Idle loses its loop flag and gets an event list of its own; Run gives neither. So Idle's loop
// and both of Run's settings have to come from the table entry with the clip's name.
TEST_F(ControllerTest, StatesTakeLoopAndEventsFromTheClipTableUnlessTheyGiveTheirOwn) {
  ClipInfoTable table;
  std::string error;
  ASSERT_TRUE(parseClipInfo(R"({"clips": [
      {"name": "Idle", "length": 1, "loop": true, "events": []},
      {"name": "Run", "length": 0.5, "loop": true,
       "events": [{"time": 0.4, "function": "PlaySFX", "argument": "FootStep"}, {"time": 0.1, "function": "PlaySFX", "argument": "FootStep"}]}]})",
                            "models/clips.json", table, &error))
      << error;
  Json j = minimal();
  j["clipInfo"] = "models/clips.json";
  j["states"][0].erase("loop");
  j["states"][0]["events"] = Json::array();
  AnimationController c;
  // Returns a pointer into the local table, which has to outlive the parse, and null for a file it
  // does not know.
  ClipInfoSource source = [&](const std::string& file, std::string*) -> const ClipInfoTable* {
    return file == "models/clips.json" ? &table : nullptr;
  };
  ASSERT_TRUE(parse(j, c, &error, source)) << error;
  EXPECT_TRUE(c.states[0].loop);
  EXPECT_TRUE(c.states[0].events.empty());
  EXPECT_TRUE(c.states[1].loop);
  ASSERT_EQ(c.states[1].events.size(), 2u);
  // The table lists 0.4 before 0.1, so the parser has to sort them; passing events in order relies
  // on it.
  EXPECT_FLOAT_EQ(c.states[1].events[0].time, 0.1f);  // kept in time order
  EXPECT_EQ(c.states[1].events[1].argument, "FootStep");
}

// The type key picks the class and the other keys set its fields by name. Behaviours keep the
// order of the file, and the second shows that settings are optional.
TEST_F(ControllerTest, BehavioursAreMadeFromTheirSettings) {
  Json j = minimal();
  j["states"][1]["behaviours"] = {
      {{"type", "StateMachineFunctions"}, {"NotifyAnimatorOnFinish", true}},
      {{"type", "RandomAnimationPlayer"}}};
  AnimationController c;
  std::string error;
  ASSERT_TRUE(parse(j, c, &error)) << error;
  ASSERT_EQ(c.states[1].behaviours.size(), 2u);
  // The cast checks the class that was made; the flag then shows that the setting reached it.
  auto* notify = dynamic_cast<const StateMachineFunctions*>(c.states[1].behaviours[0].get());
  ASSERT_NE(notify, nullptr);
  EXPECT_TRUE(notify->NotifyAnimatorOnFinish);
  EXPECT_NE(dynamic_cast<const RandomAnimationPlayer*>(c.states[1].behaviours[1].get()), nullptr);
}

// Each mistake is refused with its file, its JSON path and what was expected.
TEST_F(ControllerTest, MistakesNameTheFileThePathAndTheFault) {
  struct Case {
    const char* what;
    // Changes one thing in a fresh minimal controller. Null means the text itself is broken, so
    // there is no JSON to edit.
    std::function<void(Json&)> edit;
    // The place the message must name, as a JSON pointer; empty when the text could not be parsed.
    const char* path;
    // A fragment of the message, often the offending name or the wording of what was expected.
    const char* fault;
  } cases[] = {
      {"not JSON", nullptr, "", "syntax error"},
      {"no states", [](Json& j) { j["states"] = Json::array(); }, "/states", "non-empty array"},
      {"unknown key", [](Json& j) { j["states"][0]["exittime"] = 1; }, "/states/0/exittime",
       "unknown key"},
      {"unknown target", [](Json& j) { j["states"][1]["transitions"][0]["to"] = "Nowhere"; },
       "/states/1/transitions/0/to", "Nowhere"},
      {"unknown parameter",
       [](Json& j) { j["anyState"][0]["conditions"][0]["parameter"] = "Gone"; },
       "/anyState/0/conditions/0/parameter", "Gone"},
      {"trigger compared", [](Json& j) { j["anyState"][0]["conditions"][0]["equals"] = true; },
       "/anyState/0/conditions/0", "takes no comparison"},
      {"bool compared with greater",
       [](Json& j) {
         // The outer braces make an array with one condition and the inner ones its object. A bool
         // can only be tested with equals, so the message points at the comparison key itself.
         j["anyState"][0]["conditions"] = {{{"parameter", "Down"}, {"greater", 1}}};
       },
       "/anyState/0/conditions/0/greater", "equals"},
      {"float compared with equals",
       [](Json& j) {
         // The reverse of the bool case: a float takes greater but not equals.
         j["anyState"][0]["conditions"] = {{{"parameter", "Speed"}, {"equals", 1}}};
       },
       "/anyState/0/conditions/0/equals", "greater"},
      {"int with a fraction",
       [](Json& j) {
         // The value is refused instead of being cut to 1, which would make the transition fire on
         // a number the file never gave.
         j["anyState"][0]["conditions"] = {{{"parameter", "Pick"}, {"equals", 1.5}}};
       },
       "/anyState/0/conditions/0/equals", "integer"},
      {"transition that would always fire",
       [](Json& j) { j["states"][1]["transitions"][0].erase("exitTime"); },
       "/states/1/transitions/0", "conditions or an exit time"},
      {"negative duration", [](Json& j) { j["states"][0]["transitions"][0]["duration"] = -1; },
       "/states/0/transitions/0/duration", "at least"},
      {"twice declared state", [](Json& j) { j["states"][1]["name"] = "Idle"; }, "/states/1/name",
       "twice"},
      {"twice declared parameter", [](Json& j) { j["parameters"][1]["name"] = "Go"; },
       "/parameters/1/name", "twice"},
      {"bad parameter type", [](Json& j) { j["parameters"][0]["type"] = "string"; },
       "/parameters/0/type", "trigger"},
      {"default of the wrong kind", [](Json& j) { j["parameters"][2]["default"] = 1; },
       "/parameters/2/default", "true or false"},
      {"unknown default state", [](Json& j) { j["defaultState"] = "Sleep"; }, "/defaultState",
       "Sleep"},
      {"event without function",
       [](Json& j) {
         // The path names the key that is absent, so the message says where to add it.
         j["states"][0]["events"] = {{{"time", 0.1}}};
       },
       "/states/0/events/0/function", "operation"},
      {"event before the start",
       [](Json& j) {
         j["states"][0]["events"] = {{{"time", -1}, {"function", "Ready"}}};
       },
       "/states/0/events/0/time", "at least"},
      {"unknown behaviour",
       [](Json& j) {
         // Without a registered class there is nothing to check further, so the error points at
         // the whole behaviour.
         j["states"][0]["behaviours"] = {{{"type", "Dance"}}};
       },
       "/states/0/behaviours/0", "unknown behaviour type \"Dance\""},
      {"behaviour setting misspelt",
       [](Json& j) {
         // The setting that exists is NotifyAnimatorOnFinish. An unknown one is an error and not
         // ignored, because otherwise the behaviour would quietly run with its default.
         j["states"][0]["behaviours"] = {
             {{"type", "StateMachineFunctions"}, {"NotifyOnFinish", true}}};
       },
       "/states/0/behaviours/0", "NotifyOnFinish"},
      {"missing clip table", [](Json& j) { j["clipInfo"] = "models/none.json"; }, "/clipInfo",
       "none.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationController out;
    std::string error;
    bool ok;
    if (!c.edit) {
      // Text that stops in the middle of an array, passed straight to the parser.
      ok = parseController("{\"states\": [", "controllers/Test.json", nullptr, out, &error);
    } else {
      // A new copy for each case, so that one mistake cannot hide or cause the next.
      Json j = minimal();
      c.edit(j);
      // No info source is passed, which is what makes the clip table in the last case impossible
      // to find.
      ok = parse(j, out, &error);
    }
    EXPECT_FALSE(ok);
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the file.
    EXPECT_EQ(error.rfind("controllers/Test.json", 0), 0u) << error;
    // The colon ends the path: an error at "/anyState/0/conditions/0/equals" does not satisfy a
    // case that expects "/anyState/0/conditions/0".
    EXPECT_NE(error.find(std::string(c.path) + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // A refused file must leave no states behind, so a caller cannot run a half-read controller.
    EXPECT_TRUE(out.states.empty());
  }
}

// Clip tables follow the same rule for messages. The first input is valid JSON with an array where
// an object is needed; the second gives an event's time as text, and the path leads through the
// clip and the event to that key.
TEST_F(ControllerTest, BrokenClipTablesAreRefused) {
  ClipInfoTable table;
  std::string error;
  EXPECT_FALSE(parseClipInfo("[]", "models/clips.json", table, &error));
  EXPECT_NE(error.find("models/clips.json"), std::string::npos);
  EXPECT_FALSE(parseClipInfo(
      R"({"clips": [{"name": "A", "events": [{"time": "soon", "function": "Ready"}]}]})",
      "models/clips.json", table, &error));
  EXPECT_NE(error.find("/clips/0/events/0/time"), std::string::npos) << error;
}

}  // namespace
}  // namespace rs
