/*
 * Finds the first active child of the carousel each frame and writes its object name, reformatted,
 * to the label. If no child is active, the label keeps its last text.
 */
#include "frontend/shown_hero_name.h"

#include <cctype>

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/type_registration.h"
#include "platform/ui/text.h"

namespace rs {

std::string ShownHeroName::displayName(const std::string& objectName) {
  std::string out;
  for (size_t i = 0; i < objectName.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(objectName[i]);
    // Looks back at the source string, because out is already in capitals. In "CaptainAmerica" the
    // A at index 7 follows a small n and gets a space; in "IRONMan" the M follows a capital and
    // gets none.
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(objectName[i - 1])))
      out += ' ';
    out += static_cast<char>(std::toupper(c));
  }
  return out;
}

void ShownHeroName::onFrame() {
  const Object* models = carousel.get();
  Text* text = label.get();
  if (!models || !text) return;
  for (const Object* model : models->transform().children())
    if (model->activeSelf()) {
      text->text = displayName(model->name());
      return;
    }
}

namespace {

void registerShownHeroName() {
  registerComponent<ShownHeroName>("ShownHeroName")
      .field("carousel", &ShownHeroName::carousel)
      .field("label", &ShownHeroName::label);
}

}  // namespace

RS_REGISTER_TYPES(registerShownHeroName);

}  // namespace rs
