#pragma once

#include "engine/ui/rect_transform.h"

namespace Engine {

class Canvas;

/// A component of a UI entity. It gives the entity a rectangle, and tells the canvas and the layout when it comes and
/// goes. A subclass that overrides one of the hooks below calls this class's too.
class UiComponent : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnFieldsChanged() override { InvalidateLayout(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

  /// Its rectangle has a new size.
  virtual void OnResized() {}

  RectTransform& rectTransform() const;
  /// The nearest one at or above it; null if there is none.
  Canvas* canvas() const;

 protected:
  /// Has the layout that it takes part in rebuilt before the next draw.
  void InvalidateLayout() const;

 private:
  mutable Handle<RectTransform> _rectTransform;
};

}  // namespace Engine
