// The analytics client the game ships with: it keeps everything on the device. Each design
// event becomes an "analytics" record (`event`, and `value` when a number was given) and one
// JSON line appended to analytics.jsonl in the data directory.
#pragma once

#include <filesystem>

#include "platform/analytics/analytics.h"

namespace rs {

class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  // An empty `dataDir` keeps the records only (no file).
  explicit LocalAnalyticsClient(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  void Initialize() override;
  void NewDesignEvent(const std::string& eventName, std::optional<float> value) override;

  std::filesystem::path logFile() const;

 private:
  std::filesystem::path dataDir_;
  bool fileBroken_ = false;  // reported once, then the records carry on alone
};

}  // namespace rs
