#pragma once

#include "core/namespaces.h"

namespace Engine {

class DrawList;

/// Something drawn over all cameras, in screen pixels from the lower-left corner. See `RenderSystem::AddOverlay`.
class IOverlay {
 public:
  /// Higher is in front; among equals, the one added later.
  virtual int overlayOrder() const = 0;
  virtual void DrawOverlay(DrawList& list) = 0;

 protected:
  ~IOverlay() = default;
};

}  // namespace Engine
