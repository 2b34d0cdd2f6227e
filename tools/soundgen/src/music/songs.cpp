/*
 * Composes the two music loops as data. Each theme creates its tracks with makeTrack and walks a
 * chord table with one entry per bar, so bass, pads and arpeggios follow the same harmony;
 * melodies come from addLine and drums from step strings. The helpers place notes at absolute
 * beats through barStart, so tracks can be filled in any order. The finished tracks are copied
 * into the song at the end, so notes added to a local track after that would not be heard.
 */
#include "music/songs.h"

#include <string_view>

namespace rs::soundgen {

namespace {

// Must agree with Song::beatsPerBar, which the themes leave at its default of 4.
constexpr int kBeatsPerBar = 4;

double barStart(int bar) {
  return static_cast<double>(bar * kBeatsPerBar);
}

// A close voicing around middle C: triads whose root falls below F3 move up an octave, so
// the chords move by small steps instead of jumping.
std::vector<int> voiced(std::string_view chord) {
  std::vector<int> notes = chordNotes(chord, 3);
  // F3 is 53: Am stays at 57, 60, 64, while C moves from 48, 52, 55 to 60, 64, 67.
  if (notes.front() < 53)
    for (int& n : notes) n += 12;
  return notes;
}

// The chord's root in the octave from E2 to D#3: low enough to anchor, high enough that a
// phone speaker still plays its fundamental's first harmonics.
int bassRoot(std::string_view chord) {
  // The range 40 to 51 holds each pitch class once, so every root has one place: D moves from 38
  // to 50, E stays at 40.
  int root = chordNotes(chord, 2).front();
  while (root < 40) root += 12;
  while (root >= 52) root -= 12;
  return root;
}

// One bass note of a pattern that can be reused under any chord: time is relative to the bar and
// pitch to the root. Over Am, whose root is 45, interval 7 plays 52 and 12 plays 57.
struct Hit {
  double beat;   // offset within the bar
  double beats;  // length
  int interval;  // semitones above the chord's bass root
  float velocity;
};

void addBassBar(Track& track, int bar, std::string_view chord, const std::vector<Hit>& rhythm) {
  const int root = bassRoot(chord);
  for (const Hit& h : rhythm)
    track.notes.push_back({barStart(bar) + h.beat, h.beats, root + h.interval, h.velocity});
}

void addChordBar(Track& track, int bar, std::string_view chord, float velocity, int shift = 0) {
  for (int n : voiced(chord)) track.notes.push_back({barStart(bar), 4.0, n + shift, velocity});
}

// Broken chord: the triad plus the root's octave, in the given order, one step per stepBeats.
void addArpBar(Track& track, int bar, std::string_view chord, const std::vector<int>& order,
               double stepBeats, float velocity, int shift) {
  std::vector<int> tones = voiced(chord);
  // This gives four tones, so entries in order must be 0 to 3; the lookup below does not check
  // them.
  tones.push_back(tones.front() + 12);
  double beat = barStart(bar);
  // The small margin stops rounding in the repeated additions from letting in an extra step at the
  // bar line. Steps of 0.5 give 8 notes, 0.25 gives 16.
  for (int step = 0; beat < barStart(bar + 1) - 1e-9; ++step, beat += stepBeats) {
    const int tone = tones[static_cast<std::size_t>(order[step % order.size()])] + shift;
    track.notes.push_back({beat, stepBeats, tone, velocity});
  }
}

// Drums take one step pattern per bar range.
void addDrumBars(Track& track, int firstBar, int lastBar, std::string_view steps, int midi = 60) {
  // Both ends are included, so 4 to 15 is twelve bars. A pattern needs 16 steps to fill its bar at
  // the default quarter-beat step; a longer one would spill into the next.
  for (int bar = firstBar; bar <= lastBar; ++bar) addSteps(track.notes, barStart(bar), steps, midi);
}

Track makeTrack(std::string name, Instrument instrument, float gain, float pan, float delay,
                float reverb) {
  Track p;
  p.name = std::move(name);
  p.instrument = instrument;
  p.gain = gain;
  p.pan = pan;
  p.delaySend = delay;
  p.reverbSend = reverb;
  return p;
}

}  // namespace

Song menuTheme() {
  namespace in = instruments;
  // One chord per bar, read without a bounds check, so the table must have at least song.bars
  // entries. The closing E is the dominant of A minor and pulls the ear back to the Am of bar 0.
  static constexpr std::string_view kChords[] = {"Am", "F", "C",  "G", "Am", "F", "C",  "G",
                                                 "F",  "G", "Am", "C", "F",  "G", "Am", "E"};
  Song song;
  song.bpm = 100.0;
  song.bars = 16;

  // Both pads play identical notes, but each note draws its own phases and detune, so the two
  // sides differ and sound wide.
  Track padLeft = makeTrack("pad left", in::pad, 0.5f, -0.5f, 0.f, 0.35f);
  Track padRight = makeTrack("pad right", in::pad, 0.5f, 0.5f, 0.f, 0.35f);
  Track bass = makeTrack("bass", in::bass, 0.7f, 0.f, 0.f, 0.05f);
  Track arp = makeTrack("arp", in::pluck, 0.3f, 0.3f, 0.35f, 0.2f);
  Track bells = makeTrack("bells", in::bell, 0.22f, -0.3f, 0.2f, 0.5f);
  Track lead = makeTrack("lead", in::lead, 0.4f, 0.f, 0.22f, 0.25f);

  const std::vector<Hit> intro = {{0.0, 4.0, 0, 0.6f}};
  // The last hit is the fifth, half a beat before the bar line, which leads into the next chord.
  const std::vector<Hit> groove = {{0.0, 1.5, 0, 0.9f},
                                   {1.5, 0.5, 0, 0.6f},
                                   {2.0, 1.0, 0, 0.8f},
                                   {3.0, 0.5, 12, 0.6f},
                                   {3.5, 0.5, 7, 0.65f}};
  for (int bar = 0; bar < song.bars; ++bar) {
    const std::string_view chord = kChords[bar];
    addChordBar(padLeft, bar, chord, 0.5f);
    addChordBar(padRight, bar, chord, 0.5f);
    addBassBar(bass, bar, chord, bar < 4 ? intro : groove);
    // Eight half-beat steps fill the bar. Over Am, shifted up by 12, they play 69, 72, 76, 81, 76,
    // 72, 76, 81.
    addArpBar(arp, bar, chord, {0, 1, 2, 3, 2, 1, 2, 3}, 0.5, 0.55f, 12);
    // The bells fill the four bars between the groove's entry and the lead's, playing the chord's
    // top note an octave up: 76 over Am.
    if (bar >= 4 && bar < 8)
      bells.notes.push_back({barStart(bar), 2.0, voiced(chord).back() + 12, 0.45f});
  }

  // The lead enters at bar 8. Each string starts where the previous one ended, so every string
  // must add up to four beats, or all later bars shift against the chords.
  double beat = barStart(8);
  for (std::string_view bar :
       {"C5:1 A4:0.5 C5:0.5 F5:1.5 E5:0.5", "D5:1 B4:0.5 D5:0.5 G5:1.5 F5:0.5",
        "E5:1.5 D5:0.5 C5:1 B4:1", "C5:1 E5:1 G5:2", "A5:1.5 G5:0.5 F5:1 E5:1",
        "D5:1.5 E5:0.5 F5:1 D5:1", "E5:2 C5:1 B4:1", "B4:1.5 C5:0.5 B4:1 G#4:1"})
    beat = addLine(lead.notes, beat, bar, 0.75f);

  Track kick = makeTrack("kick", in::kick, 0.85f, 0.f, 0.f, 0.f);
  Track snare = makeTrack("snare", in::snare, 0.5f, 0.05f, 0.f, 0.18f);
  Track hats = makeTrack("hats", in::closedHat, 0.22f, 0.25f, 0.f, 0.05f);
  Track crash = makeTrack("crash", in::crash, 0.28f, -0.2f, 0.f, 0.2f);
  Track riser = makeTrack("riser", in::riser, 0.25f, 0.f, 0.f, 0.3f);
  addDrumBars(kick, 0, 3, "X---------------");
  addDrumBars(kick, 4, 15, "X-----x-X-------");
  addDrumBars(snare, 4, 14, "----X-------X---");
  // Bar 15 has its own fill to build into the loop point. The range above stops at 14, otherwise
  // both patterns would sound together.
  addDrumBars(snare, 15, 15, "----X---xoxoXxXX");
  addDrumBars(hats, 0, 3, "--o---o---o---o-");
  addDrumBars(hats, 4, 15, "x-o-x-o-x-o-x-oo");
  for (int bar : {0, 8}) crash.notes.push_back({barStart(bar), 1.0, 60, 0.6f});
  // Each riser lasts the four beats before a crash, so it peaks on the downbeat of bar 8 and,
  // across the loop, of bar 0.
  for (int bar : {7, 15}) riser.notes.push_back({barStart(bar), 4.0, 60, 0.5f});

  song.tracks = {padLeft, padRight, bass, arp, bells, lead, kick, snare, hats, crash, riser};
  return song;
}

Song fightTheme() {
  namespace in = instruments;
  // The rows mark the sections, and the bar numbers 8, 16 and 20 used below follow them; moving a
  // section means changing the drum ranges too.
  static constexpr std::string_view kChords[] = {
      "Em", "Em", "C",  "D", "Em", "Em", "C", "D",   // A: the drive
      "Em", "C",  "G",  "D", "Em", "C",  "G", "B",   // B: the riff
      "Am", "C",  "Em", "D", "Am", "C",  "B", "B"};  // C: half-time, then the climb back
  Song song;
  song.bpm = 140.0;
  song.bars = 24;
  song.delayBeats = 0.75;
  song.delayFeedback = 0.3f;
  song.room = {.size = 0.55, .damping = 0.6, .width = 1.0};

  Track bass = makeTrack("bass", in::bass, 0.7f, 0.f, 0.f, 0.f);
  Track stabLeft = makeTrack("stab left", in::stab, 0.22f, -0.55f, 0.1f, 0.12f);
  Track stabRight = makeTrack("stab right", in::stab, 0.22f, 0.55f, 0.1f, 0.12f);
  Track pad = makeTrack("pad", in::pad, 0.35f, 0.f, 0.f, 0.4f);
  Track arp = makeTrack("arp", in::pluck, 0.28f, -0.3f, 0.4f, 0.2f);
  Track lead = makeTrack("lead", in::lead, 0.38f, 0.1f, 0.25f, 0.2f);

  const std::vector<Hit> drive = {{0.0, 0.5, 0, 1.f},  {0.5, 0.5, 0, 0.7f}, {1.0, 0.5, 12, 0.9f},
                                  {1.5, 0.5, 0, 0.7f}, {2.0, 0.5, 0, 1.f},  {2.5, 0.5, 12, 0.8f},
                                  {3.0, 0.5, 0, 0.9f}, {3.5, 0.5, 7, 0.8f}};
  const std::vector<Hit> halfTime = {{0.0, 2.0, 0, 0.9f}, {2.0, 1.5, 0, 0.7f}, {3.5, 0.5, 7, 0.7f}};
  // Hits fall on steps 0, 3, 6, 10 and 13, which is beats 0, 0.75, 1.5, 2.5 and 3.25, pushing
  // against the steady bass.
  const std::string_view stabRhythm = "X--X--X---X--X--";
  for (int bar = 0; bar < song.bars; ++bar) {
    const std::string_view chord = kChords[bar];
    const bool breakdown = bar >= 16 && bar < 20;
    addBassBar(bass, bar, chord, breakdown ? halfTime : drive);
    // The pad is louder in the breakdown, where the bass and drums thin out.
    addChordBar(pad, bar, chord, breakdown ? 0.6f : 0.35f);
    // The stabs rest in bars 8 to 19, leaving room for the riff and then the breakdown.
    if (bar < 8 || bar >= 20) {
      // The stab instrument adds its own fifth and octave, so it gets only the root: 52 for Em.
      const int root = chordNotes(chord, 3).front();
      addSteps(stabLeft.notes, barStart(bar), stabRhythm, root);
      addSteps(stabRight.notes, barStart(bar), stabRhythm, root);
    }
    // The eight-entry order repeats, so sixteen quarter-beat steps play it twice per bar.
    if (bar >= 16) addArpBar(arp, bar, chord, {0, 1, 2, 1, 3, 1, 2, 1}, 0.25, 0.5f, 12);
  }

  // Eight strings of four beats each, covering bars 8 to 15.
  const std::string_view riff[] = {"E5:0.5 G5:0.5 A5:0.5 B5:1 A5:0.5 G5:0.5 E5:0.5",
                                   "G5:0.5 E5:0.5 C5:1 D5:0.5 E5:1.5",
                                   "D5:0.5 G5:0.5 B5:0.5 D6:1 B5:0.5 A5:0.5 G5:0.5",
                                   "F#5:1 A5:1 D5:1.5 E5:0.5",
                                   "E5:0.5 G5:0.5 A5:0.5 B5:1 A5:0.5 G5:0.5 E5:0.5",
                                   "G5:0.5 E5:0.5 C5:1 D5:0.5 E5:1.5",
                                   "B5:1 D6:1 B5:0.5 A5:0.5 G5:1",
                                   "F#5:1.5 D#5:0.5 F#5:1 B4:1"};
  double beat = barStart(8);
  for (std::string_view bar : riff) beat = addLine(lead.notes, beat, bar, 0.75f);

  Track kick = makeTrack("kick", in::kick, 0.9f, 0.f, 0.f, 0.f);
  Track clap = makeTrack("clap", in::clap, 0.4f, -0.05f, 0.f, 0.2f);
  Track snare = makeTrack("snare", in::snare, 0.45f, 0.05f, 0.f, 0.15f);
  Track hats = makeTrack("hats", in::closedHat, 0.2f, 0.3f, 0.f, 0.f);
  Track openHats = makeTrack("open hats", in::openHat, 0.14f, -0.3f, 0.f, 0.05f);
  Track toms = makeTrack("toms", in::tom, 0.5f, 0.f, 0.f, 0.15f);
  Track crash = makeTrack("crash", in::crash, 0.26f, 0.2f, 0.f, 0.2f);
  Track riser = makeTrack("riser", in::riser, 0.22f, 0.f, 0.f, 0.3f);

  addDrumBars(kick, 0, 15, "X---x---X---x---");
  addDrumBars(kick, 16, 19, "X-------X-----x-");
  addDrumBars(kick, 20, 22, "X---x---X---x---");
  addDrumBars(kick, 23, 23, "X---x---X-x-X-X-");
  addDrumBars(snare, 0, 15, "----X-------X---");
  // The claps double the snare's steps to thicken the backbeat under the riff.
  addDrumBars(clap, 8, 15, "----X-------X---");
  addDrumBars(snare, 16, 19, "--------X-------");
  addDrumBars(snare, 20, 22, "----X-------X---");
  addDrumBars(snare, 23, 23, "----X---oxoxXxXX");
  addDrumBars(hats, 0, 15, "xoxoxoxoxoxoxoxo");
  addDrumBars(hats, 16, 19, "x-x-x-x-x-x-x-x-");
  addDrumBars(hats, 20, 23, "xoxoxoxoxoxoxoxo");
  addDrumBars(openHats, 8, 15, "--x---x---x---x-");
  // The fill walks down three toms into the loop's first downbeat.
  addSteps(toms.notes, barStart(23) + 2.0, "Xx------", 54);
  // The three strings share one start, and the leading dashes stagger them: 54 on steps 0 and 1,
  // 49 on 2 and 3, 43 on 4 to 6. Eight steps from beat 2 end exactly at the bar line.
  addSteps(toms.notes, barStart(23) + 2.0, "--xX----", 49);
  addSteps(toms.notes, barStart(23) + 2.0, "----XxX-", 43);
  for (int bar : {0, 8, 16, 20}) crash.notes.push_back({barStart(bar), 1.0, 60, 0.6f});
  for (int bar : {7, 15, 23}) riser.notes.push_back({barStart(bar), 4.0, 60, 0.5f});

  song.tracks = {bass, stabLeft, stabRight, pad,      arp,  lead,  kick,
                 clap, snare,    hats,      openHats, toms, crash, riser};
  return song;
}

}  // namespace rs::soundgen
