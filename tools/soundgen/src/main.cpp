// soundgen: synthesises every sound of the game from a fixed seed and writes them, with
// sounds.json and README.md, to assets/sounds. See tools/soundgen/README.md.
#include <cstdio>
#include <iostream>

#include "catalogue.h"
#include "check.h"
#include "finishing.h"
#include "manifest.h"
#include "music/notation.h"
#include "options.h"
#include "vorbis_writer.h"

namespace rs::soundgen {
namespace {

// VBR qualities: effects are short and mono, so a higher setting costs little; the loops are
// long and a lower setting keeps the asset folder small without audible loss on a phone.
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.3f;

void generate(const SoundEntry& entry, const Options& options) {
  const std::uint64_t seed = Rng::seedFor(options.seed, entry.name);
  Rng rng(seed);
  const VorbisSettings settings{entry.group == Group::Music ? kMusicQuality : kEffectQuality,
                                static_cast<std::uint32_t>(seed), entry.name};
  const std::filesystem::path path = options.outDir / entry.file;
  if (entry.music) {
    Stereo loop = entry.music(rng);
    finishMusicLoop(loop);
    writeVorbis(path, {&loop.left, &loop.right}, settings);
  } else {
    Mono sound = entry.effect(rng);
    finishEffect(sound);
    writeVorbis(path, {&sound}, settings);
  }
  std::cout << "wrote " << path.string() << "\n";
}

bool selected(const SoundEntry& entry, const Options& options) {
  if (options.only.empty()) return true;
  for (const std::string& name : options.only)
    if (name == entry.name) return true;
  return false;
}

int run(const Options& options) {
  switch (options.command) {
    case Command::Help:
      std::cout << kUsage;
      return 0;
    case Command::List:
      for (const SoundEntry& e : catalogue()) std::cout << e.name << "\t" << e.file << "\n";
      return 0;
    case Command::Check: {
      const auto reports = measureAll(options.outDir, std::cout);
      return allGood(reports, std::cout) ? 0 : 1;
    }
    case Command::Generate:
      break;
  }
  std::filesystem::create_directories(options.outDir);
  for (const SoundEntry& entry : catalogue())
    if (selected(entry, options)) generate(entry, options);
  const auto reports = measureAll(options.outDir, std::cout);
  const bool good = allGood(reports, std::cout);
  for (const FileReport& r : reports)
    if (!r.decoded) {
      // A manifest with a hole would mislead whoever authors the library from it.
      std::cerr << "soundgen: sounds.json and README.md not written: "
                << (options.outDir / r.entry->file).string()
                << " is missing or broken (run without --only to make every file)\n";
      return 1;
    }
  writeManifests(options.outDir, reports, options.seed);
  std::cout << "wrote " << (options.outDir / "sounds.json").string() << " and "
            << (options.outDir / "README.md").string() << "\n";
  return good ? 0 : 1;
}

}  // namespace
}  // namespace rs::soundgen

int main(int argc, char** argv) {
  using namespace rs::soundgen;
  try {
    const Options options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    return run(options);
  } catch (const UsageError& error) {
    std::cerr << "soundgen: " << error.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "soundgen: " << error.what() << "\n";
    return 1;
  }
}
