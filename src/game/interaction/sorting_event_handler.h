#pragma once

#include <functional>

#include "core/subject.h"
#include "game/objects/property.h"
#include "game/objects/sorting_data.h"
#include "reactive/subject2.h"

namespace Vozira {

class IDraggable;

/// A drag that has begun.
struct PickUpData {
  Handle<ObjectInit> init;
  Handle<IDraggable> draggable;
};

/// An object that needs a place to land.
struct EndInteractionData {
  Handle<ObjectInit> init;
  /// Takes the world position that the object's transform is to reach. Empty when the object is to stay where it is.
  std::function<void(Vector2)> fallAction;
  bool setSortingPosition = true;
  SortingData sortingData;
};

/// How everything in a game scene reaches the draw order.
struct SortingEventHandler {
  /// Asks for a sort. However many ask, there is one, in the next update.
  Subject2<> onSort;
  Subject<PickUpData> onPickUp;
  /// The object has its landing place when the push returns.
  Subject<EndInteractionData> onEndInteraction;
};

}  // namespace Vozira
