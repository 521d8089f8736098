#pragma once

#include "engine/scene/component.h"

namespace Brimvale {

/// A mark that designers put on an entity. It does nothing.
class SpriteRendererSortingHelper final : public Component {};

}  // namespace Brimvale
