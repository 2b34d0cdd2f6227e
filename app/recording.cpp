/*
 * Writes a headless run to a file of one JSON object per line and plays it back, comparing state
 * hashes to find the first frame that differs. The lines are a header with the options, the input
 * from before the first frame when there was some, one line per frame, and an end line. A replay
 * reads the file twice: readRecordingOptions takes the header so that main can set up the world
 * from it, then replayRun, with the scene loaded, feeds the inputs and compares. Both directions
 * step with runHeadlessFrame and hash after each frame.
 */
#include "app/recording.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/state_hash.h"
#include "platform/backend/headless/headless_loop.h"
#include "platform/core/guarded_decode.h"
#include "platform/core/json_text.h"
#include "platform/core/outside_limits.h"
#include "platform/core/world.h"
#include "platform/input/input_event.h"
#include "platform/input/input_system.h"

namespace rs::app {
namespace {

using nlohmann::json;

// readLines refuses a header with any other number.
constexpr int kFormat = 1;

json optionsToJson(const Options& o, uint64_t frames) {
  json j = gameChoices(o);
  j.erase("headless");
  j["scene"] = o.scene;
  j["seed"] = o.seed;
  // The number asked for; a run that quits early has fewer frame lines.
  j["frames"] = frames;
  return j;
}

// A whole number option of the header, or nothing when absent; false when it is malformed.
bool count(const json& options, const char* key, std::optional<uint64_t>& out, std::string* why) {
  if (!options.contains(key)) return true;
  // Refuses -1 and 2.0 as well as text, since the parser gives only whole numbers from 0 up the
  // unsigned type.
  if (!options[key].is_number_unsigned()) {
    *why = std::string("option \"") + key + "\" must be a whole number";
    return false;
  }
  out = options[key].get<uint64_t>();
  return true;
}

// The hero picks of the header: the list ("playerPicks") when there is one, else the one
// index ("player"); false when malformed.
bool picks(const json& options, const char* listKey, const char* oneKey, std::vector<uint64_t>& out,
           std::string* why) {
  if (!options.contains(listKey)) {
    std::optional<uint64_t> one;
    if (!count(options, oneKey, one, why)) return false;
    if (one) out = {*one};
    return true;
  }
  const json& list = options[listKey];
  bool ok = list.is_array();
  // Having ok in the condition keeps the loop from indexing a value that is not an array and ends
  // it at the first bad entry.
  for (size_t i = 0; ok && i < list.size(); ++i) ok = list[i].is_number_unsigned();
  if (!ok) {
    *why = std::string("option \"") + listKey + "\" must be a list of whole numbers";
    return false;
  }
  out = list.get<std::vector<uint64_t>>();
  return true;
}

// input holds what arrived while the frame ran, and hash the state after it; an empty hash is not
// compared.
struct RecordedFrame {
  std::vector<InputEvent> input;
  std::string hash;
};

struct Recording {
  std::vector<InputEvent> before;
  std::vector<RecordedFrame> frames;
  std::string finalHash;
};

bool readLines(const std::string& path, std::vector<json>& lines, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot open the recording";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  if (all.size() > limits::kMaxDecodedBytes) {
    *error = path + ": larger than a recording may be";
    return false;
  }
  std::istringstream stream(all);
  std::string line;
  for (int number = 1; std::getline(stream, line); ++number) {
    if (line.empty()) continue;
    JsonText read =
        readJsonText(line, path + ": line " + std::to_string(number), JsonComments::Refused);
    if (!read) {
      *error = read.error;
      return false;
    }
    if (!read.value.is_object()) {
      *error = path + ": line " + std::to_string(number) + ": expected an object";
      return false;
    }
    lines.push_back(std::move(read.value));
  }
  // The empty test guards lines[0], and callers rely on it to use the header once this returns
  // true.
  if (lines.empty() || lines[0].value("recording", 0) != kFormat) {
    *error = path + ": not a recording of format " + std::to_string(kFormat);
    return false;
  }
  return true;
}

bool readInputs(const json& list, const std::string& where, std::vector<InputEvent>& out,
                std::string* error) {
  if (!list.is_array()) {
    *error = where + ": \"input\" must be an array";
    return false;
  }
  for (const json& item : list) {
    std::string why;
    std::optional<InputEvent> e = inputEventFromJson(item, &why);
    if (!e) {
      *error = where + ": " + why;
      return false;
    }
    out.push_back(*e);
  }
  return true;
}

bool readRecording(const std::string& path, Recording& out, std::string* error) {
  std::vector<json> lines;
  if (!readLines(path, lines, error)) return false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const json& l = lines[i];
    const std::string where = path + ": line " + std::to_string(i + 1);
    if (l.contains("before")) {
      if (!readInputs(l["before"], where, out.before, error)) return false;
    } else if (l.contains("frame")) {
      // Frames must run 0, 1, 2 without a gap, since replayRun uses the position in the list as
      // the frame number. After two frames, only 2 is accepted.
      if (!l["frame"].is_number_unsigned() || l["frame"].get<uint64_t>() != out.frames.size()) {
        *error = where + ": expected frame " + std::to_string(out.frames.size());
        return false;
      }
      RecordedFrame f;
      f.hash = l.value("hash", "");
      if (l.contains("input") && !readInputs(l["input"], where, f.input, error)) return false;
      out.frames.push_back(std::move(f));
    } else if (l.contains("end")) {
      // Without an end line this stays empty and replayRun leaves out the final comparison.
      out.finalHash = l.value("hash", "");
    } else {
      *error = where + ": expected \"before\", \"frame\" or \"end\"";
      return false;
    }
  }
  return true;
}

}  // namespace

bool recordRun(World& world, const Options& options, uint64_t frames, const std::string& path,
               uint64_t* ran, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    *error = path + ": cannot write the recording";
    return false;
  }
  out << json{{"recording", kFormat}, {"options", optionsToJson(options, frames)}}.dump() << '\n';
  json pending = json::array();
  InputState& input = InputSystem::of(world).state();
  // The recorder holds a reference to the local pending, so it must be taken off again before this
  // function returns.
  input.setRecorder([&pending](const InputEvent& e) { pending.push_back(inputEventToJson(e)); });
  // What arrived while the scene loaded comes before the first frame.
  if (!pending.empty()) out << json{{"before", pending}}.dump() << '\n';
  pending = json::array();
  uint64_t frame = 0;
  for (; frame < frames && !world.platform().quitRequested(); ++frame) {
    runHeadlessFrame(world);
    json line = {{"frame", frame}, {"hash", hashText(stateHash(world))}};
    if (!pending.empty()) line["input"] = std::move(pending);
    pending = json::array();
    out << line.dump() << '\n';
  }
  input.setRecorder(nullptr);
  out << json{{"end", frame}, {"hash", hashText(stateHash(world))}}.dump() << '\n';
  // Pushes buffered text out so that the test of out below sees a failed write, such as on a full
  // disk.
  out.flush();
  *ran = frame;
  if (!out) {
    *error = path + ": the recording could not be written whole";
    return false;
  }
  return true;
}

// Replaces out as a whole on success, except for its data and asset folders, and leaves it alone
// when it returns false. Since replay is emptied too, main keeps the path aside and puts it back.
bool readRecordingOptions(const std::string& path, Options& out, std::string* error) {
  std::vector<json> lines;
  if (!readLines(path, lines, error)) return false;
  const json& o = lines[0].value("options", json::object());
  std::string why;
  Options r;
  r.headless = true;
  r.scene = o.value("scene", "");
  std::optional<uint64_t> seed, frames;
  bool ok = o.is_object() && (o.contains("scene") ? o["scene"].is_string() : true) &&
            count(o, "seed", seed, &why) && count(o, "frames", frames, &why) &&
            picks(o, "playerPicks", "player", r.player, &why) &&
            picks(o, "opponentPicks", "opponent", r.opponent, &why) &&
            count(o, "opponents", r.opponents, &why) && count(o, "botLevel", r.botLevel, &why);
  if (ok && o.contains("mode")) {
    ok = o["mode"].is_string();
    if (ok) r.mode = o["mode"].get<std::string>();
  }
  if (!ok) {
    *error = path + ": the recorded options cannot be read" + (why.empty() ? "" : ": " + why);
    return false;
  }
  r.seed = seed.value_or(1);
  // replayRun does not use this; the frame lines in the file decide how long it runs.
  r.frames = frames;
  r.dataDir = out.dataDir;
  r.assetDirs = out.assetDirs;
  out = r;
  return true;
}

// Returns 0 when the recorded hashes match and 1 otherwise. ran is left untouched when the file
// cannot be read, and includes the differing frame when one is found.
int replayRun(World& world, const std::string& path, uint64_t* ran, std::string* error) {
  Recording recording;
  if (!readRecording(path, recording, error)) return 1;
  InputState& input = InputSystem::of(world).state();
  for (const InputEvent& e : recording.before) input.replay(e);
  uint64_t frame = 0;
  for (; frame < recording.frames.size(); ++frame) {
    runHeadlessFrame(world);
    const RecordedFrame& f = recording.frames[frame];
    const std::string now = hashText(stateHash(world));
    if (!f.hash.empty() && f.hash != now) {
      *ran = frame + 1;
      *error = path + ": frame " + std::to_string(frame) + " differs: recorded " + f.hash +
               ", replayed " + now;
      return 1;
    }
    // Comes after the comparison and so ahead of the next frame: the order is the before events,
    // frame 0, its hash check, its input, frame 1. Handing the input in sooner would let a frame
    // see it one step early.
    for (const InputEvent& e : f.input) input.replay(e);
  }
  *ran = frame;
  const std::string final = hashText(stateHash(world));
  // Printed before the comparison, so the hash is shown for a run that fails it too.
  std::printf("replay: %s, %llu frames, final hash %s\n", path.c_str(),
              static_cast<unsigned long long>(frame), final.c_str());
  if (!recording.finalHash.empty() && recording.finalHash != final) {
    *error =
        path + ": the final state differs: recorded " + recording.finalHash + ", replayed " + final;
    return 1;
  }
  return 0;
}

}  // namespace rs::app
