#include "engine/ui/pointer.h"

#include <algorithm>

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/system/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

/// How far a finger may wobble without dragging, as a share of the screen's shorter side.
constexpr float kDragThreshold = 0.015f;

template <class Handler>
Handler* RunningHandler(Component& component) {
  return component.isActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
}

/// The nearest entity at or above `entity` with a handler of one of these kinds.
template <class... Handlers>
Entity* NearestWith(Entity* entity) {
  for (; entity; entity = entity->parent()) {
    for (int i = 0; i < entity->componentCount(); ++i) {
      if ((RunningHandler<Handlers>(entity->component(i)) || ...)) return entity;
    }
  }
  return nullptr;
}

template <class Handler>
void Send(const Handle<Entity>& target, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event) {
  for (int i = 0; target && i < target->componentCount(); ++i) {
    if (Handler* handler = RunningHandler<Handler>(target->component(i))) Log::Guard([&] { (handler->*hook)(event); });
  }
}

}  // namespace

void Pointer::Follow(const Touch& touch, const Graphic* hit) {
  const Handle<Entity> over = hit ? &hit->entity() : nullptr;
  if (touch.phase == TouchPhase::Began) {
    _event = {.fingerId = touch.fingerId, .pressPosition = touch.position};
    if (hit) _event.camera = hit->canvas()->eventCamera();
  }
  _event.position = touch.position;
  _event.delta = touch.delta;

  Hover(over.get());
  if (touch.phase == TouchPhase::Began) return Press(over.get());
  if (touch.delta != Vector2(0)) Drag();
  if (touch.phase == TouchPhase::Ended) Release(touch.cancelled ? nullptr : over.get());
}

void Pointer::Hover(Entity* over) {
  std::vector<Handle<Entity>> now;
  for (; over; over = over->parent()) now.emplace_back(over);
  const std::vector<Handle<Entity>> before = std::exchange(_hovered, now);
  for (const Handle<Entity>& entity : before) {
    if (std::ranges::count(now, entity) == 0) Send(entity, &IHoverHandler::OnPointerExit, _event);
  }
  for (const Handle<Entity>& entity : now) {
    if (std::ranges::count(before, entity) == 0) Send(entity, &IHoverHandler::OnPointerEnter, _event);
  }
}

void Pointer::Press(Entity* over) {
  // A control keeps its touches to itself, also the kinds that it has no use for.
  _pressed = NearestWith<IPressHandler, IClickHandler>(over);
  if (_pressed) _pressedAt = _pressed->transform().position();
  _draggable = NearestWith<IDragHandler>(over);
  _isDragging = false;
  Send(_pressed, &IPressHandler::OnPointerDown, _event);
  Send(_draggable, &IDragHandler::OnPotentialDrag, _event);
}

bool Pointer::HasWobbledOnly() const {
  const Vector2 screen(Platform::Current().screen().size());
  return Distance(_event.position, _event.pressPosition) < kDragThreshold * std::min(screen.x, screen.y);
}

void Pointer::Drag() {
  if (!_draggable) return;
  if (!_isDragging) {
    if (HasWobbledOnly()) return;
    _isDragging = true;
    Send(_draggable, &IDragHandler::OnBeginDrag, _event);
    if (_pressed != _draggable) Send(std::exchange(_pressed, {}), &IPressHandler::OnPointerUp, _event);
  }
  Send(_draggable, &IDragHandler::OnDrag, _event);
}

void Pointer::Release(Entity* over) {
  // A control that glides, as a button does onto a shelf that opens, may have left a finger that stayed where it was:
  // it was drawn under the finger when it was touched, and a tap is a tap. A finger that slid off, or that lifts on
  // another control, clicks nothing.
  Entity* const under = NearestWith<IPressHandler, IClickHandler>(over);
  const bool hasGlidedAway = _pressed && !under && HasWobbledOnly() && _pressed->activeInHierarchy() &&
                             _pressed->transform().position() != _pressedAt;
  const bool isClick = !_isDragging && (_pressed == under || hasGlidedAway);
  Send(_pressed, &IPressHandler::OnPointerUp, _event);
  if (isClick) Send(_pressed, &IClickHandler::OnPointerClick, _event);
  if (_isDragging) Send(_draggable, &IDragHandler::OnEndDrag, _event);
  Hover(nullptr);
  *this = {};
}

}  // namespace Engine
