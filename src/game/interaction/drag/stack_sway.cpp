#include "game/interaction/drag/stack_sway.h"

#include "engine/async/waits.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/object_init.h"

namespace Vozira {
namespace {

/// The share of its lag that the top of the stack makes up in each frame.
constexpr float kCatchUp = 0.08f;
/// Keeps the stack's height above zero, so that it always has a direction.
constexpr Vector2 kHeadroom{0, 0.1f};

/// The share of its lean by which a stack of that many items bends.
float Flexibility(std::size_t itemCount) {
  if (itemCount >= 12) return 0.6f;
  if (itemCount >= 9) return 0.5f;
  if (itemCount >= 6) return 0.4f;
  return itemCount >= 4 ? 0.3f : 0;
}

bool IsFrozen(const ObjectInit& object) {
  const auto* freezable = object.GetProperty<IFreezable>();
  return freezable && freezable->isFrozen();
}

}  // namespace

void StackSway::Start(ObjectInit& carrier) {
  Stop();
  const std::vector<ObjectInit*> stack = carrier.GetASingleStackOfSnapperHolderStackedObjects();
  if (stack.size() < 2) return;
  _items.assign(stack.begin(), stack.end());
  _task.Start(carrier.lifetime(), Sway());
}

void StackSway::Stop() {
  _task.Cancel();
  Tilt(0);
  _items.clear();
}

Task<> StackSway::Sway() {
  const Handle<ObjectInit> root = _items.front();
  const float bendPerItem = Flexibility(_items.size()) / static_cast<float>(_items.size());
  const Vector2 topAtRest = Vector2(_items.back()->position() - root->position()) + kHeadroom;
  float topX = root->position().x + topAtRest.x;
  while (root) {
    const float rootX = root->position().x;
    topX = Lerp(topX, rootX + topAtRest.x, kCatchUp);
    const float lean = SignedAngle({0, 1}, {topX - rootX, topAtRest.y});
    Tilt(IsFrozen(*root) ? 0 : lean * bendPerItem);
    co_await Yield();
  }
}

void StackSway::Tilt(float degrees) const {
  for (const Handle<ObjectInit>& item : _items) {
    if (item) item->transform().SetLocalAngle(degrees);
  }
}

}  // namespace Vozira
