#include "platform/audio/background_decoder.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/core/log.h"

namespace rs {

BackgroundDecoder::BackgroundDecoder() : shared_(std::make_shared<Shared>()) {}

BackgroundDecoder::~BackgroundDecoder() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->queue.clear();
  }
  shared_->changed.notify_all();
}

PendingAudioClipPtr BackgroundDecoder::enqueue(const std::string& path, const std::string& name) {
  constexpr std::uintmax_t kLargeFileBytes = 256 * 1024;  // about 20 s of Vorbis music
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  auto pending = std::make_shared<PendingAudioClip>(path, name, !ec && bytes >= kLargeFileBytes);
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queue.push_back(pending);
    if (!shared_->started) {
      shared_->started = true;
      startWorker();
    }
  }
  shared_->changed.notify_all();
  return pending;
}

// Where no thread can be had (a browser page without threads), nothing decodes ahead: each
// file decodes when it is first waited for.
void BackgroundDecoder::startWorker() {
  try {
    std::thread(run, shared_).detach();
  } catch (const std::system_error& error) {
    logOnce(std::string("sounds decode when first played: no worker thread (") + error.what() +
            ")");
  }
}

const AudioClipResult& BackgroundDecoder::wait(PendingAudioClip& pending) {
  std::unique_lock lock(shared_->mutex);
  if (pending.state_ != PendingAudioClip::State::Done) {
    // Queued, or under way on a worker that may only get idle time: decode it here, now.
    pending.state_ = PendingAudioClip::State::Decoding;
    lock.unlock();
    AudioClipResult result = loadAudioClipFile(pending.path_, pending.name_);
    lock.lock();
    finish(pending, std::move(result));
  }
  return pending.result_;
}

bool BackgroundDecoder::done(const PendingAudioClip& pending) const {
  std::lock_guard lock(shared_->mutex);
  return pending.state_ == PendingAudioClip::State::Done;
}

void BackgroundDecoder::prefer(const PendingAudioClipPtr& pending) {
  std::lock_guard lock(shared_->mutex);
  auto& queue = shared_->queue;
  auto queued = std::find(queue.begin(), queue.end(), pending);
  if (queued == queue.end()) return;
  queue.erase(queued);
  queue.push_front(pending);
}

void BackgroundDecoder::dropQueue() {
  std::lock_guard lock(shared_->mutex);
  shared_->queue.clear();
}

// Called with the lock held: the first decode to finish is the one kept.
void BackgroundDecoder::finish(PendingAudioClip& pending, AudioClipResult result) {
  if (pending.state_ == PendingAudioClip::State::Done) return;
  pending.result_ = std::move(result);
  pending.state_ = PendingAudioClip::State::Done;
}

void BackgroundDecoder::run(std::shared_ptr<Shared> shared) {
  // Idle time only: on a phone's two cores the frame and the rasteriser come first. Where the
  // system refuses, the worker simply runs at normal priority.
  sched_param none{};
  sched_setscheduler(0, SCHED_IDLE, &none);
  std::unique_lock lock(shared->mutex);
  while (true) {
    shared->changed.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
    if (shared->stopping) return;
    PendingAudioClipPtr next = std::move(shared->queue.front());
    shared->queue.pop_front();
    // One the game has already decoded, or is decoding, itself is skipped.
    if (next->state_ != PendingAudioClip::State::Queued) continue;
    next->state_ = PendingAudioClip::State::Decoding;
    lock.unlock();
    AudioClipResult result = loadAudioClipFile(next->path_, next->name_);
    lock.lock();
    finish(*next, std::move(result));
  }
}

}  // namespace rs
