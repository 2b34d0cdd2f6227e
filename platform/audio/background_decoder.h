// Decodes sound files on one worker thread, in the order they were asked for, so a scene's
// sounds are ready soon after it loads without its load waiting for them. The worker runs only
// on otherwise idle processor time, so it never slows the frames down; whoever needs a clip the
// worker has not finished decodes it there and then instead of waiting for the worker.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/audio_clip.h"

namespace rs {

// One file's decode: queued, under way, or done (a clip, or the reason there is none).
class PendingAudioClip {
 public:
  PendingAudioClip(std::string path, std::string name, bool large)
      : path_(std::move(path)), name_(std::move(name)), large_(large) {}
  // A clip that needs no decoding (made in memory).
  explicit PendingAudioClip(AudioClipPtr decoded)
      : state_(State::Done), result_{std::move(decoded), {}} {}
  const std::string& name() const { return name_; }
  // A long file (music): decoding it takes a good part of a second on a slow core.
  bool large() const { return large_; }

 private:
  friend class BackgroundDecoder;
  enum class State { Queued, Decoding, Done };
  std::string path_, name_;
  bool large_ = false;
  State state_ = State::Queued;
  AudioClipResult result_;
};

using PendingAudioClipPtr = std::shared_ptr<PendingAudioClip>;

class BackgroundDecoder {
 public:
  BackgroundDecoder();
  BackgroundDecoder(const BackgroundDecoder&) = delete;
  BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;
  // Drops what is still queued; a file under way finishes on its own, nobody waits for it.
  ~BackgroundDecoder();

  // Queues the file; the worker thread starts on first use.
  PendingAudioClipPtr enqueue(const std::string& path, const std::string& name);
  // The decoded result, decoding it on the calling thread unless the worker has finished it.
  const AudioClipResult& wait(PendingAudioClip& pending);
  bool done(const PendingAudioClip& pending) const;
  // Moves a queued file to the front: it is needed soon.
  void prefer(const PendingAudioClipPtr& pending);
  // Forgets the queue; whatever was in it decodes when it is next waited for.
  void dropQueue();

 private:
  // What the worker shares with the decoder; the worker keeps it alive after the decoder goes.
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<PendingAudioClipPtr> queue;
    bool stopping = false;
    bool started = false;
  };
  // Called with the lock held, once.
  void startWorker();
  static void run(std::shared_ptr<Shared> shared);
  static void finish(PendingAudioClip& pending, AudioClipResult result);

  std::shared_ptr<Shared> shared_;
};

}  // namespace rs
