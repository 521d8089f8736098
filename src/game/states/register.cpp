#include "game/states/register.h"

#include "game/states/clickable.h"

namespace Vozira {

void RegisterStates(TypeRegistry& types) {
  types.Add<ISerializedInteractable, Clickable>();
  types.Add<IClickable, Clickable>();
}

}  // namespace Vozira
