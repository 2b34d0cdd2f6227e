/*
 * Edits three settings held in music_, effects_ and showFps_, which Open loads and the buttons
 * then change. A change goes to the member first, then to its persistent key, then to the sound
 * player and the widgets, so Close has nothing left to save. refresh redraws from the members
 * alone, which is why it runs after they are set. A widget, panel or sound player that is absent
 * is skipped.
 */
#include "frontend/menu_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "combat/game_settings.h"
#include "frontend/sound_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

int percentOf(float volume) {
  return static_cast<int>(std::lround(volume * 100));
}

// Kept in whole percent, so ten steps of a tenth land on 0 and 100 exactly.
float stepped(float volume, float by) {
  // The sum is rounded before it is clamped: 0.95 plus 0.1 gives 105, held to 100, so 1.0; 0.05
  // minus 0.1 gives -5, held to 0.
  return static_cast<float>(std::clamp(percentOf(volume + by), 0, 100)) / 100.f;
}

void showVolume(const Ref<Slider>& bar, const Ref<Text>& words, float volume) {
  if (Slider* s = bar.get()) s->setValue(volume);
  if (Text* t = words.get()) t->text = std::to_string(percentOf(volume)) + "%";
}

}  // namespace

void MenuSettings::Open() {
  // Without loadable settings the panel still opens, on the defaults of GameSettings.
  const GameSettings settings = GameSettings::load(world()).value_or(GameSettings{});
  music_ = settings.MusicVolume;
  effects_ = settings.SFXVolume;
  showFps_ = settings.showFPSCounter;
  refresh();
  if (Object* title = titlePanel.get()) title->setActive(false);
  if (Object* p = panel.get()) p->setActive(true);
  if (SoundManager* player = SoundManager::live()) player->playSingleAudio(SoundManager::kClick);
}

void MenuSettings::Close() {
  Object* p = panel.get();
  // A close while the panel is already hidden ends here, so it neither brings up the title panel
  // nor plays a click.
  if (!p || !p->activeSelf()) return;
  p->setActive(false);
  if (Object* title = titlePanel.get()) title->setActive(true);
  if (SoundManager* player = SoundManager::live()) player->playSingleAudio(SoundManager::kClick);
}

// At the end of the frame, so the title's own back key (the exit dialog) has already passed
// over the frame in which the panel closes.
void MenuSettings::onFrameEnd() {
  const Object* p = panel.get();
  if (!p || !p->activeSelf()) return;
  if (Input::wentDown(KeyCode::Escape) || Input::wentDown(KeyCode::JoystickButton1)) Close();
}

void MenuSettings::changeMusic(float by) {
  music_ = stepped(music_, by);
  // Stored as a whole number from 0 to 100, not as the 0..1 float held in music_.
  world().prefs().SetInt(GameSettings::kMusicVolumeKey, percentOf(music_));
  applyVolumes();
}

void MenuSettings::changeEffects(float by) {
  effects_ = stepped(effects_, by);
  world().prefs().SetInt(GameSettings::kSFXVolumeKey, percentOf(effects_));
  // Must come before the click below, which would otherwise play at the old loudness.
  applyVolumes();
  // The new loudness, heard.
  if (SoundManager* player = SoundManager::live()) player->playSingleAudio(SoundManager::kClick);
}

void MenuSettings::ToggleFPSCounter() {
  showFps_ = !showFps_;
  world().prefs().SetInt(GameSettings::kShowFPSCounterKey, showFps_ ? 1 : 0);
  refresh();
  if (SoundManager* player = SoundManager::live()) player->playSingleAudio(SoundManager::kClick);
}

void MenuSettings::applyVolumes() {
  // setVolumes takes both values, so the unchanged one is sent again with the changed one.
  if (SoundManager* player = SoundManager::live()) player->setVolumes(music_, effects_);
  refresh();
}

void MenuSettings::refresh() {
  showVolume(musicBar, musicValue, music_);
  showVolume(effectsBar, effectsValue, effects_);
  if (Text* t = fpsValue.get()) t->text = showFps_ ? "ON" : "OFF";
}

namespace {

void registerMenuSettings() {
  registerComponent<MenuSettings>("MenuSettings")
      .field("panel", &MenuSettings::panel)
      .field("titlePanel", &MenuSettings::titlePanel)
      .field("musicBar", &MenuSettings::musicBar)
      .field("effectsBar", &MenuSettings::effectsBar)
      .field("musicValue", &MenuSettings::musicValue)
      .field("effectsValue", &MenuSettings::effectsValue)
      .field("fpsValue", &MenuSettings::fpsValue)
      .op("Open", &MenuSettings::Open)
      .op("Close", &MenuSettings::Close)
      .op("MusicDown", &MenuSettings::MusicDown)
      .op("MusicUp", &MenuSettings::MusicUp)
      .op("EffectsDown", &MenuSettings::EffectsDown)
      .op("EffectsUp", &MenuSettings::EffectsUp)
      .op("ToggleFPSCounter", &MenuSettings::ToggleFPSCounter);
}

}  // namespace

RS_REGISTER_TYPES(registerMenuSettings);

}  // namespace rs
