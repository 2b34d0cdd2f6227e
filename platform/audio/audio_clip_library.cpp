#include "platform/audio/audio_clip_library.h"

#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace rs {
namespace {

struct Cache {
  std::map<std::string, AudioClipPtr> byPath;  // resolved file path -> clip
  std::set<std::string> reported;              // errors already logged
};

Cache& cache() {
  static Cache c;
  return c;
}

AudioClipPtr failed(const std::string& error) {
  if (cache().reported.insert(error).second) logError(error);
  return nullptr;
}

}  // namespace

AudioClipPtr AudioClipLibrary::load(const std::string& name) {
  if (name.empty()) return nullptr;
  World* world = World::current();
  if (!world) return failed(name + ": no world to find sounds in");
  if (!Resources::isSafeName(name))
    return failed(name + ": not a sound name inside the assets (absolute, or leaves them)");
  std::optional<std::filesystem::path> path = world->resources().find(name);
  if (!path) return failed(name + ": no such sound file under the asset roots");

  std::string key = path->string();
  if (auto found = cache().byPath.find(key); found != cache().byPath.end()) return found->second;
  AudioClipResult result = loadAudioClipFile(key, name);
  if (!result) return failed(result.error);
  cache().byPath[key] = result.clip;
  return result.clip;
}

void AudioClipLibrary::clear() {
  cache().byPath.clear();
  cache().reported.clear();
}

namespace {
void resetAudioClipLibrary() {
  AudioClipLibrary::clear();
}
}  // namespace
RS_PROCESS_STATE_RESET(resetAudioClipLibrary);

}  // namespace rs
