/*
 * Draws a playing video from the two times passed to present, keeping no clock of its own, and
 * passes a press of the close button on to the installed client.
 */
#include "platform/ads/rewarded_video_panel.h"

#include <cmath>
#include <string>

#include "platform/ads/local_ad_client.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace rs {

void RewardedVideoPanel::present(double secondsLeft, double length) {
  if (!object().activeSelf()) object().setActive(true);
  // Rounding up shows 4.2 seconds as 5 and holds back the final text until no time is left.
  const int whole = static_cast<int>(std::ceil(secondsLeft));
  if (Text* label = countdown.get())
    label->text = whole > 0 ? "REWARD IN " + std::to_string(whole) : "REWARD EARNED";
  const float done = length > 0 ? static_cast<float>(1.0 - secondsLeft / length) : 1.0f;
  if (Slider* bar = progress.get()) bar->setValue(done);
  // The spot of light that stands for the moving picture travels across the screen.
  if (Object* picture = video.get())
    if (auto* rect = picture->getComponent<UiRect>()) {
      // x runs from -0.5 to 0.5, which moves both anchors from 0.1 to 0.9.
      const float x = done - 0.5f;
      rect->anchorMin.x = rect->anchorMax.x = 0.5f + 0.8f * x;
    }
}

void RewardedVideoPanel::Close() {
  if (LocalAdClient* client = LocalAdClient::installed()) client->closeVideo();
  object().setActive(false);
}

}  // namespace rs
