// Device pointers for the UI: each change becomes one of the UI's pointer samples.
#pragma once

#include "platform/input/pointer_change.h"
#include "platform/ui/pointer_input.h"

namespace rs {

// Window-relative (normalised) positions, so the UI scales them to its canvas itself. A finger
// that lifts, and the mouse leaving the window, are gone; a released mouse still hovers.
PointerSample toPointerSample(const PointerChange& change);

}  // namespace rs
