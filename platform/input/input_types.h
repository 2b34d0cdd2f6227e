// Registers what input adds to the engine: the driver ops
//   {"op":"key","key":NAME,"down":true|false}   the key stays held until released
//   {"op":"axis","name":NAME,"value":V}         a joypad axis, −1…1, held until changed
#pragma once

namespace rs {
void registerInputTypes();
}
