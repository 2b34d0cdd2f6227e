// Model files by asset name, each read once per world and shared by every object that shows it.
// A file that cannot be read is remembered with its error, so a second fighter with the same
// broken model costs nothing more than its log line.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/animation/model_data.h"

namespace rs {

class Resources;

class ModelLibrary {
 public:
  explicit ModelLibrary(const Resources& resources) : resources_(resources) {}

  // Null with `error` ("<file>: what is wrong") when the file cannot be read.
  std::shared_ptr<const ModelData> get(const std::string& name, std::string* error);
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<const ModelData> model;
    std::string error;
  };
  const Resources& resources_;
  std::map<std::string, Entry> entries_;
};

}  // namespace rs
