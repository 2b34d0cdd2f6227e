/*
 * Turns the measured reports into two texts and writes them to the output folder: sounds.json for
 * tools and README.md for readers. Both are built from the same reports, taking names, groups and
 * volumes from the catalogue entry and the length from the measurement. Each text is put together
 * in memory before its file is opened, so writeText deals with disk errors alone. Reports are
 * written in the order given, and each must point to a valid entry.
 */
#include "manifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rs::soundgen {

namespace {

// Returns the text with its surrounding quotes, ready to place as a JSON value. Quotes,
// backslashes and control characters are escaped, as JSON does not allow them raw in a string.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative, count
        // as below 0x20 and be escaped by mistake. With it they pass through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// Gives a constant number of decimals, so 0.8 with two becomes 0.80 and regenerated files differ
// only where values do. The decimal separator follows the C locale, and JSON needs it to be a dot.
// Text beyond 31 characters would be cut off.
std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string soundsJson(const std::vector<FileReport>& reports) {
  std::ostringstream out;
  out << "{\n  \"sounds\": [\n";
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const SoundEntry& e = *reports[i].entry;
    out << "    {\"name\": " << jsonString(e.name) << ", \"file\": " << jsonString(e.file)
        << ", \"group\": " << jsonString(groupName(e.group))
        << ", \"volume\": " << fixed(e.volume, 2)
        << ", \"loop\": " << (e.group == Group::Music ? "true" : "false")
        << ", \"length\": " << fixed(reports[i].seconds, 3);
    // Entries without a slot leave the key out altogether, so a reader must treat menuSlot as
    // optional.
    if (!e.menuSlot.empty()) out << ", \"menuSlot\": " << jsonString(e.menuSlot);
    // JSON allows no comma after the last element. Comparing i + 1 with the size gets this right,
    // and an empty list still yields a valid empty array.
    out << ", \"for\": " << jsonString(e.purpose) << "}" << (i + 1 < reports.size() ? "," : "")
        << "\n";
  }
  out << "  ]\n}\n";
  return out.str();
}

std::string readme(const std::vector<FileReport>& reports, std::uint64_t seed) {
  std::ostringstream out;
  // The format and level figures below are fixed text, not taken from the reports. Whoever changes
  // the loudness targets, sample rate or channel layout has to change these sentences as well.
  out << "# Sounds\n\n"
      << "Every sound effect and music loop of the game, synthesised by `tools/soundgen` from seed "
      << seed << ". This file and `sounds.json` are written by the tool: edit the tool's catalogue "
      << "(`tools/soundgen/src/catalogue.cpp`) and rebuild instead of editing them "
      << "(see `tools/soundgen/README.md`).\n\n"
      << "- Format: Ogg Vorbis, 44.1 kHz; effects mono (they may be played positioned), music "
         "stereo.\n"
      << "- Levels: every effect is normalised so its loudest 50 ms sit at -14 dBFS RMS "
         "(K-weighted), with peaks "
      << "at or below -1 dBFS; the music loops sit at -22 dBFS RMS (K-weighted) with peaks at or "
         "below -3 dBFS, "
      << "so effects cut through the music. `volume` is the library entry's volume on top of "
         "that.\n"
      << "- Loops: written as whole bars at a fixed tempo, with note and echo tails wrapped onto "
      << "the start, so the last sample flows into the first; play them with looping on.\n"
      << "- `sounds.json` lists the same entries for authoring the sound library: `name` (the name "
      << "the game plays it by), `file`, `group` (output group \"SFX\" or \"Music\"), `volume`, "
      << "`loop`, `length` (seconds), `menuSlot` (the menu sound player's clip slot, where it has "
      << "one) and `for`.\n\n";
  out << "| Name | File | Group | Length | Volume | For |\n|---|---|---|---|---|---|\n";
  for (const FileReport& r : reports) {
    const SoundEntry& e = *r.entry;
    // Values go into the table as they are, so names and purposes must not contain a pipe or a
    // line break, which would split the row.
    out << "| " << e.name << " | " << e.file << " | " << groupName(e.group) << " | "
        << fixed(r.seconds, 2) << " s | " << fixed(e.volume, 2) << " | " << e.purpose;
    if (!e.menuSlot.empty()) out << " (menu sound player `" << e.menuSlot << "`)";
    out << " |\n";
  }
  out << "\n## Menu sound player slots\n\n| Slot | Name | File |\n|---|---|---|\n";
  // Goes through the reports again to gather the entries that have a menu slot, so the slots can
  // be looked up without searching the full table.
  for (const FileReport& r : reports)
    if (!r.entry->menuSlot.empty())
      out << "| `" << r.entry->menuSlot << "` | " << r.entry->name << " | " << r.entry->file
          << " |\n";
  return out.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps line ends as a single newline on every platform, so the same seed does not
  // give different text on Windows.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error(path.string() + ": cannot open for writing");
  file << text;
  if (!file) throw std::runtime_error(path.string() + ": write failed");
}

}  // namespace

void writeManifests(const std::filesystem::path& dir, const std::vector<FileReport>& reports,
                    std::uint64_t seed) {
  // The folder must already exist, since opening a file does not create it. If the JSON cannot be
  // written the exception leaves here and README.md is not touched.
  writeText(dir / "sounds.json", soundsJson(reports));
  writeText(dir / "README.md", readme(reports, seed));
}

}  // namespace rs::soundgen
