/*
 * Builds a small world out of JSON object entries, poses heroes in it and renders them without a
 * window. The constructor sets up renderer, light, sky and camera and leaves ready() false if it
 * gets no renderer, in which case nothing else may be used. A picture then goes through frame(),
 * which places the camera, addHero() and label(), which fill cast_, and picture() or capture(),
 * which run one frozen frame and draw it. label() projects through the camera, so it has to come
 * after frame(). clear() empties cast_ and keeps the set, so one stage can serve many pictures; a
 * failed object leaves its reason in error_.
 */
#include "tests/platform/animation/roster_stage.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/animation/animation_system.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/state_machine.h"
#include "platform/core/template_library.h"
#include "platform/render/camera.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace rs::test {

using Json = nlohmann::json;

// The names double as file names, since addHero() and buildScale() load models/<name>.glb. The
// list is a function static, so callers may keep the reference they get.
const std::vector<std::string>& rosterHeroes() {
  static const std::vector<std::string> heroes = {
      "Flash",  "SpiderMan", "Hulk",        "IronMan",   "SuperMan", "CaptainAmerica", "Thor",
      "BatMan", "Thanos",    "WonderWomen", "BatSpider", "BatWomen", "Cyborg"};
  return heroes;
}

// Each entry is the clip, the seconds into it, and the caption. The clip name becomes both the
// state and the clip in the file poseController() writes, so it must match a clip in
// models/Clips.glb.
const std::vector<KeyPose>& keyPoses() {
  static const std::vector<KeyPose> poses = {
      {"Idle", 0.3f, "Idle"},
      {"WalkForward", 0.175f, "Walk"},
      {"Punch1", 0.14f, "Jab"},
      {"Punch3", 0.32f, "Haymaker"},
      {"Kick2", 0.27f, "Roundhouse"},
      {"Kick3", 0.38f, "Side kick"},
      {"JumpKick", 0.3f, "Jump kick"},
      {"Defend", 0.3f, "Block"},
      {"Hit1", 0.1f, "Hit"},
      {"KnockDownLying", 0.4f, "Knocked down"},
      {"GroundPunch", 0.32f, "Ground punch"},
      {"Victory", 1.0f, "Victory"},
      {"Celebration2", 0.5f, "Flex"},
  };
  return poses;
}

RosterStage::RosterStage(SurfaceSize size, const std::filesystem::path& scratch, Options options)
    : scratch_(scratch), size_(size), options_(options) {
  // The static's initialiser runs once per process, so a program that builds a stage per hero
  // still registers the component types once.
  static bool registered = [] {
    registerAnimationTypes();
    registerRenderTypes();
    registerUiTypes();
    return true;
  }();
  (void)registered;
  // An unset or empty variable falls back to assets/ under the working directory. The scratch
  // folder is an asset root as well, because poseController() writes its files there and names
  // them relative to it.
  const char* assets = std::getenv("RINGSIDE_ASSETS");
  WorldOptions where;
  where.assetRoots = {scratch.string(), assets && *assets ? assets : "assets"};
  where.dataDir = (scratch / "data").string();
  world_ = std::make_unique<World>(where);
  auto context = createSurfacelessContext(size, &error_);
  // From here on an early return leaves renderer_ and camera_ null, which is what ready() reports.
  if (!context) return;
  RenderSettings settings;
  settings.msaaSamples = 4;
  settings.renderEveryFrame = false;
  settings.landscapeOnly = false;  // upright portraits and sheets as drawn
  renderer_ = installRenderer(*world_, std::move(context), settings, &error_);
  if (!renderer_) return;
  installAnimationSystem(*world_);
  if (options.labels) installUi(*world_);

  // The vector points down and towards -z, the way the camera looks. The quaternion is written in
  // x, y, z, w order, as in addHero().
  make({{"name", "Sun"},
        {"rotation",
         [] {
           Quat q = Quat::lookRotation(Vec3{0.45f, -0.7f, -0.55f}.normalized());
           return Json{q.x, q.y, q.z, q.w};
         }()},
        {"components", {{{"type", "DirectionalLight"}, {"intensity", 1.05}}}}});
  make({{"name", "Sky"},
        {"components",
         {{{"type", "SkyBackground"},
           {"zenith", "#2f5fb8"},
           {"horizon", "#c9def5"},
           {"ground", "#5a5868"}}}}});
  if (options.floor)
    make({{"name", "Floor"},
          {"scale", {8, 1, 2}},
          {"components",
           {{{"type", "MeshRenderer"},
             {"mesh", "plane"},
             {"material",
              {{"baseColor", "#8d8fa3"},
               {"outline", false},
               {"highlight", 0},
               {"rimStrength", 0}}}}}}});
  // The 10 degrees here are twice the half angle that frame() computes its distance with, so the
  // two must change together.
  camera_ = make({{"name", "Camera"},
                  {"tag", "MainCamera"},
                  {"components", {{{"type", "Camera"}, {"fieldOfView", 10}}}}});
  if (options.labels) canvas_ = make({{"name", "Labels"}, {"components", {{{"type", "Canvas"}}}}});
}

RosterStage::~RosterStage() = default;

// Sends the entry as text through the template parser and instantiates it without a parent. On
// failure it returns null and overwrites error_; a success leaves an earlier error standing.
Object* RosterStage::make(const Json& entry) {
  ObjectSpec spec;
  std::string error;
  if (!world_->templates().parseObjectText(entry.dump(), "roster stage", spec, &error)) {
    error_ = error;
    return nullptr;
  }
  Object* o = world_->instantiate(spec, nullptr, &error);
  if (!o) error_ = error;
  return o;
}

std::string RosterStage::poseController(const std::string& clip) {
  const std::string name = "controllers/Pose-" + clip + ".json";
  std::filesystem::create_directories(scratch_ / "controllers");
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the model that names it is made. Heroes sharing a clip rewrite the same file with the
  // same content.
  std::ofstream(scratch_ / name) << Json{{"clips", {"models/Clips.glb"}},
                                         {"states", {{{"name", clip}, {"clip", clip}}}}}
                                        .dump();
  return name;
}

Object* RosterStage::addHero(const std::string& hero, Vec3 at, float yaw, const std::string& clip,
                             float time) {
  Quat facing = Quat::angleAxis(yaw, {0, 1, 0});
  Json children = {{{"name", "Model"},
                    {"components",
                     {{{"type", "Model"}, {"file", "models/" + hero + ".glb"}},
                      {{"type", "AnimationStateMachine"}, {"controller", poseController(clip)}}}}}};
  // The shadow goes with the floor and sits 0.01 above it, so the two don't share a plane.
  if (options_.floor)
    children.push_back({{"name", "Shadow"},
                        {"position", {0, 0.01, 0}},
                        {"components", {{{"type", "BlobShadow"}, {"size", 1.2}}}}});
  Object* o = make({{"name", hero},
                    {"position", {at.x, at.y, at.z}},
                    {"rotation", {facing.x, facing.y, facing.z, facing.w}},
                    {"children", children}});
  if (!o) return nullptr;
  cast_.push_back(o->ref());
  // One step from the start of the clip to the pose's time.
  if (auto* m = o->transform().find("Model")->getComponent<AnimationStateMachine>())
    m->advance(std::max(time, 1e-4f));
  return o;
}

// Centres the row on x = 0: three items 1.35 apart stand at 1.35, 0 and -1.35. A count of 0 gives
// an empty row.
std::vector<Vec3> RosterStage::row(int count, float spacing) {
  std::vector<Vec3> out;
  // The camera looks along -z, so the picture's left is world +x.
  for (int i = 0; i < count; ++i) out.push_back({(count - 1) * spacing / 2 - i * spacing, 0, 0});
  return out;
}

Vec2 RosterStage::buildScale(const std::string& hero) {
  std::string error;
  auto& models = AnimationSystem::of(*world_).models();
  auto model = models.get("models/" + hero + ".glb", &error);
  auto clips = models.get("models/Clips.glb", &error);
  const ModelNode *shoulder = model ? model->findNode("UpperArm_L") : nullptr,
                  *hips = model ? model->findNode("Hips") : nullptr;
  const ModelNode *baseShoulder = clips ? clips->findNode("UpperArm_L") : nullptr,
                  *baseHips = clips ? clips->findNode("Hips") : nullptr;
  if (!shoulder || !hips || !baseShoulder || !baseHips) return {1, 1};
  // A shoulder offset of 0.24 against a base of 0.20 would give 1.2. Smaller builds are held at 1,
  // so they are framed like the base one.
  return {std::max(1.0f, shoulder->translation.x / baseShoulder->translation.x),
          std::max(1.0f, hips->translation.y / baseHips->translation.y)};
}

void RosterStage::frame(float halfWidth, float bottom, float top) {
  const float aspect = static_cast<float>(size_.width) / size_.height;
  const float halfFov = 5.0f * kDegToRad;
  // The larger need wins, so the whole box fits. For a 96 by 160 picture and frame(0.75, -0.05,
  // 2.4), the width asks for 0.75 / 0.6 = 1.25 and the height for 1.225, so 1.25 is used and the
  // camera stands about 14.3 away.
  const float halfHeight = std::max(halfWidth / aspect, (top - bottom) / 2);
  const float distance = halfHeight / std::tan(halfFov);
  const Vec3 centre{0, (top + bottom) / 2, 0};
  camera_->transform().setPosition(centre + Vec3{0, 0, distance});
  camera_->transform().lookAt(centre);
  Camera::setWindowSize(size_, /*landscapeOnly=*/false);
}

void RosterStage::label(const std::string& text, Vec3 at) {
  if (!canvas_) return;
  Vec3 screen = camera_->getComponent<Camera>()->worldToScreenPoint(at);
  // The projected point becomes a fraction of the picture, and both anchors take it, so the label
  // is pinned to that point at its own fixed size.
  const float x = screen.x / size_.width, y = screen.y / size_.height;
  Object* o = make({{"name", text},
                    {"components",
                     {{{"type", "UiRect"},
                       {"anchorMin", {x, y}},
                       {"anchorMax", {x, y}},
                       {"pivot", {0.5, 1}},
                       {"size", {300, 60}},
                       {"anchoredPosition", {0, -6}}},
                      {{"type", "Text"},
                       {"text", text},
                       {"font", "Title"},
                       {"fontSize", 46},
                       {"alignment", "Top"},
                       {"color", "#ffffff"},
                       {"outlineColor", "#101018"},
                       {"outlineWidth", 3}}}}});
  if (!o) return;
  // make() creates objects without a parent, so the label is moved under the canvas afterwards.
  o->transform().setParent(canvas_, false);
  cast_.push_back(o->ref());
}

// The frame that the next picture() or capture() runs carries the removal out before anything is
// drawn, so old and new heroes don't mix.
void RosterStage::clear() {
  for (ObjectRef r : cast_)
    if (Object* o = r.get()) world_->destroy(o);
  cast_.clear();
}

PixelImage RosterStage::picture() {
  // One frame lays the labels out; time stands still so the poses stay as they were set.
  world_->setTimeScale(0);
  world_->runFrame(1.0 / 60);
  return renderer_->renderImage();
}

bool RosterStage::capture(const std::string& path, std::string* error) {
  // The time scale stays at 0 afterwards. Heroes added later are still posed, because addHero()
  // advances their machines directly.
  world_->setTimeScale(0);
  world_->runFrame(1.0 / 60);
  return renderer_->captureNow(path, error);
}

}  // namespace rs::test
