/*
 * Forwards static sound and music calls to the library held in one shared handle. Each call
 * fetches the library from the handle afresh, so a call made while there is none simply returns.
 */
#include "combat/global_audio_player.h"

#include "combat/audio_player.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

// An empty name means no sound was authored, so callers can pass an optional field unchecked.
void GlobalAudioPlayer::PlaySFX(const std::string& name) {
  if (AudioPlayer* library = audioPlayer.get(); library && !name.empty()) library->playSFX(name);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& name, Vec3 position) {
  if (AudioPlayer* library = audioPlayer.get(); library && !name.empty())
    library->playSFXAtPosition(name, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& name, Vec3 position,
                                          ObjectRef parent) {
  if (AudioPlayer* library = audioPlayer.get(); library && !name.empty())
    library->playSFXAtPosition(name, position, parent.get());
}

// The name is passed on even when empty, unlike the sound effect calls.
void GlobalAudioPlayer::PlayMusic(const std::string& name) {
  if (AudioPlayer* library = audioPlayer.get()) library->playMusic(name);
}

namespace {

// PlaySFXAtPosition is overloaded, so the cast picks the two-argument form for the registered
// operation.
void registerGlobalAudioPlayer() {
  registerStatics<GlobalAudioPlayer>("GlobalAudioPlayer")
      .staticField<&GlobalAudioPlayer::audioPlayer>()
      .staticOp("PlaySFX", &GlobalAudioPlayer::PlaySFX)
      .staticOp("PlaySFXAtPosition", static_cast<void (*)(const std::string&, Vec3)>(
                                         &GlobalAudioPlayer::PlaySFXAtPosition))
      .staticOp("PlayMusic", &GlobalAudioPlayer::PlayMusic);
}

}  // namespace

RS_REGISTER_TYPES(registerGlobalAudioPlayer);

namespace {
// The handle is static and has to be emptied explicitly on a process state reset.
void resetGlobalAudioPlayer() {
  GlobalAudioPlayer::audioPlayer = nullptr;
}
}  // namespace
RS_PROCESS_STATE_RESET(resetGlobalAudioPlayer);

}  // namespace rs
