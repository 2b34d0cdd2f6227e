#pragma once
// The band: each instrument renders one note to a mono buffer, dry. Panning, sends and the
// room belong to the arrangement.
#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

struct NoteEvent {
  double hz;       // pitch; drums ignore it except the tom
  double seconds;  // how long the note is held
  float velocity;  // 0..1
};

using Instrument = Mono (*)(const NoteEvent&, Rng&);

namespace instruments {

// Drums.
Mono kick(const NoteEvent& note, Rng& rng);
Mono snare(const NoteEvent& note, Rng& rng);
Mono clap(const NoteEvent& note, Rng& rng);
Mono closedHat(const NoteEvent& note, Rng& rng);
Mono openHat(const NoteEvent& note, Rng& rng);
Mono crash(const NoteEvent& note, Rng& rng);
Mono tom(const NoteEvent& note, Rng& rng);
// A noise sweep that rises over the held length, into a section change.
Mono riser(const NoteEvent& note, Rng& rng);

// Pitched.
Mono bass(const NoteEvent& note, Rng& rng);
Mono pad(const NoteEvent& note, Rng& rng);
Mono pluck(const NoteEvent& note, Rng& rng);
Mono lead(const NoteEvent& note, Rng& rng);
// Distorted root-fifth-octave hit for the fight track's drive.
Mono stab(const NoteEvent& note, Rng& rng);
Mono brass(const NoteEvent& note, Rng& rng);
Mono bell(const NoteEvent& note, Rng& rng);

}  // namespace instruments
}  // namespace rs::soundgen
