// A label: UTF-8 text in the title face (Bebas Neue: titles, the HUD) or the body face
// (DejaVu Sans), sized in canvas units, aligned in its rect, optionally wrapped, with an
// outline or a drop shadow so it reads over the busy 3D scene.
#pragma once

#include <string>

#include "platform/core/enum_names.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace rs {

RS_ENUM(TextAnchor, int, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom,
        BottomRight);

class Text : public Graphic {
 public:
  std::string text;
  FontFace font = FontFace::Body;
  float fontSize = 36;  // canvas units per em
  TextAnchor alignment = TextAnchor::TopLeft;
  bool wrap = false;
  float lineSpacing = 1;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // canvas units; 0: no outline
  Color shadowColor{0, 0, 0, 0.6f};
  Vec2 shadowOffset{0, 0};  // canvas units; zero: no shadow

  Text() { raycastTarget = false; }  // labels let pointers through to what they sit on

  // Width and height of the text laid out in its rect's width, canvas units (0 without a font).
  float preferredWidth() const;
  float preferredHeight() const;
  void draw(UiDrawContext& context, const CanvasRect& rect) override;

  TextLayoutOptions options(float scale) const;
};

}  // namespace rs
