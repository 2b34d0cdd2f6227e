// Putting the local ad client into a world: the client becomes the shared instance, and an
// engine system brings it to real time at the start of every frame (so fills and the video run
// on while the match is frozen) and shows the rewarded video panel while a video plays.
#pragma once

namespace rs {

class World;
class LocalAdClient;

// RewardedVideoPanel and its Close operation, for the panel's template.
void registerAdsTypes();

// Installs a LocalAdClient with the world's settings/AdClient.json and its system; the client
// stays installed until the world goes.
LocalAdClient* installLocalAds(World& world);

}  // namespace rs
