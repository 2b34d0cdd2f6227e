/*
 * Mutes the world's sound while the window or the app is out of use, by turning SDL window and app
 * events into focus changes on the audio system.
 */
#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/backend/sdl/sdl_events.h"
#include "platform/core/world.h"

namespace rs {

int AudioSystem::connectToWindow() {
  return addSdlEventListener([](const SDL_Event& event) {
    // The world is looked up for each event, so the listener keeps no pointer to one that may be
    // gone, and events without a world or audio system do nothing.
    if (World* world = World::current())
      if (auto* audio = world->system<AudioSystem>()) audio->handleSdlEvent(event);
  });
}

void AudioSystem::handleSdlEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
        setFocused(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
        setFocused(true);
        break;
      default:
        break;
    }
    return;
  }
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setFocused(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setFocused(true);
      break;
    default:
      break;
  }
}

}  // namespace rs
