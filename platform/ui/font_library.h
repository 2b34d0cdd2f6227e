// The game's fonts by role, read from the system font packages at run time (fonts-bebas-neue
// for titles and the HUD, fonts-dejavu-core for body text). A missing font is logged once with
// its path; text in that font then draws nothing and measures zero.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/enum_names.h"
#include "platform/ui/font.h"

namespace rs {

RS_ENUM(FontFace, int, Title, Body);

// "title" / "body", and the family names "Bebas Neue" / "DejaVu Sans". Unknown names are null.
const std::string* fontPathFor(std::string_view name);
std::string fontPath(FontFace face);

// Cached per face for the whole run; null when the file cannot be read.
std::shared_ptr<Font> fontFor(FontFace face);
bool parseFontFace(std::string_view name, FontFace* face);

// Tests point a face at another file (or a missing one) to see the failure path.
void overrideFontPath(FontFace face, std::string path);

}  // namespace rs
