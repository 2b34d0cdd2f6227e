/*
 * Screens are switched through one table: TurnOnUi hides the panel of each row, shows the
 * requested one, then sets the two carousels and starts what belongs to that screen, a match load
 * or the camera zoom. Most button operations play a click and go through it, and onFrame turns the
 * back keys into the same operations. The chosen mode is stored in GlobalGameDataManager before
 * the scene load and later decides which loading panel appears.
 */
#include "frontend/main_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/sound_manager.h"
#include "match/app_links.h"
#include "match/game_keys.h"
#include "match/global_game_data_manager.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace rs {
namespace {

void show(const ObjectRef& ref, bool on) {
  if (Object* o = ref.get()) o->setActive(on);
}

// A panel under a hidden parent counts as not shown, and so does an empty reference.
bool isShown(const ObjectRef& ref) {
  const Object* o = ref.get();
  return o && o->activeInHierarchy();
}

void playEffect(int index) {
  if (SoundManager* player = SoundManager::live()) player->playSingleAudio(index);
}

void chooseModeAndOpenSelection(World& world, GameMode mode) {
  GlobalGameDataManager::gameMode = mode;
  world.loadScene(scene_names::kCharSelection);
}

}  // namespace

// A second switcher destroys its own object and leaves the first one registered.
void MainMenu::onCreate() {
  if (MainMenu* live = _instance.get(); live && live != this) {
    world().destroy(&object());
    return;
  }
  _instance = Ref<MainMenu>(this);
}

// The check matters when a duplicate is destroyed: it must not unregister the live switcher.
void MainMenu::onDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void MainMenu::onStart() {
  TurnOnUi(main);
  if (main == MainUIName::CharacterSelection) callLater("PlaySound", kSelectionSoundDelay);
  if (SoundManager* player = SoundManager::live()) player->playBg(SoundManager::kMenuMusic);
  // Comes after TurnOnUi, which sets the flag for Vs, so the menu starts without the zoom whatever
  // its first screen is.
  startLerping = false;
  Prefs& prefs = world().prefs();
  // The flag is used up here: one return from a match opens the mode selection, and the next start
  // shows the title again.
  if (prefs.GetInt(game_keys::kFromGamePlay) == 1) {
    show(mainMenu, false);
    show(ModeSelection, true);
    prefs.SetInt(game_keys::kFromGamePlay, 0);
    return;
  }
  show(mainMenu, true);
}

void MainMenu::onFrame() {
  if (Input::wentDown(KeyCode::Escape) && !PanelCheck) ShowExit();
  if (Input::wentDown(KeyCode::JoystickButton1) && !PanelCheck) controllerBack();
  if (startLerping) zoomVsCamera();
}

void MainMenu::zoomVsCamera() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const float t = std::clamp(kVsZoomRate * static_cast<float>(world().clock().frameTime), 0.f, 1.f);
  const float f = camera->fieldOfView;
  // The result is cut to whole degrees. From 80 with a frame of 0.02 s, t is 0.004 and 79.92
  // becomes 79; at 60 the difference is 0 and the view stays there.
  camera->fieldOfView = std::trunc(f + (kVsFieldOfView - f) * t);
}

// The controller's right face button steps back: out of the exit dialog, out of the mode
// selection, and on the title it offers the exit dialog as the back key does.
void MainMenu::controllerBack() {
  const ItemUI* shown = shownScreen();
  if (shown && shown->name == MainUIName::Exit)
    OnStayButton();
  else if (isShown(ModeSelection))
    ModeSelectionBack();
  else
    ShowExit();
}

const ItemUI* MainMenu::rowOf(MainUIName uiName) const {
  for (const ItemUI& row : uiItems)
    if (row.name == uiName) return &row;
  return nullptr;
}

// Table order decides when several panels are up: the first visible row is returned.
const ItemUI* MainMenu::shownScreen() const {
  for (const ItemUI& row : uiItems)
    if (isShown(row.gm)) return &row;
  return nullptr;
}

void MainMenu::TurnOffUI() {
  for (const ItemUI& row : uiItems) show(row.gm, false);
}

// Hiding comes first, so a screen without a row leaves the table's panels hidden and the carousels
// as they were, and starts no load or zoom. Loading and Loading2 therefore need a row for the
// match to open.
void MainMenu::TurnOnUi(MainUIName uiName) {
  TurnOffUI();
  const ItemUI* row = rowOf(uiName);
  if (!row) return;
  show(row->gm, true);
  if (uiName == MainUIName::CharacterSelection) {
    show(characterSelection, true);
    show(opponentSelection, false);
    return;
  }
  show(characterSelection, false);
  if (uiName == MainUIName::OpponentSelection) {
    PlaySound();
    show(opponentSelection, true);
    return;
  }
  show(opponentSelection, false);
  if (uiName == MainUIName::Loading || uiName == MainUIName::Loading2)
    world().loadScene(scene_names::kTeamGame);
  else if (uiName == MainUIName::Vs)
    startLerping = true;
}

void MainMenu::click() {
  playEffect(SoundManager::kClick);
}

void MainMenu::PlaySound() {
  playEffect(SoundManager::kSelection);
}

void MainMenu::Play() {
  TurnOnUi(MainUIName::modeSelection);
  click();
}

void MainMenu::OneOnOne() {
  click();
  chooseModeAndOpenSelection(world(), GameMode::OneOnOne);
}

void MainMenu::TagTeam() {
  click();
  chooseModeAndOpenSelection(world(), GameMode::tagTeam);
}

void MainMenu::RoyalRumbleBtn() {
  click();
  chooseModeAndOpenSelection(world(), GameMode::RoyalRumble);
}

void MainMenu::ModeSelectionBack() {
  click();
  TurnOnUi(MainUIName::MainMenu);
}

// Does nothing, not even a click, unless the title panel is visible. An exit dialog that is
// already open is left as it is.
void MainMenu::ShowExit() {
  if (!isShown(mainMenu)) return;
  click();
  for (const ItemUI& row : uiItems) {
    if (row.name != MainUIName::Exit || isShown(row.gm)) continue;
    TurnOnUi(MainUIName::Exit);
    return;
  }
}

void MainMenu::OnExitButton() {
  click();
  world().platform().quit();
}

void MainMenu::OnStayButton() {
  click();
  TurnOnUi(MainUIName::MainMenu);
}

// Royal Rumble gets its own loading panel, but with either choice TurnOnUi loads the same scene.
void MainMenu::PlayGameLeaderBoardOkayClick() {
  TurnOnUi(GlobalGameDataManager::gameMode == GameMode::RoyalRumble ? MainUIName::Loading2
                                                                    : MainUIName::Loading);
}

// When the links cannot be loaded no page opens, but the click still sounds.
void MainMenu::RateUS() {
  if (auto links = AppLinks::load(world())) world().platform().openURL(links->storePage);
  click();
}

void MainMenu::MoreApps() {
  if (auto links = AppLinks::load(world())) world().platform().openURL(links->developerPage);
  click();
}

void MainMenu::Privacy() {
  if (auto links = AppLinks::load(world())) world().platform().openURL(links->privacyPolicy);
  click();
}

// The flag is static, so it blocks both back keys for whichever switcher is live, and a scene
// change does not reset it.
void MainMenu::PanelChecker(bool check) {
  PanelCheck = check;
}

void MainMenu::HealthBar(ObjectRef gm) {
  if (Object* o = gm.get()) world().destroy(o);
}

namespace {

// onStart passes "PlaySound" to callLater as text, so that string and the operation name
// registered here must stay equal.
void registerMainMenu() {
  registerRecord<ItemUI>("ItemUI").field("name", &ItemUI::name).field("gm", &ItemUI::gm);
  registerComponent<MainMenu>("MainMenu")
      .field("uiItems", &MainMenu::uiItems)
      .field("main", &MainMenu::main)
      .field("characterSelection", &MainMenu::characterSelection)
      .field("opponentSelection", &MainMenu::opponentSelection)
      .field("mainMenu", &MainMenu::mainMenu)
      .field("ModeSelection", &MainMenu::ModeSelection)
      .field("startLerping", &MainMenu::startLerping)
      .staticField("PanelCheck", &MainMenu::PanelCheck)
      .op("TurnOnUi", &MainMenu::TurnOnUi)
      .op("TurnOffUI", &MainMenu::TurnOffUI)
      .op("Play", &MainMenu::Play)
      .op("OneOnOne", &MainMenu::OneOnOne)
      .op("TagTeam", &MainMenu::TagTeam)
      .op("RoyalRumbleBtn", &MainMenu::RoyalRumbleBtn)
      .op("ModeSelectionBack", &MainMenu::ModeSelectionBack)
      .op("ShowExit", &MainMenu::ShowExit)
      .op("OnExitButton", &MainMenu::OnExitButton)
      .op("OnStayButton", &MainMenu::OnStayButton)
      .op("PlayGameLeaderBoardOkayClick", &MainMenu::PlayGameLeaderBoardOkayClick)
      .op("RateUS", &MainMenu::RateUS)
      .op("MoreApps", &MainMenu::MoreApps)
      .op("Privacy", &MainMenu::Privacy)
      .op("PanelChecker", &MainMenu::PanelChecker)
      .op("HealthBar", &MainMenu::HealthBar)
      .op("PlaySound", &MainMenu::PlaySound);
}

}  // namespace

RS_REGISTER_TYPES(registerMainMenu);

}  // namespace rs
