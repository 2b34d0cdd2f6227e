// A 2D texture on the GPU, made from decoded pixels or generated ones (font atlases, the blob
// shadow's soft disc, the particle dot).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/pixel_image.h"

namespace rs {

enum class TextureFilter { Linear, Nearest };
enum class TextureFormat { Rgba8, R8 };  // R8: a single coverage channel (glyph atlases)

class Texture {
 public:
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  void upload(const PixelImage& image, TextureFilter filter = TextureFilter::Linear,
              bool mipmaps = true);
  void upload(int width, int height, TextureFormat format, const uint8_t* pixels,
              TextureFilter filter, bool mipmaps);
  void bind(int unit) const;

  bool valid() const { return id_ != 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

 private:
  unsigned id_ = 0;
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::Rgba8;
};

class Object;
class Resources;

// An image asset uploaded as a texture; nullptr, with one log line naming the file and the
// object `user` that asked for it (`kind` says what it is for: "texture", "sprite").
std::unique_ptr<Texture> loadTextureAsset(const std::string& name, const Resources& files,
                                          const Object& user, const char* kind);

}  // namespace rs
