/*
 * Drives rendering through world objects: cameras, mesh renderers, shadows and lights are added as
 * components, and the resulting picture is read back. Most checks compare the centre pixel, where
 * the test cameras point, before and after a single change. renderImage draws on demand without
 * running a world frame, while the screenshot tests need a frame to produce their file. The later
 * tests cover that screenshot path, from checking the file name to the driver's reply.
 */
#include <filesystem>

#include "platform/core/driver.h"
#include "platform/core/log.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_lighting.h"
#include "tests/platform/render/render_world_fixture.h"

namespace rs::testing {
namespace {

class RenderComponentsTest : public RenderWorldTest {};

TEST_F(RenderComponentsTest, RedBoxInFrontOfTheMainCameraIsRedAtTheCentre) {
  addCamera();
  MeshRenderer* box = addMesh("Box", "box", {0, 0, 4}, {1, 0, 0, 1});
  // addMesh makes materials unlit; toon shading brings lighting in, which is why the colour is
  // checked by range and not exactly.
  box->material.shading = Shading::Toon;
  world->runFrame(1.0 / 60);
  Rgba8 c = centre(renderer->renderImage());
  EXPECT_GT(c.r, 150);
  EXPECT_LT(c.g, 90);
  EXPECT_LT(c.b, 90);
}

TEST_F(RenderComponentsTest, ReducedRenderScaleStillFillsTheWholeTarget) {
  addCamera();
  addMesh("Box", "box", {0, 0, 4}, {1, 0, 0, 1});
  // The 80x60 target is drawn at 40x30 and must be stretched back. An unlit red box keeps the
  // centre colour exact, and the near-corner pixel shows that the box has not spread over the
  // whole picture.
  renderer->settings().renderScale = 0.5f;
  PixelImage image = renderer->renderImage();
  EXPECT_EQ(image.width, kSize.width) << "screenshots keep the target's size";
  EXPECT_EQ(centre(image), (Rgba8{255, 0, 0, 255}));
  EXPECT_NE(image.at(1, 1), (Rgba8{255, 0, 0, 255}));
}

TEST_F(RenderComponentsTest, HiddenRendererLeavesTheBackground) {
  addCamera();
  // Taken before the box exists, so it holds what the centre must return to whenever the box is
  // hidden.
  const Rgba8 background = centre(renderer->renderImage());
  MeshRenderer* box = addMesh("Box", "box", {0, 0, 4}, {1, 0, 0, 1});
  EXPECT_NE(centre(renderer->renderImage()), background);
  box->setEnabled(false);
  EXPECT_EQ(centre(renderer->renderImage()), background);
  box->setEnabled(true);
  box->object().setActive(false);
  EXPECT_EQ(centre(renderer->renderImage()), background) << "an inactive object draws nothing";
}

TEST_F(RenderComponentsTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
  Camera* first = addCamera("First");
  Camera* second = addCamera("Second");
  EXPECT_EQ(Camera::main(), first);
  second->object().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  second->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // The second camera is still tagged but disabled, so switching off the first one's object leaves
  // no candidate and main() gives null.
  first->object().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderComponentsTest, CameraAspectAndScreenPointsFollowTheTarget) {
  Camera* camera = addCamera();
  camera->transform().setPosition({0, 0, 0});
  renderer->renderImage();
  EXPECT_FLOAT_EQ(camera->aspect(), 80.0f / 60.0f);
  // A point on the camera's axis lands in the middle of the 80x60 target, at (40, 30), and z
  // carries its distance from the camera, 5.
  Vec3 s = camera->worldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(s.x, 40, 1e-3f);
  EXPECT_NEAR(s.y, 30, 1e-3f);
  EXPECT_NEAR(s.z, 5, 1e-4f);
  EXPECT_TRUE(camera->boxInView({0, 0, 5}, {1, 1, 1}));
  EXPECT_FALSE(camera->boxInView({0, 0, -5}, {1, 1, 1}));
  // The camera turned to look along -Z sees the box behind it instead.
  camera->transform().setRotation(Quat::fromEuler({0, 180, 0}));
  EXPECT_TRUE(camera->boxInView({0, 0, -5}, {1, 1, 1}));
}

TEST_F(RenderComponentsTest, RenderersUnderAModelAreCollectedForBlinking) {
  Object* model = world->createObject("Model");
  Object* body = world->createObject("Body", model);
  body->addComponent<MeshRenderer>();
  Object* shadow = world->createObject("Shadow", model);
  shadow->addComponent<BlobShadow>();
  world->createObject("Empty", model);
  // Both MeshRenderer and BlobShadow count as Renderer, while the empty child adds nothing.
  EXPECT_EQ(model->getComponentsInChildren<Renderer>().size(), 2u);
}

TEST_F(RenderComponentsTest, UnknownMeshAndMissingTextureAreLoggedOnceByName) {
  addCamera();
  LogCapture log;
  addMesh("Ghost", "models/NoSuch.glb#Body", {0, 0, 4}, {1, 1, 1, 1});
  MeshRenderer* painted = addMesh("Painted", "box", {0, 0, 4}, {0, 1, 0, 1});
  painted->material.texture = "textures/NoSuchTexture.png";
  // The scene is drawn twice so that a message repeated on every picture would be counted twice.
  // The log capture is already in place before the first draw.
  renderer->renderImage();
  const Rgba8 c = centre(renderer->renderImage());
  EXPECT_GT(c.g, 200) << "an untextured surface still shows its colour";
  EXPECT_EQ(log.count("MeshRenderer on Ghost: no mesh named 'models/NoSuch.glb#Body'"), 1);
  int textureErrors = 0;
  for (const LogLine& line : log.lines()) {
    // Adds one only for an error line that names both the texture and the object using it.
    textureErrors += line.error &&
                     line.text.find("textures/NoSuchTexture.png") != std::string::npos &&
                     line.text.find("Painted") != std::string::npos;
  }
  EXPECT_EQ(textureErrors, 1);
}

TEST_F(RenderComponentsTest, BlobShadowDarkensTheFloorBelowTheCamera) {
  Camera* camera = addCamera("Camera", {0, 3, 0});
  camera->transform().setRotation(Quat::fromEuler({90, 0, 0}));  // looking down
  addMesh("Floor", "plane", {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
  const Rgba8 lit = centre(renderer->renderImage());
  Object* shadowObject = world->createObject("Shadow");
  shadowObject->addComponent<BlobShadow>()->size = 1.5f;
  const Rgba8 shaded = centre(renderer->renderImage());
  // The channel sum must drop by more than a quarter, so a faint tint would not pass as a shadow.
  EXPECT_LT(shaded.r + shaded.g + shaded.b, (lit.r + lit.g + lit.b) * 3 / 4);
}

TEST_F(RenderComponentsTest, SunComesFromTheDirectionalLight) {
  addCamera();
  MeshRenderer* ball = addMesh("Ball", "sphere", {0, 0, 3}, {1, 1, 1, 1});
  ball->material.shading = Shading::Toon;
  // Rim light and highlight are switched off so that the comparison rests on how the sun's
  // direction shades the ball.
  ball->material.rimStrength = 0;
  ball->material.highlight = 0;
  Object* sun = world->createObject("Sun");
  auto* light = sun->addComponent<DirectionalLight>();
  light->transform().setForward({0, 0, 1});  // shining along +Z: onto the face we see
  const int front = [&] {
    Rgba8 c = centre(renderer->renderImage());
    return c.r + c.g + c.b;
  }();
  light->transform().setForward({0, 0, -1});  // from behind the ball
  const int back = [&] {
    Rgba8 c = centre(renderer->renderImage());
    return c.r + c.g + c.b;
  }();
  EXPECT_GT(front, back + 60);
}

TEST_F(RenderComponentsTest, ScreenshotOfTheNextFrameIsWrittenAndNotBlank) {
  addCamera();
  addMesh("Box", "box", {0, 0, 4}, {1, 0, 0, 1});
  const std::string path =
      (std::filesystem::temp_directory_path() / "rs_render_next_frame.png").string();
  // A picture left by an earlier run would let the load below succeed even if nothing were written
  // now.
  std::filesystem::remove(path);
  std::string error;
  // The request only queues the picture; the next frame draws and writes it, after which nothing
  // is pending.
  ASSERT_TRUE(requestScreenshot(*world, path, &error)) << error;
  world->runFrame(1.0 / 60);
  PixelImage image;
  ASSERT_TRUE(loadImageFile(path, &image, &error)) << error;
  EXPECT_EQ(image.width, kSize.width);
  EXPECT_GT(image.distinctColours(), 2);
  EXPECT_FALSE(renderer->screenshotPending());
  EXPECT_TRUE(renderer->lastScreenshot().written);
  EXPECT_EQ(renderer->lastScreenshot().path, path);
  std::filesystem::remove(path);

  // A frame that cannot be written says why, and the game goes on.
  ASSERT_TRUE(requestScreenshot(*world, "/no/such/dir/shot.png", &error));
  world->runFrame(1.0 / 60);
  EXPECT_FALSE(renderer->lastScreenshot().written);
  EXPECT_NE(renderer->lastScreenshot().error.find("/no/such/dir/shot.png"), std::string::npos);
}

TEST_F(RenderComponentsTest, ScreenshotPathsAreChecked) {
  struct Case {
    const char* path;
    const char* expected;  // empty: accepted
  };
  // The extension is matched without regard to case and absolute paths are allowed, but a path
  // containing '..' is refused even when it starts inside a folder.
  const Case cases[] = {{"out.png", ""},
                        {"/tmp/shots/A.PNG", ""},
                        {"", "empty"},
                        {"out.jpg", "must end in .png"},
                        {"../outside.png", "must not contain '..'"},
                        {"shots/../../x.png", "must not contain '..'"}};
  for (const Case& c : cases) {
    std::string error;
    const bool ok = isScreenshotPath(c.path, &error);
    EXPECT_EQ(ok, std::string(c.expected).empty()) << c.path;
    if (!ok) {
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
  }
}

TEST_F(RenderComponentsTest, ScreenshotDriverOpRepliesAndWrites) {
  addCamera();
  // The test runs no frame itself: the callback gives the driver its way to advance the world, so
  // the file already exists when handleLine returns.
  Driver driver(*world, [](World& w) { w.runFrame(1.0 / 60); });
  const std::string path = (std::filesystem::temp_directory_path() / "rs_driver_shot.png").string();
  nlohmann::json reply =
      nlohmann::json::parse(driver.handleLine(R"({"op":"screenshot","path":")" + path + "\"}"));
  EXPECT_EQ(reply["ok"], true) << reply.dump();
  EXPECT_EQ(reply["width"], kSize.width);
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
  // A refused path still gets a JSON reply, with ok false and the path check's message as the
  // error.
  reply = nlohmann::json::parse(driver.handleLine(R"({"op":"screenshot","path":"x.bmp"})"));
  EXPECT_EQ(reply["ok"], false);
  EXPECT_NE(reply["error"].get<std::string>().find("must end in .png"), std::string::npos);
}

}  // namespace
}  // namespace rs::testing
