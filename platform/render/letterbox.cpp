/*
 * Fits a centred 16:9 band into an upright window and maps window positions onto it, taking the
 * rectangle from landscapeBand in both cases.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace rs {

bool isLetterboxed(SurfaceSize window) {
  return window.height > window.width;
}

SurfaceRect landscapeBand(SurfaceSize window) {
  if (!isLetterboxed(window)) return {0, 0, window.width, window.height};
  // A 1080x2400 window gives 607.5, rounded to 608, with y = 896. The minimum of 1 keeps a very
  // narrow window from getting an empty band.
  const int height = std::max(1, int(std::lround(window.width * 9.0 / 16.0)));
  return {0, (window.height - height) / 2, window.width, height};
}

Vec2 windowToBand(Vec2 normalized, SurfaceSize window) {
  const SurfaceRect band = landscapeBand(window);
  if (band.height <= 0 || window.height <= 0) return normalized;
  // The band's top edge, counted from the window's top, in window pixels.
  const float top = float(window.height - band.y - band.height);
  return {normalized.x, (normalized.y * float(window.height) - top) / float(band.height)};
}

bool insideBand(Vec2 bandNormalized) {
  return bandNormalized.x >= 0 && bandNormalized.x <= 1 && bandNormalized.y >= 0 &&
         bandNormalized.y <= 1;
}

}  // namespace rs
