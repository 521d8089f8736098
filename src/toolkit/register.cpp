#include "toolkit/register.h"

#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Quillkit {

void RegisterToolkit(TypeRegistry& types) {
  types.AddComponents<SwayTweenManagerV2, UIButton>();
  RegisterSerializedEases(types);
  RegisterSerializedTweeners(types);
  RegisterSerializedCallbacks(types);
  RegisterStateToggleElements(types);
}

}  // namespace Quillkit
