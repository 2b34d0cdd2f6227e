/*
 * Registers AudioItem as a plain record with the type registry, field by field, including
 * lastTimePlayed, which AudioPlayer updates as positioned sounds play.
 */
#include "combat/audio_item.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerAudioItem() {
  registerRecord<AudioItem>("AudioItem")
      .field<&AudioItem::name>()
      .field<&AudioItem::volume>()
      .field<&AudioItem::MinTimeBetweenCall>()
      .field<&AudioItem::loop>()
      .field<&AudioItem::clip>()
      .field<&AudioItem::lastTimePlayed>();
}

}  // namespace

RS_REGISTER_TYPES(registerAudioItem);

}  // namespace rs
