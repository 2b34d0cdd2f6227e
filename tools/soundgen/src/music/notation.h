#pragma once
// A compact written form for tracks, so a song reads like a lead sheet instead of a table of
// numbers. Beats are quarter notes; bars are four beats.
#include <stdexcept>
#include <string_view>
#include <vector>

namespace rs::soundgen {

struct Note {
  double beat;     // start, in beats from the start of the piece
  double beats;    // length in beats
  int midi;        // 60 is middle C
  float velocity;  // 0..1
};

// A malformed note, chord or step text: names the text, so a typo in a track is found fast.
class NotationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "C4" is 60, "A4" 69; sharps "F#3", flats "Bb2".
int noteNumber(std::string_view name);

// Chord symbols "Am", "F", "C#m", "Bb", "E5" (root and fifth): the triad's notes with the root
// in the given octave.
std::vector<int> chordNotes(std::string_view symbol, int octave);

// Appends a melodic line of space-separated "NOTE:BEATS" tokens (or "r:BEATS" for a rest)
// starting at startBeat; returns the beat after the last token.
double addLine(std::vector<Note>& notes, double startBeat, std::string_view line,
               float velocity = 0.8f);

// Appends hits written as steps: 'X' accent, 'x' normal, 'o' ghost, '-' or '.' rest;
// '|' and spaces are ignored so bars can be marked. Each step lasts stepBeats.
void addSteps(std::vector<Note>& notes, double startBeat, std::string_view steps, int midi,
              double stepBeats = 0.25);

}  // namespace rs::soundgen
