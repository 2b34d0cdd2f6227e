/*
 * Encodes equal-length channels to Ogg Vorbis in memory, then puts the result on disk in one step.
 * Samples go through libvorbis analysis into packets, the Ogg stream groups packets into pages,
 * and the pages are appended to a byte buffer. The three header packets must come before any
 * audio. Nothing touches the disk until encoding has finished, and failures that are detected
 * surface as EncodeError.
 */
#include "vorbis_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace rs::soundgen {

namespace {

// libvorbis is a C API with paired init/clear calls; this keeps every exit path tidy.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Becomes true only once dsp, block and stream are initialised. If encoder setup throws earlier,
  // the destructor must clear just info and comment.
  bool analysing = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (analysing) {
      // Clears in the reverse order of initialisation, since block depends on dsp and dsp on info.
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // A copy would hold the same library pointers, and both destructors would free them.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

// Copies the page at once, because its pointers refer to memory inside the stream that later
// stream calls may reuse.
void append(std::vector<unsigned char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

void writeVorbis(const std::filesystem::path& path, const std::vector<const Mono*>& channels,
                 const VorbisSettings& settings) {
  const std::string where = path.string();
  if (channels.empty()) throw EncodeError(where + ": no channels to encode");
  const std::size_t length = channels.front()->size();
  // The encoding loop indexes every channel up to the first one's length, so a shorter one would
  // be read past its end.
  for (const Mono* c : channels)
    if (c->size() != length) throw EncodeError(where + ": channels differ in length");

  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, static_cast<long>(channels.size()), kSampleRate,
                             settings.quality) != 0)
    throw EncodeError(where + ": libvorbis refused quality " + std::to_string(settings.quality));
  vorbis_comment_add_tag(&e.comment, "TITLE", settings.title.c_str());
  vorbis_comment_add_tag(&e.comment, "ENCODER", "ringside soundgen");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, static_cast<int>(settings.serial));
  e.analysing = true;

  std::vector<unsigned char> bytes;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The first audio page must start on its own page, as the Ogg Vorbis mapping asks.
  while (ogg_stream_flush(&e.stream, &page) != 0) append(bytes, page);

  constexpr std::size_t kChunk = 1024;
  std::size_t written = 0;
  bool finished = false;
  while (!finished) {
    // For 2500 samples the counts are 1024, 1024, 452 and then 0; the zero pass tells the encoder
    // that the input is over. An empty signal goes straight to it.
    const std::size_t count = std::min(kChunk, length - written);
    if (count == 0) {
      vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
      for (std::size_t c = 0; c < channels.size(); ++c)
        for (std::size_t i = 0; i < count; ++i) buffer[c][i] = (*channels[c])[written + i];
      vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
      written += count;
    }
    // Drain all ready blocks after each chunk; the encoder buffers input, so one chunk may yield
    // none or several.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      // With a null packet the result goes to the bitrate manager, and the flush loop below
      // collects it.
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
        ogg_stream_packetin(&e.stream, &packet);
        while (ogg_stream_pageout(&e.stream, &page) != 0) {
          append(bytes, page);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // If the final drain produced no end-of-stream page, push out what is left and stop, since
    // there is no more input to wait for.
    if (count == 0 && !finished) {
      while (ogg_stream_flush(&e.stream, &page) != 0) append(bytes, page);
      finished = true;
    }
  }

  // Write beside the target and rename, so an interrupted run never leaves half a file.
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw EncodeError(partial.string() + ": cannot open for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw EncodeError(partial.string() + ": write failed");
  }
  // The stream's scope has ended, so the file is closed before it is renamed. The error code form
  // lets a failure be reported as EncodeError with the target's name.
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) throw EncodeError(where + ": cannot replace: " + error.message());
}

}  // namespace rs::soundgen
