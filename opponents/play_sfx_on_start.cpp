/*
 * Asks the global audio player for `sfx` once, in onStart, so the position is the one the object
 * has at that moment and a later change to `sfx` plays nothing.
 */
#include "opponents/play_sfx_on_start.h"

#include "combat/global_audio_player.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/type_registration.h"

namespace rs {

void PlaySFXOnStart::onStart() {
  GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform().position(), ObjectRef(&object()));
}

namespace {

void registerPlaySfxOnStart() {
  registerComponent<PlaySFXOnStart>("PlaySFXOnStart").field("sfx", &PlaySFXOnStart::sfx);
}

}  // namespace

RS_REGISTER_TYPES(registerPlaySfxOnStart);

}  // namespace rs
