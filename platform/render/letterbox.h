// The match is laid out for a phone held sideways. A window taller than wide (the phone held
// upright) still shows the landscape picture: a 16:9 band across the full width, centred, with
// black bars above and below. Landscape windows of any aspect use the whole window.
#pragma once

#include "platform/core/math.h"
#include "platform/render/render_context.h"

namespace rs {

bool isLetterboxed(SurfaceSize window);
// Where the game is drawn in `window`: the whole window unless it is taller than wide.
SurfaceRect landscapeBand(SurfaceSize window);

// A position across the window (0..1, origin top-left, y down) as the same kind of position
// across the band. On a bar the result lies outside 0..1, so it hits nothing in the game and a
// finger dragged off the band keeps moving smoothly.
Vec2 windowToBand(Vec2 normalized, SurfaceSize window);
bool insideBand(Vec2 bandNormalized);

}  // namespace rs
