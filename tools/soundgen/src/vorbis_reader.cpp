/*
 * Opens an Ogg Vorbis file and decodes it block by block into one float buffer per channel,
 * turning failures to find, open or decode it into DecodeError.
 */
#include "vorbis_reader.h"

#include <vorbis/vorbisfile.h>

#include <string>

namespace rs::soundgen {

Decoded readVorbis(const std::filesystem::path& path) {
  const std::string where = path.string();
  if (!std::filesystem::exists(path)) throw DecodeError(where + ": file not found");
  OggVorbis_File file;
  if (ov_fopen(where.c_str(), &file) != 0) throw DecodeError(where + ": not an Ogg Vorbis file");

  Decoded decoded;
  const vorbis_info* info = ov_info(&file, -1);
  decoded.rate = static_cast<int>(info->rate);
  decoded.channels.resize(static_cast<std::size_t>(info->channels));
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    if (frames == 0) break;
    // Negative means a gap or corrupt data, which is treated as fatal rather than skipped. The
    // file is cleared first because the throw bypasses the call below.
    if (frames < 0) {
      ov_clear(&file);
      throw DecodeError(where + ": damaged audio data");
    }
    for (std::size_t c = 0; c < decoded.channels.size(); ++c)
      decoded.channels[c].insert(decoded.channels[c].end(), pcm[c], pcm[c] + frames);
  }
  ov_clear(&file);
  return decoded;
}

}  // namespace rs::soundgen
