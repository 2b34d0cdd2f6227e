// Decodes sound files on one worker thread, in the order they were asked for, so a scene's
// sounds are ready soon after it loads without its load waiting for them. The worker runs only
// on otherwise idle processor time, so it never slows the frames down; whoever needs a clip
// before the worker reached it decodes it there and then instead of waiting in the queue.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/audio_clip.h"

namespace rs {

// One file's decode: queued, under way, or done (a clip, or the reason there is none).
class PendingAudioClip {
 public:
  PendingAudioClip(std::string path, std::string name)
      : path_(std::move(path)), name_(std::move(name)) {}
  // A clip that needs no decoding (made in memory).
  explicit PendingAudioClip(AudioClipPtr decoded)
      : state_(State::Done), result_{std::move(decoded), {}} {}
  const std::string& name() const { return name_; }

 private:
  friend class BackgroundDecoder;
  enum class State { Queued, Decoding, Done };
  std::string path_, name_;
  State state_ = State::Queued;
  AudioClipResult result_;
};

using PendingAudioClipPtr = std::shared_ptr<PendingAudioClip>;

class BackgroundDecoder {
 public:
  BackgroundDecoder() = default;
  BackgroundDecoder(const BackgroundDecoder&) = delete;
  BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;
  // Drops what is still queued and waits for the file under way.
  ~BackgroundDecoder();

  // Queues the file; the worker thread starts on first use.
  PendingAudioClipPtr enqueue(const std::string& path, const std::string& name);
  // The decoded result, waiting for it or decoding it on the calling thread.
  const AudioClipResult& wait(PendingAudioClip& pending);
  bool done(const PendingAudioClip& pending) const;
  // Moves a queued file to the front: it is needed soon.
  void prefer(const PendingAudioClipPtr& pending);
  // Forgets the queue; whatever was in it decodes when it is next waited for.
  void dropQueue();

 private:
  void run();
  void decode(PendingAudioClip& pending, std::unique_lock<std::mutex>& lock);

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<PendingAudioClipPtr> queue_;
  bool stopping_ = false;
  std::thread worker_;  // last, so it stops before the rest goes
};

}  // namespace rs
