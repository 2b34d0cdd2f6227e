/*
 * Hands each design event to Records first and then appends it to a file as a line of JSON, so a
 * file that cannot be written does not cost the record.
 */
#include "platform/analytics/local_analytics_client.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/records.h"

namespace rs {

std::filesystem::path LocalAnalyticsClient::logFile() const {
  return dataDir_.empty() ? std::filesystem::path{} : dataDir_ / "analytics.jsonl";
}

void LocalAnalyticsClient::Initialize() {
  if (dataDir_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) {
    logError("analytics: cannot make the data directory " + dataDir_.string() + ": " +
             ec.message());
    fileBroken_ = true;
  }
}

void LocalAnalyticsClient::NewDesignEvent(const std::string& eventName,
                                          std::optional<float> value) {
  nlohmann::json event{{"event", eventName}};
  if (value) event["value"] = *value;
  Records::add("analytics", event);
  if (dataDir_.empty() || fileBroken_) return;
  // Opened and closed for each event, so no line waits in a buffer between calls.
  std::ofstream out(logFile(), std::ios::app);
  if (out) out << event.dump() << '\n';
  // Tested after the write, so one check covers a failed open too.
  if (!out) {
    logError("analytics: cannot append to " + logFile().string() + "; events go on in the records");
    fileBroken_ = true;
  }
}

}  // namespace rs
