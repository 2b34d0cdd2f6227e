#include "match/ui_screen.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerUiScreen() {
  registerRecord<UI_Screen>("UI_Screen")
      .field("UI_Name", &UI_Screen::UI_Name)
      .field("UI_Object", &UI_Screen::UI_Object);
}

}  // namespace

RS_REGISTER_TYPES(10, registerUiScreen);

}  // namespace rs
