#pragma once
// Every sound the game plays: the name it is played by, its file, its mixer group and library
// volume, what it is for, and the recipe that makes it. The manifest, the README table and
// the checks all read this one list.
#include <functional>
#include <string>
#include <vector>

#include "rng.h"
#include "signal.h"

namespace rs::soundgen {

enum class Group { Effects, Music };

struct SoundEntry {
  std::string name;  // the name the game plays it by
  std::string file;  // under assets/sounds
  Group group;
  float volume;         // the library entry's volume, 0..1
  std::string purpose;  // who plays it, and when
  // The menu sound player's slot ("allBgClips[0]", "allFX[1]", "btnSound"), or empty.
  std::string menuSlot;
  std::function<Mono(Rng&)> effect;   // set for effects
  std::function<Stereo(Rng&)> music;  // set for music loops
};

const std::vector<SoundEntry>& catalogue();
const SoundEntry* findSound(const std::string& name);

std::string groupName(Group group);

}  // namespace rs::soundgen
