// Sprite textures for the UI, loaded by asset name ("ui/Panel.png") on first use and kept for
// the run. A sprite that cannot be loaded is logged once, naming the file and the element.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace rs {

class Object;
class Resources;

class UiTextures {
 public:
  const Texture* get(const std::string& name, const Resources& files, const Object& user);
  // Pixel size without a GL texture (for layouts that keep a sprite's aspect); false if unknown.
  bool size(const std::string& name, const Resources& files, int* width, int* height);

 private:
  std::map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace rs
