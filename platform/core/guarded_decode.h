// The one door every decoder of outside bytes goes through (sounds, images, models, data
// files, the persistent store, driver lines): the size is bounded before anything is read,
// and whatever the decoder throws (an allocation it could not make, a library's own
// exception) becomes one error naming the source, so the game goes on without that asset.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace rs {

// Runs `decode` on `size` bytes from `source` unless they exceed `maxBytes`. `decode`
// returns an empty string on success or what is wrong; the result is that text, prefixed
// with the source when the door itself refused or caught a failure.
std::string decodeGuarded(const std::string& source, size_t size, size_t maxBytes,
                          const std::function<std::string()>& decode);

}  // namespace rs
