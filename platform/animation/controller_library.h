// Controllers and clip tables by asset name, each read once per world. A controller that cannot
// be read is remembered with its error.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/animation/controller.h"

namespace rs {

class Resources;

class ControllerLibrary {
 public:
  explicit ControllerLibrary(const Resources& resources) : resources_(resources) {}

  // Null with `error` ("<file>: <json path>: what is wrong") when it cannot be used.
  std::shared_ptr<const AnimationController> get(const std::string& name, std::string* error);
  const ClipInfoTable* clipInfo(const std::string& name, std::string* error);
  void clear();

 private:
  struct Entry {
    std::shared_ptr<const AnimationController> controller;
    std::string error;
  };
  struct InfoEntry {
    std::unique_ptr<ClipInfoTable> table;
    std::string error;
  };
  const Resources& resources_;
  std::map<std::string, Entry> controllers_;
  std::map<std::string, InfoEntry> clipInfo_;
};

}  // namespace rs
