/*
 * Decodes clip files on a worker thread and hands each result to the first caller that asks. The
 * worker first enters every file name in models_ and sets listed_, then decodes them one by one,
 * marking each done. A caller waits for those two stages in turn. mutex_ guards the map and flags
 * but is not held while a file decodes, so finished models can be taken meanwhile.
 */
#include "platform/animation/model_prefetch.h"

#include <atomic>
#include <set>
#include <system_error>
#include <vector>

#include "platform/animation/controller_library.h"
#include "platform/animation/gltf_reader.h"

namespace rs {
namespace {

std::atomic<ModelPrefetch*> activePrefetch{nullptr};

// Every clip file the controllers name, in the order first named. A controller that cannot be
// read is left to the world, which reports it when a model uses it.
std::vector<std::string> clipFilesOfControllers(const Resources& resources) {
  ControllerLibrary controllers(resources);
  std::vector<std::string> files;
  std::set<std::string> seen;
  for (const std::string& file : resources.list("controllers")) {
    std::string ignored;
    auto controller = controllers.get("controllers/" + file, &ignored);
    if (!controller) continue;
    // insert reports true only for a new name, so controllers naming A, B and then B, C give A, B,
    // C.
    for (const std::string& clips : controller->clipFiles)
      if (seen.insert(clips).second) files.push_back(clips);
  }
  return files;
}

}  // namespace

ModelPrefetch::ModelPrefetch(const Resources& resources) : resources_(resources) {
  activePrefetch = this;
  try {
    worker_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to spare: every model is read when it is first needed, as without a prefetch.
    activePrefetch = nullptr;
  }
}

ModelPrefetch::~ModelPrefetch() {
  // A local copy, because a failed exchange overwrites it. The pointer is cleared only if it still
  // names this object, leaving a later prefetch active.
  ModelPrefetch* self = this;
  activePrefetch.compare_exchange_strong(self, nullptr);
  if (worker_.joinable()) worker_.join();
}

void ModelPrefetch::run() {
  std::vector<std::string> names;
  {
    std::lock_guard lock(mutex_);
    try {
      for (const std::string& name : clipFilesOfControllers(resources_)) {
        if (auto path = resources_.find(name)) {
          models_[name].path = *path;
          names.push_back(name);
        }
      }
    } catch (...) {
      names.clear();
      models_.clear();  // whatever went wrong, the world reads its models itself
    }
    // Set even after an exception, since handOver waits for it without a timeout.
    listed_ = true;
  }
  changed_.notify_all();
  for (const std::string& name : names) {
    auto model = std::make_shared<ModelData>();
    std::string error;
    bool read = false;
    try {
      read = readModelFile(resources_, name, *model, &error);
    } catch (...) {
      error = name + ": could not be read ahead";
    }
    std::lock_guard lock(mutex_);
    Decoded& decoded = models_[name];
    if (read) decoded.model = std::move(model);
    decoded.error = std::move(error);
    // Set on failure too, or a caller waiting for this file would never wake.
    decoded.done = true;
    changed_.notify_all();
  }
}

bool ModelPrefetch::take(const std::string& name, const std::filesystem::path& path,
                         std::shared_ptr<const ModelData>* model, std::string* error) {
  ModelPrefetch* prefetch = activePrefetch;
  return prefetch && prefetch->handOver(name, path, model, error);
}

bool ModelPrefetch::handOver(const std::string& name, const std::filesystem::path& path,
                             std::shared_ptr<const ModelData>* model, std::string* error) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return listed_; });
  auto found = models_.find(name);
  // The same name can resolve to another path; the caller then reads its own file.
  if (found == models_.end() || found->second.path != path) return false;
  // The wait releases the mutex, but found stays valid: map insertions keep iterators, and an
  // entry is erased only once done.
  changed_.wait(lock, [&] { return found->second.done; });
  *model = std::move(found->second.model);
  if (error) *error = std::move(found->second.error);
  models_.erase(found);
  return true;
}

}  // namespace rs
