/*
 * Drives one mixer channel on behalf of a component, from its creation to its destruction. play
 * hands a ready clip to the channel at once; otherwise it parks a copy in waitingToPlay_, which
 * startWaitingPlay picks up when the audio system calls it. Both play and playOneShot push the
 * current fields to the mixer first. A parked play counts as playing, so stopping or disabling the
 * source cancels it too.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/records.h"
#include "platform/core/world.h"

namespace rs {

void AudioSource::onCreate() {
  system_ = &AudioSystem::of(world());
  channel_ = system_->mixer().createChannel();
  system_->addSource(this);
}

void AudioSource::onStart() {
  if (playOnStart) play();
}

void AudioSource::onDisable() {
  // A source that goes away takes its sound with it.
  if (isPlaying()) stop();
}

void AudioSource::onDestroy() {
  if (!system_) return;
  system_->removeSource(this);
  system_->mixer().destroyChannel(channel_);
  // Clearing system_ makes a later stop, sync or isPlaying do nothing instead of using the
  // destroyed channel.
  system_ = nullptr;
  channel_ = 0;
}

void AudioSource::sync() {
  if (!system_) return;
  SoundMixer& mixer = system_->mixer();
  SoundSettings settings;
  settings.volume = volume;
  settings.loop = loop;
  settings.pitch = pitch;
  settings.spatialBlend = spatialBlend;
  settings.minDistance = minDistance;
  settings.maxDistance = maxDistance;
  settings.group = outputGroup;
  mixer.setSettings(channel_, settings);
  mixer.setPosition(channel_, transform().position());
}

bool AudioSource::readyToPlay(const char* what) const {
  if (system_ && isActiveAndEnabled()) return true;
  log(object().name() + ": cannot " + what + ", its audio source is disabled or inactive");
  return false;
}

void AudioSource::play() {
  if (!readyToPlay("play")) return;
  sync();
  // The record is made at the request, so a parked play is logged now even if it sounds later.
  record("play", clip, volume, loop);
  if (!clip.ready()) {
    // Still decoding: it starts when the frame's sound is mixed, after the frame is drawn.
    waitingToPlay_ = clip;
    framesWaited_ = 0;
    clip.prefer();
    return;
  }
  // An older parked play is dropped, or it would replace this clip when startWaitingPlay next
  // runs.
  waitingToPlay_.reset();
  system_->mixer().setClip(channel_, clip.clip());
  system_->mixer().play(channel_);
}

void AudioSource::startWaitingPlay() {
  if (!waitingToPlay_ || !system_) return;
  // A long piece of music gets a few frames for the background decoder before this frame
  // decodes it itself: it then starts a moment late instead of holding up the picture.
  constexpr int kFramesToWaitForMusic = 30;
  // play set the count to 0, so the first 29 calls return while large music is undecoded; the 30th
  // goes on to clip(), which decodes it on this thread. A smaller clip never waits here.
  if (waitingToPlay_->large() && !waitingToPlay_->ready() &&
      ++framesWaited_ < kFramesToWaitForMusic) {
    return;
  }
  framesWaited_ = 0;
  system_->mixer().setClip(channel_, waitingToPlay_->clip());
  system_->mixer().play(channel_);
  waitingToPlay_.reset();
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!readyToPlay("play a one-shot")) return;
  sync();
  // clip() decodes here if the worker is not done, so a one-shot is never parked.
  system_->mixer().playOneShot(channel_, oneShot.clip(), volumeScale);
  // With volume 0.5 and a scale of 0.5 the record says 0.25.
  record("oneShot", oneShot, volume * volumeScale, false);
}

void AudioSource::stop() {
  if (!system_) return;
  waitingToPlay_.reset();
  system_->mixer().stop(channel_);
  record("stop", clip, volume, loop);
}

bool AudioSource::isPlaying() const {
  return system_ && (waitingToPlay_ || system_->mixer().isPlaying(channel_));
}

double AudioSource::playbackTime() const {
  return system_ ? system_->mixer().playbackTime(channel_) : 0.0;
}

void AudioSource::record(const char* action, const AudioClipRef& what, float gain,
                         bool looping) const {
  Records::add("sound", {{"action", action},
                         {"clip", what.name.empty() ? Json(nullptr) : Json(what.name)},
                         {"object", object().name()},
                         {"objectId", object().id()},
                         {"position", Convert<Vec3>::toJson(transform().position())},
                         {"volume", gain},
                         {"loop", looping},
                         {"spatialBlend", spatialBlend},
                         {"group", outputGroup}});
}

}  // namespace rs
