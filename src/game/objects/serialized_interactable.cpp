/*
 * Reaches a property's lifetime and scene context through its owning object, which a serialized
 * property knows only from `Initialize` on.
 */
#include "game/objects/serialized_interactable.h"

#include "game/objects/object_init.h"

namespace Vozira {

Lifetime& IProperty::lifetime() const { return GetInit().lifetime(); }

void ISerializedInteractable::Initialize(ObjectInit& init) { _owner = init; }

const PostLoadInitCommonArgs& ISerializedInteractable::commonArgs() const { return _owner->commonArgs(); }

}  // namespace Vozira
