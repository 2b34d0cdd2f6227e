/*
 * Reduces SDL's window and app events to one call, setFocused, on the current world's AudioSystem.
 * Other events leave the sound as it was.
 */
#include "platform/backend/sdl/audio_focus.h"

#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/backend/sdl/sdl_events.h"
#include "platform/core/world.h"

namespace rs {

int connectAudioToWindow() {
  return addSdlEventListener([](const SDL_Event& event) {
    // Looked up for each event, so the listener outlives a change of world; without a world or an
    // AudioSystem the event is dropped.
    if (World* world = World::current())
      if (auto* audio = world->system<AudioSystem>()) applyAudioFocusEvent(*audio, event);
  });
}

void applyAudioFocusEvent(AudioSystem& audio, const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
        audio.setFocused(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
        audio.setFocused(true);
        break;
      default:
        break;
    }
    return;
  }
  switch (event.type) {
    // Both background events mute; the second just repeats the same state.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      audio.setFocused(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      audio.setFocused(true);
      break;
    default:
      break;
  }
}

}  // namespace rs
