#pragma once
// Ogg Vorbis files through libvorbisenc. Encoding is deterministic: same samples, same
// quality and same stream serial give the same bytes with the same libvorbis.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal.h"

namespace rs::soundgen {

class EncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VorbisSettings {
  float quality;         // libvorbis VBR quality, -0.1 .. 1
  std::uint32_t serial;  // Ogg stream serial; fixed so files are reproducible
  std::string title;     // written as the TITLE comment
};

// Encodes the channels (all the same length) and writes path; throws EncodeError naming the
// file on any failure.
void writeVorbis(const std::filesystem::path& path, const std::vector<const Mono*>& channels,
                 const VorbisSettings& settings);

}  // namespace rs::soundgen
