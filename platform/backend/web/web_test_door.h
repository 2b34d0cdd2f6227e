// The requests the page's test door adds to the automation driver's: where a UI element sits
// on the page (so a test touches it as a thumb would), writing a stored key (so a test can
// see it survive a reload) and the scene on screen (so a test walking the menus knows where
// its taps took the player).
//   {"op":"place","path":"UI/TouchScreenControls/PunchButton"} -> {"x":0.8,"y":0.7}
//   {"op":"storeKey","key":"sound","value":0}
//   {"op":"scene"} -> {"scene":"MainMenu","index":2}
#pragma once

namespace rs {

void registerWebTestDoor();

}  // namespace rs
