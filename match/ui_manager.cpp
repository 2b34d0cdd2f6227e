/*
 * Connects the match's screens to the rest of the game. While enabled, the manager listens for
 * opponents' defeats and answers the MatchHooks, so other code can open, close and fade screens
 * without holding this component. Screens are found by name in UIMenus, except the revive offer,
 * which goes by position. onCreate hides the listed screens before onStart shows the HUD, and that
 * order keeps the HUD visible even if it is also listed.
 */
#include "match/ui_manager.h"

#include "combat/health_system.h"
#include "combat/match_hooks.h"
#include "match/hook_answers.h"
#include "match/match_events.h"
#include "match/match_flow_links.h"
#include "match/ui_fader.h"
#include "opponents/enemy_actions.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void UIManager::onCreate() {
  world().setTimeScale(1);
  DisableAllScreens();
}

void UIManager::onEnable() {
  // The event is static and outlives this component, so onDisable must remove the subscription, or
  // a later defeat would call into a manager that is gone.
  EnemyActions::OnUnitDestroy.subscribe(this, &UIManager::LevelComplete);
  answerHooks();
}

void UIManager::onStart() {
  world().setTimeScale(1);
  match_events::record(match_events::kGameplayScreenOpened);
  match_events::record(mode(), match_events::Progress::Started);
  if (Object* hud = HUD.get()) hud->setActive(true);
}

void UIManager::onDisable() {
  EnemyActions::OnUnitDestroy.unsubscribe(this, &UIManager::LevelComplete);
  withdrawAndHandOver(*this);
}

// The lambdas capture `this`, so a hook answered here also needs its line in withdrawHooks; `this`
// is the owner key that pairs the two.
void UIManager::answerHooks() {
  MatchHooks::screenManager.answer(this, [this] { return static_cast<Component*>(this); });
  MatchHooks::showMenu.answer(
      this, [this](const std::string& name, bool disableAll) { ShowMenu(name, disableAll); });
  MatchHooks::closeMenu.answer(this, [this](const std::string& name) { CloseMenu(name); });
  MatchHooks::openReviveOffer.answer(this, [this](Object&) { return OpenReviveOffer(); });
  MatchHooks::levelFail.answer(this, [this] { LevelFail(); });
  MatchHooks::fadeOutScreens.answer(this,
                                    [this](float seconds) { return FadeOutScreens(seconds); });
}

void UIManager::withdrawHooks() {
  MatchHooks::screenManager.withdraw(this);
  MatchHooks::showMenu.withdraw(this);
  MatchHooks::closeMenu.withdraw(this);
  MatchHooks::openReviveOffer.withdraw(this);
  MatchHooks::levelFail.withdraw(this);
  MatchHooks::fadeOutScreens.withdraw(this);
}

GameMode UIManager::mode() {
  // Tag team is the mode used when nothing answers the hook.
  return MatchHooks::gameMode.callOr(GameMode::tagTeam);
}

void UIManager::clickSound() const {
  MatchFlowLinks::menuSound.call(0);
}

void UIManager::ShowMenu(const std::string& name, bool disableAllScreens) {
  // Hiding comes before the lookup, so the wanted screen is not switched off again; it also means
  // that an unknown name leaves the listed screens hidden.
  if (disableAllScreens) DisableAllScreens();
  // The last entry of that name wins, so a scene can override an earlier screen.
  Object* shown = nullptr;
  for (const UI_Screen& screen : UIMenus)
    if (screen.UI_Name == name) shown = screen.UI_Object.get();
  // Null also covers a last entry whose object is unset, even when an earlier entry of that name
  // has one.
  if (shown)
    shown->setActive(true);
  else
    log("no menu found with name: " + name);
}

void UIManager::ShowMenuCall(const std::string& name, const Json& disableAllScreens) {
  // Only a JSON boolean is read as a choice; anything else, the number 0 included, counts as true.
  ShowMenu(name, disableAllScreens.is_boolean() ? disableAllScreens.get<bool>() : true);
}

bool UIManager::isShown(const std::string& name) const {
  const Object* found = nullptr;
  // Follows ShowMenu's last-entry rule, so it reports on the object ShowMenu would open.
  for (const UI_Screen& screen : UIMenus)
    if (screen.UI_Name == name) found = screen.UI_Object.get();
  return found && found->activeSelf();
}

void UIManager::CloseMenu(const std::string& name) {
  // Unlike ShowMenu, this acts on every entry of the name, so an overridden earlier screen is
  // closed too.
  for (const UI_Screen& screen : UIMenus)
    if (screen.UI_Name == name)
      if (Object* o = screen.UI_Object.get()) o->setActive(false);
}

void UIManager::DisableAllScreens() {
  for (const UI_Screen& screen : UIMenus) {
    if (Object* o = screen.UI_Object.get())
      o->setActive(false);
    else
      log("Null ref found in UI with name: " + screen.UI_Name);
  }
}

bool UIManager::OpenReviveOffer() {
  constexpr size_t kOffer = HealthSystem::kReviveScreenIndex;
  // The offer is at position 2, so the list needs at least three entries; a shorter list or an
  // unset object gives false. Other screens stay as they are.
  Object* offer = UIMenus.size() > kOffer ? UIMenus[kOffer].UI_Object.get() : nullptr;
  if (!offer) return false;
  offer->setActive(true);
  return true;
}

bool UIManager::FadeOutScreens(float seconds) {
  UIFader* fader = UI_fader.get();
  if (!fader) return false;
  // The fader's object may be inactive, so it is switched on before its routine starts. The result
  // tells only that a fader exists, not that the fade has finished.
  fader->object().setActive(true);
  fader->Fade(UIFader::FADE::FadeOut, seconds, 0);
  return true;
}

namespace {

void registerUiManager() {
  registerComponent<UIManager>("UIManager")
      .field<&UIManager::UI_fader>()
      .field<&UIManager::UIMenus>()
      .field<&UIManager::LoadingScreen>()
      .field<&UIManager::HUD>()
      .field<&UIManager::winRule>()
      .op("ShowMenu", &UIManager::ShowMenuCall)
      .op("CloseMenu", &UIManager::CloseMenu)
      .op("DisableAllScreens", &UIManager::DisableAllScreens)
      .op("LevelComplete", &UIManager::LevelComplete)
      .op("AfterCutSceneShowUi", &UIManager::AfterCutSceneShowUi)
      .op("LevelFail", &UIManager::LevelFail)
      .op("OnPause", &UIManager::OnPause)
      .op("OnResume", &UIManager::OnResume)
      .op("OnNext", &UIManager::OnNext)
      .op("OnBack", &UIManager::OnBack)
      .op("OnRestart", &UIManager::OnRestart)
      .op("OnRateUS", &UIManager::OnRateUS)
      .op("OnRateUsLater", &UIManager::OnRateUsLater)
      .op("OnContinue", &UIManager::OnContinue)
      .op("OnSelectLevel", &UIManager::OnSelectLevel)
      .op("loadLevel", &UIManager::loadLevel)
      .op("PlayGame", &UIManager::PlayGame);
}

}  // namespace

RS_REGISTER_TYPES(registerUiManager);

}  // namespace rs
