// How much outside data (asset files, the persistent store, driver requests, recordings) may
// ask of the game. Each reader checks its bound before it recurses or allocates, and answers
// a breach with one error naming the file and the limit, never a crash or a stall.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rs::limits {

// Any file or line handed to a decoder.
inline constexpr size_t kMaxDecodedBytes = size_t{256} << 20;
// Arrays and objects inside one another in any JSON text; the shipped data stays under 20.
inline constexpr int kMaxJsonDepth = 128;
// Templates named as each other's base, one after another.
inline constexpr int kMaxTemplateBaseChain = 32;
// Objects inside one another in one template or scene entry (after bases are merged).
inline constexpr int kMaxObjectDepth = 64;
// Objects one template or scene may build.
inline constexpr size_t kMaxObjectsPerLoad = 20000;
// glTF nodes inside one another, and elements one accessor may hold.
inline constexpr int kMaxModelNodeDepth = 256;
inline constexpr size_t kMaxAccessorElements = size_t{1} << 24;
// Images: each side, and all pixels (64 MiB of RGBA).
inline constexpr int kMaxImageSide = 8192;
inline constexpr int64_t kMaxImagePixels = int64_t{4096} * 4096;
// Decoded sound: samples of one clip (about 12 minutes of stereo at 48 kHz).
inline constexpr size_t kMaxSoundSamples = size_t{64} << 20;
// The persistent store's file.
inline constexpr size_t kMaxStoreBytes = size_t{4} << 20;
// Frames one driver "step" may run (about 4.6 hours of play at 60 frames a second).
inline constexpr int64_t kMaxStepFrames = 1000000;
// The largest time scale and animation speed; beyond it a frame's work is meaningless.
inline constexpr double kMaxTimeScale = 100.0;

}  // namespace rs::limits
