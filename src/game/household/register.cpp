#include "game/household/register.h"

namespace Vozira {

void RegisterHousehold(TypeRegistry&) {}

}  // namespace Vozira
