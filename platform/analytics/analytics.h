// platform/analytics, the front door: the game's design events ("Area:Screen:What", with an
// optional number) go to whichever analytics client is installed. The game only ever talks to
// this facade, so a different client takes the local one's place without a change to the game.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rs {

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  // Start-up, once, before the first event.
  virtual void Initialize() = 0;
  // One design event: a colon-separated name and, when given, a number.
  virtual void NewDesignEvent(const std::string& eventName, std::optional<float> value) = 0;
};

class Analytics {
 public:
  // Installs `client` (replacing any earlier one) and makes its start-up call.
  static void setClient(std::unique_ptr<AnalyticsClient> client);
  static AnalyticsClient* client() { return client_.get(); }
  // Without a client an event goes nowhere.
  static void NewDesignEvent(const std::string& eventName,
                             std::optional<float> value = std::nullopt);

 private:
  static inline std::unique_ptr<AnalyticsClient> client_;
};

}  // namespace rs
