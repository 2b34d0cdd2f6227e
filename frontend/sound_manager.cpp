/*
 * Plays clips picked by index from two lists, on one source for music and, where set, another for
 * effects. The first instance registers itself in _instance, survives scene loads and answers the
 * match's links; later copies leave that shared state alone both when created and when destroyed.
 * Callers reach the player through live() and must handle nullptr.
 */
#include "frontend/sound_manager.h"

#include <string>

#include "combat/game_settings.h"
#include "match/match_flow_links.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {
namespace {

const AudioClipRef* clipAt(const std::vector<AudioClipRef>& clips, int index, const char* list,
                           const Object& owner) {
  // The size is cast to int so that a negative index is not compared as a huge unsigned number.
  // The result points into the list itself, so it holds only while that list is unchanged.
  if (index >= 0 && index < static_cast<int>(clips.size())) return &clips[size_t(index)];
  logError("SoundManager on " + owner.name() + ": no " + list + " clip at index " +
           std::to_string(index));
  return nullptr;
}

}  // namespace

void SoundManager::onCreate() {
  if (live()) return;  // a reloaded scene's copy: nobody calls it, it goes with its scene
  _instance = Ref<SoundManager>(this);
  world().keepAcrossLoads(&object());
  answerMatch();
  if (std::optional<GameSettings> settings = GameSettings::load(world()))
    setVolumes(settings->MusicVolume, settings->SFXVolume);
}

void SoundManager::setVolumes(float music, float effects) {
  // When effectsSource is unset, the effects value is applied nowhere and effects play through
  // source, which has the music's volume.
  if (AudioSource* bg = source.get()) bg->volume = music;
  if (AudioSource* own = effectsSource.get()) own->volume = effects;
}

void SoundManager::onDestroy() {
  // A copy going away with its scene must not withdraw the answers or clear the reference that
  // belong to the first player.
  if (_instance.get() != this) return;
  MatchFlowLinks::menuSound.withdraw(this);
  MatchFlowLinks::fightMusic.withdraw(this);
  _instance = nullptr;
}

// Accepts the stored player only if the current world still lists that very component, so the
// search runs on every call.
SoundManager* SoundManager::live() {
  SoundManager* player = _instance.get();
  if (!player || !World::current()) return nullptr;
  // A player from an earlier world (tests make several) is gone with it.
  for (SoundManager* copy : World::current()->findComponents<SoundManager>(true))
    if (copy == player) return player;
  return nullptr;
}

void SoundManager::answerMatch() {
  // Both lambdas capture this, so the answers have to be withdrawn in onDestroy before the player
  // is gone.
  MatchFlowLinks::menuSound.answer(this, [this](int index) { playSingleAudio(index); });
  MatchFlowLinks::fightMusic.answer(this, [this] { playBg(kFightMusic); });
}

AudioSource* SoundManager::effects() const {
  if (AudioSource* own = effectsSource.get()) return own;
  return source.get();
}

void SoundManager::playBg(int index) {
  AudioSource* music = source.get();
  const AudioClipRef* clip = clipAt(allBgClips, index, "background", object());
  // Checked before stop(), so a bad index leaves the current track running.
  if (!music || !clip) return;
  music->stop();
  music->clip = *clip;
  music->play();
}

void SoundManager::playSingleAudio(int index) {
  AudioSource* out = effects();
  const AudioClipRef* clip = clipAt(allFX, index, "effect", object());
  // A one-shot leaves the source's own clip in place, so an effect sharing the music's source does
  // not replace the track.
  if (out && clip) out->playOneShot(*clip);
}

void SoundManager::playButtonAudio() {
  if (AudioSource* out = effects()) out->playOneShot(btnSound);
}

void SoundManager::playWaterSound() {
  AudioSource* ambient = waterAudioSource.get();
  // Repeated calls while the sound is running do not start it over.
  if (ambient && !ambient->isPlaying()) ambient->play();
}

void SoundManager::stopWaterSound() {
  if (AudioSource* ambient = waterAudioSource.get()) ambient->stop();
}

namespace {

void registerSoundManager() {
  registerComponent<SoundManager>("SoundManager")
      .field("allBgClips", &SoundManager::allBgClips)
      .field("allFX", &SoundManager::allFX)
      .field("btnSound", &SoundManager::btnSound)
      .field("source", &SoundManager::source)
      .field("effectsSource", &SoundManager::effectsSource)
      .field("waterAudioSource", &SoundManager::waterAudioSource)
      .op("playBg", &SoundManager::playBg)
      .op("playSingleAudio", &SoundManager::playSingleAudio)
      .op("playButtonAudio", &SoundManager::playButtonAudio)
      .op("playWaterSound", &SoundManager::playWaterSound)
      .op("stopWaterSound", &SoundManager::stopWaterSound);
}

}  // namespace

RS_REGISTER_TYPES(registerSoundManager);

}  // namespace rs
