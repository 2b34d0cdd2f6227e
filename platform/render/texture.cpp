/*
 * Puts pixels on the GPU as a 2D texture, and loads image assets into one. upload() can be
 * repeated on the same object: the GL id is kept while storage, filters, size and format are set
 * anew. loadTextureAsset() finds the file, decodes it and uploads it with the default filter and
 * mip levels, giving null if either of the first two steps fails.
 */
#include "platform/render/texture.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"
#include "platform/render/gl_api.h"
#include "platform/render/mip_chain.h"

namespace rs {

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
}

void Texture::upload(const PixelImage& image, TextureFilter filter, bool mipmaps) {
  upload(image.width, image.height, TextureFormat::Rgba8, image.rgba.data(), filter, mipmaps);
}

void Texture::upload(int width, int height, TextureFormat format, const uint8_t* pixels,
                     TextureFilter filter, bool mipmaps) {
  if (!id_) glGenTextures(1, &id_);
  // Uses whichever texture unit is active and leaves this texture bound there.
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed. Under GL's default alignment of 4, an R8 row 5 pixels wide would be
  // read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool single = format == TextureFormat::R8;
  auto level = [&](int index, int w, int h, const uint8_t* data) {
    glTexImage2D(GL_TEXTURE_2D, index, single ? GL_R8 : GL_RGBA8, w, h, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, data);
  };
  level(0, width, height, pixels);
  const GLint magnify = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  GLint minify = magnify;
  if (mipmaps) {
    int index = 0;
    if (pixels) {
      // The full image is level 0, so the first halved one goes in as level 1.
      for (const MipLevel& smaller : halvedLevels(width, height, single ? 1 : 4, pixels))
        level(++index, smaller.width, smaller.height, smaller.pixels.data());
    } else {
      // Null pixels reserve storage only; this call creates the smaller levels the mipmap filter
      // needs for the texture to be complete.
      glGenerateMipmap(GL_TEXTURE_2D);  // nothing to average yet
    }
    minify = filter == TextureFilter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  width_ = width;
  height_ = height;
  format_ = format;
}

// Leaves `unit` active, so later texture calls act on it.
void Texture::bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, id_);
}

std::unique_ptr<Texture> loadTextureAsset(const std::string& name, const Resources& files,
                                          const Object& user, const char* kind) {
  auto path = files.find(name);
  if (!path) {
    logError(std::string(kind) + " '" + name + "' (used by " + user.path() +
             "): no such file in the assets");
    return nullptr;
  }
  std::string error;
  PixelImage image;
  if (!loadImageFile(path->string(), &image, &error)) {
    logError(error + " (used by " + user.path() + ")");
    return nullptr;
  }
  auto texture = std::make_unique<Texture>();
  texture->upload(image);
  return texture;
}

}  // namespace rs
