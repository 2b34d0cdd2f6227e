#pragma once
// Decodes an Ogg Vorbis file back to samples, to check what the game will actually play.
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "signal.h"

namespace rs::soundgen {

class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Decoded {
  int rate = 0;
  std::vector<Mono> channels;
  std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
};

// Throws DecodeError naming the file when it is missing or not Ogg Vorbis.
Decoded readVorbis(const std::filesystem::path& path);

}  // namespace rs::soundgen
