/*
 * Turns written music into numbers: note names and chord symbols become MIDI note numbers, and
 * melody lines and step strings become Note records appended to the caller's list. readRoot takes
 * the letter and accidental for notes and chords alike, and its caller interprets what is left.
 * Bad text throws NotationError; addLine and addSteps append as they read, so notes before the bad
 * part are already in the list by then.
 */
#include "music/notation.h"

#include <charconv>
#include <string>

namespace rs::soundgen {

namespace {

// Semitones above C. Lower-case letters also give -1, which readRoot turns into an error.
int pitchClass(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
  }
  return -1;
}

// Reads the letter and accidental at the start of text; returns the pitch class and how many
// characters it used.
std::pair<int, std::size_t> readRoot(std::string_view text, std::string_view whole) {
  if (text.empty() || pitchClass(text[0]) < 0)
    throw NotationError("note or chord \"" + std::string(whole) + "\" must start with A-G");
  int pc = pitchClass(text[0]);
  std::size_t used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    // The result is not wrapped to 0..11: Cb gives -1 and B# gives 12, so Cb4 becomes 59 and B#4
    // becomes 72, correctly crossing the octave line.
    pc += text[1] == '#' ? 1 : -1;
    used = 2;
  }
  return {pc, used};
}

double readNumber(std::string_view text, std::string_view whole) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text such as "1.5x"; empty text already fails inside
  // from_chars.
  if (error != std::errc() || end != text.data() + text.size())
    throw NotationError("\"" + std::string(whole) + "\" needs a number, found \"" +
                        std::string(text) + "\"");
  return value;
}

}  // namespace

int noteNumber(std::string_view name) {
  const auto [pc, used] = readRoot(name, name);
  const double octave = readNumber(name.substr(used), name);
  return static_cast<int>(octave) * 12 + 12 + pc;
}

std::vector<int> chordNotes(std::string_view symbol, int octave) {
  const auto [pc, used] = readRoot(symbol, symbol);
  const int root = (octave + 1) * 12 + pc;
  const std::string_view quality = symbol.substr(used);
  if (quality.empty()) return {root, root + 4, root + 7};
  if (quality == "m") return {root, root + 3, root + 7};
  // No third here; the octave takes its place, so every chord has three notes and callers can
  // index them alike.
  if (quality == "5") return {root, root + 7, root + 12};
  throw NotationError("chord \"" + std::string(symbol) +
                      "\": only major, \"m\" and \"5\" are known");
}

double addLine(std::vector<Note>& notes, double startBeat, std::string_view line, float velocity) {
  double beat = startBeat;
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ') {
      ++pos;
      continue;
    }
    // find gives npos for the last token, and min turns that into the end of the line.
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    const std::string_view token = line.substr(pos, end - pos);
    pos = end;
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos)
      throw NotationError("token \"" + std::string(token) + "\" must be NOTE:BEATS");
    const double beats = readNumber(token.substr(colon + 1), token);
    const std::string_view pitch = token.substr(0, colon);
    // A rest only moves the beat: "C5:1 r:0.5 E5:1" from beat 8 puts C5 at 8 and E5 at 9.5, and
    // returns 10.5.
    if (pitch != "r") notes.push_back({beat, beats, noteNumber(pitch), velocity});
    beat += beats;
  }
  return beat;
}

void addSteps(std::vector<Note>& notes, double startBeat, std::string_view steps, int midi,
              double stepBeats) {
  double beat = startBeat;
  for (char c : steps) {
    switch (c) {
      case 'X':
        notes.push_back({beat, stepBeats, midi, 1.f});
        break;
      case 'x':
        notes.push_back({beat, stepBeats, midi, 0.75f});
        break;
      case 'o':
        notes.push_back({beat, stepBeats, midi, 0.45f});
        break;
      case '-':
      case '.':
        break;
      case '|':
      case ' ':
        // continue skips the advance below the switch, so bar marks take no time, while the break
        // of a rest still uses up a step.
        continue;
      default:
        throw NotationError("step \"" + std::string(1, c) + "\" in \"" + std::string(steps) +
                            "\" is not one of X x o - .");
    }
    beat += stepBeats;
  }
}

}  // namespace rs::soundgen
