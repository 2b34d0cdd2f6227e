/*
 * Owns the one analytics client behind static calls, starting it when installed and forwarding
 * events to it.
 */
#include "platform/analytics/analytics.h"

namespace rs {

void Analytics::setClient(std::unique_ptr<AnalyticsClient> client) {
  client_ = std::move(client);
  if (client_) client_->Initialize();
}

void Analytics::NewDesignEvent(const std::string& eventName, std::optional<float> value) {
  if (client_) client_->NewDesignEvent(eventName, value);
}

}  // namespace rs
