// Broken or hostile asset bytes: a sound with a byte changed, an image header that asks for
// gigabytes, model files whose counts and chains have no end, controllers with the wrong
// types, and a screenshot that cannot be written. Each is an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/animation/controller.h"
#include "platform/animation/gltf_reader.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/registry.h"
#include "platform/core/resources.h"
#include "platform/render/pixel_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace rs {
namespace {

// A file that cannot be opened comes back as an empty string, not as a failure, so the tests check
// the size of what they read before relying on it.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string assetBytes(const std::string& name) {
  return readFile(std::string(RINGSIDE_ASSETS_DIR) + "/" + name);
}

// The view points into the caller's string without copying it, so the bytes must outlive the call.
// A temporary such as the substr below does, because it lives until the full expression ends.
AudioClipResult decode(const std::string& bytes, const std::string& name) {
  return decodeAudioClip({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, name);
}

TEST(Decoders, AShippedOggDecodesAndEveryDamagedCopyIsAnErrorOrASound) {
  const std::string ogg = assetBytes("sounds/Click.ogg");
  // A missing asset would read as empty, and the damage loop below would then run zero times.
  ASSERT_GT(ogg.size(), 1000u);
  AudioClipResult whole = decode(ogg, "sounds/Click.ogg");
  ASSERT_TRUE(whole) << whole.error;
  EXPECT_GT(whole.clip->length(), 0.01);
  EXPECT_GE(whole.clip->sampleRate, 8000);
  int refused = 0;
  // The step keeps the work bounded whatever the file size, at no more than 400 positions. For
  // 8000 bytes the step is 1 + 20 = 21, which gives 381 positions and three decodes at each.
  for (size_t at = 0; at < ogg.size(); at += 1 + ogg.size() / 400) {
    // The masks flip the lowest bit, the highest bit and the whole byte. None is zero, so the byte
    // really changes each time.
    for (uint8_t flip : {0x01, 0x80, 0xff}) {
      std::string damaged = ogg;
      damaged[at] = char(uint8_t(damaged[at]) ^ flip);
      AudioClipResult r = decode(damaged, "sounds/Damaged.ogg");
      // Damage may still leave a decodable sound, so both outcomes pass. A refusal must begin with
      // the file name: rfind with position 0 can match only at the start.
      if (!r) {
        ++refused;
        EXPECT_EQ(r.error.rfind("sounds/Damaged.ogg: ", 0), 0u) << r.error;
      }
    }
  }
  // The cuts run from inside the first Ogg page header, which takes at least 27 bytes, to a file
  // missing just its last byte. A cut copy may still decode, so only the form of the error is
  // checked.
  for (size_t cut : {size_t(5), size_t(60), ogg.size() / 2, ogg.size() - 1}) {
    AudioClipResult r = decode(ogg.substr(0, cut), "sounds/Cut.ogg");
    if (!r) {
      EXPECT_EQ(r.error.rfind("sounds/Cut.ogg: ", 0), 0u) << r.error;
    }
  }
  // Without this count, a decoder that accepted every damaged copy would pass the loop above.
  EXPECT_GT(refused, 0);
}

TEST(Decoders, AnImageHeaderIsCheckedBeforeAnyPixelIsAllocated) {
  // A PNG signature and a header chunk declaring 16000 x 16000 RGBA: 35 bytes.
  const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,    13,
                         'I',  'H', 'D', 'R', 0,    0,    0x3e, 0x80, 0, 0, 0x3e, 0x80,
                         8,    6,   0,   0,   0,    0,    0,    0,    0, 0, 0};
  PixelImage image;
  std::string error;
  // Each side is the big-endian number 0x00003e80, which is 16000, so the pixels would need 16000
  // * 16000 * 4 = 1,024,000,000 bytes. The error must quote the declared size, which shows that
  // the header was read and judged.
  EXPECT_FALSE(decodeImage(png, sizeof png, "ui/Huge.png", &image, &error));
  EXPECT_NE(error.find("ui/Huge.png"), std::string::npos) << error;
  EXPECT_NE(error.find("declares 16000x16000"), std::string::npos) << error;
  EXPECT_TRUE(image.empty());

  // Found by the image fuzzer: 17 bytes another format decodes into millions of pixels,
  // taking seconds. Only PNG is read.
  const std::string slow =
      readFile(std::string(RINGSIDE_SOURCE_DIR) + "/tests/fuzz/image/slow-rle-17-bytes");
  // This proves the sample was found. An empty read would also be refused, but would not exercise
  // these bytes.
  ASSERT_EQ(slow.size(), 17u);
  EXPECT_FALSE(decodeImage(reinterpret_cast<const uint8_t*>(slow.data()), slow.size(),
                           "ui/Slow.png", &image, &error));
  EXPECT_NE(error.find("not a PNG file"), std::string::npos) << error;
}

TEST(Decoders, ModelFilesWithEndlessCountsOrChainsAreRefused) {
  std::string chain = R"({"asset": {"version": "2.0"}, "nodes": [)";
  // Node i names node i + 1 as its one child and the last node is empty. The depth lies in the
  // index links while the JSON text itself stays shallow, so a limit on JSON nesting cannot catch
  // this file.
  for (int i = 0; i < 100000; ++i)
    chain += (i ? "," : "") +
             (i + 1 < 100000 ? R"({"children": [)" + std::to_string(i + 1) + "]}" : "{}");
  chain += R"(], "scenes": [{"nodes": [0]}]})";
  // The count fits in 32 unsigned bits, so it is not refused as a number. At three 4-byte floats
  // per element it asks for 48,000,000,000 bytes from a text of a few hundred, with no buffer view
  // to measure it against.
  std::string noView =
      R"({"asset": {"version": "2.0"},
          "accessors": [{"count": 4000000000, "type": "VEC3", "componentType": 5126,
                         "min": [0, 0, 0], "max": [0, 0, 0]}],
          "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
          "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})";
  // The brackets balance, so only their depth is wrong. They sit in extras, free-form data that
  // still has to pass through the JSON parser.
  std::string deepExtras = R"({"asset": {"version": "2.0"}, "extras": )" +
                           std::string(100000, '[') + std::string(100000, ']') + "}";
  // The text is held by reference to avoid copying the large strings, so chain, noView and
  // deepExtras must be declared before the cases and outlive them.
  struct Case {
    const char* what;
    const std::string& text;
    const char* error;
  } cases[] = {
      {"a node chain of 100000", chain, "nest more than 256 deep"},
      {"an accessor with no view", noView, "has no buffer view and declares 4000000000"},
      {"deep extras", deepExtras, "nests more than 128"},
  };
  Resources resources;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelData model;
    std::string error;
    EXPECT_FALSE(readModelBytes(resources, "models/Bad.gltf", c.text, model, &error));
    EXPECT_EQ(error.rfind("models/Bad.gltf: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The other half of the check: the limits must still let a shipped model through.
  ModelData fighter;
  std::string error;
  Resources shipped;
  shipped.setRoots({RINGSIDE_ASSETS_DIR});
  EXPECT_TRUE(readModelFile(shipped, "models/Flash.glb", fighter, &error)) << error;
}

TEST(Decoders, ControllerValuesOfTheWrongTypeOrRangeNameTheFileAndField) {
  // The second string is the JSON pointer the error must contain, with indexes from zero. The bad
  // values are a number where a type name belongs, 2^40 for an int parameter, and 1e39, which is
  // above the largest float of about 3.4e38. The rest of each text is kept plain so that one field
  // is at fault.
  struct Case {
    const char* text;
    const char* at;
  } cases[] = {
      {R"({"parameters": [{"name": "Speed", "type": 5}], "states": [{"name": "A"}]})",
       "/parameters/0/type"},
      {R"({"parameters": [{"name": "N", "type": "int", "default": 1099511627776}],
           "states": [{"name": "A"}]})",
       "/parameters/0/default"},
      {R"({"states": [{"name": "A", "speed": 1e39}]})", "/states/0/speed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AnimationController controller;
    std::string error;
    EXPECT_FALSE(parseController(c.text, "controllers/Bad.json", nullptr, controller, &error));
    EXPECT_NE(error.find("controllers/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.at), std::string::npos) << error;
  }
}

TEST(Decoders, AnEnumFieldTakesOnlyItsMembers) {
  // The lookup by name below depends on the UI types having been registered first.
  registerUiTypes();
  const TypeInfo* text = Registry::find("Text");
  ASSERT_NE(text, nullptr);
  const FieldInfo* font = text->findField("font");
  ASSERT_NE(font, nullptr);
  Text sample;
  // The value 2 is the one just past Body, which is 1, so it catches a bound that is off by one.
  // Names are checked as well as numbers.
  for (Json bad : {Json(7), Json(-1), Json(2), Json("Heading")})
    EXPECT_THROW(font->set(static_cast<Component*>(&sample), bad), ConvertError) << bad;
  // A member can be set by number or by name, but it reads back as its name.
  font->set(static_cast<Component*>(&sample), Json(1));
  EXPECT_EQ(font->get(static_cast<Component*>(&sample)), "Body");
  font->set(static_cast<Component*>(&sample), Json("Title"));
  EXPECT_EQ(font->get(static_cast<Component*>(&sample)), "Title");
}

TEST(Decoders, AScreenshotThatCannotBeWrittenIsAFailure) {
  PixelImage image;
  image.width = image.height = 64;
  // The buffer has to match the size: 64 * 64 pixels of 4 bytes make 16384 bytes.
  image.rgba.assign(64 * 64 * 4, 200);
  std::string error;
  // On Linux /dev/full opens normally and then fails each write with ENOSPC. A writer that checked
  // only the open, or ignored a failed flush, would report success here.
  EXPECT_FALSE(writePng("/dev/full", image, &error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

}  // namespace
}  // namespace rs
