/*
 * Keeps one table slot per face and loads its font the first time fontFor asks for it. Names are
 * mapped to a face first, and the face's number is the index into the table. Overriding a path
 * replaces the slot, so the next request loads the new file.
 */
#include "platform/ui/font_library.h"

#include <array>

#include "platform/core/log.h"

namespace rs {
namespace {

struct Slot {
  std::string path;
  std::shared_ptr<Font> font;
  bool tried = false;
};

// The entries must stand in the order of the FontFace values, since those index the array.
std::array<Slot, 2>& slots() {
  static std::array<Slot, 2> table{
      Slot{"/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf", nullptr, false},
      Slot{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr, false}};
  return table;
}

}  // namespace

bool parseFontFace(std::string_view name, FontFace* face) {
  if (name == "title" || name == "Bebas Neue" || name == "BebasNeue") {
    *face = FontFace::Title;
    return true;
  }
  if (name == "body" || name == "DejaVu Sans" || name == "DejaVuSans") {
    *face = FontFace::Body;
    return true;
  }
  return false;
}

const std::string* fontPathFor(std::string_view name) {
  FontFace face;
  if (!parseFontFace(name, &face)) return nullptr;
  return &slots()[static_cast<int>(face)].path;
}

std::string fontPath(FontFace face) {
  return slots()[static_cast<int>(face)].path;
}

std::shared_ptr<Font> fontFor(FontFace face) {
  Slot& slot = slots()[static_cast<int>(face)];
  if (!slot.tried) {
    // Set before loading, so a font that failed is neither read nor logged again.
    slot.tried = true;
    std::string error;
    slot.font = Font::load(slot.path, &error);
    if (!slot.font) {
      logError(error +
               "; install the font package (scripts/setup) — text in this font is not drawn");
    }
  }
  return slot.font;
}

void overrideFontPath(FontFace face, std::string path) {
  Slot& slot = slots()[static_cast<int>(face)];
  slot = Slot{std::move(path), nullptr, false};
}

}  // namespace rs
