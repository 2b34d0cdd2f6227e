// The game's log: ordinary and error lines, plain text, to standard error.
// Tests and the automation driver read the same lines through a capture sink.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rs {

struct LogLine {
  std::string text;
  bool error = false;
};

void log(const std::string& text);
void logError(const std::string& text);

// Logs `text` only the first time this exact text is logged in the process.
void logOnce(const std::string& text);

// Every line also goes to each listener; returns a token for removeLogListener.
int addLogListener(std::function<void(const LogLine&)> listener);
void removeLogListener(int token);
// Standard error output can be silenced (tests that provoke many errors).
void setLogToStderr(bool on);

// Collects every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(const std::string& text) const;  // an exact line
  bool containsSubstring(const std::string& part) const;
  int count(const std::string& text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int token_;
};

}  // namespace rs
