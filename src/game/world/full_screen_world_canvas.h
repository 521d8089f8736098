#pragma once

#include "engine/async/task.h"
#include "engine/ui/ui_component.h"
#include "reactive/rx_ref.h"

namespace Vozira {

/// Keeps a world canvas below the game camera exactly as large as the view.
class FullScreenWorldCanvas final : public UiComponent {
 public:
  void Initialize(Camera& gameCamera);

  /// In world units. It follows a new screen size within a second.
  IRxVal<Vector2> rectSizeRx() const { return _rectSize; }

 private:
  Task<> FollowViewSize(Handle<Camera> gameCamera);

  RxRef<Vector2> _rectSize{Vector2(0, 0)};
  TaskSlot _following;
};

}  // namespace Vozira
