// The revive: the offer that stops a nearly beaten player's fight (the screen at UIMenus
// position 2) asks the ad client for the rewarded video, and a watched video brings the fighter
// back with full hit points. A revive runs when the client reports the video completed and once
// more after 0.5 s of game time, which also revives after a video closed early once time runs
// again. A revive after a fatal hit undoes that death. Declining lets the fight go on: a fatal
// hit's loss proceeds on its own timing, any other hit resumes the fight.
// The handler must be enabled whenever the offer can show: it hears the completion only then.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace rs {

class AdMediationClient;
class Object;

class RevivalHandler : public Component {
 public:
  ObjectRef PanelNotAvailable;  // notice shown when no rewarded video is ready
  ObjectRef levelFailed;        // the revive offer itself
  ObjectRef Hud;
  ObjectRef Controls;  // the on-screen touch controls

  static constexpr double kRewardDelaySeconds = 0.5;  // game time
  static constexpr const char* kVideoShownEvent =
      "RewardedVideo:Mode_Selection_Screen:Revive:VideoShown";
  static constexpr const char* kVideoCompletedEvent =
      "RewardedVideo:Mode_Selection_Screen:Revive:VideoCompleted";

  // A revive that brought a fighter back (hit points refilled or a death undone).
  static inline Event<ObjectRef> onFighterRevived;

  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  // The offer's revive button.
  void OnRevive();
  // The ad client's completion notification and the reward routine; the placement is unused.
  void Revive(int placement);
  void SetTargetToEnemies(ObjectRef fighter);
  // The offer's decline button.
  void OnDecline();
  // The notice's close button: back to the offer.
  void ClosePanelNotAvailable();

  // The fighter a revive acts on: in Tag Team the player's fighter in the ring, else the object
  // tagged "Player"; nullptr when there is none.
  Object* revivedFighter() const;

 private:
  Routine RewardRoutine();
  void hideOffer();

  AdMediationClient* subscribedTo_ = nullptr;
};

}  // namespace rs
