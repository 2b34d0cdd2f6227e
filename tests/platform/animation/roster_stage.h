// A photo stage for the roster: a world with the game's renderer on an offscreen surface, the
// animation module and the UI, where heroes of the roster stand in a row, each posed at a time
// of a clip of the clip library, framed by one camera and named by labels. The roster pictures
// in docs/ and the roster picture test are made on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/render/pixel_image.h"
#include "platform/render/render_context.h"

namespace rs {
class RenderSystem;
}

namespace rs::test {

// The thirteen heroes, in the order of the portrait table.
const std::vector<std::string>& rosterHeroes();

struct KeyPose {
  std::string clip;
  float time;  // seconds into the clip
  std::string label;
};
// Poses that show what the clip library does: stance, walk, punches, kicks, air, block, hits,
// knockdown, victory and celebrations.
const std::vector<KeyPose>& keyPoses();

class RosterStage {
 public:
  struct Options {
    bool labels = true;  // names under the heroes
    bool floor = true;   // a floor with a blob shadow under each hero; off: heroes against the sky
  };
  // `scratch` is a folder the stage may write its pose controllers to.
  RosterStage(SurfaceSize size, const std::filesystem::path& scratch, Options options);
  ~RosterStage();

  bool ready() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  World& world() { return *world_; }

  // A hero at `at` turned `yawDegrees` from facing the camera, posed at `time` of `clip`.
  Object* addHero(const std::string& hero, Vec3 at, float yawDegrees, const std::string& clip,
                  float time);
  // Frames the box x in [-halfWidth, halfWidth], y in [bottom, top] from the front.
  void frame(float halfWidth, float bottom, float top);
  // A name under a point of the world (a hero's feet), once the camera is placed.
  void label(const std::string& text, Vec3 at);
  // Places `count` items in a row across the picture, left to right, `spacing` apart.
  static std::vector<Vec3> row(int count, float spacing);

  // How much broader (x) and taller (y) than the clip library's athletic build a hero is, from
  // the rest pose of its model; 1 where the model lacks the bones to tell.
  Vec2 buildScale(const std::string& hero);

  // Takes the heroes and labels away (at the end of the next frame), for the next picture.
  void clear();

  PixelImage picture();
  bool capture(const std::string& path, std::string* error);

 private:
  Object* make(const nlohmann::json& entry);
  std::string poseController(const std::string& clip);

  std::filesystem::path scratch_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
  SurfaceSize size_;
  Object* camera_ = nullptr;
  Object* canvas_ = nullptr;
  Options options_;
  std::vector<ObjectRef> cast_;  // heroes and labels
  std::string error_;
};

}  // namespace rs::test
