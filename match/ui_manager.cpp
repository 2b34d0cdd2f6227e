#include "match/ui_manager.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {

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
      .field("UIMenus", &UIManager::UIMenus)
      .op("ShowMenu", &UIManager::ShowMenuCall)
      .op("CloseMenu", &UIManager::CloseMenu)
      .op("DisableAllScreens", &UIManager::DisableAllScreens);
}

}  // namespace

RS_REGISTER_TYPES(20, registerUiManager);

}  // namespace rs
