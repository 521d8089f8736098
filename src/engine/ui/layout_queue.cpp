/*
 * Collects the roots of changed layouts and arranges their trees. `Mark` climbs from the changed
 * entity to the highest one that depends on it and queues that once, and `RebuildAll` later
 * empties the queue. `Rebuild` can also be called directly, and notes its root in `_rebuilding`
 * for `Mark` to consult.
 */
#include "engine/ui/layout_queue.h"

#include <algorithm>

#include "core/log.h"
#include "engine/scene/entity.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

std::vector<ILayoutController*> ControllersOf(const Entity& entity) {
  std::vector<ILayoutController*> controllers;
  for (int i = 0; i < entity.componentCount(); ++i) {
    Component& component = entity.component(i);
    auto* controller = component.enabled() ? dynamic_cast<ILayoutController*>(&component) : nullptr;
    if (controller) controllers.push_back(controller);
  }
  return controllers;
}

/// The highest entity whose layout depends on this one.
Entity& LayoutRoot(Entity& entity) {
  Entity* parent = entity.parent();
  // A parent that only sizes itself does not count, so the climb stops below it.
  const bool isArranged = parent && std::ranges::any_of(ControllersOf(*parent), &ILayoutController::arrangesChildren);
  return isArranged ? LayoutRoot(*parent) : entity;
}

void ArrangeTree(const Entity& entity, UiAxis axis) {
  const std::vector<ILayoutController*> controllers = ControllersOf(entity);
  // Controllers that size their own rectangle run first, since the others divide up that size
  // among the children.
  for (const bool ofChildren : {false, true}) {
    for (ILayoutController* controller : controllers) {
      if (controller->arrangesChildren() == ofChildren) Log::Guard([&] { controller->Arrange(axis); });
    }
  }
  for (const Entity* child : entity.children()) {
    if (child->activeSelf() && child->GetComponent<RectTransform>()) ArrangeTree(*child, axis);
  }
}

}  // namespace

void LayoutQueue::Mark(Entity& entity) {
  Entity& root = LayoutRoot(entity);
  // A rebuild resizes what it arranges, and reaches all of that by itself.
  if (!root.activeInHierarchy() || (_rebuilding && root.IsWithin(*_rebuilding))) return;
  const Handle<Entity> handle = root;
  if (!ControllersOf(root).empty() && std::ranges::count(_roots, handle) == 0) _roots.push_back(handle);
}

void LayoutQueue::Rebuild(Entity& root) {
  // Keeping the outer root lets a rebuild started inside another one put it back when done.
  const Handle<Entity> outer = std::exchange(_rebuilding, root);
  for (const UiAxis axis : kUiAxes) ArrangeTree(root, axis);
  _rebuilding = outer;
}

void LayoutQueue::RebuildAll() {
  // The queue is emptied before the loop, so a mark made during a rebuild joins a fresh list for
  // the next call and does not disturb this iteration.
  for (const Handle<Entity>& root : std::exchange(_roots, {})) {
    // The entity may have gone or become inactive since it was marked.
    if (root && root->activeInHierarchy()) Rebuild(*root);
  }
}

}  // namespace Engine
