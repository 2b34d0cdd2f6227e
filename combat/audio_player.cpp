/*
 * Looks sounds up by name in AudioList and plays them in one of three ways. Flat effects share the
 * player's own source, positioned effects each get a new object with its own source, and music
 * gets an object that loops. Volumes are the entry's own times the effect or music volume, which
 * onCreate takes from the game settings. Effects with an unknown name are logged and otherwise
 * ignored.
 */
#include "combat/audio_player.h"

#include "combat/game_settings.h"
#include "combat/global_audio_player.h"
#include "combat/time_to_live.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

void reportUnknown(const std::string& name) {
  log("no sfx found with name: " + name);
}

}  // namespace

void AudioPlayer::onCreate() {
  // The latest player created takes over the global slot.
  GlobalAudioPlayer::audioPlayer = this;
  source = getComponent<AudioSource>();
  // Loaded settings replace the volumes set on the component; without settings those stay.
  if (std::optional<GameSettings> settings = GameSettings::load(world())) {
    musicVolume = settings->MusicVolume;
    sfxVolume = settings->SFXVolume;
  }
}

const AudioClipRef* AudioPlayer::pickClip(const AudioItem& item) {
  if (item.clip.empty()) return nullptr;
  // The upper bound is exclusive, so three clips give 0, 1 or 2. The pointer returned leads into
  // AudioList and holds only while that list is unchanged.
  const int i = world().random().range(0, static_cast<int>(item.clip.size()));
  return &item.clip[static_cast<size_t>(i)];
}

void AudioPlayer::playSFX(const std::string& name) {
  bool found = false;
  for (AudioItem& item : AudioList) {
    // The search goes on after a match, so entries sharing a name all play.
    if (item.name != name) continue;
    found = true;
    const AudioClipRef* clip = pickClip(item);
    AudioSource* s = source.get();
    if (!s) continue;
    if (clip) s->playOneShot(*clip);
    // The shared source's settings change for everything still playing on it, too.
    s->volume = sfxVolume * item.volume;
    s->loop = item.loop;
  }
  if (!found) reportUnknown(name);
}

void AudioPlayer::playSFXAtPosition(const std::string& name, Vec3 position) {
  // Without a parent given, the sound hangs under the topmost object of the player's own
  // hierarchy.
  playSFXAtPosition(name, position, object().transform().root());
}

void AudioPlayer::playSFXAtPosition(const std::string& name, Vec3 position, Object* parent) {
  bool found = false;
  const float now = static_cast<float>(world().time());
  for (AudioItem& item : AudioList) {
    if (item.name != name) continue;
    found = true;
    // With a gap of 0.5, an entry last played at 10.0 stays silent at 10.3 and plays again from
    // 10.5. The return also skips later entries of the same name.
    if (now - item.lastTimePlayed < item.MinTimeBetweenCall) return;
    item.lastTimePlayed = now;
    const AudioClipRef* clip = pickClip(item);

    Object* sound = world().createObject(name, parent);
    sound->transform().setPosition(position);
    auto* voice = sound->addComponent<AudioSource>();
    if (clip) voice->clip = *clip;
    voice->spatialBlend = 1.0f;
    voice->minDistance = kPositionedMinDistance;
    voice->volume = item.volume * sfxVolume;
    // Joins the player's own output group, so mixing treats positioned and flat sounds alike.
    if (AudioSource* own = source.get()) voice->outputGroup = own->outputGroup;
    voice->loop = item.loop;
    voice->play();
    // The sound object lives as long as its clip. A looping sound has no end, so it gets no timer.
    if (!item.loop && clip && *clip)
      sound->addComponent<TimeToLive>()->LifeTime = static_cast<float>(clip->length());
  }
  if (!found) reportUnknown(name);
}

void AudioPlayer::playMusic(const std::string& name) {
  Object* music = world().createObject("Music");
  auto* voice = music->addComponent<AudioSource>();
  for (AudioItem& item : AudioList) {
    if (item.name != name) continue;
    // Music takes the first clip, not a random one.
    if (!item.clip.empty()) voice->clip = item.clip.front();
    voice->loop = true;
    voice->volume = item.volume * musicVolume;
    voice->play();
  }
}

namespace {

void registerAudioPlayer() {
  registerComponent<AudioPlayer>("AudioPlayer")
      .field<&AudioPlayer::AudioList>()
      .field<&AudioPlayer::source>()
      .field<&AudioPlayer::musicVolume>()
      .field<&AudioPlayer::sfxVolume>()
      .op("playSFX", &AudioPlayer::playSFX)
      .op("playSFXAtPosition", static_cast<void (AudioPlayer::*)(const std::string&, Vec3)>(
                                   &AudioPlayer::playSFXAtPosition))
      .op("playMusic", &AudioPlayer::playMusic);
}

}  // namespace

RS_REGISTER_TYPES(registerAudioPlayer);

}  // namespace rs
