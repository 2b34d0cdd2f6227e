/*
 * Loads animation controllers and clip tables on first request and keeps the outcome, good or bad,
 * under the asset name. get() parses a controller and hands the parser a callback into clipInfo(),
 * so the tables a controller names land in the second cache. A failure is stored with its message
 * and repeated to later callers without another read until clear().
 */
#include "platform/animation/controller_library.h"

#include "platform/core/resources.h"

namespace rs {
namespace {

// The file's text, or nothing with `error` saying why.
std::optional<std::string> readAsset(const Resources& resources, const std::string& name,
                                     const char* what, std::string* error) {
  if (!Resources::isSafeName(name)) {
    *error = name + ": refused, the name leaves the asset folders";
    return std::nullopt;
  }
  if (!resources.find(name)) {
    *error = name + ": no such " + what + " under the asset folders";
    return std::nullopt;
  }
  auto text = resources.readText(name);
  if (!text) *error = name + ": the file cannot be read";
  return text;
}

}  // namespace

std::shared_ptr<const AnimationController> ControllerLibrary::get(const std::string& name,
                                                                  std::string* error) {
  auto it = controllers_.find(name);
  if (it == controllers_.end()) {
    Entry entry;
    if (auto text = readAsset(resources_, name, "animation controller", &entry.error)) {
      auto controller = std::make_shared<AnimationController>();
      ClipInfoSource source = [this](const std::string& file, std::string* why) {
        return clipInfo(file, why);
      };
      // The controller reaches the entry only after a full parse; a half-filled one is dropped and
      // the entry keeps just the error.
      if (parseController(*text, name, source, *controller, &entry.error))
        entry.controller = std::move(controller);
    }
    it = controllers_.emplace(name, std::move(entry)).first;
  }
  if (!it->second.controller && error) *error = it->second.error;
  return it->second.controller;
}

const ClipInfoTable* ControllerLibrary::clipInfo(const std::string& name, std::string* error) {
  auto it = clipInfo_.find(name);
  if (it == clipInfo_.end()) {
    InfoEntry entry;
    if (auto text = readAsset(resources_, name, "clip table", &entry.error)) {
      auto table = std::make_unique<ClipInfoTable>();
      if (parseClipInfo(*text, name, *table, &entry.error)) entry.table = std::move(table);
    }
    it = clipInfo_.emplace(name, std::move(entry)).first;
  }
  if (!it->second.table && error) *error = it->second.error;
  // The entry owns the table, and a map does not move its entries on insert, so the pointer holds
  // until clear().
  return it->second.table.get();
}

void ControllerLibrary::clear() {
  controllers_.clear();
  clipInfo_.clear();
}

}  // namespace rs
