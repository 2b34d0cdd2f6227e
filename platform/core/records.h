// What happened, in order, for the automation driver and the tests: log lines, scene loads,
// persistent-store writes, opened addresses, sounds, animation triggers, analytics events.
// Each record is a JSON object with "kind" and "frame".
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace rs {

class Records {
 public:
  // Adds a record of `kind`; `data`'s members are copied into it.
  static void add(const std::string& kind, nlohmann::json data = nlohmann::json::object());
  // Records with index >= since (indices count from 0 over the whole run).
  static nlohmann::json since(uint64_t since);
  static uint64_t count();
  static void setFrame(uint64_t frame);
  static void clear();

 private:
  static constexpr size_t kKeep = 10000;  // oldest records are dropped past this (a few MB)
};

}  // namespace rs
