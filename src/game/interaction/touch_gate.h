#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/math.h"
#include "core/shared_list.h"
#include "engine/scene/handle.h"
#include "reactive/rx_val.h"

namespace Engine {
class Canvas;
}

namespace Vozira {

/// What keeps a touch from reaching the house.
struct TouchGate {
  /// The canvases whose graphics lie over the house.
  std::vector<Handle<Canvas>> graphicRaycasters;
  /// A popup covers the whole screen. Empty where there are no popups.
  std::function<bool()> isPopupShown;
  /// The names of the work, such as a change of storey, during which no touch may begin.
  IRxVal<SharedSet<std::string>> asyncOperationInProgress = RxVal::A(SharedSet<std::string>());

  bool IsOverUI(Vector2 screenPoint) const;
  bool RefusesNewTouch(Vector2 screenPoint) const;
};

}  // namespace Vozira
