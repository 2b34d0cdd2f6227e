#include "combat/audio_item.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerAudioItem() {
  registerRecord<AudioItem>("AudioItem")
      .field("name", &AudioItem::name)
      .field("volume", &AudioItem::volume)
      .field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall)
      .field("loop", &AudioItem::loop)
      .field("clip", &AudioItem::clip)
      .field("lastTimePlayed", &AudioItem::lastTimePlayed);
}

}  // namespace

RS_REGISTER_TYPES(10, registerAudioItem);

}  // namespace rs
