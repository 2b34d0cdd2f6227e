// Model files decoded on a worker thread before any world asks for them: at launch, the clip
// files the animation controllers name (every fighter's moves, the largest model file) decode
// while the window and its GL context are made. A world's ModelLibrary then takes the decoded
// model instead of reading the file itself. One prefetch is active at a time.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/animation/model_data.h"
#include "platform/core/resources.h"

namespace rs {

class ModelPrefetch {
 public:
  // Starts the worker: it reads the controllers under `resources` ("controllers/*.json") and
  // decodes the clip files they name, each once.
  explicit ModelPrefetch(const Resources& resources);
  // Waits for the worker; what nobody took is dropped.
  ~ModelPrefetch();
  ModelPrefetch(const ModelPrefetch&) = delete;
  ModelPrefetch& operator=(const ModelPrefetch&) = delete;

  // The active prefetch's decode of `name`, found at `path` (waiting while it is under way).
  // False when nothing prefetched it from that file: then the caller reads it itself. Each
  // model is handed over once.
  static bool take(const std::string& name, const std::filesystem::path& path,
                   std::shared_ptr<const ModelData>* model, std::string* error);

 private:
  struct Decoded {
    std::filesystem::path path;
    bool done = false;
    std::shared_ptr<const ModelData> model;  // null when it could not be read
    std::string error;
  };
  void run();
  bool handOver(const std::string& name, const std::filesystem::path& path,
                std::shared_ptr<const ModelData>* model, std::string* error);

  Resources resources_;  // a copy: the worker never shares the world's
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Decoded> models_;
  bool listed_ = false;  // the worker has read the controllers and entered every file it will do
  std::thread worker_;
};

}  // namespace rs
