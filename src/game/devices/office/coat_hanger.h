#pragma once

#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Marks a thing as a coat hanger, for content that looks for one.
class CoatHanger final : public ISerializedInteractable {};

}  // namespace Vozira
