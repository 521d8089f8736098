#include "game/actions/register.h"

#include "game/actions/clickable_part.h"

namespace Vozira {

void RegisterActions(TypeRegistry& types) { types.AddComponents<ClickablePart>(); }

}  // namespace Vozira
