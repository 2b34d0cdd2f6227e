// The UI module's front door: registering its component types and driver ops, and adding the
// canvas system to a world (drawing through the world's renderer when it has one).
#pragma once

namespace rs {

class World;
class CanvasSystem;

// UiRect, Canvas, Image, Text, Slider, Button and their records, and the driver ops
//   {"op":"pointer","id":N,"x":X,"y":Y,"down":true|false[,"gone":true]}   canvas units
//   {"op":"tap","path":"Canvas/Panel/Button"[,"id":N]}   press and release at its centre
// Both deliver at once and reply with the object under the pointer ("target", or null).
void registerUiTypes();

// Adds the canvas system; call after installRenderer so the UI draws over the scene (without
// a renderer the UI still lays out and takes pointers, which is all headless play needs).
CanvasSystem* installUi(World& world);

}  // namespace rs
