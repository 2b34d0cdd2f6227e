/*
 * Caches the outcome of loading each model name, success or failure, preferring a prefetched
 * decode over reading the file.
 */
#include "platform/animation/model_library.h"

#include "platform/animation/gltf_reader.h"
#include "platform/animation/model_prefetch.h"
#include "platform/core/resources.h"

namespace rs {

std::shared_ptr<const ModelData> ModelLibrary::get(const std::string& name, std::string* error) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    Entry entry;
    const auto path = Resources::isSafeName(name) ? resources_.find(name) : std::nullopt;
    // A prefetched failure also counts as taken: the model stays null, its error is cached, and
    // the file is not read again.
    if (!path || !ModelPrefetch::take(name, *path, &entry.model, &entry.error)) {
      auto model = std::make_shared<ModelData>();
      if (readModelFile(resources_, name, *model, &entry.error)) entry.model = std::move(model);
    }
    it = entries_.emplace(name, std::move(entry)).first;
  }
  if (!it->second.model && error) *error = it->second.error;
  return it->second.model;
}

}  // namespace rs
