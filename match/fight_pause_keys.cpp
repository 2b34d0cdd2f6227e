/*
 * Polls focus and the Escape key each frame and turns them into pause or resume calls on the
 * screen manager of the same object. A pause needs a running fight, judged from the time scale,
 * the celebration state and the active screens.
 */
#include "match/fight_pause_keys.h"

#include "combat/health_system.h"
#include "match/ui_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace rs {

bool FightPauseKeys::fighting(const UIManager& screens) {
  // Slow motion still counts as fighting, because its time scale stays above zero.
  if (screens.world().timeScale() <= 0 || screens.celebrating()) return false;
  const Object* hud = screens.HUD.get();
  if (!hud || !hud->activeSelf()) return false;
  const auto& menus = screens.UIMenus;
  // Any screen other than the HUD and the touch controls means the fight is not on.
  for (const UI_Screen& screen : menus)
    if (screen.UI_Name != "HUD" && screen.UI_Name != "TouchScreenControls")
      if (const Object* o = screen.UI_Object.get(); o && o->activeSelf()) return false;
  return true;
}

void FightPauseKeys::onFrame() {
  UIManager* screens = getComponent<UIManager>();
  if (!screens) return;
  if (Input::lostFocus() && fighting(*screens)) {
    screens->OnPause();
    // Leaving here keeps an Escape press of the same frame from being handled on top of the pause.
    return;
  }
  if (!Input::wentDown(KeyCode::Escape)) return;
  // Tested before fighting(), which is false while time is stopped and so could not lead to a
  // resume.
  if (screens->isShown("PausePanel"))
    screens->OnResume();
  else if (fighting(*screens))
    screens->OnPause();
}

namespace {

void registerFightPauseKeys() {
  registerComponent<FightPauseKeys>("FightPauseKeys");
}

}  // namespace

RS_REGISTER_TYPES(registerFightPauseKeys);

}  // namespace rs
