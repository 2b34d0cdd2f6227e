#include "platform/audio/background_decoder.h"

#include <sched.h>

#include <algorithm>

namespace rs {

BackgroundDecoder::~BackgroundDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

PendingAudioClipPtr BackgroundDecoder::enqueue(const std::string& path, const std::string& name) {
  auto pending = std::make_shared<PendingAudioClip>(path, name);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(pending);
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
  return pending;
}

const AudioClipResult& BackgroundDecoder::wait(PendingAudioClip& pending) {
  std::unique_lock lock(mutex_);
  if (pending.state_ == PendingAudioClip::State::Queued) decode(pending, lock);
  changed_.wait(lock, [&] { return pending.state_ == PendingAudioClip::State::Done; });
  return pending.result_;
}

bool BackgroundDecoder::done(const PendingAudioClip& pending) const {
  std::lock_guard lock(mutex_);
  return pending.state_ == PendingAudioClip::State::Done;
}

void BackgroundDecoder::prefer(const PendingAudioClipPtr& pending) {
  std::lock_guard lock(mutex_);
  auto queued = std::find(queue_.begin(), queue_.end(), pending);
  if (queued == queue_.end()) return;
  queue_.erase(queued);
  queue_.push_front(pending);
}

void BackgroundDecoder::dropQueue() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

void BackgroundDecoder::run() {
  // Idle time only: on a phone's two cores the frame and the rasteriser come first. Where the
  // system refuses, the worker simply runs at normal priority.
  sched_param idle{};
  sched_setscheduler(0, SCHED_IDLE, &idle);
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    PendingAudioClipPtr next = std::move(queue_.front());
    queue_.pop_front();
    // One the game already decoded itself is skipped.
    if (next->state_ == PendingAudioClip::State::Queued) decode(*next, lock);
  }
}

// Called with the lock held; decodes without it, so others can queue and wait meanwhile.
void BackgroundDecoder::decode(PendingAudioClip& pending, std::unique_lock<std::mutex>& lock) {
  pending.state_ = PendingAudioClip::State::Decoding;
  lock.unlock();
  AudioClipResult result = loadAudioClipFile(pending.path_, pending.name_);
  lock.lock();
  pending.result_ = std::move(result);
  pending.state_ = PendingAudioClip::State::Done;
  changed_.notify_all();
}

}  // namespace rs
