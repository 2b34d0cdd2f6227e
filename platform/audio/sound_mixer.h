// The game's mixer: channels (one per audio source) that play a clip from the start, play
// one-shots over it, stop, and report whether anything still sounds; two output groups with
// their own volume; the listener; muting while the game is out of focus.
//
// The mixer's own clock, advanced by the frame's unscaled time, decides what is playing, so a
// sound card, the loopback device and the silent output all report the same thing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_output.h"
#include "platform/audio/spatial.h"

namespace rs {

inline constexpr const char* kMusicGroup = "Music";
inline constexpr const char* kSfxGroup = "SFX";

struct SoundSettings {
  float volume = 1;         // linear, 0..1
  bool loop = false;        // the channel's clip starts over when it ends; one-shots never loop
  float pitch = 1;          // playback speed, kept within 0.1..4
  float spatialBlend = 0;   // 0 flat, 1 fully positioned
  float minDistance = 1;    // metres heard at full volume
  float maxDistance = 500;  // metres past which it gets no quieter
  std::string group{};      // kMusicGroup, kSfxGroup or empty for none
};

using SoundChannelId = uint32_t;  // 0 is "no channel"

class SoundMixer {
 public:
  explicit SoundMixer(std::unique_ptr<SoundOutput> output);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  SoundOutput& output() { return *output_; }

  SoundChannelId createChannel();
  void destroyChannel(SoundChannelId channel);  // silences what it plays
  bool hasChannel(SoundChannelId channel) const;

  // The clip that play() starts; a clip already playing carries on until the next play().
  void setClip(SoundChannelId channel, AudioClipPtr clip);
  // Volume, loop, pitch, distance and group apply at once, also to sounds already playing.
  void setSettings(SoundChannelId channel, const SoundSettings& settings);
  void setPosition(SoundChannelId channel, Vec3 position);

  void play(SoundChannelId channel);  // the clip from its start, cutting off its last play
  // The clip once, over whatever the channel plays, at the channel's volume × `volumeScale`.
  void playOneShot(SoundChannelId channel, AudioClipPtr clip, float volumeScale = 1);
  void stop(SoundChannelId channel);                  // the clip and every one-shot
  bool isPlaying(SoundChannelId channel) const;       // the clip or any one-shot
  double playbackTime(SoundChannelId channel) const;  // seconds into the clip's current pass
  // What the channel's clip is heard at now: volume × group × distance, before master and focus.
  float audibleGain(SoundChannelId channel) const;

  void setListener(const ListenerPose& listener);
  const ListenerPose& listener() const { return listener_; }

  // Unknown group names are refused with a logged error.
  bool setGroupVolume(const std::string& group, float volume);
  float groupVolume(const std::string& group) const;

  // Out of focus (window minimised, app in the background) everything is muted; sounds go on
  // in silence so that they are where they would be when focus returns.
  void setFocused(bool focused);
  bool focused() const { return focused_; }

  // Moves every channel on by `seconds` of real time and updates the output.
  void advance(double seconds);

 private:
  struct Voice {
    AudioClipPtr clip{};
    double cursor = 0;      // seconds into the clip
    float volumeScale = 1;  // one-shots only
    VoiceId output = 0;
    VoiceMix lastMix{};
  };
  struct Channel {
    AudioClipPtr clip{};
    SoundSettings settings;
    Vec3 position;
    std::optional<Voice> main;
    std::vector<Voice> oneShots;
  };

  Channel* find(SoundChannelId channel);
  const Channel* find(SoundChannelId channel) const;
  VoiceMix mixFor(const Channel& channel, const Voice& voice, bool loop) const;
  void startVoice(const Channel& channel, Voice& voice, bool loop);
  void refresh(Channel& channel);
  void silence(Voice& voice);
  float groupGain(const std::string& group) const;
  void applyMasterGain();

  std::unique_ptr<SoundOutput> output_;
  std::unordered_map<SoundChannelId, Channel> channels_;
  SoundChannelId lastChannel_ = 0;
  ListenerPose listener_;
  std::map<std::string, float> groupVolumes_{{kMusicGroup, 1.0f}, {kSfxGroup, 1.0f}};
  mutable std::set<std::string> reportedGroups_;
  bool focused_ = true;
};

}  // namespace rs
