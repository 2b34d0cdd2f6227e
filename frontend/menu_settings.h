// The settings panel of the title screen: the music's and the effects' volume in steps of a
// tenth, and the frame-rate readout of the match on or off. Each change is heard at once and
// kept under its own persistent key; the panel starts from the settings in force (the settings
// asset's values until the player changes one). While open it stands in for the title panel;
// the back key or the controller's B closes it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Slider;
class Text;

class MenuSettings : public Component {
 public:
  static constexpr float kVolumeStep = 0.1f;

  ObjectRef panel;       // shown while the settings are open
  ObjectRef titlePanel;  // hidden while they are
  Ref<Slider> musicBar;
  Ref<Slider> effectsBar;
  Ref<Text> musicValue;
  Ref<Text> effectsValue;
  Ref<Text> fpsValue;

  void onFrameEnd() override;

  void Open();
  void Close();
  void MusicDown() { changeMusic(-kVolumeStep); }
  void MusicUp() { changeMusic(kVolumeStep); }
  void EffectsDown() { changeEffects(-kVolumeStep); }
  void EffectsUp() { changeEffects(kVolumeStep); }
  void ToggleFPSCounter();

  float musicVolume() const { return music_; }
  float effectsVolume() const { return effects_; }
  bool fpsCounterShown() const { return showFps_; }

 private:
  void changeMusic(float by);
  void changeEffects(float by);
  void applyVolumes();
  void refresh();
  float music_ = 0;
  float effects_ = 0;
  bool showFps_ = false;
};

}  // namespace rs
