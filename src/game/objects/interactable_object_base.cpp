/*
 * Binds the sorting data shared by all descriptions to content.
 */
#include "game/objects/interactable_object_base.h"

#include "engine/content/fields.h"

namespace Vozira {

void InteractableObjectBase::Describe(Fields& fields) { fields.Add("_sortingData", _sortingData); }

}  // namespace Vozira
