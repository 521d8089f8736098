/*
 * Makes the weight a content field; without a value it stays zero.
 */
#include "game/objects/weighable.h"

#include "engine/content/fields.h"

namespace Vozira {

void Weighable::Describe(Fields& fields) { fields.Add("_weight", _weight); }

}  // namespace Vozira
