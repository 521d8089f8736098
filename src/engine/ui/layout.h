// How rectangles get their sizes from what is in them. A layout is rebuilt before the draw, and only after a change:
// first all widths, from the top of the tree down, and then all heights.
#pragma once

#include "core/option.h"
#include "engine/ui/axis.h"

namespace Engine {

class Entity;

/// What something wants along one axis. It need not have a view on each.
struct LayoutSize {
  Option<float> min;
  Option<float> preferred;
  Option<float> flexible;  ///< Its share of the room that is left once all have what they prefer.
};

/// What an entity wants along one axis, all things considered.
struct LayoutDemand {
  float min = 0;
  float preferred = 0;  ///< At least `min`.
  float flexible = 0;
};

// Where the components of one entity disagree, the highest priority wins, and among equals the largest value.
inline constexpr int kGraphicLayoutPriority = -1;
inline constexpr int kAskedLengthPriority = 1;
inline constexpr int kLayoutElementPriority = 2;

/// A component with a view on its entity's size.
class ILayoutElement {
 public:
  /// When the height is asked for, the widths have been arranged.
  virtual LayoutSize Measure(UiAxis axis) = 0;
  virtual int layoutPriority() const { return 0; }

 protected:
  ~ILayoutElement() = default;
};

/// A component that sets the rectangles of its entity's children, or its entity's own.
class ILayoutController {
 public:
  virtual void Arrange(UiAxis axis) = 0;
  /// False for one that sets its own rectangle. Those go first.
  virtual bool arrangesChildren() const { return true; }

 protected:
  ~ILayoutController() = default;
};

/// Whether the length that a rectangle was given counts beside its entity's layout elements.
enum class AskedLength { Respect, Ignore };

LayoutDemand MeasureLayout(const Entity& entity, UiAxis axis, AskedLength asked = AskedLength::Respect);

/// Has the layout that the entity takes part in rebuilt before the next draw.
void MarkLayoutDirty(Entity& entity);

/// Arranges the entity and everything below it at once.
void RebuildLayoutNow(Entity& entity);

}  // namespace Engine
