/*
 * Sends each log line to standard error, unless silenced, and then to a list of listeners, all
 * held in one process-wide state. log, logError and logOnce all end in emit, which reads that
 * state. LogCapture is itself a listener that stores what it hears between its construction and
 * its destruction.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace rs {
namespace {

struct LogState {
  std::vector<std::pair<int, std::function<void(const LogLine&)>>> listeners;
  std::unordered_set<std::string> onceSeen;
  int nextToken = 1;
  bool toStderr = true;
};

// Built on first use, so a log call from another file's static initialiser finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

void emit(const std::string& text, bool error) {
  LogState& s = state();
  if (s.toStderr) std::fprintf(stderr, "%s%s\n", error ? "error: " : "", text.c_str());
  LogLine line{text, error};
  auto listeners = s.listeners;  // a listener may remove itself
  for (auto& [token, fn] : listeners) fn(line);
}

}  // namespace

void log(const std::string& text) {
  emit(text, false);
}
void logError(const std::string& text) {
  emit(text, true);
}

// Only texts passed to logOnce are remembered; one already written by log or logError still goes
// out the first time it comes here.
void logOnce(const std::string& text) {
  if (state().onceSeen.insert(text).second) emit(text, false);
}

int addLogListener(std::function<void(const LogLine&)> listener) {
  int token = state().nextToken++;
  state().listeners.emplace_back(token, std::move(listener));
  return token;
}

void removeLogListener(int token) {
  auto& l = state().listeners;
  std::erase_if(l, [token](auto& entry) { return entry.first == token; });
}

void setLogToStderr(bool on) {
  state().toStderr = on;
}

// The listener holds this object's address, so the destructor has to remove it by its token.
LogCapture::LogCapture() {
  token_ = addLogListener([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  removeLogListener(token_);
}

bool LogCapture::contains(const std::string& text) const {
  return count(text) > 0;
}

bool LogCapture::containsSubstring(const std::string& part) const {
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int LogCapture::count(const std::string& text) const {
  int n = 0;
  for (auto& l : lines_) n += l.text == text;
  return n;
}

}  // namespace rs
