// The persistent store's file: written as prefs.json, opened, and one key written back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static rs::LogCapture quiet;
  // The process id keeps parallel fuzzing processes out of each other's directory.
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ringside-store-fuzz-" + std::to_string(getpid()));
  // Starts each input from an empty directory, so no earlier store affects it.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // open reads it.
  std::ofstream(dir / "prefs.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  rs::Prefs prefs;
  prefs.open(dir);
  prefs.SetInt("fuzz", prefs.GetInt("fuzz") + 1);
  quiet.clear();
  return 0;
}
