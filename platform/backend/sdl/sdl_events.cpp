/*
 * Keeps listeners in one process-wide list and calls them from a copy of it. Tokens count upwards,
 * so a removed listener's token is not handed out again.
 */
#include "platform/backend/sdl/sdl_events.h"

#include <utility>
#include <vector>

namespace rs {
namespace {

struct Entry {
  int token;
  SdlEventListener listener;
};

// Built on first use, so it is ready even for a listener added during static initialisation.
std::vector<Entry>& listeners() {
  static std::vector<Entry> list;
  return list;
}

int nextToken = 1;

}  // namespace

int addSdlEventListener(SdlEventListener listener) {
  const int token = nextToken++;
  listeners().push_back({token, std::move(listener)});
  return token;
}

void removeSdlEventListener(int token) {
  auto& list = listeners();
  // An unknown token removes nothing.
  std::erase_if(list, [token](const Entry& e) { return e.token == token; });
}

void dispatchSdlEvent(const SDL_Event& event) {
  // A copy, so listeners may add or remove listeners while being called.
  const std::vector<Entry> snapshot = listeners();
  for (const Entry& entry : snapshot) entry.listener(event);
}

}  // namespace rs
