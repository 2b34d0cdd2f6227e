/*
 * Caches sprite textures by name and owns them, so the returned pointers stay valid as long as the
 * cache does.
 */
#include "platform/ui/ui_textures.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"
#include "platform/render/pixel_image.h"

namespace rs {

const Texture* UiTextures::get(const std::string& name, const Resources& files,
                               const Object& user) {
  auto found = textures_.find(name);
  // A failed load is stored as null, so later calls return null here without trying the file
  // again.
  if (found != textures_.end()) return found->second.get();
  std::unique_ptr<Texture> texture = loadTextureAsset(name, files, user, "sprite");
  const Texture* result = texture.get();
  textures_[name] = std::move(texture);
  return result;
}

bool UiTextures::size(const std::string& name, const Resources& files, int* width, int* height) {
  auto found = textures_.find(name);
  // A null entry does not count as an answer; the image file is then read for its dimensions,
  // without caching them.
  if (found != textures_.end() && found->second) {
    *width = found->second->width();
    *height = found->second->height();
    return true;
  }
  auto path = files.find(name);
  PixelImage image;
  if (!path || !loadImageFile(path->string(), &image, nullptr)) return false;
  *width = image.width;
  *height = image.height;
  return true;
}

}  // namespace rs
