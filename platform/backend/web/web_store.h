// The persistent store in the browser: the data folder is kept in the page's IndexedDB, read
// back before the game starts and written back after every change, so stored keys survive a
// reload and an installed game's restarts.
#pragma once

namespace rs {

class World;

inline constexpr const char* kWebDataDir = "/data";

// Mounts the data folder and reads what the browser kept; calls `ready` once that is in (also
// when the browser has no storage for the page: the game then starts with an empty store).
void loadWebStore(void (*ready)());
// Adds the system that writes the store back to the browser whenever the game's keys change.
void keepWebStore(World& world);

}  // namespace rs
