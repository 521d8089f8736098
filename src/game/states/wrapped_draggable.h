#pragma once

#include "game/interaction/drag/draggable.h"
#include "game/interaction/drag/forwarding_draggable.h"

namespace Vozira {

/// Base of a property that changes how an ordinary draggable, its "_draggable", answers a finger.
class WrappedDraggable : public ISerializedInteractable, public ForwardingDraggable {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override { _draggable.PostLoad(commonArgs); }

 protected:
  Draggable& innerDraggable() const final { return _draggable; }

 private:
  mutable Draggable _draggable;
};

}  // namespace Vozira
