/*
 * Reads every catalogue sound back from its encoded file, measures it and compares the figures
 * with the limits in check.h. measureAll walks the catalogue and calls measureFile for each entry,
 * which turns every broken rule into a line of text in the report's problems. allGood then takes
 * those reports, prints the problems and adds up the sizes, so it has to run on what measureAll
 * returned.
 */
#include "check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "finishing.h"
#include "loudness.h"
#include "vorbis_reader.h"

namespace rs::soundgen {

namespace {

// The index stays inside the array for any non-empty list of steps: 44100 samples give 44099 steps
// and index 43658. Taking the 99th percentile rather than the maximum keeps a few sharp hits from
// excusing a bad loop seam.
double typicalStepOf(const Mono& samples) {
  if (samples.size() < 2) return 0.0;
  std::vector<float> steps(samples.size() - 1);
  for (std::size_t i = 1; i < samples.size(); ++i)
    steps[i - 1] = std::fabs(samples[i] - samples[i - 1]);
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

std::string formatDb(double db) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.1f", db);
  return text;
}

}  // namespace

FileReport measureFile(const SoundEntry& entry, const std::filesystem::path& dir) {
  const std::filesystem::path path = dir / entry.file;
  const Decoded decoded = readVorbis(path);
  FileReport r;
  // The report only borrows the entry, so the entry must outlive it.
  r.entry = &entry;
  r.decoded = true;
  r.bytes = std::filesystem::file_size(path);
  r.channels = static_cast<int>(decoded.channels.size());
  r.rate = decoded.rate;
  r.seconds = secondsOf(decoded.frames());

  double peak = 0.0, power = 0.0, loudest = 0.0;
  for (const Mono& c : decoded.channels) {
    peak = std::max(peak, peakOf(c));
    // Squared RMS values are summed here and averaged over the channels below, because power adds
    // up and RMS values do not.
    power += rmsOf(c) * rmsOf(c);
    loudest = std::max(loudest, loudestWindowRms(kWeighted(c), kEffectWindowSeconds));
    r.dc = std::max(r.dc, std::fabs(meanOf(c)));
    // front() and back() are undefined on an empty channel.
    if (c.empty()) continue;
    if (entry.group == Group::Music) {
      r.edge = std::max(r.edge, static_cast<double>(std::fabs(c.back() - c.front())));
      r.typicalStep = std::max(r.typicalStep, typicalStepOf(c));
    } else {
      r.edge = std::max({r.edge, static_cast<double>(std::fabs(c.front())),
                         static_cast<double>(std::fabs(c.back()))});
    }
  }
  r.peakDb = toDb(peak);
  // The max avoids dividing by zero when the file decodes to no channels.
  r.rmsDb = toDb(std::sqrt(power / std::max(1, r.channels)));
  r.loudnessDb = toDb(loudest);

  const int wantChannels = entry.group == Group::Music ? 2 : 1;
  if (r.channels != wantChannels)
    r.problems.push_back(std::to_string(r.channels) + " channels, expected " +
                         std::to_string(wantChannels));
  if (r.rate != kSampleRate)
    r.problems.push_back("sample rate " + std::to_string(r.rate) + ", expected 44100");
  if (r.peakDb > kPeakLimitDb)
    r.problems.push_back("peak " + formatDb(r.peakDb) + " dBFS above -1 dBFS");
  if (r.dc > kDcLimit) r.problems.push_back("DC offset " + std::to_string(r.dc));
  if (entry.group == Group::Music) {
    // A silent loop passes, since both sides are zero and the test is strict.
    if (r.edge > r.typicalStep)
      r.problems.push_back("loop seam jumps " + std::to_string(r.edge) +
                           ", more than a typical step " + std::to_string(r.typicalStep));
    if (r.seconds < 30.0) r.problems.push_back("loop shorter than 30 s");
  } else if (r.edge > kEdgeLimit) {
    r.problems.push_back("starts or ends on a non-zero sample (" + std::to_string(r.edge) + ")");
  }
  return r;
}

std::vector<FileReport> measureAll(const std::filesystem::path& dir, std::ostream& out) {
  std::vector<FileReport> reports;
  char line[256];
  std::snprintf(line, sizeof line, "%-22s %-18s %2s %7s %7s %7s %7s %8s\n", "name", "file", "ch",
                "length", "peak", "rms", "loudK", "bytes");
  out << line;
  for (const SoundEntry& entry : catalogue()) {
    FileReport r;
    try {
      r = measureFile(entry, dir);
    } catch (const DecodeError& error) {
      // allGood reads entry->file for each problem, so a failed report needs its entry too. Its
      // bytes stay zero and add nothing to the total.
      r.entry = &entry;
      r.problems.push_back(error.what());
      reports.push_back(r);
      out << entry.name << ": " << error.what() << "\n";
      continue;
    }
    std::snprintf(line, sizeof line, "%-22s %-18s %2d %6.2fs %7s %7s %7s %8ju\n",
                  entry.name.c_str(), entry.file.c_str(), r.channels, r.seconds,
                  formatDb(r.peakDb).c_str(), formatDb(r.rmsDb).c_str(),
                  formatDb(r.loudnessDb).c_str(), r.bytes);
    out << line;
    reports.push_back(r);
  }
  return reports;
}

// Goes through all the reports instead of stopping at the first problem, so one run lists
// everything there is to mend.
bool allGood(const std::vector<FileReport>& reports, std::ostream& out) {
  bool good = true;
  std::uintmax_t total = 0;
  for (const FileReport& r : reports) {
    total += r.bytes;
    for (const std::string& p : r.problems) {
      out << r.entry->file << ": " << p << "\n";
      good = false;
    }
  }
  out << "total " << total / 1024 << " KiB in " << reports.size() << " files\n";
  // Compares exact bytes, not the rounded-down KiB printed above; a total of exactly 3145728 bytes
  // still passes.
  if (total > kTotalBytesLimit) {
    out << "total size is over the 3 MiB budget\n";
    good = false;
  }
  return good;
}

}  // namespace rs::soundgen
