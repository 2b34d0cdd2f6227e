// The picture of a local rewarded video: a full-screen panel, drawn above every screen, with a
// count-down of the seconds left, a progress bar and a close button. It takes every touch while
// it is up, so nothing under it can be pressed. The panel is a template
// (templates/RewardedVideo.json) that the local ads system spawns once and keeps across scene
// loads; it shows itself whenever the local client plays a video.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Slider;
class Text;

class RewardedVideoPanel : public Component {
 public:
  static constexpr const char* kTemplate = "RewardedVideo";

  Ref<Text> countdown;   // "REWARD IN 5" while playing
  Ref<Slider> progress;  // 0 at the start of the video, 1 at its end
  ObjectRef video;       // the moving picture: slides across with the progress

  // Shows the panel for a video with `secondsLeft` of `length` to go.
  void present(double secondsLeft, double length);
  // The close button: ends the video early, without a reward.
  void Close();
};

}  // namespace rs
