// A world over a fresh asset folder with a few sound files, its audio system on a chosen output,
// and helpers to step frames and read the sound records.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/records.h"
#include "platform/core/world.h"
#include "tests/platform/audio/wav_bytes.h"

namespace rs::test {

// Gives each test its own temporary asset folder, a World that reads it and an AudioSystem
// installed in that world on the silent output. SetUp writes the sound files before it constructs
// the world, and TearDown destroys the world before it deletes the folder. Tests move time on with
// frames() or seconds(), which run the world in steps of 1/60 s, then look at the mixer or the
// "sound" records.
class AudioWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAudioTypes();
    resetProcessState();
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart.
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("ringside-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(root_ / "assets" / "sounds");
    put("project.json", R"({"tags":["Player","Enemy"],"scenes":[]})");
    // Half a second and two seconds of sound at 8 kHz.
    putBytes("sounds/Short.wav", makeWav({.sampleRate = 8000, .frames = 4000}));
    putBytes("sounds/Long.wav", makeWav({.sampleRate = 8000, .frames = 16000}));
    // Starts with the Ogg page mark but is only 12 bytes long, less than one page header, so it
    // cannot be decoded.
    putBytes("sounds/Broken.ogg", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8});
    // The path is relative, so the tests must run from the folder that holds tests/; copy_file
    // throws if the source is missing.
    std::filesystem::copy_file("tests/fixtures/audio/tone_quarter_second.ogg",
                               root_ / "assets" / "sounds" / "Tone.ogg");
    WorldOptions options;
    options.assetRoots = {(root_ / "assets").string()};
    options.dataDir = (root_ / "data").string();
    world_ = std::make_unique<World>(options);
    audio_ = &AudioSystem::install(*world_, SoundOutputKind::Silent);
  }

  void TearDown() override {
    world_.reset();
    resetProcessState();
    std::filesystem::remove_all(root_);
  }

  void put(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((root_ / "assets" / name).parent_path());
    std::ofstream(root_ / "assets" / name) << text;
  }
  // Unlike put(), this does not create parent folders, so the folder in `name` must already exist.
  void putBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(root_ / "assets" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) world_->runFrame(1.0 / 60.0);
  }
  // Rounds to the nearest whole frame: 0.51 s is 30.6 frames and runs 31.
  void seconds(double s) { frames(int(s * 60 + 0.5)); }

  AudioSource* sourceAt(const std::string& name, Vec3 position = {}) {
    Object* o = world_->createObject(name);
    o->transform().setPosition(position);
    return o->addComponent<AudioSource>();
  }

  // The "sound" records since the fixture started.
  std::vector<nlohmann::json> soundRecords() const {
    std::vector<nlohmann::json> out;
    for (auto& r : Records::since(0))
      if (r["kind"] == "sound") out.push_back(r);
    return out;
  }

  World& w() { return *world_; }
  SoundMixer& mixer() { return audio_->mixer(); }

  std::filesystem::path root_;
  std::unique_ptr<World> world_;
  AudioSystem* audio_ = nullptr;
};

}  // namespace rs::test
