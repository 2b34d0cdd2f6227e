// The selection scene's carousels: one hero model of the roster is shown at a time, next and
// previous step through them, and select picks the shown one — a copy of it goes to a stand
// point and the pick is written into the game data for the match. One on One and Royal Rumble
// take one hero (One on One also one opponent); Tag Team takes two of each, and a hero picked
// first leaves its carousel. The screens that follow (opponent carousel, Vs, leaderboard) are
// switched through the scene's MainMenu.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class Image;

class CharacterSelection : public Component {
 public:
  static constexpr double kVsToLeaderBoardSeconds = 2;

  // Settings, from the scene.
  std::vector<ObjectRef> characters;       // the player carousel's models, in roster order
  std::vector<std::string> images;         // portrait sprite of each model of `characters`
  std::vector<ObjectRef> opponent;         // the opponent carousel's models, in roster order
  bool characterPlayer = true;             // true: serves the player side when it starts
  std::vector<ObjectRef> positions;        // stand points for copies of picked heroes
  std::vector<ObjectRef> enemiesPosition;  // stand points for copies of picked opponents
  Ref<Image> Player1, Player2;             // Tag Team: first and second hero markers
  Ref<Image> Opponent1, Opponent2;         // Tag Team: first and second opponent markers
  ObjectRef newPanel;                      // the portrait panel
  Ref<Image> img;                          // the portrait in it

  // Working state: the carousels as they stand now, and the Tag Team picks in pick order.
  std::vector<ObjectRef> tempPlayer;
  std::vector<std::string> sprite;  // sprite[i] is the portrait of tempPlayer[i]
  std::vector<ObjectRef> tempEnemy;
  int currentCharacter = 0;
  int opponentPlayer = 0;
  std::vector<int> players;
  std::vector<std::string> names;
  std::vector<int> enemies;
  std::vector<std::string> enemiesNames;
  int positionIndex = 0;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  void OnNext();
  void OnPrevious();
  void OnNextOpponent();
  void OnPreviousOpponent();
  void OnSelectPlayer();
  void OnSelectOpponent();
  void OnBackMainMenu();
  void ShowNewPanel();
  void EnableCharacter();
  void EnableCharacterOpponent();
  void ResetAll();
  void ResetAllOpponent();
  void StartGame();
  void StartGame2();

 private:
  void showTagTeamFirstMarkers();
  struct TagTeamSide;
  void pickTagTeam(const TagTeamSide& side);
  void pickTagTeamPlayer();
  void pickTagTeamOpponent();
  // What follows a side's first Tag Team pick (the carousel without it) and its second.
  void offerSecondPlayer();
  void playersPicked();
  void offerSecondOpponent();
  void opponentsPicked();
  // A copy of `model` on stand point `index` of `points`; nothing (logged) without one.
  void placeCopy(const ObjectRef& model, const std::vector<ObjectRef>& points, int index);
  bool carouselShown() const;  // the hero or the opponent carousel is up
};

}  // namespace rs
