#include "match/ui_manager.h"

#include "combat/health_system.h"
#include "combat/match_hooks.h"
#include "match/hook_answers.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

void UIManager::onDisable() {
  withdrawAndHandOver(*this);
}

void UIManager::answerHooks() {
  MatchHooks::screenManager.answer(this, [this] { return static_cast<Component*>(this); });
  MatchHooks::showMenu.answer(
      this, [this](const std::string& name, bool disableAll) { ShowMenu(name, disableAll); });
  MatchHooks::closeMenu.answer(this, [this](const std::string& name) { CloseMenu(name); });
  MatchHooks::openReviveOffer.answer(this, [this](Object&) { return OpenReviveOffer(); });
}

void UIManager::withdrawHooks() {
  MatchHooks::screenManager.withdraw(this);
  MatchHooks::showMenu.withdraw(this);
  MatchHooks::closeMenu.withdraw(this);
  MatchHooks::openReviveOffer.withdraw(this);
}

bool UIManager::OpenReviveOffer() {
  constexpr size_t kOffer = HealthSystem::kReviveScreenIndex;
  Object* offer = UIMenus.size() > kOffer ? UIMenus[kOffer].UI_Object.get() : nullptr;
  if (!offer) return false;
  offer->setActive(true);
  return true;
}

void UIManager::ShowMenu(const std::string& name, bool disableAllScreens) {
  if (disableAllScreens) DisableAllScreens();
  // The last entry of that name wins, so a scene can override an earlier screen.
  Object* shown = nullptr;
  for (const UI_Screen& screen : UIMenus)
    if (screen.UI_Name == name) shown = screen.UI_Object.get();
  if (shown)
    shown->setActive(true);
  else
    log("no menu found with name: " + name);
}

void UIManager::ShowMenuCall(const std::string& name, const Json& disableAllScreens) {
  ShowMenu(name, disableAllScreens.is_boolean() ? disableAllScreens.get<bool>() : true);
}

void UIManager::CloseMenu(const std::string& name) {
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

namespace {

void registerUiManager() {
  registerComponent<UIManager>("UIManager")
      .field<&UIManager::UIMenus>()
      .op("ShowMenu", &UIManager::ShowMenuCall)
      .op("CloseMenu", &UIManager::CloseMenu)
      .op("DisableAllScreens", &UIManager::DisableAllScreens);
}

}  // namespace

RS_REGISTER_TYPES(registerUiManager);

}  // namespace rs
