/*
 * Maps asset names to shared pending decodes, one per resolved file path, and logs each distinct
 * error once. A request finds the file through the current world and queues a path it has not
 * seen; the caller keeps the handle and fetches the clip through it later. One process-wide cache
 * holds the handles, the logged errors and the decoder, and the process state reset clears it.
 */
#include "platform/audio/audio_clip_library.h"

#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace rs {
namespace {

struct Cache {
  std::map<std::string, PendingAudioClipPtr> byPath;  // resolved file path -> clip
  std::set<std::string> reported;                     // errors already logged
  BackgroundDecoder decoder;                          // last: it stops first
};

Cache& cache() {
  static Cache c;
  return c;
}

void report(const std::string& error) {
  // insert reports whether the text is new, so a repeated failure costs a lookup and no second log
  // line.
  if (cache().reported.insert(error).second) logError(error);
}

}  // namespace

PendingAudioClipPtr AudioClipLibrary::request(const std::string& name) {
  if (name.empty()) return nullptr;
  World* world = World::current();
  if (!world) return report(name + ": no world to find sounds in"), nullptr;
  if (!Resources::isSafeName(name))
    return report(name + ": not a sound name inside the assets (absolute, or leaves them)"),
           nullptr;
  std::optional<std::filesystem::path> path = world->resources().find(name);
  if (!path) return report(name + ": no such sound file under the asset roots"), nullptr;

  std::string key = path->string();
  // Names that resolve to the same path share one decode, which carries the name of the first
  // request.
  if (auto found = cache().byPath.find(key); found != cache().byPath.end()) return found->second;
  PendingAudioClipPtr pending = cache().decoder.enqueue(key, name);
  cache().byPath[key] = pending;
  return pending;
}

AudioClipPtr AudioClipLibrary::get(const PendingAudioClipPtr& pending) {
  if (!pending) return nullptr;
  const AudioClipResult& result = cache().decoder.wait(*pending);
  if (!result) report(result.error);
  return result.clip;
}

bool AudioClipLibrary::ready(const PendingAudioClipPtr& pending) {
  // A null handle counts as ready because get has nothing to wait for.
  return !pending || cache().decoder.done(*pending);
}

void AudioClipLibrary::prefer(const PendingAudioClipPtr& pending) {
  if (pending) cache().decoder.prefer(pending);
}

void AudioClipLibrary::clear() {
  cache().decoder.dropQueue();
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
