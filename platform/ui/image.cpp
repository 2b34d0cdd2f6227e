/*
 * Paints one rect by the first case that applies: nothing at zero alpha, plain colour without a
 * texture, nine-slice borders, or the whole sprite, so preserveAspect has no effect on a sliced
 * image.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/ui_textures.h"

namespace rs {

void Image::draw(UiDrawContext& context, const CanvasRect& rect) {
  const Color c = drawnColor();
  if (c.a <= 0) return;
  PixelRect r = context.toPixels(rect);
  const Texture* texture =
      sprite.empty() ? nullptr : context.textures.get(sprite, context.files, object());
  if (!texture) {
    context.painter.rect(r, c);
    return;
  }
  if (slice.any()) {
    // The two factors take the borders from sprite pixels through canvas units to target pixels.
    context.painter.nineSlice(*texture, r, slice, sliceScale * context.scale, c);
    return;
  }
  if (preserveAspect && texture->width() > 0 && texture->height() > 0) {
    const float w = r.x1 - r.x0, h = r.y1 - r.y0;
    const float aspect = float(texture->width()) / texture->height();
    // The tighter side decides: a square sprite in a 200x100 rect gets 100x100, centred.
    const float fitW = std::min(w, h * aspect), fitH = fitW / aspect;
    const float cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
    r = {cx - fitW / 2, cy - fitH / 2, cx + fitW / 2, cy + fitH / 2};
  }
  context.painter.image(*texture, r, c);
}

}  // namespace rs
