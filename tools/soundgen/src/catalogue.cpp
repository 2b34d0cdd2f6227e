/*
 * Lists the sounds the generator can make, each with its file, group, volume, purpose and the
 * recipe that renders it. Small helpers wrap the render functions of the other modules into
 * callables that take only a random generator, so nothing is synthesised while the list is built.
 * The list is put together once, on the first call to catalogue(): fight effects, then the voices
 * made from two tables, then screen sounds and music. findSound() searches that same list and
 * returns pointers into it.
 */
#include "catalogue.h"

#include "impacts.h"
#include "interface_sounds.h"
#include "items.h"
#include "music/songs.h"
#include "stingers.h"
#include "voices.h"
#include "whooshes.h"

namespace rs::soundgen {

namespace {

// Makes an entry whose file is named after the sound, so "Drop" is written to "Drop.ogg". The last
// field, the music renderer, stays empty; loop() fills that one and leaves the effect recipe empty
// instead.
SoundEntry effect(std::string name, float volume, std::string purpose,
                  std::function<Mono(Rng&)> recipe, std::string menuSlot = {}) {
  // Must come before the return, whose first field moves the name away.
  std::string file = name + ".ogg";
  return {std::move(name),    std::move(file),     Group::Effects,    volume,
          std::move(purpose), std::move(menuSlot), std::move(recipe), {}};
}

// Takes the file name separately because it need not match the sound's: "Music" is stored in
// "FightMusic.ogg".
SoundEntry loop(std::string name, std::string file, float volume, std::string purpose,
                std::function<Song()> song, std::string menuSlot) {
  // Holds the function that composes the song rather than the song itself, so the composing is
  // done only when the entry is rendered.
  auto render = [song = std::move(song)](Rng& rng) { return renderLoop(song(), rng); };
  return {std::move(name),    std::move(file),     Group::Music, volume,
          std::move(purpose), std::move(menuSlot), {},           render};
}

// This and the four helpers after it capture their enum value by copy, so the recipe stays valid
// long after the call that made it. The generator is passed by reference, so a recipe's draws
// advance the caller's random sequence.
auto blow(Blow b) {
  return [b](Rng& rng) { return renderBlow(b, rng); };
}
auto swing(Swing s) {
  return [s](Rng& rng) { return renderSwing(s, rng); };
}
auto item(ItemSound s) {
  return [s](Rng& rng) { return renderItem(s, rng); };
}
auto cue(Cue c) {
  return [c](Rng& rng) { return renderCue(c, rng); };
}
auto stinger(Stinger s) {
  return [s](Rng& rng) { return renderStinger(s, rng); };
}

// One kind of cry. Its name becomes the middle of the sound's name, and its volume is shared by
// all builds.
struct VocalKind {
  Vocal vocal;
  const char* name;
  float volume;
  const char* purpose;
};
constexpr VocalKind kVocals[] = {
    {Vocal::Hit, "Hit", 0.75f, "a fighter's `hitVoiceSFX`: grunt when staggered by a hit"},
    {Vocal::Knockdown, "Knockdown", 0.8f, "a fighter's `knockdownVoiceSFX`: cry when knocked down"},
    {Vocal::Death, "Death", 0.85f,
     "a fighter's `DeathVoiceSFX`: groan on losing the last hit point"},
    {Vocal::Jump, "Jump", 0.6f, "a fighter's `jumpUpVoice`: effort on take-off"},
    {Vocal::Land, "Land", 0.55f, "a fighter's `jumpLandVoice`: breath on landing from a jump"},
};
// One body type. Its name ends the sound's name, and `who` finishes the sentence that describes
// its purpose.
struct BuildKind {
  Build build;
  const char* name;
  const char* who;
};
constexpr BuildKind kBuilds[] = {
    {Build::Slim, "Slim", "slim-built fighters (higher voice)"},
    {Build::Athletic, "Athletic", "athletic-built fighters"},
    {Build::Huge, "Huge", "huge-built fighters (low, rough voice)"},
};

// Crosses the two tables, five cries by three builds, into fifteen entries. The Hit and Slim rows
// give "VoiceHitSlim" at volume 0.75, rendered with Vocal::Hit and Build::Slim. A new row in
// either table adds its entries with no change here.
void addVoices(std::vector<SoundEntry>& list) {
  for (const VocalKind& v : kVocals)
    for (const BuildKind& b : kBuilds) {
      // Copied out so that the recipe captures two plain values and not the table rows.
      const Vocal vocal = v.vocal;
      const Build build = b.build;
      list.push_back(effect(std::string("Voice") + v.name + b.name, v.volume,
                            std::string(v.purpose) + ", for " + b.who,
                            [vocal, build](Rng& rng) { return renderVocal(vocal, build, rng); }));
    }
}

// Names must stay unique, since findSound() stops at the first match and the effects' file names
// are derived from them. The order of the entries here is the order callers of catalogue() see.
std::vector<SoundEntry> build() {
  std::vector<SoundEntry> list = {
      // Blows landing: the `hitSFX` of attack records, played at the target.
      effect("PunchHitLight", 0.8f, "`hitSFX` of quick jabs: first punch of a chain",
             blow(Blow::PunchLight)),
      effect("PunchHitMedium", 0.9f, "`hitSFX` of mid-chain punches", blow(Blow::PunchMedium)),
      effect("PunchHitHeavy", 1.f, "`hitSFX` of combo finishers and knockdown punches",
             blow(Blow::PunchHeavy)),
      effect("KickHitLight", 0.8f, "`hitSFX` of the first kick of a chain", blow(Blow::KickLight)),
      effect("KickHitMedium", 0.9f, "`hitSFX` of mid-chain kicks", blow(Blow::KickMedium)),
      effect("KickHitHeavy", 1.f, "`hitSFX` of kick finishers and knockdown kicks",
             blow(Blow::KickHeavy)),
      effect("JumpKickHit", 1.f, "`hitSFX` of the jump kick", blow(Blow::JumpKick)),
      effect("EnemyGroundPunchHit", 0.9f,
             "an opponent struck while lying on the canvas; also the `hitSFX` of ground punches "
             "and kicks",
             blow(Blow::GroundPunch)),
      effect("DefendHit", 0.8f,
             "a blocked blow: opponents blocking, and the player's `defenceHitSFX`",
             blow(Blow::Block)),
      // Weapons and props.
      effect("WeaponHitWood", 0.95f, "`hitSFX` of a bat or club swing",
             item(ItemSound::WeaponHitWood)),
      effect("WeaponHitMetal", 0.85f, "`hitSFX` of a pipe swing", item(ItemSound::WeaponHitMetal)),
      effect("WeaponBreak", 0.9f, "a weapon's `breakSound`: its last use and its removal",
             item(ItemSound::WeaponBreak)),
      effect("WeaponSwing", 0.6f, "a weapon's `useSound`: every swing", swing(Swing::Weapon)),
      effect("PropHit", 0.8f, "a breakable prop's `hitSFX` when it survives the blow",
             item(ItemSound::PropHit)),
      effect("PropBreak", 0.9f, "a breakable prop's `hitSFX` when it is destroyed on hit",
             item(ItemSound::PropBreak)),
      effect("PickupItem", 0.7f, "a weapon pickup's `SFX`", item(ItemSound::PickupItem)),
      effect("PickupHealth", 0.7f, "a health pickup's `pickupSFX`", item(ItemSound::PickupHealth)),
      effect("ProjectileLaunch", 0.75f,
             "an attack animation's sound event as it releases a projectile",
             item(ItemSound::ProjectileLaunch)),
      effect("ProjectileHit", 0.9f, "`hitSFX` of a projectile's payload",
             item(ItemSound::ProjectileHit)),
      // Movement.
      effect("WhooshPunch", 0.5f, "punch animations' sound event on the swing",
             swing(Swing::Punch)),
      effect("WhooshKick", 0.55f, "kick animations' sound event on the swing", swing(Swing::Kick)),
      effect("WhooshJumpKick", 0.6f, "the jump kick animation's sound event",
             swing(Swing::JumpKick)),
      effect("FootStep", 0.35f, "walk animations' footfalls, and every landing",
             blow(Blow::FootStep)),
      effect("Land", 0.7f, "the landing animation's sound event: a heavy touch-down",
             blow(Blow::Land)),
      effect("Drop", 0.9f, "a knocked-down fighter hitting the canvas", blow(Blow::BodyDrop)),
      effect("EnemyDeath", 0.9f, "an opponent defeated", renderDefeat),
  };
  addVoices(list);
  // Entries here may carry a last argument naming their place in the menu sound player, such as
  // "allFX[0]" for Click; those without one are not tied to a slot.
  const std::vector<SoundEntry> screens = {
      effect("Click", 0.7f, "every menu and match-screen button", cue(Cue::Click), "allFX[0]"),
      effect("TagTeamStart", 0.85f, "a Tag Team match with both teams in the ring",
             stinger(Stinger::TagTeamStart), "allFX[1]"),
      effect("Selection", 0.8f, "the fighter selection opening, and the opponent selection opening",
             cue(Cue::Selection), "allFX[2]"),
      effect("Button", 0.6f, "the menu sound player's button sound", cue(Cue::Button), "btnSound"),
      effect("Confirm", 0.7f, "a choice confirmed (fighter chosen, fight accepted)",
             cue(Cue::Confirm)),
      effect("Back", 0.6f, "leaving a screen", cue(Cue::Back)),
      effect("Tag", 0.85f, "the tag-team manager's tag sound: partners swapping", cue(Cue::Tag)),
      effect("ButtonStart", 0.85f, "the restart button of the game-over screen",
             stinger(Stinger::Restart)),
      effect("CountdownBeep", 0.7f, "each count of a count-down", cue(Cue::CountdownBeep)),
      effect("CountdownGo", 0.8f, "the last count: the fight begins", cue(Cue::CountdownGo)),
      effect("PointerBlink", 0.5f, "the hand pointer's `sfx` between waves",
             cue(Cue::PointerBlink)),
      effect("Revive", 0.85f, "a fighter revived after the rewarded video",
             stinger(Stinger::Revive)),
      effect("WinStinger", 0.9f, "the match won", stinger(Stinger::Win)),
      effect("LoseStinger", 0.9f, "the match lost", stinger(Stinger::Lose)),
      loop("MenuMusic", "MenuMusic.ogg", 0.8f, "menu music, looping, from the menu scenes' start",
           menuTheme, "allBgClips[0]"),
      loop("Music", "FightMusic.ogg", 0.8f,
           "fight music, looping: the match's level music and the menu sound player's fight track",
           fightTheme, "allBgClips[1]"),
  };
  // Appended last, so the screen sounds and the two music loops follow the voices.
  list.insert(list.end(), screens.begin(), screens.end());
  return list;
}

}  // namespace

// The static list is built on the first call and shared by later ones. It never changes
// afterwards, so references and pointers to its entries stay good until the program ends.
const std::vector<SoundEntry>& catalogue() {
  static const std::vector<SoundEntry> list = build();
  return list;
}

// Compares the whole name, case included, and not the file: "Music" is found, while "FightMusic"
// gives null. The caller must check for null and must not delete the result.
const SoundEntry* findSound(const std::string& name) {
  for (const SoundEntry& e : catalogue())
    if (e.name == name) return &e;
  return nullptr;
}

// Anything that is not music counts as "SFX", so a new group would need its own case here.
std::string groupName(Group group) {
  return group == Group::Music ? "Music" : "SFX";
}

}  // namespace rs::soundgen
