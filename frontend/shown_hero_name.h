// The name under a carousel: the name of the model the carousel shows now, spaced and in
// capitals ("CaptainAmerica" reads "CAPTAIN AMERICA").
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Text;

class ShownHeroName : public Component {
 public:
  ObjectRef carousel;  // the parent of the carousel's models
  Ref<Text> label;

  void onFrame() override;

  // "CaptainAmerica" -> "CAPTAIN AMERICA".
  static std::string displayName(const std::string& objectName);
};

}  // namespace rs
