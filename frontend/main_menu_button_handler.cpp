/*
 * Finds the scene's switcher once at start, then passes the configured screen to its TurnOnUi on a
 * click and plays the click sound.
 */
#include "frontend/main_menu_button_handler.h"

#include "frontend/main_menu.h"
#include "frontend/sound_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void MainMenuButtonHandler::onStart() {
  // A match may have left time stopped when it returned to the menus.
  world().setTimeScale(1);
  // Replaces any switcher the scene data had set in this field.
  main = Ref<MainMenu>(world().findComponent<MainMenu>());
}

// Without a switcher no screen changes, but the click still sounds.
void MainMenuButtonHandler::OnButtonClick() {
  if (MainMenu* menu = main.get()) menu->TurnOnUi(uiName);
  if (SoundManager* player = SoundManager::live()) player->playSingleAudio(SoundManager::kClick);
}

namespace {

void registerMainMenuButtonHandler() {
  registerComponent<MainMenuButtonHandler>("MainMenuButtonHandler")
      .field("uiName", &MainMenuButtonHandler::uiName)
      .field("main", &MainMenuButtonHandler::main)
      .op("OnButtonClick", &MainMenuButtonHandler::OnButtonClick);
}

}  // namespace

RS_REGISTER_TYPES(registerMainMenuButtonHandler);

}  // namespace rs
