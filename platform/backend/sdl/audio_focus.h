// The window's focus for the sound: focus lost, minimising and the app going to the background
// mute the current world's sound; focus regained, restoring and coming back unmute it.
#pragma once

union SDL_Event;

namespace rs {

class AudioSystem;

void applyAudioFocusEvent(AudioSystem& audio, const SDL_Event& event);

// Call once after the window is open. Returns the listener token, for removeSdlEventListener.
int connectAudioToWindow();

}  // namespace rs
