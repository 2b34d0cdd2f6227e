/*
 * Runs the pickup drops as a self-renewing chain: the start hook decides whether the chain begins
 * at all, and each drop books the next one by its registered name.
 */
#include "match/items_spawner.h"

#include "match/global_game_data_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/type_registration.h"
#include "platform/core/world.h"

namespace rs {

void ItemsSpawner::onStart() {
  if (GlobalGameDataManager::gameMode == GameMode::RoyalRumble) return;
  // DropItem indexes both lists without checking them, so an empty one has to stop the chain here.
  if (Items.empty() || Placement.empty()) {
    logError("ItemsSpawner on " + object().name() + ": needs Items and Placement to drop pickups");
    return;
  }
  DropItem();
}

void ItemsSpawner::DropItem() {
  const std::string& item =
      Items[static_cast<size_t>(world().random().range(0, static_cast<int>(Items.size())))];
  const Object* point =
      Placement[static_cast<size_t>(world().random().range(0, static_cast<int>(Placement.size())))]
          .get();
  // A drop point that no longer exists costs only this drop; the next one is still booked below.
  if (point) {
    if (Object* pickup =
            world().spawn(item, point->transform().position(), point->transform().rotation()))
      pickup->setActive(true);
  }
  callLater("DropItem", kDropInterval);
}

namespace {

void registerItemsSpawner() {
  registerComponent<ItemsSpawner>("ItemsSpawner")
      .field("Items", &ItemsSpawner::Items)
      .field("Placement", &ItemsSpawner::Placement)
      .op("DropItem", &ItemsSpawner::DropItem);
}

}  // namespace

RS_REGISTER_TYPES(registerItemsSpawner);

}  // namespace rs
