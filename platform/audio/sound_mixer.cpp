/*
 * Keeps the playing state of each channel as voices with their own cursors, and mirrors it to the
 * output. A change of settings, position, listener or group volume is stored first; refresh() then
 * works out the mix again through mixFor() and sends on what differs. advance() moves the cursors,
 * drops the voices that have ended and then lets the output run. Calls that name an unknown
 * channel do nothing or return a neutral value.
 */
#include "platform/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace rs {
namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

// Moves a voice on; false once a voice that does not loop has run past its end.
bool runVoice(double& cursor, double length, double seconds, float pitch, bool loop) {
  // The cursor is in clip seconds, so pitch scales the step: at 1.9 s of a 2 s loop, 0.1 s at
  // pitch 3 gives 2.2, which wraps to 0.2.
  cursor += seconds * pitch;
  if (cursor < length) return true;
  // The length check also keeps fmod from dividing by zero, which would turn the cursor into NaN.
  if (!loop || length <= 0) return false;
  cursor = std::fmod(cursor, length);
  return true;
}

}  // namespace

SoundMixer::SoundMixer(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {
  applyMasterGain();
}

// The body runs before the members are destroyed, so output_ is still there to stop the voices.
SoundMixer::~SoundMixer() {
  for (auto& [id, channel] : channels_) {
    if (channel.main) silence(*channel.main);
    for (Voice& shot : channel.oneShots) silence(shot);
  }
}

SoundChannelId SoundMixer::createChannel() {
  // Incremented before use, so the first id is 1 and 0 stays free for "no channel".
  SoundChannelId id = ++lastChannel_;
  channels_[id] = Channel{};
  return id;
}

void SoundMixer::destroyChannel(SoundChannelId channel) {
  // Must come before the erase, which would drop the voice ids and leave the output playing them.
  stop(channel);
  channels_.erase(channel);
}

bool SoundMixer::hasChannel(SoundChannelId channel) const {
  return find(channel) != nullptr;
}

SoundMixer::Channel* SoundMixer::find(SoundChannelId channel) {
  auto found = channels_.find(channel);
  return found == channels_.end() ? nullptr : &found->second;
}

const SoundMixer::Channel* SoundMixer::find(SoundChannelId channel) const {
  auto found = channels_.find(channel);
  return found == channels_.end() ? nullptr : &found->second;
}

void SoundMixer::setClip(SoundChannelId channel, AudioClipPtr clip) {
  // A playing voice holds its own clip pointer, so replacing this one does not disturb it.
  if (Channel* c = find(channel)) c->clip = std::move(clip);
}

void SoundMixer::setSettings(SoundChannelId channel, const SoundSettings& settings) {
  Channel* c = find(channel);
  if (!c) return;
  c->settings = settings;
  c->settings.pitch = std::clamp(settings.pitch, kMinPitch, kMaxPitch);
  refresh(*c);
}

void SoundMixer::setPosition(SoundChannelId channel, Vec3 position) {
  Channel* c = find(channel);
  if (!c) return;
  c->position = position;
  refresh(*c);
}

void SoundMixer::play(SoundChannelId channel) {
  Channel* c = find(channel);
  if (!c) return;
  // The old voice is cut off before the clip is checked, so play() on a channel with no clip or an
  // empty one leaves its main voice silent.
  if (c->main) silence(*c->main);
  c->main.reset();
  if (!c->clip || c->clip->frameCount() == 0) return;
  c->main = Voice{c->clip};
  startVoice(*c, *c->main, c->settings.loop);
}

void SoundMixer::playOneShot(SoundChannelId channel, AudioClipPtr clip, float volumeScale) {
  Channel* c = find(channel);
  if (!c || !clip || clip->frameCount() == 0) return;
  Voice& shot = c->oneShots.emplace_back(Voice{std::move(clip)});
  shot.volumeScale = std::max(0.0f, volumeScale);
  startVoice(*c, shot, false);
}

void SoundMixer::stop(SoundChannelId channel) {
  Channel* c = find(channel);
  if (!c) return;
  if (c->main) silence(*c->main);
  c->main.reset();
  for (Voice& shot : c->oneShots) silence(shot);
  c->oneShots.clear();
}

// Asks the mixer's voices and not the output, so a sound for which the output had no voice still
// counts until its cursor runs out.
bool SoundMixer::isPlaying(SoundChannelId channel) const {
  const Channel* c = find(channel);
  return c && (c->main || !c->oneShots.empty());
}

double SoundMixer::playbackTime(SoundChannelId channel) const {
  const Channel* c = find(channel);
  return c && c->main ? c->main->cursor : 0.0;
}

float SoundMixer::audibleGain(SoundChannelId channel) const {
  const Channel* c = find(channel);
  if (!c) return 0;
  // A default voice has a volume scale of 1, so the answer does not depend on whether the clip is
  // playing.
  Voice probe;
  return mixFor(*c, probe, c->settings.loop).gain;
}

void SoundMixer::setListener(const ListenerPose& listener) {
  // Flat channels are skipped below because their mix does not depend on where the listener is.
  listener_ = listener;
  for (auto& [id, channel] : channels_)
    if (channel.settings.spatialBlend > 0) refresh(channel);
}

bool SoundMixer::setGroupVolume(const std::string& group, float volume) {
  auto found = groupVolumes_.find(group);
  if (found == groupVolumes_.end()) {
    logError("unknown output group \"" + group + "\" (expected \"" + kMusicGroup + "\" or \"" +
             kSfxGroup + "\")");
    return false;
  }
  found->second = std::max(0.0f, volume);
  for (auto& [id, channel] : channels_)
    if (channel.settings.group == group) refresh(channel);
  return true;
}

float SoundMixer::groupVolume(const std::string& group) const {
  auto found = groupVolumes_.find(group);
  return found == groupVolumes_.end() ? 1.0f : found->second;
}

// Runs for every mix that is worked out, so an unknown name is remembered in reportedGroups_ and
// logged once, not at each refresh. That set is mutable because this method is const.
float SoundMixer::groupGain(const std::string& group) const {
  if (group.empty()) return 1.0f;
  auto found = groupVolumes_.find(group);
  if (found != groupVolumes_.end()) return found->second;
  if (reportedGroups_.insert(group).second)
    logError("unknown output group \"" + group + "\" on an audio source; it plays ungrouped");
  return 1.0f;
}

void SoundMixer::setFocused(bool focused) {
  focused_ = focused;
  applyMasterGain();
}

void SoundMixer::applyMasterGain() {
  output_->setMasterGain(focused_ ? 1.0f : 0.0f);
}

VoiceMix SoundMixer::mixFor(const Channel& channel, const Voice& voice, bool loop) const {
  const SoundSettings& s = channel.settings;
  SpatialMix spatial =
      spatialize(channel.position, listener_, s.spatialBlend, s.minDistance, s.maxDistance);
  VoiceMix mix;
  // The factors multiply: volume 0.8, group 0.5, distance 0.25 and a one-shot scale of 0.5 give
  // 0.05. Negative volumes count as 0, but there is no upper limit here.
  mix.gain = std::max(0.0f, s.volume) * groupGain(s.group) * spatial.gain * voice.volumeScale;
  mix.pitch = s.pitch;
  mix.loop = loop;
  mix.direction = spatial.direction;
  return mix;
}

void SoundMixer::startVoice(const Channel& channel, Voice& voice, bool loop) {
  voice.lastMix = mixFor(channel, voice, loop);
  voice.output = output_->startVoice(voice.clip, voice.lastMix);
}

void SoundMixer::refresh(Channel& channel) {
  auto update = [&](Voice& voice, bool loop) {
    VoiceMix mix = mixFor(channel, voice, loop);
    // lastMix is what the output was last told, so an unchanged mix costs no output call.
    if (mix == voice.lastMix) return;
    voice.lastMix = mix;
    output_->updateVoice(voice.output, mix);
  };
  if (channel.main) update(*channel.main, channel.settings.loop);
  for (Voice& shot : channel.oneShots) update(shot, false);
}

void SoundMixer::silence(Voice& voice) {
  output_->stopVoice(voice.output);
  voice.output = 0;
}

void SoundMixer::advance(double seconds) {
  // A negative step counts as zero, so cursors never run backwards.
  seconds = std::max(0.0, seconds);
  for (auto& [id, channel] : channels_) {
    float pitch = channel.settings.pitch;
    if (channel.main && !runVoice(channel.main->cursor, channel.main->clip->length(), seconds,
                                  pitch, channel.settings.loop)) {
      output_->releaseVoice(channel.main->output);
      channel.main.reset();
    }
    // The predicate also moves the cursor; erase_if calls it exactly once per one-shot, so none is
    // advanced twice.
    std::erase_if(channel.oneShots, [&](Voice& shot) {
      if (runVoice(shot.cursor, shot.clip->length(), seconds, pitch, false)) return false;
      output_->releaseVoice(shot.output);
      return true;
    });
  }
  // Comes last, so that the output runs with the ended voices already released.
  output_->advance(seconds);
}

}  // namespace rs
