/*
 * Registers UI_Screen as a record with its two fields, the element type of UIManager's registered
 * UIMenus list.
 */
#include "match/ui_screen.h"

#include "platform/core/registry.h"
#include "platform/core/type_registration.h"

namespace rs {
namespace {

void registerUiScreen() {
  registerRecord<UI_Screen>("UI_Screen")
      .field<&UI_Screen::UI_Name>()
      .field<&UI_Screen::UI_Object>();
}

}  // namespace

RS_REGISTER_TYPES(registerUiScreen);

}  // namespace rs
