/*
 * Runs a decoder behind a size limit and turns whatever it throws into error text that names the
 * source.
 */
#include "platform/core/guarded_decode.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace rs {

std::string decodeGuarded(const std::string& source, size_t size, size_t maxBytes,
                          const std::function<std::string()>& decode) {
  // A size equal to `maxBytes` is still accepted.
  if (size > maxBytes)
    return source + ": " + std::to_string(size) + " bytes is more than the " +
           std::to_string(maxBytes) + " this game reads";
  try {
    return decode();
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise take it and lose this
    // wording.
    return source + ": asks for more memory than can be had; not read";
  } catch (const std::length_error&) {
    return source + ": declares a size that cannot be held; not read";
  } catch (const std::exception& e) {
    return source + ": " + e.what();
  } catch (...) {
    return source + ": the decoder failed";
  }
}

}  // namespace rs
