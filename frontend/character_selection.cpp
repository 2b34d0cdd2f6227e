/*
 * Runs the hero and opponent carousels and turns each pick into a stage copy, match data and the
 * next screen. characterPlayer tells which side an instance starts up. Stepping changes an index,
 * hides the whole list and shows one model. The carousels work on copies of the configured lists,
 * because a first Tag Team pick is taken out before the second is offered. Single-pick modes
 * finish a side in one press; in other modes both sides share pickTagTeam, which is given the
 * members and follow-up steps of its side.
 */
#include "frontend/character_selection.h"

#include "frontend/carousel.h"
#include "frontend/main_menu.h"
#include "frontend/sound_manager.h"
#include "frontend/stage_copy.h"
#include "match/game_keys.h"
#include "match/global_game_data_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"

namespace rs {
namespace {

constexpr const char* kEventPrefix = "UI_Navigation:Character_Selection_Screen:";

void click() {
  if (SoundManager* player = SoundManager::live()) player->playSingleAudio(SoundManager::kClick);
}

void turnOnUi(MainUIName screen) {
  if (MainMenu* menu = MainMenu::_instance.get())
    menu->TurnOnUi(screen);
  else
    logError("CharacterSelection: no MainMenu in the scene to open the next screen");
}

void showObjectOf(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) i->object().setActive(on);
}

// Any mode other than these two takes the two-pick path, not just tagTeam.
bool singlePickMode() {
  return GlobalGameDataManager::gameMode == GameMode::OneOnOne ||
         GlobalGameDataManager::gameMode == GameMode::RoyalRumble;
}

template <class T>
void eraseAt(std::vector<T>& list, int index) {
  // An index outside the list is ignored, so a portrait list shorter than the hero list does no
  // harm.
  if (index >= 0 && index < static_cast<int>(list.size())) list.erase(list.begin() + index);
}

}  // namespace

void CharacterSelection::onCreate() {
  showTagTeamFirstMarkers();
}

void CharacterSelection::showTagTeamFirstMarkers() {
  if (GlobalGameDataManager::gameMode != GameMode::tagTeam) return;
  showObjectOf(Player1, true);
  showObjectOf(Opponent1, true);
}

void CharacterSelection::onStart() {
  showTagTeamFirstMarkers();
  // Working copies: first picks are erased from these, while the configured lists stay complete.
  tempPlayer = characters;
  sprite = images;
  tempEnemy = opponent;
  players.clear();
  names.clear();
  enemies.clear();
  enemiesNames.clear();
  GlobalGameDataManager* data = GlobalGameDataManager::loaded();
  if (characterPlayer) {
    // This only shows the current model; the others have to be hidden already when the scene
    // starts.
    EnableCharacter();
    // Each side clears only its own saved names, so the opponent side starting later does not wipe
    // the heroes already picked.
    if (data) data->listTagPlayers.clear();
  } else {
    EnableCharacterOpponent();
    if (data) data->tagEnemies.clear();
  }
  Analytics::NewDesignEvent(std::string(kEventPrefix) + "Sceen_Opened", 0);
}

// The back key (Escape, or the controller's right face button) leaves the scene from either
// carousel, as the back button does; the hero side answers it for both.
void CharacterSelection::onFrame() {
  if (!characterPlayer) return;
  if (!Input::wentDown(KeyCode::Escape) && !Input::wentDown(KeyCode::JoystickButton1)) return;
  if (MainMenu::PanelCheck) return;
  if (carouselShown()) OnBackMainMenu();
}

bool CharacterSelection::carouselShown() const {
  MainMenu* menu = MainMenu::_instance.get();
  // Without a menu no screen counts as shown, so the back key does nothing.
  if (!menu) return false;
  const ItemUI* shown = menu->shownScreen();
  return shown && (shown->name == MainUIName::CharacterSelection ||
                   shown->name == MainUIName::OpponentSelection);
}

void CharacterSelection::OnNext() {
  click();
  // Uses the working list's size, which shrinks after a first Tag Team pick: with five heroes and
  // one taken, index 3 is the last and steps to 0.
  currentCharacter = carousel::next(currentCharacter, static_cast<int>(tempPlayer.size()));
  // Everything is hidden first, or the previous model would stay visible beside the new one.
  ResetAll();
  EnableCharacter();
}

void CharacterSelection::OnPrevious() {
  click();
  currentCharacter = carousel::previous(currentCharacter, static_cast<int>(tempPlayer.size()));
  ResetAll();
  EnableCharacter();
}

void CharacterSelection::OnNextOpponent() {
  click();
  opponentPlayer = carousel::next(opponentPlayer, static_cast<int>(tempEnemy.size()));
  ResetAllOpponent();
  EnableCharacterOpponent();
}

void CharacterSelection::OnPreviousOpponent() {
  click();
  opponentPlayer = carousel::previous(opponentPlayer, static_cast<int>(tempEnemy.size()));
  ResetAllOpponent();
  EnableCharacterOpponent();
}

void CharacterSelection::EnableCharacter() {
  carousel::show(tempPlayer, currentCharacter);
}

void CharacterSelection::EnableCharacterOpponent() {
  carousel::show(tempEnemy, opponentPlayer);
}

void CharacterSelection::ResetAll() {
  carousel::hideAll(tempPlayer);
}

void CharacterSelection::ResetAllOpponent() {
  carousel::hideAll(tempEnemy);
}

void CharacterSelection::ShowNewPanel() {
  if (Object* panel = newPanel.get()) panel->setActive(true);
  Image* portrait = img.get();
  // sprite runs parallel to tempPlayer, so one index serves both. Without a matching portrait the
  // panel still opens and keeps the image it had.
  if (portrait && currentCharacter >= 0 && currentCharacter < static_cast<int>(sprite.size()))
    portrait->sprite = sprite[static_cast<size_t>(currentCharacter)];
}

// A missing model or stand point is only logged; the callers carry on, so the pick still counts
// with no copy on the stage.
void CharacterSelection::placeCopy(const ObjectRef& model, const std::vector<ObjectRef>& points,
                                   int index) {
  Object* shown = model.get();
  Object* point = carousel::at(points, index);
  if (!shown || !point) {
    logError("CharacterSelection on " + object().name() + ": no model or no stand point " +
             std::to_string(index) + " for the pick");
    return;
  }
  copyStageModel(*shown, point->transform());
}

void CharacterSelection::OnSelectPlayer() {
  click();
  if (!singlePickMode()) {
    pickTagTeamPlayer();
    return;
  }
  click();
  if (Object* shown = carousel::at(tempPlayer, currentCharacter))
    placeCopy(shown->ref(), positions, positionIndex);
  // A Royal Rumble has no opponent pick and goes to the leader board. That call is deferred, so
  // the chosen hero is stored below before the board opens.
  if (GlobalGameDataManager::gameMode == GameMode::RoyalRumble)
    callLater("StartGame2", 0);
  else
    turnOnUi(MainUIName::OpponentSelection);
  // This mode removes nothing from tempPlayer, so the index also fits the configured characters
  // list.
  GlobalGameDataManager::SetCurrentPlayer(currentCharacter);
}

// One side of the Tag Team picks: its carousel and shown model, the picks so far, where
// their copies stand and which markers they switch, what follows a pick, and its design event.
struct CharacterSelection::TagTeamSide {
  // The references point at the component's own members, so changes made through them land in the
  // component. The record is built for one call and must not outlive it.
  std::vector<ObjectRef>& carousel;
  // This is the live index, not a copy: it changes under the record when a follow-up step resets
  // it.
  int& shown;
  std::vector<int>& picks;
  std::vector<std::string>& pickedNames;
  // A pointer to member, because the data object may not be loaded; it is resolved only once the
  // object is there.
  std::vector<std::string> GlobalGameDataManager::*dataList;
  const std::vector<ObjectRef>& standPoints;
  const Ref<Image>& firstMarker;
  const Ref<Image>& secondMarker;
  void (CharacterSelection::*afterFirstPick)();
  void (CharacterSelection::*afterSecondPick)();
  const char* event;
};

// Records one Tag Team pick for a side, places its copy, moves the markers on and then runs the
// follow-up step. The order matters, because that step may hide the model, erase it from the
// carousel and reset the index.
void CharacterSelection::pickTagTeam(const TagTeamSide& side) {
  // Presses after the second pick are ignored, so a side never holds more than two.
  if (side.picks.size() >= 2) return;
  Object* picked = carousel::at(side.carousel, side.shown);
  // Leaves before anything is recorded, so the picks and their names stay the same length.
  if (!picked) return;
  const std::string name = picked->name();
  // The index counts in the list as it stands now. If hero 1 of five is picked first, heroes 0, 2,
  // 3 and 4 remain, and a second pick at index 1 is hero 2. The names do not shift in this way.
  side.picks.push_back(side.shown);
  side.pickedNames.push_back(name);
  if (GlobalGameDataManager* data = GlobalGameDataManager::loaded())
    (data->*side.dataList).push_back(name);
  // Done before the follow-up step, while the picked model is still shown.
  placeCopy(picked->ref(), side.standPoints, positionIndex);
  showObjectOf(side.firstMarker, false);
  showObjectOf(side.secondMarker, true);
  // Moves on only after the copy is placed, so the second copy stands one point further. The
  // choice below counts the pick just added: a size of 1 runs the first step, 2 the second.
  ++positionIndex;
  (this->*(side.picks.size() == 2 ? side.afterSecondPick : side.afterFirstPick))();
  // Uses the name saved above, because by now the index may point at another model.
  Analytics::NewDesignEvent(kEventPrefix + name + side.event, 0);
}

void CharacterSelection::pickTagTeamPlayer() {
  // The values follow the field order of TagTeamSide. Neighbours of the same type, such as the two
  // markers or the two follow-up steps, could be swapped without a compile error.
  pickTagTeam({tempPlayer, currentCharacter, players, names, &GlobalGameDataManager::listTagPlayers,
               positions, Player1, Player2, &CharacterSelection::offerSecondPlayer,
               &CharacterSelection::playersPicked, ":CharacterSelected"});
}

void CharacterSelection::offerSecondPlayer() {
  // Hiding has to come before erasing: once the picked model is out of the list, hideAll no longer
  // reaches it and it would stay visible.
  ResetAll();
  eraseAt(tempPlayer, currentCharacter);
  // Erased at the same index as the model and before the index is reset, which keeps portraits and
  // heroes in step.
  eraseAt(sprite, currentCharacter);
  currentCharacter = 0;
  EnableCharacter();
}

void CharacterSelection::playersPicked() {
  turnOnUi(MainUIName::OpponentSelection);
  // Stored before the reset below, which would otherwise make it 0 every time.
  GlobalGameDataManager::SetCurrentPlayer(currentCharacter);
  currentCharacter = 0;
}

void CharacterSelection::OnSelectOpponent() {
  click();
  if (!singlePickMode()) {
    pickTagTeamOpponent();
    return;
  }
  click();
  turnOnUi(MainUIName::Vs);
  if (Object* shown = carousel::at(tempEnemy, opponentPlayer))
    placeCopy(shown->ref(), enemiesPosition, positionIndex);
  GlobalGameDataManager::SetOponentPlayer(opponentPlayer);
  // Leaves the Vs screen up for this long before StartGame replaces it with the leader board.
  callLater("StartGame", kVsToLeaderBoardSeconds);
}

void CharacterSelection::pickTagTeamOpponent() {
  pickTagTeam({tempEnemy, opponentPlayer, enemies, enemiesNames, &GlobalGameDataManager::tagEnemies,
               enemiesPosition, Opponent1, Opponent2, &CharacterSelection::offerSecondOpponent,
               &CharacterSelection::opponentsPicked, ":OpponentSelected"});
}

void CharacterSelection::offerSecondOpponent() {
  ResetAllOpponent();
  // There is no portrait list for opponents, so only the model list shrinks.
  eraseAt(tempEnemy, opponentPlayer);
  opponentPlayer = 0;
  EnableCharacterOpponent();
}

void CharacterSelection::opponentsPicked() {
  turnOnUi(MainUIName::Vs);
  // As on the hero side, the index is stored before it is reset.
  GlobalGameDataManager::SetOponentPlayer(opponentPlayer);
  opponentPlayer = 0;
  callLater("StartGame", kVsToLeaderBoardSeconds);
}

void CharacterSelection::OnBackMainMenu() {
  click();
  world().loadScene(scene_names::kMainMenu);
}

// Opens the leader board; the match itself is not started here.
void CharacterSelection::StartGame() {
  turnOnUi(MainUIName::LeaderBoard);
}

void CharacterSelection::StartGame2() {
  turnOnUi(MainUIName::LeaderBoard);
}

namespace {

// StartGame and StartGame2 are also the names handed to callLater above, so the strings must be
// changed together.
void registerCharacterSelection() {
  registerComponent<CharacterSelection>("CharacterSelection")
      .field("characters", &CharacterSelection::characters)
      .field("images", &CharacterSelection::images)
      .field("opponent", &CharacterSelection::opponent)
      .field("characterPlayer", &CharacterSelection::characterPlayer)
      .field("positions", &CharacterSelection::positions)
      .field("enemiesPosition", &CharacterSelection::enemiesPosition)
      .field("Player1", &CharacterSelection::Player1)
      .field("Player2", &CharacterSelection::Player2)
      .field("Opponent1", &CharacterSelection::Opponent1)
      .field("Opponent2", &CharacterSelection::Opponent2)
      .field("newPanel", &CharacterSelection::newPanel)
      .field("img", &CharacterSelection::img)
      .field("tempPlayer", &CharacterSelection::tempPlayer)
      .field("sprite", &CharacterSelection::sprite)
      .field("tempEnemy", &CharacterSelection::tempEnemy)
      .field("currentCharacter", &CharacterSelection::currentCharacter)
      .field("opponentPlayer", &CharacterSelection::opponentPlayer)
      .field("players", &CharacterSelection::players)
      .field("names", &CharacterSelection::names)
      .field("enemies", &CharacterSelection::enemies)
      .field("enemiesNames", &CharacterSelection::enemiesNames)
      .field("positionIndex", &CharacterSelection::positionIndex)
      .op("OnNext", &CharacterSelection::OnNext)
      .op("OnPrevious", &CharacterSelection::OnPrevious)
      .op("OnNextOpponent", &CharacterSelection::OnNextOpponent)
      .op("OnPreviousOpponent", &CharacterSelection::OnPreviousOpponent)
      .op("OnSelectPlayer", &CharacterSelection::OnSelectPlayer)
      .op("OnSelectOpponent", &CharacterSelection::OnSelectOpponent)
      .op("OnBackMainMenu", &CharacterSelection::OnBackMainMenu)
      .op("ShowNewPanel", &CharacterSelection::ShowNewPanel)
      .op("EnableCharacter", &CharacterSelection::EnableCharacter)
      .op("EnableCharacterOpponent", &CharacterSelection::EnableCharacterOpponent)
      .op("ResetAll", &CharacterSelection::ResetAll)
      .op("ResetAllOpponent", &CharacterSelection::ResetAllOpponent)
      .op("StartGame", &CharacterSelection::StartGame)
      .op("StartGame2", &CharacterSelection::StartGame2);
}

}  // namespace

RS_REGISTER_TYPES(registerCharacterSelection);

}  // namespace rs
