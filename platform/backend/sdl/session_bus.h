// Where the desktop has no D-Bus session bus, SDL's video start-up (its input-method and
// screen-saver code) still asks libdbus for one, and libdbus then forks the game to run
// dbus-launch --autolaunch, which may even start a bus daemon for the display: a tenth of the
// launch, for nothing the game needs. Both have their fallbacks without a bus (X11's own
// screen-saver switch; the game reads keys, never composed text).
#pragma once

namespace rs {

// Sets DBUS_SESSION_BUS_ADDRESS to an address that fails at once when libdbus would otherwise
// launch a bus: the variable is unset and there is no $XDG_RUNTIME_DIR/bus. Call before any
// other thread starts, since it changes the environment.
void skipSessionBusAutolaunch();

}  // namespace rs
