#pragma once
// sounds.json (for authoring the game's sound library) and README.md (for people), both
// written from the catalogue and the measured files so they can never disagree.
#include <filesystem>
#include <vector>

#include "check.h"

namespace rs::soundgen {

// Throws std::runtime_error naming the file when it cannot be written.
void writeManifests(const std::filesystem::path& dir, const std::vector<FileReport>& reports,
                    std::uint64_t seed);

}  // namespace rs::soundgen
